#include "frm_Root.h"

#include "form_texts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace wendrake {

TfrmRoot::TfrmRoot(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("frmRoot"));
    resize(255, 128);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(12);
    setFont(tahoma);
    setProperty(FontCharsetProperty, AnsiCharset);
}

void TfrmRoot::FormCreate()
{
    FixPanelBackgrounds();
}

void TfrmRoot::FixPanelBackgrounds()
{
    const QColor face = palette().color(QPalette::Button);
    const QList<QFrame *> frames = findChildren<QFrame *>();
    for (QFrame *frame : frames) {
        // Panels only: a plain frame, not a label, editor or other frame-based control.
        if (frame->metaObject() != &QFrame::staticMetaObject)
            continue;
        if (frame->palette().color(frame->backgroundRole()) != face)
            frame->setAutoFillBackground(true);
    }
}

void TfrmRoot::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        if (const QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

} // namespace wendrake
