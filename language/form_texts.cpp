/*
 * Applies a language file's section to a window and to a popup menu. TFormTexts keeps the window's
 * design font and rebuilds the font from it on each SetLanguageFile. It then sets the window's
 * hint and walks every named child widget, sending each configured property to a caption, a tool
 * tip or an accessible name. SetHint and PlainToolTip make tool tips that show as plain text,
 * adding a shortcut taken from a dynamic property. TMenuTexts recurses through a menu's actions
 * and submenus.
 */
#include "form_texts.h"

#include "language_file.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace wendrake {

namespace {

// A page of a tab widget: its caption is the tab's text.
QTabWidget *tabWidgetOf(QWidget *page)
{
    // A tab widget keeps its pages inside an internal QStackedWidget, so the tab widget is the
    // page's grandparent.
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

void setCaption(QWidget *control, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control)) {
        // A language file's text is shown as it is, never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (QTabWidget *tabs = tabWidgetOf(control))
        tabs->setTabText(tabs->indexOf(control), text);
}

bool hasCaption(QWidget *control)
{
    // Must accept exactly the kinds setCaption handles, so that a Caption text is applied only
    // where setCaption can use it.
    return qobject_cast<QAbstractButton *>(control) || qobject_cast<QLabel *>(control) ||
           qobject_cast<QGroupBox *>(control) || tabWidgetOf(control);
}

} // namespace

QString PlainToolTip(const QString &text)
{
    // Qt shows a tooltip that looks like markup as rich text, which would
    // load any picture it names; such a text is escaped instead.
    if (!Qt::mightBeRichText(text))
        return text;
    // pre-wrap keeps the text's runs of blanks and its line breaks, which rich text would
    // otherwise collapse.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void SetHint(QWidget *control, const QString &hint)
{
    // An unset property gives an empty sequence, whose text is empty. Example: hint "Open" with a
    // shortcut shown as Ctrl+O gives "Open (Ctrl+O)"; an empty hint gives "Ctrl+O" alone.
    const QString shortcut =
        control->property(ShortcutProperty).value<QKeySequence>().toString(QKeySequence::NativeText);
    if (shortcut.isEmpty())
        control->setToolTip(PlainToolTip(hint));
    else if (hint.isEmpty())
        control->setToolTip(shortcut);
    else
        control->setToolTip(PlainToolTip(hint + QStringLiteral(" (") + shortcut + QLatin1Char(')')));
}

TFormTexts::TFormTexts(QWidget *window, const char *section, const QString &designName,
                       const QStringList &properties, const QStringList &excluded)
    : m_window(window), m_designFont(window->font()), m_section(section), m_designName(designName),
      m_properties(properties), m_excluded(excluded)
{
}

void TFormTexts::SetLanguageFile(const std::string &relativeName)
{
    const LanguageSection section(relativeName, m_section);
    const QString prefix = m_designName + QLatin1Char('_');

    // Starting from m_designFont each time means that a font key absent from the new file brings
    // back the design's family and size.
    QFont font = m_designFont;
    if (const std::optional<QString> name = section.text(prefix + QLatin1String("FontName"));
        name && !name->isEmpty())
        font.setFamilies({*name});
    if (const std::optional<int> size = section.number(prefix + QLatin1String("FontSize"));
        size && *size >= LanguageFontSizeMin && *size <= LanguageFontSizeMax)
        font.setPointSize(*size);
    if (font != m_window->font()) {
        m_window->setFont(font);
        SpreadWindowFont(m_window);
    }
    // A value of -1 counts as no value, so the property keeps whatever it held before.
    if (const std::optional<int> charset = section.number(prefix + QLatin1String("FontCharset"));
        charset && *charset != -1)
        m_window->setProperty(FontCharsetProperty, *charset);

    if (m_properties.contains(QLatin1String("Hint"))) {
        if (const std::optional<QString> hint = section.text(prefix + QLatin1String("Hint")))
            m_window->setToolTip(PlainToolTip(*hint));
    }

    // findChildren searches recursively, so controls inside group boxes and tab pages are reached
    // too.
    const QList<QWidget *> controls = m_window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        // Menus belong to the menu texts; Qt's own inner widgets have no keys.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QMenu *>(control) ||
            m_excluded.contains(name))
            continue;
        for (const QString &property : m_properties) {
            // Example: control btnOpen with property Hint reads the key btnOpen_Hint.
            const std::optional<QString> text = section.text(name + QLatin1Char('_') + property);
            if (!text)
                continue;
            if (property == QLatin1String("Caption") && hasCaption(control))
                setCaption(control, *text);
            else if (property == QLatin1String("Hint"))
                SetHint(control, *text);
            else if (property == QLatin1String("AccessibleName"))
                control->setAccessibleName(*text);
        }
    }
}

void SpreadWindowFont(QWidget *window)
{
    const QFont font = window->font();
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Child widgets that are windows, such as dialogs parented to this one, are left with
        // their own font.
        if (!control->isWindow() && !control->property(OwnFontProperty).toBool())
            control->setFont(font);
    }
}

namespace {

void applyMenu(QMenu *menu, const LanguageSection &section)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *item : actions) {
        // An item whose text is "-" counts as a separator too, and its submenu is skipped with it.
        if (item->isSeparator() || item->text() == QLatin1String("-"))
            continue;
        if (const std::optional<QString> caption =
                section.text(item->objectName() + QLatin1String("_Caption")))
            item->setText(*caption);
        // Submenus read the same section, so all item names of the menu tree share one key space.
        if (QMenu *below = item->menu())
            applyMenu(below, section);
    }
}

} // namespace

void TMenuTexts::SetLanguageFile(const std::string &relativeName)
{
    applyMenu(m_menu, LanguageSection(relativeName, m_section));
}

} // namespace wendrake
