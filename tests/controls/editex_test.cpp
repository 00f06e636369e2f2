// The entry box with its own text alignment.
// SPDX-License-Identifier: MIT

#include "editex.h"

#include <QApplication>
#include <QTest>

using namespace kelvra;

namespace {

// The horizontal extent of the dark (text) pixels of a shown box.
QRect TextBox(QLineEdit& box)
{
    // grab renders the box as shown; every pixel whose red, green and blue sum to under 300 counts
    // as text, and the rect grows to cover them all, staying empty when none qualify.
    const QImage image = box.grab().toImage();
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 300)
                found = found.united(QRect(x, y, 1, 1));
        }
    return found;
}

void ShowBox(QWidget& window)
{
    window.resize(240, 40);
    window.show();
    // A failed QVERIFY returns only from this helper, so the calling test keeps running after it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// The ways a centred alignment can reach the box.
enum class Path { QtPropertyByName, QLineEditPointer, QtSetterOnBox, OwnPropertyByName };

} // namespace

class EditExTest : public QObject {
    Q_OBJECT

private slots:
    void NewBoxIsLeftLikePlainLineEdit();
    void SettingSameValueLeavesBoxAlone();
    void EveryPathKeepsPropertyAndShownAlignmentTogether_data();
    void EveryPathKeepsPropertyAndShownAlignmentTogether();
    void QtAlignmentsReadAsShown_data();
    void QtAlignmentsReadAsShown();
    void AlignmentSetBeforeShowingPlacesText_data();
    void AlignmentSetBeforeShowingPlacesText();
    void ChangeOnShownFocusedBoxKeepsTextSelectionAndFocus();
    void PropertyByNameAndInvalidValues();
};

void EditExTest::NewBoxIsLeftLikePlainLineEdit()
{
    TEditEx box;
    QLineEdit plain;
    QCOMPARE(box.Alignment(), TAlignment::taLeftJustify);
    // The box's Qt alignment must also equal that of a fresh QLineEdit.
    QCOMPARE(box.alignment(), plain.alignment());
}

void EditExTest::SettingSameValueLeavesBoxAlone()
{
    TEditEx box;
    // Qt's own setter is called past the box; the box's change must then see centre already shown
    // and leave AlignTop in place.
    box.QLineEdit::setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    box.ChangeAlignment(TAlignment::taCenter);
    QCOMPARE(box.alignment(), Qt::AlignHCenter | Qt::AlignTop);
}

void EditExTest::EveryPathKeepsPropertyAndShownAlignmentTogether_data()
{
    QTest::addColumn<Path>("path");
    QTest::newRow("Qt's property by name") << Path::QtPropertyByName;
    QTest::newRow("Qt's setter through a QLineEdit pointer") << Path::QLineEditPointer;
    QTest::newRow("Qt's setter on the box") << Path::QtSetterOnBox;
    QTest::newRow("own property by name") << Path::OwnPropertyByName;
}

void EditExTest::EveryPathKeepsPropertyAndShownAlignmentTogether()
{
    QFETCH(Path, path);
    QWidget window;
    auto* box = new TEditEx(&window);
    box->setGeometry(10, 5, 200, 30);
    box->setText(QStringLiteral("1234"));
    switch (path) {
    case Path::QtPropertyByName:
        // setProperty gives true only when the property exists and takes the value.
        QVERIFY(box->setProperty("alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignCenter))));
        break;
    // setAlignment is not virtual, so through a QLineEdit pointer this reaches Qt's setter
    // directly, and the box's Alignment must still read centre.
    case Path::QLineEditPointer: static_cast<QLineEdit*>(box)->setAlignment(Qt::AlignCenter); break;
    case Path::QtSetterOnBox: box->setAlignment(Qt::AlignCenter); break;
    case Path::OwnPropertyByName:
        QVERIFY(box->setProperty("Alignment", QVariant::fromValue(TAlignment::taCenter)));
        break;
    }
    QCOMPARE(box->Alignment(), TAlignment::taCenter);
    ShowBox(window);
    // The text's middle must lie within 3 pixels of the box's half width.
    QVERIFY2(std::abs(TextBox(*box).center().x() - box->width() / 2) <= 3, "the text is not centred");

    // Back to the left edge: the change is seen, whatever path set the centre.
    box->ChangeAlignment(TAlignment::taLeftJustify);
    QCOMPARE(box->Alignment(), TAlignment::taLeftJustify);
    // The horizontal and vertical parts are checked apart: the left change keeps a vertical
    // centre.
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(box->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    QVERIFY2(TextBox(*box).left() < box->width() / 4, "the text did not move to the left edge");
}

void EditExTest::QtAlignmentsReadAsShown_data()
{
    QTest::addColumn<Qt::Alignment>("qtAlignment");
    QTest::addColumn<TAlignment>("expected");
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft) << TAlignment::taLeftJustify;
    QTest::newRow("no horizontal flag") << Qt::Alignment(Qt::AlignVCenter) << TAlignment::taLeftJustify;
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << TAlignment::taRightJustify;
    // AlignAbsolute does not change the reading: absolute right is still right.
    QTest::newRow("absolute right") << (Qt::AlignRight | Qt::AlignAbsolute) << TAlignment::taRightJustify;
    QTest::newRow("centre") << Qt::Alignment(Qt::AlignCenter) << TAlignment::taCenter;
    QTest::newRow("justify shows left") << Qt::Alignment(Qt::AlignJustify) << TAlignment::taLeftJustify;
}

void EditExTest::QtAlignmentsReadAsShown()
{
    QFETCH(Qt::Alignment, qtAlignment);
    QFETCH(TAlignment, expected);
    // AlignmentFromQt reads only what the box shows, with no box needed.
    QCOMPARE(AlignmentFromQt(qtAlignment), expected);
}

void EditExTest::AlignmentSetBeforeShowingPlacesText_data()
{
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<Qt::Alignment>("qtAlignment");
    QTest::newRow("left") << TAlignment::taLeftJustify << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("right") << TAlignment::taRightJustify << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("centre") << TAlignment::taCenter << Qt::Alignment(Qt::AlignHCenter);
}

void EditExTest::AlignmentSetBeforeShowingPlacesText()
{
    QFETCH(TAlignment, alignment);
    QFETCH(Qt::Alignment, qtAlignment);
    QWidget window;
    auto* box = new TEditEx(&window);
    box->setGeometry(10, 5, 200, 30);
    box->setText(QStringLiteral("1234"));
    box->ChangeAlignment(alignment);
    QCOMPARE(box->Alignment(), alignment);
    // The Qt alignment carries the matching horizontal flag together with AlignVCenter.
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, qtAlignment);
    QCOMPARE(box->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    ShowBox(window);
    const QRect text = TextBox(*box);
    QVERIFY(!text.isEmpty());
    const int width = box->width();
    // Left text must start in the first quarter, right text end past three quarters, and centred
    // text have its middle within 3 pixels of the half width: for a 200-pixel-wide box, before 50,
    // after 150, or between 97 and 103.
    if (alignment == TAlignment::taLeftJustify)
        QVERIFY2(text.left() < width / 4, qPrintable(QString::number(text.left())));
    else if (alignment == TAlignment::taRightJustify)
        QVERIFY2(text.right() > 3 * width / 4, qPrintable(QString::number(text.right())));
    else
        QVERIFY2(std::abs(text.center().x() - width / 2) <= 3,
                 qPrintable(QString::number(text.center().x())));
}

void EditExTest::ChangeOnShownFocusedBoxKeepsTextSelectionAndFocus()
{
    QWidget window;
    auto* box = new TEditEx(&window);
    box->setGeometry(10, 5, 200, 30);
    ShowBox(window);
    // The window is made active so setFocus takes; QTRY_VERIFY polls until focus arrives.
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("501"));
    // Selecting from position 1 for 2 characters picks "01" out of "501".
    box->setSelection(1, 2);
    const QRect before = TextBox(*box);

    box->ChangeAlignment(TAlignment::taRightJustify);

    QCOMPARE(box->text(), QStringLiteral("501"));
    QCOMPARE(box->selectedText(), QStringLiteral("01"));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QRect after = TextBox(*box);
    // The text moves from the left quarter to beyond the half width, with the text, selection and
    // focus kept.
    QVERIFY(before.left() < box->width() / 4);
    QVERIFY(after.left() > box->width() / 2);
}

void EditExTest::PropertyByNameAndInvalidValues()
{
    TEditEx box;
    QCOMPARE(box.property("Alignment").value<TAlignment>(), TAlignment::taLeftJustify);
    QVERIFY(box.setProperty("Alignment", QVariant::fromValue(TAlignment::taCenter)));
    QCOMPARE(box.Alignment(), TAlignment::taCenter);
    // This is the TAlignment overload of setAlignment.
    box.setAlignment(TAlignment::taRightJustify); // the setter a Designer form calls
    QCOMPARE(box.Alignment(), TAlignment::taRightJustify);
    // A stored value outside the enumeration changes nothing.
    box.ChangeAlignment(static_cast<TAlignment>(7));
    QCOMPARE(box.Alignment(), TAlignment::taRightJustify);
    QCOMPARE(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

QTEST_MAIN(EditExTest)
#include "editex_test.moc"
