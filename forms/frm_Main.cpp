/*
 * Runs the translator's main window. The constructor builds the form, styles the language labels,
 * sets glyphs and shortcuts, and routes clicks through RunCommand, most of them through whenIdle
 * so nothing new starts while a request runs. FormCreate then checks the settings file and applies
 * the language. The first show places the window, and each show loads settings, direction and
 * proxy. The first paint queues connection and glyph preparation. Params, SettingsFileName and the
 * last source and result texts are state shared by the handlers, and activation may paste the
 * clipboard into the source pane.
 */
#include "frm_Main.h"

#include "ui_frm_Main.h"

#include "first_result_preparation.h"
#include "frm_About.h"
#include "frm_Options.h"
#include "standard_dialogs.h"
#include "surroundings.h"
#include "url_opener.h"

#include "application_title.h"
#include "command.h"
#include "dialog_folder.h"
#include "ini_access.h"
#include "language_file.h"
#include "main_window_layout.h"
#include "maker_info.h"
#include "params.h"
#include "png_icon.h"
#include "request_failure_message.h"
#include "service_choice.h"
#include "skin.h"
#include "window_fit.h"
#include "window_place.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <utility>

namespace wendrake {

namespace {

// The labels have a font of their own, which a language file's window font
// leaves alone.
void styleLanguageLabel(QLabel *label)
{
    // Their texts come from the language file: shown as they are.
    label->setTextFormat(Qt::PlainText);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(12);
    bold.setBold(true);
    label->setFont(bold);
    label->setProperty(OwnFontProperty, true);
    // Changing a copy of the label's palette and setting it back gives dark red text while leaving
    // the other colour roles as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    label->setPalette(palette);
}

// The window's own four entries come first, then the request-failure texts, then the service
// texts, all in one list for MessageTexts.
std::vector<TMessageTexts::Entry> mainWindowTexts()
{
    std::vector<TMessageTexts::Entry> texts = {
        {QStringLiteral("strInfomation"), QStringLiteral("Information")},
        {QStringLiteral("strEnglish"), QStringLiteral("English")},
        {QStringLiteral("strKorean"), QStringLiteral("Korean")},
        {QStringLiteral("strCancel"), QStringLiteral("Cancel")}};
    const std::vector<TMessageTexts::Entry> &failures = RequestFailureTexts();
    texts.insert(texts.end(), failures.begin(), failures.end());
    const std::vector<TMessageTexts::Entry> &services = ServiceMessageTexts();
    texts.insert(texts.end(), services.begin(), services.end());
    return texts;
}

// The constructor finds these items by object name, so renaming one here makes its findChild
// lookup return null.
QMenu *createHelpMenu(QWidget *owner)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("pmHelp"));
    const auto item = [menu](const char *name, const char *caption, const char *icon) {
        QAction *action = menu->addAction(PngIcon(QLatin1String(icon)), QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
    };
    const auto separator = [menu](const char *name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };
    item("miOptions", "Options", ":/glyphs/options.png");
    separator("N2");
    item("miWebSite", "Visit Home", ":/glyphs/website.png");
    item("miContactUs", "Contact Us", ":/glyphs/contact.png");
    separator("N1");
    item("miAbout", "About", ":/glyphs/about.png");
    return menu;
}

// A plain text as a division that shows exactly that text: markup
// characters escaped, blanks and line breaks kept.
QString plainTextDivision(const QString &text)
{
    // For example, "a<b\n c" becomes ContentTypeMark followed by a pre-wrap division holding
    // "a&lt;b\n c", so the line break and the leading blank survive.
    return QLatin1String(ContentTypeMark) + QLatin1String("<div style=\"white-space: pre-wrap\">") +
           text.toHtmlEscaped() + QLatin1String("</div>");
}

} // namespace

// Pastes only a non-empty clipboard that matches neither the last result nor the last source,
// trimmed or not. Copying the translation and coming back therefore does not paste it into the
// source pane.
bool PastesAutomatically(const QString &clipboard, const QString &lastSource, const QString &lastResult)
{
    return !clipboard.isEmpty() && clipboard != lastResult && clipboard != lastSource &&
           TrimBlanks(clipboard) != lastSource;
}

TfrmMain::TfrmMain(QWidget *parent)
    : TfrmRoot(parent), ui(std::make_unique<Ui::frmMain>()), pmHelp(createHelpMenu(this)),
      FormTexts(this, "TfrmMain", QStringLiteral("frmMain"),
                {QStringLiteral("Caption"), QStringLiteral("Hint"), QStringLiteral("AccessibleName")}),
      MessageTexts("TfrmMain", mainWindowTexts()), MenuTexts(pmHelp, "TfrmMain")
{
    ui->setupUi(this);
    // The timeout is changed only when the surroundings give one; otherwise HTTP keeps its own.
    if (const std::optional<int> seconds = CurrentSurroundings().readTimeoutSeconds)
        HTTP.setReadTimeoutSeconds(*seconds);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The design size is only a start: placeOnScreen sets the real geometry on the first show.
    setMinimumSize(MainWindowMinimumSize);
    resize(MainWindowDesignSize);
    setProperty(FontCharsetProperty, DefaultCharset);
    for (QLabel *label : {ui->labFrom, ui->labFromLang, ui->labTo, ui->labToLang})
        styleLanguageLabel(label);
    // This runs after the labels got their own fonts, so they keep them.
    SpreadWindowFont(this);
    const std::pair<QAbstractButton *, const char *> glyphs[] = {
        {ui->btnHelp, ":/glyphs/help.png"},    {ui->btnTranslate, ":/glyphs/translate.png"},
        {ui->btnOpen, ":/glyphs/open.png"},    {ui->btnSwap, ":/glyphs/swap.png"},
        {ui->btnPrint, ":/glyphs/print.png"},  {ui->btnClear, ":/glyphs/clear.png"},
        {ui->btnClear2, ":/glyphs/clear.png"}, {ui->btnSave, ":/glyphs/save.png"},
        {ui->btnSave2, ":/glyphs/save.png"},   {ui->btnCopy, ":/glyphs/copy.png"},
        {ui->btnCopy2, ":/glyphs/copy.png"},   {ui->btnPaste, ":/glyphs/paste.png"},
        {ui->btnPaste2, ":/glyphs/paste.png"}};
    for (const auto &[button, glyph] : glyphs)
        button->setIcon(PngIcon(QLatin1String(glyph)));
    // The buddies let a label's mnemonic move the focus to its pane.
    ui->labFrom->setBuddy(ui->E1);
    ui->labTo->setBuddy(ui->e2);
    addShortcuts();

    // While a request runs the button is the Cancel button.
    connect(ui->btnTranslate, &QPushButton::clicked, this, [this] {
        // The state is read at click time. A running request is cancelled directly, not through
        // whenIdle, which would drop the click while it runs.
        if (m_requestRunning)
            HTTP.cancel();
        else
            RunCommand([this] { btnTranslateClick(); });
    });
    // Each pair of buttons shares one handler. The button is passed on so that paneByTag can pick
    // the pane from its Tag.
    for (QToolButton *copy : {ui->btnCopy, ui->btnCopy2})
        connect(copy, &QToolButton::clicked, this, whenIdle([this, copy] { btnCopyClick(copy); }));
    for (QToolButton *paste : {ui->btnPaste, ui->btnPaste2})
        connect(paste, &QToolButton::clicked, this, whenIdle([this, paste] { btnPasteClick(paste); }));
    for (QToolButton *clear : {ui->btnClear, ui->btnClear2})
        connect(clear, &QToolButton::clicked, this, whenIdle([this, clear] { btnClearClick(clear); }));
    for (QToolButton *save : {ui->btnSave, ui->btnSave2})
        connect(save, &QToolButton::clicked, this, whenIdle([this, save] { btnSaveClick(save); }));
    connect(ui->btnSwap, &QToolButton::clicked, this, whenIdle([this] { btnSwapClick(); }));
    connect(ui->btnOpen, &QToolButton::clicked, this, whenIdle([this] { btnOpenClick(); }));
    connect(ui->btnPrint, &QToolButton::clicked, this, whenIdle([this] { btnPrintClick(); }));
    connect(ui->btnHelp, &QPushButton::clicked, this, whenIdle([this] { btnHelpClick(); }));
    // Returns null if the help menu has no action of that name.
    const auto menuItem = [this](const char *name) {
        return pmHelp->findChild<QAction *>(QLatin1String(name));
    };
    connect(menuItem("miOptions"), &QAction::triggered, this, whenIdle([this] { miOptionsClick(); }));
    connect(menuItem("miWebSite"), &QAction::triggered, this, whenIdle([this] { miWebSiteClick(); }));
    connect(menuItem("miContactUs"), &QAction::triggered, this, whenIdle([this] { miContactUsClick(); }));
    connect(menuItem("miAbout"), &QAction::triggered, this, whenIdle([this] { miAboutClick(); }));
    for (QRadioButton *direction : {ui->rbEngToChn, ui->rbChnToEng}) {
        // toggled fires for the button being checked and for the one being unchecked; acting only
        // on checked runs the switch once per change.
        connect(direction, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RunCommand([this] { rbEngToChnClick(); });
        });
    }
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::addShortcuts()
{
    // Each works from anywhere in the window and presses its button, so it
    // runs exactly what a click runs; the button's hint names it.
    const auto add = [this](QAbstractButton *button, const QList<QKeySequence> &keys,
                            const std::function<void()> &press) {
        // Each key sequence gets its own QShortcut, owned by the window.
        for (const QKeySequence &sequence : keys)
            connect(new QShortcut(sequence, this), &QShortcut::activated, this, press);
        // The last sequence is the one recorded; for Translate that is Ctrl+Enter, not
        // Ctrl+Return.
        button->setProperty(ShortcutProperty, keys.constLast());
        SetHint(button, button->toolTip());
    };
    // Going through click() means a disabled button ignores its shortcut too.
    const auto pressing = [](QAbstractButton *button) { return [button] { button->click(); }; };
    add(ui->btnTranslate, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
        pressing(ui->btnTranslate));
    add(ui->btnOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}, pressing(ui->btnOpen));
    add(ui->btnPrint, {QKeySequence(Qt::CTRL | Qt::Key_P)}, pressing(ui->btnPrint));
    add(ui->btnSwap, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, pressing(ui->btnSwap));
    add(ui->btnHelp, {QKeySequence(Qt::Key_F1)}, pressing(ui->btnHelp));
    // Save acts on the pane the focus is in or beside: the result pane's
    // controls carry Tag 1.
    const auto saveFocusedPane = [this] {
        // With the focus in e2 or another Tag 1 control, btnSave2 is pressed; with no focus or any
        // other focus, btnSave.
        const QWidget *focused = focusWidget();
        (focused && focused->property("Tag").toInt() == 1 ? ui->btnSave2 : ui->btnSave)->click();
    };
    // Ctrl+S is registered once, on btnSave. Two QShortcuts with the same keys would only be
    // reported as ambiguous, so btnSave2 gets just the property and the hint.
    add(ui->btnSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}, saveFocusedPane);
    ui->btnSave2->setProperty(ShortcutProperty, QKeySequence(Qt::CTRL | Qt::Key_S));
    SetHint(ui->btnSave2, ui->btnSave2->toolTip());
}

// E1 is the source pane and e2 the result pane everywhere in this window.
TProfDHTMLEdit2 *TfrmMain::sourcePane() const
{
    return ui->E1;
}

TProfDHTMLEdit2 *TfrmMain::resultPane() const
{
    return ui->e2;
}

void TfrmMain::FormCreate()
{
    SkinH_AttachEx("aero.she", "");
    // The application's activation: returning from another program.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // An activation that comes from closing a standard dialog is consumed here and does not
        // count as returning from another program.
        if (state == Qt::ApplicationActive && !TakeReturnFromStandardDialog())
            FormActivate();
    });
    SetApplicationTitle(QStringLiteral("Wendrake"));
    setWindowTitle(QStringLiteral("FREE Wendrake Translator"));
    auto *copyright = new QLabel(QString::fromUtf8(MakerCopyright), ui->Bar);
    copyright->setObjectName(QStringLiteral("BarPanel"));
    // Made after the window font was given out, it takes it here.
    copyright->setFont(font());
    ui->Bar->addWidget(copyright, 1);
    // The settings file name must be set before the command below and every handler that reads it.
    SettingsFileName = DefaultSettingsFileName();
    RunCommand([this] {
        // A settings file that is refused cannot be written either: said once
        // here, the windows keep their built-in texts and the defaults hold.
        if (const std::optional<QString> refusal = SettingsFileRefusal(SettingsFileName))
            throw Error(*refusal);
        // The throw above skips both of these steps.
        ResolveLanguageFile();
        ApplyLanguage();
    });
}

void TfrmMain::ResolveLanguageFile()
{
    // A refused language file is no reason to stop: the user is told, and
    // the windows go on in English.
    if (const std::optional<QString> refusal = ResolveDisplayLanguage(SettingsFileName))
        ShowErrorReport(*refusal);
}

void TfrmMain::ApplyLanguage()
{
    FormTexts.SetLanguageFile(LanguageFileName);
    MessageTexts.SetLanguageFile(LanguageFileName);
    MenuTexts.SetLanguageFile(LanguageFileName);
    // Runs after the texts, since the labels' widths change with the language.
    ArrangeLanguageLabels();
}

void TfrmMain::FormShow()
{
    LoadSettings();
    ShowDirection();
    // Runs after the settings are loaded, since the proxy is described from Params.
    ApplyProxy();
}

bool TfrmMain::event(QEvent *event)
{
    // Once the window has been painted, libcurl and its TLS library are
    // loaded and set up while the user reads it, not at the first Translate;
    // so are the busy picture's reader and the result's everyday glyphs.
    if (event->type() == QEvent::Paint && !std::exchange(m_connectionPrepared, true))
        QTimer::singleShot(0, this, [this] {
            // If a request has already started, preparation is skipped, and since the flag is
            // already set it never runs later.
            if (m_requestRunning)
                return;
            HTTP.start();
            QFont resultFont = ui->e2->font();
            resultFont.setFamilies({QLatin1String(ResultFontFamily)});
            PrepareFirstResult(ui->e2->viewport(), resultFont);
        });
    // The base class handles the event first. m_activationEndsForm is set before a modal box
    // opens, so the next activation runs FormActivate once and clears the flag.
    const bool handled = TfrmRoot::event(event);
    if (event->type() == QEvent::WindowActivate && std::exchange(m_activationEndsForm, false))
        FormActivate();
    return handled;
}

void TfrmMain::showEvent(QShowEvent *event)
{
    TfrmRoot::showEvent(event);
    // Spontaneous shows, such as the window system restoring the window, neither move it nor
    // reload its settings. Only the first show that is not spontaneous places it.
    if (!event->spontaneous() && !std::exchange(m_placedOnScreen, true))
        placeOnScreen();
    if (!event->spontaneous())
        RunCommand([this] { FormShow(); });
}

void TfrmMain::placeOnScreen()
{
    const std::optional<WindowPlace> saved = ReadWindowPlace(SettingsFileName);
    // The primary screen's area always comes first in the list, followed by the other screens.
    QList<QRect> screens;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    // Before it is first mapped the window system may not have told the
    // frame yet: a title bar is the least it will add.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    // With no saved place, the position is left to FitWindowOnScreens and the design size is used.
    const std::optional<QPoint> position = saved ? std::optional(saved->geometry.topLeft()) : std::nullopt;
    const QSize size = saved ? saved->geometry.size() : MainWindowDesignSize;
    setGeometry(FitWindowOnScreens(position, size, minimumSize(), frame, screens));
    // Maximizing after setGeometry keeps the saved geometry as the normal one, so leaving the
    // maximized state returns to it.
    if (saved && saved->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    TfrmRoot::resizeEvent(event);
    const MainWindowLayout layout = LayOutMainWindow(event->size());
    // Each control is looked up by name among the direct children only, so the layout's names must
    // match the form's.
    for (const ControlPlace &control : layout.controls)
        findChild<QWidget *>(QLatin1String(control.name), Qt::FindDirectChildrenOnly)
            ->setGeometry(control.geometry);
    // Only the top of these three changes here; their x comes from ArrangeLanguageLabels.
    for (QWidget *caption : std::initializer_list<QWidget *>{ui->labTo, ui->labToLang, ui->ImgLoad})
        caption->move(caption->x(), layout.resultCaptionTop);
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // Enter that no control took presses the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is masked out, so keypad Enter counts too. Ctrl+Enter is left to its
    // shortcut.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ui->btnTranslate->click();
        return;
    }
    TfrmRoot::keyPressEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Closing while a request runs ends the request and closes at once.
    if (m_requestRunning)
        HTTP.cancel();
    TfrmRoot::closeEvent(event);
    // The place is saved only for an accepted close of a visible window. When maximized, the
    // normal geometry is saved with the maximized flag, and placeOnScreen restores it in that
    // order.
    if (event->isAccepted() && isVisible())
        RememberWindowPlace(SettingsFileName, {isMaximized() ? normalGeometry() : geometry(), isMaximized()});
}

// Params is replaced as a whole by what the settings file holds.
void TfrmMain::LoadSettings()
{
    Params = ReadSettings(SettingsFileName);
    ShowDirection();
}

void TfrmMain::ShowDirection()
{
    // Direction 0 is English to Korean; any other value is Korean to English. Checking a button
    // that is already checked emits nothing, so no switch runs.
    const bool englishToKorean = Params.Direction == 0;
    // Checking the other button runs the direction switch, as a click does.
    (englishToKorean ? ui->rbEngToChn : ui->rbChnToEng)->setChecked(true);
    const QString english = MessageTexts.text(QStringLiteral("strEnglish"));
    const QString korean = MessageTexts.text(QStringLiteral("strKorean"));
    ui->labFromLang->setText(englishToKorean ? english : korean);
    ui->labToLang->setText(englishToKorean ? korean : english);
    ui->labFromLang->adjustSize();
    ui->labToLang->adjustSize();
}

void TfrmMain::rbEngToChnClick()
{
    // Params changes before the write, so the chosen direction holds for this session even if
    // saving throws.
    Params.Direction = ui->rbEngToChn->isChecked() ? 0 : 1;
    // The labels follow the buttons even when the choice cannot be saved.
    const auto showDirection = qScopeGuard([this] {
        ShowDirection();
        ArrangeLanguageLabels();
    });
    IniWriteInteger(SettingsFileName, "General", "Direction", Params.Direction);
}

void TfrmMain::ArrangeLanguageLabels()
{
    for (QLabel *label : {ui->labFrom, ui->labFromLang, ui->labTo, ui->labToLang})
        label->adjustSize();
    // Leaves a 4-pixel gap after each caption and 20 before the busy picture; for example, labFrom
    // at x 8 and 40 wide puts labFromLang at x 52.
    ui->labFromLang->move(ui->labFrom->x() + ui->labFrom->width() + 4, ui->labFromLang->y());
    ui->labToLang->move(ui->labTo->x() + ui->labTo->width() + 4, ui->labToLang->y());
    ui->ImgLoad->move(ui->labToLang->x() + ui->labToLang->width() + 20, ui->ImgLoad->y());
}

void TfrmMain::ApplyProxy()
{
    ApplyProxySettings(HTTP, DescribeProxy(Params));
}

std::function<void()> TfrmMain::whenIdle(std::function<void()> command)
{
    // A click queued before the request (a mnemonic's delayed click, say)
    // must not start a command while the request runs.
    return [this, command = std::move(command)] {
        // m_requestRunning is checked when the click arrives, not when it was connected.
        if (!m_requestRunning)
            RunCommand(command);
    };
}

void TfrmMain::FormActivate()
{
    // A request under way has already read the source pane.
    if (!Params.AutoPaste || m_requestRunning)
        return;
    // Only text counts. FLastSource is updated after a paste, so the next activation with the same
    // clipboard pastes nothing.
    const QString clipboard = QGuiApplication::clipboard()->text();
    if (PastesAutomatically(clipboard, FLastSource, FLastResult)) {
        ui->E1->SetPlainText(clipboard);
        FLastSource = clipboard;
    }
}

TProfDHTMLEdit2 *TfrmMain::paneByTag(QObject *sender) const
{
    // A sender with no Tag property reads as 0 and gets the source pane; only other numbers give
    // null.
    switch (sender->property("Tag").toInt()) {
    case 0:
        return ui->E1;
    case 1:
        return ui->e2;
    default:
        return nullptr;
    }
}

void TfrmMain::btnCopyClick(QObject *sender)
{
    if (TProfDHTMLEdit2 *pane = paneByTag(sender))
        QGuiApplication::clipboard()->setText(pane->GetPlainText());
}

void TfrmMain::btnPasteClick(QObject *sender)
{
    // A clipboard without text (a picture, files) never empties a pane.
    const QString clipboard = QGuiApplication::clipboard()->text();
    // The pasted text is recorded as the last source or result, so auto-paste will not repeat it.
    TProfDHTMLEdit2 *pane = paneByTag(sender);
    if (!pane || clipboard.isEmpty())
        return;
    pane->SetPlainText(clipboard);
    (pane == ui->E1 ? FLastSource : FLastResult) = clipboard;
}

void TfrmMain::btnClearClick(QObject *sender)
{
    if (TProfDHTMLEdit2 *pane = paneByTag(sender))
        pane->SetPlainText(QString());
}

void TfrmMain::btnSaveClick(QObject *sender)
{
    TProfDHTMLEdit2 *pane = paneByTag(sender);
    // An empty pane offers no save dialog.
    if (!pane || pane->GetPlainText().isEmpty())
        return;
    // The folder is remembered whenever a name was chosen, even when the write then fails and the
    // error is thrown.
    const TProfDHTMLEdit2::SaveResult saved = pane->SaveAs(DialogStartFolder(SettingsFileName));
    if (!saved.fileName.isEmpty())
        RememberDialogFolder(SettingsFileName, saved.fileName);
    if (!saved.fileName.isEmpty() && !saved.written)
        throw Error(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(saved.fileName)));
}

void TfrmMain::btnSwapClick()
{
    // Both texts are read before either pane is reloaded; otherwise the second read would get the
    // text just moved.
    const QString source = ui->E1->GetPlainText();
    const QString result = ui->e2->GetPlainText();
    ui->e2->LoadHTMLSource(plainTextDivision(source));
    ui->E1->LoadHTMLSource(plainTextDivision(result));
    // The moved text is sent as its own language next time; checking the
    // other button saves the direction as a click does.
    (Params.Direction == 0 ? ui->rbChnToEng : ui->rbEngToChn)->setChecked(true);
}

void TfrmMain::btnOpenClick()
{
    const QString fileName =
        RunFileDialog(this, {FileDialogRequest::Kind::Open, QStringLiteral("Text Documents(*.txt)"),
                             QStringLiteral("txt"), DialogStartFolder(SettingsFileName)});
    // An empty name means the dialog was cancelled: nothing is read or remembered.
    if (fileName.isEmpty())
        return;
    RememberDialogFolder(SettingsFileName, fileName);
    // A failed read throws with the refusal and advice before the pane is changed further.
    const TProfDHTMLEdit2::LoadResult loaded = ui->E1->LoadFromFile(fileName);
    if (loaded.status != FileReadStatus::Read)
        throw Error(FileRefusal(fileName, loaded.status, TProfDHTMLEdit2::FileSizeLimit) +
                    QStringLiteral(". ") + OpenFileAdvice(loaded.status));
    ui->E1->LoadHTMLSource(ui->E1->GetHTMLSource() + QLatin1String(ContentTypeMark));
    if (!loaded.encoding.isUtf8()) {
        // The note is about the text as read: the first change ends it.
        ui->Bar->showMessage(QStringLiteral("Read as %1").arg(loaded.encoding.label));
        // The connection breaks after its first signal, so only the first edit clears the note.
        connect(ui->E1, &QTextEdit::textChanged, ui->Bar, &QStatusBar::clearMessage,
                Qt::SingleShotConnection);
    }
}

void TfrmMain::btnPrintClick()
{
    ui->e2->PrintDocument();
}

QPoint TfrmMain::helpMenuPosition() const
{
    // The button's position is mapped from the window's coordinates; for a button at (10, 5) and
    // 24 high, the menu opens 2 pixels below window point (10, 29).
    const QPoint corner = mapToGlobal(QPoint(ui->btnHelp->x(), ui->btnHelp->y() + ui->btnHelp->height()));
    return corner + QPoint(0, 2);
}

void TfrmMain::btnHelpClick()
{
    pmHelp->popup(helpMenuPosition());
}

void TfrmMain::miOptionsClick()
{
    // The callback lets the options box re-resolve the language while it is open. The unique_ptr
    // deletes the box when this method returns.
    const auto options = std::make_unique<TfrmOptions>(this, [this] { ResolveLanguageFile(); });
    // Set before the modal box opens, so coming back to this window runs FormActivate once.
    m_activationEndsForm = true;
    options->ShowModal();
    // After the box closes, the language, settings and proxy are applied again in one command.
    RunCommand([this] {
        ApplyLanguage();
        LoadSettings();
        ApplyProxy();
    });
}

void TfrmMain::miWebSiteClick()
{
    OpenUrl(QUrl(QString::fromUtf8(MakerHomePage)));
}

void TfrmMain::miContactUsClick()
{
    OpenUrl(QUrl(QStringLiteral("mailto: ") + QString::fromUtf8(MakerMailAddress) +
                 QStringLiteral("?subject=Question for Wendrake Translator")));
}

void TfrmMain::miAboutClick()
{
    // The About box is made without a parent and is deleted when this method returns.
    const auto about = std::make_unique<TfrmAbout>();
    m_activationEndsForm = true;
    about->ShowModal();
}

} // namespace wendrake
