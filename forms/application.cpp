#include "application.h"

#include "application_title.h"
#include "png_icon.h"

#include <QApplication>

#include <csignal>

namespace wendrake {

void PrepareApplication(QApplication &application)
{
    // A write beyond the file-size limit fails and is reported, as on a full
    // disk, instead of ending the program and the user's text with it.
    std::signal(SIGXFSZ, SIG_IGN);
    // One small size: decoding more would show in every start-up.
    application.setWindowIcon(PngIcon(QStringLiteral(":/icons/wendrake-64.png")));
    // The desktop entry's name, for the task bar to match the window with it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Wendrake"));
    SetApplicationTitle(QStringLiteral("Wendrake Translator"));
}

} // namespace wendrake
