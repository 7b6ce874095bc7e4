#include "first_result_preparation.h"

#include "glyph_preparation.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImageReader>

namespace wendrake {

namespace {

// Printable ASCII, then the Hangul syllables most Korean text is made of,
// most frequent first.
QString EverydayCharacters()
{
    QString characters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        characters += QChar(c);
    QFile hangul(QStringLiteral(":/text/everyday_hangul.txt"));
    if (hangul.open(QIODevice::ReadOnly))
        characters += QString::fromUtf8(hangul.readAll()).remove(QLatin1Char('\n'));
    return characters;
}

} // namespace

void PrepareFirstResult(QWidget *view, const QFont &font)
{
    QByteArray header("GIF89a");
    QBuffer gif(&header);
    QImageReader(&gif, "gif").canRead();

    new GlyphPreparation(view, font, EverydayCharacters());
}

} // namespace wendrake
