#include "html_edit.h"

#include "atomic_file.h"
#include "regular_file.h"
#include "standard_dialogs.h"
#include "text_file_encoding.h"

#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <memory>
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

namespace {

// Where `text` stands in `document`'s displayed text, front to back.
std::vector<int> occurrences(const QTextDocument &document, const QString &text)
{
    std::vector<int> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString blockText = block.text();
        for (qsizetype at = blockText.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
             at = blockText.indexOf(text, at + text.size(), Qt::CaseInsensitive))
            found.push_back(block.position() + int(at));
    }
    return found;
}

} // namespace

int TProfDHTMLEdit2::ReplaceAllTexts(const std::vector<std::pair<QString, QString>> &replacements)
{
    const bool anyFound = std::any_of(replacements.begin(), replacements.end(), [this](const auto &pair) {
        return !pair.first.isEmpty() && !occurrences(*document(), pair.first).empty();
    });
    if (!anyFound)
        return 0;
    // Edits on the shown document would redo its layout after each one, so
    // they are made on a copy that has none, which then replaces the content
    // in one step.
    const std::unique_ptr<QTextDocument> work(document()->clone());
    int replaced = 0;
    for (const auto &[text, replacement] : replacements) {
        if (text.isEmpty())
            continue;
        const std::vector<int> found = occurrences(*work, text);
        QTextCursor cursor(work.get());
        cursor.beginEditBlock();
        // Back to front, so that the positions still to come stay valid.
        for (auto at = found.rbegin(); at != found.rend(); ++at) {
            cursor.setPosition(*at);
            cursor.setPosition(*at + int(text.size()), QTextCursor::KeepAnchor);
            cursor.insertText(replacement);
        }
        cursor.endEditBlock();
        replaced += int(found.size());
    }
    // Not an edit of the user's: an undo must not bring back what was replaced.
    const bool undoRedo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    if (work->isEmpty())
        all.removeSelectedText();
    else
        all.insertFragment(QTextDocumentFragment(work.get()));
    document()->setUndoRedoEnabled(undoRedo);
    // The cursor at the start, as after loading: not at the end, where it
    // would take on the last character's format for what comes next.
    setTextCursor(QTextCursor(document()));
    return replaced;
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
