#pragma once

#include <QFont>
#include <QObject>
#include <QString>

class QWidget;

namespace wendrake {

// Has Qt rasterize the glyphs of `characters` in `font` for `widget` while
// the program is idle, so that a text shown there later finds them in the
// glyph cache. Qt keeps a widget's glyphs apart from those drawn into an
// image, so they are drawn in the widget's own paint events, a few at a time
// and far outside what it shows. Each character is drawn at every fraction
// of a pixel Qt tells glyphs apart by. The object is the widget's child and
// deletes itself when it is done.
class GlyphPreparation final : public QObject
{
public:
    GlyphPreparation(QWidget *widget, const QFont &font, const QString &characters);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawNextCharacters();

    QWidget *m_widget;
    QFont m_font;
    QString m_characters;
    qsizetype m_drawn = 0;
};

} // namespace wendrake
