// Title hover and press tracking of the themed grid: real mouse events in, the
// tracking fields, the drawn title looks and the invalidated cells out.
// SPDX-License-Identifier: MIT

#include "gridtestsupport.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <optional>

using namespace kelvra;
using namespace kelvra::test;
using enum DBGridOption;

namespace {

// Checks how the themed data grid tracks its title cells under the pointer. It feeds mouse events
// and direct handler calls into a grid and then reads four things back: the tracking fields (hot
// column, pressed column, last cell, sizing and dragging flags), the look that LookOf reports, the
// look the recording style was asked to paint, and the cells each handler invalidated. In the
// state-table test, ReachState first puts title C into a starting look and Fire then applies one
// event to it. The invalidation test clears the grid's invalidated list after positioning the
// pointer, so only the cells of the handler under test are compared.
constexpr int C = 2; // the title under test: raw column 2, column object 1
// Title D sits right after C, so a move from C to D crosses from one title straight into the next.
constexpr int D = 3; // another title

// These are the starting looks of title C that ReachState builds. Pressed comes from a move onto C
// and then a press; the row tables expect that press to clear hot. PressedHot adds a later 2-pixel
// move over C, which marks it hot again. That hot mark only shows once something ends the press: a
// release or title click then gives hot rather than normal.
enum class From { Normal, Hot, Pressed, PressedHot };
// These are the single events that Fire applies after ReachState. Each one is a pointer event
// through the fixture or a direct call to a grid handler.
enum class Event {
    MoveOnC,
    MoveElsewhere,
    PressOnC,
    PressOtherTitle,
    PressDataCell,
    PressNoCell,
    RightPressOnC,
    PressSizingBorder,
    TitleClick,
    Release,
    ColExit,
    Leave,
    Enter,
    ColumnMoved,
};

// The centre of title C in grid client coordinates; row 0 is the title row.
QPoint TitleC(const GridFixture& f) { return f.Center(C, 0); }

// Returns a point in the second-to-last pixel column of a cell, at mid-height. QRect::right() is
// the last pixel inside the cell, so for a cell at x 100 with width 80, right() is 179 and the
// point's x is 178. Resizable grids are expected to start sizing there.
QPoint BorderOf(const GridFixture& f, int col)
{
    const QRect cell = f.grid->CellRect(col, 0);
    return {cell.right() - 1, cell.center().y()};
}

// Sends an Enter straight to the grid at the global cursor position. The Enter scenarios therefore
// depend on the cursor position that the earlier moves left behind.
void SendEnter(GridFixture& f)
{
    const QPoint local = f.grid->mapFromGlobal(QCursor::pos());
    QEnterEvent enter(local, local, QCursor::pos());
    QApplication::sendEvent(f.grid, &enter);
}

// A client point of the grid that lies outside it, on the window around it.
QPoint OutsideClient(const GridFixture& f)
{
    // Subtracting the contents offset puts the point in the same client coordinates that every
    // other helper uses.
    return f.grid->mapFrom(f.window.get(), QPoint(600, 440)) - f.grid->contentsRect().topLeft();
}

// A client point of the grid in its window's coordinates, for events that enter Qt
// where the platform's do: at the window, so that Qt picks the receiver, holds the
// implicit grab while a button is down and sends Enter and Leave itself.
QPoint InWindow(const GridFixture& f, QPoint client)
{
    // Adding the contents offset back before mapping undoes OutsideClient's subtraction. A client
    // point therefore lands on the matching window pixel.
    return f.grid->mapTo(f.window.get(), client + f.grid->contentsRect().topLeft());
}

// The flat colour the recording style paints for a look.
QColor FlatColorOf(Look look)
{
    // Each look maps to the header state the recording style paints a distinct flat colour for:
    // raised, mouse-over or sunken.
    switch (look) {
    case Look::Normal: return RecordingStyle::FlatColor(QStyle::CE_Header, QStyle::State_Raised);
    case Look::Hot: return RecordingStyle::FlatColor(QStyle::CE_Header, QStyle::State_MouseOver);
    case Look::Pressed: return RecordingStyle::FlatColor(QStyle::CE_Header, QStyle::State_Sunken);
    }
    // Any other value gives an invalid QColor, which matches no painted pixel.
    return {};
}

// A pixel of a title away from its caption: its second row from the top.
QColor TitlePixel(GridFixture& f, int col)
{
    const QRect cell = f.grid->CellDrawRect(col, 0);
    // Grab repaints the grid, so the pixel reflects the current tracking state and not an earlier
    // frame.
    return f.PixelAt(f.Grab(), cell.topLeft() + QPoint(cell.width() / 2, 1));
}

// The look of a title as the style was asked to draw it at the last grab.
std::optional<Look> DrawnLook(GridFixture& f, int col)
{
    // The grab is what makes the style record its draw calls. Without it, CallsAt would describe
    // an earlier paint.
    f.Grab();
    const QRect cell = f.grid->CellDrawRect(col, 0);
    // The title is searched for first at its exact draw rect, then at one a pixel larger on the
    // right and bottom. The first CE_Header call found decides the result. Hot and normal count in
    // either rect, but a sunken header counts only in the exact rect; in the larger rect it yields
    // nullopt and fails the caller's has_value check.
    for (const QRect& rect : {cell, cell.adjusted(0, 0, 1, 1)})
        for (const auto& call : f.style->CallsAt(rect)) {
            if (call.element != QStyle::CE_Header)
                continue;
            if (call.state.testFlag(QStyle::State_Sunken))
                return rect == cell ? std::optional(Look::Pressed) : std::nullopt;
            return call.state.testFlag(QStyle::State_MouseOver) ? Look::Hot : Look::Normal;
        }
    return std::nullopt;
}

// Builds a starting look on title C step by step. Each return leaves the pointer and press state
// exactly as the matching From value needs.
void ReachState(GridFixture& f, From from)
{
    // Makes model column 0 current, so Event::ColExit, which moves the current index to model
    // column 1, really leaves a column.
    f.grid->setCurrentIndex(f.grid->model()->index(0, 0));
    // Starting on a data cell gives the grid a non-title last cell, so the later move onto C is a
    // real change of cell.
    f.MoveTo(f.Center(1, 2));
    if (from == From::Normal)
        return;
    f.MoveTo(TitleC(f));
    if (from == From::Hot)
        return;
    f.Press(TitleC(f));
    // After the press, a small move that stays inside C marks the title hot again while it stays
    // pressed.
    if (from == From::PressedHot)
        f.MoveTo(TitleC(f) + QPoint(2, 0));
}

void Fire(GridFixture& f, Event event)
{
    // Fire mixes real pointer events from the fixture with direct calls to the grid's handlers
    // (TitleClick, ColumnMoved, setCurrentIndex).
    ProbeGrid& grid = *f.grid;
    switch (event) {
    case Event::MoveOnC: f.MoveTo(TitleC(f) + QPoint(3, 1)); break;
    case Event::MoveElsewhere: f.MoveTo(f.Center(2, 3)); break;
    case Event::PressOnC: f.Press(TitleC(f) + QPoint(1, 0)); break;
    case Event::PressOtherTitle: f.Press(f.Center(D, 0)); break;
    case Event::PressDataCell: f.Press(f.Center(2, 2)); break;
    case Event::PressNoCell: f.Press(f.NoCell()); break;
    case Event::RightPressOnC: f.Press(TitleC(f), Qt::RightButton); break;
    case Event::PressSizingBorder: f.Press(BorderOf(f, C)); break;
    // Raw column C minus the indicator columns gives C's column object. With one indicator column,
    // raw 2 becomes object 1.
    case Event::TitleClick: grid.TitleClick(grid.Columns()[C - grid.IndicatorCols()]); break;
    // Releases wherever the fixture last put the pointer, so the release lands over C or elsewhere
    // according to the starting state.
    case Event::Release: f.Release(f.lastClient); break;
    // Moving the current index to model column 1 is what counts as the column exit.
    case Event::ColExit: grid.setCurrentIndex(grid.model()->index(0, 1)); break;
    case Event::Leave:
        // With a button held Qt sends no Leave: the move out of the grid tells.
        if (f.held != Qt::NoButton)
            f.MoveTo(OutsideClient(f));
        else
            f.MoveOutside();
        break;
    case Event::Enter: SendEnter(f); break;
    // Moves the first data column two places along. The table expects looks to stay unchanged,
    // even a pressed one, until a release.
    case Event::ColumnMoved: grid.ColumnMoved(grid.IndicatorCols(), grid.IndicatorCols() + 2); break;
    }
}

struct InvalidationCase {
    DBGridOptions options = PlainGrid;
    bool allowTitleClick = true;
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies rows, and the slot of
// the same name runs once per row, reading the row with QFETCH.
class ThemeDBGridTrackingTest : public QObject {
    Q_OBJECT

private slots:
    void StartsWithNothingTracked();
    void EventsMoveTitleLookAsStateTableSays_data();
    void EventsMoveTitleLookAsStateTableSays();
    void HandlersInvalidateAsTableSays_data();
    void HandlersInvalidateAsTableSays();
    void PressAndReleaseWithoutMoveClicksAndLeavesTitleNormal();
    void MoveAlongTitlesMakesNextTitleHot();
    void TitlesHiddenTrackNoTitleButStillInvalidate();
    void WithoutTitleClickPressNeitherPressesNorForgetsHot();
    void RightPressClearsPressedAndKeepsLastCell();
    void PressOnColumnBorderResizesWithoutTracking();
    void ColumnDragDroppedElsewhereMovesColumn();
    void ColumnDragDroppedOnItselfMovesNothing();
    void DesignModeChangesNoFieldButReleaseClears();
    void CornerCellIsNeverHotOrPressed();
    void MoveToNoCellForgetsLastCell();
    void RightToLeftGridMapsTitlesFromTheRight();
    void LeavingWithButtonHeldEndsPressedAndHotLooks_data();
    void LeavingWithButtonHeldEndsPressedAndHotLooks();
    void CellNumberingRoundTrips_data();
    void CellNumberingRoundTrips();
};

// Builds a bare grid with no fixture or window and checks the defaults: -1 means no column or
// cell, and title clicks start out allowed.
void ThemeDBGridTrackingTest::StartsWithNothingTracked()
{
    ProbeGrid grid;
    QCOMPARE(grid.HotColumn(), -1);
    QCOMPARE(grid.TitlePressed(), false);
    QCOMPARE(grid.PressedColumn(), -1);
    QCOMPARE(grid.IsSizing(), false);
    QCOMPARE(grid.IsColumnDragging(), false);
    QCOMPARE(grid.LastCell(), (TGridCoord{-1, -1}));
    QCOMPARE(grid.AllowTitleClick(), true);
    QCOMPARE(grid.property("AllowTitleClick").toBool(), true);
    // setProperty returns true only for a declared Qt property, so this line also checks that
    // AllowTitleClick is exposed to the meta-object system with a setter.
    QVERIFY(grid.setProperty("AllowTitleClick", false));
    QCOMPARE(grid.AllowTitleClick(), false);
}

// Each row gives a starting look, one event and the look title C must end with. The look is
// checked both from the grid's state and from the drawing.
void ThemeDBGridTrackingTest::EventsMoveTitleLookAsStateTableSays_data()
{
    QTest::addColumn<From>("from");
    QTest::addColumn<Event>("event");
    QTest::addColumn<Look>("expected");

    const auto row = [](const char* name, From from, Event event, Look expected) {
        QTest::newRow(name) << from << event << expected;
    };
    using L = Look;
    using F = From;
    using E = Event;
    row("move on C: normal -> hot", F::Normal, E::MoveOnC, L::Hot);
    row("move on C: hot -> hot", F::Hot, E::MoveOnC, L::Hot);
    row("move on C: pressed stays pressed", F::Pressed, E::MoveOnC, L::Pressed);
    row("move elsewhere: normal -> normal", F::Normal, E::MoveElsewhere, L::Normal);
    row("move elsewhere: hot -> normal", F::Hot, E::MoveElsewhere, L::Normal);
    row("move elsewhere: pressed stays pressed", F::Pressed, E::MoveElsewhere, L::Pressed);
    row("left press on C: normal -> pressed", F::Normal, E::PressOnC, L::Pressed);
    row("left press on C: hot -> pressed", F::Hot, E::PressOnC, L::Pressed);
    row("left press on C: pressed -> pressed", F::Pressed, E::PressOnC, L::Pressed);
    // These four presses all end the look of C as normal from any start. The nested loops build 4
    // × 3 = 12 rows.
    for (const auto& [event, what] :
         {std::pair{E::PressOtherTitle, "another title"}, std::pair{E::PressDataCell, "a data cell"},
          std::pair{E::PressNoCell, "no cell"}, std::pair{E::RightPressOnC, "right button on C"}}) {
        for (const auto& [from, fromName] :
             {std::pair{F::Normal, "normal"}, std::pair{F::Hot, "hot"}, std::pair{F::Pressed, "pressed"}}) {
            // The row name is built from its parts, for example "press on a data cell: hot ->
            // normal".
            const QByteArray name = QByteArray("press on ") + what + ": " + fromName + " -> normal";
            QTest::newRow(name.constData()) << from << event << L::Normal;
        }
    }
    row("sizing border press: normal stays", F::Normal, E::PressSizingBorder, L::Normal);
    // A press on the sizing border is expected to leave every look as it was, including hot.
    row("sizing border press: hot stays", F::Hot, E::PressSizingBorder, L::Hot);
    row("sizing border press: pressed stays", F::Pressed, E::PressSizingBorder, L::Pressed);
    row("title click: normal stays", F::Normal, E::TitleClick, L::Normal);
    row("title click: hot stays", F::Hot, E::TitleClick, L::Hot);
    row("title click: pressed, not hot -> normal", F::Pressed, E::TitleClick, L::Normal);
    row("title click: pressed and hot -> hot", F::PressedHot, E::TitleClick, L::Hot);
    row("release: normal stays", F::Normal, E::Release, L::Normal);
    row("release: hot stays", F::Hot, E::Release, L::Hot);
    row("release: pressed, not hot -> normal", F::Pressed, E::Release, L::Normal);
    row("release: pressed and hot -> hot", F::PressedHot, E::Release, L::Hot);
    row("column exit: normal stays", F::Normal, E::ColExit, L::Normal);
    row("column exit: hot -> normal", F::Hot, E::ColExit, L::Normal);
    row("column exit: pressed stays", F::Pressed, E::ColExit, L::Pressed);
    row("leave: normal stays", F::Normal, E::Leave, L::Normal);
    row("leave: hot -> normal", F::Hot, E::Leave, L::Normal);
    row("leave: pressed -> normal", F::Pressed, E::Leave, L::Normal);
    row("enter: normal stays", F::Normal, E::Enter, L::Normal);
    row("enter: hot stays", F::Hot, E::Enter, L::Hot);
    row("enter: pressed stays", F::Pressed, E::Enter, L::Pressed);
    row("column moved: normal stays", F::Normal, E::ColumnMoved, L::Normal);
    row("column moved: hot stays", F::Hot, E::ColumnMoved, L::Hot);
    row("column moved: pressed stays until release", F::Pressed, E::ColumnMoved, L::Pressed);
}

void ThemeDBGridTrackingTest::EventsMoveTitleLookAsStateTableSays()
{
    QFETCH(From, from);
    QFETCH(Event, event);
    QFETCH(Look, expected);
    // A border press needs column resizing; tracked moves while pressed need its absence
    // (a press on a title of a resizable grid starts a column drag).
    GridFixture f(event == Event::PressSizingBorder ? ResizableGrid : PlainGrid);
    ReachState(f, from);
    // PressedHot maps to Pressed because, while the button is down, the pressed look shows instead
    // of hot.
    const Look before = from == From::Normal ? Look::Normal : from == From::Hot ? Look::Hot : Look::Pressed;
    // Checking the starting look first separates a failure in ReachState from a failure in the
    // event under test.
    QCOMPARE(LookName(f.grid->LookOf(C)), LookName(before));

    Fire(f, event);

    QCOMPARE(LookName(f.grid->LookOf(C)), LookName(expected));
    const std::optional<Look> drawn = DrawnLook(f, C);
    // nullopt here means either that no header was drawn at C or that a sunken header was drawn
    // outside C's exact rect.
    QVERIFY2(drawn.has_value(), "the title was not drawn in a rectangle of its look");
    QCOMPARE(LookName(*drawn), LookName(expected));
}

// One setup and one handler call per invalidation row. The pointer position and options for each
// are chosen in HandlersInvalidateAsTableSays.
enum class Scenario {
    QualifyingPressOnDataCell,
    PressOnTitle,
    RightPress,
    PressWithoutTitleClick,
    MoveOntoTitle,
    MoveAlongTitles,
    MoveInsideTitle,
    MoveToNoCell,
    MoveAfterNoCell,
    MoveWhileSizing,
    Release,
    ColumnMoved,
    ColExit,
    TitleClick,
    TitleClickWithoutTitleClick,
    EnterOverTitle,
    EnterOverCorner,
    EnterOverDataCell,
    EnterWithTitlesHidden,
    Leave,
    TitlesHiddenMove,
    TitlesHiddenPress,
};
using Cells = std::vector<ProbeGrid::Invalidation>;

void ThemeDBGridTrackingTest::HandlersInvalidateAsTableSays_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<Cells>("expected");
    // Column and row -1 with the flag set stand for "the whole grid", which Describe prints as
    // grid.
    const ProbeGrid::Invalidation grid{-1, -1, true};
    using S = Scenario;
    // (1,2) is the data cell that the default setup move visited, so it is the last cell the press
    // clears.
    QTest::newRow("press: qualifying left press invalidates the last cell")
        << S::QualifyingPressOnDataCell << Cells{{1, 2}};
    QTest::newRow("press: on the title under the pointer") << S::PressOnTitle << Cells{{2, 0}};
    QTest::newRow("press: right button invalidates nothing") << S::RightPress << Cells{};
    QTest::newRow("press: AllowTitleClick off invalidates nothing") << S::PressWithoutTitleClick << Cells{};
    // The order matters: the new title is invalidated first, then the cell the pointer came from.
    QTest::newRow("move: onto a title, the title then the last cell")
        << S::MoveOntoTitle << Cells{{2, 0}, {1, 2}};
    QTest::newRow("move: along the titles") << S::MoveAlongTitles << Cells{{3, 0}, {2, 0}};
    QTest::newRow("move: inside one title, twice") << S::MoveInsideTitle << Cells{{2, 0}, {2, 0}};
    // Moving to no cell invalidates only the last cell. The following row shows that, once the
    // last cell is forgotten, a further move has nothing to invalidate.
    QTest::newRow("move: to no cell") << S::MoveToNoCell << Cells{{1, 2}};
    QTest::newRow("move: after no cell, no last cell") << S::MoveAfterNoCell << Cells{};
    QTest::newRow("move: untracked while sizing") << S::MoveWhileSizing << Cells{};
    QTest::newRow("release: the whole grid") << S::Release << Cells{grid};
    QTest::newRow("column moved: the whole grid") << S::ColumnMoved << Cells{grid};
    QTest::newRow("column exit: the last cell") << S::ColExit << Cells{{1, 2}};
    QTest::newRow("title click: the last cell") << S::TitleClick << Cells{{2, 0}};
    QTest::newRow("title click: nothing without AllowTitleClick")
        << S::TitleClickWithoutTitleClick << Cells{};
    QTest::newRow("enter: over a title") << S::EnterOverTitle << Cells{{2, 0}};
    QTest::newRow("enter: over the corner") << S::EnterOverCorner << Cells{{0, 0}};
    QTest::newRow("enter: over a data cell, nothing") << S::EnterOverDataCell << Cells{};
    QTest::newRow("enter: titles hidden, nothing") << S::EnterWithTitlesHidden << Cells{};
    QTest::newRow("leave: the last cell") << S::Leave << Cells{{1, 2}};
    // With titles hidden, row 0 is a data row, and raw cell (1,1) is the previous cell from the
    // setup move.
    QTest::newRow("titles hidden: a move invalidates the previous cell")
        << S::TitlesHiddenMove << Cells{{1, 1}};
    QTest::newRow("titles hidden: a left press invalidates the previous cell")
        << S::TitlesHiddenPress << Cells{{1, 1}};
}

// The body arranges the pointer, clears the record, fires the one handler under test, and compares
// the invalidated cells as readable strings.
void ThemeDBGridTrackingTest::HandlersInvalidateAsTableSays()
{
    QFETCH(Scenario, scenario);
    QFETCH(Cells, expected);
    using S = Scenario;
    // These three scenarios turn titles off, so row 0 of the grid holds data.
    const bool titlesHidden = scenario == S::EnterWithTitlesHidden || scenario == S::TitlesHiddenMove ||
                              scenario == S::TitlesHiddenPress;
    // Only the sizing scenario needs a resizable grid. On a resizable grid, a press on a title
    // would start a column drag instead.
    DBGridOptions options = scenario == S::MoveWhileSizing ? ResizableGrid : PlainGrid;
    if (titlesHidden)
        options.setFlag(dgTitles, false);
    GridFixture f(options);
    ProbeGrid& grid = *f.grid;
    // Makes model column 0, which is raw column 1, current. A press in raw column 1 then causes no
    // column exit that would add its own invalidation.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    if (scenario == S::PressWithoutTitleClick || scenario == S::TitleClickWithoutTitleClick)
        grid.SetAllowTitleClick(false);

    // Where the pointer is before the handler under test runs.
    switch (scenario) {
    case S::PressOnTitle:
    case S::MoveAlongTitles:
    case S::MoveInsideTitle:
    case S::TitleClick:
    case S::TitleClickWithoutTitleClick:
    case S::EnterOverTitle:
    case S::MoveWhileSizing:
        f.MoveTo(f.Center(1, 2));
        f.MoveTo(TitleC(f));
        break;
    // The pointer goes straight to the corner, so the Enter over the corner has the corner cell
    // under it.
    case S::EnterOverCorner: f.MoveTo(f.Center(0, 0)); break;
    case S::TitlesHiddenMove:
    case S::TitlesHiddenPress:
    case S::EnterWithTitlesHidden: f.MoveTo(f.Center(1, 1)); break;
    // The last cell is dropped here, so the move under test starts with nothing remembered.
    case S::MoveAfterNoCell:
        f.MoveTo(f.Center(1, 2));
        f.MoveTo(f.NoCell());
        break;
    default: f.MoveTo(f.Center(1, 2)); break;
    }
    // Sizing starts before the record is cleared, so only the moves made during sizing are
    // measured.
    if (scenario == S::MoveWhileSizing)
        f.Press(BorderOf(f, C));
    // Clearing here discards everything the setup invalidated. Only the handler under test is
    // compared.
    grid.invalidated.clear();

    switch (scenario) {
    case S::QualifyingPressOnDataCell:
    case S::PressWithoutTitleClick:
        // Raw column 1 holds the current index set above.
        f.Press(f.Center(1, 3)); // the current column: no column exit
        break;
    case S::PressOnTitle: f.Press(TitleC(f) + QPoint(1, 0)); break;
    case S::RightPress: f.Press(f.Center(2, 3), Qt::RightButton); break;
    case S::MoveOntoTitle: f.MoveTo(TitleC(f)); break;
    case S::MoveAlongTitles: f.MoveTo(f.Center(D, 0)); break;
    case S::MoveInsideTitle: f.MoveTo(TitleC(f) + QPoint(2, 0)); break;
    case S::MoveToNoCell: f.MoveTo(f.NoCell()); break;
    case S::MoveAfterNoCell: f.MoveTo(f.NoCell() + QPoint(0, 20)); break;
    // The pointer moves 15 px right of the border while sizing. The table expects no tracking
    // invalidation from it.
    case S::MoveWhileSizing: f.MoveTo(BorderOf(f, C) + QPoint(15, 0)); break;
    case S::Release: f.Release(f.Center(1, 2)); break;
    case S::ColumnMoved: grid.ColumnMoved(1, 2); break;
    case S::ColExit: grid.setCurrentIndex(grid.model()->index(0, 1)); break;
    case S::TitleClick:
    // Columns()[1] is C's column object when there is one indicator column.
    case S::TitleClickWithoutTitleClick: grid.TitleClick(grid.Columns()[1]); break;
    case S::EnterOverTitle:
    case S::EnterOverCorner:
    case S::EnterOverDataCell:
    case S::EnterWithTitlesHidden: SendEnter(f); break;
    case S::Leave: f.MoveOutside(); break;
    case S::TitlesHiddenMove: f.MoveTo(f.Center(2, 2)); break;
    case S::TitlesHiddenPress: f.Press(f.Center(1, 2)); break;
    }
    // Comparing Describe strings shows the full actual and expected lists when they differ.
    QCOMPARE(Describe(grid.invalidated), Describe(expected));
}

// A press and release without any move in between emits one title click, only on the release and
// for C's column object. The title is left normal until the next move makes it hot again.
void ThemeDBGridTrackingTest::PressAndReleaseWithoutMoveClicksAndLeavesTitleNormal()
{
    GridFixture f(PlainGrid);
    QSignalSpy clicks(f.grid, &TDBGrid::OnTitleClick);
    f.MoveTo(TitleC(f));
    f.Press(TitleC(f));
    QCOMPARE(LookName(f.grid->LookOf(C)), "pressed");
    QCOMPARE(clicks.count(), 0);
    f.Release(TitleC(f));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).value<GridColumn*>(), f.grid->Columns()[1]);
    QCOMPARE(LookName(f.grid->LookOf(C)), "normal");
    QCOMPARE(LookName(DrawnLook(f, C).value()), "normal");
    // A 1-pixel move stays inside C, yet it is enough to mark the title hot again after the click.
    f.MoveTo(TitleC(f) + QPoint(1, 0));
    QCOMPARE(LookName(f.grid->LookOf(C)), "hot");
}

// Moving from C to D passes hot to D and drops it from C. A later move onto a data cell drops hot
// entirely.
void ThemeDBGridTrackingTest::MoveAlongTitlesMakesNextTitleHot()
{
    GridFixture f(PlainGrid);
    f.MoveTo(TitleC(f));
    f.MoveTo(f.Center(D, 0));
    QCOMPARE(LookName(DrawnLook(f, C).value()), "normal");
    QCOMPARE(LookName(DrawnLook(f, D).value()), "hot");
    f.MoveTo(f.Center(1, 3));
    QCOMPARE(f.grid->HotColumn(), -1);
    QCOMPARE(LookName(DrawnLook(f, D).value()), "normal");
}

// Without dgTitles, raw cell (2,0) is a data cell. The press records it as the last cell but sets
// neither hot nor pressed, and the release still invalidates the whole grid.
void ThemeDBGridTrackingTest::TitlesHiddenTrackNoTitleButStillInvalidate()
{
    GridFixture f(dgIndicator | dgRowLines | dgColLines);
    f.MoveTo(f.Center(2, 0));
    f.Press(f.Center(2, 0));
    QCOMPARE(f.grid->HotColumn(), -1);
    QCOMPARE(f.grid->PressedColumn(), -1);
    QCOMPARE(f.grid->TitlePressed(), false);
    QCOMPARE(f.grid->LastCell(), (TGridCoord{2, 0}));
    f.grid->invalidated.clear();
    f.Release(f.Center(2, 0));
    QCOMPARE(Describe(f.grid->invalidated), QStringLiteral("[grid]"));
}

// With title clicks off, a press on D neither presses it nor clears hot. The release still emits
// one OnTitleClick.
void ThemeDBGridTrackingTest::WithoutTitleClickPressNeitherPressesNorForgetsHot()
{
    GridFixture f(PlainGrid);
    f.grid->SetAllowTitleClick(false);
    QSignalSpy clicks(f.grid, &TDBGrid::OnTitleClick);
    f.MoveTo(f.Center(D, 0));
    f.Press(f.Center(D, 0));
    QCOMPARE(f.grid->TitlePressed(), false);
    QCOMPARE(f.grid->HotColumn(), D);
    QCOMPARE(f.grid->LastCell(), (TGridCoord{D, 0}));
    QCOMPARE(LookName(DrawnLook(f, D).value()), "hot");
    f.Release(f.Center(D, 0));
    QCOMPARE(clicks.count(), 1);
}

// A right press on D, while C is held pressed, clears pressed and hot. The last cell stays on C,
// and D is drawn normal.
void ThemeDBGridTrackingTest::RightPressClearsPressedAndKeepsLastCell()
{
    GridFixture f(PlainGrid);
    f.MoveTo(TitleC(f));
    f.Press(TitleC(f));
    f.Press(f.Center(D, 0), Qt::RightButton);
    QCOMPARE(f.grid->TitlePressed(), false);
    QCOMPARE(f.grid->PressedColumn(), -1);
    QCOMPARE(f.grid->HotColumn(), -1);
    QCOMPARE(f.grid->LastCell(), (TGridCoord{C, 0}));
    QCOMPARE(LookName(DrawnLook(f, D).value()), "normal");
}

// A press on C's right border starts sizing and keeps C hot. Moves during sizing change neither
// the last cell nor hot. The release invalidates the whole grid and widens column object 1 by the
// 30 px the pointer travelled, without a click.
void ThemeDBGridTrackingTest::PressOnColumnBorderResizesWithoutTracking()
{
    GridFixture f(ResizableGrid);
    QSignalSpy clicks(f.grid, &TDBGrid::OnTitleClick);
    const int widthBefore = f.grid->Columns()[1]->Width();
    const QPoint border = BorderOf(f, C);
    f.MoveTo(TitleC(f));
    f.Press(border);
    QCOMPARE(f.grid->IsSizing(), true);
    QCOMPARE(f.grid->HotColumn(), C);
    const TGridCoord last = f.grid->LastCell();
    f.MoveTo(border + QPoint(20, 0));
    f.MoveTo(border + QPoint(30, 0));
    QCOMPARE(f.grid->LastCell(), last);
    QCOMPARE(f.grid->HotColumn(), C);
    f.grid->invalidated.clear();
    f.Release(border + QPoint(30, 0));
    QCOMPARE(Describe(f.grid->invalidated), QStringLiteral("[grid]"));
    QCOMPARE(f.grid->IsSizing(), false);
    QCOMPARE(f.grid->Columns()[1]->Width(), widthBefore + 30);
    QCOMPARE(clicks.count(), 0); // a resize is no click
}

// On a resizable grid, a press on a title starts a column drag and shows that title pressed.
// Dropping 20 px into raw column 3 reports a move from 1 to 3 and invalidates the whole grid
// twice. Field a ends up in column object 2 and b in column object 0.
void ThemeDBGridTrackingTest::ColumnDragDroppedElsewhereMovesColumn()
{
    GridFixture f(ResizableGrid);
    QSignalSpy moved(f.grid, &TDBGrid::OnColumnMoved);
    f.MoveTo(f.Center(1, 0));
    f.Press(f.Center(1, 0));
    QCOMPARE(f.grid->IsColumnDragging(), true);
    QCOMPARE(LookName(f.grid->LookOf(1)), "pressed");
    const TGridCoord last = f.grid->LastCell();
    f.MoveTo(f.Center(2, 0));
    f.MoveTo(f.Center(3, 0) + QPoint(20, 0));
    QCOMPARE(f.grid->LastCell(), last); // no tracked move during the drag
    QCOMPARE(f.grid->HotColumn(), -1);
    f.grid->invalidated.clear();
    f.Release(f.Center(3, 0) + QPoint(20, 0));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 3);
    QCOMPARE(f.grid->Columns()[0]->FieldName(), QStringLiteral("b"));
    QCOMPARE(f.grid->Columns()[2]->FieldName(), QStringLiteral("a"));
    QCOMPARE(Describe(f.grid->invalidated).count(QStringLiteral("grid")), 2);
    QCOMPARE(f.grid->IsColumnDragging(), false);
    QVERIFY(f.grid->LookOf(1) != Look::Pressed);
    QVERIFY(f.grid->LookOf(3) != Look::Pressed);
    // The data follows its column.
    f.Grab();
    QCOMPARE(f.grid->TitleCaptionOf(f.grid->Columns()[2]), QStringLiteral("A label"));
}

// The pointer is dragged 15 px left and then back within C before the drop. Since it ends on the
// same title, no move is reported; only C and then the whole grid are invalidated.
void ThemeDBGridTrackingTest::ColumnDragDroppedOnItselfMovesNothing()
{
    GridFixture f(ResizableGrid);
    QSignalSpy moved(f.grid, &TDBGrid::OnColumnMoved);
    f.MoveTo(TitleC(f));
    f.Press(TitleC(f));
    f.MoveTo(TitleC(f) + QPoint(-15, 0));
    f.MoveTo(TitleC(f) + QPoint(5, 0));
    f.grid->invalidated.clear();
    f.Release(TitleC(f) + QPoint(5, 0));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(Describe(f.grid->invalidated), QStringLiteral("[(2,0), grid]"));
    QCOMPARE(f.grid->IsColumnDragging(), false);
    QCOMPARE(f.grid->Columns()[1]->FieldName(), QStringLiteral("b"));
}

// In design mode, a move over a title records neither hot nor last cell. A press starts a column
// drag without pressing the title, and the release ends the drag with a whole-grid invalidation.
void ThemeDBGridTrackingTest::DesignModeChangesNoFieldButReleaseClears()
{
    GridFixture f(PlainGrid); // no column resizing: in design mode titles still drag
    f.grid->SetDesigning(true);
    f.MoveTo(TitleC(f));
    QCOMPARE(f.grid->HotColumn(), -1);
    QCOMPARE(f.grid->LastCell(), (TGridCoord{-1, -1}));
    f.Press(TitleC(f));
    QCOMPARE(f.grid->TitlePressed(), false);
    QCOMPARE(f.grid->IsColumnDragging(), true);
    f.grid->invalidated.clear();
    f.Release(TitleC(f));
    QCOMPARE(f.grid->IsColumnDragging(), false);
    QCOMPARE(Describe(f.grid->invalidated), QStringLiteral("[grid]"));
}

// The corner cell (0,0) becomes the last cell but never hot or pressed. A click on it selects
// nothing.
void ThemeDBGridTrackingTest::CornerCellIsNeverHotOrPressed()
{
    GridFixture f(PlainGrid);
    f.MoveTo(f.Center(0, 0));
    QCOMPARE(f.grid->HotColumn(), -1);
    QCOMPARE(f.grid->LastCell(), (TGridCoord{0, 0}));
    f.Press(f.Center(0, 0));
    QCOMPARE(f.grid->TitlePressed(), false);
    QCOMPARE(f.grid->PressedColumn(), -1);
    f.Release(f.Center(0, 0));
    QCOMPARE(f.grid->selectionModel()->selectedIndexes().size(), 0); // no select-all
}

// A move to no cell resets the last cell to -1,-1. A point 40 px below the centre of raw row 5
// also maps to no cell.
void ThemeDBGridTrackingTest::MoveToNoCellForgetsLastCell()
{
    GridFixture f(PlainGrid);
    f.MoveTo(f.Center(1, 2));
    f.MoveTo(f.NoCell());
    QCOMPARE(f.grid->LastCell(), (TGridCoord{-1, -1}));
    const QPoint below = f.grid->CellRect(1, 5).center() + QPoint(0, 40);
    QCOMPARE(f.grid->MouseCoord(below.x(), below.y()), (TGridCoord{-1, -1}));
}

// After switching to right-to-left, the corner lies to the right of raw column 1. Tracking still
// reports title 1 by its raw number.
void ThemeDBGridTrackingTest::RightToLeftGridMapsTitlesFromTheRight()
{
    GridFixture f(PlainGrid);
    f.grid->setLayoutDirection(Qt::RightToLeft);
    // processEvents lets the grid handle the layout-direction change before any cell rect is read.
    QCoreApplication::processEvents();
    const QRect corner = f.grid->CellRect(0, 0);
    const QRect first = f.grid->CellRect(1, 0);
    QVERIFY(corner.left() > first.left());
    f.MoveTo(f.Center(1, 2));
    f.MoveTo(f.Center(1, 0));
    QCOMPARE(f.grid->HotColumn(), 1);
    f.Press(f.Center(1, 0));
    QCOMPARE(f.grid->PressedColumn(), 1);
}

// Each row sets whether the grid is resizable (a press starts a column drag), whether the pointer
// returns over C before the release, and the looks expected on return and after the release.
void ThemeDBGridTrackingTest::LeavingWithButtonHeldEndsPressedAndHotLooks_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("comeBack");
    QTest::addColumn<Look>("backLook");
    QTest::addColumn<Look>("releasedLook");
    QTest::newRow("released outside") << false << false << Look::Normal << Look::Normal;
    QTest::newRow("back over the title: hot, not pressed again, hot after the release")
        << false << true << Look::Hot << Look::Hot;
    QTest::newRow("column drag released outside") << true << false << Look::Normal << Look::Normal;
    QTest::newRow("column drag back over the title: untracked until the release")
        << true << true << Look::Normal << Look::Normal;
}

// Events go through the window, so Qt picks the receiver and keeps the implicit grab while the
// button is held. The checks read painted pixels as well as LookOf.
void ThemeDBGridTrackingTest::LeavingWithButtonHeldEndsPressedAndHotLooks()
{
    QFETCH(bool, resizable);
    QFETCH(bool, comeBack);
    QFETCH(Look, backLook);
    QFETCH(Look, releasedLook);
    GridFixture f(resizable ? ResizableGrid : PlainGrid);
    QWindow* window = f.window->windowHandle();
    QVERIFY(window != nullptr);
    QSignalSpy clicks(f.grid, &TDBGrid::OnTitleClick);
    const QPoint title = TitleC(f);
    QTest::mouseMove(window, InWindow(f, f.Center(1, 2)));
    QTest::mouseMove(window, InWindow(f, title));
    QCOMPARE(TitlePixel(f, C), FlatColorOf(Look::Hot));
    QTest::mousePress(window, Qt::LeftButton, {}, InWindow(f, title));
    QCOMPARE(LookName(f.grid->LookOf(C)), "pressed");
    QCOMPARE(TitlePixel(f, C), FlatColorOf(Look::Pressed));

    // Two moves with the button held: one still near the title, then one out of the grid. Qt sends
    // no Leave here, so the move out is what ends the tracking.
    QTest::mouseMove(window, InWindow(f, title + QPoint(0, -8)));
    QTest::mouseMove(window, InWindow(f, OutsideClient(f)));
    // Once the pointer is out of the grid, pressed, hot and last cell are all cleared, and the
    // title is painted normal.
    QCOMPARE(f.grid->PressedColumn(), -1);
    QCOMPARE(f.grid->HotColumn(), -1);
    QCOMPARE(f.grid->LastCell(), (TGridCoord{-1, -1}));
    QCOMPARE(LookName(f.grid->LookOf(C)), "normal");
    QCOMPARE(TitlePixel(f, C), FlatColorOf(Look::Normal));
    // Further moves outside keep it so.
    QTest::mouseMove(window, InWindow(f, OutsideClient(f) + QPoint(5, 5)));
    QCOMPARE(TitlePixel(f, C), FlatColorOf(Look::Normal));

    QPoint releaseAt = OutsideClient(f) + QPoint(5, 5);
    // On return to C, a plain grid shows C hot but not pressed again. During a column drag,
    // nothing is tracked until the release.
    if (comeBack) {
        releaseAt = title + QPoint(2, 0);
        QTest::mouseMove(window, InWindow(f, title));
        QTest::mouseMove(window, InWindow(f, releaseAt));
        QCOMPARE(LookName(f.grid->LookOf(C)), LookName(backLook));
        QCOMPARE(TitlePixel(f, C), FlatColorOf(backLook));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(f, releaseAt));
    QCOMPARE(LookName(f.grid->LookOf(C)), LookName(releasedLook));
    QCOMPARE(TitlePixel(f, C), FlatColorOf(releasedLook));
    // A click is emitted only when the button comes up over the title. No row moves a column:
    // field b stays in column object 1.
    QCOMPARE(clicks.count(), comeBack ? 1 : 0);
    QCOMPARE(f.grid->Columns()[C - 1]->FieldName(), QStringLiteral("b"));
}

// The rows cover titles and the indicator column each on or off, plus right-to-left. Either choice
// shifts the raw numbering of cells.
void ThemeDBGridTrackingTest::CellNumberingRoundTrips_data()
{
    QTest::addColumn<DBGridOptions>("options");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("titles and indicator") << PlainGrid << false;
    QTest::newRow("titles only") << DBGridOptions(dgTitles | dgRowLines) << false;
    QTest::newRow("indicator only") << DBGridOptions(dgIndicator | dgColLines) << false;
    QTest::newRow("neither, row lines only") << DBGridOptions(dgRowLines) << false;
    QTest::newRow("right to left") << PlainGrid << true;
}

// Every cell rect must be non-empty, and its top-left, bottom-right and centre pixels must map
// back to the same raw cell through MouseCoord. With one indicator column and one title row, that
// checks 4 columns by 6 rows.
void ThemeDBGridTrackingTest::CellNumberingRoundTrips()
{
    QFETCH(DBGridOptions, options);
    QFETCH(bool, rightToLeft);
    GridFixture f(options);
    if (rightToLeft)
        f.grid->setLayoutDirection(Qt::RightToLeft);
    // Processes pending events so the layout-direction change is applied before any cell rect is
    // read; the other rows pass through this step too.
    QCoreApplication::processEvents();
    const int cols = f.grid->IndicatorCols() + 3;
    const int rows = f.grid->TitleRows() + 5;
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            const QRect cell = f.grid->CellRect(col, row);
            QVERIFY2(!cell.isEmpty(), qPrintable(QStringLiteral("no cell %1,%2").arg(col).arg(row)));
            for (const QPoint p : {cell.topLeft(), cell.bottomRight(), cell.center()})
                QCOMPARE(f.grid->MouseCoord(p.x(), p.y()), (TGridCoord{col, row}));
        }
    // One column or row past the end has an empty rect, so the numbering stops exactly at the last
    // cell.
    QVERIFY(f.grid->CellRect(cols, 0).isEmpty());
    QVERIFY(f.grid->CellRect(0, rows).isEmpty());
}

// Creates the application and runs every test slot of the class.
QTEST_MAIN(ThemeDBGridTrackingTest)
#include "themedbgrid_tracking_test.moc"
