// Tfrm_Main, the scoring window.
// SPDX-License-Identifier: MIT
#pragma once

#include "dbgridtypes.h"
#include "match/match.h"
#include "match/matchview.h"

#include <QMainWindow>

#include <memory>

class QCloseEvent;
class QMoveEvent;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;
namespace Ui {
class Tfrm_Main;
}

namespace kelvra {

class ScoreTableModel;
class GridColumn;
class TThemeDBGrid;

// The scoring window. Its components come from its description (mainform.ui);
// the match, the settings and the conversions live in the core, and this
// window only shows the board, binds the grids to the score sheet and routes
// keys, buttons and actions to the match's handlers.
class Tfrm_Main final : public QMainWindow, private MatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tfrm_Main)

public:
    // Whether a showing that gets no paint still brings its splash, a second
    // later. Off only where the splash must come from the paint alone.
    enum class LogoWithoutPaint { AfterASecond, Never };

    // Builds the window from its description, then runs FormCreate: the first
    // leg is set up and the settings are loaded from DataFolder().
    explicit Tfrm_Main(QWidget* parent = nullptr,
                       LogoWithoutPaint logoWithoutPaint = LogoWithoutPaint::AfterASecond);
    ~Tfrm_Main() override;

    [[nodiscard]] const kelvra::Match& Match() const { return FMatch; }

    // The handlers, bound in the constructor.
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose();
    void EditEx1KeyPress(char Key);
    void SpeedButton2Click();
    void aUjExecute();
    void aTorolExecute();
    void aBeallitExecute();
    void aBezarExecute();
    void DBGrid1DrawColumnCell(const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State);
    void DBGrid2DrawColumnCell(const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State);
    void DBGrid1Enter();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The board as the match sees it.
    [[nodiscard]] std::string EditEx1Text() const override;
    void SetEditEx1Text(std::string_view text) override;
    void SetEditEx1Color(Color color) override;
    void SelectAllEditEx1() override;
    void SetLabel1Caption(std::string_view caption) override;
    void SetLabel2Caption(std::string_view caption) override;
    void SetImage1Visible(bool visible) override;
    void SetImage2Visible(bool visible) override;
    [[nodiscard]] bool CheckBox1Checked() const override;
    void SetCheckBox1Checked(bool checked) override;
    [[nodiscard]] std::string Edit1Text() const override;
    void SetEdit1Text(std::string_view text) override;
    [[nodiscard]] bool Panel4Visible() const override;
    void SetPanel4Visible(bool visible) override;

    // Makes the splash, sets frm_Logo and shows it, once for each showing:
    // after the window's first paint has gone to the window system, or when
    // the fallback timer that FormShow starts runs out first.
    void ShowLogo();
    // The outer frame from the screen's origin to the work area's right and bottom edges.
    void FitToWorkArea();
    void SetUpCoolBar();
    void SetUpStatusBar();
    void SetUpGrid(TThemeDBGrid* grid, const char* visitField, const char* remainingField);
    // Both cells of a player's half of a row are tinted by that player's visit.
    void TintCell(TThemeDBGrid* grid, ScoreField visitField, const QRect& Rect, int DataCol,
                  GridColumn* Column, GridDrawState State);
    // The average displays show a1 and a2 of the sheet's current row.
    void RefreshAverageDisplays();

    std::unique_ptr<Ui::Tfrm_Main> ui;
    kelvra::Match FMatch;
    ScoreTableModel* FModel = nullptr;
    // The right edge of Label2, which grows to the left.
    int FLabel2Right = 0;
    // FormShow fitted the window before its frame's size was known.
    bool FFitWhenFrameKnown = false;
    // FormShow has run and its splash is not made yet.
    bool FLogoDue = false;
    LogoWithoutPaint FLogoWithoutPaint = LogoWithoutPaint::AfterASecond;
};

// The one scoring window of the run, set as soon as its construction begins.
extern Tfrm_Main* frm_Main;

} // namespace kelvra
