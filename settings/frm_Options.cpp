#include "frm_Options.h"

#include "ui_frm_Options.h"

#include "command.h"
#include "ini_access.h"
#include "language_file.h"
#include "params.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QStackedWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace wendrake {

namespace {

// A value the user left alone is written back byte for byte, even where it
// is not UTF-8 (a file made on another system) and so cannot show as it is.
std::string editedValue(const QLineEdit *edit, const std::string &loaded)
{
    return edit->text() == QString::fromStdString(loaded) ? loaded : edit->text().toStdString();
}

} // namespace

TfrmOptions::TfrmOptions(QWidget *mainWindow, std::function<void()> resolveLanguageFile)
    : ui(std::make_unique<Ui::frmOptions>()), m_resolveLanguageFile(std::move(resolveLanguageFile)),
      FormTexts(this, "TfrmOptions", QStringLiteral("frmOptions"),
                {QStringLiteral("Caption"), QStringLiteral("AccessibleName")}),
      MessageTexts("TfrmOptions", {{QStringLiteral("strInfomation"), QStringLiteral("Information")},
                                   {QStringLiteral("strBuiltInService"), QStringLiteral("Built-in service")}})
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(457, 283);
    setCentreOn(mainWindow);
    // Every character of a password, key or secret shows as "*". Under the
    // application's skin Qt reads this rule only when the edit is polished,
    // after the edit has taken its password character, so the edit is told
    // of it again.
    for (QLineEdit *secret : {ui->edtPassword, ui->edtLibreKey, ui->edtDeepLKey, ui->edtPapagoSecret}) {
        secret->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        secret->ensurePolished();
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(secret, &styleChange);
    }
    SpreadWindowFont(this);
    for (const char *name : ServiceSettingNames)
        ui->cmbService->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
    ui->cmbService->setItemText(2, QStringLiteral("DeepL API"));
    ui->cmbService->setItemText(3, QStringLiteral("Papago (NAVER Cloud)"));

    connect(ui->rbNoProxy, &QRadioButton::toggled, this, [this] { rbNoProxyClick(); });
    // Each service shows the fields it needs.
    connect(ui->cmbService, &QComboBox::currentIndexChanged, ui->stService, &QStackedWidget::setCurrentIndex);
    connect(ui->btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Only a pick by the user: selecting from code saves nothing.
    connect(ui->cmbLang, &QComboBox::activated, this, [this] { RunCommand([this] { cmbLangChange(); }); });
    RunCommand([this] { FormCreate(); });
}

TfrmOptions::~TfrmOptions() = default;

void TfrmOptions::FormCreate()
{
    TfrmRoot::FormCreate();
    ui->PageControl1->setCurrentWidget(ui->tsGeneral);
    for (const std::string &name : ListLanguageFiles())
        ui->cmbLang->addItem(QString::fromStdString(name));
    ui->cmbLang->setCurrentIndex(-1);
    m_resolveLanguageFile();
    ApplyLanguage();
}

std::vector<std::string> TfrmOptions::ListLanguageFiles() const
{
    // By name, as a user looks for one; the folder's own order is arbitrary.
    std::vector<std::string> names = wendrake::ListLanguageFiles();
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    return names;
}

void TfrmOptions::ApplyLanguage()
{
    FormTexts.SetLanguageFile(LanguageFileName);
    MessageTexts.SetLanguageFile(LanguageFileName);
    ui->cmbService->setItemText(0, MessageTexts.text(QStringLiteral("strBuiltInService")));
    arrangeLabels();
}

// Labels size themselves to their text, as designed: the right-aligned ones
// keep their right edge and grow to the left.
void TfrmOptions::arrangeLabels()
{
    for (QLabel *label :
         {ui->labLang, ui->labPort, ui->labPassword, ui->labService, ui->labHost, ui->labLibreAddress,
          ui->labLibreKey, ui->labDeepLKey, ui->labPapagoId, ui->labPapagoSecret, ui->labCaFile})
        label->adjustSize();
    for (QLabel *label : {ui->labAddress, ui->labUserName}) {
        const int right = label->geometry().right();
        label->adjustSize();
        label->move(right - label->width() + 1, label->y());
    }
}

void TfrmOptions::showEvent(QShowEvent *event)
{
    TfrmRoot::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmOptions::FormShow()
{
    LoadControls();
}

void TfrmOptions::LoadControls()
{
    ui->chkAutoPaste->setChecked(Params.AutoPaste);
    ui->chkAutoCopy->setChecked(Params.AutoCopy);
    selectLanguage(QString::fromStdString(Params.DisplayLanguage));
    QLineEdit *const edits[] = {ui->edtAddress, ui->edtPort, ui->edtUserName, ui->edtPassword};
    if (Params.NoProxy) {
        ui->rbNoProxy->setChecked(true);
        for (QLineEdit *edit : edits)
            edit->clear();
    } else {
        ui->rbManuallyProxy->setChecked(true);
        const std::string *const values[] = {&Params.Address, &Params.Port, &Params.UserName,
                                             &Params.Password};
        for (std::size_t i = 0; i < std::size(edits); ++i)
            edits[i]->setText(QString::fromStdString(*values[i]));
    }
    rbNoProxyClick();

    // Read as the Translation command reads it, so OK keeps the service in use.
    ui->cmbService->setCurrentIndex(ServiceSettingIndex(Params.Service));
    ui->edtHost->setText(QString::fromStdString(Params.BuiltInHost));
    ui->chkSecure->setChecked(Params.Secure);
    ui->edtLibreAddress->setText(QString::fromStdString(Params.LibreTranslateAddress));
    ui->edtLibreKey->setText(QString::fromStdString(Params.LibreTranslateKey));
    ui->edtDeepLKey->setText(QString::fromStdString(Params.DeepLKey));
    ui->edtPapagoId->setText(QString::fromStdString(Params.PapagoClientId));
    ui->edtPapagoSecret->setText(QString::fromStdString(Params.PapagoClientSecret));
    ui->edtCaFile->setText(QString::fromStdString(Params.CaFile));
}

void TfrmOptions::selectLanguage(const QString &name)
{
    int found = -1;
    for (int i = 0; i < ui->cmbLang->count() && found < 0; ++i) {
        if (ui->cmbLang->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    }
    ui->cmbLang->setCurrentIndex(found);
}

void TfrmOptions::rbNoProxyClick()
{
    // Read-only edits take the face colour, editable ones the window colour.
    const auto setState = [this](bool editable) {
        for (QLineEdit *edit : {ui->edtAddress, ui->edtPort, ui->edtUserName, ui->edtPassword}) {
            edit->setReadOnly(!editable);
            const QPalette standard = QApplication::palette(edit);
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, standard.color(editable ? QPalette::Base : QPalette::Button));
            edit->setPalette(palette);
        }
    };
    if (ui->rbNoProxy->isChecked())
        setState(false);
    if (ui->rbManuallyProxy->isChecked())
        setState(true);
}

void TfrmOptions::btnDefaultClick()
{
    ui->chkAutoPaste->setChecked(false);
    ui->chkAutoCopy->setChecked(false);
    selectLanguage(QStringLiteral("English"));
    ui->rbNoProxy->setChecked(true);
    ui->rbManuallyProxy->setChecked(false);
}

void TfrmOptions::btnOkClick()
{
    setModalResult(ModalResult::OK);
    close();
}

void TfrmOptions::cmbLangChange()
{
    SaveSettings();
    m_resolveLanguageFile();
    ApplyLanguage();
}

void TfrmOptions::SaveSettings()
{
    const std::string &file = SettingsFileName;
    IniWriteInteger(file, "General", "Translator", 0);
    IniWriteBool(file, "General", "AutoPaste", ui->chkAutoPaste->isChecked());
    IniWriteBool(file, "General", "AutoCopy", ui->chkAutoCopy->isChecked());
    IniWriteString(file, "General", "DisplayLanguage",
                   ui->cmbLang->currentIndex() >= 0 ? ui->cmbLang->currentText().toStdString()
                                                    : std::string());
    IniWriteBool(file, "Connection", "NoProxy", ui->rbNoProxy->isChecked());
    IniWriteString(file, "Connection", "Address", editedValue(ui->edtAddress, Params.Address));
    IniWriteString(file, "Connection", "Port", editedValue(ui->edtPort, Params.Port));
    IniWriteString(file, "Connection", "UserName", editedValue(ui->edtUserName, Params.UserName));
    IniWriteString(file, "Connection", "Password", editedValue(ui->edtPassword, Params.Password));
    // A file without the section keeps meaning the built-in service: it is
    // written once anything in it is, or was, set.
    const std::vector<std::pair<QLineEdit *, const std::string *>> texts = {
        {ui->edtHost, &Params.BuiltInHost},
        {ui->edtLibreAddress, &Params.LibreTranslateAddress},
        {ui->edtLibreKey, &Params.LibreTranslateKey},
        {ui->edtDeepLKey, &Params.DeepLKey},
        {ui->edtPapagoId, &Params.PapagoClientId},
        {ui->edtPapagoSecret, &Params.PapagoClientSecret},
        {ui->edtCaFile, &Params.CaFile}};
    bool serviceSet = ui->cmbService->currentIndex() > 0 || ui->chkSecure->isChecked() ||
                      !Params.Service.empty() || Params.Secure;
    for (const auto &[edit, loaded] : texts)
        serviceSet = serviceSet || !edit->text().isEmpty() || !loaded->empty();
    if (!serviceSet)
        return;
    IniWriteString(file, "Service", "Name", ui->cmbService->currentData().toString().toStdString());
    IniWriteString(file, "Service", "Host", editedValue(ui->edtHost, Params.BuiltInHost));
    IniWriteBool(file, "Service", "Secure", ui->chkSecure->isChecked());
    IniWriteString(file, "Service", "LibreTranslateAddress",
                   editedValue(ui->edtLibreAddress, Params.LibreTranslateAddress));
    IniWriteString(file, "Service", "LibreTranslateKey",
                   editedValue(ui->edtLibreKey, Params.LibreTranslateKey));
    IniWriteString(file, "Service", "DeepLKey", editedValue(ui->edtDeepLKey, Params.DeepLKey));
    IniWriteString(file, "Service", "PapagoClientId", editedValue(ui->edtPapagoId, Params.PapagoClientId));
    IniWriteString(file, "Service", "PapagoClientSecret",
                   editedValue(ui->edtPapagoSecret, Params.PapagoClientSecret));
    IniWriteString(file, "Service", "CaFile", editedValue(ui->edtCaFile, Params.CaFile));
}

bool TfrmOptions::CloseCheck()
{
    if (!ui->rbManuallyProxy->isChecked())
        return true;
    for (QLineEdit *required : {ui->edtAddress, ui->edtPort}) {
        // Blanks count as text; only an empty field holds the dialog.
        if (required->text().isEmpty()) {
            ui->PageControl1->setCurrentWidget(ui->tsConnection);
            required->setFocus();
            return false;
        }
    }
    return true;
}

void TfrmOptions::closeEvent(QCloseEvent *event)
{
    if (!CloseCheck()) {
        setModalResult(ModalResult::None);
        event->ignore();
        return;
    }
    // The user was told when the save failed: this close leaves without
    // saving, so that a file that can never be written cannot hold the whole
    // program in this dialog.
    if (m_saveFailed) {
        setModalResult(ModalResult::None);
        TfrmRoot::closeEvent(event);
        return;
    }
    try {
        SaveSettings();
    } catch (const Error &failure) {
        m_saveFailed = true;
        setModalResult(ModalResult::None);
        ShowErrorReport(failure.message() + QStringLiteral(". The changes were not saved; closing Options "
                                                           "again leaves without them"));
        event->ignore();
        return;
    }
    TfrmRoot::closeEvent(event);
}

} // namespace wendrake
