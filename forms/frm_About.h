/*
 * Declares the About box, a TfrmRoot dialog whose generated form is held by pointer, so this
 * header needs only the form's forward declaration.
 */
#pragma once

#include "form_texts.h"
#include "frm_Root.h"
#include "message_texts.h"

#include <memory>

namespace Ui {
class frmAbout;
}

namespace wendrake {

// The About box: product, version and copyright.
class TfrmAbout final : public TfrmRoot
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);
    ~TfrmAbout() override;

    void ApplyLanguage();

private:
    void FormCreate();

    std::unique_ptr<Ui::frmAbout> ui;
    TFormTexts FormTexts;
    TMessageTexts MessageTexts;
};

} // namespace wendrake
