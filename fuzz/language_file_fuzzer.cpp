// The language-file reader: any file reads without a fault, and a text it
// gives is never longer than the read limit (counted in characters: a byte
// that is not UTF-8 becomes one replacement character of three bytes). Each
// input is parsed once, for the window section its length picks: the three
// take the same path, and one parse per input keeps millions of runs short.
#include "language_file.h"
#include "profile_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view content(reinterpret_cast<const char *>(data), size);
    const char *const sections[] = {"TfrmMain", "TfrmOptions", "TfrmAbout"};
    const wendrake::LanguageSection texts(wendrake::FindProfileSection(content, sections[size % 3]));
    for (const char *key : {"btnTranslate_Caption", "btnOpen_Hint", "frmMain_FontName", "strKorean"}) {
        if (const auto text = texts.text(QLatin1String(key)); text && text->size() > 2047)
            std::abort();
    }
    (void)texts.number(QStringLiteral("frmMain_FontSize"));
    return 0;
}
