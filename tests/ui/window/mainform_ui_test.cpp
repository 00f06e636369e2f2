// The scoring window's description, built the way the program builds it
// (setupUi, then the extras): components, texts, fonts, places, actions with
// their shortcuts, the tab order and the top-to-bottom arrangement.
// SPDX-License-Identifier: MIT

#include "descriptionextras.h"
#include "programfacts.h"
#include "ui_mainform.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds the scoring window the way the program does and checks its structure, texts, fonts,
// geometry, actions, tab order and layout against fixed values. Form keeps the main window and the
// generated Ui object together. Its constructor runs setupUi and then ApplyDescriptionExtras, and
// every test makes a fresh Form, so no state carries over between tests. Find looks up widgets and
// actions by object name below the window. Structural checks run on a window that has never been
// shown. Tests of visibility, layout and shortcuts show the window and wait until it is active,
// because layout sizes and keyboard focus only settle on a shown, active window.
struct Form {
    // Declared before ui, so the window exists when setupUi fills it.
    QMainWindow window;
    Ui::Tfrm_Main ui;

    Form()
    {
        ui.setupUi(&window);
        // The extras are applied after setupUi, so they act on widgets setupUi has already
        // created.
        kelvra::ApplyDescriptionExtras(&window);
    }

    template <typename T = QWidget>
    T* Find(const QString& name) const
    {
        // findChild searches recursively below the window, so it never returns the window itself;
        // a name that is not found gives null.
        return window.findChild<T*>(name);
    }
};

// True under the offscreen test platform, where some warnings have to be expected.
bool OffscreenPlatform() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Shows the window and waits until it is active; the offscreen platform
// warns that it cannot pass size hints on for main windows.
bool ShowActive(QMainWindow& window)
{
    if (OffscreenPlatform()) {
        // The ignore must be registered before show, because show is where the warning is printed.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    }
    window.show();
    window.activateWindow();
    // Returns false if the window is not active within qWaitForWindowActive's default timeout;
    // callers wrap this in QVERIFY.
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class MainFormUiTest : public QObject {
    Q_OBJECT

private slots:
    void ComponentsSitInTheirParents_data();
    void ComponentsSitInTheirParents();
    void Texts_data();
    void Texts();
    void Fonts_data();
    void Fonts();
    void PlacesInsideThePanels_data();
    void PlacesInsideThePanels();
    void Actions_data();
    void Actions();
    void ToolBarShowsTheActionsInOrder();
    void StartsWithSettingsHiddenAndLeftDartShown();
    void PicturesAndButtons();
    void EntryBoxesCentreTheirText();
    void GridsShowNoTitlesAndSelectRows();
    void BandsFromTopToBottom();
    void SettingsPanelTakesItsPlaceBetweenScoresAndGrids();
    void TabOrder();
    void ShortcutsActAnywhereInTheWindow_data();
    void ShortcutsActAnywhereInTheWindow();
};

void MainFormUiTest::ComponentsSitInTheirParents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("parent");
    const QString client = QStringLiteral("centralWidget");
    const struct {
        const char *name, *base, *parent;
    } rows[] = {
        {"Panel1", "QFrame", "centralWidget"},
        {"Panel2", "QFrame", "Panel1"},
        {"Panel3", "QFrame", "Panel1"},
        {"Label1", "QLabel", "Panel2"},
        {"DBText1", "QLabel", "Panel2"},
        {"ComboBox1", "QComboBox", "Panel2"},
        {"Label2", "QLabel", "Panel3"},
        {"DBText2", "QLabel", "Panel3"},
        {"ComboBox2", "QComboBox", "Panel3"},
        {"EditEx1", "QLineEdit", "Panel1"},
        {"SpeedButton2", "QPushButton", "Panel1"},
        {"Image1", "QLabel", "Panel1"},
        {"Image2", "QLabel", "Panel1"},
        {"Panel4", "QFrame", "centralWidget"},
        {"Label3", "QLabel", "Panel4"},
        {"CheckBox1", "QCheckBox", "Panel4"},
        {"Edit1", "QLineEdit", "Panel4"},
        {"Panel5", "QFrame", "Panel4"},
        {"SpeedButton1", "QToolButton", "Panel5"},
        {"Panel6", "QFrame", "Panel4"},
        {"GroupBox1", "QGroupBox", "Panel6"},
        {"Label4", "QLabel", "GroupBox1"},
        {"Label5", "QLabel", "GroupBox1"},
        {"Label6", "QLabel", "GroupBox1"},
        {"Image3", "QLabel", "GroupBox1"},
        {"DBGrid1", "QTableView", "centralWidget"},
        {"DBGrid2", "QTableView", "centralWidget"},
        {"ToolBar1", "QToolBar", "frm_Main"},
        {"StatusBar1", "QStatusBar", "frm_Main"},
    };
    // Each row is named after its component, so a failure names the widget concerned.
    for (const auto& row : rows) {
        QTest::newRow(row.name) << row.name << row.base << row.parent;
    }
}

void MainFormUiTest::ComponentsSitInTheirParents()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(QString, parent);
    Form form;
    // Parents are compared by object name; the tool bar and status bar sit directly in the window,
    // whose name is frm_Main.
    QCOMPARE(form.window.objectName(), QStringLiteral("frm_Main"));
    QWidget* widget = form.Find(name);
    QVERIFY2(widget, qPrintable(name));
    // inherits also accepts subclasses, so a widget derived from the named base class passes.
    QVERIFY(widget->inherits(base.toLatin1().constData()));
    // parentWidget is only the immediate parent, so a widget placed one panel deeper or shallower
    // fails.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
}

void MainFormUiTest::Texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1"
                            << "0";
    QTest::newRow("Label2") << "Label2"
                            << "0";
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "Játékos 1.";
    QTest::newRow("ComboBox2") << "ComboBox2"
                               << "Játékos 2.";
    QTest::newRow("SpeedButton2") << "SpeedButton2"
                                  << "OK";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "Kell kiszálló pontosan";
    QTest::newRow("Label3") << "Label3"
                            << "Induló pontszám";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "Névjegy";
    // The version shown is project()'s in CMakeLists.txt.
    QTest::newRow("Label6") << "Label6"
                            << QStringLiteral("Verzió: %1 béta").arg(QLatin1String(kelvra::facts::Version));
    QTest::newRow("DBText1 starts empty") << "DBText1"
                                          << "";
    QTest::newRow("DBText2 starts empty") << "DBText2"
                                          << "";
    QTest::newRow("EditEx1 starts empty") << "EditEx1"
                                          << "";
    QTest::newRow("SpeedButton1 has no caption") << "SpeedButton1"
                                                 << "";
}

void MainFormUiTest::Texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Form form;
    QCOMPARE(form.window.windowTitle(), QStringLiteral("Kelvra"));
    QWidget* widget = form.Find(name);
    QVERIFY(widget);
    QString shown;
    // The casts are tried in this order. QAbstractButton covers push buttons, tool buttons and
    // check boxes alike. A widget of none of these types leaves shown empty, which only matches an
    // expected empty text.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        shown = button->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        shown = box->title();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The name boxes are editable and hold no items, so currentText is whatever is in their
        // edit line.
        shown = combo->currentText();
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->count(), 0);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        shown = edit->text();
    }
    QCOMPARE(shown, text);
}

void MainFormUiTest::Fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window") << "frm_Main"
                            << "Segoe UI" << 13 << false;
    // The rows after the panel check that its children inherit its bold 15-pixel Arial, while
    // Panel4 keeps the window's font.
    QTest::newRow("score panel") << "Panel1"
                                 << "Arial" << 15 << true;
    QTest::newRow("name box in the score panel's font") << "ComboBox1"
                                                        << "Arial" << 15 << true;
    QTest::newRow("average in the score panel's font") << "DBText2"
                                                       << "Arial" << 15 << true;
    QTest::newRow("OK in the score panel's font") << "SpeedButton2"
                                                  << "Arial" << 15 << true;
    QTest::newRow("score label 1") << "Label1"
                                   << "Arial" << 64 << true;
    QTest::newRow("score label 2") << "Label2"
                                   << "Arial" << 64 << true;
    QTest::newRow("visit box") << "EditEx1"
                               << "Arial" << 21 << true;
    QTest::newRow("settings panel in the window's font") << "Panel4"
                                                         << "Segoe UI" << 13 << false;
    QTest::newRow("start-score box") << "Edit1"
                                     << "Segoe UI" << 13 << false;
    QTest::newRow("about label") << "Label6"
                                 << "Segoe UI" << 13 << false;
    QTest::newRow("grid 1") << "DBGrid1"
                            << "Segoe UI Semibold" << 37 << true;
    QTest::newRow("grid 2") << "DBGrid2"
                            << "Segoe UI Semibold" << 37 << true;
    QTest::newRow("tool bar") << "ToolBar1"
                              << "Segoe UI" << 13 << false;
}

void MainFormUiTest::Fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    Form form;
    // findChild never returns the window itself, so the frm_Main row reads form.window directly.
    const QWidget* widget = name == QLatin1String("frm_Main") ? &form.window : form.Find(name);
    QVERIFY(widget);
    // font().family() returns the family that was asked for, not the one drawn;
    // fontsubstitutes_test checks the drawn face separately.
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
}

void MainFormUiTest::PlacesInsideThePanels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Each rectangle is in the coordinates of the widget's own parent panel, not of the window.
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(12, 8, 209, 26);
    QTest::newRow("DBText1") << "DBText1" << QRect(12, 40, 65, 17);
    QTest::newRow("Label1") << "Label1" << QRect(232, 0, 36, 75);
    QTest::newRow("ComboBox2") << "ComboBox2" << QRect(132, 8, 209, 26);
    QTest::newRow("DBText2") << "DBText2" << QRect(276, 40, 65, 17);
    QTest::newRow("Label2") << "Label2" << QRect(86, 0, 36, 75);
    QTest::newRow("Image1") << "Image1" << QRect(312, 8, 125, 30);
    QTest::newRow("Image2") << "Image2" << QRect(564, 8, 125, 30);
    QTest::newRow("EditEx1") << "EditEx1" << QRect(440, 8, 121, 32);
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(440, 40, 121, 29);
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(16, 12, 277, 17);
    QTest::newRow("Label3") << "Label3" << QRect(16, 36, 121, 17);
    QTest::newRow("Edit1") << "Edit1" << QRect(16, 56, 121, 25);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(12, 4, 309, 89);
    QTest::newRow("Label6") << "Label6" << QRect(8, 24, 220, 17);
    QTest::newRow("Label4") << "Label4" << QRect(8, 44, 220, 17);
    QTest::newRow("Label5") << "Label5" << QRect(8, 64, 220, 17);
    QTest::newRow("Image3") << "Image3" << QRect(232, 16, 64, 64);
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(4, 4, 21, 21);
}

void MainFormUiTest::PlacesInsideThePanels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Form form;
    QWidget* widget = form.Find(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

void MainFormUiTest::Actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    // One action may carry several shortcuts; the list is compared in order, and aBezar carries
    // none.
    QTest::newRow("aUj") << "aUj"
                         << "Új játék" << QList<QKeySequence>{Qt::Key_Insert, Qt::Key_F3};
    QTest::newRow("aTorol") << "aTorol"
                            << "Töröl" << QList<QKeySequence>{Qt::Key_F8};
    QTest::newRow("aBeallit") << "aBeallit"
                              << "Beállítások" << QList<QKeySequence>{Qt::Key_F6};
    QTest::newRow("aBezar") << "aBezar"
                            << "Bezár" << QList<QKeySequence>{};
}

void MainFormUiTest::Actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QList<QKeySequence>, shortcuts);
    Form form;
    auto* action = form.Find<QAction>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), text);
    QCOMPARE(action->shortcuts(), shortcuts);
    // A window-wide context, together with the action being in the window's own action list, lets
    // the shortcut fire whichever child has focus; ShortcutsActAnywhereInTheWindow exercises this.
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(action->isEnabled());
    QVERIFY(!action->icon().isNull());
    // At the tool bar's icon size, the icon must yield a full 16 by 16 pixmap.
    QCOMPARE(action->icon().pixmap(QSize(16, 16)).size(), QSize(16, 16));
    QVERIFY(form.window.actions().contains(action));
}

void MainFormUiTest::ToolBarShowsTheActionsInOrder()
{
    Form form;
    QToolBar* bar = form.ui.ToolBar1;
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(bar->iconSize(), QSize(16, 16));
    QVERIFY(!bar->isMovable());
    QCOMPARE(form.window.toolBarArea(bar), Qt::TopToolBarArea);
    QStringList order;
    for (QAction* action : bar->actions()) {
        // Separators are recorded as "|", so the expected list checks the grouping as well as the
        // order.
        order << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        if (!action->isSeparator()) {
            // widgetForAction is the button the tool bar made for the action; each must be at
            // least 68 by 40.
            QCOMPARE(bar->widgetForAction(action)->minimumSize(), QSize(68, 40));
        }
    }
    QCOMPARE(order, QStringList({"aUj", "aTorol", "|", "aBeallit", "|", "aBezar"}));
}

void MainFormUiTest::StartsWithSettingsHiddenAndLeftDartShown()
{
    Form form;
    QVERIFY(ShowActive(form.window));
    // The panel under test starts hidden while the score panel shows. Of the two pictures, only
    // Image1 is visible at start.
    QVERIFY(!form.ui.Panel4->isVisible());
    QVERIFY(form.ui.Panel1->isVisible());
    QVERIFY(form.ui.Image1->isVisible());
    QVERIFY(!form.ui.Image2->isVisible());
    for (QLabel* label : {form.ui.Label4, form.ui.Label5, form.ui.Label6}) {
        QVERIFY(!label->isEnabled());
    }
}

void MainFormUiTest::PicturesAndButtons()
{
    Form form;
    QCOMPARE(form.ui.Image1->pixmap().size(), QSize(125, 30));
    QCOMPARE(form.ui.Image2->pixmap().size(), QSize(125, 30));
    QCOMPARE(form.ui.Image3->pixmap().size(), QSize(64, 64));
    QVERIFY(form.ui.Image1->pixmap().hasAlphaChannel());
    QVERIFY(!form.ui.SpeedButton1->icon().isNull());
    // With NoFocus, neither button takes keyboard focus when clicked, and both stay out of the tab
    // chain.
    QCOMPARE(form.ui.SpeedButton1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.ui.SpeedButton2->focusPolicy(), Qt::NoFocus);
}

void MainFormUiTest::EntryBoxesCentreTheirText()
{
    Form form;
    // Only the horizontal bits are compared; the vertical part is left to each widget.
    QCOMPARE(form.ui.EditEx1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(form.ui.Edit1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(form.ui.Label2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(form.ui.DBText2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(form.ui.DBText1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // The description centres both boxes through their own property, which reads
    // back what they show and can turn them back to the left edge.
    for (kelvra::TEditEx* box : {form.ui.EditEx1, form.ui.Edit1}) {
        QCOMPARE(box->Alignment(), kelvra::TAlignment::taCenter);
        // Setting left justification through the property must turn the Qt alignment to the left
        // while keeping vertical centring.
        box->ChangeAlignment(kelvra::TAlignment::taLeftJustify);
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(box->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    }
}

void MainFormUiTest::GridsShowNoTitlesAndSelectRows()
{
    Form form;
    for (QTableView* grid :
         {static_cast<QTableView*>(form.ui.DBGrid1), static_cast<QTableView*>(form.ui.DBGrid2)}) {
        QVERIFY(grid->horizontalHeader()->isHidden());
        QVERIFY(grid->verticalHeader()->isHidden());
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        // Hidden headers, whole-row selection and no edit triggers mean the user can select rows
        // but cannot edit cells.
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

void MainFormUiTest::BandsFromTopToBottom()
{
    Form form;
    // A fixed window size keeps the expected pixel rectangles below reproducible.
    form.window.resize(1062, 446);
    QVERIFY(ShowActive(form.window));
    const auto& ui = form.ui;
    const QRect client = ui.centralWidget->geometry();
    QVERIFY(ui.ToolBar1->geometry().bottom() < client.top());
    QVERIFY(ui.ToolBar1->height() >= 46);
    // The score band spans the full client width and is 81 pixels high at the top.
    QCOMPARE(ui.Panel1->geometry(), QRect(0, 0, client.width(), 81));
    // The players' sides inside the bevel, at the left and the right edge.
    QCOMPARE(ui.Panel2->geometry(), QRect(1, 1, 352, 79));
    // Panel3 ends one pixel inside the right edge: with a client 1062 wide, its x is 1062 - 1 -
    // 353 = 708.
    QCOMPARE(ui.Panel3->geometry(), QRect(client.width() - 1 - 353, 1, 353, 79));
    // The grids take the rest, side by side, up to the status bar.
    QCOMPARE(ui.DBGrid1->y(), 81);
    QCOMPARE(ui.DBGrid2->y(), 81);
    QCOMPARE(ui.DBGrid1->height(), client.height() - 81);
    QCOMPARE(ui.DBGrid1->x(), 0);
    // The second grid starts where the first ends, and the next line checks that together they
    // fill the width with no gap or overlap.
    QCOMPARE(ui.DBGrid2->x(), ui.DBGrid1->width());
    QCOMPARE(ui.DBGrid1->width() + ui.DBGrid2->width(), client.width());
    QVERIFY(ui.StatusBar1->geometry().top() > client.bottom());
}

void MainFormUiTest::SettingsPanelTakesItsPlaceBetweenScoresAndGrids()
{
    Form form;
    form.window.resize(1062, 446);
    QVERIFY(ShowActive(form.window));
    const auto& ui = form.ui;
    // The grid height before the panel appears, kept for the comparisons in both directions.
    const int gridHeight = ui.DBGrid1->height();
    if (OffscreenPlatform()) {
        // Showing the panel lays out the main window again, which prints the same offscreen
        // warning once more.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    }
    ui.Panel4->show();
    // Layout changes are applied through queued events, so the test waits until the grid has moved
    // down by the panel's 100 pixels, from 81 to 181.
    QVERIFY(QTest::qWaitFor([&] { return ui.DBGrid1->y() == 181; }));
    const int width = ui.centralWidget->width();
    QCOMPARE(ui.Panel4->geometry(), QRect(0, 81, width, 100));
    QCOMPARE(ui.DBGrid1->height(), gridHeight - 100);
    // Panel5 is 29 wide against the right edge inside a 1-pixel bevel, with Panel6 332 wide just
    // to its left. With a width of 1062, that puts them at x 1032 and 700.
    QCOMPARE(ui.Panel5->geometry(), QRect(width - 1 - 29, 1, 29, 98));
    QCOMPARE(ui.Panel6->geometry(), QRect(width - 1 - 29 - 332, 1, 332, 98));
    ui.Panel4->hide();
    // Hiding the panel must give the 100 pixels back: the grid returns to y 81 and to its first
    // height.
    QVERIFY(QTest::qWaitFor([&] { return ui.DBGrid1->y() == 81; }));
    QCOMPARE(ui.DBGrid1->height(), gridHeight);
}

void MainFormUiTest::TabOrder()
{
    Form form;
    form.ui.Panel4->show();
    const QList<QWidget*> expected = {form.ui.EditEx1, form.ui.ComboBox1, form.ui.ComboBox2, form.ui.DBGrid1,
                                      form.ui.DBGrid2, form.ui.CheckBox1, form.ui.Edit1};
    QList<QWidget*> order;
    QWidget* widget = form.ui.EditEx1;
    // The focus chain is circular, so walking from EditEx1 comes back to it. Only listed widgets
    // are kept, so other widgets in between do not matter, but the relative order of the listed
    // ones does.
    do {
        if (expected.contains(widget)) {
            order.append(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != form.ui.EditEx1);
    QCOMPARE(order, expected);
}

void MainFormUiTest::ShortcutsActAnywhereInTheWindow_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::newRow("Ins in the visit box") << "EditEx1" << int(Qt::Key_Insert) << "aUj";
    QTest::newRow("F3 in the visit box") << "EditEx1" << int(Qt::Key_F3) << "aUj";
    QTest::newRow("F8 in the visit box") << "EditEx1" << int(Qt::Key_F8) << "aTorol";
    QTest::newRow("F6 in the visit box") << "EditEx1" << int(Qt::Key_F6) << "aBeallit";
    QTest::newRow("F3 in a name box") << "ComboBox2" << int(Qt::Key_F3) << "aUj";
    QTest::newRow("F8 in a grid") << "DBGrid1" << int(Qt::Key_F8) << "aTorol";
}

void MainFormUiTest::ShortcutsActAnywhereInTheWindow()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, action);
    Form form;
    QVERIFY(ShowActive(form.window));
    QWidget* target = form.Find(focus);
    target->setFocus();
    // keyClick sends the key to target, so the test first waits until target really holds focus,
    // as it would when the user presses the key there.
    QVERIFY(QTest::qWaitFor([&] { return target->hasFocus(); }));
    QSignalSpy triggered(form.Find<QAction>(action), &QAction::triggered);
    QTest::keyClick(target, Qt::Key(key));
    // Each key must trigger its action exactly once from whichever child has focus, even a name
    // box or a grid.
    QCOMPARE(triggered.count(), 1);
}

QTEST_MAIN(MainFormUiTest)
#include "mainform_ui_test.moc"
