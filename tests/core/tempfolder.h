// Files and folders for the tests that touch the disk.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace kelvra::test {

namespace fs = std::filesystem;

// Opens in binary mode so line ends come back exactly as stored, and the whole file is read into
// one string.
inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Truncating makes the file hold exactly these bytes, whatever it held before.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Only the names of the direct entries, sorted so that a comparison does not depend on the order
// the folder is listed in.
inline std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // Tries up to 100 random names; create_directory returns false for a name that already exists,
    // so a taken name is passed over, and if every attempt fails the constructor throws.
    TempFolder()
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && FPath.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("kelvra-settings-" + std::to_string(random()));
            if (fs::create_directory(candidate))
                FPath = candidate;
        }
        if (FPath.empty())
            throw std::runtime_error("cannot make a temporary folder");
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        // Give back the write rights a test took away, so that all can go.
        std::error_code ignored;
        // Only the root and its direct entries get rights back, and symbolic links are skipped so
        // a link's target is left alone; errors are ignored so that removal is still tried.
        fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto& entry : fs::directory_iterator(FPath, ignored)) {
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(FPath, ignored);
    }
    [[nodiscard]] const fs::path& Path() const { return FPath; }
    // Only the path is built; the file is not created here.
    [[nodiscard]] fs::path SettingsFile() const { return FPath / "Kelvra.ini"; }

private:
    fs::path FPath;
};

} // namespace kelvra::test
