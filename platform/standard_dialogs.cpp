#include "standard_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace wendrake {

namespace {

std::function<QString(const FileDialogRequest &)> &fileHandler()
{
    static std::function<QString(const FileDialogRequest &)> handler;
    return handler;
}

std::function<bool(QPrinter &)> &printHandler()
{
    static std::function<bool(QPrinter &)> handler;
    return handler;
}

} // namespace

QString RunFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    if (fileHandler())
        return fileHandler()(request);
    QFileDialog dialog(parent);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool RunPrintDialog(QWidget *parent, QPrinter &printer)
{
    if (printHandler())
        return printHandler()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetFileDialogHandlerForTesting(std::function<QString(const FileDialogRequest &)> handler)
{
    fileHandler() = std::move(handler);
}

void SetPrintDialogHandlerForTesting(std::function<bool(QPrinter &)> handler)
{
    printHandler() = std::move(handler);
}

} // namespace wendrake
