// Keys, clicks and focus in the scoring window: Enter in either entry box,
// the "OK" button, the window-wide shortcuts, clicks into the grids and the
// tab order.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include <QSignalSpy>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Narrows the result of FindInWindow with qobject_cast, so a name that resolves to a non-widget
// object or to nothing gives nullptr.
QWidget* ByName(const QWidget& window, const QString& name)
{
    return qobject_cast<QWidget*>(FindInWindow(window, name));
}

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data fills the rows for the slot of the
// same name, which then runs once per row.
class MainFormKeysTest : public WindowTest {
    Q_OBJECT

private slots:

    void FocusStartsInTheEntryBox();
    void EnterRecordsTheVisitTypedInTheEntryBox_data();
    void EnterRecordsTheVisitTypedInTheEntryBox();
    void OkRecordsAndLeavesTheFocusWhereItWas_data();
    void OkRecordsAndLeavesTheFocusWhereItWas();
    void ShortcutsActBeforeTheFocusedControl_data();
    void ShortcutsActBeforeTheFocusedControl();
    void ClickIntoAGridHandsTheFocusBack_data();
    void ClickIntoAGridHandsTheFocusBack();
    void TabStopsInOrder();
    void TabMoves_data();
    void TabMoves();
};

// No key or click is sent here, so this checks the focus the window has right after it is shown.
void MainFormKeysTest::FocusStartsInTheEntryBox()
{
    QCOMPARE(QApplication::focusWidget(), c.EditEx1);
    QVERIFY(c.EditEx1->hasFocus());
}

void MainFormKeysTest::EnterRecordsTheVisitTypedInTheEntryBox_data()
{
    QTest::addColumn<QString>("visit"); // typed into EditEx1 first
    QTest::addColumn<QString>("where"); // the control Enter is pressed in
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("recorded"); // -1: nothing recorded
    QTest::newRow("Enter in EditEx1") << "60"
                                      << "EditEx1" << int(Qt::Key_Return) << 60;
    QTest::newRow("keypad Enter in EditEx1") << "60"
                                             << "EditEx1" << int(Qt::Key_Enter) << 60;
    // Enter in Edit1 records what EditEx1 holds, not Edit1's own text: 45 is expected in the grid.
    QTest::newRow("Enter in Edit1 records the entry box's visit") << "45"
                                                                  << "Edit1" << int(Qt::Key_Return) << 45;
    // An empty entry box is recorded as 0, so player 1's label is expected to stay at 501 - 0 =
    // 501.
    QTest::newRow("Enter in Edit1 with an empty entry box records 0") << ""
                                                                      << "Edit1" << int(Qt::Key_Return) << 0;
    // A name box swallows Enter: no row is added and player 1 stays on turn.
    QTest::newRow("Enter in a name box records nothing") << "60"
                                                         << "ComboBox1" << int(Qt::Key_Return) << -1;
    QTest::newRow("another key in EditEx1 records nothing") << "60"
                                                            << "EditEx1" << int(Qt::Key_Space) << -1;
}

void MainFormKeysTest::EnterRecordsTheVisitTypedInTheEntryBox()
{
    QFETCH(QString, visit);
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(int, recorded);

    // F6 is pressed in every row, not only the Edit1 rows, so each row starts with the same window
    // state and Edit1 is shown and can take the focus.
    QTest::keyClick(c.EditEx1, Qt::Key_F6); // shows the settings panel with Edit1
    QVERIFY(c.Panel4->isVisible());
    QTest::keyClicks(c.EditEx1, visit);
    QWidget* target = ByName(*window, where);
    QVERIFY(target);
    // TabFocusReason gives the control the focus as if it had been reached by keyboard.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    if (target == c.Edit1) {
        // A new start score typed there is neither applied nor saved by Enter.
        c.Edit1->selectAll();
        QTest::keyClicks(c.Edit1, QStringLiteral("301"));
    }
    // Key_Enter is the keypad key, so it is sent with KeypadModifier as a real keypad press
    // carries it; Key_Return goes without modifiers.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);

    // For the -1 rows the grid stays empty and Image1 stays shown, meaning player 1 is still on
    // turn.
    if (recorded < 0) {
        QCOMPARE(c.DBGrid1->model()->rowCount(), 0);
        QVERIFY(c.Image1->isVisible());
        return;
    }
    QCOMPARE(c.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(CellText(*c.DBGrid1, 0, 0), QString::number(recorded));
    // Player 1's label drops by the recorded visit, e.g. 501 - 45 = 456; player 2's label stays at
    // 501 because player 2 has not thrown.
    QCOMPARE(c.Label1->text(), QString::number(501 - recorded));
    QCOMPARE(c.Label2->text(), QStringLiteral("501"));
    QVERIFY(c.Image2->isVisible()); // the turn passed
    QVERIFY(c.EditEx1->text().isEmpty());
    // The start score is read from the match itself, not only from the labels, to show the 301
    // typed into Edit1 was not applied.
    QCOMPARE(window->Match().GetStartScore(), 501);
    // Recording must not move the focus out of the control that received the key.
    QCOMPARE(target->hasFocus(), true);
    if (target == c.Edit1)
        QCOMPARE(c.Edit1->text(), QStringLiteral("301"));
}

void MainFormKeysTest::OkRecordsAndLeavesTheFocusWhereItWas_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("focus in the entry box") << "EditEx1";
    QTest::newRow("focus in a name box") << "ComboBox2";
}

void MainFormKeysTest::OkRecordsAndLeavesTheFocusWhereItWas()
{
    QFETCH(QString, focus);
    QTest::keyClicks(c.EditEx1, QStringLiteral("60"));
    QWidget* focused = ByName(*window, focus);
    focused->setFocus(Qt::TabFocusReason);
    // SpeedButton2 is the "OK" button, clicked with the mouse while another control holds the
    // focus.
    QTest::mouseClick(c.SpeedButton2, Qt::LeftButton);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(CellText(*c.DBGrid1, 0, 0), QStringLiteral("60"));
    // 501 - 60 = 441.
    QCOMPARE(c.Label1->text(), QStringLiteral("441"));
    QCOMPARE(QApplication::focusWidget(), focused);
    // A refused visit by "OK" also leaves the focus alone.
    QTest::keyClicks(c.EditEx1, QStringLiteral("999"));
    QTest::mouseClick(c.SpeedButton2, Qt::LeftButton);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 1);
    // The refused 999 adds no row and turns the entry box's base colour red.
    QCOMPARE(c.EditEx1->palette().color(QPalette::Base), Red);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void MainFormKeysTest::ShortcutsActBeforeTheFocusedControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    // Every shortcut is tried from both the entry box and a name box; addRow formats the row tag
    // with %s, and action is the object name of the QAction expected to fire.
    for (const char* focus : {"EditEx1", "ComboBox2"}) {
        const QString where = QString::fromLatin1(focus);
        QTest::addRow("Ins in %s: new game", focus) << where << int(Qt::Key_Insert) << "aUj";
        QTest::addRow("F3 in %s: new game", focus) << where << int(Qt::Key_F3) << "aUj";
        QTest::addRow("F8 in %s: undo", focus) << where << int(Qt::Key_F8) << "aTorol";
        QTest::addRow("F6 in %s: settings panel", focus) << where << int(Qt::Key_F6) << "aBeallit";
    }
}

void MainFormKeysTest::ShortcutsActBeforeTheFocusedControl()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, action);

    // One visit is recorded first so undo and new game have a row to remove.
    TypeVisit(c, QStringLiteral("60"));
    QWidget* focused = ByName(*window, focus);
    focused->setFocus(Qt::TabFocusReason);
    // 45 is left pending in the box to see whether each shortcut clears it or keeps it.
    QTest::keyClicks(c.EditEx1, QStringLiteral("45"));
    const QString focusedText = focused == c.EditEx1 ? c.EditEx1->text() : c.ComboBox2->currentText();
    auto* triggered = qobject_cast<QAction*>(FindInWindow(*window, action));
    QVERIFY(triggered);
    QSignalSpy spy(triggered, &QAction::triggered);
    // The two KeySpy objects count presses reaching the focused control and the entry box; zero in
    // both means the shortcut took the key before any control saw it.
    const KeySpy keys(*focused, key);
    const KeySpy boxKeys(*c.EditEx1, key);

    QTest::keyClick(focused, static_cast<Qt::Key>(key));

    // Exactly one trigger: the shortcut fires once and is not also handled a second way.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(keys.Presses(), 0);
    QCOMPARE(boxKeys.Presses(), 0);
    QCOMPARE(QApplication::focusWidget(), focused);
    if (action == QLatin1String("aUj")) {
        QCOMPARE(c.DBGrid1->model()->rowCount(), 0);
        QVERIFY(c.Image2->isVisible()); // player 2 opens the new leg
        QVERIFY(c.EditEx1->text().isEmpty());
    } else if (action == QLatin1String("aTorol")) {
        QCOMPARE(c.DBGrid1->model()->rowCount(), 0);
        QVERIFY(c.Image1->isVisible());
        QCOMPARE(c.Label1->text(), QStringLiteral("501"));
        QVERIFY(c.EditEx1->text().isEmpty());
    } else {
        QVERIFY(c.Panel4->isVisible());
        QCOMPARE(c.DBGrid1->model()->rowCount(), 1);
        // The key reached nothing: the box keeps its text and its cursor.
        QCOMPARE(c.EditEx1->text(), QStringLiteral("45"));
        // Cursor position 2 is the end of "45", so not even the cursor moved.
        QCOMPARE(c.EditEx1->cursorPosition(), 2);
    }
    // Keys such as Insert must not have changed the name box's text either.
    if (focused == c.ComboBox2)
        QCOMPARE(c.ComboBox2->currentText(), focusedText);
}

void MainFormKeysTest::ClickIntoAGridHandsTheFocusBack_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    // Rows cover the first, middle and last of the three rows, in both grids.
    QTest::newRow("first row of DBGrid1") << "DBGrid1" << 0;
    QTest::newRow("middle row of DBGrid2") << "DBGrid2" << 1;
    QTest::newRow("last row of DBGrid1") << "DBGrid1" << 2;
}

void MainFormKeysTest::ClickIntoAGridHandsTheFocusBack()
{
    QFETCH(QString, grid);
    QFETCH(int, row);
    auto* g = qobject_cast<kelvra::TThemeDBGrid*>(ByName(*window, grid));
    QVERIFY(g);
    // The visits alternate between players: player 1 throws 60, 80 and 26; player 2 throws 45 and
    // 41.
    for (const char* visit : {"60", "45", "80", "41", "26"})
        TypeVisit(c, QString::fromLatin1(visit));
    // Three rows; the last holds player 1's 26 alone.
    QCOMPARE(g->model()->rowCount(), 3);
    // Player 1's average: (60 + 80 + 26) / 3 = 166 / 3, about 55.3, shown as 55; player 2's shows
    // empty while the last row has no visit of theirs.
    QCOMPARE(c.DBText1->text(), QStringLiteral("55"));
    QCOMPARE(c.DBText2->text(), QString());

    // The click goes to the centre of the row's second cell and is sent to the viewport, because
    // item views take mouse events there.
    const QPoint inside = g->visualRect(g->model()->index(row, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, inside);

    // After the click the focus is back in the entry box, the grid holds no selection and the
    // clicked cells keep the window colour instead of a highlight.
    QCOMPARE(QApplication::focusWidget(), c.EditEx1);
    QVERIFY(!g->hasFocus());
    QVERIFY(!g->selectionModel()->hasSelection());
    for (int column : {0, 1})
        QCOMPARE(CellFill(*g, row, column), WindowColour());
    // The averages still show the last row, and F8 takes back its visit.
    QCOMPARE(c.DBText1->text(), QStringLiteral("55"));
    QCOMPARE(c.DBText2->text(), QString());
    // F8 still undoes player 1's 26, proving the click neither changed the current row nor
    // consumed the shortcut.
    QTest::keyClick(c.EditEx1, Qt::Key_F8);
    QCOMPARE(g->model()->rowCount(), 2);
    // 501 - 60 - 80 = 361.
    QCOMPARE(c.Label1->text(), QStringLiteral("361"));
    // Averages now: player 1 (60 + 80) / 2 = 70, player 2 (45 + 41) / 2 = 43.
    QCOMPARE(c.DBText1->text(), QStringLiteral("70"));
    QCOMPARE(c.DBText2->text(), QStringLiteral("43"));
}

void MainFormKeysTest::TabStopsInOrder()
{
    // The tab stops of the window, in the order the focus chain visits them.
    const QStringList expected{"EditEx1", "ComboBox1", "ComboBox2", "DBGrid1",
                               "DBGrid2", "CheckBox1", "Edit1"};
    QStringList order;
    QWidget* w = c.EditEx1;
    // Walks the whole focus chain once, starting and stopping at EditEx1.
    do {
        // Counts a widget only when it accepts Tab focus, belongs to this top-level window and
        // forwards no focus to a proxy, so each stop appears once; visibility is not checked,
        // which is why Edit1 and CheckBox1 appear while the settings panel is hidden.
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == window.get() && w->focusProxy() == nullptr)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != c.EditEx1);
    QCOMPARE(order, expected);
}

void MainFormKeysTest::TabMoves_data()
{
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab from the entry box") << false << "EditEx1" << false << "ComboBox1";
    QTest::newRow("Tab from ComboBox1") << false << "ComboBox1" << false << "ComboBox2";
    // DBGrid1 is the next stop after ComboBox2, yet the focus is expected to end in the entry box.
    QTest::newRow("Tab from ComboBox2 lands in the entry box through DBGrid1")
        << false << "ComboBox2" << false << "EditEx1";
    QTest::newRow("with settings shown, Tab from ComboBox2 still ends in the entry box")
        << true << "ComboBox2" << false << "EditEx1";
    // Going backwards from EditEx1 the previous stop is DBGrid2, and the focus again ends in the
    // entry box.
    QTest::newRow("Shift+Tab from the entry box comes back through DBGrid2")
        << false << "EditEx1" << true << "EditEx1";
    QTest::newRow("Shift+Tab from ComboBox1") << false << "ComboBox1" << true << "EditEx1";
    // The settings rows open the panel first, since Tab can only reach shown controls.
    QTest::newRow("Tab from CheckBox1") << true << "CheckBox1" << false << "Edit1";
    QTest::newRow("Shift+Tab from Edit1") << true << "Edit1" << true << "CheckBox1";
    QTest::newRow("Shift+Tab from CheckBox1 comes back through DBGrid2")
        << true << "CheckBox1" << true << "EditEx1";
}

void MainFormKeysTest::TabMoves()
{
    QFETCH(bool, settingsShown);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    if (settingsShown)
        QTest::keyClick(c.EditEx1, Qt::Key_F6);
    QCOMPARE(c.Panel4->isVisible(), settingsShown);
    QWidget* start = ByName(*window, from);
    // OtherFocusReason places the focus without it counting as a Tab move.
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);
    // Backtab is sent with Shift, the way a Shift+Tab press arrives from a real keyboard.
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), ByName(*window, to));
}

// The macro supplies the test's main; the .moc include is needed because a Q_OBJECT class is
// declared in this .cpp.
KELVRA_MAINFORM_TEST_MAIN(MainFormKeysTest)
#include "mainform_keys_test.moc"
