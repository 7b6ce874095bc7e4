// The language-file reader: any file reads without a fault, and a text it
// gives is never longer than the read limit.
#include "language_file.h"
#include "profile_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view content(reinterpret_cast<const char *>(data), size);
    for (const char *section : {"TfrmMain", "TfrmOptions", "TfrmAbout"}) {
        const wendrake::LanguageSection texts(wendrake::FindProfileSection(content, section));
        for (const char *key : {"btnTranslate_Caption", "btnOpen_Hint", "frmMain_FontName", "strKorean"}) {
            if (const auto text = texts.text(QLatin1String(key)); text && text->toUtf8().size() > 2047)
                std::abort();
        }
        (void)texts.number(QStringLiteral("frmMain_FontSize"));
    }
    return 0;
}
