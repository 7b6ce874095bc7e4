/*
 * Shows a busy GIF from a resource library in a label. The library is registered only for the
 * length of the call, and the GIF's bytes are copied into a buffer that the movie owns. The label
 * becomes the movie's parent. StopBusyAnimation, which StartBusyAnimation also calls first,
 * deletes whatever movie the label shows.
 */
#include "busy_animation.h"

#include "error.h"
#include "executable_folder.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QResource>
#include <QScopeGuard>

namespace wendrake {

namespace {
// Where the library's resources appear while it is loaded.
const QString LibraryRoot = QStringLiteral("/resource-library");
} // namespace

void StartBusyAnimation(QLabel *image, const std::string &name)
{
    const QString resourceName = QString::fromStdString(name).toUpper();
    const QString library = ExecutableFolder() + QLatin1String(ResourceLibraryFile);
    const bool loaded = QResource::registerResource(library, LibraryRoot);
    // Unregisters on every way out, throws included, but only when registration succeeded.
    const auto release = qScopeGuard([&] {
        if (loaded)
            QResource::unregisterResource(library, LibraryRoot);
    });

    QFile resource(QLatin1Char(':') + LibraryRoot + QLatin1String("/GIF/") + resourceName);
    if (!loaded || !resource.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Resource %1 not found").arg(resourceName));

    // The picture keeps its own copy, so the library can go at once.
    auto movie = std::make_unique<QMovie>();
    auto *data = new QBuffer(movie.get());
    data->setData(resource.readAll());
    movie->setDevice(data);
    movie->setFormat("gif");
    if (!movie->isValid())
        throw Error(movie->lastErrorString());

    StopBusyAnimation(image);
    movie->setParent(image);
    image->setMovie(movie.get());
    // Released to the label only after every check passes; an earlier throw lets the unique_ptr
    // delete the movie.
    movie.release()->start();
    image->adjustSize();
}

void StopBusyAnimation(QLabel *image)
{
    QMovie *movie = image->movie();
    image->clear();
    delete movie;
}

} // namespace wendrake
