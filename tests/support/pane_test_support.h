#pragma once

#include "main_window_fixture.h"
#include "standard_dialogs.h"
#include "surroundings.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

// What the pane command suites share: the content-type mark, answers for the
// file dialogs and the URL handler, and a way to act on a modal window.

inline const QString Mark = QLatin1String(wendrake::ContentTypeMark);

// Receives what the program hands to the desktop's URL handler.
struct UrlCatcher
{
    QList<QUrl> urls;
    wendrake::SurroundingsScope surroundings{[this](wendrake::Surroundings &surroundings) {
        surroundings.openUrl = [this](const QUrl &url) { urls.append(url); };
    }};
};

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Answers the file dialogs for the test, and remembers what they were asked.
struct FileDialogs
{
    explicit FileDialogs(const QString &answer)
        : surroundings([this, answer](wendrake::Surroundings &surroundings) {
              surroundings.fileDialog = [this, answer](const wendrake::FileDialogRequest &request) {
                  requests.append(request);
                  return answer;
              };
          })
    {
    }
    QList<wendrake::FileDialogRequest> requests;
    wendrake::SurroundingsScope surroundings;
};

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
