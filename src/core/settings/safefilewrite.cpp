// Reading a small file whole and replacing a file safely, on POSIX and on Windows.
#include "settings/safefilewrite.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace kelvra {

namespace {

// A name beside `path` for the temporary file; uniqueness is ensured by the
// exclusive create, the randomness only keeps retries rare.
std::string TemporaryNameFor(const std::string& path)
{
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now;
    }()};
    const std::uint64_t salt = engine() ^ counter.fetch_add(1, std::memory_order_relaxed);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                  static_cast<unsigned long long>(salt & 0xFFFFFFFFFFFFULL));
    return path + suffix;
}

constexpr int TemporaryNameAttempts = 16;

} // namespace

#ifdef _WIN32

namespace {

[[noreturn]] void ThrowLastError(DWORD error, const char* what)
{
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

class Handle {
public:
    explicit Handle(HANDLE handle) : FHandle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    void Reset(HANDLE handle)
    {
        Close();
        FHandle = handle;
    }
    [[nodiscard]] HANDLE Get() const { return FHandle; }
    [[nodiscard]] bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        if (!Valid())
            return true;
        const BOOL ok = CloseHandle(FHandle);
        FHandle = INVALID_HANDLE_VALUE;
        return ok != 0;
    }

private:
    HANDLE FHandle;
};

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileReadResult result;
    auto fail = [&](DWORD error) {
        result.status = FileReadStatus::Failed;
        result.contents.clear();
        result.error = std::error_code(static_cast<int>(error), std::system_category());
        return result;
    };
    Handle file(CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            result.status = FileReadStatus::Missing;
            return result;
        }
        return fail(error);
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        return fail(ERROR_INVALID_FUNCTION);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size))
        return fail(GetLastError());
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return fail(ERROR_FILE_TOO_LARGE);
    result.contents.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < result.contents.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(result.contents.size() - done);
        if (!ReadFile(file.Get(), result.contents.data() + done, want, &got, nullptr))
            return fail(GetLastError());
        if (got == 0)
            break; // the file shrank while we read it
        done += got;
    }
    result.contents.resize(done);
    result.status = FileReadStatus::Read;
    return result;
}

void ReplaceFileSafely(const std::string& path, std::string_view contents)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            ThrowLastError(error, "cannot replace the file"); // also when the folder is missing
    } else if ((attributes &
                (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        ThrowLastError(ERROR_ACCESS_DENIED, "cannot replace a read-only file, a folder or a link");
    }
    // The new file keeps the old one's hidden, system and archive marks.
    DWORD newAttributes =
        exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE) : 0;
    if (newAttributes == 0)
        newAttributes = FILE_ATTRIBUTE_NORMAL;

    std::string temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Valid(); ++attempt) {
        temporary = TemporaryNameFor(path);
        // CREATE_NEW fails on any existing name, a link included.
        file.Reset(
            CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, newAttributes, nullptr));
        if (!file.Valid()) {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                ThrowLastError(error, "cannot create a temporary file");
        }
    }
    if (!file.Valid())
        ThrowLastError(ERROR_FILE_EXISTS, "cannot create a temporary file");

    auto failAndRemove = [&](DWORD error, const char* what) {
        file.Close();
        DeleteFileA(temporary.c_str());
        ThrowLastError(error, what);
    };
    std::size_t done = 0;
    while (done < contents.size()) {
        DWORD written = 0;
        const std::size_t left = contents.size() - done;
        const DWORD chunk = left > 0x40000000U ? 0x40000000U : static_cast<DWORD>(left);
        if (!WriteFile(file.Get(), contents.data() + done, chunk, &written, nullptr) || written == 0)
            failAndRemove(GetLastError(), "cannot write the temporary file");
        done += written;
    }
    if (!FlushFileBuffers(file.Get()))
        failAndRemove(GetLastError(), "cannot flush the temporary file");
    if (!file.Close())
        failAndRemove(GetLastError(), "cannot close the temporary file");
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failAndRemove(GetLastError(), "cannot rename the temporary file");
}

#else // POSIX

namespace {

[[noreturn]] void ThrowErrno(int error, const char* what)
{
    throw std::system_error(error, std::generic_category(), what);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : FFd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    void Reset(int fd)
    {
        Close();
        FFd = fd;
    }
    [[nodiscard]] int Get() const { return FFd; }
    [[nodiscard]] bool Valid() const { return FFd >= 0; }
    // Whether the close succeeded; a failed close can mean lost data.
    bool Close()
    {
        if (FFd < 0)
            return true;
        const int rc = ::close(FFd);
        FFd = -1;
        return rc == 0;
    }

private:
    int FFd;
};

// Whether the file's permission bits let this process write it. Root may
// write anything, so for root a file counts as read-only when no one at all
// has the right to write it; that keeps the behaviour the same for everyone.
bool WritableByMode(const struct stat& info)
{
    const uid_t uid = geteuid();
    if (uid == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == uid)
        return (info.st_mode & S_IWUSR) != 0;
    bool inGroup = info.st_gid == getegid();
    if (!inGroup) {
        const int count = getgroups(0, nullptr);
        if (count > 0) {
            std::vector<gid_t> groups(static_cast<std::size_t>(count));
            const int got = getgroups(count, groups.data());
            for (int i = 0; i < got && !inGroup; ++i)
                inGroup = groups[static_cast<std::size_t>(i)] == info.st_gid;
        }
    }
    return (info.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) != 0;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileReadResult result;
    auto fail = [&](int error) {
        result.status = FileReadStatus::Failed;
        result.contents.clear();
        result.error = std::error_code(error, std::generic_category());
        return result;
    };
    // Non-blocking, so that a pipe put in the file's place cannot hang us.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.Valid()) {
        const int error = errno;
        if (error == ENOENT) {
            result.status = FileReadStatus::Missing;
            return result;
        }
        return fail(error);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail(EFBIG);
    // The size is checked again while reading, in case the file grew meanwhile.
    result.contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (got == 0)
            break;
        if (static_cast<std::size_t>(got) > maxBytes - result.contents.size())
            return fail(EFBIG);
        result.contents.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = FileReadStatus::Read;
    return result;
}

void ReplaceFileSafely(const std::string& path, std::string_view contents)
{
    struct stat old {};
    bool exists = false;
    if (::lstat(path.c_str(), &old) == 0) {
        exists = true;
        if (S_ISLNK(old.st_mode))
            ThrowErrno(ELOOP, "cannot replace a link");
        if (!S_ISREG(old.st_mode))
            ThrowErrno(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, "cannot replace anything but a regular file");
        if (!WritableByMode(old))
            ThrowErrno(EACCES, "cannot replace a read-only file");
    } else if (errno != ENOENT) {
        ThrowErrno(errno, "cannot replace the file");
    }

    std::string temporary;
    FileDescriptor file(-1);
    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Valid(); ++attempt) {
        temporary = TemporaryNameFor(path);
        // 0666 less the umask, as for any new file; an existing file's mode is copied below.
        file.Reset(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
        if (!file.Valid() && errno != EEXIST)
            ThrowErrno(errno, "cannot create a temporary file"); // also when the folder is missing
    }
    if (!file.Valid())
        ThrowErrno(EEXIST, "cannot create a temporary file");

    auto failAndRemove = [&](int error, const char* what) {
        file.Close();
        ::unlink(temporary.c_str());
        ThrowErrno(error, what);
    };
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(file.Get(), contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failAndRemove(errno, "cannot write the temporary file");
        }
        done += static_cast<std::size_t>(written);
    }
    if (exists) {
        // Keep the owner where we may (as root, or the group for a member of
        // it), so that a shared file stays writable for those who could write it.
        if (::fchown(file.Get(), old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int groupOnly = ::fchown(file.Get(), static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fchmod(file.Get(), old.st_mode & 0777) != 0)
            failAndRemove(errno, "cannot set the permissions of the temporary file");
    }
    if (::fsync(file.Get()) != 0)
        failAndRemove(errno, "cannot flush the temporary file");
    if (!file.Close())
        failAndRemove(errno, "cannot close the temporary file");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        failAndRemove(errno, "cannot rename the temporary file");

    // Make the rename itself durable. The file is already replaced, so a
    // failure here is not reported as a failed write.
    FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) {
        [[maybe_unused]] const int synced = ::fsync(folder.Get());
    }
}

#endif

} // namespace kelvra
