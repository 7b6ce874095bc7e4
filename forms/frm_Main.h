#pragma once

#include "form_texts.h"
#include "frm_Root.h"
#include "http_client.h"
#include "message_texts.h"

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
    const QString &copyBuffer() const { return FCopyBuffer; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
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
    // `command`, run only while no request is under way.
    std::function<void()> whenIdle(std::function<void()> command);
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
    QString FCopyBuffer;
    bool m_requestRunning = false;
    // Set while the Options or About form is open: the main window's next
    // activation is the return from it and runs the automatic paste. File and
    // print dialogs and message boxes are not forms and do not count.
    bool m_activationEndsForm = false;
};

} // namespace wendrake
