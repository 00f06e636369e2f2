// The board of the scoring window while legs are played through the
// keyboard: the score labels, the darts of the player on turn, the average
// displays, the two grids with their pink cells, the entry box's colour,
// undo back to the start and new games that change the opener.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// What the user sees of the match.
struct Board {
    QString label1;
    QString label2;
    bool image1 = false;
    bool image2 = false;
    QString average1;
    QString average2;
    int rows = 0;
    QStringList lastRow; // e1, h1 in DBGrid1, then e2, h2 in DBGrid2

    friend bool operator==(const Board&, const Board&) = default;
};

Board ReadBoard(const Components& c)
{
    Board board{c.Label1->text(),  c.Label2->text(),  c.Image1->isVisible(),          c.Image2->isVisible(),
                c.DBText1->text(), c.DBText2->text(), c.DBGrid1->model()->rowCount(), {}};
    if (board.rows > 0) {
        const int last = board.rows - 1;
        board.lastRow = QStringList{CellText(*c.DBGrid1, last, 0), CellText(*c.DBGrid1, last, 1),
                                    CellText(*c.DBGrid2, last, 0), CellText(*c.DBGrid2, last, 1)};
    }
    return board;
}

QString Describe(const Board& b)
{
    return QStringLiteral("%1 | %2, darts %3/%4, averages '%5' '%6', %7 rows, last [%8]")
        .arg(b.label1, b.label2)
        .arg(b.image1)
        .arg(b.image2)
        .arg(b.average1, b.average2)
        .arg(b.rows)
        .arg(b.lastRow.join(QLatin1Char(',')));
}

QColor BoxColour(const Components& c) { return c.EditEx1->palette().color(QPalette::Active, QPalette::Base); }

// The last row lies wholly inside the grid's viewport.
bool ShowsLastRow(const kelvra::TThemeDBGrid& grid)
{
    const int rows = grid.model()->rowCount();
    if (rows == 0)
        return grid.verticalScrollBar()->value() == 0;
    const QRect last = grid.visualRect(grid.model()->index(rows - 1, 0));
    return last.isValid() && grid.viewport()->rect().contains(last);
}

} // namespace

class MainFormBoardTest : public WindowTest {
    Q_OBJECT

private slots:

    void FirstShowingShowsTheStartScores();
    void WholeLegThroughTheKeyboardAndUndoBackDown();
    void NewGameAlternatesTheOpener();
    void CellsOfAHundredOrMoreArePink_data();
    void CellsOfAHundredOrMoreArePink();
    void GridsShowTheLastRowAfterEveryChange();
};

void MainFormBoardTest::FirstShowingShowsTheStartScores()
{
    const Board expected{"501", "501", true, false, "", "", 0, {}};
    QCOMPARE(ReadBoard(c), expected);
    QVERIFY(c.EditEx1->text().isEmpty());
    QCOMPARE(BoxColour(c), WindowColour());
    QVERIFY(!c.Panel4->isVisible());
    QCOMPARE(c.DBGrid2->model()->rowCount(), 0);
    QCOMPARE(c.ComboBox1->currentText(), QStringLiteral("Játékos 1."));
    QCOMPARE(c.ComboBox2->currentText(), QStringLiteral("Játékos 2."));
}

void MainFormBoardTest::WholeLegThroughTheKeyboardAndUndoBackDown()
{
    // 501 with exact checkout, player 1 opening. Each step is typed into the
    // entry box and entered with the Enter key.
    struct Step {
        const char* visit;
        Board board;
        bool red;         // the entry box's colour after the visit
        const char* text; // the entry box's text after the visit
    };
    const Step steps[] = {
        {"60", {"441", "501", false, true, "60", "", 1, {"60", "441", "", ""}}, false, ""},
        {"100", {"441", "401", true, false, "60", "100", 1, {"60", "441", "100", "401"}}, false, ""},
        // Over 180: refused, nothing recorded, the box turns red and keeps the text.
        {"181", {"441", "401", true, false, "60", "100", 1, {"60", "441", "100", "401"}}, true, "181"},
        {"180", {"261", "401", false, true, "120", "", 2, {"180", "261", "", ""}}, false, ""},
        {"140", {"261", "261", true, false, "120", "120", 2, {"180", "261", "140", "261"}}, false, ""},
        {"180", {"81", "261", false, true, "140", "", 3, {"180", "81", "", ""}}, false, ""},
        {"180", {"81", "81", true, false, "140", "140", 3, {"180", "81", "180", "81"}}, false, ""},
        // A bust: more than the score still needed counts as 0, the box turns red.
        {"90", {"81", "81", false, true, "105", "", 4, {"0", "81", "", ""}}, true, ""},
        {"60", {"81", "21", true, false, "105", "120", 4, {"0", "81", "60", "21"}}, false, ""},
        {"81", {"0", "21", false, true, "100", "", 5, {"81", "0", "", ""}}, false, ""},
    };

    std::vector<Board> history{ReadBoard(c)};
    for (const Step& step : steps) {
        TypeVisit(c, QString::fromLatin1(step.visit));
        const Board board = ReadBoard(c);
        QVERIFY2(board == step.board,
                 qPrintable(QStringLiteral("after %1: %2, expected %3")
                                .arg(QLatin1String(step.visit), Describe(board), Describe(step.board))));
        QCOMPARE(BoxColour(c), step.red ? Red : WindowColour());
        QCOMPARE(c.EditEx1->text(), QString::fromLatin1(step.text));
        if (step.text[0] != '\0')
            QCOMPARE(c.EditEx1->selectedText(), c.EditEx1->text());
        QVERIFY(ShowsLastRow(*c.DBGrid1));
        QVERIFY(ShowsLastRow(*c.DBGrid2));
        if (!(board == history.back()))
            history.push_back(board);
    }

    // F8 takes the visits back one by one, each time showing the board as it
    // was before that visit, down to the empty sheet; then it does nothing.
    history.pop_back();
    while (!history.empty()) {
        QTest::keyClick(c.EditEx1, Qt::Key_F8);
        const Board board = ReadBoard(c);
        QVERIFY2(
            board == history.back(),
            qPrintable(QStringLiteral("%1, expected %2").arg(Describe(board), Describe(history.back()))));
        QVERIFY(c.EditEx1->text().isEmpty());
        history.pop_back();
    }
    QTest::keyClick(c.EditEx1, Qt::Key_F8);
    QCOMPARE(ReadBoard(c), (Board{"501", "501", true, false, "", "", 0, {}}));
}

void MainFormBoardTest::NewGameAlternatesTheOpener()
{
    TypeVisit(c, QStringLiteral("100"));
    TypeVisit(c, QStringLiteral("200")); // refused: the box turns red
    QCOMPARE(BoxColour(c), Red);

    // Ins: player 2 opens the new leg, on an empty sheet.
    QTest::keyClick(c.EditEx1, Qt::Key_Insert);
    QCOMPARE(ReadBoard(c), (Board{"501", "501", false, true, "", "", 0, {}}));
    QVERIFY(c.EditEx1->text().isEmpty());
    TypeVisit(c, QStringLiteral("45"));
    QCOMPARE(ReadBoard(c), (Board{"501", "456", true, false, "", "45", 1, {"", "", "45", "456"}}));
    QCOMPARE(BoxColour(c), WindowColour());
    TypeVisit(c, QStringLiteral("26"));
    QCOMPARE(ReadBoard(c), (Board{"475", "456", false, true, "26", "45", 1, {"26", "475", "45", "456"}}));

    // F3: player 1 opens again.
    QTest::keyClick(c.EditEx1, Qt::Key_F3);
    QCOMPARE(ReadBoard(c), (Board{"501", "501", true, false, "", "", 0, {}}));
    TypeVisit(c, QStringLiteral("7"));
    QCOMPARE(ReadBoard(c), (Board{"494", "501", false, true, "7", "", 1, {"7", "494", "", ""}}));
}

void MainFormBoardTest::CellsOfAHundredOrMoreArePink_data()
{
    // Visits of the first round, player 1 first; an empty text for player 2
    // leaves his half of the row empty. undoLast takes the last visit back.
    QTest::addColumn<QString>("visit1");
    QTest::addColumn<QString>("visit2");
    QTest::addColumn<bool>("undoLast");
    QTest::addColumn<bool>("pink1");
    QTest::addColumn<bool>("pink2");
    QTest::newRow("99 is not tinted") << "99"
                                      << "99" << false << false << false;
    QTest::newRow("100 and 180 are pink") << "100"
                                          << "180" << false << true << true;
    QTest::newRow("player 1 100, player 2 60: halves tinted apart") << "100"
                                                                    << "60" << false << true << false;
    QTest::newRow("player 1 60, player 2 100") << "60"
                                               << "100" << false << false << true;
    QTest::newRow("minus 20 is not tinted") << "-20"
                                            << "140" << false << false << true;
    QTest::newRow("empty visit not thrown yet") << "120"
                                                << "" << false << true << false;
    QTest::newRow("empty visit cleared by undo") << "100"
                                                 << "160" << true << true << false;
}

void MainFormBoardTest::CellsOfAHundredOrMoreArePink()
{
    QFETCH(QString, visit1);
    QFETCH(QString, visit2);
    QFETCH(bool, undoLast);
    QFETCH(bool, pink1);
    QFETCH(bool, pink2);

    TypeVisit(c, visit1);
    if (!visit2.isEmpty())
        TypeVisit(c, visit2);
    if (undoLast)
        QTest::keyClick(c.EditEx1, Qt::Key_F8);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(CellText(*c.DBGrid1, 0, 0), visit1);
    QCOMPARE(CellText(*c.DBGrid2, 0, 0), undoLast ? QString() : visit2);
    for (int column : {0, 1}) {
        QCOMPARE(CellFill(*c.DBGrid1, 0, column), pink1 ? PinkTint : WindowColour());
        QCOMPARE(CellFill(*c.DBGrid2, 0, column), pink2 ? PinkTint : WindowColour());
    }
    if (visit2.isEmpty() || undoLast)
        QVERIFY(CellText(*c.DBGrid2, 0, 1).isEmpty());
}

void MainFormBoardTest::GridsShowTheLastRowAfterEveryChange()
{
    // Far more rounds than the grids have room for; a 0 never busts.
    for (int round = 0; round < 40; ++round) {
        TypeVisit(c, QStringLiteral("0"));
        QVERIFY(ShowsLastRow(*c.DBGrid1));
        QVERIFY(ShowsLastRow(*c.DBGrid2));
        TypeVisit(c, QStringLiteral("0"));
        QVERIFY(ShowsLastRow(*c.DBGrid1));
        QVERIFY(ShowsLastRow(*c.DBGrid2));
    }
    QVERIFY(c.DBGrid1->verticalScrollBar()->value() > 0);
    QTest::keyClick(c.EditEx1, Qt::Key_F8);
    QTest::keyClick(c.EditEx1, Qt::Key_F8);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 39);
    QVERIFY(ShowsLastRow(*c.DBGrid1));
    QVERIFY(ShowsLastRow(*c.DBGrid2));
    // A larger window shows more rows and still the last one.
    window->resize(window->width(), window->height() + 200);
    QCoreApplication::processEvents();
    QVERIFY(ShowsLastRow(*c.DBGrid1));
    QTest::keyClick(c.EditEx1, Qt::Key_Insert);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 0);
    QVERIFY(ShowsLastRow(*c.DBGrid1));
    QVERIFY(ShowsLastRow(*c.DBGrid2));
}

KELVRA_MAINFORM_TEST_MAIN(MainFormBoardTest)
#include "mainform_board_test.moc"
