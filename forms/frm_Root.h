#pragma once

#include <QWidget>

class QEventLoop;

namespace wendrake {

// Windows character sets a window's font may name; Qt fonts are Unicode and
// only keep the number.
inline constexpr int AnsiCharset = 0;
inline constexpr int DefaultCharset = 1;

enum class ModalResult { None, OK, Cancel };

// The base of every window: Tahoma at 12 pixels, the system face colour,
// hints shown, centred on the screen (or on another window) when first shown.
class TfrmRoot : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmRoot(QWidget *parent = nullptr);

    // Shows the window application-modal and returns once it has closed:
    // OK when a command set that result, Cancel otherwise.
    ModalResult ShowModal();
    void setModalResult(ModalResult result) { m_modalResult = result; }

protected:
    // The base creation step: derived windows run it first in their own.
    void FormCreate();

    // Coloured panels paint their own colour instead of the parent's background.
    void FixPanelBackgrounds();

    // Centre on `window` instead of the screen when first shown.
    void setCentreOn(QWidget *window) { m_centreOn = window; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_placed = false;
    QWidget *m_centreOn = nullptr;
    ModalResult m_modalResult = ModalResult::None;
    QEventLoop *m_modalLoop = nullptr;
};

} // namespace wendrake
