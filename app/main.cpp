#include "application.h"
#include "frm_Main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    wendrake::PrepareApplication(application);
    wendrake::TfrmMain mainWindow;
    mainWindow.show();
    return application.exec();
}
