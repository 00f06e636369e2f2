// The program folder and the settings folder, fixed once at process start.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kelvra {

// How a platform writes paths: Windows splits at "\" and ":" and compares
// names without regard to case; POSIX splits at "/" only.
enum class PathStyle { Windows, Posix };

#ifdef _WIN32
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

inline constexpr std::string_view SettingsFileName = "Kelvra.ini";
inline constexpr std::string_view SettingsSubfolder = "Kelvra";
// CSIDL_COMMON_APPDATA of the Windows shell.
inline constexpr std::int32_t CommonAppDataCsidl = 35;

// Everything up to and including the last separator of `path`; empty when it
// holds none.
[[nodiscard]] std::string FolderPart(std::string_view path, PathStyle style);

// The program folder from the executable's path: its folder part, lower-cased
// on Windows, with one trailing separator removed.
[[nodiscard]] std::string AppFolderFromExePath(std::string_view exePath, PathStyle style);

// The settings file Kelvra.ini in `folder`.
[[nodiscard]] std::string SettingsFilePathIn(std::string_view folder, PathStyle style);

// The settings folder: the program folder when a settings file lies beside the
// program or no common folder is known, else the common folder's subfolder.
[[nodiscard]] std::string ChooseDataFolder(std::string_view appFolder, bool settingsFileBeside,
                                           std::string_view commonFolder, PathStyle style);

// The configuration folder of the install that the program came with, from
// `configFolder` as the build recorded it: an absolute folder as it is, a
// relative one taken from the program folder `appFolder` (so an install
// moved to another prefix still finds its own). Empty when the build
// recorded none, or when a relative one meets an unknown program folder.
[[nodiscard]] std::string InstalledConfigFolder(std::string_view appFolder, std::string_view configFolder);

// What stands for the common application-data folder on Linux, by the XDG
// look-up rule: the first absolute entry of XDG_CONFIG_DIRS (`xdgConfigDirs`
// may be null) that already holds a "Kelvra" folder, else the install's own
// configuration folder `installedFolder` when it holds one, else /etc/xdg.
// So the folder does not change with the order a desktop session gives the
// entries, and an install under any prefix finds the settings it put there.
// `holdsSettingsFolder` is asked about each candidate, in order.
[[nodiscard]] std::string CommonFolderFromXdg(
    const char* xdgConfigDirs, std::string_view installedFolder,
    const std::function<bool(const std::string&)>& holdsSettingsFolder);

// The same, asking the file system whether a folder holds a "Kelvra" folder.
[[nodiscard]] std::string CommonFolderFromXdg(const char* xdgConfigDirs, std::string_view installedFolder);

// The folder of the running executable, without a trailing separator.
[[nodiscard]] std::string GetAppFolder();

// The path of a special folder named by its CSIDL value, or empty on failure.
// Outside Windows only CommonAppDataCsidl is known, by CommonFolderFromXdg
// with the install's own configuration folder `installedFolder` (as
// InstalledConfigFolder gives it; empty for none); Windows ignores it.
[[nodiscard]] std::string GetShellFolder(std::int32_t csidl, std::string_view installedFolder = {});

// GetShellFolder(CommonAppDataCsidl, installedFolder).
[[nodiscard]] std::string GetCommonDataFolder(std::string_view installedFolder = {});

// Fixes AppFolder and DataFolder, with the install's configuration folder as
// the build recorded it (empty for none). The program entry calls it first,
// once, before anything of Qt exists; it creates, opens and shows nothing.
void InitializeStartupFolders(std::string_view installedConfigFolder);

// The folder of the executable and the settings folder; both empty until
// InitializeStartupFolders() has run, then fixed for the rest of the process.
[[nodiscard]] const std::string& AppFolder();
[[nodiscard]] const std::string& DataFolder();

} // namespace kelvra
