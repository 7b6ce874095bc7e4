#pragma once

class QUrl;

namespace wendrake {

// Hands `url` to the desktop (a browser, a mail program).
void OpenUrl(const QUrl &url);

} // namespace wendrake
