// The entry box with its own text alignment.

#include "editex.h"

#include <QApplication>
#include <QTest>

using namespace kelvra;

namespace {

// The horizontal extent of the dark (text) pixels of a shown box.
QRect TextBox(QLineEdit& box)
{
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
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

class EditExTest : public QObject {
    Q_OBJECT

private slots:
    void NewBoxIsLeftLikePlainLineEdit();
    void SettingSameValueLeavesBoxAlone();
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
    QCOMPARE(box.alignment(), plain.alignment());
}

void EditExTest::SettingSameValueLeavesBoxAlone()
{
    TEditEx box;
    box.ChangeAlignment(TAlignment::taCenter);
    QCOMPARE(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Someone set Qt's alignment behind the property's back; the same value again
    // must not touch the box.
    box.QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box.ChangeAlignment(TAlignment::taCenter);
    QCOMPARE(box.alignment(), Qt::AlignRight | Qt::AlignVCenter);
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
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, qtAlignment);
    QCOMPARE(box->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    ShowBox(window);
    const QRect text = TextBox(*box);
    QVERIFY(!text.isEmpty());
    const int width = box->width();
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
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("501"));
    box->setSelection(1, 2);
    const QRect before = TextBox(*box);

    box->ChangeAlignment(TAlignment::taRightJustify);

    QCOMPARE(box->text(), QStringLiteral("501"));
    QCOMPARE(box->selectedText(), QStringLiteral("01"));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QRect after = TextBox(*box);
    QVERIFY(before.left() < box->width() / 4);
    QVERIFY(after.left() > box->width() / 2);
}

void EditExTest::PropertyByNameAndInvalidValues()
{
    TEditEx box;
    QCOMPARE(box.property("Alignment").value<TAlignment>(), TAlignment::taLeftJustify);
    QVERIFY(box.setProperty("Alignment", QVariant::fromValue(TAlignment::taCenter)));
    QCOMPARE(box.Alignment(), TAlignment::taCenter);
    box.setAlignment(TAlignment::taRightJustify); // the setter a Designer form calls
    QCOMPARE(box.Alignment(), TAlignment::taRightJustify);
    // A stored value outside the enumeration changes nothing.
    box.ChangeAlignment(static_cast<TAlignment>(7));
    QCOMPARE(box.Alignment(), TAlignment::taRightJustify);
    QCOMPARE(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

QTEST_MAIN(EditExTest)
#include "editex_test.moc"
