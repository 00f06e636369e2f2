// What the scoring window's tests share: the program's way of starting, the
// window's components found by their names, and typing into the window as a
// user does.
// SPDX-License-Identifier: MIT
#pragma once

#include "editex.h"
#include "mainform.h"
#include "ownsettingsfolder.h"
#include "programstart.h"
#include "startup/seged.h"
#include "themedbgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace kelvra::mainformtest {

// The components the tests act on, each found by its name.
struct Components {
    TEditEx* EditEx1 = nullptr;
    TEditEx* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* DBText1 = nullptr;
    QLabel* DBText2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    TThemeDBGrid* DBGrid1 = nullptr;
    TThemeDBGrid* DBGrid2 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QAbstractButton* SpeedButton1 = nullptr;
    QAbstractButton* SpeedButton2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction* aUj = nullptr;
    QAction* aTorol = nullptr;
    QAction* aBeallit = nullptr;
    QAction* aBezar = nullptr;
};

// Fills `c` from the window; on a missing component names it in `missing`.
[[nodiscard]] bool FindComponents(const QWidget& window, Components& c, QString& missing);

[[nodiscard]] bool OffscreenPlatform();

// The offscreen platform can neither shape nor fade the splash that the
// window shows, nor pass size hints on, and says so at every step: exactly
// those notes are dropped there. Call from initTestCase(), after QtTest has set up its own handler.
void DropOffscreenSplashNotes();

// The component of that name that belongs to the window itself (the splash,
// a child window of it, has names of its own such as Image1); nullptr if none.
[[nodiscard]] QObject* FindInWindow(const QWidget& window, const QString& name);
[[nodiscard]] int CountInWindow(const QWidget& window, const QString& name);

// Shows the window as the program does and waits until its splash is up
// and the window is the active window.
[[nodiscard]] bool ShowActive(QWidget& window);

// Makes the window as the program does, finds its components and shows it;
// on failure says what went wrong in `failure`.
[[nodiscard]] bool OpenWindow(std::unique_ptr<Tfrm_Main>& window, Components& c, QString& failure);

// Gives the window a client area `width` wide and waits for its layout.
void SetClientWidth(QWidget& window, int width);

// Types `visit` into the entry box and presses Enter there.
void TypeVisit(const Components& c, const QString& visit);

// A pixel near the left edge of a grid cell, half way down, where no digit is
// drawn: the colour the cell is filled with when the grid paints now.
[[nodiscard]] QColor CellFill(TThemeDBGrid& grid, int row, int column);

// What a grid shows in a cell, "" for an empty field.
[[nodiscard]] QString CellText(const TThemeDBGrid& grid, int row, int column);

// The system's window colour (clWindow): the background of entry boxes and cells.
[[nodiscard]] QColor WindowColour();
inline const QColor Red{255, 0, 0};
inline const QColor PinkTint{255, 236, 236};

// The frame that every scoring-window test shares: the offscreen notes
// dropped once, the window made and closed around each test. A test class
// derives from it and declares its tests as private slots; with
// OpenBefore::EachTest the window is made and shown before each test.
class WindowTest : public QObject {
    Q_OBJECT

public:
    enum class OpenBefore { EachTest, Never };

protected:
    explicit WindowTest(OpenBefore open = OpenBefore::EachTest) : FOpen(open) {}

    std::unique_ptr<Tfrm_Main> window;
    Components c;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    OpenBefore FOpen;
};

// Counts the key presses of one key that reach a widget.
class KeySpy final : public QObject {
public:
    KeySpy(QWidget& target, int key);
    [[nodiscard]] int Presses() const { return FPresses; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int FKey;
    int FPresses = 0;
};

} // namespace kelvra::mainformtest

// The program's own start, with a settings folder of the test's own, then
// the tests in place of its window.
#define KELVRA_MAINFORM_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        const kelvra::mainformtest::OwnSettingsFolder settings;                                              \
        if (!settings.IsValid())                                                                             \
            return 1;                                                                                        \
        const auto app = kelvra::StartApplication(argv[0]);                                                  \
        if (!app)                                                                                            \
            return 1;                                                                                        \
        if (QString failure; !settings.ChosenAtStart(failure)) {                                             \
            std::fprintf(stderr, "%s\n", qPrintable(failure));                                               \
            return 1;                                                                                        \
        }                                                                                                    \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
