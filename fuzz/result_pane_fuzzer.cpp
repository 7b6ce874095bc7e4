// The result pane's loading path: any translation text is sanitized, loaded
// into the real pane and laid out whole, in a time bounded by its size (run
// with -timeout, a slow input is a finding). The markup may hold no element
// or attribute beyond the few kept.
#include "html_edit.h"
#include "translation_markup.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

#include <cstdlib>

namespace {

QApplication *application = nullptr;
wendrake::TProfDHTMLEdit2 *pane = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    pane = new wendrake::TProfDHTMLEdit2;
    pane->resize(500, 300);
    pane->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString answer = decoder.decode(QByteArrayView(data, qsizetype(size)));
    const QString safe = wendrake::SanitizeTranslationMarkup(answer);

    static const QRegularExpression tag(QStringLiteral("<(?!/?(b|strong|i|em|u|s|sub|sup|br|div)>)"));
    if (safe.contains(tag))
        std::abort(); // an element or attribute the sanitizer does not keep

    pane->LoadSanitizedHTML(QStringLiteral("<div>") + safe + QStringLiteral("</div>"));
    pane->document()->documentLayout()->documentSize();
    pane->repaint();
    const QString shown = pane->GetPlainText();
    if (shown.contains(QChar(wendrake::InsertedBreak)))
        std::abort(); // a break put into a long word would be copied
    return 0;
}
