// The test suite's fake translation service as a program, for trying the
// real window by hand: point Wendrake's proxy at it.
// Usage: fake_translation_service PORT [ANSWER.json]
#include "fake_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    bool ok = false;
    const quint16 port = arguments.value(1).toUShort(&ok);
    if (!ok) {
        QTextStream(stderr) << "usage: fake_translation_service PORT [ANSWER.json]\n";
        return 2;
    }
    FakeService service(port);
    QByteArray answer = R"({"sentences":[{"trans":"안녕하세요, 세계!"}]})";
    if (arguments.size() > 2) {
        QFile file(arguments[2]);
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read " << arguments[2] << '\n';
            return 1;
        }
        answer = file.readAll();
    }
    service.setDefaultReply(FakeService::json(answer));
    QTextStream(stdout) << "serving on 127.0.0.1:" << service.port() << Qt::endl;
    return application.exec();
}
