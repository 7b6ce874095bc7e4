#include "html_edit.h"

#include "atomic_file.h"
#include "regular_file.h"
#include "standard_dialogs.h"
#include "text_file_encoding.h"
#include "translation_markup.h"

#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace wendrake {

TProfDHTMLEdit2::TProfDHTMLEdit2(QWidget *parent) : QTextEdit(parent)
{
    // Tab moves on to the next control rather than into the text.
    setTabChangesFocus(true);
}

QString TProfDHTMLEdit2::GetPlainText() const
{
    QString text = document()->toRawText();
    // Paragraph, line and table cell boundaries all read as line breaks.
    for (const char16_t boundary : {u'\u2029', u'\u2028', u'\ufdd0', u'\ufdd1'})
        text.replace(QChar(boundary), QLatin1Char('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    // No word of the text has them; what is copied must not either.
    text.remove(QChar(InsertedBreak));
    return text;
}

void TProfDHTMLEdit2::SetPlainText(const QString &text)
{
    // Plain text, and what is typed after it, takes no colour or weight left
    // over from markup shown before.
    setCurrentCharFormat(QTextCharFormat());
    if (GetPlainText() == text)
        return;
    setPlainText(text);
}

namespace {

// What makes a text's font differ from the pane's own.
const QTextFormat::Property FontProperties[] = {QTextFormat::FontFamilies,       QTextFormat::FontStyleName,
                                                QTextFormat::FontFamily,         QTextFormat::FontPointSize,
                                                QTextFormat::FontSizeAdjustment, QTextFormat::FontPixelSize};

bool setsItsOwnFont(const QTextCharFormat &format)
{
    return std::any_of(std::begin(FontProperties), std::end(FontProperties),
                       [&format](QTextFormat::Property property) { return format.hasProperty(property); });
}

QTextCharFormat withoutOwnFont(QTextCharFormat format)
{
    for (const QTextFormat::Property property : FontProperties)
        format.clearProperty(property);
    return format;
}

// Every text of `document` in the document's own font: markup may still
// make it bold or coloured, but not larger or of another family.
void keepOneFont(QTextDocument &document)
{
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (setsItsOwnFont(block.charFormat())) {
            cursor.setPosition(block.position());
            cursor.setBlockCharFormat(withoutOwnFont(block.charFormat()));
        }
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment text = fragment.fragment();
            if (!setsItsOwnFont(text.charFormat()))
                continue;
            cursor.setPosition(text.position());
            cursor.setPosition(text.position() + text.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(withoutOwnFont(text.charFormat()));
        }
    }
    document.setUndoRedoEnabled(undoRedo);
}

} // namespace

void TProfDHTMLEdit2::LoadHTMLSource(const QString &markup)
{
    setHtml(markup);
    keepOneFont(*document());
    m_loadedSource = markup;
    m_loadedRevision = document()->revision();
}

namespace {

// The character format of text inside the inline elements SanitizeTranslationMarkup keeps.
QTextCharFormat inlineFormat(const std::vector<QStringView> &open)
{
    QTextCharFormat format;
    for (const QStringView element : open) {
        if (element == u"b" || element == u"strong")
            format.setFontWeight(QFont::Bold);
        else if (element == u"i" || element == u"em")
            format.setFontItalic(true);
        else if (element == u"u")
            format.setFontUnderline(true);
        else if (element == u"s")
            format.setFontStrikeOut(true);
        else if (element == u"sub")
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (element == u"sup")
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    }
    return format;
}

} // namespace

void TProfDHTMLEdit2::LoadSanitizedHTML(const QString &markup)
{
    const bool undoRedo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    // Without a page the document is not laid out while it is written; given
    // its page back, it is laid out as after setHtml: the visible part first,
    // the rest in steps between events.
    const QSizeF page = document()->pageSize();
    document()->setPageSize(QSizeF(0, 0));
    document()->clear();
    // The pane's cursor stays at the start, as after loading; pushed to the
    // end, it would have the whole document laid out at once to show it.
    QTextCursor start(document());
    start.setKeepPositionOnInsert(true);
    setTextCursor(start);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    std::vector<QStringView> open;
    QTextCharFormat format;
    QString run;
    bool blockHasContent = false;
    bool blockPending = false;
    const auto writeRun = [&] {
        if (run.isEmpty())
            return;
        if (blockPending)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        blockPending = false;
        blockHasContent = true;
        cursor.insertText(run, format);
        run.clear();
    };
    const QStringView in(markup);
    for (qsizetype at = 0; at < in.size();) {
        const QChar c = in[at];
        if (c == u'&') {
            const qsizetype end = in.indexOf(u';', at);
            const QStringView entity = in.sliced(at + 1, end - at - 1);
            run += entity == u"lt" ? u'<' : entity == u"gt" ? u'>' : u'&';
            at = end + 1;
        } else if (c == u'<') {
            const qsizetype end = in.indexOf(u'>', at);
            const QStringView tag = in.sliced(at + 1, end - at - 1);
            at = end + 1;
            if (tag == u"br") {
                run += QChar(QChar::LineSeparator);
                continue;
            }
            writeRun();
            if (tag == u"div" || tag == u"/div") {
                blockPending = blockPending || blockHasContent;
                blockHasContent = false;
            } else if (tag.startsWith(u'/')) {
                open.pop_back();
                format = inlineFormat(open);
            } else if (!tag.startsWith(u"meta")) {
                open.push_back(tag);
                format = inlineFormat(open);
            }
        } else {
            run += c;
            ++at;
        }
    }
    writeRun();
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(undoRedo);
    // The insertions pushed the kept cursor's anchor along, which would leave
    // the whole text selected. Set right while the document has no page, as
    // redrawing a selection of all of it would lay it all out at once.
    setTextCursor(QTextCursor(document()));
    document()->setPageSize(page);
    m_loadedSource = markup;
    m_loadedRevision = document()->revision();
}

QString TProfDHTMLEdit2::GetHTMLSource() const
{
    if (document()->revision() == m_loadedRevision)
        return m_loadedSource;
    return document()->toHtml();
}

TProfDHTMLEdit2::LoadResult TProfDHTMLEdit2::LoadFromFile(const QString &fileName)
{
    const FileReadResult file = ReadRegularFile(fileName, FileSizeLimit);
    if (file.status != FileReadStatus::Read)
        return {file.status, {}};
    DecodedTextFile content = DecodeTextFile(file.bytes);
    if (content.binary)
        return {FileReadStatus::Binary, {}};
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(content.text);
    LoadHTMLSource(document()->toHtml());
    return {FileReadStatus::Read, std::move(content.encoding)};
}

TProfDHTMLEdit2::SaveResult TProfDHTMLEdit2::SaveAs(const QString &initialFolder)
{
    const QString fileName =
        RunFileDialog(this, {FileDialogRequest::Kind::Save, QStringLiteral("HTML files (*.html *.htm)"),
                             QStringLiteral("html"), initialFolder});
    if (fileName.isEmpty())
        return {};
    return {fileName, WriteFileAtomically(fileName, GetHTMLSource().toUtf8())};
}

bool TProfDHTMLEdit2::PrintDocument()
{
    QPrinter printer;
    if (!RunPrintDialog(this, printer))
        return false;
    document()->print(&printer);
    return true;
}

void TProfDHTMLEdit2::SetFontName(const QString &family)
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({family});
    all.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

void TProfDHTMLEdit2::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TProfDHTMLEdit2::EndUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

bool TProfDHTMLEdit2::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void TProfDHTMLEdit2::insertFromMimeData(const QMimeData *source)
{
    // Pasted or dropped text comes in as plain text in the pane's font,
    // whatever formatting the other program gave it.
    QTextCursor cursor = textCursor();
    cursor.insertText(source->text(), withoutOwnFont(cursor.charFormat()));
    ensureCursorVisible();
}

QVariant TProfDHTMLEdit2::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(name);
    // Never null, and never a picture that fails to load: Qt would then read
    // the named file itself, and a translation's markup could name any file
    // (/dev/zero, a pipe). A picture stays an empty pixel.
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QByteArray();
}

} // namespace wendrake
