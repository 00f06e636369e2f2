// The scoring window: layout, board, grids, actions and their handlers.
// SPDX-License-Identifier: MIT
#include "mainform.h"

#include "coolbandstyle.h"
#include "descriptionextras.h"
#include "editex.h"
#include "engravedtext.h"
#include "logo.h"
#include "programicon.h"
#include "scoretablemodel.h"
#include "scrolltogether.h"
#include "startup/seged.h"
#include "themedbgrid.h"
#include "ui_mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace kelvra {

Tfrm_Main* frm_Main = nullptr;

namespace {

// Half a width, the remainder dropped.
constexpr int half(int x) { return x / 2; }

// The cool bar band: 46 high, its grip 9 wide left of the tool bar, which is
// 42 high with its buttons (40 high, as described) in the middle.
constexpr int CoolBarHeight = 46;
constexpr int BandGripWidth = 9;
constexpr int ToolBarHeight = 42;
constexpr int StatusBarHeight = 19;

// How long a showing waits for the window's first paint before it brings
// the splash all the same: long enough for a busy machine's first paint.
constexpr int LogoWithoutPaintMs = 1000;

// Cells of a visit of 100 or more are drawn on light pink.
const QColor HighVisitTint(255, 236, 236);
constexpr std::int32_t HighVisit = 100;

QString FromText(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToText(const QString& text) { return text.toLocal8Bit().toStdString(); }

// The system's window colour, as an entry box shows it by default.
QColor WindowColor(const QWidget* widget)
{
    return QGuiApplication::palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::Base);
}

} // namespace

Tfrm_Main::Tfrm_Main(QWidget* parent, LogoWithoutPaint logoWithoutPaint)
    : QMainWindow(parent), ui(std::make_unique<Ui::Tfrm_Main>()), FMatch(*this, DataFolder()),
      FLogoWithoutPaint(logoWithoutPaint)
{
    frm_Main = this;
    {
        const FontPixelSizesAsSet sizes;
        ui->setupUi(this);
    }
    ApplyDescriptionExtras(this);
    setWindowIcon(ProgramIcon());
    FLabel2Right = ui->Label2->geometry().right() + 1;
    SetUpCoolBar();
    SetUpStatusBar();
    EngraveDisabledLabels(this);
    // The user may make the window as small as the window system lets him:
    // its layout sets no least size, and what shows at small widths is the
    // resize handler's.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
    // The tool bar never moves: no animation objects at every relayout.
    setAnimated(false);
    // DBGrid1 takes the width FormResize gives it and DBGrid2 the rest. Only
    // its largest width is set: a fixed width would also become the least
    // width of the window, which could then not be made narrower again.
    ui->DBGrid1->setMinimumWidth(0);
    // Neither grid asks for a least width: at any client width they share it.
    for (QWidget* grid : {static_cast<QWidget*>(ui->DBGrid1), static_cast<QWidget*>(ui->DBGrid2)}) {
        QSizePolicy policy = grid->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        grid->setSizePolicy(policy);
    }
    ui->gridsLayout->setStretch(0, 1);
    ui->gridsLayout->setStretch(1, 0);

    FModel = new ScoreTableModel(FMatch, this);
    SetUpGrid(ui->DBGrid1, "e1", "h1");
    SetUpGrid(ui->DBGrid2, "e2", "h2");
    ui->DBGrid1->SetOnDrawColumnCell(
        [this](const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State) {
            DBGrid1DrawColumnCell(Rect, DataCol, Column, State);
        });
    ui->DBGrid2->SetOnDrawColumnCell(
        [this](const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State) {
            DBGrid2DrawColumnCell(Rect, DataCol, Column, State);
        });
    // The two grids show one sheet: whichever the user scrolls, the other
    // shows the same rounds beside it.
    ScrollTogether(*ui->DBGrid1, *ui->DBGrid2);
    // The average displays and the grids' scrolling follow the sheet.
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &Tfrm_Main::RefreshAverageDisplays);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &Tfrm_Main::RefreshAverageDisplays);
    connect(FModel, &QAbstractItemModel::dataChanged, this, &Tfrm_Main::RefreshAverageDisplays);
    connect(FModel, &QAbstractItemModel::modelReset, this, &Tfrm_Main::RefreshAverageDisplays);

    connect(ui->aUj, &QAction::triggered, this, &Tfrm_Main::aUjExecute);
    connect(ui->aTorol, &QAction::triggered, this, &Tfrm_Main::aTorolExecute);
    connect(ui->aBeallit, &QAction::triggered, this, &Tfrm_Main::aBeallitExecute);
    connect(ui->aBezar, &QAction::triggered, this, &Tfrm_Main::aBezarExecute);
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this, &Tfrm_Main::aBeallitExecute);
    connect(ui->SpeedButton2, &QAbstractButton::clicked, this, &Tfrm_Main::SpeedButton2Click);
    // The shortcuts act wherever the focus is in the window.
    for (QAction* action : {ui->aUj, ui->aTorol, ui->aBeallit, ui->aBezar}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    ui->EditEx1->installEventFilter(this);
    ui->Edit1->installEventFilter(this);
    ui->DBGrid1->installEventFilter(this);
    ui->DBGrid2->installEventFilter(this);

    FormCreate();
    ui->EditEx1->setFocus();
}

Tfrm_Main::~Tfrm_Main()
{
    // The grids go before the model they show; the model before the match.
    ui->DBGrid1->SetDataSource(nullptr);
    ui->DBGrid2->SetDataSource(nullptr);
    delete FModel;
    if (frm_Main == this)
        frm_Main = nullptr;
}

void Tfrm_Main::SetUpGrid(TThemeDBGrid* grid, const char* visitField, const char* remainingField)
{
    grid->SetOptions(DBGridOption::dgColumnResize | DBGridOption::dgRowLines | DBGridOption::dgTabs |
                     DBGridOption::dgRowSelect | DBGridOption::dgConfirmDelete |
                     DBGridOption::dgCancelOnExit);
    grid->SetDefaultDrawing(false);
    // No title row is shown; its font is kept as designed all the same.
    QFont titleFont(QStringLiteral("Segoe UI"));
    titleFont.setPixelSize(12);
    grid->SetTitleFont(titleFont);
    grid->Columns().Clear();
    for (const char* field : {visitField, remainingField}) {
        GridColumn* column = grid->Columns().Add();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetAlignment(TAlignment::taCenter);
    }
    grid->SetDataSource(FModel);
    // A grid never keeps the focus, so it never selects a row either.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
}

void Tfrm_Main::SetUpCoolBar()
{
    // The band's grip stands left of the tool bar's first button.
    auto* grip = new QWidget(ui->ToolBar1);
    grip->setObjectName(QStringLiteral("CoolBar1Grip"));
    grip->setFixedSize(BandGripWidth, ToolBarHeight);
    ui->ToolBar1->insertWidget(ui->ToolBar1->actions().value(0), grip);

    // A style set on a widget does not reach its children: the separators
    // take their width from the band's style themselves. The buttons have
    // their fixed size from the description.
    auto* bandStyle = new CoolBandStyle();
    bandStyle->setParent(ui->ToolBar1);
    ui->ToolBar1->setStyle(bandStyle);
    for (QAction* action : ui->ToolBar1->actions()) {
        if (QWidget* item = ui->ToolBar1->widgetForAction(action); item != nullptr && action->isSeparator())
            item->setStyle(bandStyle);
    }
    // The buttons sit in the middle of the band's height.
    ui->ToolBar1->setFixedHeight(CoolBarHeight);
}

void Tfrm_Main::SetUpStatusBar()
{
    // The desktop's status-bar font, not the window's.
    QFont statusFont = QApplication::font("QStatusBar");
    statusFont.setResolveMask(QFont::AllPropertiesResolved);
    ui->StatusBar1->setFont(statusFont);
    ui->StatusBar1->setFixedHeight(StatusBarHeight);
    // Two empty panels, the first 50 wide; nothing writes into them.
    auto* first = new QLabel(ui->StatusBar1);
    first->setObjectName(QStringLiteral("StatusPanel0"));
    first->setFixedWidth(50);
    auto* second = new QLabel(ui->StatusBar1);
    second->setObjectName(QStringLiteral("StatusPanel1"));
    ui->StatusBar1->addWidget(first);
    ui->StatusBar1->addWidget(second, 1);
    ui->StatusBar1->setSizeGripEnabled(true);
}

void Tfrm_Main::FormCreate()
{
    FMatch.FormCreate();
    RefreshAverageDisplays();
}

void Tfrm_Main::FormShow()
{
    FitToWorkArea();
    // The splash is made once the window has painted (paintEvent): made
    // before, it would hold the window's first pixels back by the time the
    // splash takes to build. A window that gets no paint (started minimised)
    // still brings its splash, a moment later.
    FLogoDue = true;
    if (FLogoWithoutPaint == LogoWithoutPaint::AfterASecond)
        QTimer::singleShot(LogoWithoutPaintMs, this, &Tfrm_Main::ShowLogo);
}

void Tfrm_Main::ShowLogo()
{
    if (!std::exchange(FLogoDue, false))
        return;
    // The window's first pixels go to the window system before the splash is built.
    Tfrm_Logo::FlushToWindowSystem();
    auto* logo = new Tfrm_Logo(this);
    frm_Logo = logo;
    logo->show();
}

void Tfrm_Main::FitToWorkArea()
{
    // The window's corner goes to the screen's origin and its outer edges to
    // the right and bottom edges of the work area, whatever lies left or above.
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    move(0, 0);
    resize(workArea.x() + workArea.width() - frame.width(),
           workArea.y() + workArea.height() - frame.height());
    // On X11 the window manager tells the frame's size only after the window
    // is mapped; fit once more when it becomes known.
    FFitWhenFrameKnown = frame.isNull();
}

void Tfrm_Main::FormResize()
{
    const int CW = width();
    const int EW = ui->EditEx1->width();
    const int gridWidth1 = half(CW);
    const int gridWidth2 = CW - half(CW);
    ui->DBGrid1->setMaximumWidth(gridWidth1);
    ui->EditEx1->move(half(CW) - half(EW), ui->EditEx1->y());
    ui->SpeedButton2->move(half(CW) - half(EW), ui->SpeedButton2->y());
    ui->Image1->move(half(CW) - half(EW) - 10 - ui->Image1->width(), ui->Image1->y());
    ui->Image2->move(half(CW) + half(EW) + 10, ui->Image2->y());
    const int columns1 = half(gridWidth1) - 22;
    ui->DBGrid1->Columns()[0]->SetWidth(columns1);
    ui->DBGrid1->Columns()[1]->SetWidth(columns1);
    const int columns2 = half(gridWidth2) - 22;
    ui->DBGrid2->Columns()[0]->SetWidth(columns2);
    ui->DBGrid2->Columns()[1]->SetWidth(columns2);
    // The grids take their new widths now, not at the next layout pass.
    if (QLayout* layout = centralWidget()->layout())
        layout->activate();
}

void Tfrm_Main::FormClose() { FMatch.FormClose(); }

void Tfrm_Main::EditEx1KeyPress(char Key)
{
    if (Key == '\r')
        FMatch.EnterVisit();
}

void Tfrm_Main::SpeedButton2Click() { FMatch.EnterVisit(); }

void Tfrm_Main::aUjExecute() { FMatch.aUjExecute(); }

void Tfrm_Main::aTorolExecute() { FMatch.aTorolExecute(); }

void Tfrm_Main::aBeallitExecute() { FMatch.aBeallitExecute(); }

void Tfrm_Main::aBezarExecute() { close(); }

void Tfrm_Main::DBGrid1DrawColumnCell(const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State)
{
    TintCell(ui->DBGrid1, ScoreField::e1, Rect, DataCol, Column, State);
}

void Tfrm_Main::DBGrid2DrawColumnCell(const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State)
{
    TintCell(ui->DBGrid2, ScoreField::e2, Rect, DataCol, Column, State);
}

void Tfrm_Main::TintCell(TThemeDBGrid* grid, ScoreField visitField, const QRect& Rect, int DataCol,
                         GridColumn* Column, GridDrawState State)
{
    const int row = grid->PaintingRow();
    const FieldValue visit =
        row >= 0 && row < FMatch.Table().RecordCount() ? FMatch.Table().Value(row, visitField) : FieldValue{};
    const std::int32_t n = VarToIntDef(visit, 0);
    grid->Canvas().SetBrushColor(n < HighVisit ? WindowColor(grid) : HighVisitTint);
    grid->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void Tfrm_Main::DBGrid1Enter() { ui->EditEx1->setFocus(Qt::OtherFocusReason); }

void Tfrm_Main::RefreshAverageDisplays()
{
    const auto text = [this](ScoreField field) {
        const FieldValue value = FMatch.Table().FieldValues(field);
        return value ? QString::number(*value) : QString();
    };
    ui->DBText1->setText(text(ScoreField::a1));
    ui->DBText2->setText(text(ScoreField::a2));
    // The grids show the newest round.
    ui->DBGrid1->scrollToBottom();
    ui->DBGrid2->scrollToBottom();
}

void Tfrm_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_Main::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Queued: the splash comes after this paint has been handed on to the
    // window system, which follows the paint events of this turn.
    if (FLogoDue)
        QMetaObject::invokeMethod(this, &Tfrm_Main::ShowLogo, Qt::QueuedConnection);
}

void Tfrm_Main::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (FFitWhenFrameKnown && frameGeometry().size() != geometry().size())
        FitToWorkArea();
}

void Tfrm_Main::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void Tfrm_Main::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == ui->EditEx1 || watched == ui->Edit1)) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.front().unicode() < 128)
            EditEx1KeyPress(static_cast<char>(typed.front().unicode()));
    } else if (event->type() == QEvent::FocusIn && (watched == ui->DBGrid1 || watched == ui->DBGrid2)) {
        DBGrid1Enter();
    }
    return QMainWindow::eventFilter(watched, event);
}

std::string Tfrm_Main::EditEx1Text() const { return ToText(ui->EditEx1->text()); }

void Tfrm_Main::SetEditEx1Text(std::string_view text) { ui->EditEx1->setText(FromText(text)); }

void Tfrm_Main::SetEditEx1Color(Color color)
{
    QPalette palette = ui->EditEx1->palette();
    palette.setColor(QPalette::Base, color == Color::clRed ? QColor(255, 0, 0) : WindowColor(ui->EditEx1));
    ui->EditEx1->setPalette(palette);
}

void Tfrm_Main::SelectAllEditEx1() { ui->EditEx1->selectAll(); }

void Tfrm_Main::SetLabel1Caption(std::string_view caption)
{
    ui->Label1->setText(FromText(caption));
    ui->Label1->adjustSize();
}

void Tfrm_Main::SetLabel2Caption(std::string_view caption)
{
    // Label2 keeps its right edge and grows to the left.
    ui->Label2->setText(FromText(caption));
    ui->Label2->adjustSize();
    ui->Label2->move(FLabel2Right - ui->Label2->width(), ui->Label2->y());
}

void Tfrm_Main::SetImage1Visible(bool visible) { ui->Image1->setVisible(visible); }

void Tfrm_Main::SetImage2Visible(bool visible) { ui->Image2->setVisible(visible); }

bool Tfrm_Main::CheckBox1Checked() const { return ui->CheckBox1->isChecked(); }

void Tfrm_Main::SetCheckBox1Checked(bool checked) { ui->CheckBox1->setChecked(checked); }

std::string Tfrm_Main::Edit1Text() const { return ToText(ui->Edit1->text()); }

void Tfrm_Main::SetEdit1Text(std::string_view text) { ui->Edit1->setText(FromText(text)); }

bool Tfrm_Main::Panel4Visible() const { return ui->Panel4->isVisibleTo(this); }

void Tfrm_Main::SetPanel4Visible(bool visible) { ui->Panel4->setVisible(visible); }

} // namespace kelvra
