#include "html_edit.h"

#include "atomic_file.h"
#include "error_report.h"
#include "standard_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace wendrake {

TProfDHTMLEdit2::TProfDHTMLEdit2(QWidget *parent) : QTextEdit(parent)
{
    // Tab moves on to the next control rather than into the text.
    setTabChangesFocus(true);
}

QString TProfDHTMLEdit2::GetPlainText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

void TProfDHTMLEdit2::SetPlainText(const QString &text)
{
    if (GetPlainText() == text)
        return;
    setPlainText(text);
}

void TProfDHTMLEdit2::LoadHTMLSource(const QString &markup)
{
    setHtml(markup);
    m_loadedSource = markup;
    m_loadedRevision = document()->revision();
}

QString TProfDHTMLEdit2::GetHTMLSource() const
{
    if (document()->revision() == m_loadedRevision)
        return m_loadedSource;
    return document()->toHtml();
}

bool TProfDHTMLEdit2::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    setPlainText(decoder.decode(bytes));
    LoadHTMLSource(document()->toHtml());
    return true;
}

QString TProfDHTMLEdit2::SaveAs(const QString &initialFolder)
{
    Q_UNUSED(initialFolder);
    const QString fileName = RunFileDialog(
        this, {FileDialogRequest::Kind::Save, QStringLiteral("HTML files (*.html *.htm)"), QStringLiteral("html")});
    if (fileName.isEmpty())
        return QString();
    if (!WriteFileAtomically(fileName, GetHTMLSource().toUtf8()))
        ShowErrorReport(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(fileName)));
    return fileName;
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

bool TProfDHTMLEdit2::FindFirstText(const QString &text)
{
    m_findText = text;
    return findFrom(QTextCursor(document()));
}

bool TProfDHTMLEdit2::FindNextText()
{
    return findFrom(textCursor());
}

void TProfDHTMLEdit2::ReplaceSelectedText(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

bool TProfDHTMLEdit2::findFrom(const QTextCursor &from)
{
    if (m_findText.isEmpty())
        return false;
    const QTextCursor found = document()->find(m_findText, from);
    if (found.isNull())
        return false;
    setTextCursor(found);
    return true;
}

QVariant TProfDHTMLEdit2::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    Q_UNUSED(name);
    return QVariant();
}

} // namespace wendrake
