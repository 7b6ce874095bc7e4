/*
 * Registers a Qt accessibility factory that supplies two interfaces: one for TfrmRoot windows and
 * one for the application object. The application interface lists two kinds of children: first the
 * accessible roots of the top-level windows that are neither popups nor desktop windows, then
 * every visible top-level QMenu. It reports the focus window's root as the focused child. child,
 * childCount and indexOfChild each rebuild that list on every call, so an index holds only while
 * the set of windows stays the same. The factory is installed on the first call of
 * InstallWindowAccessibility.
 */
#include "window_accessibility.h"

#include "frm_Root.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>
#include <QWindow>

namespace wendrake {

namespace {

class FormAccessible final : public QAccessibleWidget
{
public:
    // A form whose window type is exactly Qt::Dialog reads as a dialog; any other type, Qt::Window
    // included, reads as a window.
    explicit FormAccessible(QWidget *form)
        : QAccessibleWidget(form,
                            form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window)
    {
    }
};

// The application: its windows, as Qt lists them, and then the open popup menus.
class ApplicationAccessible final : public QAccessibleObject
{
public:
    explicit ApplicationAccessible(QObject *application) : QAccessibleObject(application) {}

    QWindow *window() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QGuiApplication::applicationName();
        if (kind == QAccessible::Description)
            return QGuiApplication::applicationFilePath();
        return QString();
    }

    int childCount() const override { return int(windows().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QObjectList list = windows();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                                 : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A null child, or one whose object is not in the current list, gives -1.
        return child ? int(windows().indexOf(child->object())) : -1;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QWindow *focus = QGuiApplication::focusWindow();
        return focus ? focus->accessibleRoot() : nullptr;
    }

private:
    static QObjectList windows()
    {
        QObjectList list;
        const QWindowList topLevels = QGuiApplication::topLevelWindows();
        for (const QWindow *window : topLevels) {
            // Popup windows are skipped here and the visible menus are added from the widget list
            // below, so an open menu is listed once, as its widget.
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop)
                continue;
            if (const QAccessibleInterface *root = window->accessibleRoot(); root && root->object())
                list.append(root->object());
        }
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets) {
            if (qobject_cast<QMenu *>(widget) && widget->isVisible())
                list.append(widget);
        }
        return list;
    }
};

QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    // Only the application object itself gets the application interface; returning nullptr leaves
    // every other object to other factories and to Qt's own interfaces.
    if (object == qApp)
        return new ApplicationAccessible(object);
    if (auto *form = qobject_cast<TfrmRoot *>(object))
        return new FormAccessible(form);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    // The function-local static runs the lambda once, so repeated calls never install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace wendrake
