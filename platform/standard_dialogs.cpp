/*
 * Runs the file and print dialogs, using a replacement from CurrentSurroundings when one is set
 * and Qt's own dialog otherwise. Each run holds a DialogWatch for its whole length, which sets a
 * shared flag whenever the application's state changes away from active.
 * TakeReturnFromStandardDialog reads and clears that flag in one step, so a true answer is given
 * once.
 */
#include "standard_dialogs.h"

#include "surroundings.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace wendrake {

namespace {

bool &leftForDialog()
{
    // Shared by every watch; it stays true until taken, even across several dialogs.
    static bool left = false;
    return left;
}

// Notes whether the application stops being active while a dialog runs: a
// dialog of the desktop's own is not one of Qt's windows.
class DialogWatch final
{
public:
    DialogWatch()
        : m_connection(QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged,
                                        [](Qt::ApplicationState state) {
                                            if (state != Qt::ApplicationActive)
                                                leftForDialog() = true;
                                        }))
    {
    }
    ~DialogWatch() { QObject::disconnect(m_connection); }
    DialogWatch(const DialogWatch &) = delete;
    DialogWatch &operator=(const DialogWatch &) = delete;

private:
    QMetaObject::Connection m_connection;
};

} // namespace

bool TakeReturnFromStandardDialog()
{
    return std::exchange(leftForDialog(), false);
}

QString RunFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    // The watch is made before the surroundings are consulted, so a replacement dialog is watched
    // too; the connection ends when the function returns.
    const DialogWatch watch;
    if (const auto &fileDialog = CurrentSurroundings().fileDialog)
        return fileDialog(request);
    QFileDialog dialog(parent);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool RunPrintDialog(QWidget *parent, QPrinter &printer)
{
    const DialogWatch watch;
    if (const auto &printDialog = CurrentSurroundings().printDialog)
        return printDialog(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace wendrake
