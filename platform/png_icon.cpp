#include "png_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace wendrake {

QIcon PngIcon(const QString &resource)
{
    QPixmap picture;
    if (QPixmapCache::find(resource, &picture))
        return QIcon(picture);
    // Told the format, the reader goes straight to Qt's own PNG decoder.
    // Finding it out would first load every image plugin (SVG, JPEG...),
    // which each start-up would pay for nothing.
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(resource, picture);
    return QIcon(picture);
}

} // namespace wendrake
