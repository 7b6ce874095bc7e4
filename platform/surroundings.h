#pragma once

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QUrl;

namespace wendrake {

struct FileDialogRequest;

// What a run takes from its surroundings. The program runs with the standard
// one (every member empty: the real folder, locale, dialogs and desktop); a
// test installs its own with SurroundingsScope for as long as it needs it,
// naming each seam it changes, and the one before comes back afterwards.
struct Surroundings
{
    QString programFolder;                 // settings, languages, bundle and skin; empty: the executable's
    QString userConfigFolder;              // where per-user settings go; empty: the user's standard one
    std::optional<QLocale> systemLocale;   // empty: the system's
    std::optional<int> readTimeoutSeconds; // a request that receives nothing this long fails; empty: 60 s
    std::function<void(const QString &)> errorReport;             // empty: a message box
    std::function<QString(const FileDialogRequest &)> fileDialog; // empty: the standard file dialog
    std::function<bool(QPrinter &)> printDialog;                  // empty: the standard print dialog
    std::function<void(const QUrl &)> openUrl;                    // empty: the desktop opens it
};

// The surroundings in force.
const Surroundings &CurrentSurroundings();

// Puts the current surroundings, changed by `change`, in force until the
// scope ends. Scopes nest; each restores the one before.
class SurroundingsScope final
{
public:
    explicit SurroundingsScope(const std::function<void(Surroundings &)> &change);
    ~SurroundingsScope();
    SurroundingsScope(const SurroundingsScope &) = delete;
    SurroundingsScope &operator=(const SurroundingsScope &) = delete;

private:
    Surroundings m_surroundings;
    const Surroundings *m_previous;
};

} // namespace wendrake
