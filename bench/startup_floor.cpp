// The floor for start-up: a bare Qt Widgets window showing one text label,
// at its own size or at the size the second argument gives ("528x545").
#include "startup_ready.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Wendrake"));
    if (argc > 2) {
        const QStringList size = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
        label.resize(size.value(0).toInt(), size.value(1).toInt());
    }
    ReportWhenShown report(label, argc, argv);
    label.show();
    return application.exec();
}
