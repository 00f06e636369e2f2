// Choosing the program folder and the settings folder at process start.
// SPDX-License-Identifier: MIT
#include "startup/startupfolders.h"

#include "text/ascii.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
// shlobj.h needs the types of windows.h.
#include <windows.h>

#include <shlobj.h>
#else
#include <unistd.h>
#endif

namespace kelvra {

namespace {

bool IsPathSeparator(char c, PathStyle style)
{
    // On Windows, ":" also ends a folder part, so a drive-relative "C:app.exe" gives "C:".
    return style == PathStyle::Windows ? (c == '\\' || c == ':') : c == '/';
}

char JoinSeparator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

// Function-local statics exist on first use, however early that comes. InitializeStartupFolders
// writes both, and AppFolder and DataFolder only read them.
std::string& AppFolderStore()
{
    static std::string folder;
    return folder;
}

std::string& DataFolderStore()
{
    static std::string folder;
    return folder;
}

// True only for an existing file: a folder of that name does not count.
bool FileExists(const std::string& path)
{
    std::error_code error;
    // With the error_code overload, a failed query gives false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

#ifdef _WIN32
std::string ExecutablePath()
{
    // Grow the buffer until the whole path fits; GetModuleFileNameA truncates
    // silently and reports the buffer's size when it is too small.
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the path was cut, so only a shorter one is
        // complete. The resize drops the unused null bytes.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}
#else
std::string ExecutablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed read gives an empty path, and from that an empty program folder.
    return error ? std::string() : path.string();
}
#endif

} // namespace

std::string FolderPart(std::string_view path, PathStyle style)
{
    // The scan runs from the end, so the last separator wins: "/opt/k/bin/kelvra" gives
    // "/opt/k/bin/", separator included.
    for (std::size_t pos = path.size(); pos > 0; --pos) {
        if (IsPathSeparator(path[pos - 1], style))
            return std::string(path.substr(0, pos));
    }
    return {};
}

std::string AppFolderFromExePath(std::string_view exePath, PathStyle style)
{
    std::string folder = FolderPart(exePath, style);
#ifdef _WIN32
    if (style == PathStyle::Windows && !folder.empty())
        CharLowerBuffA(folder.data(), static_cast<DWORD>(folder.size()));
#else
    // Lower-casing belongs to a file system that ignores case; the pure rule
    // still shows the Windows result for ASCII letters.
    if (style == PathStyle::Windows)
        ascii::LowerInPlace(folder);
#endif
    const char trailing = style == PathStyle::Windows ? '\\' : '/';
    // Only one trailing separator goes: "/opt/k/bin/" becomes "/opt/k/bin", and an executable at
    // "/kelvra" gives the folder part "/" and then an empty folder.
    if (!folder.empty() && folder.back() == trailing)
        folder.pop_back();
    return folder;
}

std::string SettingsFilePathIn(std::string_view folder, PathStyle style)
{
    std::string path(folder);
    path += JoinSeparator(style);
    path += SettingsFileName;
    return path;
}

std::string ChooseDataFolder(std::string_view appFolder, bool settingsFileBeside,
                             std::string_view commonFolder, PathStyle style)
{
    // When no common folder is known, the program folder is used even without a settings file
    // beside it, so the result is never a bare "Kelvra". Otherwise "/etc/xdg" gives
    // "/etc/xdg/Kelvra".
    if (settingsFileBeside || commonFolder.empty())
        return std::string(appFolder);
    std::string folder(commonFolder);
    folder += JoinSeparator(style);
    folder += SettingsSubfolder;
    return folder;
}

std::string InstalledConfigFolder(std::string_view appFolder, std::string_view configFolder)
{
    std::string folder;
    // An absolute recorded folder ignores the program folder. A relative "../etc" with
    // "/opt/k/bin" gives "/opt/k/etc" after lexically_normal.
    if (!configFolder.empty() && configFolder.front() == '/') {
        folder = configFolder;
    } else if (!configFolder.empty() && !appFolder.empty()) {
        // The program folder comes from /proc/self/exe with every link
        // resolved, so ".." in the recorded path is the real parent.
        folder = (std::filesystem::path(appFolder) / std::filesystem::path(configFolder))
                     .lexically_normal()
                     .generic_string();
    }
    // Trailing slashes go, but a lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string CommonFolderFromXdg(const char* xdgConfigDirs, std::string_view installedFolder,
                                const std::function<bool(const std::string&)>& holdsSettingsFolder)
{
    std::string_view dirs = xdgConfigDirs ? xdgConfigDirs : "";
    // Relative entries are invalid by the XDG rules: they would make the
    // settings folder depend on the current folder.
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        // Empty entries, from "::" or a trailing colon, and relative ones are skipped without
        // asking the predicate.
        if (!entry.empty() && entry.front() == '/') {
            std::string folder(entry);
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            if (holdsSettingsFolder(folder))
                return folder;
        }
        // npos means the last entry was just handled. Without this break, remove_prefix(npos + 1)
        // would wrap to remove_prefix(0) and the loop would never end.
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    if (!installedFolder.empty() && holdsSettingsFolder(std::string(installedFolder)))
        return std::string(installedFolder);
    // The result is "/etc/xdg" even when that holds no "Kelvra" folder, so this look-up never
    // gives an empty folder.
    return "/etc/xdg";
}

std::string CommonFolderFromXdg(const char* xdgConfigDirs, std::string_view installedFolder)
{
    return CommonFolderFromXdg(xdgConfigDirs, installedFolder, [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(std::filesystem::path(folder) / SettingsSubfolder, error);
    });
}

std::string GetAppFolder() { return AppFolderFromExePath(ExecutablePath(), NativePathStyle); }

#ifdef _WIN32
std::string GetShellFolder(std::int32_t csidl, std::string_view /*installedFolder*/)
{
    char buffer[MAX_PATH + 1] = {};
    const HRESULT result = SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
    if (result < 0)
        return {};
    buffer[MAX_PATH] = '\0';
    return std::string(buffer);
}
#else
std::string GetShellFolder(std::int32_t csidl, std::string_view installedFolder)
{
    // Every other CSIDL is unknown outside Windows and gives an empty folder.
    if (csidl != CommonAppDataCsidl)
        return {};
    return CommonFolderFromXdg(std::getenv("XDG_CONFIG_DIRS"), installedFolder);
}
#endif

std::string GetCommonDataFolder(std::string_view installedFolder)
{
    return GetShellFolder(CommonAppDataCsidl, installedFolder);
}

void InitializeStartupFolders(std::string_view installedConfigFolder)
{
    // The program folder is stored first, because the settings-file test and the installed
    // configuration folder both read it.
    AppFolderStore() = GetAppFolder();
    const bool beside = FileExists(SettingsFilePathIn(AppFolderStore(), NativePathStyle));
    const std::string common =
        beside ? std::string()
               : GetCommonDataFolder(InstalledConfigFolder(AppFolderStore(), installedConfigFolder));
    DataFolderStore() = ChooseDataFolder(AppFolderStore(), beside, common, NativePathStyle);
}

const std::string& AppFolder() { return AppFolderStore(); }

const std::string& DataFolder() { return DataFolderStore(); }

} // namespace kelvra
