#include "application.h"

#include "application_title.h"
#include "png_icon.h"
#include "window_accessibility.h"

#include <QApplication>

#include <signal.h>

namespace wendrake {

namespace {

void carryOn(int) {}

} // namespace

void PrepareApplication(QApplication &application)
{
    // A write beyond the file-size limit fails and is reported, as on a full
    // disk, instead of ending the program and the user's text with it. A
    // handler rather than ignoring: programs started from here (a browser)
    // get the default back.
    struct sigaction fileSizeLimit = {};
    fileSizeLimit.sa_handler = &carryOn;
    sigaction(SIGXFSZ, &fileSizeLimit, nullptr);
    // One small size: decoding more would show in every start-up.
    application.setWindowIcon(PngIcon(QStringLiteral(":/icons/wendrake-64.png")));
    // The desktop entry's name, for the task bar to match the window with it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Wendrake"));
    SetApplicationTitle(QStringLiteral("Wendrake Translator"));
    // Before a screen reader's bridge first asks for the application.
    InstallWindowAccessibility();
}

} // namespace wendrake
