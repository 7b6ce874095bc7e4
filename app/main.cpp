#include "application_title.h"
#include "frm_Main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    wendrake::SetApplicationTitle(QStringLiteral("Wendrake Translator"));
    wendrake::TfrmMain mainWindow;
    mainWindow.show();
    return application.exec();
}
