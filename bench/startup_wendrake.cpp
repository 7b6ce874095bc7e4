// The program's own start-up, ending once the main window is painted and idle.
#include "application.h"
#include "frm_Main.h"
#include "startup_ready.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    wendrake::PrepareApplication(application);
    wendrake::TfrmMain mainWindow;
    ReportWhenShown report(mainWindow, argc, argv);
    mainWindow.show();
    return application.exec();
}
