#include "error_report.h"

#include "application_title.h"

#include <QApplication>
#include <QMessageBox>

namespace wendrake {

namespace {
std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> current;
    return current;
}
} // namespace

void ShowErrorReport(const QString &failure)
{
    const QString text = failure + QLatin1Char('.');
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void SetErrorReportHandlerForTesting(std::function<void(const QString &)> newHandler)
{
    handler() = std::move(newHandler);
}

} // namespace wendrake
