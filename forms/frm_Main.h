#pragma once

#include "form_texts.h"
#include "frm_Root.h"
#include "http_client.h"
#include "message_texts.h"
#include "service_description.h"
#include "translation_client.h"

#include <QString>

#include <functional>
#include <memory>

class QMenu;

namespace Ui {
class frmMain;
}

namespace wendrake {

class TProfDHTMLEdit2;

// The markup that declares a pane's document as HTML in UTF-8.
inline constexpr char ContentTypeMark[] =
    R"(<meta content="text/html; charset=UTF-8" http-equiv="content-type" />)";

// The font family every translation is shown in.
inline constexpr char ResultFontFamily[] = "Tahoma";

// The source text the Translation command sends: `text` without leading and
// trailing code units up to U+0020 (blanks, line breaks, control characters);
// a no-break space stays.
QString TrimBlanks(const QString &text);

// Whether the automatic paste puts the clipboard's text into the source pane:
// only a text new to the window, neither the source last pasted or sent
// (blanks around it aside) nor the result last copied or pasted.
bool PastesAutomatically(const QString &clipboard, const QString &lastSource, const QString &lastResult);

// The main window: source pane, result pane, direction switch and the
// Translation command.
class TfrmMain final : public TfrmRoot
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    void ResolveLanguageFile();
    void ApplyLanguage();
    void LoadSettings();
    void ShowDirection();
    void ArrangeLanguageLabels();
    void ApplyProxy();
    void DoTranslate();

    THttpClient &httpClient() { return HTTP; }
    QMenu *helpMenu() const { return pmHelp; }
    // Where the help menu opens: 2 pixels below the Help button's bottom-left corner.
    QPoint helpMenuPosition() const;
    TProfDHTMLEdit2 *sourcePane() const;
    TProfDHTMLEdit2 *resultPane() const;
    const QString &lastSource() const { return FLastSource; }
    const QString &lastResult() const { return FLastResult; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void addShortcuts();
    void FormShow();
    // The first show: where the window was left, if that is on a screen now,
    // at a size the screen can hold.
    void placeOnScreen();
    void btnTranslateClick();
    void rbEngToChnClick();
    void FormActivate();
    void btnCopyClick(QObject *sender);
    void btnPasteClick(QObject *sender);
    void btnClearClick(QObject *sender);
    void btnSaveClick(QObject *sender);
    void btnSwapClick();
    void btnOpenClick();
    void btnPrintClick();
    void btnHelpClick();
    void miOptionsClick();
    void miWebSiteClick();
    void miContactUsClick();
    void miAboutClick();
    // Sends the source text to `service` with the busy animation running and
    // only Cancel taken, and waits for the reply.
    TranslationReply RequestFromService(const ServiceDescription &service);
    // `command`, run only while no request is under way.
    std::function<void()> whenIdle(std::function<void()> command);
    // Whether a user's input may reach `receiver` while a request runs: only
    // the Cancel button's, and Escape, which cancels.
    bool inputDuringRequest(QObject *receiver, QEvent *event);

    // The window while a request runs: the Translate button is the Cancel
    // button and the panes show a busy pointer.
    class RequestUnderWay final
    {
    public:
        explicit RequestUnderWay(TfrmMain &window);
        ~RequestUnderWay();
        RequestUnderWay(const RequestUnderWay &) = delete;
        RequestUnderWay &operator=(const RequestUnderWay &) = delete;

    private:
        TfrmMain &m_window;
        const QString m_caption;
    };
    // The pane a shared command acts on: Tag 0 the source, 1 the result, else none.
    TProfDHTMLEdit2 *paneByTag(QObject *sender) const;

    std::unique_ptr<Ui::frmMain> ui;
    QMenu *pmHelp = nullptr;
    THttpClient HTTP;
    TFormTexts FormTexts;
    TMessageTexts MessageTexts;
    TMenuTexts MenuTexts;
    QString FLastSource;
    QString FLastResult;
    bool m_requestRunning = false;
    bool m_connectionPrepared = false; // libcurl set up after the first paint
    // Set while the Options or About form is open: the main window's next
    // activation is the return from it and runs the automatic paste. File and
    // print dialogs and message boxes are not forms and do not count.
    bool m_activationEndsForm = false;
    bool m_placedOnScreen = false;
};

} // namespace wendrake
