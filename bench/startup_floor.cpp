// The floor for start-up: a bare Qt Widgets window showing one text label.
#include "startup_ready.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Wendrake"));
    label.show();
    ReportWhenIdle(application, argc, argv);
    return application.exec();
}
