#pragma once

#include "fake_service.h"
#include "frm_Main.h"
#include "html_edit.h"
#include "maker_info.h"
#include "program_folder.h"
#include "surroundings.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

// The markup that heads every document the program writes into a pane.
inline const QString Mark = QLatin1String(wendrake::ContentTypeMark);

// An answer of the built-in service holding one piece, `trans`.
inline QByteArray answerWith(const QString &trans)
{
    QString escaped = trans;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("{\"sentences\":[{\"trans\":\"%1\"}]}").arg(escaped).toUtf8();
}

// The real main window in a temporary program folder, talking to a fake
// service on loopback; error reports are collected instead of shown, a
// request that receives nothing fails after a second, and the clipboard
// starts empty.
struct MainWindowFixture
{
    struct Options
    {
        QByteArray settings = {}; // the settings file, if any
        ProgramFolder::ResourceLibrary library = ProgramFolder::ResourceLibrary::Present;
        bool show = true;                                        // shown and active
        std::function<void(const ProgramFolder &)> prepare = {}; // before the window is made
        int readTimeoutSeconds = 1; // a silent service fails the request after this long
    };

    explicit MainWindowFixture(const QByteArray &settings = {}) : MainWindowFixture(Options{settings}) {}

    explicit MainWindowFixture(const Options &options)
        : folder(options.library), surroundings([this, &options](wendrake::Surroundings &surroundings) {
              surroundings.errorReport = [this](const QString &text) { reports.append(text); };
              surroundings.readTimeoutSeconds = options.readTimeoutSeconds;
          })
    {
        // The clipboard outlives a test; the automatic paste must not find what the last one left.
        QGuiApplication::clipboard()->clear();
        if (!options.settings.isNull())
            folder.writeSettings(options.settings);
        if (options.prepare)
            options.prepare(folder);
        main = std::make_unique<wendrake::TfrmMain>();
        main->httpClient().setConnectTo(wendrake::ServiceHost, 80, "127.0.0.1", service.port());
        if (options.show) {
            main->show();
            main->activateWindow();
            if (!QTest::qWaitForWindowActive(main.get()))
                qWarning("the main window did not become active");
        }
    }

    ~MainWindowFixture() { main.reset(); }

    template <typename T> T *child(const char *name) const
    {
        return main->findChild<T *>(QLatin1String(name));
    }

    void click(const char *button) const { QTest::mouseClick(child<QWidget>(button), Qt::LeftButton); }

    void translate(const QString &source)
    {
        main->sourcePane()->setPlainText(source);
        click("btnTranslate");
    }

    QString sourceText() const { return main->sourcePane()->GetPlainText(); }
    QString resultText() const { return main->resultPane()->GetPlainText(); }

    ProgramFolder folder;
    QStringList reports;
    wendrake::SurroundingsScope surroundings;
    FakeService service;
    std::unique_ptr<wendrake::TfrmMain> main;
};
