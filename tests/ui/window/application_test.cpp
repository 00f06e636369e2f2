// The application object's error report: an error escaping an event handler
// is shown and the loop goes on; one while the window is made ends with 1.
// The display check before it: the platform Qt will start on, and whether it
// can show a window.
// SPDX-License-Identifier: MIT

#include "application.h"
#include "displaycheck.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelvra;

namespace {

// Throws from its event handler when it gets the event of type Throwing.
class FailingHandler final : public QObject {
public:
    // Equal to QEvent::User, the first type number Qt leaves free for application events, so no
    // built-in event reaches the throw.
    static constexpr QEvent::Type Throwing = QEvent::User;

protected:
    // Throws only for Throwing events and hands every other event to QObject, so timers and
    // deferred work on the object still run.
    bool event(QEvent* event) override
    {
        if (event->type() == Throwing)
            throw std::runtime_error("the handler failed");
        return QObject::event(event);
    }
};

// Closes the first error message box that shows up and keeps its text.
class MessageCloser final : public QObject {
public:
    // Polls every 10 ms from the moment it is made, so it must exist before the loop that shows
    // the box. Each tick looks through the top-level widgets for a visible QMessageBox named
    // ErrorMessage, records its text, accepts it, then runs AfterClose if one is set.
    MessageCloser()
    {
        FTimer.setInterval(10);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            // A QTimer also fires inside nested event loops, so a box run modally with its own
            // loop is still found on a tick.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // An accepted box is hidden at once, so the visibility check stops a later tick
                // from counting the same box twice before it is deleted.
                if (box != nullptr && box->isVisible() &&
                    box->objectName() == QLatin1String("ErrorMessage")) {
                    Texts << box->text();
                    box->accept();
                    // Lets a test schedule work that must happen only after the message is gone.
                    if (AfterClose)
                        AfterClose();
                }
            }
        });
        FTimer.start();
    }
    // Texts of the matching boxes in the order they were closed; the tests compare it with a
    // one-item list, so a second box would fail them.
    QStringList Texts;
    // Optional hook run after each accepted box; empty unless a test sets it.
    std::function<void()> AfterClose;

private:
    // A member of the closer, so polling stops when the closer goes out of scope at the end of a
    // test.
    QTimer FTimer;
};

} // namespace

// Each private slot is one QtTest case; a slot with a _data partner runs once for each row added
// there and reads the row's columns by name with QFETCH.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void HandlerErrorIsShownAndTheLoopGoesOn();
    void ErrorWhileMakingTheWindowIsShownAndGivesOne();
    void NoDisplayReason_data();
    void NoDisplayReason();
    void NoDisplayReasonForMissingPlugins_data();
    void NoDisplayReasonForMissingPlugins();
    void PlatformPluginIsFoundByItsKeys_data();
    void PlatformPluginIsFoundByItsKeys();
    void PlatformPluginFoldersFollowTheVariables();
    void CurrentEnvironmentNamesThePlatformsNoPluginProvides();
    void WaylandPluginIsFoundAmongThePlatformPlugins_data();
    void WaylandPluginIsFoundAmongThePlatformPlugins();
    void MissingPlatformsFolderHasNoWaylandPlugin();
    void CurrentEnvironmentIsReadFromItsVariables();
    void PreferredPlatformLeavesQtsChoice_data();
    void PreferredPlatformLeavesQtsChoice();
};

// Runs the application's own loop: the throwing event is posted before exec(), the error box is
// shown and closed by the closer, and only then does the hook schedule the timer that ends the
// loop with 7.
void ApplicationTest::HandlerErrorIsShownAndTheLoopGoesOn()
{
    MessageCloser closer;
    FailingHandler handler;
    bool laterEventHandled = false;
    // Posted before the loop starts; QCoreApplication owns the posted event and deletes it after
    // delivery.
    QCoreApplication::postEvent(&handler, new QEvent(FailingHandler::Throwing));
    // Posted once the message is closed: handled only if the loop goes on.
    closer.AfterClose = [&] {
        // A zero-delay single shot runs on the loop's next pass; if the error had ended the loop,
        // exec() would not return 7 and laterEventHandled would stay false.
        QTimer::singleShot(0, &handler, [&] {
            laterEventHandled = true;
            // 7 differs from 0 and 1, so this return value shows that the lambda ended the loop
            // and no error path did.
            QCoreApplication::exit(7);
        });
    };
    // Returns the code passed to exit(); a hang here means the box was never found or the hook
    // never ran.
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(laterEventHandled);
    QCOMPARE(closer.Texts, QStringList{QStringLiteral("the handler failed")});
}

// RunMainWindow gets a factory that throws and a second callable; the test expects the error text
// in a box, the second callable to have run, and the exit code 1.
void ApplicationTest::ErrorWhileMakingTheWindowIsShownAndGivesOne()
{
    MessageCloser closer;
    bool forgotten = false;
    // The return type is written out because a lambda that only throws would otherwise deduce
    // void.
    const int exitCode = RunMainWindow(
        []() -> std::unique_ptr<QWidget> { throw std::runtime_error("the window could not be made"); },
        [&] { forgotten = true; });
    QCOMPARE(exitCode, 1);
    QVERIFY(forgotten);
    QCOMPARE(closer.Texts, QStringList{QStringLiteral("the window could not be made")});
}

// Each row is one combination of the four variables and of whether the Wayland plugin is
// installed, with the full text NoDisplayReason must return, or an empty text where it must return
// nothing.
void ApplicationTest::NoDisplayReason_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("waylandPlugin");
    QTest::addColumn<QString>("reason");
    // "-" stands for a variable that is not set; ":4711" is a display where
    // no server listens.
    const auto row = [](const char* name, const char* platform, const char* sessionType,
                        const char* waylandDisplay, const char* display, bool waylandPlugin,
                        const char* reason) {
        // An empty reason becomes a null QString, matching how the test turns an empty optional
        // into text; any other reason gets the common prefix, so rows give only the part after the
        // colon.
        QTest::newRow(name) << QByteArray(platform) << QByteArray(sessionType) << QByteArray(waylandDisplay)
                            << QByteArray(display) << waylandPlugin
                            << (*reason ? QStringLiteral("no display to show the window on: ") +
                                              QString::fromUtf8(reason)
                                        : QString());
    };
    const char* const noDisplay = "DISPLAY is not set";
    const char* const deadDisplay = "cannot connect to the display \":4711\"";
    const char* const noPlugin = "Qt's Wayland platform plugin is not installed";
    // Where several platforms fail, their reasons are joined by "; " in the order tried:
    // "wayland;;xcb" gives the plugin text first, then the DISPLAY text, and the empty entry
    // between them adds nothing.
    const std::string noPluginNoDisplay = std::string(noPlugin) + "; " + noDisplay;
    const std::string noPluginDeadDisplay = std::string(noPlugin) + "; " + deadDisplay;

    // First group: no platform list or a single X11 or offscreen platform; an empty
    // QT_QPA_PLATFORM acts as if it were unset.
    row("offscreen needs no display", "offscreen", "-", "-", "-", false, "");
    row("no platform and no display at all", "-", "-", "-", "-", false, noDisplay);
    row("empty DISPLAY", "-", "-", "-", "", false, noDisplay);
    row("dead display, default platform", "-", "-", "-", ":4711", false, deadDisplay);
    row("empty QT_QPA_PLATFORM is the default", "", "-", "-", ":4711", false, deadDisplay);
    // An x11 session with the Wayland plugin installed still needs DISPLAY, since the plugin
    // counts only on a Wayland session.
    row("X11 session", "-", "x11", "-", "-", true, noDisplay);

    // Second group: a Wayland session comes from XDG_SESSION_TYPE equal to lowercase "wayland" or
    // from WAYLAND_DISPLAY being set at all; with the plugin no X11 check is made, and without it
    // the plugin reason and the X11 reason are joined.
    row("Wayland session with the plugin, DISPLAY unset", "-", "wayland", "-", "-", true, "");
    row("Wayland session with the plugin tries no X connection", "-", "wayland", "wayland-0", ":4711", true,
        "");
    row("WAYLAND_DISPLAY alone makes a Wayland session", "-", "-", "wayland-0", "-", true, "");
    row("empty WAYLAND_DISPLAY counts as set", "-", "-", "", "-", true, "");
    // "Wayland" in capitals is no Wayland session here, so the X11 check runs and fails on the
    // unset DISPLAY.
    row("session type compared in its letter case", "-", "Wayland", "-", "-", true, noDisplay);
    row("Wayland session without the plugin falls back to X11", "-", "wayland", "wayland-0", "-", false,
        noPluginNoDisplay.c_str());
    row("Wayland session without the plugin, dead display", "-", "wayland", "-", ":4711", false,
        noPluginDeadDisplay.c_str());

    // Third group: an explicit platform list. Entries are compared without letter case, options
    // after a colon are ignored, wayland-egl counts as Wayland, and the first entry that can start
    // leaves no reason.
    row("wayland asked for, plugin installed", "wayland", "-", "-", "-", true, "");
    row("wayland asked for, no plugin", "wayland", "-", "-", "-", false, noPlugin);
    row("wayland-egl is a Wayland platform", "wayland-egl", "-", "-", "-", false, noPlugin);
    row("xcb asked for on a Wayland session", "xcb", "wayland", "wayland-0", "-", true, noDisplay);
    row("xcb with options, dead display", "xcb:nograb", "-", "-", ":4711", false, deadDisplay);
    row("platform name in capitals", "XCB", "-", "-", "-", false, noDisplay);
    // xcb fails on the dead display, but wayland after it has its plugin, so no reason is returned
    // even though the X11 entry would fail.
    row("dead X11 first, then Wayland with its plugin", "xcb;wayland", "-", "-", ":4711", true, "");
    row("Wayland without its plugin, then offscreen", "wayland;offscreen", "-", "-", "-", false, "");
    row("every listed platform fails", "wayland;;xcb", "-", "-", "-", false, noPluginNoDisplay.c_str());
}

// A "-" column becomes a null pointer for an unset variable, while an empty column gives a pointer
// to an empty string, which the rows treat as set.
void ApplicationTest::NoDisplayReason()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(bool, waylandPlugin);
    QFETCH(QString, reason);
    // The pointers point into the fetched byte arrays, which live until the end of this function
    // and so outlast the call.
    const auto value = [](const QByteArray& text) { return text == "-" ? nullptr : text.constData(); };
    // The braces fill the environment in its field order: platform, session type, WAYLAND_DISPLAY,
    // DISPLAY, whether the Wayland plugin is installed, and an empty list of missing platforms.
    const auto found = kelvra::NoDisplayReason(
        {value(platform), value(sessionType), value(waylandDisplay), value(display), waylandPlugin, {}});
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), reason);
}

// These rows give no session and no Wayland plugin; the missing column lists the lowercase names
// reported as having no plugin, so missing plugins are tried without real plugin folders.
void ApplicationTest::NoDisplayReasonForMissingPlugins_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArrayList>("missing");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* name, const char* platform, const char* display,
                        const QByteArrayList& missing, const QString& reason) {
        QTest::newRow(name) << QByteArray(platform) << QByteArray(display) << missing
                            << (reason.isEmpty()
                                    ? QString()
                                    : QStringLiteral("no display to show the window on: ") + reason);
    };
    const QString bogus = QStringLiteral("Qt's platform plugin \"bogus\" is not installed");
    const QString vnc = QStringLiteral("Qt's platform plugin \"vnc\" is not installed");

    // A platform on the missing list yields its own reason; options and letter case are dropped
    // before the lookup, so "vnc:size=800x600" and "BoGuS" match vnc and bogus.
    row("a platform no plugin provides", "bogus", "-", {"bogus"}, bogus);
    row("a missing platform with options", "vnc:size=800x600", "-", {"vnc"}, vnc);
    row("an installed platform with options", "vnc:size=800x600", "-", {}, QString());
    row("a missing platform in capitals", "BoGuS", "-", {"bogus"}, bogus);
    // One entry that can start is enough, whether it comes before or after the missing one.
    row("a missing platform, then an installed one", "bogus;offscreen", "-", {"bogus"}, QString());
    row("an installed platform, then a missing one", "offscreen;bogus", "-", {"bogus"}, QString());
    row("a missing platform, then X11 without a display", "bogus;xcb", "-", {"bogus"},
        bogus + QStringLiteral("; DISPLAY is not set"));
    // Options are dropped from an entry even when further entries follow: "bogus:x=1" still
    // matches bogus, and the X11 reason is added after it.
    row("a missing platform, then X11 with a dead display", "bogus:x=1;xcb", ":4711", {"bogus"},
        bogus + QStringLiteral("; cannot connect to the display \":4711\""));
    row("Wayland without its plugin, then a missing platform", "wayland;bogus", "-", {"bogus"},
        QStringLiteral("Qt's Wayland platform plugin is not installed; ") + bogus);
    // The empty middle entry is skipped and the two missing reasons are joined in list order.
    row("every listed platform missing", "bogus;;vnc", "-", {"bogus", "vnc"},
        bogus + QStringLiteral("; ") + vnc);
}

void ApplicationTest::NoDisplayReasonForMissingPlugins()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArrayList, missing);
    QFETCH(QString, reason);
    // Filled field by field so that MissingPlatforms can hold the row's names.
    kelvra::DisplayEnvironment environment;
    // Every row gives a platform, so this pointer is never null here.
    environment.Platform = platform.constData();
    environment.Display = display == "-" ? nullptr : display.constData();
    for (const QByteArray& name : missing)
        environment.MissingPlatforms.push_back(name.toStdString());
    const auto found = kelvra::NoDisplayReason(environment);
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), reason);
}

// Qt's minimal platform plugin and its JPEG image plugin are copied under other names, so a match
// has to come from the plugin's keys and kind and not from its file name; empty files try the
// libq<name>.so naming alone.
void ApplicationTest::PlatformPluginIsFoundByItsKeys_data()
{
    // One folder for each "NAME=SOURCE", holding one file: a copy of one of
    // Qt's own plugins, or an empty file where SOURCE is empty.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // The rows need these two plugins in Qt's plugin folder; if one is absent the copy fails and
    // QVERIFY2 prints its path.
    const QString qtPlugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString minimal = qtPlugins + QStringLiteral("/platforms/libqminimal.so");
    const QString jpeg = qtPlugins + QStringLiteral("/imageformats/libqjpeg.so");
    QTest::newRow("a plugin under another name, by its key")
        << QStringList{QStringLiteral("renamed.so=") + minimal} << QStringLiteral("minimal") << true;
    QTest::newRow("its key in another letter case")
        << QStringList{QStringLiteral("renamed.so=") + minimal} << QStringLiteral("MiniMal") << true;
    QTest::newRow("a platform it does not provide")
        << QStringList{QStringLiteral("renamed.so=") + minimal} << QStringLiteral("bogus") << false;
    QTest::newRow("a plugin of another kind with that key")
        << QStringList{QStringLiteral("renamed.so=") + jpeg} << QStringLiteral("jpeg") << false;
    QTest::newRow("a file named as Qt names its plugins")
        << QStringList{QStringLiteral("libqbogus.so=")} << QStringLiteral("bogus") << true;
    QTest::newRow("an empty file under another name")
        << QStringList{QStringLiteral("bogus.so=")} << QStringLiteral("bogus") << false;
    QTest::newRow("the plugin in the second folder")
        << QStringList{QStringLiteral("other.so="), QStringLiteral("renamed.so=") + minimal}
        << QStringLiteral("minimal") << true;
    // With no folders there is nothing to search, so nothing is found.
    QTest::newRow("no plugins at all") << QStringList{} << QStringLiteral("minimal") << false;
}

void ApplicationTest::PlatformPluginIsFoundByItsKeys()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QStringList paths;
    for (const QString& entry : folders) {
        // Folders are named 0, 1, … by position, so each entry gets a fresh folder and paths keeps
        // the search order of the row.
        paths << root.filePath(QString::number(paths.size()));
        QVERIFY(QDir().mkdir(paths.last()));
        // section() splits at the first '=': the part before is the file name, and everything
        // after it, with any further '=', is the source path.
        const QString target = paths.last() + QLatin1Char('/') + entry.section(QLatin1Char('='), 0, 0);
        const QString source = entry.section(QLatin1Char('='), 1);
        if (source.isEmpty()) {
            // Opening for writing creates the file with no content; the QFile closes it when it
            // goes out of scope.
            QFile empty(target);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else {
            QVERIFY2(QFile::copy(source, target), qPrintable(source));
        }
    }
    QCOMPARE(kelvra::HasPlatformPlugin(paths, name), found);
}

// Both variables are saved, set, read, unset, read again and restored before any comparison, so a
// failing QCOMPARE cannot leave the process with changed variables.
void ApplicationTest::PlatformPluginFoldersFollowTheVariables()
{
    const QByteArray names[] = {"QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH"};
    QList<std::optional<QByteArray>> saved;
    for (const QByteArray& name : names)
        saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    const auto restore = [&] {
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (saved[i])
                qputenv(names[i], *saved[i]);
            else
                qunsetenv(names[i]);
        }
    };
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    const QString programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/platforms");

    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", "/direct");
    // The empty entry between the two colons is dropped and each QT_PLUGIN_PATH entry gets
    // /platforms appended, while the QT_QPA_PLATFORM_PLUGIN_PATH folder is taken as it stands and
    // comes first.
    qputenv("QT_PLUGIN_PATH", "/one::/two");
    const QStringList named = kelvra::PlatformPluginFolders();
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    qunsetenv("QT_PLUGIN_PATH");
    const QStringList unnamed = kelvra::PlatformPluginFolders();
    restore();

    // Expected order: the direct folder, the QT_PLUGIN_PATH folders in order, Qt's own platforms
    // folder, then the one beside the test program.
    QCOMPARE(named, (QStringList{QStringLiteral("/direct"), QStringLiteral("/one/platforms"),
                                 QStringLiteral("/two/platforms"), qtFolder, programFolder}));
    QCOMPARE(unnamed, (QStringList{qtFolder, programFolder}));
}

void ApplicationTest::CurrentEnvironmentNamesThePlatformsNoPluginProvides()
{
    const std::optional<QByteArray> saved = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                                ? std::optional(qgetenv("QT_QPA_PLATFORM"))
                                                : std::nullopt;
    // xcb, offscreen and minimal are taken to have plugins where the test runs, so only Bogus and
    // other are reported, in lowercase and without options.
    qputenv("QT_QPA_PLATFORM", "Bogus:x=1;xcb;offscreen;minimal;other");
    const std::vector<std::string> missing = kelvra::CurrentDisplayEnvironment().MissingPlatforms;
    if (saved)
        qputenv("QT_QPA_PLATFORM", *saved);
    else
        qunsetenv("QT_QPA_PLATFORM");
    QCOMPARE(missing, (std::vector<std::string>{"bogus", "other"}));
}

// The files are empty and only their names are tried; the rows expect both Wayland plugin names to
// count and a .so.debug file beside them not to.
void ApplicationTest::WaylandPluginIsFoundAmongThePlatformPlugins_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("found");
    QTest::newRow("X11 and offscreen only")
        << QStringList{QStringLiteral("libqxcb.so"), QStringLiteral("libqoffscreen.so")} << false;
    QTest::newRow("the generic Wayland plugin")
        << QStringList{QStringLiteral("libqxcb.so"), QStringLiteral("libqwayland-generic.so")} << true;
    QTest::newRow("the EGL Wayland plugin") << QStringList{QStringLiteral("libqwayland-egl.so")} << true;
    QTest::newRow("a Wayland file that is no plugin")
        << QStringList{QStringLiteral("libqwayland-generic.so.debug")} << false;
    QTest::newRow("no plugins at all") << QStringList{} << false;
}

void ApplicationTest::WaylandPluginIsFoundAmongThePlatformPlugins()
{
    QFETCH(QStringList, files);
    QFETCH(bool, found);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(kelvra::HasWaylandPlugin(folder.path()), found);
}

// A folder path that does not exist gives false and does not fail.
void ApplicationTest::MissingPlatformsFolderHasNoWaylandPlugin()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(!kelvra::HasWaylandPlugin(folder.filePath(QStringLiteral("platforms"))));
}

// The four variables are saved, set to known values, read through CurrentDisplayEnvironment, and
// put back before any comparison.
void ApplicationTest::CurrentEnvironmentIsReadFromItsVariables()
{
    const QByteArray names[] = {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"};
    QList<std::optional<QByteArray>> saved;
    for (const QByteArray& name : names)
        saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv("QT_QPA_PLATFORM", "xcb;wayland-egl");
    qputenv("XDG_SESSION_TYPE", "x11");
    qputenv("WAYLAND_DISPLAY", "wayland-9");
    qputenv("DISPLAY", ":77");
    const kelvra::DisplayEnvironment environment = kelvra::CurrentDisplayEnvironment();
    // Copied before the variables are put back, which may move their texts.
    const QByteArrayList read{environment.Platform, environment.SessionType, environment.WaylandDisplay,
                              environment.Display};
    // Compared with HasWaylandPlugin on Qt's own platforms folder, so the test holds whether or
    // not the Wayland plugin is installed.
    const bool installed = kelvra::HasWaylandPlugin(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                                    QStringLiteral("/platforms"));
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
    QCOMPARE(read, (QByteArrayList{"xcb;wayland-egl", "x11", "wayland-9", ":77"}));
    QCOMPARE(environment.WaylandPluginInstalled, installed);
}

// Where no X server answers, or Qt would not try Wayland first, the choice
// stays Qt's; the X server that answers on a Wayland session is tried in
// wayland_window_test.
void ApplicationTest::PreferredPlatformLeavesQtsChoice_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    const auto row = [](const char* name, const char* platform, const char* sessionType,
                        const char* waylandDisplay, const char* display) {
        QTest::newRow(name) << QByteArray(platform) << QByteArray(sessionType) << QByteArray(waylandDisplay)
                            << QByteArray(display);
    };
    // "-" stands for a variable that is not set.
    row("Wayland session without DISPLAY", "-", "wayland", "wayland-0", "-");
    row("Wayland session, empty DISPLAY", "-", "wayland", "wayland-0", "");
    row("Wayland session, no X server on DISPLAY", "-", "wayland", "wayland-0", ":4711");
    row("WAYLAND_DISPLAY alone, no X server", "-", "-", "wayland-0", ":4711");
    // An explicit platform list keeps Qt's choice even on a Wayland session with a dead DISPLAY.
    row("Wayland asked for", "wayland", "wayland", "wayland-0", ":4711");
    row("offscreen asked for", "offscreen", "wayland", "wayland-0", ":4711");
    row("X11 session", "-", "x11", "-", ":4711");
}

void ApplicationTest::PreferredPlatformLeavesQtsChoice()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    const auto value = [](const QByteArray& text) { return text == "-" ? nullptr : text.constData(); };
    // Every row says the Wayland plugin is installed, so an empty result cannot come from the
    // plugin being missing.
    const auto preferred = kelvra::PreferredPlatform(
        {value(platform), value(sessionType), value(waylandDisplay), value(display), true, {}});
    // On failure the message names the platform that was preferred.
    QVERIFY2(!preferred, preferred ? preferred->c_str() : "");
}

// Uses the program's own Application object, so the handler test runs under its event handling;
// qExec runs every private slot of this one object.
int main(int argc, char* argv[])
{
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
