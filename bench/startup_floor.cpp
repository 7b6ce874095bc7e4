// The floor for start-up: a bare Qt Widgets window showing one text label.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Wendrake"));
    label.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
