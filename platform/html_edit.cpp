#include "html_edit.h"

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
