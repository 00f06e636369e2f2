// The score panel in a narrow window: the players' panels keep their widths
// and overlap, and what lies on top follows the window's description: the
// controls with a window of their own above what their parent draws itself
// (labels, pictures, speed buttons), later ones above earlier ones.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include <QPainter>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// One visible piece of the score panel: where it lies in the window, the
// pixels it paints by itself, and which of them it paints over whatever lies
// beneath (all of them for a panel, which fills its background).
struct Piece {
    QString name;
    QRect place;
    QImage pixels;
    QImage opaque;
};

QImage RenderedOver(QWidget& widget, const QColor& beneath)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(beneath);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// `shaped`: a control that leaves some pixels to what lies beneath it, such
// as the rounded corners of the entry box and the button or the see-through
// pixels of a picture. Its opaque pixels are those it paints alike over any
// background; the others are not compared.
Piece PieceOf(const QWidget& window, QWidget& widget, bool shaped)
{
    Piece piece{widget.objectName(),
                QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()),
                widget.grab().toImage().convertToFormat(QImage::Format_RGB32),
                {}};
    piece.opaque = QImage(widget.size(), QImage::Format_Mono);
    piece.opaque.fill(1);
    if (shaped) {
        const QImage overMagenta = RenderedOver(widget, Qt::magenta);
        const QImage overGreen = RenderedOver(widget, Qt::green);
        for (int y = 0; y < widget.height(); ++y) {
            for (int x = 0; x < widget.width(); ++x)
                piece.opaque.setPixel(x, y, overMagenta.pixel(x, y) == overGreen.pixel(x, y) ? 1 : 0);
        }
    }
    return piece;
}

// The opaque pixels of `piece` within `where` that differ in `shot`; the
// first one in `first`.
int Differences(const QImage& shot, const Piece& piece, const QRegion& where, QPoint& first)
{
    int differences = 0;
    for (const QRect& rect : where) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QPoint own(x - piece.place.x(), y - piece.place.y());
                if (piece.opaque.pixelIndex(own) == 0 || shot.pixel(x, y) == piece.pixels.pixel(own))
                    continue;
                if (differences++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    return differences;
}

} // namespace

class MainFormStackingTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void PlayersPanelsKeepTheirWidths_data();
    void PlayersPanelsKeepTheirWidths();
    void ControlsLieInTheDescribedOrder_data();
    void ControlsLieInTheDescribedOrder();
    void ScorePanelShowsWhatLiesOnTop_data();
    void ScorePanelShowsWhatLiesOnTop();
    void SettingsPanelKeepsItsRightPanels_data();
    void SettingsPanelKeepsItsRightPanels();

private:
    int FFlashTime = 0;
};

void MainFormStackingTest::init()
{
    // The entry box's cursor stays put, so that the box paints the same at
    // every grab.
    FFlashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    WindowTest::init();
}

void MainFormStackingTest::cleanup()
{
    WindowTest::cleanup();
    QApplication::setCursorFlashTime(FFlashTime);
}

void MainFormStackingTest::PlayersPanelsKeepTheirWidths_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("designed width 1062") << 1062;
    QTest::newRow("760: the panels almost meet") << 760;
    QTest::newRow("700: the panels overlap") << 700;
    QTest::newRow("400: each panel wider than half") << 400;
}

void MainFormStackingTest::PlayersPanelsKeepTheirWidths()
{
    QFETCH(int, clientWidth);
    auto* panel2 = qobject_cast<QWidget*>(FindInWindow(*window, QStringLiteral("Panel2")));
    QVERIFY(panel2 != nullptr);
    SetClientWidth(*window, clientWidth);
    QCOMPARE(c.Panel1->width(), clientWidth);
    // Inside the score panel's bevel: Panel2 at its left edge, Panel3 at its right.
    QCOMPARE(panel2->geometry(), QRect(1, 1, 352, 79));
    QCOMPARE(c.Panel3->geometry(), QRect(clientWidth - 1 - 353, 1, 353, 79));
    // The middle is placed as ever.
    QCOMPARE(c.EditEx1->x(), clientWidth / 2 - 60);
}

void MainFormStackingTest::ControlsLieInTheDescribedOrder_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("bottomToTop");
    QTest::newRow("score panel: pictures and OK under the panels, the entry box on top")
        << "Panel1" << QStringList{"Image1", "Image2", "SpeedButton2", "Panel2", "Panel3", "EditEx1"};
    QTest::newRow("player 1's panel: the name box above the labels")
        << "Panel2" << QStringList{"Label1", "DBText1", "ComboBox1"};
    QTest::newRow("player 2's panel: the name box above the labels")
        << "Panel3" << QStringList{"Label2", "DBText2", "ComboBox2"};
    QTest::newRow("settings panel: its label under the controls, the about box on top")
        << "Panel4" << QStringList{"Label3", "Panel5", "CheckBox1", "Edit1", "Panel6"};
    QTest::newRow("about box: its labels, then the picture")
        << "GroupBox1" << QStringList{"Label4", "Label5", "Label6", "Image3"};
}

void MainFormStackingTest::ControlsLieInTheDescribedOrder()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, bottomToTop);
    auto* container = qobject_cast<QWidget*>(FindInWindow(*window, parent));
    QVERIFY(container != nullptr);
    // A parent's children list runs from the bottom of the stack to its top.
    QStringList stacked;
    for (const QObject* child : container->children()) {
        if (child->isWidgetType() && bottomToTop.contains(child->objectName()))
            stacked << child->objectName();
    }
    QCOMPARE(stacked, bottomToTop);
}

void MainFormStackingTest::ScorePanelShowsWhatLiesOnTop_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("760: the OK button shows between the panels only") << 760;
    QTest::newRow("700: Panel3 lies over Panel2") << 700;
}

void MainFormStackingTest::ScorePanelShowsWhatLiesOnTop()
{
    QFETCH(int, clientWidth);
    // Player 1 needs 121 and player 2 271, and player 2 is typing a visit.
    for (const char* visit : {"180", "180", "180", "50", "20"})
        TypeVisit(c, QString::fromLatin1(visit));
    QCOMPARE(c.Label1->text(), QStringLiteral("121"));
    QCOMPARE(c.Label2->text(), QStringLiteral("271"));
    QTest::keyClicks(c.EditEx1, QStringLiteral("100"));
    SetClientWidth(*window, clientWidth);
    QVERIFY(c.Image2->isVisible());
    auto* panel2 = qobject_cast<QWidget*>(FindInWindow(*window, QStringLiteral("Panel2")));
    QVERIFY(panel2 != nullptr);

    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // From the top of the stack down: each piece shows wherever nothing above
    // it lies, and only the score panel's own face shows where none lies.
    const QList<Piece> topDown = {PieceOf(*window, *c.EditEx1, true), PieceOf(*window, *c.Panel3, false),
                                  PieceOf(*window, *panel2, false), PieceOf(*window, *c.SpeedButton2, true),
                                  PieceOf(*window, *c.Image2, true)};
    const QRect inside(c.Panel1->mapTo(window.get(), c.Panel1->contentsRect().topLeft()),
                       c.Panel1->contentsRect().size());
    QRegion covered;
    for (const Piece& piece : topDown) {
        const QRegion shows = QRegion(piece.place.intersected(inside)) - covered;
        QPoint first;
        const int differences = Differences(shot, piece, shows, first);
        QVERIFY2(differences == 0, qPrintable(QStringLiteral("%1: %2 pixels differ, the first at (%3, %4)")
                                                  .arg(piece.name)
                                                  .arg(differences)
                                                  .arg(first.x())
                                                  .arg(first.y())));
        covered += piece.place;
    }
    Piece face{QStringLiteral("Panel1"), inside, QImage(inside.size(), QImage::Format_RGB32),
               QImage(inside.size(), QImage::Format_Mono)};
    face.pixels.fill(c.Panel1->palette().color(QPalette::Window));
    face.opaque.fill(1);
    QPoint first;
    const int differences = Differences(shot, face, QRegion(inside) - covered, first);
    QVERIFY2(differences == 0, qPrintable(QStringLiteral("Panel1: %1 pixels differ, the first at (%2, %3)")
                                              .arg(differences)
                                              .arg(first.x())
                                              .arg(first.y())));
    // The typed digits are the entry box's own, in full: the box is opaque
    // inside its frame.
    const Piece& box = topDown.front();
    const QRect text = c.EditEx1->rect().adjusted(3, 3, -3, -3);
    QCOMPARE(shot.copy(text.translated(box.place.topLeft())), box.pixels.copy(text));
}

void MainFormStackingTest::SettingsPanelKeepsItsRightPanels_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("designed width 1062") << 1062;
    QTest::newRow("300: the about box over the check box") << 300;
}

void MainFormStackingTest::SettingsPanelKeepsItsRightPanels()
{
    QFETCH(int, clientWidth);
    auto* panel5 = qobject_cast<QWidget*>(FindInWindow(*window, QStringLiteral("Panel5")));
    auto* panel6 = qobject_cast<QWidget*>(FindInWindow(*window, QStringLiteral("Panel6")));
    QVERIFY(panel5 != nullptr && panel6 != nullptr);
    QTest::keyClick(c.EditEx1, Qt::Key_F6);
    SetClientWidth(*window, clientWidth);
    QCOMPARE(panel5->geometry(), QRect(clientWidth - 1 - 29, 1, 29, 98));
    QCOMPARE(panel6->geometry(), QRect(clientWidth - 1 - 29 - 332, 1, 332, 98));
}

KELVRA_MAINFORM_TEST_MAIN(MainFormStackingTest)
#include "mainform_stacking_test.moc"
