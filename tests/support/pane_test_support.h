#pragma once

#include "main_window_fixture.h"
#include "standard_dialogs.h"
#include "surroundings.h"
#include "when_modal.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

// What the pane command suites share: answers for the file dialogs and the URL handler; when_modal.h acts on
// a modal window.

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
