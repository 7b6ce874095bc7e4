#pragma once

#include "form_texts.h"
#include "frm_Root.h"
#include "message_texts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class frmOptions;
}

namespace wendrake {

// The Options dialog: automatic paste and copy, display language, proxy,
// and the translation service.
// It reads Params and writes the settings file directly; it never changes
// Params itself.
class TfrmOptions final : public TfrmRoot
{
    Q_OBJECT

public:
    // `mainWindow` is where the dialog is centred; `resolveLanguageFile` is the
    // main window's, run at creation and on every pick of a language.
    TfrmOptions(QWidget *mainWindow, std::function<void()> resolveLanguageFile);
    ~TfrmOptions() override;

    void LoadControls();
    void SaveSettings();
    std::vector<std::string> ListLanguageFiles() const;
    void ApplyLanguage();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void rbNoProxyClick();
    void btnDefaultClick();
    void btnOkClick();
    void cmbLangChange();
    // False when the proxy fields keep the dialog open.
    bool CloseCheck();
    void selectLanguage(const QString &name);
    void arrangeLabels();

    std::unique_ptr<Ui::frmOptions> ui;
    std::function<void()> m_resolveLanguageFile;
    TFormTexts FormTexts;
    TMessageTexts MessageTexts;
    bool m_saveFailed = false; // a close failed to save, and the user was told
};

} // namespace wendrake
