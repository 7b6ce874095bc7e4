#include "frm_Root.h"

#include "form_texts.h"

#include <QAccessibleWidget>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>

namespace wendrake {

namespace {

// A window of the program as a screen reader expects it: the main window a
// frame, a dialog a dialog (a plain widget reads as a "filler"), with its
// open popup menus among its children. Qt lists a popup neither under its
// window nor under the application, so the open help menu would be found
// nowhere in the tree.
class FormAccessible final : public QAccessibleWidget
{
public:
    explicit FormAccessible(QWidget *form)
        : QAccessibleWidget(form,
                            form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(openMenus().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const QList<QMenu *> menus = openMenus();
        return index - own < menus.size() ? QAccessible::queryAccessibleInterface(menus[index - own])
                                          : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int own = QAccessibleWidget::indexOfChild(child);
        if (own >= 0 || !child)
            return own;
        const qsizetype menu = openMenus().indexOf(qobject_cast<QMenu *>(child->object()));
        return menu < 0 ? -1 : QAccessibleWidget::childCount() + int(menu);
    }

private:
    QList<QMenu *> openMenus() const
    {
        QList<QMenu *> open;
        const QList<QMenu *> menus = widget()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
        for (QMenu *menu : menus) {
            if (menu->isVisible())
                open.append(menu);
        }
        return open;
    }
};

QAccessibleInterface *formAccessible(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    auto *form = qobject_cast<TfrmRoot *>(object);
    return form ? new FormAccessible(form) : nullptr;
}

} // namespace

TfrmRoot::TfrmRoot(QWidget *parent) : QWidget(parent)
{
    static const bool accessibleForms = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(accessibleForms);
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

ModalResult TfrmRoot::ShowModal()
{
    m_modalResult = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    return m_modalResult == ModalResult::OK ? ModalResult::OK : ModalResult::Cancel;
}

void TfrmRoot::showEvent(QShowEvent *event)
{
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
