#include "application.h"
#include "frm_Main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no arguments; Qt would read its own (-reverse, -stylesheet...).
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    wendrake::PrepareApplication(application);
    wendrake::TfrmMain mainWindow;
    mainWindow.show();
    return application.exec();
}
