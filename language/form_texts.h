#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <string>

class QMenu;
class QWidget;

namespace wendrake {

// Binds a window's control texts and font to its section of a language
// file. Keys are the control's object name, "_" and the property: "Caption"
// (a label's or button's text, a group box's title, a page's tab text),
// "Hint" (the tool tip) or "AccessibleName" (what a screen reader calls the
// control). The window's own keys use its design name, and its title is never
// touched.
class TFormTexts final
{
public:
    TFormTexts(QWidget *window, const char *section, const QString &designName, const QStringList &properties,
               const QStringList &excluded = {});

    // Reads the file and applies it at once: font keys, the window's own
    // texts, then every control in creation order. Missing or empty keys
    // leave the current text; the font starts from the design's each time,
    // so that no font of an earlier language stays behind.
    void SetLanguageFile(const std::string &relativeName);

private:
    QWidget *m_window;
    QFont m_designFont;
    const char *m_section;
    QString m_designName;
    QStringList m_properties;
    QStringList m_excluded;
};

// Binds a popup menu's item captions ("<item>_Caption") to the language
// file; separators and what lies below them are never read.
class TMenuTexts final
{
public:
    TMenuTexts(QMenu *menu, const char *section) : m_menu(menu), m_section(section) {}

    void SetLanguageFile(const std::string &relativeName);

private:
    QMenu *m_menu;
    const char *m_section;
};

// Sets a control's hint (tool tip), shown as plain text; a control that
// names its shortcut in ShortcutProperty shows it after the hint.
void SetHint(QWidget *control, const QString &hint);

// `text` as a tool tip that shows it as plain text, whatever it holds.
QString PlainToolTip(const QString &text);

// A control with this dynamic property (a QKeySequence) names its shortcut in its hint.
inline constexpr char ShortcutProperty[] = "Shortcut";

// Gives every control of `window` the window's font, except those marked
// with OwnFontProperty. Done explicitly because an application style sheet
// stops Qt from passing a window's font on to its controls.
void SpreadWindowFont(QWidget *window);

// A control with this dynamic property set keeps a font of its own.
inline constexpr char OwnFontProperty[] = "OwnFont";

// Font sizes outside this range (points) are taken as absent: a language
// file must not be able to make the windows unusable.
inline constexpr int LanguageFontSizeMin = 1;
inline constexpr int LanguageFontSizeMax = 72;

// Name of the dynamic property that holds a window's Windows character set.
inline constexpr char FontCharsetProperty[] = "FontCharset";

} // namespace wendrake
