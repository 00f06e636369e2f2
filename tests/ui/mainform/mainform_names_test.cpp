// The player-name boxes: what a user types there stays in the box only;
// Enter adds nothing to the box's drop-down list and records no visit.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include <QLineEdit>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Types `text` key by key, as a keyboard with its accented letters does:
// QTest::keyClicks() knows only ASCII.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    }
}

} // namespace

class MainFormNamesTest : public WindowTest {
    Q_OBJECT

private slots:
    void NameStaysInTheBoxOnly_data();
    void NameStaysInTheBoxOnly();
};

void MainFormNamesTest::NameStaysInTheBoxOnly_data()
{
    QTest::addColumn<int>("tabs");          // Tab presses from the entry box to the name box
    QTest::addColumn<QStringList>("names"); // each typed over the box's text, then Enter
    QTest::addColumn<int>("key");
    QTest::newRow("a name in ComboBox1") << 1 << QStringList{"Kovács Pál"} << int(Qt::Key_Return);
    QTest::newRow("a name in ComboBox2") << 2 << QStringList{"Szabó Éva"} << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << 1 << QStringList{"Kovács Pál"} << int(Qt::Key_Enter);
    QTest::newRow("one name after another")
        << 2 << QStringList{"Anna", "Béla", "Cecília"} << int(Qt::Key_Return);
    QTest::newRow("the same name twice") << 1 << QStringList{"Anna", "Anna"} << int(Qt::Key_Return);
    QTest::newRow("digits are a name, not a visit") << 1 << QStringList{"60"} << int(Qt::Key_Return);
    QTest::newRow("an emptied box") << 2 << QStringList{""} << int(Qt::Key_Return);
}

void MainFormNamesTest::NameStaysInTheBoxOnly()
{
    QFETCH(int, tabs);
    QFETCH(QStringList, names);
    QFETCH(int, key);

    QTest::keyClicks(c.EditEx1, QStringLiteral("45"));
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (box == nullptr && QApplication::focusWidget() != nullptr)
        box = qobject_cast<QComboBox*>(QApplication::focusWidget()->parentWidget());
    QVERIFY(box != nullptr);
    QCOMPARE(box, tabs == 1 ? c.ComboBox1 : c.ComboBox2);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

    for (const QString& name : names) {
        QWidget* typedInto = QApplication::focusWidget();
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typedInto, Qt::Key_Backspace);
        Type(typedInto, name);
        QTest::keyClick(typedInto, static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->currentText(), name);
        QCOMPARE(box->lineEdit()->text(), name);
    }
    // Enter there is nothing of the window's own: no visit, the entry box
    // untouched, the focus left in the name box.
    QCOMPARE(c.DBGrid1->model()->rowCount(), 0);
    QCOMPARE(c.Label1->text(), QStringLiteral("501"));
    QCOMPARE(c.EditEx1->text(), QStringLiteral("45"));
    QVERIFY(c.Image1->isVisible());
    QVERIFY(box->hasFocus());
    // The other name box keeps its own text.
    QComboBox* other = box == c.ComboBox1 ? c.ComboBox2 : c.ComboBox1;
    QCOMPARE(other->currentText(),
             other == c.ComboBox1 ? QStringLiteral("Játékos 1.") : QStringLiteral("Játékos 2."));
    QCOMPARE(other->count(), 0);
}

KELVRA_MAINFORM_TEST_MAIN(MainFormNamesTest)

#include "mainform_names_test.moc"
