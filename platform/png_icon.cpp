#include "png_icon.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace wendrake {

namespace {

QPixmap readPng(const QString &resource)
{
    QPixmap picture;
    if (QPixmapCache::find(resource, &picture))
        return picture;
    // Told the format, the reader goes straight to Qt's own PNG decoder.
    // Finding it out would first load every image plugin (SVG, JPEG...),
    // which each start-up would pay for nothing.
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(resource, picture);
    return picture;
}

} // namespace

QIcon PngIcon(const QString &resource)
{
    QIcon icon(readPng(resource));
    // A scaled screen takes the picture drawn at twice the size, "name@2x.png",
    // instead of blowing the small one up.
    QString doubled = resource;
    doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    if (QFile::exists(doubled))
        icon.addPixmap(readPng(doubled));
    return icon;
}

} // namespace wendrake
