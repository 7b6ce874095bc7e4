/*
 * Tests how the main window chooses and applies its display language. This covers mapping a system
 * locale to an abbreviation and a language name, and taking the system language on first start. It
 * also covers falling back to English when a file is missing, refused or unreadable, finding files
 * in any letter case and from any working directory, the rules for values and font keys, and
 * whether the shipped files hold every key. Window builds the window without showing it, over a
 * program folder that a prepare callback fills before the window reads anything. systemLocale
 * fakes the system locale for the length of a scope. displayLanguage reads back the language the
 * window stored in the settings file. Many checks also read the global LanguageFileName and the
 * fixture's reports list.
 */
#include "form_texts.h"
#include "frm_Main.h"
#include "ini_access.h"
#include "language_file.h"
#include "locale_info.h"
#include "main_window_fixture.h"
#include "not_a_file.h"
#include "params.h"
#include "program_folder.h"
#include "surroundings.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace wendrake;

namespace {

// The main window made but not shown, over the folder the test prepared.
struct Window : MainWindowFixture
{
    // No settings text is given, so a test that writes no settings in `prepare` gets a first
    // start.
    explicit Window(std::function<void(const ProgramFolder &)> prepare = {})
        : MainWindowFixture(
              Options{QByteArray(), ProgramFolder::ResourceLibrary::Present, false, std::move(prepare)})
    {
    }
    QString menuText(const char *name) const
    {
        // Looks up a help menu action by object name and returns its current text.
        return main->helpMenu()->findChild<QAction *>(QLatin1String(name))->text();
    }
};

// The system's locale is `name` while the scope lasts.
SurroundingsScope systemLocale(const QString &name)
{
    return SurroundingsScope(
        [&name](Surroundings &surroundings) { surroundings.systemLocale = QLocale(name); });
}

QByteArray displayLanguage(const ProgramFolder &folder)
{
    // Reads back the DisplayLanguage key under [General] from the settings file that the window
    // wrote or kept.
    return QByteArray::fromStdString(IniReadString(folder.settingsFile(), "General", "DisplayLanguage"));
}

} // namespace

class TestLanguage final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localeAbbreviation_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("territory");
        QTest::addColumn<QByteArray>("abbreviation");
        QTest::addColumn<QByteArray>("name");
        const auto row = [](const char *title, QLocale::Language language, QLocale::Territory territory,
                            const char *abbreviation, const char *name) {
            QTest::newRow(title) << int(language) << int(territory) << QByteArray(abbreviation)
                                 << QByteArray(name);
        };
        // Chinese splits by territory: China and Singapore give simplified, while Taiwan, Hong
        // Kong and Macau give traditional.
        row("Chinese, China", QLocale::Chinese, QLocale::China, "CHS", "Chinese-Simp");
        row("Chinese, Singapore", QLocale::Chinese, QLocale::Singapore, "CHS", "Chinese-Simp");
        row("Chinese, Taiwan", QLocale::Chinese, QLocale::Taiwan, "CHT", "Chinese-Trad");
        row("Chinese, Hong Kong", QLocale::Chinese, QLocale::HongKong, "CHT", "Chinese-Trad");
        row("Chinese, Macau", QLocale::Chinese, QLocale::Macau, "CHT", "Chinese-Trad");
        // Chinese in Malaysia gives ZHO, which has no named language, so the name falls back to
        // English.
        row("Chinese, Malaysia", QLocale::Chinese, QLocale::Malaysia, "ZHO", "English");
        row("Korean", QLocale::Korean, QLocale::SouthKorea, "KOR", "Korean");
        // English maps to ENG only in the United Kingdom. Every other territory gives ENU,
        // including Germany.
        row("English, United States", QLocale::English, QLocale::UnitedStates, "ENU", "English");
        row("English, United Kingdom", QLocale::English, QLocale::UnitedKingdom, "ENG", "English");
        row("English, Germany", QLocale::English, QLocale::Germany, "ENU", "English");
        row("German", QLocale::German, QLocale::Germany, "DEU", "English");
        row("Welsh", QLocale::Welsh, QLocale::UnitedKingdom, "CYM", "English");
        // The C locale yields an empty abbreviation, and an empty abbreviation still maps to
        // English.
        row("C locale, empty", QLocale::C, QLocale::AnyTerritory, "", "English");
    }

    void localeAbbreviation()
    {
        QFETCH(int, language);
        QFETCH(int, territory);
        QFETCH(QByteArray, abbreviation);
        QFETCH(QByteArray, name);
        // The name is looked up from the computed abbreviation, so each row tests the two steps
        // chained, exactly as the window uses them.
        const std::string found =
            WindowsLanguageAbbreviation(QLocale::Language(language), QLocale::Territory(territory));
        QCOMPARE(QByteArray::fromStdString(found), abbreviation);
        QCOMPARE(QByteArray::fromStdString(LanguageNameForAbbreviation(found)), name);
    }

    void localeAbbreviation_comparesExactly()
    {
        // The lookup neither ignores letter case nor trims spaces, so "chs" and "CHS " both miss
        // and give English.
        QCOMPARE(LanguageNameForAbbreviation("chs"), std::string("English"));
        QCOMPARE(LanguageNameForAbbreviation("CHS "), std::string("English"));
        const SurroundingsScope taiwan = systemLocale(QStringLiteral("zh_TW"));
        // The system locale query follows the faked zh_TW locale. An id it does not handle returns
        // an empty string.
        QCOMPARE(GetSystemLocaleInfo(LOCALE_SABBREVLANGNAME), std::string("CHT"));
        QCOMPARE(GetSystemLocaleInfo(0x1001), std::string());
    }

    void firstStart_takesTheSystemLanguage()
    {
        const SurroundingsScope china = systemLocale(QStringLiteral("zh_CN"));
        Window w([&](const ProgramFolder &folder) { folder.copyShippedLanguageFiles(); });
        const ProgramFolder &folder = w.folder;
        // On a first start there is no settings file, so the language taken from the system locale
        // is written back to the settings.
        QCOMPARE(displayLanguage(folder), QByteArray("Chinese-Simp"));
        // LanguageFileName is a relative path in Windows style, with backslashes and the .lng
        // extension.
        QCOMPARE(LanguageFileName, std::string(".\\Languages\\Chinese-Simp.lng"));
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("翻译(&T)"));
        QCOMPARE(w.menuText("miOptions"), QStringLiteral("选项(&O)"));
        // The tooltip combines the hint text with the shortcut in parentheses, while the
        // accessible name comes from a separate text.
        QCOMPARE(w.child<QToolButton>("btnOpen")->toolTip(), QStringLiteral("打开 (Ctrl+O)"));
        QCOMPARE(w.child<QToolButton>("btnOpen")->accessibleName(), QStringLiteral("打开文本文件"));
        // The window title stays untranslated, even under a Chinese language file.
        QCOMPARE(w.main->windowTitle(), QStringLiteral("FREE Wendrake Translator"));
        QVERIFY(w.reports.isEmpty());
    }

    void firstStart_onAKoreanSystem_takesKorean()
    {
        const SurroundingsScope korea = systemLocale(QStringLiteral("ko_KR"));
        Window w([&](const ProgramFolder &folder) { folder.copyShippedLanguageFiles(); });
        QCOMPARE(displayLanguage(w.folder), QByteArray("Korean"));
        QCOMPARE(LanguageFileName, std::string(".\\Languages\\Korean.lng"));
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("번역(&T)"));
        QCOMPARE(w.child<QToolButton>("btnCopy2")->accessibleName(), QStringLiteral("번역 복사"));
    }

    void missingFile_fallsBackToEnglish_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("englishFile");
        QTest::addColumn<QString>("translateCaption");
        // In each row the final language is English. The English file written here only changes
        // the Help caption, so the Translate caption stays the built-in one.
        QTest::newRow("system language without its file")
            << QByteArray() << QStringLiteral("zh_TW") << true << QStringLiteral("&Translate");
        QTest::newRow("Korean system without Korean.lng")
            << QByteArray() << QStringLiteral("ko_KR") << true << QStringLiteral("&Translate");
        QTest::newRow("chosen language deleted")
            << QByteArray("[General]\nDisplayLanguage=Korean\n") << QStringLiteral("en_US") << true
            << QStringLiteral("&Translate");
        // Without any English file the built-in texts are used, and still nothing is reported.
        QTest::newRow("English missing as well")
            << QByteArray("[General]\nDisplayLanguage=English\n") << QStringLiteral("en_US") << false
            << QStringLiteral("&Translate");
    }

    void missingFile_fallsBackToEnglish()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, locale);
        QFETCH(bool, englishFile);
        QFETCH(QString, translateCaption);
        const SurroundingsScope system = systemLocale(locale);
        Window w([&](const ProgramFolder &folder) {
            // An empty settings row means no settings file at all, which makes it a first start.
            if (!settings.isEmpty())
                folder.writeSettings(settings);
            if (englishFile)
                folder.writeLanguageFile(QStringLiteral("English"), "[TfrmMain]\nbtnHelp_Caption=Help &me\n");
        });
        const ProgramFolder &folder = w.folder;
        // After the fallback, English is what ends up stored, even when Korean had been chosen
        // before.
        QCOMPARE(displayLanguage(folder), QByteArray("English"));
        QCOMPARE(LanguageFileName, std::string(".\\Languages\\English.lng"));
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), translateCaption);
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(),
                 englishFile ? QStringLiteral("Help &me") : QStringLiteral("&Help"));
        QVERIFY(w.reports.isEmpty());
    }

    void languageFile_foundInAnyLetterCase()
    {
        Window w([](const ProgramFolder &folder) {
            // The setting is in lower case and the file name is in upper case. The file is still
            // found, LanguageFileName takes the file's real name, and the setting keeps its own
            // spelling.
            folder.writeSettings("[General]\nDisplayLanguage=korean\n");
            folder.writeLanguageFile(QStringLiteral("KOREAN"), "[TfrmMain]\nbtnHelp_Caption=Found\n");
        });
        QCOMPARE(LanguageFileName, std::string(".\\Languages\\KOREAN.lng"));
        QCOMPARE(displayLanguage(w.folder), QByteArray("korean"));
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(), QStringLiteral("Found"));
    }

    void noLanguagesFolder_keepsBuiltInTexts()
    {
        // With no prepare callback there is no Languages folder, so the built-in texts are used
        // exactly as written in the program, and English is stored.
        Window w;
        QCOMPARE(displayLanguage(w.folder), QByteArray("English"));
        QCOMPARE(w.child<QRadioButton>("rbEngToChn")->text(), QStringLiteral("Translate Englisth to Korean"));
        QCOMPARE(w.menuText("miAbout"), QStringLiteral("About"));
        QCOMPARE(w.child<QToolButton>("btnCopy2")->toolTip(), QStringLiteral("Copy To Clipboard"));
    }

    void textRules()
    {
        Window w([&](const ProgramFolder &folder) {
            folder.writeSettings("[General]\nDisplayLanguage=Test\n");
            // The section header is in lower case, and the results below show that it is still
            // read.
            folder.writeLanguageFile(QStringLiteral("Test"), "[tfrmmain]\n"
                                                             "btnHelp_Caption=<  spaced  >\n"
                                                             "btnTranslate_Caption=<>\n"
                                                             "btnOpen_Hint=<>\n"
                                                             "btnSave_Hint=\n"
                                                             "rgDirection_Caption=Way\n"
                                                             "labFromLang_Caption=Klingon\n"
                                                             "frmMain_Caption=Hijacked\n"
                                                             "frmMain_Hint=Window hint\n"
                                                             "strKorean=<>\n"
                                                             "strEnglish=<Inglish>\n"
                                                             "N1_Caption=Never\n"
                                                             "N2_Caption=Never\n"
                                                             "miWebSite_Caption=Home page\n"
                                                             "pmHelp_Caption=Never\n");
        });
        // Shown so that the window's geometry is laid out before the label positions are compared
        // at the end.
        w.main->show();
        // Angle brackets around a value are removed and the spaces inside them are kept; "<>"
        // gives an empty caption.
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(), QStringLiteral("  spaced  "));
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QString());
        // An emptied hint leaves only the shortcut; a missing one the built-in hint.
        QCOMPARE(w.child<QToolButton>("btnOpen")->toolTip(), QStringLiteral("Ctrl+O"));
        QCOMPARE(w.child<QToolButton>("btnSave")->toolTip(), QStringLiteral("Save (Ctrl+S)"));
        QCOMPARE(w.child<QGroupBox>("rgDirection")->title(), QStringLiteral("Way"));
        // frmMain_Caption is ignored for the title, while frmMain_Hint does become the window's
        // tooltip.
        QCOMPARE(w.main->windowTitle(), QStringLiteral("FREE Wendrake Translator"));
        QCOMPARE(w.main->toolTip(), QStringLiteral("Window hint"));
        // Language names come from the message texts; "<>" never empties one.
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Inglish"));
        QCOMPARE(w.child<QLabel>("labToLang")->text(), QStringLiteral("Korean"));
        QCOMPARE(w.menuText("miWebSite"), QStringLiteral("Home page"));
        const QList<QAction *> items = w.main->helpMenu()->actions();
        // The N1, N2 and pmHelp_Caption keys change nothing. There are still six items, with
        // separators at positions 1 and 4 that have no text, and the menu title stays empty.
        QCOMPARE(items.size(), 6);
        QVERIFY(items[1]->isSeparator() && items[1]->text().isEmpty());
        QVERIFY(items[4]->isSeparator() && items[4]->text().isEmpty());
        QCOMPARE(w.main->helpMenu()->title(), QString());
        const QLabel *from = w.child<QLabel>("labFrom");
        // labFromLang sits 4 pixels to the right of labFrom's end, so a translated labFrom of a
        // different width moves it.
        QCOMPARE(w.child<QLabel>("labFromLang")->x(), from->x() + from->width() + 4);
    }

    // The window switches to a second language file after it was built. Keys that the second file
    // lacks keep the texts from the first file rather than returning to the built-in ones.
    void laterFileLackingAKey_keepsEarlierText()
    {
        Window w([&](const ProgramFolder &folder) {
            folder.writeSettings("[General]\nDisplayLanguage=First\n");
            folder.writeLanguageFile(QStringLiteral("First"),
                                     "[TfrmMain]\nbtnHelp_Caption=First help\nstrEnglish=Eng1\n");
            folder.writeLanguageFile(QStringLiteral("Second"),
                                     "[TfrmMain]\nrgDirection_Caption=Second way\n");
        });
        const ProgramFolder &folder = w.folder;
        // Only the setting is changed. The three calls below then re-read the file name, apply its
        // texts and load the settings.
        IniWriteString(folder.settingsFile(), "General", "DisplayLanguage", "Second");
        w.main->ResolveLanguageFile();
        w.main->ApplyLanguage();
        w.main->LoadSettings();
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(), QStringLiteral("First help"));
        QCOMPARE(w.child<QGroupBox>("rgDirection")->title(), QStringLiteral("Second way"));
        QCOMPARE(w.child<QLabel>("labFromLang")->text(), QStringLiteral("Eng1"));
    }

    void fontKeys_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("family");
        // A value of -1 means no point size is expected; the font instead keeps its 12-pixel size.
        QTest::addColumn<int>("pointSize"); // -1: still the design's pixel size
        QTest::addColumn<int>("charset");
        // The rows without a charset key expect 1, the charset the window starts with.
        QTest::newRow("name, size and ANSI")
            << QByteArray("frmMain_FontName=DejaVu Serif\nfrmMain_FontSize=11\n"
                          "frmMain_FontCharset=0\n")
            << QStringLiteral("DejaVu Serif") << 11 << 0;
        // A charset of -1, a size of 0 or 100000, and values that are not numbers all count as if
        // the key were absent, so the font stays as it was.
        QTest::newRow("character set -1 leaves it")
            << QByteArray("frmMain_FontCharset=-1\n") << QStringLiteral("Tahoma") << -1 << 1;
        QTest::newRow("Korean character set")
            << QByteArray("frmMain_FontCharset=129\n") << QStringLiteral("Tahoma") << -1 << 129;
        QTest::newRow("not numbers are absent")
            << QByteArray("frmMain_FontSize=big\nfrmMain_FontCharset=ansi\n") << QStringLiteral("Tahoma")
            << -1 << 1;
        QTest::newRow("size 0 leaves it")
            << QByteArray("frmMain_FontSize=0\n") << QStringLiteral("Tahoma") << -1 << 1;
        QTest::newRow("size 100000 leaves it")
            << QByteArray("frmMain_FontSize=100000\n") << QStringLiteral("Tahoma") << -1 << 1;
    }

    void fontKeys()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, family);
        QFETCH(int, pointSize);
        QFETCH(int, charset);
        Window w([&](const ProgramFolder &folder) {
            // The skin's style sheet must not stop the window font from reaching the controls.
            QVERIFY(QFile::copy(QStringLiteral(WENDRAKE_BIN_DIR "/aero.she"),
                                folder.path() + QStringLiteral("aero.she")));
            folder.writeSettings("[General]\nDisplayLanguage=Fonts\n");
            folder.writeLanguageFile(QStringLiteral("Fonts"), "[TfrmMain]\n" + keys);
        });
        QCOMPARE(w.main->font().family(), family);
        if (pointSize < 0)
            QCOMPARE(w.main->font().pixelSize(), 12);
        else
            QCOMPARE(w.main->font().pointSize(), pointSize);
        // The charset is kept as a property on the window, alongside the font.
        QCOMPARE(w.main->property(FontCharsetProperty).toInt(), charset);
        // Controls follow the window's font; labels keep a font of their own.
        for (const char *control : {"E1", "rbEngToChn", "rgDirection", "btnHelp", "BarPanel"})
            QVERIFY2(w.child<QWidget>(control)->font().family() == family, control);
        QCOMPARE(w.child<QLabel>("labFrom")->font().family(), QStringLiteral("Tahoma"));
        QVERIFY(w.child<QLabel>("labFrom")->font().bold());
    }

    void badFiles_neverCrashOrHang_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("asDirectory");
        // The 5000-character value is cut to 2047 characters, as checked below.
        QTest::newRow("2047-character caption")
            << QByteArray("[TfrmMain]\nbtnHelp_Caption=" + QByteArray(5000, 'h') + "\n") << false;
        QByteArray garbage(100000, '\0');
        // A fixed, repeatable byte pattern is used, so a failure can be reproduced.
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + i / 13) & 0xff);
        QTest::newRow("binary garbage") << QByteArray("[TfrmMain]\n" + garbage) << false;
        // Just under the size limit: read whole, in one pass.
        QTest::newRow("1 MB file") << QByteArray("[TfrmMain]\n" + QByteArray("k=v\n").repeated(260000) +
                                                 "btnHelp_Caption=Found\n")
                                   << false;
        // Creates a directory where Languages/Bad.lng should be, instead of a file.
        QTest::newRow("a directory") << QByteArray() << true;
    }

    void badFiles_neverCrashOrHang()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, asDirectory);
        Window w([&](const ProgramFolder &folder) {
            folder.writeSettings("[General]\nDisplayLanguage=Bad\n");
            if (asDirectory)
                QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("Languages/Bad.lng")));
            else
                folder.writeLanguageFile(QStringLiteral("Bad"), content);
        });
        const ProgramFolder &folder = w.folder;
        w.main->show();
        const QString help = w.child<QPushButton>("btnHelp")->text();
        // Each row checks only the outcome that its content sets up. The garbage row only has to
        // finish without crashing and with no report.
        if (content.startsWith("[TfrmMain]\nbtnHelp_Caption=h"))
            QCOMPARE(help, QString(2047, u'h'));
        if (content.endsWith("Found\n"))
            QCOMPARE(help, QStringLiteral("Found"));
        // A directory in place of the file leads to English being stored.
        if (asDirectory)
            QCOMPARE(displayLanguage(folder), QByteArray("English"));
        QVERIFY(w.reports.isEmpty());
    }

    void refusedFile_fallsBackToEnglishAndSaysSo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("help"); // the Help button's caption after it
        QTest::addColumn<QString>("refusal");
        const QString notRegular = QStringLiteral("is a folder, a device or a pipe, not a text file");
        // Both special file kinds are tried for a chosen language and for English itself. When
        // English is refused, the built-in "&Help" is shown.
        for (const char *kind : {"pipe", "link to /dev/zero"}) {
            QTest::addRow("chosen language a %s", kind)
                << QStringLiteral("Korean") << QByteArray(kind) << QStringLiteral("Help &me") << notRegular;
            QTest::addRow("English a %s", kind)
                << QStringLiteral("English") << QByteArray(kind) << QStringLiteral("&Help") << notRegular;
        }
        // This row also goes through not_a_file::make, using the kind "file over the limit".
        QTest::newRow("chosen language over the limit")
            << QStringLiteral("Korean") << QByteArray("file over the limit") << QStringLiteral("Help &me")
            << QStringLiteral("is larger than 1 MB");
    }

    void refusedFile_fallsBackToEnglishAndSaysSo()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, kind);
        QFETCH(QString, help);
        QFETCH(QString, refusal);
        // A relative path. folder.path() ends in a separator, so the two are simply appended.
        const QString refused = QStringLiteral("Languages/") + language + QStringLiteral(".lng");
        Window w([&](const ProgramFolder &folder) {
            folder.writeSettings("[General]\nDisplayLanguage=" + language.toUtf8() + "\n");
            folder.writeLanguageFile(QStringLiteral("English"), "[TfrmMain]\nbtnHelp_Caption=Help &me\n");
            // Clears anything already at the path so that make can put its special file there.
            QFile::remove(folder.path() + refused);
            QVERIFY(not_a_file::make(folder.path() + refused, kind));
        });
        QCOMPARE(displayLanguage(w.folder), QByteArray("English"));
        QCOMPARE(LanguageFileName, std::string(".\\Languages\\English.lng"));
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(), help);
        // There is exactly one report, made of the full path, the reason and the sentence about
        // English.
        QCOMPARE(w.reports, QStringList{w.folder.path() + refused + QLatin1Char(' ') + refusal +
                                        QStringLiteral("; the texts are shown in English.")});
    }

    void currentDirectoryElsewhere_findsTheSameFile()
    {
        QTemporaryDir elsewhere;
        QDir(elsewhere.path()).mkpath(QStringLiteral("Languages"));
        QFile decoy(elsewhere.path() + QStringLiteral("/Languages/Here.lng"));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.write("[TfrmMain]\nbtnHelp_Caption=Decoy\n");
        decoy.close();
        const QString previous = QDir::currentPath();
        // The working directory points at a folder holding a decoy file of the same name, but only
        // while the window is built. The caption must still come from the program folder's file.
        QDir::setCurrent(elsewhere.path());
        Window w([](const ProgramFolder &folder) {
            folder.writeSettings("[General]\nDisplayLanguage=Here\n");
            folder.writeLanguageFile(QStringLiteral("Here"),
                                     "[TfrmMain]\nbtnHelp_Caption=From the program folder\n");
        });
        QDir::setCurrent(previous);
        QCOMPARE(w.child<QPushButton>("btnHelp")->text(), QStringLiteral("From the program folder"));
    }

    void writeFailure_isReported()
    {
        Window w([&](const ProgramFolder &folder) {
            // A folder where the settings file should be: not even root can write it.
            QVERIFY(QDir().mkpath(folder.settingsPath()));
            folder.copyShippedLanguageFiles();
        });
        const ProgramFolder &folder = w.folder;
        // The failed settings write is reported once, giving the folder's path.
        QCOMPARE(w.reports, QStringList{QStringLiteral("Unable to write to ") + folder.settingsPath() +
                                        QLatin1Char('.')});
        // The window still starts and shows English texts, even though the settings could not be
        // written.
        QCOMPARE(w.child<QPushButton>("btnTranslate")->text(), QStringLiteral("&Translate"));
    }

    void shippedFiles_coverEveryText_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"English", "Korean", "Chinese-Simp", "Chinese-Trad"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void shippedFiles_coverEveryText()
    {
        QFETCH(QString, language);
        // Uses a program folder with no window, to read the shipped files directly.
        ProgramFolder folder;
        folder.copyShippedLanguageFiles();
        const std::string file = LanguageFileNameOf(language.toStdString());
        const LanguageSection main(file, "TfrmMain");
        // Each listed key must be present in the TfrmMain section. A missing key fails and names
        // the key.
        for (const char *key :
             {"labFrom_Caption",     "labTo_Caption",      "btnOpen_Hint",         "btnClear_Hint",
              "btnClear2_Hint",      "btnSave_Hint",       "btnSave2_Hint",        "btnCopy_Hint",
              "btnCopy2_Hint",       "btnPaste_Hint",      "btnPaste2_Hint",       "btnSwap_Hint",
              "btnPrint_Hint",       "btnHelp_Caption",    "btnTranslate_Caption", "rgDirection_Caption",
              "rbEngToChn_Caption",  "rbChnToEng_Caption", "miOptions_Caption",    "miWebSite_Caption",
              "miContactUs_Caption", "miAbout_Caption",    "strInfomation",        "strEnglish",
              "strKorean",           "strMissingKey",      "strMissingAddress",    "strBadAddress",
              "strKeyRefused",       "strQuotaUsedUp",     "strServiceError",      "strChooseService"})
            QVERIFY2(main.text(QLatin1String(key)), key);
        const LanguageSection options(file, "TfrmOptions");
        for (const char *key : {"tsGeneral_Caption",       "chkAutoPaste_Caption", "chkAutoCopy_Caption",
                                "rgLang_Caption",          "labLang_Caption",      "tsConnection_Caption",
                                "rgProxySettings_Caption", "rbNoProxy_Caption",    "rbManuallyProxy_Caption",
                                "labAddress_Caption",      "labPort_Caption",      "labUserName_Caption",
                                "labPassword_Caption",     "btnDefault_Caption",   "btnOk_Caption",
                                "strInfomation",           "tsService_Caption",    "labService_Caption",
                                "labHost_Caption",         "chkSecure_Caption",    "labLibreAddress_Caption",
                                "labLibreKey_Caption",     "labDeepLKey_Caption",  "labPapagoId_Caption",
                                "labPapagoSecret_Caption", "labCaFile_Caption",    "strBuiltInService"})
            QVERIFY2(options.text(QLatin1String(key)), key);
        const LanguageSection about(file, "TfrmAbout");
        for (const char *key : {"btnOk_Caption", "strInfomation"})
            QVERIFY2(about.text(QLatin1String(key)), key);
        // The English file must also have these exact values, not just the keys.
        if (language == QLatin1String("English")) {
            QCOMPARE(*main.text(QStringLiteral("rbEngToChn_Caption")),
                     QStringLiteral("Translate English to Korean"));
            QCOMPARE(*options.text(QStringLiteral("rgLang_Caption")),
                     QStringLiteral("Interface language setting"));
        }
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
