// Drawing of the themed grid: the style elements asked for (recorded by a proxy
// style that paints them flat) and the pixels of the grabbed grid.
// SPDX-License-Identifier: MIT

#include "gridtestsupport.h"

#include "columnsmodel.h"
#include "fieldnamerole.h"
#include "headerlooks.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>

#include <optional>

using namespace kelvra;
using namespace kelvra::test;
using enum DBGridOption;

namespace {

// Raw column 2 is the second data column (field b) when the indicator column sits at raw column 0.
constexpr int C = 2;
// The tint the drawing hook gives rows whose field-a value is at least 30.
const QColor Pink(255, 236, 236);

// The threshold separates caption and arrow pixels from the flat fills. For example, black sums to
// 0, while the darkest flat colour sums to 490.
bool IsDark(const QColor& color) { return color.red() + color.green() + color.blue() < 300; }

// The bounding box of the dark (text) pixels inside a client rectangle.
QRect DarkBox(const GridFixture& f, const QImage& image, const QRect& area)
{
    // Uniting an empty QRect with a pixel yields that pixel, so the box stays empty when no dark
    // pixel is found.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsDark(f.PixelAt(image, {x, y})))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Unlike DarkBox, the area here is in image coordinates. Pixels outside the image are skipped
// rather than read.
int DarkCount(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (area.intersects(image.rect()) && image.valid(x, y) && IsDark(image.pixelColor(x, y)))
                ++count;
    return count;
}

// The current-row arrow: black triangle at (E.left + 3, E.top + 3), size 5, with
// the white one drawn a pixel to the right showing as a one-pixel edge.
QString ArrowMismatch(const GridFixture& f, const QImage& image, const QRect& E, bool pointsLeft)
{
    // Rows i = 0..10 give span = 5 - |i - 5|: 0, 1, 2, 3, 4, 5, 4, ..., 0. The widest row, at i =
    // 5, is black from `first` to `first + 5`.
    const int bx = E.left() + 3;
    const int by = E.top() + 3;
    for (int i = 0; i <= 10; ++i) {
        const int span = 5 - std::abs(i - 5);
        // A right-pointing arrow keeps its left edge at bx. A left-pointing arrow keeps its right
        // edge at bx + 5 and grows leftward.
        const int first = pointsLeft ? bx + 5 - span : bx;
        const int y = by + i;
        for (int x = first; x <= first + span; ++x)
            if (f.PixelAt(image, {x, y}) != QColor(Qt::black))
                return QStringLiteral("not black at %1,%2").arg(x, 0).arg(y);
        // Pointing right, the white edge follows the tip: at i = 5 it is bx + 6, and at i = 0 it
        // is bx + 1. Pointing left, it is always the column bx + 6.
        const int white = pointsLeft ? bx + 6 : first + span + 1;
        if (f.PixelAt(image, {white, y}) != QColor(Qt::white))
            return QStringLiteral("no white edge at %1,%2").arg(white).arg(y);
        // The pixel just before each black run must not be black, which rules out an arrow drawn
        // wider or shifted left.
        const int before = first - 1;
        if (f.PixelAt(image, {before, y}) == QColor(Qt::black))
            return QStringLiteral("black left of the arrow at %1,%2").arg(before).arg(y);
    }
    return {};
}

// A style that shows hovered header sections but draws pressed ones like normal ones.
class HoverOnlyStyle final : public QProxyStyle {
public:
    // QProxyStyle owns the Fusion base it is given.
    HoverOnlyStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_Header) {
            // The option is copied so the Sunken state can be stripped without changing the
            // caller's option. The look of a pressed section then matches that of a normal one.
            QStyleOptionHeader header = *qstyleoption_cast<const QStyleOptionHeader*>(option);
            header.state &= ~QStyle::State_Sunken;
            // Qt's header drawing leaves an empty clip behind it.
            painter->save();
            QProxyStyle::drawControl(element, &header, painter, widget);
            painter->restore();
            // Hover is marked by filling the top half of the section in yellow; for example, a
            // 20-pixel-high section gets its top 10 rows yellow.
            if (option->state.testFlag(State_MouseOver))
                painter->fillRect(option->rect.adjusted(0, 0, 0, -option->rect.height() / 2), Qt::yellow);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The two test styles are picked by name. Any other name goes to QStyleFactory, whose null result
// for an unknown name the test checks.
std::unique_ptr<QStyle> MakeStyle(const QString& name)
{
    if (name == QLatin1String("recording"))
        return std::make_unique<RecordingStyle>(QStringLiteral("fusion"));
    if (name == QLatin1String("hover only"))
        return std::make_unique<HoverOnlyStyle>();
    return std::unique_ptr<QStyle>(QStyleFactory::create(name));
}

// Pixels that differ between two images inside a rectangle.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// One value per look-table scenario: where the pointer rests, whether the grid is designing, and
// whether a title is held with AllowTitleClick on or off.
enum class TitleSetup {
    Hot,
    HotInDesign,
    Nothing,
    PressedClickOn,
    PressedClickOffHot,
    PressedClickOffNotHot
};

} // namespace

class ThemeDBGridDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void TitleLooksFollowLookTable_data();
    void TitleLooksFollowLookTable();
    void ThemedGridDrawsCornerTitlesAndIndicator_data();
    void ThemedGridDrawsCornerTitlesAndIndicator();
    void FixedCellsCoverTheirOwnGridLines_data();
    void FixedCellsCoverTheirOwnGridLines();
    void RightToLeftTitlesKeepCaptionsUnderFusion();
    void StylesHeaderLooksAreFound_data();
    void StylesHeaderLooksAreFound();
    void HotAndPressedTitlesDifferVisibly_data();
    void HotAndPressedTitlesDifferVisibly();
    void OneHeaderAloneNumbersItsCells_data();
    void OneHeaderAloneNumbersItsCells();
    void ArrowNeedsActiveDataLink_data();
    void ArrowNeedsActiveDataLink();
    void ThemesOffDrawsBaseLookAndKeepsLines();
    void ThemedPaintRemovesFixedLinesAtEachPaint();
    void WideCaptionIsNotCutAtCellEdge();
    void DefaultDrawingFlagChangesNothingAndReadsFalse();
    void HookTintsCellsWithoutColumnLines();
    void ColumnsFindFieldsByName();
    void PaintsOnlyVisibleRows_data();
    void PaintsOnlyVisibleRows();
    void ColumnsModelIsSoundItemModel();
};

// `grown` marks looks drawn one pixel right and down over the cell's own grid lines. The pressed
// rows use the bare draw rectangle. `captionShift` is how far the caption's dark box moves in both
// x and y.
void ThemeDBGridDrawingTest::TitleLooksFollowLookTable_data()
{
    QTest::addColumn<TitleSetup>("setup");
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("grown");
    QTest::addColumn<int>("captionShift");
    QTest::newRow("hot: not pressed, hot, not designing") << TitleSetup::Hot << Look::Hot << true << 0;
    QTest::newRow("normal: hot in design mode") << TitleSetup::HotInDesign << Look::Normal << true << 0;
    QTest::newRow("normal: neither") << TitleSetup::Nothing << Look::Normal << true << 0;
    QTest::newRow("pressed: cell rectangle, caption one pixel right and down")
        << TitleSetup::PressedClickOn << Look::Pressed << false << 1;
    QTest::newRow("hot: pressed without AllowTitleClick")
        << TitleSetup::PressedClickOffHot << Look::Hot << false << 0;
    QTest::newRow("normal: pressed without AllowTitleClick, not hot")
        << TitleSetup::PressedClickOffNotHot << Look::Normal << false << 0;
}

void ThemeDBGridDrawingTest::TitleLooksFollowLookTable()
{
    QFETCH(TitleSetup, setup);
    QFETCH(Look, look);
    QFETCH(bool, grown);
    QFETCH(int, captionShift);
    GridFixture f(PlainGrid);
    // The draw rectangle is matched against recorded style calls, while the cell rectangle bounds
    // the pixel reads.
    const QRect cell = f.grid->CellDrawRect(C, 0);
    const QRect area = f.grid->CellRect(C, 0);
    // The caption's box in the untouched normal look is the reference that the final box is
    // compared with.
    const QRect normalCaption = DarkBox(f, f.Grab(), area);
    QVERIFY(!normalCaption.isEmpty());

    // Starting over a data cell makes the later move to the title a real move event, including for
    // the Nothing case.
    f.MoveTo(f.Center(1, 2));
    if (setup != TitleSetup::Nothing)
        f.MoveTo(f.Center(C, 0));
    if (setup == TitleSetup::HotInDesign)
        f.grid->SetDesigning(true);
    if (setup == TitleSetup::PressedClickOn || setup == TitleSetup::PressedClickOffHot ||
        setup == TitleSetup::PressedClickOffNotHot)
        f.Press(f.Center(C, 0));
    if (setup == TitleSetup::PressedClickOffHot)
        f.MoveTo(f.Center(C, 0) + QPoint(2, 0));
    // Leaving the held title for a data cell makes it no longer hot, while the press itself stays
    // on the title.
    if (setup == TitleSetup::PressedClickOffNotHot)
        f.MoveTo(f.Center(1, 2));
    // AllowTitleClick is switched off only after the press, so the title is pressed but no longer
    // allowed to look pressed.
    if (setup == TitleSetup::PressedClickOffHot || setup == TitleSetup::PressedClickOffNotHot)
        f.grid->SetAllowTitleClick(false);

    const QImage image = f.Grab();
    // Exactly one header call at the expected rectangle proves both the element and its size.
    const auto calls = f.style->CallsAt(grown ? cell.adjusted(0, 0, 1, 1) : cell);
    QCOMPARE(calls.size(), std::size_t{1});
    QCOMPARE(calls[0].element, QStyle::CE_Header);
    QCOMPARE(calls[0].state.testFlag(QStyle::State_Sunken), look == Look::Pressed);
    QCOMPARE(calls[0].state.testFlag(QStyle::State_MouseOver), look == Look::Hot);
    const QRect caption = DarkBox(f, image, area);
    // Only the pressed look moves the caption, by one pixel right and one pixel down.
    QCOMPARE(caption, normalCaption.translated(captionShift, captionShift));
}

void ThemeDBGridDrawingTest::ThemedGridDrawsCornerTitlesAndIndicator_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right: arrow points right") << false;
    QTest::newRow("right to left: arrow points left from the same places") << true;
}

void ThemeDBGridDrawingTest::ThemedGridDrawsCornerTitlesAndIndicator()
{
    QFETCH(bool, rightToLeft);
    GridFixture f(PlainGrid);
    if (rightToLeft)
        f.grid->setLayoutDirection(Qt::RightToLeft);
    // Data row 2 is drawn at raw row 3, below the single title row; that is the indicator row
    // checked for the arrow.
    f.grid->setCurrentIndex(f.grid->model()->index(2, 0));
    const QImage image = f.Grab();

    // Each element grows over its own grid lines: below, and on the far side.
    const auto grown = [rightToLeft](const QRect& R) {
        return rightToLeft ? R.adjusted(-1, 0, 0, 1) : R.adjusted(0, 0, 1, 1);
    };
    const QRect corner = grown(f.grid->CellDrawRect(0, 0));
    const auto cornerCalls = f.style->CallsAt(corner);
    QCOMPARE(cornerCalls.size(), std::size_t{1});
    QCOMPARE(cornerCalls[0].element, QStyle::CE_Header);
    QVERIFY(!cornerCalls[0].state.testFlag(QStyle::State_MouseOver));
    // The corner title is a header but carries no caption.
    QCOMPARE(DarkBox(f, image, f.grid->CellRect(0, 0)), QRect());

    for (int col = 1; col <= 3; ++col) {
        // Right to left the last title is painted once more over its far grid line.
        const auto calls = f.style->CallsAt(grown(f.grid->CellDrawRect(col, 0)));
        QCOMPARE(calls.size(), std::size_t{rightToLeft && col == 3 ? 2u : 1u});
        for (const auto& call : calls)
            QCOMPARE(call.element, QStyle::CE_Header);
        QVERIFY(!DarkBox(f, image, f.grid->CellRect(col, 0)).isEmpty());
    }
    // Raw rows 1..5 are the indicator cells of the five data rows. Each is drawn as the empty
    // area, and only the current row's cell shows the arrow.
    for (int row = 1; row <= 5; ++row) {
        const QRect R = f.grid->CellDrawRect(0, row);
        const auto calls = f.style->CallsAt(grown(R));
        QCOMPARE(calls.size(), std::size_t{1});
        QCOMPARE(calls[0].element, QStyle::CE_HeaderEmptyArea);
        if (row == 3)
            QCOMPARE(ArrowMismatch(f, image, R, rightToLeft), QString());
        else
            QCOMPARE(DarkBox(f, image, f.grid->CellRect(0, row)), QRect());
    }
}

void ThemeDBGridDrawingTest::FixedCellsCoverTheirOwnGridLines_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right: the right and bottom line of each cell") << false;
    QTest::newRow("right to left: the left and bottom line of each cell") << true;
}

void ThemeDBGridDrawingTest::FixedCellsCoverTheirOwnGridLines()
{
    QFETCH(bool, rightToLeft);
    GridFixture f(PlainGrid);
    if (rightToLeft)
        f.grid->setLayoutDirection(Qt::RightToLeft);
    // Pending events are processed so that the layout change has taken effect before the mouse
    // moves and the render.
    QCoreApplication::processEvents();
    // Title 2 hot beside normal ones, so a neighbour covering the line shows.
    f.MoveTo(f.Center(1, 2));
    f.MoveTo(f.Center(C, 0));
    const QImage image = f.Grab();
    // Other titles are passed State_Raised, which FlatColor treats like no state and maps to its
    // default colour.
    const auto colourOf = [](int col, int row) {
        if (row > 0)
            return RecordingStyle::FlatColor(QStyle::CE_HeaderEmptyArea, QStyle::State_None);
        return RecordingStyle::FlatColor(QStyle::CE_Header,
                                         col == C ? QStyle::State_MouseOver : QStyle::State_Raised);
    };
    QStringList wrong;
    // Mismatches are collected rather than failing at the first one, so one run reports every
    // uncovered line.
    const auto check = [&](int col, int row, QPoint pixel, const char* which) {
        const QColor found = f.PixelAt(image, pixel);
        if (found != colourOf(col, row))
            wrong << QStringLiteral("(%1,%2) %3 line at %4,%5: %6")
                         .arg(col)
                         .arg(row)
                         .arg(QLatin1String(which))
                         .arg(pixel.x())
                         .arg(pixel.y())
                         .arg(found.name());
    };
    std::vector<std::pair<int, int>> cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    for (int row = 1; row <= 5; ++row)
        cells.emplace_back(0, row);
    for (const auto& [col, row] : cells) {
        const QRect cell = f.grid->CellRect(col, row);
        // The side line is read one pixel below the top, clear of the corner where lines meet. The
        // bottom line is read at the cell's mid-width.
        const int side = rightToLeft ? cell.left() : cell.right();
        check(col, row, {side, cell.top() + 1}, "side");
        check(col, row, {cell.left() + cell.width() / 2, cell.bottom()}, "bottom");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void ThemeDBGridDrawingTest::RightToLeftTitlesKeepCaptionsUnderFusion()
{
    GridFixture f(PlainGrid);
    // A plain Fusion style replaces the recording one, so the real header drawing, captions
    // included, runs in right-to-left layout.
    const std::unique_ptr<QStyle> fusion = MakeStyle(QStringLiteral("fusion"));
    f.grid->setStyle(fusion.get());
    f.grid->setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    const QImage image = f.Grab();
    for (int col = 1; col <= 3; ++col)
        QVERIFY2(!DarkBox(f, image, f.grid->CellRect(col, 0)).isEmpty(), qPrintable(QString::number(col)));
    // The style is reset before `fusion` is destroyed, which happens before the fixture's grid is
    // destroyed.
    f.grid->setStyle(nullptr);
}

void ThemeDBGridDrawingTest::StylesHeaderLooksAreFound_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("Fusion draws neither") << "fusion" << false << false;
    QTest::newRow("a style that draws both") << "recording" << true << true;
    QTest::newRow("a style that draws only hover") << "hover only" << true << false;
}

void ThemeDBGridDrawingTest::StylesHeaderLooksAreFound()
{
    QFETCH(QString, style);
    QFETCH(bool, hot);
    QFETCH(bool, pressed);
    const std::unique_ptr<QStyle> instance = MakeStyle(style);
    QVERIFY(instance != nullptr);
    // The answer is probed from the style object alone, with no grid involved.
    const HeaderStateLooks looks = StyleHeaderStateLooks(*instance);
    QCOMPARE(looks.Hot, hot);
    QCOMPARE(looks.Pressed, pressed);
    // Asked again, the same answer.
    QCOMPARE(StyleHeaderStateLooks(*instance).Hot, hot);
}

void ThemeDBGridDrawingTest::HotAndPressedTitlesDifferVisibly_data()
{
    // An invalid colour means the row expects the grid's own tint or shade, so no exact pixel is
    // compared.
    QTest::addColumn<QString>("style");
    // Where the style draws a look itself, its own pixels (invalid: ours are expected).
    QTest::addColumn<QColor>("styleHot");
    QTest::addColumn<QColor>("stylePressed");
    QTest::newRow("Fusion: our tint and shade") << "fusion" << QColor() << QColor();
    QTest::newRow("a style that draws both: its own looks, untouched")
        << "recording" << RecordingStyle::FlatColor(QStyle::CE_Header, QStyle::State_MouseOver)
        << RecordingStyle::FlatColor(QStyle::CE_Header, QStyle::State_Sunken);
    QTest::newRow("a style that draws only hover: its hover, our pressed shade")
        << "hover only" << QColor(Qt::yellow) << QColor();
}

void ThemeDBGridDrawingTest::HotAndPressedTitlesDifferVisibly()
{
    QFETCH(QString, style);
    QFETCH(QColor, styleHot);
    QFETCH(QColor, stylePressed);
    GridFixture f(PlainGrid);
    const std::unique_ptr<QStyle> instance = MakeStyle(style);
    f.grid->setStyle(instance.get());
    QCoreApplication::processEvents();
    const QRect title = f.grid->CellDrawRect(C, 0);
    // The top rows of the title: clear of the caption in every look.
    const QRect strip = QRect(title.left() + 1, title.top() + 1, title.width() - 2, 2)
                            .translated(f.grid->contentsRect().topLeft());
    f.MoveTo(f.Center(1, 2));
    // The grid is grabbed directly, so the recording style, when it is in use, keeps accumulating
    // calls across the three renders.
    const QImage normal = f.grid->grab().toImage();
    f.MoveTo(f.Center(C, 0));
    const QImage hot = f.grid->grab().toImage();
    f.Press(f.Center(C, 0));
    const QImage pressed = f.grid->grab().toImage();
    // The press is released and the style reset while `instance` still exists, since `instance` is
    // destroyed before the fixture.
    f.Release(f.Center(C, 0));
    f.grid->setStyle(nullptr);

    // Each pair of looks must differ in at least half of the strip's pixels; for example, a 30x2
    // strip needs 30 differing pixels.
    const int area = strip.width() * strip.height();
    QVERIFY2(DifferingPixels(normal, hot, strip) >= area / 2, "hot looks like normal");
    QVERIFY2(DifferingPixels(normal, pressed, strip) >= area / 2, "pressed looks like normal");
    QVERIFY2(DifferingPixels(hot, pressed, strip) >= area / 2, "pressed looks like hot");
    // Where the style draws a look itself, the strip's centre pixel must still be the style's own
    // colour.
    if (styleHot.isValid())
        QCOMPARE(hot.pixelColor(strip.center()), styleHot);
    if (stylePressed.isValid())
        QCOMPARE(pressed.pixelColor(strip.center()), stylePressed);
}

void ThemeDBGridDrawingTest::OneHeaderAloneNumbersItsCells_data()
{
    QTest::addColumn<DBGridOptions>("options");
    QTest::newRow("titles without indicator: titles from raw column 0")
        << DBGridOptions(dgTitles | dgRowLines | dgColLines);
    QTest::newRow("indicator without titles: every indicator cell is root")
        << DBGridOptions(dgIndicator | dgRowLines | dgColLines);
}

void ThemeDBGridDrawingTest::OneHeaderAloneNumbersItsCells()
{
    QFETCH(DBGridOptions, options);
    GridFixture f(options);
    f.grid->setCurrentIndex(f.grid->model()->index(1, 0));
    const QImage image = f.Grab();
    // With only one kind of fixed cell, raw cell (0,0) is either the first title or the first
    // indicator cell, and it is grown over its own lines like other fixed cells.
    const auto calls = f.style->CallsAt(f.grid->CellDrawRect(0, 0).adjusted(0, 0, 1, 1));
    QCOMPARE(calls.size(), std::size_t{1});
    if (options.testFlag(dgTitles)) {
        QCOMPARE(calls[0].element, QStyle::CE_Header);
        // Without an indicator, raw column 0 is field a, whose display caption MakeTable set to "A
        // label".
        QCOMPARE(f.grid->TitleCaptionOf(f.grid->Columns()[0]), QStringLiteral("A label"));
        QVERIFY(!DarkBox(f, image, f.grid->CellRect(0, 0)).isEmpty());
        return;
    }
    QCOMPARE(calls[0].element, QStyle::CE_HeaderEmptyArea);
    // Raw row 1 is the current row itself: no title row shifts it.
    const QRect E = f.grid->CellDrawRect(0, 1).adjusted(0, 0, 1, 1);
    QCOMPARE(ArrowMismatch(f, image, E, false), QString());
    QCOMPARE(DarkBox(f, image, f.grid->CellRect(0, 0)), QRect());
}

void ThemeDBGridDrawingTest::ArrowNeedsActiveDataLink_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("bound to a table: arrow") << true;
    QTest::newRow("no data source: no arrow") << false;
}

void ThemeDBGridDrawingTest::ArrowNeedsActiveDataLink()
{
    QFETCH(bool, bound);
    // The grid is never shown: one indicator cell is painted straight into an image through the
    // grid's canvas.
    RecordingStyle style(QStringLiteral("fusion"));
    auto table = MakeTable({QStringLiteral("a")}, 3);
    ProbeGrid grid;
    grid.setStyle(&style);
    grid.SetOptions(PlainGrid);
    grid.Columns().Add()->SetFieldName(QStringLiteral("a"));
    if (bound) {
        grid.SetDataSource(table.get());
        grid.setCurrentIndex(grid.model()->index(0, 0));
    }
    QImage image(40, 40, QImage::Format_RGB32);
    // Gray is not dark by IsDark, nor is the empty area's flat fill, so any dark pixel can only
    // come from the arrow.
    image.fill(Qt::gray);
    QPainter painter(&image);
    grid.Canvas().Attach(&painter, false);
    // Raw row 1 is data row 0, below the title row; in the bound case that is the current row.
    grid.DrawCell(0, 1, QRect(0, 0, 11, 18), GridDrawStateFlag::gdFixed);
    // The canvas is detached before the painter ends.
    grid.Canvas().Detach();
    painter.end();
    QCOMPARE(DarkCount(image, image.rect()) > 0, bound);
}

void ThemeDBGridDrawingTest::ThemesOffDrawsBaseLookAndKeepsLines()
{
    // Under the "windows" base style the themed drawing is off.
    GridFixture f(PlainGrid, QStringLiteral("windows"));
    QVERIFY(!f.grid->ThemesEnabled());
    f.MoveTo(f.Center(C, 0)); // hot by the fields, but no themed look
    QCOMPARE(f.grid->HotColumn(), C);
    f.Grab();
    // Without themes the title is recorded at its bare draw rectangle, not grown over its lines.
    const auto calls = f.style->CallsAt(f.grid->CellDrawRect(C, 0));
    QCOMPARE(calls.size(), std::size_t{1});
    QVERIFY(!calls[0].state.testFlag(QStyle::State_MouseOver));
    QVERIFY(f.grid->GridOptions().testFlag(GridOption::goFixedVertLine));
    QVERIFY(f.grid->GridOptions().testFlag(GridOption::goFixedHorzLine));
    QCOMPARE(f.grid->DefaultDrawing(), false); // the base drawing switches it off after
}

void ThemeDBGridDrawingTest::ThemedPaintRemovesFixedLinesAtEachPaint()
{
    GridFixture f(PlainGrid);
    QVERIFY(f.grid->ThemesEnabled());
    QVERIFY(!f.grid->GridOptions().testFlag(GridOption::goFixedVertLine));
    QVERIFY(!f.grid->GridOptions().testFlag(GridOption::goFixedHorzLine));
    QVERIFY(f.grid->GridOptions().testFlag(GridOption::goVertLine));
    // SetOptions rebuilds the grid options from the data options, which include the fixed lines.
    f.grid->SetOptions(PlainGrid); // the data options put them back
    QVERIFY(f.grid->GridOptions().testFlag(GridOption::goFixedVertLine));
    f.grid->invalidated.clear();
    f.Grab();
    QVERIFY(!f.grid->GridOptions().testFlag(GridOption::goFixedVertLine));
    QVERIFY(!f.grid->GridOptions().testFlag(GridOption::goFixedHorzLine));
    // Removing the fixed lines during the paint shows up as exactly two whole-grid invalidations.
    QCOMPARE(Describe(f.grid->invalidated).count(QStringLiteral("grid")), 2);
    f.grid->invalidated.clear();
    f.Grab();
    // On the next paint the lines are already gone, so nothing is invalidated.
    QCOMPARE(Describe(f.grid->invalidated), QStringLiteral("[]"));
}

void ThemeDBGridDrawingTest::WideCaptionIsNotCutAtCellEdge()
{
    RecordingStyle style(QStringLiteral("fusion"));
    ProbeGrid grid;
    grid.setStyle(&style);
    grid.SetOptions(PlainGrid);
    grid.Columns().Add()->SetTitleCaption(QStringLiteral("A caption much wider than its cell"));
    // The cell is 30 pixels wide on a 300-pixel white image, so dark pixels from x = 40 onward can
    // only be caption text drawn past the cell.
    QImage image(300, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    grid.Canvas().Attach(&painter, false);
    const QRect cell(0, 0, 30, 19);
    grid.DrawCell(1, 0, cell, GridDrawStateFlag::gdFixed);
    grid.Canvas().Detach();
    painter.end();
    QVERIFY(DarkCount(image, QRect(40, 0, 260, 30)) > 0);
}

void ThemeDBGridDrawingTest::DefaultDrawingFlagChangesNothingAndReadsFalse()
{
    GridFixture f(PlainGrid);
    // The flag is set before each render, and the paint leaves it false either way.
    f.grid->SetDefaultDrawing(true);
    const QImage withFlag = f.Grab();
    QCOMPARE(f.grid->DefaultDrawing(), false);
    f.grid->SetDefaultDrawing(false);
    const QImage withoutFlag = f.Grab();
    QCOMPARE(f.grid->DefaultDrawing(), false);
    QCOMPARE(withFlag, withoutFlag);
    // CellDrawRect(1,1) is row 0 of field a, whose value is 10 * (0 + 1) + 0 = 10.
    QVERIFY(!DarkBox(f, withoutFlag, f.grid->CellDrawRect(1, 1)).isEmpty()); // "10"
}

// The scoring window's set-up: no titles, no indicator, row lines only, row
// selection, default drawing off, two centred columns and a tinting hook.
void ThemeDBGridDrawingTest::HookTintsCellsWithoutColumnLines()
{
    // Without titles or an indicator, raw column 0 is the first data column and raw row 0 is data
    // row 0.
    GridFixture f(dgColumnResize | dgRowLines | dgTabs | dgRowSelect);
    ProbeGrid& grid = *f.grid;
    grid.SetDefaultDrawing(false);
    // The fixture's three columns are replaced by fields b and c only.
    grid.Columns().Clear();
    for (const char* field : {"b", "c"}) {
        GridColumn* column = grid.Columns().Add();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetAlignment(TAlignment::taCenter);
        column->SetWidth(90);
    }
    // Row 0 of field b feeds raw cell (0,0), which therefore has no text.
    f.table->setData(f.table->index(0, 1), QVariant()); // an empty visit
    std::vector<std::pair<int, int>> seen;              // (row, dataCol)
    grid.SetOnDrawColumnCell(
        [&grid, &seen](const QRect& rect, int dataCol, GridColumn* column, GridDrawState state) {
            const QAbstractItemModel* table = grid.DataSource();
            // Field a holds 10, 20, 30, 40 and 50 for rows 0..4, so rows 2..4 are tinted pink.
            const int a = table->index(grid.PaintingRow(), 0).data().toInt();
            seen.emplace_back(grid.PaintingRow(), dataCol);
            // The brush is set before the default cell drawing runs, and that drawing fills the
            // cell with it.
            grid.Canvas().SetBrushColor(a >= 30 ? Pink : grid.palette().color(QPalette::Base));
            grid.DefaultDrawColumnCell(rect, dataCol, column, state);
        });
    const QImage image = f.Grab();
    QVERIFY(!seen.empty());
    QCOMPARE(grid.DefaultDrawing(), false);

    QStyleOptionViewItem option;
    // The expected line colour is the one the style reports for table grid lines.
    const QColor line = QColor::fromRgba(
        static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)));
    for (int row = 0; row < 5; ++row) {
        const QColor fill = row >= 2 ? Pink : grid.palette().color(QPalette::Base);
        const QRect first = grid.CellRect(0, row);
        const QRect second = grid.CellRect(1, row);
        // A width of exactly 90 means no pixel column was taken for a column line.
        QCOMPARE(first.width(), 90); // no column line
        QCOMPARE(f.PixelAt(image, first.topLeft() + QPoint(1, 1)), fill);
        // No line between the two columns: the boundary pixels are the cells' own fill.
        QCOMPARE(f.PixelAt(image, {first.right(), first.top() + 1}), fill);
        QCOMPARE(f.PixelAt(image, {second.left(), second.top() + 1}), fill);
        // The bottom pixel row of each cell is still the row line.
        QCOMPARE(f.PixelAt(image, {first.left() + 1, first.bottom()}), line);
    }
    // Centred text in the cell; the empty field shows no text.
    const QRect cell = grid.CellDrawRect(1, 1);
    const QRect text = DarkBox(f, image, cell);
    QVERIFY(!text.isEmpty());
    // Within two pixels of the cell's centre counts as centred.
    QVERIFY(std::abs(text.center().x() - cell.center().x()) <= 2);
    QCOMPARE(DarkBox(f, image, grid.CellDrawRect(0, 0)), QRect());
}

void ThemeDBGridDrawingTest::ColumnsFindFieldsByName()
{
    GridFixture f(PlainGrid);
    ProbeGrid& grid = *f.grid;
    grid.Columns().Clear();
    // "C" differs in case from the table's field "c", while "missing" matches no field at all.
    for (const char* field : {"C", "a", "missing"})
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(field));
    struct Seen {
        int row;
        int dataCol;
        QString field;
        QVariant value;
    };
    std::vector<Seen> seen;
    grid.SetOnDrawColumnCell([&grid, &seen](const QRect&, int dataCol, GridColumn* column, GridDrawState) {
        seen.push_back({grid.PaintingRow(), dataCol, column->FieldName(), grid.PaintingIndex().data()});
    });
    f.Grab();
    const auto find = [&seen](int row, int dataCol) -> std::optional<Seen> {
        for (const Seen& s : seen)
            if (s.row == row && s.dataCol == dataCol)
                return s;
        return std::nullopt;
    };
    QCOMPARE(find(1, 0).value().field, QStringLiteral("C"));
    // A value of 22 is 10 * (1 + 1) + 2, field c of row 1, so "C" found field c despite the case.
    QCOMPARE(find(1, 0).value().value.toInt(), 22); // row 1, field c
    // A value of 40 is 10 * (3 + 1) + 0, field a of row 3.
    QCOMPARE(find(3, 1).value().value.toInt(), 40); // row 3, field a
    QVERIFY(!find(0, 2).value().value.isValid());   // no such field
    // A column whose field is not found is titled with its field name.
    QCOMPARE(grid.TitleCaptionOf(grid.Columns()[2]), QStringLiteral("missing"));
}

void ThemeDBGridDrawingTest::PaintsOnlyVisibleRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("ten rows") << 10;
    QTest::newRow("a hundred thousand rows") << 100000;
}

void ThemeDBGridDrawingTest::PaintsOnlyVisibleRows()
{
    QFETCH(int, rows);
    GridFixture f(PlainGrid, QStringLiteral("fusion"), rows);
    int painted = 0;
    f.grid->SetOnDrawColumnCell([&painted](const QRect&, int, GridColumn*, GridDrawState) { ++painted; });
    // Scrolling to the bottom makes the last rows visible; with 100000 rows, the cost of painting
    // every row would show in the count.
    f.grid->scrollToBottom();
    f.Grab();
    // This is a rounded-up row count; for example, a 270-pixel viewport with 18-pixel rows gives
    // (270 + 17) / 18 = 15.
    const int visibleRows = (f.grid->viewport()->height() + f.grid->rowHeight(0) - 1) / f.grid->rowHeight(0);
    QVERIFY(painted > 0);
    // Three columns times one more than the visible rows allows for a partly shown extra row.
    QVERIFY2(painted <= 3 * (visibleRows + 1), qPrintable(QString::number(painted)));
    QCOMPARE(f.grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

void ThemeDBGridDrawingTest::ColumnsModelIsSoundItemModel()
{
    auto table = MakeTable({QStringLiteral("a"), QStringLiteral("b")}, 3);
    ColumnsModel model;
    model.SetSourceModel(table.get());
    // "b" maps to source column 1, "x" to none (-1), and "A" to column 0 despite the case.
    model.SetFieldNames({QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("A")});
    // The tester checks the model's consistency throughout the changes made to the source below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.SourceColumn(0), 1);
    QCOMPARE(model.SourceColumn(1), -1);
    QCOMPARE(model.SourceColumn(2), 0);
    table->appendRow({new QStandardItem(QStringLiteral("7")), new QStandardItem(QStringLiteral("8"))});
    QCOMPARE(model.rowCount(), 4);
    // The new row's second item, "8", is shown because model column 0 maps source column 1.
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("8"));
    table->removeRow(0);
    QCOMPARE(model.rowCount(), 3);
    // Renaming source column 1's field to "x" remaps the columns: "b" no longer matches, and "x"
    // now does.
    table->setHeaderData(1, Qt::Horizontal, QStringLiteral("x"), FieldNameRole);
    QCOMPARE(model.SourceColumn(0), -1);
    QCOMPARE(model.SourceColumn(1), 1);
}

// QTEST_MAIN creates the application object that the widgets and styles in these tests need.
QTEST_MAIN(ThemeDBGridDrawingTest)
#include "themedbgrid_drawing_test.moc"
