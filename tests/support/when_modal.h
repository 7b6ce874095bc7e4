#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs `action` on the modal window of type T once it is up and active.
// A window the action leaves open is hidden after a while, so that a failed
// test ends instead of waiting for ever.
template <typename T> void whenModal(std::function<void(T *)> action)
{
    QTimer::singleShot(0, [action] {
        QTRY_VERIFY(qobject_cast<T *>(QApplication::activeModalWidget()));
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        QPointer<T> guard(window);
        QTimer::singleShot(10000, [guard] {
            if (guard && guard->isVisible()) {
                qWarning("the modal window was still open");
                guard->hide();
            }
        });
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        action(window);
    });
}
