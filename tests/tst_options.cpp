/*
 * Tests the Options dialog: its designed layout, how Params and the settings file fill its
 * controls, when a close is held back, what gets written and in which bytes, and how a language
 * pick is saved and applied at once. Each test builds a Dialog, which writes settings into a fresh
 * ProgramFolder and loads Params from them. It also installs an error-report hook through
 * SurroundingsScope and shows a TfrmOptions whose callback counts display-language resolutions.
 * Write failures come from a file size limit or from read-only permissions. When the tests run as
 * root, the read-only case reruns this test binary as another user in a child process.
 */
#include "file_size_limit.h"
#include "frm_Options.h"
#include "ini_access.h"
#include "language_file.h"
#include "locale_info.h"
#include "params.h"
#include "program_folder.h"
#include "surroundings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

using namespace wendrake;

namespace {

// The Options dialog over a program folder with the shipped language files,
// Params loaded from `settings` as the main window would have them.
struct Dialog
{
    // reports is declared before surroundings, so the list exists when the hook that appends to it
    // is installed in the member initializer, before the body reads any settings or makes the
    // dialog.
    explicit Dialog(const QByteArray &settings, bool languageFiles = true)
        : surroundings([this](Surroundings &surroundings) {
              surroundings.errorReport = [this](const QString &text) { reports.append(text); };
          })
    {
        // Without language files the language list stays empty; tests that write their own files
        // pass false.
        if (languageFiles)
            folder.copyShippedLanguageFiles();
        folder.writeSettings(settings);
        // Params is loaded before the dialog is made, because the dialog fills its controls from
        // Params and not from the file.
        Params = ReadSettings(SettingsFileName);
        // The callback takes the main window's part in a language change: it counts each call and
        // resolves the display language from the settings file, so tests can check both how often
        // it ran and what was applied.
        options = std::make_unique<TfrmOptions>(nullptr, [this] {
            ++resolutions;
            ResolveDisplayLanguage(SettingsFileName);
        });
        options->show();
    }
    // Resetting in the body destroys the dialog before any member, so work it does on destruction
    // still finds the error hook and the folder.
    ~Dialog() { options.reset(); }

    template <typename T> T *child(const char *name) const
    {
        return options->findChild<T *>(QLatin1String(name));
    }
    QString setting(const char *section, const char *key) const
    {
        // Reads straight from the file rather than from the controls or Params, so a test sees
        // only what was actually saved.
        return QString::fromStdString(IniReadString(SettingsFileName, section, key));
    }
    void pickLanguage(const QString &name)
    {
        QComboBox *list = child<QComboBox>("cmbLang");
        const int index = list->findText(name);
        QVERIFY(index >= 0);
        // setCurrentIndex does not emit activated, which fires only on user picks, so the signal
        // is emitted by hand to act like a user's choice. A failing QVERIFY above returns from
        // this helper only, and the calling test then carries on.
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    void setManualProxy(const QString &address, const QString &port)
    {
        // The radio is clicked first because under a direct connection the edits are read-only.
        child<QRadioButton>("rbManuallyProxy")->click();
        child<QLineEdit>("edtAddress")->setText(address);
        child<QLineEdit>("edtPort")->setText(port);
    }

    ProgramFolder folder;
    QStringList reports;
    // Keeps the error hook installed for as long as the Dialog lives.
    SurroundingsScope surroundings;
    std::unique_ptr<TfrmOptions> options;
    // Number of times the dialog's language callback has run.
    int resolutions = 0;
};

// Opens Options over the read-only `folder`, changes a setting and leaves:
// the first close reports once that nothing was saved, the next one closes.
void leaveReadOnlySettings(const QString &folder, const QByteArray &settings)
{
    QStringList reports;
    // The user config folder lies inside the read-only folder, so it cannot be created either, and
    // no per-user copy can be written.
    const SurroundingsScope surroundings([&](Surroundings &s) {
        s.programFolder = folder;
        s.userConfigFolder = folder + QStringLiteral("/user-config");
        s.errorReport = [&reports](const QString &text) { reports.append(text); };
    });
    // SettingsFileName is set by hand here, since this path does not use the Dialog helper.
    SettingsFileName = QString(folder + QStringLiteral("/Wendrake.ini")).toStdString();
    Params = ReadSettings(SettingsFileName);
    TfrmOptions options(nullptr, [] {});
    // A single changed control is enough to make closing try to save.
    options.findChild<QCheckBox *>(QStringLiteral("chkAutoPaste"))->click();
    bool heldAtFirst = false;
    // The timer fires only once ShowModal's event loop is running; the first close must be refused
    // while the dialog stays shown, and the second must end the loop.
    QTimer::singleShot(0, &options, [&] {
        heldAtFirst = !options.close() && options.isVisible();
        options.close();
    });
    // ShowModal returns Cancel because nothing was saved.
    QCOMPARE(options.ShowModal(), ModalResult::Cancel);
    QVERIFY(heldAtFirst);
    QVERIFY(!options.isVisible());
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("The changes were not saved")), qPrintable(reports[0]));
    QFile file(folder + QStringLiteral("/Wendrake.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must still hold exactly the bytes it started with.
    QCOMPARE(file.readAll(), settings);
}

} // namespace

// Slots run in declaration order and share the global Params, SettingsFileName and
// LanguageFileName; each Dialog reloads Params from its own settings text.
class TestOptions final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialog_matchesItsDesign()
    {
        Dialog d("[General]\nDisplayLanguage=English\n");
        TfrmOptions *options = d.options.get();
        QCOMPARE(options->size(), QSize(457, 283));
        // Equal minimum and maximum sizes keep the dialog at a fixed size.
        QCOMPARE(options->minimumSize(), options->maximumSize());
        QCOMPARE(options->windowTitle(), QStringLiteral("Options"));
        const struct
        {
            const char *name;
            QRect geometry;
        } designed[] = {
            {"PageControl1", {8, 14, 438, 226}}, {"chkAutoPaste", {10, 12, 407, 17}},
            {"chkAutoCopy", {10, 35, 407, 17}},  {"rgLang", {10, 67, 407, 55}},
            {"cmbLang", {253, 23, 136, 22}},     {"rgProxySettings", {10, 7, 407, 178}},
            {"rbNoProxy", {29, 32, 218, 17}},    {"rbManuallyProxy", {29, 68, 218, 17}},
            {"edtAddress", {85, 100, 121, 22}},  {"edtPort", {277, 100, 121, 22}},
            {"edtUserName", {85, 136, 121, 22}}, {"edtPassword", {277, 136, 121, 22}},
            {"btnDefault", {12, 246, 75, 25}},   {"btnOk", {365, 246, 75, 25}},
        };
        // Geometries are relative to each widget's parent, so a control on a tab page is measured
        // from that page and not from the dialog.
        for (const auto &control : designed)
            QCOMPARE(d.child<QWidget>(control.name)->geometry(), control.geometry);
        QCOMPARE(d.child<QLabel>("labLang")->pos(), QPoint(12, 27));
        QCOMPARE(d.child<QLabel>("labPort")->pos(), QPoint(240, 103));
        QCOMPARE(d.child<QLabel>("labPassword")->pos(), QPoint(212, 140));
        QCOMPARE(d.child<QTabWidget>("PageControl1")->currentWidget()->objectName(),
                 QStringLiteral("tsGeneral"));
        QCOMPARE(d.child<QTabWidget>("PageControl1")->tabText(1), QStringLiteral("Connection"));
        // Neither button is the default, so Return pressed in an edit presses no button, as the
        // end of this test checks.
        for (const char *button : {"btnDefault", "btnOk"})
            QVERIFY(!d.child<QPushButton>(button)->isDefault());
        // Right-aligned labels end where the design has them end.
        for (const char *label : {"labAddress", "labUserName"})
            QCOMPARE(d.child<QLabel>(label)->geometry().right() + 1, 81);
        QCOMPARE(d.child<QLabel>("labAddress")->y(), 103);
        QCOMPARE(d.child<QLabel>("labUserName")->y(), 140);
        QVERIFY(!d.child<QComboBox>("cmbLang")->isEditable());
        d.child<QLineEdit>("edtPassword")->setText(QStringLiteral("pass"));
        QCOMPARE(d.child<QLineEdit>("edtPassword")->displayText(), QStringLiteral("****"));
        {
            // The same under the program's skin.
            QFile skin(QStringLiteral(WENDRAKE_BIN_DIR "/aero.she"));
            QVERIFY(skin.open(QIODevice::ReadOnly));
            // A style sheet can change the echo character, so the check is repeated under the
            // program's skin; the guard clears the style sheet again even when a check fails.
            qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
            const auto unskin = qScopeGuard([] { qApp->setStyleSheet(QString()); });
            Dialog skinned("[General]\nDisplayLanguage=English\n");
            skinned.child<QLineEdit>("edtPassword")->setText(QStringLiteral("pass"));
            QCOMPARE(skinned.child<QLineEdit>("edtPassword")->displayText(), QStringLiteral("****"));
        }
        // Enter in an edit does not close the dialog.
        d.child<QRadioButton>("rbManuallyProxy")->click();
        // With the manual proxy chosen, the edit can take input, and neither Return nor Escape may
        // close the dialog.
        QTest::keyClick(d.child<QLineEdit>("edtUserName"), Qt::Key_Return);
        QTest::keyClick(d.child<QLineEdit>("edtUserName"), Qt::Key_Escape);
        QVERIFY(options->isVisible());
    }

    void loadControls_directProxyShowsEmptyEdits()
    {
        Dialog d(
            "[General]\nAutoPaste=1\nDisplayLanguage=korean\n[Connection]\nNoProxy=1\nAddress=proxy.local\n"
            "Port=8080\nUserName=me\nPassword=pw\n");
        QVERIFY(d.child<QCheckBox>("chkAutoPaste")->isChecked());
        QVERIFY(!d.child<QCheckBox>("chkAutoCopy")->isChecked());
        // Differs from the file name only in case, still selected.
        QCOMPARE(d.child<QComboBox>("cmbLang")->currentText(), QStringLiteral("Korean"));
        QVERIFY(d.child<QRadioButton>("rbNoProxy")->isChecked());
        for (const char *name : {"edtAddress", "edtPort", "edtUserName", "edtPassword"}) {
            QLineEdit *edit = d.child<QLineEdit>(name);
            QCOMPARE(edit->text(), QString());
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->palette().color(QPalette::Base),
                     QApplication::palette(edit).color(QPalette::Button));
        }
        QVERIFY(d.options->close());
        for (const char *key : {"Address", "Port", "UserName", "Password"})
            QCOMPARE(d.setting("Connection", key), QString());
        QCOMPARE(d.setting("Connection", "NoProxy"), QStringLiteral("1"));
    }

    void loadControls_manualProxyFillsEdits()
    {
        Dialog d("[Connection]\nNoProxy=0\nAddress=proxy.local\nPort=8080\nUserName=me\nPassword=pw\n");
        QVERIFY(d.child<QRadioButton>("rbManuallyProxy")->isChecked());
        QCOMPARE(d.child<QLineEdit>("edtAddress")->text(), QStringLiteral("proxy.local"));
        QCOMPARE(d.child<QLineEdit>("edtPassword")->text(), QStringLiteral("pw"));
        QLineEdit *edit = d.child<QLineEdit>("edtPort");
        QVERIFY(!edit->isReadOnly());
        // An editable edit keeps the normal base colour, unlike the button colour given to
        // read-only ones.
        QCOMPARE(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Base));
        // Params names no language: nothing is selected.
        QCOMPARE(d.child<QComboBox>("cmbLang")->currentIndex(), -1);
    }

    void closeCheck_holdsTheDialog_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("focus");
        QTest::newRow("port empty") << QStringLiteral("proxy.local") << QString()
                                    << QStringLiteral("edtPort");
        QTest::newRow("both empty: address first") << QString() << QString() << QStringLiteral("edtAddress");
        QTest::newRow("address empty") << QString() << QStringLiteral("8080") << QStringLiteral("edtAddress");
    }

    // With a manual proxy missing a field, OK must keep the dialog open, switch to the Connection
    // tab and focus the first empty edit, checking the address before the port; nothing is written
    // and nothing is reported.
    void closeCheck_holdsTheDialog()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, focus);
        Dialog d("[General]\nDisplayLanguage=English\n");
        // The window must be active before focusWidget can say which edit received focus after the
        // refused close.
        d.options->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.options.get()));
        const QByteArray before = d.folder.readSettings();
        d.setManualProxy(address, port);
        QTest::mouseClick(d.child<QPushButton>("btnOk"), Qt::LeftButton);
        QVERIFY(d.options->isVisible());
        // A plain close() is refused the same way OK is.
        QVERIFY(!d.options->close());
        QCOMPARE(d.child<QTabWidget>("PageControl1")->currentWidget()->objectName(),
                 QStringLiteral("tsConnection"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(d.folder.readSettings(), before);
        QVERIFY(d.reports.isEmpty());
    }

    void close_okAndCloseBoxBothSave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK button") << QStringLiteral("click OK");
        QTest::newRow("Enter on the focused OK button") << QStringLiteral("Enter on OK");
        QTest::newRow("close box") << QStringLiteral("close box");
    }

    void close_okAndCloseBoxBothSave()
    {
        QFETCH(QString, how);
        // Translator=5 is expected back as 0 when saved, while Direction=1, which the dialog does
        // not show, is kept as it was.
        Dialog d("[General]\nTranslator=5\nDirection=1\nDisplayLanguage=English\n");
        d.child<QCheckBox>("chkAutoCopy")->click();
        // Blanks count as filled in, and the port is not checked for a number.
        d.setManualProxy(QStringLiteral(" "), QStringLiteral("abc"));
        d.child<QLineEdit>("edtUserName")->setText(QStringLiteral("me"));
        d.child<QLineEdit>("edtPassword")->setText(QStringLiteral("secret"));
        if (how == QLatin1String("click OK")) {
            QTest::mouseClick(d.child<QPushButton>("btnOk"), Qt::LeftButton);
        } else if (how == QLatin1String("Enter on OK")) {
            d.child<QPushButton>("btnOk")->setFocus();
            QTest::keyClick(d.child<QPushButton>("btnOk"), Qt::Key_Return);
        } else {
            QVERIFY(d.options->close());
        }
        QVERIFY(!d.options->isVisible());
        // Existing keys keep their places, new keys are added at the end of their section, a blank
        // line comes before the new Connection section, and the blank address is quoted so that
        // its space is kept.
        QCOMPARE(d.folder.readSettings(),
                 QByteArray("[General]\nTranslator=0\nDirection=1\nDisplayLanguage=English\n"
                            "AutoPaste=0\nAutoCopy=1\n\n[Connection]\nNoProxy=0\nAddress=\" \"\n"
                            "Port=abc\nUserName=me\nPassword=secret\n"));
        // The dialog never changes Params itself.
        QCOMPARE(Params.AutoCopy, false);
    }

    void default_thenOk()
    {
        Dialog d("[General]\nAutoPaste=1\nAutoCopy=1\nDisplayLanguage=Korean\n[Connection]\nNoProxy=0\n"
                 "Address=proxy.local\nPort=8080\n");
        QTest::mouseClick(d.child<QPushButton>("btnDefault"), Qt::LeftButton);
        // resolutions is 1 both after Default and after OK, so neither step brings a further
        // resolution; a language pick, by contrast, takes it to 2.
        QCOMPARE(d.resolutions, 1);
        QVERIFY(!d.child<QCheckBox>("chkAutoPaste")->isChecked());
        QCOMPARE(d.child<QComboBox>("cmbLang")->currentText(), QStringLiteral("English"));
        QVERIFY(d.child<QLineEdit>("edtAddress")->isReadOnly());
        // Default switches to a direct connection but keeps the address text, which is then saved
        // alongside NoProxy=1.
        QCOMPARE(d.child<QLineEdit>("edtAddress")->text(), QStringLiteral("proxy.local"));
        // Nothing is saved, and the language stays, until the dialog closes.
        QCOMPARE(d.setting("General", "AutoPaste"), QStringLiteral("1"));
        // The OK caption is still the Korean one, because the language named in the file remains
        // in force.
        QCOMPARE(d.child<QPushButton>("btnOk")->text(), QStringLiteral("확인(&O)"));
        QTest::mouseClick(d.child<QPushButton>("btnOk"), Qt::LeftButton);
        QCOMPARE(d.setting("General", "Translator"), QStringLiteral("0"));
        QCOMPARE(d.setting("General", "AutoPaste"), QStringLiteral("0"));
        QCOMPARE(d.setting("General", "AutoCopy"), QStringLiteral("0"));
        QCOMPARE(d.setting("General", "DisplayLanguage"), QStringLiteral("English"));
        QCOMPARE(d.setting("Connection", "NoProxy"), QStringLiteral("1"));
        QCOMPARE(d.setting("Connection", "Address"), QStringLiteral("proxy.local"));
        QCOMPARE(d.setting("Connection", "Port"), QStringLiteral("8080"));
        QCOMPARE(d.resolutions, 1);
    }

    void languagePick_savesAndSwitchesAtOnce()
    {
        Dialog d("[General]\nDisplayLanguage=English\n");
        QCOMPARE(d.child<QPushButton>("btnDefault")->text(), QStringLiteral("Default"));
        // A manual proxy without an address is saved all the same: only closing checks.
        d.setManualProxy(QString(), QString());
        d.pickLanguage(QStringLiteral("Korean"));
        // The pick saves every setting, the incomplete manual proxy included, and runs the
        // callback, which takes the count to 2.
        QCOMPARE(d.resolutions, 2);
        QCOMPARE(d.setting("General", "DisplayLanguage"), QStringLiteral("Korean"));
        QCOMPARE(d.setting("Connection", "NoProxy"), QStringLiteral("0"));
        // LanguageFileName holds a relative path joined with backslashes.
        QCOMPARE(LanguageFileName, std::string(".\\Languages\\Korean.lng"));
        QCOMPARE(d.child<QPushButton>("btnDefault")->text(), QStringLiteral("기본값"));
        QCOMPARE(d.child<QTabWidget>("PageControl1")->tabText(0), QStringLiteral("일반"));
        QCOMPARE(d.child<QGroupBox>("rgProxySettings")->title(), QStringLiteral("프록시 설정"));
        // The window title stays in English while the other captions change.
        QCOMPARE(d.options->windowTitle(), QStringLiteral("Options"));
        QVERIFY(d.options->isVisible());
    }

    void languageList_isSortedByName()
    {
        Dialog d("[General]\nDisplayLanguage=English\n", false);
        for (const char *name : {"Korean", "english", "Zulu", "Chinese-Trad", "Abkhaz"})
            d.folder.writeLanguageFile(QString::fromLatin1(name), "[TfrmOptions]\n");
        // The list is filled when the dialog is made.
        d.options = std::make_unique<TfrmOptions>(nullptr, [] { ResolveDisplayLanguage(SettingsFileName); });
        QComboBox *list = d.child<QComboBox>("cmbLang");
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        // The sort ignores case: english falls between Chinese-Trad and Korean, where a byte-wise
        // sort would put it after Zulu.
        QCOMPARE(items,
                 (QStringList{QStringLiteral("Abkhaz"), QStringLiteral("Chinese-Trad"),
                              QStringLiteral("english"), QStringLiteral("Korean"), QStringLiteral("Zulu")}));
    }

    void languageSwitch_leavesNoFontBehind()
    {
        Dialog d("[General]\nDisplayLanguage=English\n");
        const QFont design = d.options->font();
        // Chinese-Simp gives the dialog and its children a font of its own; going back to English
        // must restore the design font on each control and leave the other font on none.
        d.pickLanguage(QStringLiteral("Chinese-Simp"));
        QCOMPARE(d.options->font().family(), QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(d.child<QCheckBox>("chkAutoPaste")->font().family(), QStringLiteral("Noto Sans CJK SC"));
        d.pickLanguage(QStringLiteral("English"));
        QCOMPARE(d.options->font(), design);
        for (const char *control : {"chkAutoPaste", "cmbLang", "edtAddress", "btnOk"})
            QVERIFY2(d.child<QWidget>(control)->font() == design, control);
    }

    void everyLanguage_labelsStayClearOfTheirEdits()
    {
        Dialog d("[General]\nDisplayLanguage=English\n");
        const std::pair<const char *, const char *> pairs[] = {{"labAddress", "edtAddress"},
                                                               {"labPort", "edtPort"},
                                                               {"labUserName", "edtUserName"},
                                                               {"labPassword", "edtPassword"}};
        for (const QString &language : {QStringLiteral("English"), QStringLiteral("Korean"),
                                        QStringLiteral("Chinese-Simp"), QStringLiteral("Chinese-Trad")}) {
            d.pickLanguage(language);
            for (const auto &[labelName, editName] : pairs) {
                const QLabel *label = d.child<QLabel>(labelName);
                const QRect text = label->fontMetrics().boundingRect(label->text());
                // The text ends at the label's right edge when it is right-aligned, and otherwise
                // at its x plus the text width; in every language listed, that end must stay left
                // of the edit's x.
                const int textRight = label->alignment() & Qt::AlignRight ? label->geometry().right()
                                                                          : label->x() + text.width();
                QVERIFY2(label->x() >= 0 && textRight < d.child<QLineEdit>(editName)->x(),
                         qPrintable(language + QLatin1Char(' ') + QLatin1String(labelName)));
            }
        }
    }

    void noLanguageFiles_emptyListAndEmptyLanguage()
    {
        Dialog d("[General]\nDisplayLanguage=English\n", false);
        // With no language files, nothing is listed or selected, and closing saves DisplayLanguage
        // empty. After that, resolving under a Taiwan system locale with a Chinese-Trad file
        // present fills it in.
        QCOMPARE(d.child<QComboBox>("cmbLang")->count(), 0);
        QCOMPARE(d.child<QComboBox>("cmbLang")->currentIndex(), -1);
        QVERIFY(d.options->close());
        QCOMPARE(d.setting("General", "DisplayLanguage"), QString());
        d.folder.writeLanguageFile(QStringLiteral("Chinese-Trad"), "[TfrmMain]\n");
        const SurroundingsScope taiwan(
            [](Surroundings &surroundings) { surroundings.systemLocale = QLocale(QStringLiteral("zh_TW")); });
        ResolveDisplayLanguage(SettingsFileName);
        QCOMPARE(d.setting("General", "DisplayLanguage"), QStringLiteral("Chinese-Trad"));
    }

    void listLanguageFiles_takesEveryMatchingEntry()
    {
        Dialog d("[General]\nDisplayLanguage=English\n");
        d.folder.writeLanguageFile(QStringLiteral(".Hidden"), "");
        QVERIFY(QDir().mkpath(d.folder.path() + QStringLiteral("Languages/Folder.lng")));
        QFile other(d.folder.path() + QStringLiteral("Languages/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // Every entry ending in .lng is taken without that ending, hidden files and folders
        // included, while other extensions are left out; the names are sorted here because their
        // order is not under test.
        std::vector<std::string> names = d.options->ListLanguageFiles();
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (std::vector<std::string>{".Hidden", "Chinese-Simp", "Chinese-Trad", "English",
                                                  "Folder", "Korean"}));
    }

    void writeFailure_keepsEarlierKeysAndTheDialog()
    {
        // Same-length changes fit into the file as it is; the address makes it grow.
        Dialog d("[General]\nTranslator=0\nAutoPaste=0\nAutoCopy=0\nDisplayLanguage=English\n[Connection]\n"
                 "NoProxy=1\nAddress=\nPort=\nUserName=\nPassword=\n");
        d.child<QCheckBox>("chkAutoPaste")->click();
        d.child<QCheckBox>("chkAutoCopy")->click();
        d.setManualProxy(QStringLiteral("proxy.local"), QStringLiteral("8080"));
        {
            // The limit equals the current size, so the in-place changes from 0 to 1 succeed and
            // the first write that grows the file fails, which makes the close fail as well.
            const FileSizeLimit limit(rlim_t(d.folder.readSettings().size()));
            QVERIFY(!d.options->close());
        }
        QVERIFY(d.options->isVisible());
        QCOMPARE(d.reports, QStringList{QStringLiteral("Unable to write to ") + d.folder.settingsPath() +
                                        QStringLiteral(". The changes were not saved; closing Options again "
                                                       "leaves without them.")});
        // Keys written before the failure stay changed on disk; the address and port, which would
        // have grown the file, are still empty.
        QCOMPARE(d.setting("General", "AutoPaste"), QStringLiteral("1"));
        QCOMPARE(d.setting("General", "AutoCopy"), QStringLiteral("1"));
        QCOMPARE(d.setting("Connection", "NoProxy"), QStringLiteral("0"));
        QCOMPARE(d.setting("Connection", "Address"), QString());
        QCOMPARE(d.setting("Connection", "Port"), QString());

        // A language picked while writes fail is not applied.
        d.reports.clear();
        {
            const FileSizeLimit limit(rlim_t(d.folder.readSettings().size()));
            // The pick's own save fails under the limit, so the language is not applied: one
            // report, the callback count stays at 1, and the captions stay English.
            d.pickLanguage(QStringLiteral("Chinese-Simp"));
        }
        QCOMPARE(d.reports.size(), 1);
        QCOMPARE(d.resolutions, 1);
        QCOMPARE(d.child<QPushButton>("btnDefault")->text(), QStringLiteral("Default"));
        QVERIFY(d.options->close());
    }

    void writeFailingForGood_closesAtTheSecondTry_data()
    {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("OK") << true;
        QTest::newRow("close box") << false;
    }

    void writeFailingForGood_closesAtTheSecondTry()
    {
        QFETCH(bool, byOk);
        Dialog d("[General]\nDisplayLanguage=English\n");
        d.child<QCheckBox>("chkAutoPaste")->click();
        // The limit stays in place for the whole test, so every save attempt fails.
        const FileSizeLimit limit(rlim_t(d.folder.readSettings().size()));
        bool heldAtFirst = false;
        // Queued before ShowModal, so it runs inside the modal loop.
        QTimer::singleShot(0, this, [&] {
            heldAtFirst = !d.options->close() && d.options->isVisible();
            if (byOk)
                QTest::mouseClick(d.child<QPushButton>("btnOk"), Qt::LeftButton);
            else
                d.options->close();
        });
        // Closed without saving: the main window has nothing new to apply.
        QCOMPARE(d.options->ShowModal(), ModalResult::Cancel);
        QVERIFY(heldAtFirst);
        QVERIFY(!d.options->isVisible());
        // Told once, when the save failed; the second close tries no more.
        QCOMPARE(d.reports.size(), 1);
        QVERIFY(d.reports[0].contains(QStringLiteral("The changes were not saved")));
        // AutoPaste was never in the file and reads as empty, since nothing was written.
        QCOMPARE(d.setting("General", "AutoPaste"), QString());
    }

    // As an ordinary user whose settings file and program folder are both
    // read-only (so that the per-user copy cannot be made either): one
    // report, then the dialog can be left.
    void readOnlySettings_leaveWithoutSaving()
    {
        const QByteArray settings = "[General]\nDisplayLanguage=English\n";
        // When this variable is set, the process is the child started below, already running as
        // the other user.
        const QByteArray asUser = qgetenv("WENDRAKE_TEST_READ_ONLY_FOLDER");
        if (!asUser.isEmpty()) {
            leaveReadOnlySettings(QString::fromLocal8Bit(asUser), settings);
            return;
        }
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("Wendrake.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
        file.close();
        // The file and the folder lose write permission; the folder keeps execute permission so
        // the file can still be reached.
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(file.setPermissions(readOnly));
        QVERIFY(QFile::setPermissions(folder.path(),
                                      readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        // The guard gives the owner write access back, so QTemporaryDir can remove the folder.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Root is not bound by permission checks, so the read-only case can only be tested in this
        // process when not running as root.
        if (::geteuid() != 0) {
            leaveReadOnlySettings(folder.path(), settings);
            return;
        }
        // Root may write anywhere: the dialog runs in a child process as nobody.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WENDRAKE_TEST_READ_ONLY_FOLDER"), folder.path());
        environment.insert(QStringLiteral("HOME"), folder.path());
        child.setProcessEnvironment(environment);
        // Runs in the child between fork and exec. The group is dropped before the user, since
        // after setuid the process could no longer change its group. Any failure exits with code
        // 10, which the exit-code check below catches.
        child.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(10);
        });
        // The test binary is rerun with this slot's name as its argument, so QtTest runs only this
        // test in the child.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("readOnlySettings_leaveWithoutSaving")});
        QVERIFY(child.waitForFinished(120000));
        // On failure, the child's standard output, which holds its test log, is shown as the
        // message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardOutput().constData());
    }

    void untouchedValues_keepTheirBytes()
    {
        // Made on another system: the user name and password are not UTF-8.
        const QByteArray connection = "[Connection]\nNoProxy=0\nAddress=proxy.local\nPort=8080\n"
                                      "UserName=\xB0\xA1\xB3\xAA\nPassword=\xE9t\xE9\n";
        // Closing without any edit must leave the Connection section's bytes exactly as they were
        // read.
        Dialog d("[General]\nTranslator=0\nAutoPaste=0\nAutoCopy=0\nDisplayLanguage=English\n\n" +
                 connection);
        QVERIFY(d.options->close());
        QVERIFY(d.folder.readSettings().endsWith(connection));

        Dialog edited("[General]\nDisplayLanguage=English\n" + connection);
        edited.child<QLineEdit>("edtPassword")->setText(QStringLiteral("été"));
        QVERIFY(edited.options->close());
        // The edited password is written as the UTF-8 bytes of the text set above, while the
        // untouched user name keeps its original bytes.
        QVERIFY(edited.folder.readSettings().contains("Password=\xC3\xA9t\xC3\xA9\n"));
        QVERIFY(edited.folder.readSettings().contains("UserName=\xB0\xA1\xB3\xAA\n"));
    }
};

// QTEST_MAIN provides main() with the application object the dialogs need; the moc include
// compiles the meta-object code for TestOptions.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
