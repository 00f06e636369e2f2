// What the scoring window's tests share.
// SPDX-License-Identifier: MIT
#include "mainformtest.h"

#include "logo.h"

#include <QKeyEvent>

#include <algorithm>

namespace kelvra::mainformtest {

namespace {

// Walks up from the object through its parents to the first widget, which is the object itself if
// it is a widget, and compares that widget's top-level window. A QAction counts through the widget
// that owns it. An object with no widget above it never belongs.
bool BelongsToWindow(const QWidget& window, const QObject* object)
{
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (const auto* widget = qobject_cast<const QWidget*>(o))
            return widget->window() == &window;
    }
    return false;
}

// qobject_cast also rejects a component that has the right name but another type, so that counts
// as missing. Only the first missing name is kept, because later calls see `missing` already
// filled.
template <typename T>
bool Find(const QWidget& window, const char* name, T*& slot, QString& missing)
{
    slot = qobject_cast<T*>(FindInWindow(window, QString::fromLatin1(name)));
    if (slot == nullptr && missing.isEmpty())
        missing = QString::fromLatin1(name);
    return slot != nullptr;
}

QtMessageHandler previousHandler = nullptr;

// Only these three warnings, and only on the offscreen platform, are swallowed; every other
// message goes on to the handler that was installed before this one.
void DropSplashNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && OffscreenPlatform() &&
        (message == QLatin1String("This plugin does not support setting window opacity") ||
         message == QLatin1String("This plugin does not support setting window masks") ||
         message == QLatin1String("This plugin does not support propagateSizeHints()")))
        return;
    previousHandler(type, context, message);
}

} // namespace

bool FindComponents(const QWidget& window, Components& c, QString& missing)
{
    // Cleared here so that Find's first-name-only rule starts fresh. Every lookup runs even after
    // one fails, so `c` gets every component that can be found, and the result reports whether all
    // were.
    missing.clear();
    Find(window, "EditEx1", c.EditEx1, missing);
    Find(window, "Edit1", c.Edit1, missing);
    Find(window, "Label1", c.Label1, missing);
    Find(window, "Label2", c.Label2, missing);
    Find(window, "DBText1", c.DBText1, missing);
    Find(window, "DBText2", c.DBText2, missing);
    Find(window, "Image1", c.Image1, missing);
    Find(window, "Image2", c.Image2, missing);
    Find(window, "DBGrid1", c.DBGrid1, missing);
    Find(window, "DBGrid2", c.DBGrid2, missing);
    Find(window, "Panel1", c.Panel1, missing);
    Find(window, "Panel3", c.Panel3, missing);
    Find(window, "Panel4", c.Panel4, missing);
    Find(window, "ComboBox1", c.ComboBox1, missing);
    Find(window, "ComboBox2", c.ComboBox2, missing);
    Find(window, "CheckBox1", c.CheckBox1, missing);
    Find(window, "SpeedButton1", c.SpeedButton1, missing);
    Find(window, "SpeedButton2", c.SpeedButton2, missing);
    Find(window, "StatusBar1", c.StatusBar1, missing);
    Find(window, "aUj", c.aUj, missing);
    Find(window, "aTorol", c.aTorol, missing);
    Find(window, "aBeallit", c.aBeallit, missing);
    Find(window, "aBezar", c.aBezar, missing);
    return missing.isEmpty();
}

void DropOffscreenSplashNotes()
{
    // The guard makes later calls do nothing. A second install would store this handler as
    // previousHandler, and DropSplashNotes would then call itself without end.
    if (previousHandler == nullptr)
        previousHandler = qInstallMessageHandler(DropSplashNotes);
}

QObject* FindInWindow(const QWidget& window, const QString& name)
{
    // findChildren searches recursively, so it also reaches objects inside child windows such as
    // the splash; the first match, in findChildren's order, that belongs to the window itself
    // wins.
    for (QObject* object : window.findChildren<QObject*>(name)) {
        if (BelongsToWindow(window, object))
            return object;
    }
    return nullptr;
}

int CountInWindow(const QWidget& window, const QString& name)
{
    const QList<QObject*> found = window.findChildren<QObject*>(name);
    // Same filter as FindInWindow, so duplicates are counted: two `Label1` in the window give 2,
    // while one in the splash is not counted.
    return static_cast<int>(std::count_if(found.begin(), found.end(),
                                          [&](const QObject* o) { return BelongsToWindow(window, o); }));
}

bool OffscreenPlatform() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

bool ShowActive(QWidget& window)
{
    window.show();
    // The window makes its splash once it has painted. The offscreen platform
    // activates every window it shows, the splash too, so the window asks for
    // activation after the splash is up.
    const bool splashUp = QTest::qWaitFor([] { return !frm_Logo.isNull(); });
    window.activateWindow();
    // isActiveWindow() already holds while the splash, a window of its own,
    // is the active one: wait until the window itself is.
    return splashUp && QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

// The window is stored even when a later step fails, so the caller owns it and cleanup() destroys
// it.
bool OpenWindow(std::unique_ptr<Tfrm_Main>& window, Components& c, QString& failure)
{
    window = MakeMainWindow();
    if (!FindComponents(*window, c, failure))
        return false;
    if (!ShowActive(*window)) {
        failure = QStringLiteral("the window did not become the active window");
        return false;
    }
    return true;
}

void WindowTest::initTestCase() { DropOffscreenSplashNotes(); }

void WindowTest::init()
{
    // With OpenBefore::Never each test makes its own window, and cleanup() still checks that it is
    // gone.
    if (FOpen != OpenBefore::EachTest)
        return;
    QString failure;
    QVERIFY2(OpenWindow(window, c, failure), qPrintable(failure));
}

void WindowTest::cleanup()
{
    // Runs after every test, whether or not init() opened a window; resetting an empty pointer
    // does nothing.
    window.reset();
    // Nothing of the window outlives it: neither the window nor its splash.
    QCOMPARE(frm_Main, nullptr);
    QVERIFY(frm_Logo.isNull());
}

void SetClientWidth(QWidget& window, int width)
{
    // Only the width changes. processEvents handles the resize, then the posted LayoutRequest
    // events are delivered so the layouts settle before the test measures.
    window.resize(width, window.height());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TypeVisit(const Components& c, const QString& visit)
{
    // The keys go straight to the entry box, whichever widget has the focus.
    QTest::keyClicks(c.EditEx1, visit);
    QTest::keyClick(c.EditEx1, Qt::Key_Return);
}

QColor CellFill(TThemeDBGrid& grid, int row, int column)
{
    // visualRect is in viewport coordinates, which match the viewport grab. For a cell with left
    // 100, top 20 and height 19, the pixel read is (104, 29).
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    const QImage image = grid.viewport()->grab().toImage();
    return image.pixelColor(cell.left() + 4, cell.center().y());
}

QString CellText(const TThemeDBGrid& grid, int row, int column)
{
    return grid.model()->index(row, column).data(Qt::DisplayRole).toString();
}

QColor WindowColour() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Base); }

// Parented to the target, so the spy is deleted with it.
KeySpy::KeySpy(QWidget& target, int key) : QObject(&target), FKey(key) { target.installEventFilter(this); }

bool KeySpy::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == FKey)
        ++FPresses;
    // The spy only counts and returns false, so the press still reaches the widget.
    return false;
}

} // namespace kelvra::mainformtest
