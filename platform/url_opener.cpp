/*
 * Opens a URL through the surroundings' openUrl handler when set, else through the desktop.
 */
#include "url_opener.h"

#include "surroundings.h"

#include <QDesktopServices>
#include <QUrl>

namespace wendrake {

void OpenUrl(const QUrl &url)
{
    if (const auto &openUrl = CurrentSurroundings().openUrl) {
        openUrl(url);
        // A set handler takes the URL alone; the desktop is not asked.
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace wendrake
