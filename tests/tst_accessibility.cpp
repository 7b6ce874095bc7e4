/*
 * Walks the accessibility tree of the main window (with its help menu open), the Options dialog
 * and the About box, in English and in Korean, and checks what a screen reader would hear there.
 * The recursive walk gathers each control's role, spoken name and object name, and checks on the
 * way that every child points back to its parent. The test then demands a non-blank name for every
 * interactive control, with no two alike, and checks that edits and lists take their names from
 * the labels beside them. The open menu is walked on its own because it hangs under the
 * application, not under the window.
 */
#include "frm_About.h"
#include "frm_Options.h"
#include "language_file.h"
#include "main_window_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>

#include <memory>

using namespace wendrake;

namespace {

// One control as a screen reader meets it.
struct Control
{
    // The role decides whether the name is checked; objectName stays empty when the interface has
    // no QObject behind it, and such controls are left out of the label lookup.
    QAccessible::Role role;
    QString name;
    QString objectName;
};

// What a user acts on; the rest (labels, frames, panes of a page control) only tells.
bool interactive(QAccessible::Role role)
{
    // Only these roles must carry a non-blank name that no other control shares; every other role
    // falls to the default and is only recorded, so adding a role here also changes the count
    // checked for the main window.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Every control below `node`, as a screen reader walks the tree; each child
// must name `node` as its parent, or the reader never finds it.
void walk(QAccessibleInterface *node, QList<Control> &controls)
{
    // Depth first, in child order, so a control's descendants follow it directly in the list;
    // QVERIFY and QCOMPARE return only from the current call, but the test is already marked
    // failed by then.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), node);
        const QObject *object = child->object();
        // A list is known by its value; its label comes by relation, as on the desktop's own lists.
        QString name = child->text(QAccessible::Name);
        // Whatever name the combo box reports is thrown away; with no Label relation the name
        // becomes empty, and since ComboBox is interactive the blank-name check later fails on it.
        if (child->role() == QAccessible::ComboBox) {
            const auto labels = child->relations(QAccessible::Label);
            name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        }
        // object is null for interfaces with no QObject behind them, which is why the object name
        // falls back to an empty string.
        controls.append({child->role(), name, object ? object->objectName() : QString()});
        walk(child, controls);
    }
}

// Stored as an int in the data table, because that column is declared as int, and cast back in the
// test.
enum class Window { Main, Options, About };

} // namespace

class TestAccessibility final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Six rows, three windows times two languages; the language name is written straight into the
    // DisplayLanguage key of the settings file.
    void everyControl_hasANameOfItsOwn_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("language");
        for (const char *language : {"English", "Korean"}) {
            QTest::addRow("main window, %s", language) << int(Window::Main) << QString::fromLatin1(language);
            QTest::addRow("Options, %s", language) << int(Window::Options) << QString::fromLatin1(language);
            QTest::addRow("About, %s", language) << int(Window::About) << QString::fromLatin1(language);
        }
    }

    void everyControl_hasANameOfItsOwn()
    {
        QFETCH(int, window);
        QFETCH(QString, language);
        // The shipped language files are copied into the program folder so that the Korean rows
        // have a translation to load.
        MainWindowFixture w(MainWindowFixture::Options{
            "[General]\nDisplayLanguage=" + language.toUtf8() + "\n", ProgramFolder::ResourceLibrary::Present,
            true, [](const ProgramFolder &folder) { folder.copyShippedLanguageFiles(); }});
        // The dialog is owned here and destroyed when the test ends; the main window needs no
        // owner of its own and its root role stays Window.
        std::unique_ptr<QWidget> dialog;
        QWidget *shown = w.main.get();
        QAccessible::Role role = QAccessible::Window;
        switch (Window(window)) {
        case Window::Main:
            // The open help menu belongs to the tree.
            w.click("btnHelp");
            QTRY_VERIFY(w.main->helpMenu()->isVisible());
            break;
        case Window::Options:
            // Options is built and shown directly instead of through the menu, so the test needs
            // no modal loop to reach its tree.
            dialog =
                std::make_unique<TfrmOptions>(w.main.get(), [] { ResolveDisplayLanguage(SettingsFileName); });
            role = QAccessible::Dialog;
            break;
        case Window::About:
            dialog = std::make_unique<TfrmAbout>();
            role = QAccessible::Dialog;
            break;
        }
        if (dialog) {
            dialog->show();
            // The tree is read only after the dialog is exposed, so it holds the shown widgets.
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            shown = dialog.get();
        }
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(root->role(), role);
        QList<Control> controls;
        walk(root, controls);
        if (Window(window) == Window::Main) {
            // The open menu stands among the application's windows.
            QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
            QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(w.main->helpMenu());
            // The menu must be a child of the application and also name the application as its
            // parent, or a reader walking down from the application misses it.
            QVERIFY(application->indexOfChild(menu) >= 0);
            QCOMPARE(application->child(application->indexOfChild(menu)), menu);
            QCOMPARE(menu->parent(), application);
            QCOMPARE(menu->role(), QAccessible::PopupMenu);
            walk(menu, controls);
            w.main->helpMenu()->hide();
            // Once hidden, the menu is gone from the application's children, so a closed menu is
            // never announced.
            QCOMPARE(application->indexOfChild(menu), -1);
        }

        // names holds the interactive names for the uniqueness check; nameOf maps every object
        // with an objectName, interactive or not, to its spoken name, a later duplicate objectName
        // replacing the earlier entry.
        QStringList names;
        QHash<QString, QString> nameOf;
        for (const Control &control : controls) {
            if (!control.objectName.isEmpty())
                nameOf.insert(control.objectName, control.name);
            if (!interactive(control.role))
                continue;
            QVERIFY2(!control.name.trimmed().isEmpty(), qPrintable(control.objectName));
            // An exact match fails: two buttons both read as "Copy" fail the test, with "Copy"
            // printed as the message.
            QVERIFY2(!names.contains(control.name), qPrintable(control.name));
            names.append(control.name);
        }
        // An edit and a list are named by their labels.
        const auto labelOf = [shown](const char *label) {
            // The '&' mnemonic marker is stripped before comparing, so a label reading "&Port" is
            // expected as "Port".
            return shown->findChild<QLabel *>(QLatin1String(label))->text().remove(QLatin1Char('&'));
        };
        switch (Window(window)) {
        case Window::Main:
            QCOMPARE(nameOf.value(QStringLiteral("E1")), labelOf("labFrom"));
            QCOMPARE(nameOf.value(QStringLiteral("e2")), labelOf("labTo"));
            // Counts only interactive names, so a new button or menu item changes this number.
            QCOMPARE(names.size(), 21); // 13 buttons, 2 panes, 2 directions, 4 menu items
            break;
        case Window::Options:
            QCOMPARE(nameOf.value(QStringLiteral("cmbLang")), labelOf("labLang"));
            QCOMPARE(nameOf.value(QStringLiteral("edtAddress")), labelOf("labAddress"));
            QCOMPARE(nameOf.value(QStringLiteral("edtPort")), labelOf("labPort"));
            QCOMPARE(nameOf.value(QStringLiteral("edtUserName")), labelOf("labUserName"));
            QCOMPARE(nameOf.value(QStringLiteral("edtPassword")), labelOf("labPassword"));
            break;
        case Window::About:
            // About only needs one interactive control; its names are not compared with labels.
            QVERIFY(names.size() >= 1);
            break;
        }
    }
};

// QTEST_MAIN makes a full QApplication, which widgets and the accessibility tree need.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
