#include "dbgrid.h"

#include "columnsmodel.h"
#include "gridheader.h"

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
    : QTableView(parent), m_model(new TColumnsModel(this)), m_titles(new TGridHeader(Qt::Horizontal, *this)),
      m_indicators(new TGridHeader(Qt::Vertical, *this)), m_delegate(new TGridDelegate(*this)),
      m_titleFont(font())
{
    setHorizontalHeader(m_titles);
    setVerticalHeader(m_indicators);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Rows of one fixed height: painting and scrolling never measure rows.
    m_indicators->setSectionResizeMode(QHeaderView::Fixed);
    m_indicators->setMinimumSectionSize(1);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, false);
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner != nullptr) {
        m_corner->setMouseTracking(true);
        m_corner->installEventFilter(this);
    }
    connect(m_titles, &QHeaderView::sectionMoved, this, &TDBGrid::HeaderSectionMoved);
    connect(m_titles, &QHeaderView::sectionResized, this, &TDBGrid::HeaderSectionResized);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_modelResetting = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDBGrid::SyncColumnsToModel);
    SetOptions(DefaultDBGridOptions);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(QAbstractItemModel* model) { m_model->SetSourceModel(model); }

QAbstractItemModel* TDBGrid::DataSource() const { return m_model->SourceModel(); }

bool TDBGrid::DataLinkActive() const { return m_model->SourceModel() != nullptr; }

int TDBGrid::ActiveRecord() const
{
    const QModelIndex current = currentIndex();
    if (!DataLinkActive() || !current.isValid())
        return -1;
    const int onScreen = current.row() - TopRow();
    return onScreen < 0 ? -1 : onScreen;
}

QString TDBGrid::TitleCaptionOf(const TColumn* column) const
{
    if (column == nullptr)
        return {};
    if (!column->TitleCaption().isEmpty())
        return column->TitleCaption();
    const QString label = m_model->FieldDisplayName(column->m_section);
    return label.isEmpty() ? column->FieldName() : label;
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    m_options = options;
    TGridOptions grid;
    if (options.testFlag(TDBGridOption::dgColLines))
        grid |= TGridOption::goFixedVertLine | TGridOption::goVertLine;
    if (options.testFlag(TDBGridOption::dgRowLines))
        grid |= TGridOption::goFixedHorzLine | TGridOption::goHorzLine;
    if (options.testFlag(TDBGridOption::dgRowSelect))
        grid |= TGridOption::goRowSelect;
    if (options.testFlag(TDBGridOption::dgColumnResize))
        grid |= TGridOption::goColSizing | TGridOption::goColMoving;
    if (options.testFlag(TDBGridOption::dgTabs))
        grid |= TGridOption::goTabs;
    if (options.testFlag(TDBGridOption::dgEditing))
        grid |= TGridOption::goEditing;
    m_gridOptions = grid;
    ApplyOptions();
    Invalidate();
}

void TDBGrid::SetGridOptions(TGridOptions options)
{
    if (options == m_gridOptions)
        return;
    m_gridOptions = options;
    Invalidate();
}

void TDBGrid::ApplyOptions()
{
    m_titles->setHidden(!m_options.testFlag(TDBGridOption::dgTitles));
    m_indicators->setHidden(!m_options.testFlag(TDBGridOption::dgIndicator));
    const bool resize = m_options.testFlag(TDBGridOption::dgColumnResize);
    m_titles->setSectionResizeMode(resize ? QHeaderView::Interactive : QHeaderView::Fixed);
    m_titles->setSectionsMovable(resize || m_designing);
    setSelectionBehavior(m_options.testFlag(TDBGridOption::dgRowSelect) ? QAbstractItemView::SelectRows
                                                                        : QAbstractItemView::SelectItems);
    setSelectionMode(m_options.testFlag(TDBGridOption::dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                      : QAbstractItemView::SingleSelection);
    setTabKeyNavigation(m_options.testFlag(TDBGridOption::dgTabs));
    RecalcLayout();
}

int TDBGrid::ColLineWidth() const { return m_options.testFlag(TDBGridOption::dgColLines) ? 1 : 0; }

int TDBGrid::RowLineWidth() const { return m_options.testFlag(TDBGridOption::dgRowLines) ? 1 : 0; }

// Heights follow the fonts as the platform's data grid sizes them: the text height
// plus 3 for a data row and plus 4 for the title row, each plus its grid line.
void TDBGrid::RecalcLayout()
{
    // Qt reports the re-sized sections; the columns keep their own widths.
    const QScopedValueRollback guard(m_syncingHeader, true);
    m_indicators->setDefaultSectionSize(QFontMetrics(font()).height() + 3 + RowLineWidth());
    m_titles->SetExtent(QFontMetrics(m_titleFont).height() + 4 + RowLineWidth());
    m_indicators->SetExtent(IndicatorWidth + ColLineWidth());
    m_titles->setDefaultSectionSize(64 + ColLineWidth());
    for (const auto& column : m_columns.m_items)
        ApplyColumnWidth(*column);
    updateGeometries();
}

void TDBGrid::SetTitleFont(const QFont& font)
{
    m_titleFont = font;
    RecalcLayout();
    Invalidate();
}

void TDBGrid::SetOnDrawColumnCell(TDrawColumnCellEvent handler)
{
    m_onDrawColumnCell = std::move(handler);
    Invalidate();
}

void TDBGrid::SetDesigning(bool designing)
{
    m_designing = designing;
    ApplyOptions();
    Invalidate();
}

int TDBGrid::PaintingRow() const { return m_paintingIndex.isValid() ? m_paintingIndex.row() : -1; }

QModelIndex TDBGrid::PaintingIndex() const { return m_model->MapToSource(m_paintingIndex); }

// Columns --------------------------------------------------------------------

void TDBGrid::ColumnsChanged()
{
    QStringList names;
    for (const auto& column : m_columns.m_items)
        names << column->FieldName();
    if (names != m_model->FieldNames())
        m_model->SetFieldNames(names); // resets, and the reset syncs the columns
    else
        SyncColumnsToModel();
}

// After any reset of the grid's model its columns follow the column objects again,
// in their order, with their widths.
void TDBGrid::SyncColumnsToModel()
{
    m_modelResetting = false;
    QStringList names;
    for (const auto& column : m_columns.m_items)
        names << column->FieldName();
    if (names != m_model->FieldNames()) {
        m_model->SetFieldNames(names);
        return;
    }
    {
        const QScopedValueRollback guard(m_syncingHeader, true);
        for (int i = 0; i < m_columns.Count(); ++i) {
            m_columns.m_items[static_cast<std::size_t>(i)]->m_section = i;
            if (m_titles->visualIndex(i) != i)
                m_titles->moveSection(m_titles->visualIndex(i), i);
        }
    }
    RecalcLayout();
    Invalidate();
}

void TDBGrid::ApplyColumnWidth(const TColumn& column)
{
    if (column.m_section < 0 || column.m_section >= m_titles->count())
        return;
    const QScopedValueRollback guard(m_syncingHeader, true);
    m_titles->resizeSection(column.m_section, std::max(0, column.m_width + ColLineWidth()));
}

TColumn* TDBGrid::ColumnAtSection(int logicalIndex) const
{
    for (const auto& column : m_columns.m_items)
        if (column->m_section == logicalIndex)
            return column.get();
    return nullptr;
}

void TDBGrid::HeaderSectionResized(int logicalIndex, int, int newSize)
{
    if (m_syncingHeader || m_modelResetting)
        return;
    if (TColumn* column = ColumnAtSection(logicalIndex))
        column->m_width = std::max(0, newSize - ColLineWidth());
}

void TDBGrid::HeaderSectionMoved(int, int oldVisualIndex, int newVisualIndex)
{
    if (m_syncingHeader)
        return;
    ColumnMoved(IndicatorOffset() + oldVisualIndex, IndicatorOffset() + newVisualIndex);
}

// Platform handlers ------------------------------------------------------------

void TDBGrid::RunNative()
{
    if (auto native = std::exchange(m_native, nullptr))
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
    auto& items = m_columns.m_items;
    const int count = m_columns.Count();
    if (from >= 0 && from < count && to >= 0 && to < count && from != to) {
        auto moving = std::move(items[static_cast<std::size_t>(from)]);
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, std::move(moving));
        // Called from code rather than by a drop: bring the header into the same order.
        const int section = items[static_cast<std::size_t>(to)]->m_section;
        if (m_titles->visualIndex(section) != to) {
            const QScopedValueRollback guard(m_syncingHeader, true);
            m_titles->moveSection(m_titles->visualIndex(section), to);
        }
    }
    emit OnColumnMoved(FromIndex, ToIndex);
}

void TDBGrid::ColExit() { emit OnColExit(); }

void TDBGrid::TitleClick(TColumn* Column) { emit OnTitleClick(Column); }

void TDBGrid::MouseEntered() {}

void TDBGrid::MouseLeft() {}

// Event routing ------------------------------------------------------------------

void TDBGrid::RouteMouse(MouseKind kind, const QWidget* source, QMouseEvent* event,
                         std::function<void()> native)
{
    const QPoint client = ClientFromWidget(source, event->position().toPoint());
    auto saved = std::exchange(m_native, std::move(native));
    switch (kind) {
    case MouseKind::Down: MouseDown(event->button(), event->modifiers(), client.x(), client.y()); break;
    case MouseKind::Move: MouseMove(event->modifiers(), client.x(), client.y()); break;
    case MouseKind::Up: MouseUp(event->button(), event->modifiers(), client.x(), client.y()); break;
    }
    m_native = std::move(saved);
}

void TDBGrid::RoutePaint(std::function<void()> native)
{
    auto saved = std::exchange(m_native, std::move(native));
    Paint();
    m_native = std::move(saved);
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
    TColumn* column = m_columns.Items(cell.X - IndicatorOffset());
    if (column == nullptr)
        return;
    if (cell.Y < TitleRows())
        TitleClick(column);
    else
        emit OnCellClick(column);
}

void TDBGrid::HeaderMouse(TGridHeader* header, MouseKind kind, QMouseEvent* event)
{
    const QPoint client = ClientFromWidget(header->viewport(), event->position().toPoint());
    const bool titles = header == m_titles;
    std::function<void()> native;
    switch (kind) {
    case MouseKind::Down:
        native = [this, header, event, client, titles] {
            const bool idle = !m_platformResizing && !m_platformDragging;
            const bool left = event->button() == Qt::LeftButton;
            bool drag = false;
            bool refused = false;
            if (titles && idle && left) {
                if (OnSizingBorder(client)) {
                    m_platformResizing = true;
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
            m_platformDragging = m_platformDragging || drag;
        };
        break;
    case MouseKind::Move: native = [header, event] { header->NativeMouseMove(event); }; break;
    case MouseKind::Up:
        native = [this, header, event, client] {
            const bool resizeEnded = m_platformResizing;
            m_platformResizing = false;
            header->NativeMouseRelease(event); // a drop elsewhere calls ColumnMoved
            m_platformDragging = false;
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

void TDBGrid::enterEvent(QEnterEvent*) { MouseEntered(); }

void TDBGrid::leaveEvent(QEvent*) { MouseLeft(); }

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_corner || m_corner == nullptr)
        return QTableView::eventFilter(watched, event);
    // The corner cell is a cell of the grid: no select-all button behind it.
    switch (event->type()) {
    case QEvent::Paint: RoutePaint([this] { PaintCorner(); }); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        RouteMouse(MouseKind::Down, m_corner, static_cast<QMouseEvent*>(event), [] {});
        return true;
    case QEvent::MouseMove:
        RouteMouse(MouseKind::Move, m_corner, static_cast<QMouseEvent*>(event), [] {});
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint client = ClientFromWidget(m_corner, mouse->position().toPoint());
        RouteMouse(MouseKind::Up, m_corner, mouse,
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
        for (QWidget* part : {static_cast<QWidget*>(m_titles), static_cast<QWidget*>(m_indicators),
                              viewport(), static_cast<QWidget*>(m_corner)})
            if (part != nullptr && part->style() != style())
                part->setStyle(own);
        RecalcLayout();
    } else if (event->type() == QEvent::FontChange) {
        RecalcLayout();
    }
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current.isValid() && current.column() != previous.column())
        ColExit();
}

// Painting -----------------------------------------------------------------------

void TDBGrid::paintEvent(QPaintEvent* event)
{
    RoutePaint([this, event] { QTableView::paintEvent(event); });
}

void TDBGrid::PaintHeaderSection(const TGridHeader* header, QPainter* painter, const QRect& rect,
                                 int logicalIndex)
{
    const QPoint offset = ClientFromWidget(header->viewport(), {0, 0});
    QRect local = rect;
    // Right to left, Qt paints a section one pixel right of where its hit test puts
    // it; paint where the cell numbering (and so invalidation) places the cell.
    if (header == m_titles && isRightToLeft() && painter->device() == header->viewport())
        local.moveLeft(header->sectionViewportPosition(logicalIndex));
    if (header == m_titles)
        PaintCell(painter, offset, local, IndicatorCols() + m_titles->visualIndex(logicalIndex), 0,
                  TGridDrawStateFlag::gdFixed);
    else
        PaintCell(painter, offset, rect, 0, TitleRows() + logicalIndex - TopRow(),
                  TGridDrawStateFlag::gdFixed);
}

void TDBGrid::PaintDataCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    TGridDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= TGridDrawStateFlag::gdSelected;
    if (option.state.testFlag(QStyle::State_HasFocus))
        state |= TGridDrawStateFlag::gdFocused;
    m_paintingIndex = index;
    PaintCell(painter, ClientFromWidget(viewport(), {0, 0}), option.rect,
              IndicatorCols() + m_titles->visualIndex(index.column()), TitleRows() + index.row() - TopRow(),
              state);
    m_paintingIndex = {};
}

void TDBGrid::PaintCorner()
{
    if (IndicatorCols() == 0 || TitleRows() == 0)
        return;
    QPainter painter(m_corner);
    PaintCell(&painter, ClientFromWidget(m_corner, {0, 0}), m_corner->rect(), 0, 0,
              TGridDrawStateFlag::gdFixed);
}

// One cell as the base grid paints it: the cell through DrawCell, in client
// coordinates and without its grid lines, then the lines its options ask for.
void TDBGrid::PaintCell(QPainter* painter, QPoint clientOffset, const QRect& local, int ACol, int ARow,
                        TGridDrawState state)
{
    const QRect cell = local.translated(clientOffset);
    const QRect drawRect = isRightToLeft() ? cell.adjusted(ColLineWidth(), 0, 0, -RowLineWidth())
                                           : cell.adjusted(0, 0, -ColLineWidth(), -RowLineWidth());
    painter->save();
    painter->translate(-clientOffset);
    m_canvas.Attach(painter, isRightToLeft());
    DrawCell(ACol, ARow, drawRect, state);
    m_canvas.Detach();
    DrawLines(painter, cell, state.testFlag(TGridDrawStateFlag::gdFixed));
    painter->restore();
}

void TDBGrid::DrawLines(QPainter* painter, const QRect& cell, bool fixed)
{
    const bool vertical =
        m_gridOptions.testFlag(fixed ? TGridOption::goFixedVertLine : TGridOption::goVertLine);
    const bool horizontal =
        m_gridOptions.testFlag(fixed ? TGridOption::goFixedHorzLine : TGridOption::goHorzLine);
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
        return m_corner;
    if (title)
        return m_titles;
    if (indicator)
        return m_indicators;
    return viewport();
}

void TDBGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    if (ACol < IndicatorCols() || ARow < TitleRows()) {
        DrawFixedCell(ACol, ARow, ARect);
        return;
    }
    TColumn* column = m_columns.Items(ACol - IndicatorCols());
    if (column == nullptr)
        return;
    const bool shown = m_options.testFlag(TDBGridOption::dgAlwaysShowSelection) || hasFocus();
    const bool highlight = AState.testFlag(TGridDrawStateFlag::gdSelected) && shown;
    m_canvas.SetFont(font());
    m_canvas.SetFontColor(palette().color(highlight ? QPalette::HighlightedText : QPalette::Text));
    m_canvas.SetBrushColor(palette().color(highlight ? QPalette::Highlight : QPalette::Base));
    const int dataCol = column->Index();
    if (m_defaultDrawing)
        DefaultDrawColumnCell(ARect, dataCol, column, AState);
    if (m_onDrawColumnCell)
        m_onDrawColumnCell(ARect, dataCol, column, AState);
    if (m_defaultDrawing && AState.testFlag(TGridDrawStateFlag::gdSelected) && shown && !m_designing &&
        !m_options.testFlag(TDBGridOption::dgRowSelect) && m_canvas.Painter() != nullptr) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = ARect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, m_canvas.Painter(), this);
    }
}

void TDBGrid::DefaultDrawColumnCell(const QRect& Rect, int, TColumn* Column, TGridDrawState)
{
    m_canvas.FillRect(Rect);
    if (Column == nullptr || !m_paintingIndex.isValid())
        return;
    const QString text =
        m_model->index(m_paintingIndex.row(), Column->m_section).data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const int width = m_canvas.TextWidth(text);
    int x = Rect.left() + 2;
    if (Column->Alignment() == TAlignment::taRightJustify)
        x = Rect.left() + Rect.width() - width - 3;
    else if (Column->Alignment() == TAlignment::taCenter)
        x = Rect.left() + Rect.width() / 2 - width / 2;
    m_canvas.TextRect(Rect, x, Rect.top() + 2, text);
}

// The classic look: Qt's header section of the grid's style, the caption in the
// title font, and a black arrow at the current row of the indicator column.
void TDBGrid::DrawFixedCell(int ACol, int ARow, const QRect& ARect)
{
    QPainter* painter = m_canvas.Painter();
    if (painter == nullptr)
        return;
    const bool title = ARow < TitleRows() && ACol >= IndicatorCols();
    QStyleOptionHeader option;
    option.rect = ARect;
    option.palette = palette();
    option.direction = layoutDirection();
    option.fontMetrics = QFontMetrics(m_titleFont);
    option.state = QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    option.orientation = ARow < TitleRows() ? Qt::Horizontal : Qt::Vertical;
    option.position = QStyleOptionHeader::Middle;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (title)
        option.text = TitleCaptionOf(m_columns.Items(ACol - IndicatorCols()));
    painter->save();
    painter->setFont(m_titleFont);
    style()->drawControl(QStyle::CE_Header, &option, painter, StyleWidgetFor(ACol, ARow));
    painter->restore();
    const int active = ActiveRecord();
    if (ACol < IndicatorCols() && ARow >= TitleRows() && active >= 0 && ARow - TitleRows() == active) {
        m_canvas.SetPenColor(Qt::black);
        DrawArrow(m_canvas, m_canvas.RightToLeft() ? TScrollDirection::sdLeft : TScrollDirection::sdRight,
                  {ARect.left() + 3, ARect.top() + 3}, 5);
    }
}

} // namespace kelvra
