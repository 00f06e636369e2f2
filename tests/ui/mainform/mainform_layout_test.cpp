// The scoring window's layout as the program builds it: every component by
// its name, the middle of the score panel and the grids at every width, the
// settings panel taking its height from the grids, the status bar and the
// grids' own looks.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

using namespace kelvra;
using namespace kelvra::mainformtest;

// Checks geometry, fonts and component names of the window; each private slot is a case and a
// _data slot feeds the rows of its namesake.
class MainFormLayoutTest : public WindowTest {
    Q_OBJECT

private slots:

    void EveryComponentIsFoundByItsName_data();
    void EveryComponentIsFoundByItsName();
    void MiddleAndGridsFollowTheClientWidth_data();
    void MiddleAndGridsFollowTheClientWidth();
    void ShrinksBackAfterGrowingWide();
    void SettingsPanelTakesItsHeightFromTheGrids_data();
    void SettingsPanelTakesItsHeightFromTheGrids();
    void StatusBarHasAnEmptyNarrowFirstPanel();
    void GridsShowTheScoreColumnsCentredInTheirFont_data();
    void GridsShowTheScoreColumnsCentredInTheirFont();
    void Label2KeepsItsRightEdge_data();
    void Label2KeepsItsRightEdge();
    void BandsTakeTheirDesignedHeights();
    void ToolButtonsTakeTheirDesignedPlaces_data();
    void ToolButtonsTakeTheirDesignedPlaces();
    void WindowCanBeMadeNarrowerThanItsPanels_data();
    void WindowCanBeMadeNarrowerThanItsPanels();
    void DescribedFamiliesDrawInTheirStandIns_data();
    void DescribedFamiliesDrawInTheirStandIns();
    void StatusBarUsesTheDesktopsStatusBarFont();
    void AboutBoxShowsNoInventedAddress();
};

void MainFormLayoutTest::BandsTakeTheirDesignedHeights()
{
    auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar != nullptr);
    // The tool bar band spans the full width at the top and is 46 pixels tall.
    QCOMPARE(toolBar->geometry(), QRect(0, 0, window->width(), 46));
    QCOMPARE(c.Panel1->mapTo(window.get(), QPoint(0, 0)).y(), 46);
    // Grids start at 46 + 81 = 127, so the score panel band between them is 81 pixels tall.
    QCOMPARE(c.DBGrid1->mapTo(window.get(), QPoint(0, 0)).y(), 46 + 81);
    QCOMPARE(c.StatusBar1->height(), 19);
    // The 19-pixel status bar sits flush on the window's bottom edge.
    QCOMPARE(c.StatusBar1->mapTo(window.get(), QPoint(0, 0)).y(), window->height() - 19);
}

void MainFormLayoutTest::ToolButtonsTakeTheirDesignedPlaces_data()
{
    // Window positions: the band's grip takes the first 9 pixels.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("left");
    QTest::newRow("Új játék") << QStringLiteral("aUj") << 9;
    // Buttons are 68 wide: 9 + 68 = 77.
    QTest::newRow("Töröl") << QStringLiteral("aTorol") << 77;
    // 77 + 68 = 145, and a separator takes 8 more, giving 153; likewise 153 + 68 + 8 = 229.
    QTest::newRow("Beállítások after a separator") << QStringLiteral("aBeallit") << 153;
    QTest::newRow("Bezár after a separator") << QStringLiteral("aBezar") << 229;
}

void MainFormLayoutTest::ToolButtonsTakeTheirDesignedPlaces()
{
    QFETCH(QString, action);
    QFETCH(int, left);
    auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QWidget* button = toolBar->widgetForAction(window->findChild<QAction*>(action));
    QVERIFY(button != nullptr);
    // Each button sits 3 pixels below the band's top and is 68 by 40.
    QCOMPARE(button->mapTo(window.get(), QPoint(0, 0)), QPoint(left, 3));
    QCOMPARE(button->size(), QSize(68, 40));
}

void MainFormLayoutTest::WindowCanBeMadeNarrowerThanItsPanels_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("narrower than both player panels") << 600;
    QTest::newRow("small") << 300;
    // 80 pixels is narrower than the grids' columns can be, checking the window still does not
    // refuse the width.
    QTest::newRow("below the grid columns' least width") << 80;
}

void MainFormLayoutTest::WindowCanBeMadeNarrowerThanItsPanels()
{
    QFETCH(int, clientWidth);
    // A zero minimum size is what lets the window shrink below its panels' widths.
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    SetClientWidth(*window, clientWidth);
    QCOMPARE(window->width(), clientWidth);
    // Integer halving: at 80 the left grid is 40 wide.
    QCOMPARE(c.DBGrid1->width(), clientWidth / 2);
    // The height is shrunk too, to 150, to check nothing holds it taller.
    window->resize(clientWidth, 150);
    QCOMPARE(window->height(), 150);
}

void MainFormLayoutTest::DescribedFamiliesDrawInTheirStandIns_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("family");
#ifdef Q_OS_WIN
    QTest::newRow("Arial stays") << QStringLiteral("EditEx1") << QStringLiteral("Arial");
    QTest::newRow("Segoe UI stays") << QStringLiteral("Label3") << QStringLiteral("Segoe UI");
#else
    QTest::newRow("Arial in Liberation Sans")
        << QStringLiteral("EditEx1") << QStringLiteral("Liberation Sans");
    QTest::newRow("score label, Arial") << QStringLiteral("Label1") << QStringLiteral("Liberation Sans");
    QTest::newRow("Segoe UI in Lato") << QStringLiteral("Label3") << QStringLiteral("Lato");
    QTest::newRow("check box, Segoe UI") << QStringLiteral("CheckBox1") << QStringLiteral("Lato");
    QTest::newRow("Segoe UI Semibold in Lato Semibold")
        << QStringLiteral("DBGrid1") << QStringLiteral("Lato Semibold");
#endif
}

void MainFormLayoutTest::DescribedFamiliesDrawInTheirStandIns()
{
    QFETCH(QString, component);
    QFETCH(QString, family);
    auto* widget = qobject_cast<QWidget*>(FindInWindow(*window, component));
    QVERIFY(widget != nullptr);
    // QFontInfo reports the family the font actually resolved to, not the family that was asked
    // for.
    QCOMPARE(QFontInfo(widget->font()).family(), family);
}

void MainFormLayoutTest::StatusBarUsesTheDesktopsStatusBarFont()
{
    // QApplication::font with a class name returns the font Qt holds for widgets of that class.
    const QFont desktop = QApplication::font("QStatusBar");
    QCOMPARE(c.StatusBar1->font().family(), desktop.family());
    QCOMPARE(c.StatusBar1->font().pointSizeF(), desktop.pointSizeF());
    QCOMPARE(c.StatusBar1->font().pixelSize(), desktop.pixelSize());
}

void MainFormLayoutTest::AboutBoxShowsNoInventedAddress()
{
    auto* label5 = qobject_cast<QLabel*>(FindInWindow(*window, QStringLiteral("Label5")));
    QVERIFY(label5 != nullptr);
    QCOMPARE(label5->text(), QString());
}

void MainFormLayoutTest::EveryComponentIsFoundByItsName_data()
{
    QTest::addColumn<QString>("className");
    // The object name doubles as the data tag, read back in the test through currentDataTag, so
    // the rows carry only the class name.
    const auto row = [](const char* name, const char* className) {
        QTest::newRow(name) << QString::fromLatin1(className);
    };
    row("EditEx1", "kelvra::TEditEx");
    row("Edit1", "kelvra::TEditEx");
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"})
        row(label, "QLabel");
    row("DBGrid1", "kelvra::TThemeDBGrid");
    row("DBGrid2", "kelvra::TThemeDBGrid");
    for (const char* panel : {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6"})
        row(panel, "QFrame");
    row("ComboBox1", "QComboBox");
    row("ComboBox2", "QComboBox");
    row("CheckBox1", "QCheckBox");
    row("SpeedButton1", "QAbstractButton");
    row("SpeedButton2", "QAbstractButton");
    row("DBText1", "QLabel");
    row("DBText2", "QLabel");
    for (const char* image : {"Image1", "Image2", "Image3"})
        row(image, "QLabel");
    row("GroupBox1", "QGroupBox");
    row("StatusBar1", "QStatusBar");
    row("ToolBar1", "QToolBar");
    // Actions are searched for as well, so FindInWindow must look at objects that are not widgets.
    for (const char* action : {"aUj", "aTorol", "aBeallit", "aBezar"})
        row(action, "QAction");
}

void MainFormLayoutTest::EveryComponentIsFoundByItsName()
{
    QFETCH(QString, className);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // Exactly one match is required, so two components sharing a name fail here rather than
    // yielding whichever is found first.
    QCOMPARE(CountInWindow(*window, name), 1);
    const QObject* found = FindInWindow(*window, name);
    // On failure the message shows the class actually found.
    QVERIFY2(found->inherits(qPrintable(className)), found->metaObject()->className());
}

void MainFormLayoutTest::MiddleAndGridsFollowTheClientWidth_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("grid1Width");
    QTest::addColumn<int>("grid2Width");
    QTest::addColumn<int>("grid1Columns");
    QTest::addColumn<int>("grid2Columns");
    QTest::addColumn<int>("boxLeft");
    QTest::addColumn<int>("image1Left");
    QTest::addColumn<int>("image2Left");
    // Each grid is half the width; the box left is half the width less 60, e.g. 531 - 60 = 471;
    // Image1 is 135 left of the box and Image2 130 right of it: 336 and 601.
    QTest::newRow("designed width 1062") << 1062 << 531 << 531 << 243 << 243 << 471 << 336 << 601;
    // An odd width gives the extra pixel to the right grid: 1063 splits as 531 and 532, and the
    // right grid's columns are 244 instead of 243.
    QTest::newRow("odd width 1063 widens the right grid")
        << 1063 << 531 << 532 << 243 << 244 << 471 << 336 << 601;
    QTest::newRow("wide 2000") << 2000 << 1000 << 1000 << 478 << 478 << 940 << 805 << 1070;
}

void MainFormLayoutTest::MiddleAndGridsFollowTheClientWidth()
{
    QFETCH(int, clientWidth);
    QFETCH(int, grid1Width);
    QFETCH(int, grid2Width);
    QFETCH(int, grid1Columns);
    QFETCH(int, grid2Columns);
    QFETCH(int, boxLeft);
    QFETCH(int, image1Left);
    QFETCH(int, image2Left);

    SetClientWidth(*window, clientWidth);
    QCOMPARE(window->width(), clientWidth);
    QCOMPARE(c.Panel1->width(), clientWidth);
    QCOMPARE(c.DBGrid1->width(), grid1Width);
    // QTRY_COMPARE keeps processing events until the right grid's width settles or the wait times
    // out.
    QTRY_COMPARE(c.DBGrid2->width(), grid2Width);
    QCOMPARE(c.DBGrid1->x(), 0);
    QCOMPARE(c.DBGrid2->x(), grid1Width);
    for (int column : {0, 1}) {
        // Both the column object's width and the width the view draws are compared, so the two
        // cannot drift apart.
        QCOMPARE(c.DBGrid1->Columns()[column]->Width(), grid1Columns);
        QCOMPARE(c.DBGrid1->columnWidth(column), grid1Columns);
        QCOMPARE(c.DBGrid2->Columns()[column]->Width(), grid2Columns);
        QCOMPARE(c.DBGrid2->columnWidth(column), grid2Columns);
    }
    QCOMPARE(c.EditEx1->x(), boxLeft);
    QCOMPARE(c.SpeedButton2->x(), boxLeft);
    QCOMPARE(c.Image1->x(), image1Left);
    QCOMPARE(c.Image2->x(), image2Left);
    // Tops and sizes stay as designed.
    QCOMPARE(c.EditEx1->geometry(), QRect(boxLeft, 8, 121, 32));
    // The button starts at 40, right under the box: 8 + 32 = 40.
    QCOMPARE(c.SpeedButton2->geometry(), QRect(boxLeft, 40, 121, 29));
    QCOMPARE(c.Image1->geometry(), QRect(image1Left, 8, 125, 30));
    QCOMPARE(c.Image2->geometry(), QRect(image2Left, 8, 125, 30));
}

void MainFormLayoutTest::ShrinksBackAfterGrowingWide()
{
    // A window restored from a wide size must not be held at the width the
    // left grid had there.
    SetClientWidth(*window, 2000);
    QCOMPARE(c.DBGrid1->width(), 1000);
    SetClientWidth(*window, 900);
    QCOMPARE(window->width(), 900);
    QCOMPARE(c.DBGrid1->width(), 450);
    QTRY_COMPARE(c.DBGrid2->width(), 450);
    // At 900 the grids are 450 each and the box left is 450 - 60 = 390.
    QCOMPARE(c.EditEx1->x(), 390);
}

void MainFormLayoutTest::SettingsPanelTakesItsHeightFromTheGrids_data()
{
    QTest::addColumn<bool>("closeWithCross");
    QTest::newRow("F6 again hides it") << false;
    QTest::newRow("the close cross hides it") << true;
}

void MainFormLayoutTest::SettingsPanelTakesItsHeightFromTheGrids()
{
    QFETCH(bool, closeWithCross);
    QVERIFY(!c.Panel4->isVisible());
    const int gridTop = c.DBGrid1->y();
    const int gridHeight = c.DBGrid1->height();
    // Before the panel opens, the grids begin on the row just below the score panel.
    QCOMPARE(gridTop, c.Panel1->geometry().bottom() + 1);

    QTest::keyClick(c.EditEx1, Qt::Key_F6);
    QVERIFY(c.Panel4->isVisible());
    // The settings panel is 100 tall and takes those pixels from the grids' height, not from the
    // window's.
    QTRY_COMPARE(c.DBGrid1->height(), gridHeight - 100);
    QCOMPARE(c.DBGrid2->height(), gridHeight - 100);
    QCOMPARE(c.Panel4->height(), 100);
    QCOMPARE(c.Panel4->y(), c.Panel1->geometry().bottom() + 1);
    // The panel sits between the score panel and the grids, which now start below it.
    QCOMPARE(c.DBGrid1->y(), c.Panel4->geometry().bottom() + 1);

    if (closeWithCross)
        QTest::mouseClick(c.SpeedButton1, Qt::LeftButton);
    else
        QTest::keyClick(c.EditEx1, Qt::Key_F6);
    QVERIFY(!c.Panel4->isVisible());
    QTRY_COMPARE(c.DBGrid1->height(), gridHeight);
    QCOMPARE(c.DBGrid2->height(), gridHeight);
    // Hiding the panel gives both grids back their height and their original top.
    QCOMPARE(c.DBGrid1->y(), gridTop);
}

void MainFormLayoutTest::StatusBarHasAnEmptyNarrowFirstPanel()
{
    const QList<QLabel*> panels = c.StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Only direct QLabel children count as the status bar's panels.
    QCOMPARE(panels.size(), 2);
    QCOMPARE(panels[0]->width(), 50);
    QVERIFY(panels[0]->text().isEmpty());
    QVERIFY(panels[0]->x() < panels[1]->x());
    QVERIFY(c.StatusBar1->isSizeGripEnabled());
    QVERIFY(c.StatusBar1->currentMessage().isEmpty());
    // The status bar's bottom row is the window's last pixel row.
    QCOMPARE(c.StatusBar1->geometry().bottom(), window->height() - 1);
    // Playing writes nothing into the status bar.
    TypeVisit(c, QStringLiteral("60"));
    QVERIFY(panels[0]->text().isEmpty());
    QCOMPARE(panels[0]->width(), 50);
}

void MainFormLayoutTest::GridsShowTheScoreColumnsCentredInTheirFont_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("visitField");
    QTest::addColumn<QString>("remainingField");
    // Each grid's two columns show that player's visit and remaining fields.
    QTest::newRow("DBGrid1 shows player 1") << "DBGrid1"
                                            << "e1"
                                            << "h1";
    QTest::newRow("DBGrid2 shows player 2") << "DBGrid2"
                                            << "e2"
                                            << "h2";
}

void MainFormLayoutTest::GridsShowTheScoreColumnsCentredInTheirFont()
{
    QFETCH(QString, grid);
    QFETCH(QString, visitField);
    QFETCH(QString, remainingField);
    auto* g = window->findChild<kelvra::TThemeDBGrid*>(grid);
    QVERIFY(g);
    QCOMPARE(g->Columns().Count(), 2);
    QCOMPARE(g->Columns()[0]->FieldName(), visitField);
    QCOMPARE(g->Columns()[1]->FieldName(), remainingField);
    for (int column : {0, 1})
        QCOMPARE(g->Columns()[column]->Alignment(), kelvra::TAlignment::taCenter);
    QCOMPARE(g->font().family(), QStringLiteral("Segoe UI Semibold"));
    QCOMPARE(g->font().pixelSize(), 37);
    QVERIFY(g->font().bold());
    QCOMPARE(g->TitleFont().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(g->TitleFont().pixelSize(), 12);
    QVERIFY(!g->TitleFont().bold());
    QVERIFY(!g->horizontalHeader()->isVisible());
    QVERIFY(!g->verticalHeader()->isVisible());
    // DefaultDrawing is switched off, so the grid's cells are drawn by its own code.
    QVERIFY(!g->DefaultDrawing());
    // One row per round, its height following the 37-pixel font.
    TypeVisit(c, QStringLiteral("60"));
    QCOMPARE(g->model()->rowCount(), 1);
    // On failure the message shows the actual row height.
    QVERIFY2(g->rowHeight(0) >= 37, qPrintable(QString::number(g->rowHeight(0))));
}

void MainFormLayoutTest::Label2KeepsItsRightEdge_data()
{
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<QString>("caption");
    // Player 2 throws 100, leaving 501 - 100 = 401.
    QTest::newRow("three digits") << QStringList{"60", "100"} << "401";
    // Player 2's visits are 180, 180 and 81, leaving 501 - 441 = 60.
    QTest::newRow("two digits") << QStringList{"180", "180", "180", "180", "60", "81"} << "60";
    // Player 2's visits are 180, 180, 81 and 53, leaving 501 - 494 = 7.
    QTest::newRow("one digit") << QStringList{"180", "180", "180", "180", "100", "81", "0", "53"} << "7";
}

void MainFormLayoutTest::Label2KeepsItsRightEdge()
{
    QFETCH(QStringList, visits);
    QFETCH(QString, caption);
    // right() is the last pixel, so right() + 1 is the edge at 122 that must stay fixed as the
    // caption shortens.
    QCOMPARE(c.Label2->geometry().right() + 1, 122);
    const int label1Left = c.Label1->x();
    for (const QString& visit : visits)
        TypeVisit(c, visit);
    QCOMPARE(c.Label2->text(), caption);
    QCOMPARE(c.Label2->geometry().right() + 1, 122);
    // The label is sized to its text, so a shorter caption moves its left edge while the right
    // edge stays at 122.
    QCOMPARE(c.Label2->width(), c.Label2->sizeHint().width());
    // Player 1's label grows to the right from its left edge.
    QCOMPARE(c.Label1->x(), label1Left);
}

KELVRA_MAINFORM_TEST_MAIN(MainFormLayoutTest)
#include "mainform_layout_test.moc"
