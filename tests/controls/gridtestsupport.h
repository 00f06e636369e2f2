// What the grid tests share: a field-naming table, a recording style and pixel readers.
// SPDX-License-Identifier: MIT
#pragma once

#include "themedbgrid.h"

#include <QImage>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>
#include <vector>

namespace kelvra::test {

// The grid options the tests start from: titles, indicators and both grid
// lines; and the same with columns that can be sized by dragging.
inline constexpr DBGridOptions PlainGrid =
    DBGridOption::dgTitles | DBGridOption::dgIndicator | DBGridOption::dgColLines | DBGridOption::dgRowLines;
inline constexpr DBGridOptions ResizableGrid = PlainGrid | DBGridOption::dgColumnResize;

// A table whose columns name their fields the way the grid looks them up.
std::unique_ptr<QStandardItemModel> MakeTable(const QStringList& fields, int rows);

// Records the header elements a widget asks for and paints each in a flat colour
// of its own, so that pixels around them are easy to read.
class RecordingStyle final : public QProxyStyle {
public:
    struct Call {
        ControlElement element;
        State state;
        QRect rect;
    };
    explicit RecordingStyle(const QString& baseStyle);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

    static QColor FlatColor(ControlElement element, State state);
    // The calls whose rectangle is exactly `rect`.
    [[nodiscard]] std::vector<Call> CallsAt(const QRect& rect) const;

    mutable std::vector<Call> calls;
};

enum class Look { Normal, Hot, Pressed };
[[nodiscard]] const char* LookName(Look look);

// The themed grid with its invalidations recorded and its handlers reachable.
class ProbeGrid final : public TThemeDBGrid {
public:
    struct Invalidation {
        int col = -1;
        int row = -1;
        bool whole = false;
        friend bool operator==(const Invalidation&, const Invalidation&) = default;
    };
    using TThemeDBGrid::TThemeDBGrid;

    void InvalidateCell(int ACol, int ARow) override;
    void Invalidate() override;

    using TThemeDBGrid::ColExit;
    using TThemeDBGrid::ColumnMoved;
    using TThemeDBGrid::DrawCell;
    using TThemeDBGrid::MouseEntered;
    using TThemeDBGrid::MouseLeft;
    using TThemeDBGrid::TitleClick;

    // The look the drawing gives raw column c's title, from the tracking fields.
    [[nodiscard]] Look LookOf(int c) const;

    std::vector<Invalidation> invalidated;
};

[[nodiscard]] QString Describe(const std::vector<ProbeGrid::Invalidation>& list);

// A grid on a larger window with free space around it, shown offscreen.
struct GridFixture {
    explicit GridFixture(DBGridOptions options, const QString& style = QStringLiteral("fusion"),
                         int rows = 5);
    ~GridFixture();
    GridFixture(const GridFixture&) = delete;
    GridFixture& operator=(const GridFixture&) = delete;

    // Mouse actions at client points of the grid, delivered as Qt delivers them:
    // moves without a button through the pointer, the rest to the widget under it
    // (or to the widget that took the press while a button is held).
    void MoveTo(QPoint client);
    void MoveOutside();
    void Press(QPoint client, Qt::MouseButton button = Qt::LeftButton);
    void Release(QPoint client, Qt::MouseButton button = Qt::LeftButton);
    void ReleaseAll();
    [[nodiscard]] QPoint Center(int col, int row) const;
    [[nodiscard]] QPoint NoCell() const;
    // Renders the grid; the recording style starts afresh.
    QImage Grab();
    [[nodiscard]] QColor PixelAt(const QImage& image, QPoint client) const;

    std::unique_ptr<RecordingStyle> style;
    std::unique_ptr<QStandardItemModel> table;
    std::unique_ptr<QWidget> window;
    ProbeGrid* grid = nullptr;
    QWidget* pressedWidget = nullptr;
    Qt::MouseButtons held;
    QPoint lastClient;
};

// Client point -> (widget under it, point in that widget).
std::pair<QWidget*, QPoint> WidgetAt(TDBGrid& grid, QPoint client);

} // namespace kelvra::test
