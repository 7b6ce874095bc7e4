#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace wendrake {

// What a file dialog is asked for.
struct FileDialogRequest
{
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString filter;        // Qt name filter, e.g. "Text Documents(*.txt)"
    QString defaultSuffix; // added to a typed name without one
    QString folder;        // where it starts; empty: where the toolkit chooses
};

// Runs the standard file dialog; the chosen path, or empty when cancelled.
// An open dialog accepts a typed name of a file that does not exist.
QString RunFileDialog(QWidget *parent, const FileDialogRequest &request);

// Runs the standard print dialog on `printer`; true when the user prints.
bool RunPrintDialog(QWidget *parent, QPrinter &printer);

// True, once, when the application stopped being active during one of the
// dialogs above (one of the desktop's own): the activation that follows is
// the return from that dialog, not from another program.
bool TakeReturnFromStandardDialog();

} // namespace wendrake
