// The data grid on Qt's table view: options, fonts, row heights and cell drawing.
// SPDX-License-Identifier: MIT
#include "dbgrid.h"

#include "columnsmodel.h"
#include "gridheader.h"
#include "gridselection.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>

#include <algorithm>
#include <utility>

namespace kelvra {

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), FModel(new ColumnsModel(this)), FTitles(new GridHeader(Qt::Horizontal, *this)),
      FIndicators(new GridHeader(Qt::Vertical, *this)), FDelegate(new GridDelegate(*this)), FTitleFont(font())
{
    setHorizontalHeader(FTitles);
    setVerticalHeader(FIndicators);
    setModel(FModel);
    {
        // The column-exit hook must run before the current column changes.
        QItemSelectionModel* plain = selectionModel();
        setSelectionModel(new GridSelectionModel(FModel, this, [this] { ColExit(); }));
        delete plain;
    }
    setItemDelegate(FDelegate);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Rows of one fixed height: painting and scrolling never measure rows.
    FIndicators->setSectionResizeMode(QHeaderView::Fixed);
    FIndicators->setMinimumSectionSize(1);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, false);
    FCorner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (FCorner != nullptr) {
        FCorner->setMouseTracking(true);
        FCorner->installEventFilter(this);
    }
    connect(FTitles, &QHeaderView::sectionMoved, this, &TDBGrid::HeaderSectionMoved);
    connect(FTitles, &QHeaderView::sectionResized, this, &TDBGrid::HeaderSectionResized);
    connect(FModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { FModelResetting = true; });
    connect(FModel, &QAbstractItemModel::modelReset, this, &TDBGrid::SyncColumnsToModel);
    SetOptions(DefaultDBGridOptions);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(QAbstractItemModel* model) { FModel->SetSourceModel(model); }

QAbstractItemModel* TDBGrid::DataSource() const { return FModel->SourceModel(); }

bool TDBGrid::DataLinkActive() const { return FModel->SourceModel() != nullptr; }

int TDBGrid::ActiveRecord() const
{
    const QModelIndex current = currentIndex();
    if (!DataLinkActive() || !current.isValid())
        return -1;
    const int onScreen = current.row() - TopRow();
    return onScreen < 0 ? -1 : onScreen;
}

QString TDBGrid::TitleCaptionOf(const GridColumn* column) const
{
    if (column == nullptr)
        return {};
    if (!column->TitleCaption().isEmpty())
        return column->TitleCaption();
    const QString label = FModel->FieldDisplayName(column->FSection);
    return label.isEmpty() ? column->FieldName() : label;
}

void TDBGrid::SetOptions(DBGridOptions options)
{
    FOptions = options;
    GridOptionFlags grid;
    if (options.testFlag(DBGridOption::dgColLines))
        grid |= GridOption::goFixedVertLine | GridOption::goVertLine;
    if (options.testFlag(DBGridOption::dgRowLines))
        grid |= GridOption::goFixedHorzLine | GridOption::goHorzLine;
    if (options.testFlag(DBGridOption::dgRowSelect))
        grid |= GridOption::goRowSelect;
    if (options.testFlag(DBGridOption::dgColumnResize))
        grid |= GridOption::goColSizing | GridOption::goColMoving;
    if (options.testFlag(DBGridOption::dgTabs))
        grid |= GridOption::goTabs;
    if (options.testFlag(DBGridOption::dgEditing))
        grid |= GridOption::goEditing;
    FGridOptions = grid;
    ApplyOptions();
    Invalidate();
}

void TDBGrid::SetGridOptions(GridOptionFlags options)
{
    if (options == FGridOptions)
        return;
    FGridOptions = options;
    Invalidate();
}

void TDBGrid::ApplyOptions()
{
    FTitles->setHidden(!FOptions.testFlag(DBGridOption::dgTitles));
    FIndicators->setHidden(!FOptions.testFlag(DBGridOption::dgIndicator));
    const bool resize = FOptions.testFlag(DBGridOption::dgColumnResize);
    FTitles->setSectionResizeMode(resize ? QHeaderView::Interactive : QHeaderView::Fixed);
    FTitles->setSectionsMovable(resize || FDesigning);
    setSelectionBehavior(FOptions.testFlag(DBGridOption::dgRowSelect) ? QAbstractItemView::SelectRows
                                                                      : QAbstractItemView::SelectItems);
    setSelectionMode(FOptions.testFlag(DBGridOption::dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                    : QAbstractItemView::SingleSelection);
    setTabKeyNavigation(FOptions.testFlag(DBGridOption::dgTabs));
    RecalcLayout();
}

int TDBGrid::ColLineWidth() const { return FOptions.testFlag(DBGridOption::dgColLines) ? 1 : 0; }

int TDBGrid::RowLineWidth() const { return FOptions.testFlag(DBGridOption::dgRowLines) ? 1 : 0; }

// Heights follow the fonts as the platform's data grid sizes them: the text height
// plus 3 for a data row and plus 4 for the title row, each plus its grid line.
void TDBGrid::RecalcLayout()
{
    // Qt reports the re-sized sections; the columns keep their own widths.
    const QScopedValueRollback guard(FSyncingHeader, true);
    FLayoutStale = false;
    FIndicators->setDefaultSectionSize(QFontMetrics(font()).height() + 3 + RowLineWidth());
    // A hidden title row takes no room; its font is measured once it is shown.
    if (FOptions.testFlag(DBGridOption::dgTitles))
        FTitles->SetExtent(QFontMetrics(FTitleFont).height() + 4 + RowLineWidth());
    FIndicators->SetExtent(IndicatorWidth + ColLineWidth());
    FTitles->setDefaultSectionSize(64 + ColLineWidth());
    for (const auto& column : FColumns.FItems)
        ApplyColumnWidth(*column);
    updateGeometries();
}

void TDBGrid::SetTitleFont(const QFont& font)
{
    FTitleFont = font;
    RecalcLayout();
    Invalidate();
}

void TDBGrid::SetOnDrawColumnCell(DrawColumnCellEvent handler)
{
    FOnDrawColumnCell = std::move(handler);
    Invalidate();
}

void TDBGrid::SetDesigning(bool designing)
{
    FDesigning = designing;
    ApplyOptions();
    Invalidate();
}

int TDBGrid::PaintingRow() const { return FPaintingIndex.isValid() ? FPaintingIndex.row() : -1; }

QModelIndex TDBGrid::PaintingIndex() const { return FModel->MapToSource(FPaintingIndex); }

// Columns --------------------------------------------------------------------

void TDBGrid::ColumnsChanged()
{
    QStringList names;
    for (const auto& column : FColumns.FItems)
        names << column->FieldName();
    if (names != FModel->FieldNames())
        FModel->SetFieldNames(names); // resets, and the reset syncs the columns
    else
        SyncColumnsToModel();
}

// After any reset of the grid's model its columns follow the column objects again,
// in their order, with their widths.
// Column i is the model's column i and the title row's section i, shown in
// place i: the header's own moves are undone without telling the grid.
void TDBGrid::PutSectionsInColumnOrder()
{
    const QScopedValueRollback guard(FSyncingHeader, true);
    for (int i = 0; i < FColumns.Count(); ++i) {
        FColumns.FItems[static_cast<std::size_t>(i)]->FSection = i;
        if (FTitles->visualIndex(i) != i)
            FTitles->moveSection(FTitles->visualIndex(i), i);
    }
}

void TDBGrid::SyncColumnsToModel()
{
    FModelResetting = false;
    QStringList names;
    for (const auto& column : FColumns.FItems)
        names << column->FieldName();
    if (names != FModel->FieldNames()) {
        FModel->SetFieldNames(names);
        return;
    }
    PutSectionsInColumnOrder();
    RecalcLayout();
    Invalidate();
}

void TDBGrid::ApplyColumnWidth(const GridColumn& column)
{
    if (column.FSection < 0 || column.FSection >= FTitles->count())
        return;
    const QScopedValueRollback guard(FSyncingHeader, true);
    FTitles->resizeSection(column.FSection, std::max(0, column.FWidth + ColLineWidth()));
}

GridColumn* TDBGrid::ColumnAtSection(int logicalIndex) const
{
    for (const auto& column : FColumns.FItems)
        if (column->FSection == logicalIndex)
            return column.get();
    return nullptr;
}

void TDBGrid::HeaderSectionResized(int logicalIndex, int, int newSize)
{
    if (FSyncingHeader || FModelResetting)
        return;
    if (GridColumn* column = ColumnAtSection(logicalIndex))
        column->FWidth = std::max(0, newSize - ColLineWidth());
}

void TDBGrid::HeaderSectionMoved(int, int oldVisualIndex, int newVisualIndex)
{
    if (FSyncingHeader)
        return;
    ColumnMoved(IndicatorOffset() + oldVisualIndex, IndicatorOffset() + newVisualIndex);
}

// Platform handlers ------------------------------------------------------------

void TDBGrid::RunNative()
{
    if (auto native = std::exchange(FNative, nullptr))
        native();
}

void TDBGrid::Paint() { RunNative(); }

void TDBGrid::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { RunNative(); }

void TDBGrid::MouseMove(Qt::KeyboardModifiers, int, int) { RunNative(); }

void TDBGrid::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { RunNative(); }

bool TDBGrid::BeginColumnDrag(int&, int&, const QPoint&) { return true; }

void TDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int from = FromIndex - IndicatorOffset();
    const int to = ToIndex - IndicatorOffset();
    auto& items = FColumns.FItems;
    const int count = FColumns.Count();
    if (from >= 0 && from < count && to >= 0 && to < count && from != to) {
        auto moving = std::move(items[static_cast<std::size_t>(from)]);
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, std::move(moving));
        KeepModelInColumnOrder(from, to);
    }
    emit OnColumnMoved(FromIndex, ToIndex);
}

// The grid's model holds the columns in the order of the column objects, and the
// title row shows its sections in model order: a moved column object moves its
// model column (the view keeps the current cell and the selection), and the
// header, whether a drop already moved the section or code moved the column, is
// brought back to logical order = visual order.
void TDBGrid::KeepModelInColumnOrder(int from, int to)
{
    if (FModel->columnCount() != FColumns.Count() || !FModel->MoveColumn(from, to)) {
        ColumnsChanged();
        return;
    }
    PutSectionsInColumnOrder();
    for (const auto& column : FColumns.FItems)
        ApplyColumnWidth(*column);
}

int TDBGrid::SelectedIndex() const
{
    const QModelIndex current = currentIndex();
    const GridColumn* column = current.isValid() ? ColumnAtSection(current.column()) : nullptr;
    return column == nullptr ? -1 : column->Index();
}

void TDBGrid::ColExit() { emit OnColExit(); }

void TDBGrid::TitleClick(GridColumn* Column) { emit OnTitleClick(Column); }

void TDBGrid::MouseEntered() {}

void TDBGrid::MouseLeft() {}

// Event routing ------------------------------------------------------------------

void TDBGrid::RouteMouse(MouseKind kind, const QWidget* source, QMouseEvent* event,
                         std::function<void()> native)
{
    const QPoint client = ClientFromWidget(source, event->position().toPoint());
    auto saved = std::exchange(FNative, std::move(native));
    switch (kind) {
    case MouseKind::Down: MouseDown(event->button(), event->modifiers(), client.x(), client.y()); break;
    case MouseKind::Move: MouseMove(event->modifiers(), client.x(), client.y()); break;
    case MouseKind::Up: MouseUp(event->button(), event->modifiers(), client.x(), client.y()); break;
    }
    FNative = std::move(saved);
    if (kind == MouseKind::Move && event->buttons() != Qt::NoButton)
        FollowHeldPointer(source->mapTo(this, event->position().toPoint()));
}

// While a button is held the widget that took the press gets every move and Qt
// sends no Leave or Enter until the release; the grid's rectangle tells instead.
// The Leave that Qt sends after a release outside is then not a second leave.
void TDBGrid::FollowHeldPointer(QPoint inGrid)
{
    const bool inside = rect().contains(inGrid);
    if (!inside && !FLeftWhileHeld) {
        FLeftWhileHeld = true;
        MouseLeft();
    } else if (inside && FLeftWhileHeld) {
        FLeftWhileHeld = false;
        MouseEntered();
    }
}

void TDBGrid::RoutePaint(std::function<void()> native)
{
    auto saved = std::exchange(FNative, std::move(native));
    Paint();
    FNative = std::move(saved);
}

// The release ends a resize or a drag (Qt's part), then clicks the cell under it:
// a title click on a title, a cell click elsewhere, nothing after a resize.
void TDBGrid::PlatformClick(Qt::MouseButton button, QPoint client, bool resizeEnded)
{
    if (resizeEnded || button != Qt::LeftButton)
        return;
    const TGridCoord cell = MouseCoord(client.x(), client.y());
    if (!IsValidCell(cell) || cell.X < IndicatorOffset())
        return;
    GridColumn* column = FColumns.Items(cell.X - IndicatorOffset());
    if (column == nullptr)
        return;
    if (cell.Y < TitleRows())
        TitleClick(column);
    else
        emit OnCellClick(column);
}

void TDBGrid::HeaderMouse(GridHeader* header, MouseKind kind, QMouseEvent* event)
{
    const QPoint client = ClientFromWidget(header->viewport(), event->position().toPoint());
    const bool titles = header == FTitles;
    std::function<void()> native;
    switch (kind) {
    case MouseKind::Down:
        native = [this, header, event, client, titles] {
            const bool idle = !FPlatformResizing && !FPlatformDragging;
            const bool left = event->button() == Qt::LeftButton;
            bool drag = false;
            bool refused = false;
            if (titles && idle && left) {
                if (OnSizingBorder(client)) {
                    FPlatformResizing = true;
                } else if (header->sectionsMovable()) {
                    const TGridCoord cell = MouseCoord(client.x(), client.y());
                    if (IsValidCell(cell) && cell.X >= IndicatorOffset()) {
                        int origin = cell.X;
                        int destination = cell.X;
                        drag = BeginColumnDrag(origin, destination, client);
                        refused = !drag;
                    }
                }
            }
            if (refused) {
                // The drag was declined: keep Qt's header from starting one.
                header->setSectionsMovable(false);
                header->NativeMousePress(event);
                header->setSectionsMovable(true);
            } else {
                header->NativeMousePress(event);
            }
            FPlatformDragging = FPlatformDragging || drag;
        };
        break;
    case MouseKind::Move: native = [header, event] { header->NativeMouseMove(event); }; break;
    case MouseKind::Up:
        native = [this, header, event, client] {
            const bool resizeEnded = FPlatformResizing;
            FPlatformResizing = false;
            header->NativeMouseRelease(event); // a drop elsewhere calls ColumnMoved
            FPlatformDragging = false;
            PlatformClick(event->button(), client, resizeEnded);
        };
        break;
    }
    RouteMouse(kind, header->viewport(), event, std::move(native));
}

// Only the left button picks a cell, as in the platform's grid; Qt's view would
// move the current cell on any button.
void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    RouteMouse(MouseKind::Down, viewport(), event, [this, event] {
        if (event->button() == Qt::LeftButton)
            QTableView::mousePressEvent(event);
    });
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    RouteMouse(MouseKind::Down, viewport(), event, [this, event] {
        if (event->button() == Qt::LeftButton)
            QTableView::mouseDoubleClickEvent(event);
    });
}

void TDBGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Without a button Qt's view would only track hover, which this grid does not show.
    RouteMouse(MouseKind::Move, viewport(), event, [this, event] {
        if (event->buttons() != Qt::NoButton)
            QTableView::mouseMoveEvent(event);
    });
}

void TDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint client = ClientFromWidget(viewport(), event->position().toPoint());
    RouteMouse(MouseKind::Up, viewport(), event, [this, event, client] {
        QTableView::mouseReleaseEvent(event);
        PlatformClick(event->button(), client, false);
    });
}

void TDBGrid::enterEvent(QEnterEvent*)
{
    FLeftWhileHeld = false;
    MouseEntered();
}

void TDBGrid::leaveEvent(QEvent*)
{
    if (!std::exchange(FLeftWhileHeld, false))
        MouseLeft();
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FCorner || FCorner == nullptr)
        return QTableView::eventFilter(watched, event);
    // The corner cell is a cell of the grid: no select-all button behind it.
    switch (event->type()) {
    case QEvent::Paint: RoutePaint([this] { PaintCorner(); }); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        RouteMouse(MouseKind::Down, FCorner, static_cast<QMouseEvent*>(event), [] {});
        return true;
    case QEvent::MouseMove:
        RouteMouse(MouseKind::Move, FCorner, static_cast<QMouseEvent*>(event), [] {});
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint client = ClientFromWidget(FCorner, mouse->position().toPoint());
        RouteMouse(MouseKind::Up, FCorner, mouse,
                   [this, mouse, client] { PlatformClick(mouse->button(), client, false); });
        return true;
    }
    default: return QTableView::eventFilter(watched, event);
    }
}

void TDBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        // Qt's children keep the application style unless told; the grid's parts
        // follow the grid.
        QStyle* own = testAttribute(Qt::WA_SetStyle) ? style() : nullptr;
        for (QWidget* part : {static_cast<QWidget*>(FTitles), static_cast<QWidget*>(FIndicators), viewport(),
                              static_cast<QWidget*>(FCorner)})
            if (part != nullptr && part->style() != style())
                part->setStyle(own);
        RecalcLayout();
    } else if (event->type() == QEvent::FontChange) {
        // A grid being built may change its font several times before it is
        // shown; measuring each would load fonts that nothing shows.
        if (testAttribute(Qt::WA_WState_Polished))
            RecalcLayout();
        else
            FLayoutStale = true;
    }
}

bool TDBGrid::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && FLayoutStale)
        RecalcLayout();
    return QTableView::event(event);
}

// Painting -----------------------------------------------------------------------

void TDBGrid::paintEvent(QPaintEvent* event)
{
    RoutePaint([this, event] { QTableView::paintEvent(event); });
}

void TDBGrid::PaintHeaderSection(const GridHeader* header, QPainter* painter, const QRect& rect,
                                 int logicalIndex)
{
    const QPoint offset = ClientFromWidget(header->viewport(), {0, 0});
    QRect local = rect;
    // Right to left, Qt paints a section one pixel right of where its hit test puts
    // it; paint where the cell numbering (and so invalidation) places the cell.
    if (header == FTitles && isRightToLeft() && painter->device() == header->viewport())
        local.moveLeft(header->sectionViewportPosition(logicalIndex));
    if (header == FTitles)
        PaintCell(painter, offset, local, IndicatorCols() + FTitles->visualIndex(logicalIndex), 0,
                  GridDrawStateFlag::gdFixed);
    else
        PaintCell(painter, offset, rect, 0, TitleRows() + logicalIndex - TopRow(),
                  GridDrawStateFlag::gdFixed);
}

void TDBGrid::PaintDataCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    GridDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= GridDrawStateFlag::gdSelected;
    if (option.state.testFlag(QStyle::State_HasFocus))
        state |= GridDrawStateFlag::gdFocused;
    FPaintingIndex = index;
    PaintCell(painter, ClientFromWidget(viewport(), {0, 0}), option.rect,
              IndicatorCols() + FTitles->visualIndex(index.column()), TitleRows() + index.row() - TopRow(),
              state);
    FPaintingIndex = {};
}

void TDBGrid::PaintCorner()
{
    if (IndicatorCols() == 0 || TitleRows() == 0)
        return;
    QPainter painter(FCorner);
    PaintCell(&painter, ClientFromWidget(FCorner, {0, 0}), FCorner->rect(), 0, 0, GridDrawStateFlag::gdFixed);
}

// One cell as the base grid paints it: the cell through DrawCell, in client
// coordinates and without its grid lines, then the lines its options ask for.
void TDBGrid::PaintCell(QPainter* painter, QPoint clientOffset, const QRect& local, int ACol, int ARow,
                        GridDrawState state)
{
    const QRect cell = local.translated(clientOffset);
    const QRect drawRect = isRightToLeft() ? cell.adjusted(ColLineWidth(), 0, 0, -RowLineWidth())
                                           : cell.adjusted(0, 0, -ColLineWidth(), -RowLineWidth());
    painter->save();
    painter->translate(-clientOffset);
    FCanvas.Attach(painter, isRightToLeft());
    DrawCell(ACol, ARow, drawRect, state);
    FCanvas.Detach();
    DrawLines(painter, cell, state.testFlag(GridDrawStateFlag::gdFixed));
    painter->restore();
}

void TDBGrid::DrawLines(QPainter* painter, const QRect& cell, bool fixed)
{
    const bool vertical = FGridOptions.testFlag(fixed ? GridOption::goFixedVertLine : GridOption::goVertLine);
    const bool horizontal =
        FGridOptions.testFlag(fixed ? GridOption::goFixedHorzLine : GridOption::goHorzLine);
    if (!(vertical && ColLineWidth() > 0) && !(horizontal && RowLineWidth() > 0))
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    if (vertical && ColLineWidth() > 0)
        painter->fillRect(QRect(isRightToLeft() ? cell.left() : cell.right(), cell.top(), 1, cell.height()),
                          color);
    if (horizontal && RowLineWidth() > 0)
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), color);
}

QWidget* TDBGrid::StyleWidgetFor(int ACol, int ARow) const
{
    const bool indicator = ACol < IndicatorCols();
    const bool title = ARow < TitleRows();
    if (indicator && title)
        return FCorner;
    if (title)
        return FTitles;
    if (indicator)
        return FIndicators;
    return viewport();
}

void TDBGrid::DrawCell(int ACol, int ARow, const QRect& ARect, GridDrawState AState)
{
    if (ACol < IndicatorCols() || ARow < TitleRows()) {
        DrawFixedCell(ACol, ARow, ARect);
        return;
    }
    GridColumn* column = FColumns.Items(ACol - IndicatorCols());
    if (column == nullptr)
        return;
    const bool shown = FOptions.testFlag(DBGridOption::dgAlwaysShowSelection) || hasFocus();
    const bool highlight = AState.testFlag(GridDrawStateFlag::gdSelected) && shown;
    FCanvas.SetFont(font());
    FCanvas.SetFontColor(palette().color(highlight ? QPalette::HighlightedText : QPalette::Text));
    FCanvas.SetBrushColor(palette().color(highlight ? QPalette::Highlight : QPalette::Base));
    const int dataCol = column->Index();
    if (FDefaultDrawing)
        DefaultDrawColumnCell(ARect, dataCol, column, AState);
    if (FOnDrawColumnCell)
        FOnDrawColumnCell(ARect, dataCol, column, AState);
    if (FDefaultDrawing && AState.testFlag(GridDrawStateFlag::gdSelected) && shown && !FDesigning &&
        !FOptions.testFlag(DBGridOption::dgRowSelect) && FCanvas.Painter() != nullptr) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = ARect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, FCanvas.Painter(), this);
    }
}

void TDBGrid::DefaultDrawColumnCell(const QRect& Rect, int, GridColumn* Column, GridDrawState)
{
    FCanvas.FillRect(Rect);
    if (Column == nullptr || !FPaintingIndex.isValid())
        return;
    const QString text =
        FModel->index(FPaintingIndex.row(), Column->FSection).data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const int width = FCanvas.TextWidth(text);
    int x = Rect.left() + 2;
    if (Column->Alignment() == TAlignment::taRightJustify)
        x = Rect.left() + Rect.width() - width - 3;
    else if (Column->Alignment() == TAlignment::taCenter)
        x = Rect.left() + Rect.width() / 2 - width / 2;
    FCanvas.TextRect(Rect, x, Rect.top() + 2, text);
}

// The classic look: Qt's header section of the grid's style, the caption in the
// title font, and a black arrow at the current row of the indicator column.
void TDBGrid::DrawFixedCell(int ACol, int ARow, const QRect& ARect)
{
    QPainter* painter = FCanvas.Painter();
    if (painter == nullptr)
        return;
    const bool title = ARow < TitleRows() && ACol >= IndicatorCols();
    QStyleOptionHeader option;
    option.rect = ARect;
    option.palette = palette();
    option.direction = layoutDirection();
    option.fontMetrics = QFontMetrics(FTitleFont);
    option.state = QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    option.orientation = ARow < TitleRows() ? Qt::Horizontal : Qt::Vertical;
    option.position = QStyleOptionHeader::Middle;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (title)
        option.text = TitleCaptionOf(FColumns.Items(ACol - IndicatorCols()));
    painter->save();
    painter->setFont(FTitleFont);
    style()->drawControl(QStyle::CE_Header, &option, painter, StyleWidgetFor(ACol, ARow));
    painter->restore();
    const int active = ActiveRecord();
    if (ACol < IndicatorCols() && ARow >= TitleRows() && active >= 0 && ARow - TitleRows() == active) {
        FCanvas.SetPenColor(Qt::black);
        DrawArrow(FCanvas, FCanvas.RightToLeft() ? ScrollDirection::sdLeft : ScrollDirection::sdRight,
                  {ARect.left() + 3, ARect.top() + 3}, 5);
    }
}

} // namespace kelvra
