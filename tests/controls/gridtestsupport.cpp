// Tables, style proxies and pixel helpers for the grid tests.
// SPDX-License-Identifier: MIT
#include "gridtestsupport.h"

#include "fieldnamerole.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>

namespace kelvra::test {

// Each column c gets its field name under FieldNameRole and an upper-cased caption as display
// text, so field "a" shows as "A label". Each cell holds 10 * (row + 1) + column, so row 1 of
// column 2 holds 22 and row 3 of column 0 holds 40. With zero rows only the header data is set.
std::unique_ptr<QStandardItemModel> MakeTable(const QStringList& fields, int rows)
{
    auto table = std::make_unique<QStandardItemModel>(rows, static_cast<int>(fields.size()));
    for (int c = 0; c < fields.size(); ++c) {
        table->setHeaderData(c, Qt::Horizontal, fields[c], FieldNameRole);
        table->setHeaderData(c, Qt::Horizontal, fields[c].toUpper() + QStringLiteral(" label"),
                             Qt::DisplayRole);
        for (int r = 0; r < rows; ++r)
            table->setData(table->index(r, c), 10 * (r + 1) + c);
    }
    return table;
}

// QProxyStyle takes ownership of the created base style, so nothing else deletes it.
RecordingStyle::RecordingStyle(const QString& baseStyle) : QProxyStyle(QStyleFactory::create(baseStyle)) {}

// Sunken is tested before MouseOver, so a title that is both pressed and hovered gets the pressed
// colour. The empty area ignores the state entirely. No colour here is dark by IsDark's sum test;
// the lowest sum is 150 + 150 + 190 = 490.
QColor RecordingStyle::FlatColor(ControlElement element, State state)
{
    if (element == CE_HeaderEmptyArea)
        return {200, 200, 200};
    if (state.testFlag(State_Sunken))
        return {150, 150, 190};
    if (state.testFlag(State_MouseOver))
        return {170, 220, 170};
    return {225, 225, 225};
}

void RecordingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // Only the two header elements are recorded and flattened; every other element keeps the base
    // style's look.
    if (element != CE_Header && element != CE_HeaderEmptyArea) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // `calls` is mutable because drawControl is const. It grows with every paint until Grab clears
    // it.
    calls.push_back({element, option->state, option->rect});
    // The flat fill replaces the base look entirely, so a pixel read inside the rectangle tells
    // which colour rule was chosen.
    painter->fillRect(option->rect, FlatColor(element, option->state));
    // Only header options that carry text get a caption. Any other option fails the cast, and an
    // empty text draws nothing, so such cells stay fully flat.
    if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        header != nullptr && !header->text.isEmpty())
        painter->drawText(option->rect, Qt::AlignLeft | Qt::AlignVCenter, header->text);
}

// Matching is by exact rectangle. A rectangle grown by one pixel is a different key, which is why
// callers pass the grown rectangle they expect.
std::vector<RecordingStyle::Call> RecordingStyle::CallsAt(const QRect& rect) const
{
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.rect == rect)
            found.push_back(call);
    return found;
}

// The "?" fallback covers values outside the three enumerators, for example an integer cast to
// Look.
const char* LookName(Look look)
{
    switch (look) {
    case Look::Normal: return "normal";
    case Look::Hot: return "hot";
    case Look::Pressed: return "pressed";
    }
    return "?";
}

// The cell is recorded before forwarding, so the base grid still repaints exactly as it would
// without the probe.
void ProbeGrid::InvalidateCell(int ACol, int ARow)
{
    invalidated.push_back({ACol, ARow, false});
    TThemeDBGrid::InvalidateCell(ACol, ARow);
}

void ProbeGrid::Invalidate()
{
    // A whole-grid invalidation is stored as (-1, -1, whole); Describe prints it as "grid".
    invalidated.push_back({-1, -1, true});
    TThemeDBGrid::Invalidate();
}

// Inside the pressed branch Designing is not consulted. A pressed column without AllowTitleClick
// falls back to Hot or Normal by the hot column alone. Outside that branch, hot also requires that
// the grid is not designing.
Look ProbeGrid::LookOf(int c) const
{
    if (TitlePressed() && PressedColumn() == c) {
        if (AllowTitleClick())
            return Look::Pressed;
        return HotColumn() == c ? Look::Hot : Look::Normal;
    }
    return HotColumn() == c && !Designing() ? Look::Hot : Look::Normal;
}

// For example, {(2,0), whole} prints as "[(2,0), grid]", and an empty list prints as "[]".
QString Describe(const std::vector<ProbeGrid::Invalidation>& list)
{
    QStringList parts;
    for (const auto& item : list)
        parts << (item.whole ? QStringLiteral("grid")
                             : QStringLiteral("(%1,%2)").arg(item.col).arg(item.row));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Client points are relative to the contents rectangle, so the frame offset is added first.
// childAt returns the child under the point, such as the viewport or a header; over the frame or
// bare grid it returns null, and the grid itself takes the event.
std::pair<QWidget*, QPoint> WidgetAt(TDBGrid& grid, QPoint client)
{
    const QPoint inGrid = client + grid.contentsRect().topLeft();
    QWidget* widget = grid.childAt(inGrid);
    if (widget == nullptr)
        widget = &grid;
    return {widget, widget->mapFrom(&grid, inGrid)};
}

// Members are initialised in their declaration order: style, table, then window.
GridFixture::GridFixture(DBGridOptions options, const QString& styleName, int rows)
    : style(std::make_unique<RecordingStyle>(styleName)),
      table(MakeTable({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, rows)),
      window(std::make_unique<QWidget>())
{
    // The grid at (40,40) with size 440x300 leaves window space on every side for NoCell and
    // MoveOutside.
    window->setGeometry(40, 40, 640, 480);
    grid = new ProbeGrid(window.get());
    grid->setStyle(style.get());
    grid->setGeometry(40, 40, 440, 300);
    grid->SetOptions(options);
    // Columns are named before the data source is set.
    for (const char* field : {"a", "b", "c"})
        grid->Columns().Add()->SetFieldName(QString::fromLatin1(field));
    grid->SetDataSource(table.get());
    // The pointer starts off the window: Qt sends no move to the point it is already at.
    QCursor::setPos(0, 0);
    window->show();
    // QVERIFY returns from the constructor on failure, which skips the remaining set-up steps.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The first render and the pending events run before the record is cleared, so each test
    // starts with an empty invalidation list and an empty call list.
    Grab();
    QCoreApplication::processEvents();
    grid->invalidated.clear();
}

GridFixture::~GridFixture() { ReleaseAll(); }

QPoint GridFixture::Center(int col, int row) const { return grid->CellRect(col, row).center(); }

// The last raw column is the indicator columns plus the data columns minus one; with PlainGrid
// that is 1 + 3 - 1 = 3. The point lies 30 pixels right of that cell, on the first non-title row.
QPoint GridFixture::NoCell() const
{
    const int last = grid->IndicatorCols() + grid->Columns().Count() - 1;
    const QRect lastCell = grid->CellRect(last, grid->TitleRows());
    return {lastCell.right() + 30, lastCell.center().y()};
}

// While a button is held, moves go to the widget that took the press, mirroring Qt's implicit
// mouse grab. WidgetFromClient converts the client point into that widget's coordinates.
void GridFixture::MoveTo(QPoint client)
{
    lastClient = client;
    if (held != Qt::NoButton && pressedWidget != nullptr) {
        QTest::mouseMove(pressedWidget, grid->WidgetFromClient(pressedWidget, client));
        return;
    }
    const auto [widget, local] = WidgetAt(*grid, client);
    QTest::mouseMove(widget, local);
}

void GridFixture::MoveOutside() { QTest::mouseMove(window.get(), QPoint(600, 440)); }

// The first held button picks the target widget. Later buttons pressed while it is held go to the
// same widget.
void GridFixture::Press(QPoint client, Qt::MouseButton button)
{
    lastClient = client;
    QWidget* target =
        held != Qt::NoButton && pressedWidget != nullptr ? pressedWidget : WidgetAt(*grid, client).first;
    if (held == Qt::NoButton)
        pressedWidget = target;
    held |= button;
    QTest::mousePress(target, button, Qt::KeyboardModifiers(), grid->WidgetFromClient(target, client));
}

// `held` is updated before the event is sent. pressedWidget is forgotten only once no button
// remains held.
void GridFixture::Release(QPoint client, Qt::MouseButton button)
{
    QWidget* target = pressedWidget != nullptr ? pressedWidget : WidgetAt(*grid, client).first;
    held &= ~Qt::MouseButtons(button);
    if (held == Qt::NoButton)
        pressedWidget = nullptr;
    QTest::mouseRelease(target, button, Qt::KeyboardModifiers(), grid->WidgetFromClient(target, client));
}

// Each held button is released at a point beside the cells, so a test that ends mid-drag leaves no
// press behind.
void GridFixture::ReleaseAll()
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held.testFlag(button))
            Release(NoCell(), button);
}

// The call list is cleared first, so after Grab it holds only the calls made by this render.
QImage GridFixture::Grab()
{
    style->calls.clear();
    return grid->grab().toImage();
}

// Grabbed images include the frame, so the client point is shifted by the contents rectangle's
// top-left before the pixel is read.
QColor GridFixture::PixelAt(const QImage& image, QPoint client) const
{
    return image.pixelColor(client + grid->contentsRect().topLeft());
}

} // namespace kelvra::test
