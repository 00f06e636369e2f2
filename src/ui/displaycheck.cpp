// Finding the platform Qt will start on, and connecting to its X server once
// before the application object is made.
// SPDX-License-Identifier: MIT
#include "displaycheck.h"

#include "startup/startupfolders.h"
#include "text/ascii.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#if KELVRA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kelvra {
namespace {

bool Empty(const char* text) { return text == nullptr || *text == '\0'; }

// Qt reads QT_QPA_PLATFORM as a list separated by ";", each entry a plugin
// name (in any letter case) with ":options", and tries the entries in turn.
// An empty variable counts as unset. Without it, a Wayland session puts
// Wayland before X11.
std::vector<std::string> PlatformsInQtsOrder(const DisplayEnvironment& environment)
{
    if (Empty(environment.Platform)) {
        const bool waylandSession =
            environment.WaylandDisplay != nullptr ||
            (environment.SessionType != nullptr && std::string_view(environment.SessionType) == "wayland");
        if (waylandSession)
            return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string> names;
    std::string_view list(environment.Platform);
    while (!list.empty()) {
        std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        entry.remove_prefix(std::min(entry.size(), entry.find_first_not_of(':')));
        std::string name(entry.substr(0, entry.find(':')));
        if (name.empty())
            continue;
        ascii::LowerInPlace(name);
        names.push_back(std::move(name));
    }
    return names;
}

bool IsWayland(const std::string& platform) { return platform.starts_with("wayland"); }

// The X11 plugin comes with Qt's GUI library itself; Wayland has its own check.
bool HasOwnCheck(const std::string& platform) { return platform == "xcb" || IsWayland(platform); }

// Whether the plugin file declares itself a platform plugin with the key `name`.
bool DeclaresPlatform(const QString& file, const QString& name)
{
    // Read from the file without loading the library.
    const QJsonObject metaData = QPluginLoader(file).metaData();
    if (!metaData.value(QLatin1String("IID"))
             .toString()
             .startsWith(QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        return false;
    const QJsonArray keys =
        metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    return std::any_of(keys.begin(), keys.end(), [&name](const QJsonValue& key) {
        return key.toString().compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Why the X server cannot be reached, or nothing when it answers.
std::optional<std::string> XServerFailure(const char* display)
{
    if (Empty(display))
        return "DISPLAY is not set";
#if KELVRA_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return std::string("cannot connect to the display \"") + display + "\"";
#endif
    return std::nullopt;
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment()
{
    DisplayEnvironment environment;
    environment.Platform = std::getenv("QT_QPA_PLATFORM");
    environment.SessionType = std::getenv("XDG_SESSION_TYPE");
    environment.WaylandDisplay = std::getenv("WAYLAND_DISPLAY");
    environment.Display = std::getenv("DISPLAY");
    // Qt's plugin folder is read only where Qt may start on Wayland: looking
    // it up costs memory that an X11 start need not spend.
    const std::vector<std::string> platforms = PlatformsInQtsOrder(environment);
    if (std::any_of(platforms.begin(), platforms.end(), IsWayland)) {
        environment.WaylandPluginInstalled =
            HasWaylandPlugin(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    }
    std::optional<QStringList> folders;
    for (const std::string& platform : platforms) {
        if (HasOwnCheck(platform))
            continue;
        if (!folders)
            folders = PlatformPluginFolders();
        if (!HasPlatformPlugin(*folders, QString::fromStdString(platform)))
            environment.MissingPlatforms.push_back(platform);
    }
    return environment;
}

bool HasWaylandPlugin(const QString& platformsFolder)
{
    return !QDir(platformsFolder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

QStringList PlatformPluginFolders()
{
    QStringList folders;
    const QString direct = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!direct.isEmpty())
        folders << direct;
    const QString pluginPath = qEnvironmentVariable("QT_PLUGIN_PATH");
    for (const QString& folder : pluginPath.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    const std::string programFolder = GetAppFolder();
    if (!programFolder.empty())
        folders << QString::fromStdString(programFolder) + QStringLiteral("/platforms");
    return folders;
}

bool HasPlatformPlugin(const QStringList& folders, const QString& name)
{
    const QString usualName = QStringLiteral("libq") + name.toLower() + QStringLiteral(".so");
    if (std::any_of(folders.begin(), folders.end(),
                    [&](const QString& folder) { return QFileInfo(QDir(folder), usualName).isFile(); }))
        return true;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            // Qt's loader warns on an empty file; no plugin is empty.
            if (file.size() > 0 && DeclaresPlatform(file.filePath(), name))
                return true;
        }
    }
    return false;
}

std::optional<std::string> NoDisplayReason(const DisplayEnvironment& environment)
{
    std::string failures;
    for (const std::string& platform : PlatformsInQtsOrder(environment)) {
        std::optional<std::string> failure;
        if (platform == "xcb")
            failure = XServerFailure(environment.Display);
        else if (IsWayland(platform) && !environment.WaylandPluginInstalled)
            failure = "Qt's Wayland platform plugin is not installed";
        else if (std::find(environment.MissingPlatforms.begin(), environment.MissingPlatforms.end(),
                           platform) != environment.MissingPlatforms.end())
            failure = "Qt's platform plugin \"" + platform + "\" is not installed";
        if (!failure)
            return std::nullopt;
        failures += (failures.empty() ? "" : "; ") + *failure;
    }
    if (failures.empty())
        return std::nullopt;
    return "no display to show the window on: " + failures;
}

std::optional<std::string> PreferredPlatform(const DisplayEnvironment& environment)
{
    if (!Empty(environment.Platform))
        return std::nullopt;
    const std::vector<std::string> platforms = PlatformsInQtsOrder(environment);
    if (platforms.empty() || !IsWayland(platforms.front()) || XServerFailure(environment.Display))
        return std::nullopt;
    return "xcb";
}

} // namespace kelvra
