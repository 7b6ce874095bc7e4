#include "error_report.h"

#include "application_title.h"
#include "surroundings.h"

#include <QApplication>
#include <QMessageBox>

namespace wendrake {

void ShowErrorReport(const QString &failure)
{
    const QString text = failure + QLatin1Char('.');
    if (const auto &report = CurrentSurroundings().errorReport) {
        report(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The text may come from a settings or language file: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace wendrake
