#include "glyph_preparation.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace wendrake {

namespace {
// About two milliseconds of drawing between events.
constexpr qsizetype CharactersAtATime = 32;
// Qt positions glyphs to a quarter of a pixel.
constexpr int PixelFractions = 4;
// Far beyond any widget: nothing drawn there reaches the screen.
constexpr qreal OutOfSight = -1e6;
} // namespace

GlyphPreparation::GlyphPreparation(QWidget *widget, const QFont &font, const QString &characters)
    : QObject(widget), m_widget(widget), m_font(font), m_characters(characters)
{
    widget->installEventFilter(this);
    widget->update(0, 0, 1, 1);
}

bool GlyphPreparation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Paint && m_drawn < m_characters.size())
        drawNextCharacters();
    return false;
}

void GlyphPreparation::drawNextCharacters()
{
    const QString characters = m_characters.mid(m_drawn, CharactersAtATime);
    m_drawn += characters.size();
    {
        QPainter painter(m_widget);
        painter.setFont(m_font);
        for (int fraction = 0; fraction < PixelFractions; ++fraction)
            painter.drawText(QPointF(qreal(fraction) / PixelFractions, OutOfSight), characters);
    }
    // The next ones in a later paint, after the events waiting now.
    if (m_drawn < m_characters.size())
        QTimer::singleShot(0, this, [this] { m_widget->update(0, 0, 1, 1); });
    else
        deleteLater();
}

} // namespace wendrake
