// The grid's row and title heights follow its fonts, however often a font
// changes before the grid is first polished.
// SPDX-License-Identifier: MIT

#include "dbgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

using namespace kelvra;
using enum DBGridOption;

class DBGridFontsTest : public QObject {
    Q_OBJECT

private slots:
    void RowsFollowTheLastFont_data();
    void RowsFollowTheLastFont();
    void TitleRowFollowsTheTitleFontOnceShown_data();
    void TitleRowFollowsTheTitleFontOnceShown();
};

namespace {

// A pixel size keeps the metrics free of the screen's dots per inch.
QFont FontOfPixels(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

void DBGridFontsTest::RowsFollowTheLastFont_data()
{
    QTest::addColumn<bool>("polishedFirst");
    QTest::addColumn<QList<int>>("pixels");
    QTest::addColumn<bool>("rowLines");
    QTest::newRow("one font before the polish") << false << QList<int>{37} << true;
    // Only the last of several fonts set before the first polish may count: {12, 13, 37} must size
    // rows for 37 pixels.
    QTest::newRow("three fonts before the polish") << false << QList<int>{12, 13, 37} << true;
    QTest::newRow("fonts before the polish, no row lines") << false << QList<int>{13, 21} << false;
    QTest::newRow("one font after the polish") << true << QList<int>{37} << true;
    QTest::newRow("fonts after the polish") << true << QList<int>{64, 15} << false;
}

void DBGridFontsTest::RowsFollowTheLastFont()
{
    QFETCH(bool, polishedFirst);
    QFETCH(QList<int>, pixels);
    QFETCH(bool, rowLines);
    TDBGrid grid;
    grid.SetOptions(rowLines ? DBGridOptions(dgRowLines) : DBGridOptions());
    // Polishing first makes the fonts arrive as changes to a grid that is already polished.
    if (polishedFirst)
        grid.ensurePolished();
    for (const int size : pixels)
        grid.setFont(FontOfPixels(size));
    grid.ensurePolished();
    // A row is the font's height plus 3, plus 1 more with row lines: with dgRowLines, 4 above the
    // height of the last font.
    const int expected = QFontMetrics(FontOfPixels(pixels.back())).height() + 3 + (rowLines ? 1 : 0);
    QCOMPARE(grid.verticalHeader()->defaultSectionSize(), expected);
}

void DBGridFontsTest::TitleRowFollowsTheTitleFontOnceShown_data()
{
    QTest::addColumn<bool>("titlesFirst");
    QTest::addColumn<int>("titlePixels");
    QTest::newRow("titles shown from the start") << true << 12;
    QTest::newRow("titles shown after the font was set") << false << 12;
    QTest::newRow("a large title font shown later") << false << 30;
}

void DBGridFontsTest::TitleRowFollowsTheTitleFontOnceShown()
{
    QFETCH(bool, titlesFirst);
    QFETCH(int, titlePixels);
    TDBGrid grid;
    // In two rows the title font is set while titles are hidden; turning them on afterwards must
    // still size the title row to that font.
    grid.SetOptions(titlesFirst ? DBGridOptions(dgTitles | dgRowLines) : DBGridOptions(dgRowLines));
    grid.SetTitleFont(FontOfPixels(titlePixels));
    if (!titlesFirst)
        grid.SetOptions(dgTitles | dgRowLines);
    // The title row is the title font's height plus 4, plus 1, with row lines on in every row.
    const int expected = QFontMetrics(FontOfPixels(titlePixels)).height() + 4 + 1;
    QCOMPARE(grid.horizontalHeader()->sizeHint().height(), expected);
}

QTEST_MAIN(DBGridFontsTest)
#include "dbgrid_fonts_test.moc"
