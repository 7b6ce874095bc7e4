/*
 * Sets up the look every window shares and two behaviours: placement at the first show the program
 * makes, and modal showing. ShowModal runs a local event loop kept in m_modalLoop, and hideEvent
 * quits it on the next hide the program makes, so ShowModal returns once the window is hidden.
 */
#include "frm_Root.h"

#include "form_texts.h"
#include "window_accessibility.h"

#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>

namespace wendrake {

TfrmRoot::TfrmRoot(QWidget *parent) : QWidget(parent)
{
    InstallWindowAccessibility();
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
        // Only panels whose own background differs from the button face fill it; the rest keep
        // showing the parent's background.
        if (frame->palette().color(frame->backgroundRole()) != face)
            frame->setAutoFillBackground(true);
    }
}

ModalResult TfrmRoot::ShowModal()
{
    m_modalResult = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    // Without this check, a window that did not become visible would leave the loop waiting for a
    // hide that never comes.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    return m_modalResult == ModalResult::OK ? ModalResult::OK : ModalResult::Cancel;
}

void TfrmRoot::showEvent(QShowEvent *event)
{
    // Spontaneous shows, which the window system sends, for example when a minimised window is
    // restored, never move the window.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        QRect frame = frameGeometry();
        if (m_centreOn) {
            frame.moveCenter(m_centreOn->frameGeometry().center());
            move(frame.topLeft());
        } else if (const QScreen *screen = this->screen()) {
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TfrmRoot::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

} // namespace wendrake
