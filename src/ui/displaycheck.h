// Whether the window system can be reached before Qt tries to.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace kelvra {

// What the program would show its window on, as the environment names it.
struct DisplayEnvironment {
    const char* Platform = nullptr;       // QT_QPA_PLATFORM
    const char* SessionType = nullptr;    // XDG_SESSION_TYPE
    const char* WaylandDisplay = nullptr; // WAYLAND_DISPLAY
    const char* Display = nullptr;        // DISPLAY
    bool WaylandPluginInstalled = false;  // Qt's platform plugins include Wayland
    // Platforms QT_QPA_PLATFORM names, other than X11 and Wayland, that no
    // installed plugin provides (lower case).
    std::vector<std::string> MissingPlatforms;
};

// The environment of this process; Qt's plugin folders are looked at only when
// Qt may start on Wayland or QT_QPA_PLATFORM names a platform other than X11.
[[nodiscard]] DisplayEnvironment CurrentDisplayEnvironment();

// Whether the folder of Qt's platform plugins holds a Wayland one.
[[nodiscard]] bool HasWaylandPlugin(const QString& platformsFolder);

// The folders where Qt looks for its platform plugins, first to last: the
// one QT_QPA_PLATFORM_PLUGIN_PATH names, "platforms" in each folder of
// QT_PLUGIN_PATH, in Qt's own plugin folder and beside the program.
[[nodiscard]] QStringList PlatformPluginFolders();

// Whether a platform plugin in one of `folders` provides the platform `name`,
// matched as Qt matches it: against the keys the plugin declares, in any
// letter case. A file named as Qt names its own plugins ("libq" + name)
// answers without any plugin being read.
[[nodiscard]] bool HasPlatformPlugin(const QStringList& folders, const QString& name);

// Why no window can be shown, in one line, or nothing when Qt will find a
// display. The platforms are taken in Qt's order: those QT_QPA_PLATFORM names,
// else Wayland then X11 on a Wayland session (XDG_SESSION_TYPE "wayland", or
// WAYLAND_DISPLAY set), else X11; Qt goes on to the next one when a platform
// fails. X11 counts once its display answers, Wayland once its plugin is
// installed (Qt connects to the compositor itself, and no X connection is
// tried), any other platform once its plugin is installed, as Qt checks the
// rest itself.
// Qt aborts the process when no platform starts; this lets the program end
// with a message and exit code 1 instead.
[[nodiscard]] std::optional<std::string> NoDisplayReason(const DisplayEnvironment& environment);

// The platform the program asks Qt for in place of Qt's own choice, or
// nothing to leave that choice to Qt: "xcb" where Qt would start on Wayland
// first (QT_QPA_PLATFORM unset, a Wayland session) and an X server answers
// too (XWayland), since Wayland lets no window place itself and the window's
// placement and the splash's centring need that. QT_QPA_PLATFORM set by the
// user is obeyed.
[[nodiscard]] std::optional<std::string> PreferredPlatform(const DisplayEnvironment& environment);

} // namespace kelvra
