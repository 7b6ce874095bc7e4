// The program's own start-up, ending once the main window is shown and idle.
#include "application.h"
#include "frm_Main.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    wendrake::PrepareApplication(application);
    wendrake::TfrmMain mainWindow;
    mainWindow.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
