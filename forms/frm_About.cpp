#include "frm_About.h"

#include "ui_frm_About.h"

#include "language_file.h"
#include "maker_info.h"

#include <QShortcut>

namespace wendrake {

namespace {

// Gives the label a Tahoma font of the given pixel size, bold or regular, and marks it with
// OwnFontProperty as a font of its own.
void setOwnFont(QLabel *label, int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setProperty(OwnFontProperty, true);
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : TfrmRoot(parent), ui(std::make_unique<Ui::frmAbout>()),
      FormTexts(this, "TfrmAbout", QStringLiteral("frmAbout"),
                {QStringLiteral("Caption"), QStringLiteral("Hint")},
                {QStringLiteral("labProduct"), QStringLiteral("labVer"), QStringLiteral("labCopy")}),
      MessageTexts("TfrmAbout", {{QStringLiteral("strInfomation"), QStringLiteral("Information")}})
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(362, 190);
    // These fonts must be set before SpreadWindowFont below, so the marked labels keep them.
    setOwnFont(ui->labProduct, 16, true);
    setOwnFont(ui->labVer, 12, true);
    SpreadWindowFont(this);
    // OK is the cancel button: Escape presses it.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, ui->btnOk, &QPushButton::click);
    // The modal result is set before close(), so it is already in place when the window closes.
    connect(ui->btnOk, &QPushButton::clicked, this, [this] {
        setModalResult(ModalResult::OK);
        close();
    });
    // FormCreate runs only after every widget exists and is connected.
    FormCreate();
}

// Defined here, where Ui::frmAbout is a complete type, so the unique_ptr can delete it.
TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::FormCreate()
{
    TfrmRoot::FormCreate();
    ApplyLanguage();
    ui->labProduct->setText(QStringLiteral("FREE Wendrake Translator"));
    ui->labVer->setText(QStringLiteral("Ver ") + QLatin1String(ProgramVersion));
    ui->labCopy->setText(QString::fromUtf8(MakerCopyright));
}

// Re-reads the window's texts and its message texts from the current LanguageFileName.
void TfrmAbout::ApplyLanguage()
{
    FormTexts.SetLanguageFile(LanguageFileName);
    MessageTexts.SetLanguageFile(LanguageFileName);
}

} // namespace wendrake
