// What the window descriptions store as dynamic properties, applied after
// setupUi(): pixel font heights, second shortcuts, tool-bar button sizes,
// panels aligned to a side of their parent.
// SPDX-License-Identifier: MIT

#include "descriptionextras.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Each case builds a small widget tree, sets the dynamic properties that the descriptions store,
// and checks the widgets after ApplyDescriptionExtras or while FontPixelSizesAsSet lives.
class DescriptionExtrasTest : public QObject {
    Q_OBJECT

private slots:
    void FontPixelSizes_data();
    void FontPixelSizes();
    void FontPixelSizesAsSet_data();
    void FontPixelSizesAsSet();
    void SecondaryShortcutsFollowTheFirst_data();
    void SecondaryShortcutsFollowTheFirst();
    void ToolBarButtonsHaveTheirSizeWhateverTheirCaptions();
    void AlignedPanelsKeepTheirWidthsAtTheirSide_data();
    void AlignedPanelsKeepTheirWidthsAtTheirSide();
};

// Each row names one widget and the font it must end with after one pass over the whole tree; the
// pixel size comes from the nearest fontPixelSize up the parent chain, while family and boldness
// follow Qt's font inheritance.
void DescriptionExtrasTest::FontPixelSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    // window: "Sans" 13; panel: own family and bold, 15; label in the panel:
    // own size only; plain child of the panel: inherits everything.
    QTest::newRow("the window itself") << "window"
                                       << "DejaVu Sans" << 13 << false;
    QTest::newRow("own family, bold and size") << "panel"
                                               << "DejaVu Serif" << 15 << true;
    QTest::newRow("own size, inherited family") << "big"
                                                << "DejaVu Serif" << 64 << true;
    QTest::newRow("nothing of its own") << "plain"
                                        << "DejaVu Serif" << 15 << true;
    QTest::newRow("sibling of the panel") << "other"
                                          << "DejaVu Sans" << 13 << false;
}

void DescriptionExtrasTest::FontPixelSizes()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    // A font made from a family alone has no pixel size of its own; the property has to supply 13.
    window.setFont(QFont(QStringLiteral("DejaVu Sans")));
    window.setProperty("fontPixelSize", 13);
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panel"));
    // The panel's font sets only family and boldness, so its size must still come from the
    // property.
    QFont panelFont;
    panelFont.setFamilies({QStringLiteral("DejaVu Serif")});
    panelFont.setBold(true);
    panel->setFont(panelFont);
    panel->setProperty("fontPixelSize", 15);
    auto* big = new QLabel(panel);
    big->setObjectName(QStringLiteral("big"));
    big->setProperty("fontPixelSize", 64);
    (new QLabel(panel))->setObjectName(QStringLiteral("plain"));
    (new QLabel(&window))->setObjectName(QStringLiteral("other"));

    // Called once after the tree is complete, as it would be after setupUi().
    kelvra::ApplyDescriptionExtras(&window);

    // findChild searches only children, so the window itself is picked by hand.
    auto* widget = name == QLatin1String("window") ? &window : window.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
}

void DescriptionExtrasTest::FontPixelSizesAsSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSizeAtBirth");
    QTest::addColumn<int>("pixelSize");
    // Made the way setupUi() makes them: a widget's font and properties are
    // set before its children are made, so each child is born with its
    // parent's final size.
    QTest::newRow("child of the panel") << "big" << 15 << 64;
    QTest::newRow("plain child of the panel") << "plain" << 15 << 15;
    QTest::newRow("sibling of the panel") << "other" << 13 << 13;
    QTest::newRow("panel") << "panel" << 13 << 15;
}

void DescriptionExtrasTest::FontPixelSizesAsSet()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSizeAtBirth);
    QFETCH(int, pixelSize);

    QWidget window;
    QHash<QString, int> atBirth;
    const auto born = [&atBirth](QWidget* widget, const char* objectName) {
        widget->setObjectName(QLatin1String(objectName));
        atBirth.insert(widget->objectName(), widget->font().pixelSize());
        return widget;
    };
    {
        // Alive only inside this block; while it lives, a size set by property reaches the widget
        // and its later children at once, which atBirth records as each child is made.
        const kelvra::FontPixelSizesAsSet sizes;
        window.setFont(QFont(QStringLiteral("DejaVu Sans")));
        window.setProperty("fontPixelSize", 13);
        QWidget* panel = born(new QWidget(&window), "panel");
        QFont panelFont;
        panelFont.setFamilies({QStringLiteral("DejaVu Serif")});
        panelFont.setBold(true);
        panel->setFont(panelFont);
        panel->setProperty("fontPixelSize", 15);
        // big is born with the panel's 15 and only then gets 64.
        born(new QLabel(panel), "big")->setProperty("fontPixelSize", 64);
        born(new QLabel(panel), "plain");
        born(new QLabel(&window), "other");
    }
    // After the block the final sizes must equal those of a single ApplyDescriptionExtras pass.
    auto* widget = window.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(atBirth.value(name), pixelSizeAtBirth);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    // Once it is gone, a size set later waits for ApplyDescriptionExtras().
    widget->setProperty("fontPixelSize", 40);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    kelvra::ApplyDescriptionExtras(&window);
    QCOMPARE(widget->font().pixelSize(), 40);
}

void DescriptionExtrasTest::SecondaryShortcutsFollowTheFirst_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QVariant>("secondary");
    QTest::addColumn<QList<QKeySequence>>("expected");
    QTest::newRow("one more") << "Ins" << QVariant(QStringLiteral("F3"))
                              << QList<QKeySequence>{Qt::Key_Insert, Qt::Key_F3};
    // Secondary keys are separated by "; " and follow the first shortcut in the order written.
    QTest::newRow("two more") << "Ins" << QVariant(QStringLiteral("F3; Ctrl+N"))
                              << QList<QKeySequence>{Qt::Key_Insert, Qt::Key_F3, Qt::CTRL | Qt::Key_N};
    QTest::newRow("none") << "F8" << QVariant() << QList<QKeySequence>{Qt::Key_F8};
    // An empty first sequence adds nothing, so the secondary keys alone make up the list.
    QTest::newRow("no first one") << "" << QVariant(QStringLiteral("F3")) << QList<QKeySequence>{Qt::Key_F3};
}

void DescriptionExtrasTest::SecondaryShortcutsFollowTheFirst()
{
    QFETCH(QString, first);
    QFETCH(QVariant, secondary);
    QFETCH(QList<QKeySequence>, expected);
    QWidget window;
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(first));
    action->setProperty("secondaryShortcuts", secondary);
    kelvra::ApplyDescriptionExtras(&window);
    QCOMPARE(action->shortcuts(), expected);
}

// The buttonSize of 68 by 40 must hold for a caption wider than 68 px, for a caption changed after
// the window is shown, and for a font enlarged to 30 px afterwards.
void DescriptionExtrasTest::ToolBarButtonsHaveTheirSizeWhateverTheirCaptions()
{
    QMainWindow window;
    auto* toolBar = window.addToolBar(QStringLiteral("bar"));
    toolBar->setProperty("buttonSize", QSize(68, 40));
    QAction* first = toolBar->addAction(QStringLiteral("first"));
    QAction* separator = toolBar->addSeparator();
    QAction* wide = toolBar->addAction(QStringLiteral("a caption far too long for 68 pixels"));
    QAction* renamed = toolBar->addAction(QStringLiteral("short"));
    kelvra::ApplyDescriptionExtras(&window);
    // The offscreen platform warns once when the window is shown; marking the warning as expected
    // keeps it from failing the test.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    }
    window.show();
    renamed->setText(QStringLiteral("a caption given later, far too long as well"));
    QFont large = toolBar->font();
    large.setPixelSize(30);
    toolBar->setFont(large);
    for (QAction* action : {first, wide, renamed}) {
        QCOMPARE(toolBar->widgetForAction(action)->size(), QSize(68, 40));
    }
    // Separators do not take the button size.
    QVERIFY(toolBar->widgetForAction(separator)->width() < 68);
}

void DescriptionExtrasTest::AlignedPanelsKeepTheirWidthsAtTheirSide_data()
{
    // Panels in the order of the description: "name:align:width"; a hidden
    // one ends in ":hidden". The expected left edges follow, in that order.
    QTest::addColumn<int>("parentWidth");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<QList<int>>("lefts");
    // Room for both: the frame is 1 px, so A starts at 1; B, 353 wide, ends at the inner right
    // edge 1062 - 1 = 1061, so its left is 1061 - 353 = 708.
    const QStringList players{"A:alLeft:352", "B:alRight:353"};
    QTest::newRow("room for both") << 1062 << players << QList<int>{1, 708};
    // At 700, B's left is 699 - 353 = 346, inside A's span of 1 to 353, so they overlap; at 300 it
    // is 299 - 353 = -54.
    QTest::newRow("too narrow: they overlap, neither shrinks") << 700 << players << QList<int>{1, 346};
    QTest::newRow("narrower than one: the right one reaches beyond the left edge")
        << 300 << players << QList<int>{1, -54};
    QTest::newRow("right ones from the right edge, in order")
        << 1062 << QStringList{"A:alRight:29", "B:alRight:332"} << QList<int>{1032, 700};
    QTest::newRow("left ones from the left edge, in order")
        << 500 << QStringList{"A:alLeft:100", "B:alLeft:50"} << QList<int>{1, 101};
    QTest::newRow("a hidden panel takes no room")
        << 500 << QStringList{"A:alRight:100:hidden", "B:alRight:50"} << QList<int>{7, 449};
    QTest::newRow("another value leaves the panel where it is")
        << 500 << QStringList{"A:alClient:100", "B:alRight:50"} << QList<int>{7, 449};
}

void DescriptionExtrasTest::AlignedPanelsKeepTheirWidthsAtTheirSide()
{
    QFETCH(int, parentWidth);
    QFETCH(QStringList, panels);
    QFETCH(QList<int>, lefts);
    // A parent with a one-pixel frame, 81 high.
    QWidget window;
    auto* parent = new QFrame(&window);
    parent->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Built at the widest width and resized only after ApplyDescriptionExtras, so the panels must
    // follow the later resize.
    parent->setGeometry(0, 0, 1062, 81);
    QList<QWidget*> made;
    for (const QString& panel : panels) {
        const QStringList parts = panel.split(QLatin1Char(':'));
        auto* child = new QFrame(parent);
        // Each panel starts at 7,7 and 20 high; aligned ones must move to the inner strip that
        // starts at 1 and is 79 high.
        child->setGeometry(7, 7, parts[2].toInt(), 20);
        child->setProperty("align", parts[1]);
        // A fourth part marks the panel as hidden.
        child->setVisible(parts.size() < 4);
        made << child;
    }
    kelvra::ApplyDescriptionExtras(&window);
    parent->resize(parentWidth, 81);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Aligning must give the parent no minimum size, or the narrow rows could not shrink it.
    QCOMPARE(parent->minimumSize(), QSize(0, 0));
    for (qsizetype i = 0; i < made.size(); ++i) {
        const QStringList parts = panels[i].split(QLatin1Char(':'));
        // Hidden and alClient panels keep their first geometry, so their lefts entries are never
        // read.
        const bool leftAlone = parts.size() == 4 || parts[1] == QLatin1String("alClient");
        const QRect expected =
            leftAlone ? QRect(7, 7, parts[2].toInt(), 20) : QRect(lefts[i], 1, parts[2].toInt(), 79);
        QCOMPARE(made[i]->geometry(), expected);
    }
}

// Creates the application object and runs every slot of the test object.
QTEST_MAIN(DescriptionExtrasTest)
#include "descriptionextras_test.moc"
