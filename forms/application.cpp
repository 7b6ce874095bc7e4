#include "application.h"

#include "application_title.h"
#include "png_icon.h"

#include <QApplication>

namespace wendrake {

void PrepareApplication(QApplication &application)
{
    // One small size: decoding more would show in every start-up.
    application.setWindowIcon(PngIcon(QStringLiteral(":/icons/wendrake-64.png")));
    // The desktop entry's name, for the task bar to match the window with it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Wendrake"));
    SetApplicationTitle(QStringLiteral("Wendrake Translator"));
}

} // namespace wendrake
