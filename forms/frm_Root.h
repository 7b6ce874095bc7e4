#pragma once

#include <QWidget>

namespace wendrake {

// Windows character sets a window's font may name; Qt fonts are Unicode and
// only keep the number.
inline constexpr int AnsiCharset = 0;
inline constexpr int DefaultCharset = 1;

// The base of every window: Tahoma at 12 pixels, the system face colour,
// hints shown, centred on the screen when first shown.
class TfrmRoot : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmRoot(QWidget *parent = nullptr);

protected:
    // The base creation step: derived windows run it first in their own.
    void FormCreate();

    // Coloured panels paint their own colour instead of the parent's background.
    void FixPanelBackgrounds();

    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};

} // namespace wendrake
