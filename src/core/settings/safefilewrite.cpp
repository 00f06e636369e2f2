// Reading a small file whole and replacing a file safely, on POSIX and on Windows.
#include "settings/safefilewrite.h"

#include "text/ascii.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#ifdef _WIN32
#include <vector>
#include <windows.h>

#include <aclapi.h>
#else
#include "settings/filesystemcalls.h"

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

constexpr std::size_t TemporarySaltDigits = 12;

} // namespace

bool IsTemporaryNameOf(std::string_view entry, std::string_view fileName)
{
    constexpr std::string_view Ending = ".tmp";
    if (entry.size() != fileName.size() + 1 + TemporarySaltDigits + Ending.size())
        return false;
    if (entry.substr(0, fileName.size()) != fileName || entry[fileName.size()] != '.' ||
        entry.substr(entry.size() - Ending.size()) != Ending)
        return false;
    const std::string_view salt = entry.substr(fileName.size() + 1, TemporarySaltDigits);
    return std::all_of(salt.begin(), salt.end(),
                       [](char c) { return ascii::IsDigit(c) || (c >= 'a' && c <= 'f'); });
}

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

namespace {

// The path up to and including its last separator (empty for a bare name),
// and the name after it.
std::size_t NameStart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// Writes all of `contents`; ERROR_SUCCESS or the error.
DWORD WriteAll(HANDLE file, std::string_view contents)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        DWORD written = 0;
        const std::size_t left = contents.size() - done;
        const DWORD chunk = left > 0x40000000U ? 0x40000000U : static_cast<DWORD>(left);
        if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT; // no progress: an error rather than a loop for ever
        done += written;
    }
    return ERROR_SUCCESS;
}

// A copy of one piece of the process token's information; empty on failure.
std::vector<unsigned char> TokenInformation(TOKEN_INFORMATION_CLASS what)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    Handle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, what, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token, what, buffer.data(), size, &size))
        return {};
    return buffer;
}

// Whether the open file belongs to this process's user, or to the owner that
// the files this process creates are given (for an elevated administrator,
// often the Administrators group).
bool OwnedByUs(HANDLE file)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    bool ours = false;
    if (owner != nullptr && IsValidSid(owner)) {
        const std::vector<unsigned char> user = TokenInformation(TokenUser);
        const std::vector<unsigned char> creator = TokenInformation(TokenOwner);
        ours =
            (!user.empty() && EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid)) ||
            (!creator.empty() &&
             EqualSid(owner, reinterpret_cast<const TOKEN_OWNER*>(creator.data())->Owner));
    }
    LocalFree(descriptor);
    return ours;
}

// Temporary files a killed save left beside the file: our exact name
// pattern, plain files (no folders, links or other reparse points, not
// read-only, one name only) of our own that no one holds open. Each is
// examined and removed through one handle, so what goes is what was examined.
// Failures are of no consequence.
void RemoveLeftovers(const std::string& path)
{
    const std::size_t nameStart = NameStart(path);
    const std::string prefix = path.substr(0, nameStart);
    const std::string name = path.substr(nameStart);
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileExA((path + ".*.tmp").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    constexpr DWORD NotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                               FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
    do {
        if (!IsTemporaryNameOf(found.cFileName, name) || (found.dwFileAttributes & NotPlain) != 0)
            continue;
        // No sharing: a file another save is still writing stays.
        Handle leftover(CreateFileA((prefix + found.cFileName).c_str(),
                                    DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!leftover.Valid() || GetFileType(leftover.Get()) != FILE_TYPE_DISK ||
            !GetFileInformationByHandle(leftover.Get(), &info) || (info.dwFileAttributes & NotPlain) != 0 ||
            info.nNumberOfLinks != 1 || !OwnedByUs(leftover.Get()))
            continue;
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        static_cast<void>(SetFileInformationByHandle(leftover.Get(), FileDispositionInfo, &disposition,
                                                     sizeof disposition));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// Writing the file itself: what the platform's settings functions do, for
// where a replacement is impossible or would break a hard link. A failure part
// way may leave the file partly written, which a replacement avoids.
void WriteInPlace(const std::string& path, const BY_HANDLE_FILE_INFORMATION& old, std::string_view contents)
{
    // Never through a reparse point, in case the file was swapped for one.
    Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.Valid())
        ThrowLastError(GetLastError(), "cannot open the file for writing");
    BY_HANDLE_FILE_INFORMATION now{};
    if (!GetFileInformationByHandle(file.Get(), &now))
        ThrowLastError(GetLastError(), "cannot examine the file");
    if (GetFileType(file.Get()) != FILE_TYPE_DISK ||
        (now.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !SameFile(now, old))
        ThrowLastError(ERROR_BUSY, "the file changed while it was being saved");
    if (const DWORD error = WriteAll(file.Get(), contents))
        ThrowLastError(error, "cannot write the file");
    if (!SetEndOfFile(file.Get()))
        ThrowLastError(GetLastError(), "cannot set the length of the file");
    if (!FlushFileBuffers(file.Get()))
        ThrowLastError(GetLastError(), "cannot flush the file");
    if (!file.Close())
        ThrowLastError(GetLastError(), "cannot close the file");
}

enum class ReplaceOutcome { Replaced, WriteInPlace };

// Replaces the file through a temporary file. Reports WriteInPlace, having
// created nothing, when an existing file's folder may not be written.
ReplaceOutcome ReplaceByRename(const std::string& path, bool exists, DWORD newAttributes,
                               std::string_view contents)
{
    std::string temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Valid(); ++attempt) {
        temporary = TemporaryNameFor(path);
        // CREATE_NEW fails on any existing name, a link included.
        file.Reset(
            CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, newAttributes, nullptr));
        if (!file.Valid()) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            if (exists && error == ERROR_ACCESS_DENIED)
                return ReplaceOutcome::WriteInPlace; // the folder may not be written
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
    if (const DWORD error = WriteAll(file.Get(), contents))
        failAndRemove(error, "cannot write the temporary file");
    if (!FlushFileBuffers(file.Get()))
        failAndRemove(GetLastError(), "cannot flush the temporary file");
    if (!file.Close())
        failAndRemove(GetLastError(), "cannot close the temporary file");
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failAndRemove(GetLastError(), "cannot rename the temporary file");
    return ReplaceOutcome::Replaced;
}

} // namespace

void ReplaceFileSafely(const std::string& path, std::string_view contents)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    BY_HANDLE_FILE_INFORMATION old{};
    if (!exists) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            ThrowLastError(error, "cannot replace the file"); // also when the folder is missing
    } else if ((attributes &
                (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        ThrowLastError(ERROR_ACCESS_DENIED, "cannot replace a read-only file, a folder or a link");
    } else {
        // Attributes only: such an open ignores other openers' sharing.
        Handle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &old))
            ThrowLastError(GetLastError(), "cannot examine the file");
        if (GetFileType(file.Get()) != FILE_TYPE_DISK ||
            (old.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
            ThrowLastError(ERROR_ACCESS_DENIED, "cannot replace anything but a plain file");
    }
    // The new file keeps the old one's hidden, system and archive marks.
    DWORD newAttributes =
        exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE) : 0;
    if (newAttributes == 0)
        newAttributes = FILE_ATTRIBUTE_NORMAL;

    RemoveLeftovers(path);
    // A replacement would break a hard link.
    if ((exists && old.nNumberOfLinks > 1) ||
        ReplaceByRename(path, exists, newAttributes, contents) == ReplaceOutcome::WriteInPlace)
        WriteInPlace(path, old, contents);
}

#else // POSIX

namespace {

[[noreturn]] void ThrowErrno(int error, const char* what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// Closes through the given calls, so that a test sees every close.
class FileDescriptor {
public:
    FileDescriptor(FileSystemCalls& calls, int fd) : FCalls(calls), FFd(fd) {}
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
        const int rc = FCalls.Close(FFd);
        FFd = -1;
        return rc == 0;
    }

private:
    FileSystemCalls& FCalls;
    int FFd;
};

bool InGroup(gid_t group)
{
    if (group == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    }
    return false;
}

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
    return (info.st_mode & (InGroup(info.st_gid) ? S_IWGRP : S_IWOTH)) != 0;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes all of `contents`; 0 or the error. A write that makes no progress
// counts as an error rather than a reason to loop for ever.
int WriteAll(FileSystemCalls& calls, int fd, std::string_view contents)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = calls.Write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Temporary files a killed save left beside the file: our exact name
// pattern, regular files of our own. Failures are of no consequence.
void RemoveLeftovers(FileSystemCalls& calls, const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);
    for (const std::string& entry : calls.ListFolder(folder.c_str())) {
        if (!IsTemporaryNameOf(entry, name))
            continue;
        const std::string leftover = folder == "/" ? "/" + entry : folder + "/" + entry;
        struct stat info {};
        if (calls.Lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            static_cast<void>(calls.Unlink(leftover.c_str()));
    }
}

// Writing the file itself: what the platform's settings functions do, for
// where a replacement is impossible or would change the file. A failure part
// way may leave the file partly written, which a replacement avoids.
void WriteInPlace(FileSystemCalls& calls, const std::string& path, const struct stat& old,
                  std::string_view contents)
{
    // Non-blocking and never through a link, in case the file was swapped.
    FileDescriptor file(
        calls, calls.Open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!file.Valid())
        ThrowErrno(errno, "cannot open the file for writing");
    struct stat now {};
    if (calls.Fstat(file.Get(), &now) != 0)
        ThrowErrno(errno, "cannot examine the file");
    if (!S_ISREG(now.st_mode) || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        ThrowErrno(EBUSY, "the file changed while it was being saved");
    if (const int error = WriteAll(calls, file.Get(), contents))
        ThrowErrno(error, "cannot write the file");
    if (calls.Ftruncate(file.Get(), static_cast<off_t>(contents.size())) != 0)
        ThrowErrno(errno, "cannot set the length of the file");
    if (calls.Fsync(file.Get()) != 0)
        ThrowErrno(errno, "cannot flush the file");
    if (!file.Close())
        ThrowErrno(errno, "cannot close the file");
}

bool MeansNoRight(int error) { return error == EACCES || error == EPERM; }

enum class ReplaceOutcome { Replaced, WriteInPlace };

// Replaces the file through a temporary file. Reports WriteInPlace, having
// removed its temporary file, when the folder may not be written or the
// replacement could not keep the old file's owner and group.
ReplaceOutcome ReplaceByRename(FileSystemCalls& calls, const std::string& path, const struct stat* old,
                               std::string_view contents)
{
    std::string temporary;
    FileDescriptor file(calls, -1);
    // An existing file's copy starts with no rights for anyone else and gets
    // the old mode before it holds a byte; a new file gets the usual mode
    // (0666 less the umask) at once.
    const mode_t createMode = old != nullptr ? 0600 : 0666;
    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Valid(); ++attempt) {
        temporary = TemporaryNameFor(path);
        const int fd = calls.Open(
            temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, createMode);
        if (fd >= 0) {
            file.Reset(fd);
            break;
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        if (old != nullptr && MeansNoRight(error))
            return ReplaceOutcome::WriteInPlace;             // the folder may not be written
        ThrowErrno(error, "cannot create a temporary file"); // also when the folder is missing
    }
    if (!file.Valid())
        ThrowErrno(EEXIST, "cannot create a temporary file");

    bool removeTemporary = true;
    struct Remover {
        FileSystemCalls& calls;
        FileDescriptor& file;
        const std::string& name;
        bool& active;
        ~Remover()
        {
            if (active) {
                file.Close();
                static_cast<void>(calls.Unlink(name.c_str()));
            }
        }
    } remover{calls, file, temporary, removeTemporary};

    if (old != nullptr) {
        struct stat created {};
        if (calls.Fstat(file.Get(), &created) != 0)
            ThrowErrno(errno, "cannot examine the temporary file");
        if ((created.st_uid != old->st_uid || created.st_gid != old->st_gid) &&
            calls.Fchown(file.Get(), old->st_uid, old->st_gid) != 0)
            return ReplaceOutcome::WriteInPlace;
        if (calls.Fchmod(file.Get(), old->st_mode & 0777) != 0)
            ThrowErrno(errno, "cannot set the permissions of the temporary file");
    }
    if (const int error = WriteAll(calls, file.Get(), contents))
        ThrowErrno(error, "cannot write the temporary file");
    if (calls.Fsync(file.Get()) != 0)
        ThrowErrno(errno, "cannot flush the temporary file");
    if (!file.Close())
        ThrowErrno(errno, "cannot close the temporary file");
    if (calls.Rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        if (old != nullptr && MeansNoRight(error))
            return ReplaceOutcome::WriteInPlace; // a sticky folder and another's file
        ThrowErrno(error, "cannot rename the temporary file");
    }
    removeTemporary = false;

    // Make the rename itself durable. The file is already replaced, so a
    // failure here is not reported as a failed write.
    FileDescriptor folder(calls, calls.Open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.Valid())
        static_cast<void>(calls.Fsync(folder.Get()));
    return ReplaceOutcome::Replaced;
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
    // Reading goes straight to the system: only the writer's steps are replaceable.
    FileSystemCalls calls;
    // Non-blocking, so that a pipe put in the file's place cannot hang us.
    FileDescriptor file(calls, ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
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
    FileSystemCalls& calls = CurrentFileSystemCalls();
    struct stat old {};
    bool exists = false;
    if (calls.Lstat(path.c_str(), &old) == 0) {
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

    RemoveLeftovers(calls, path);
    // A replacement would break a hard link, or give another user's file to us.
    const uid_t uid = geteuid();
    const bool inPlace = exists && (old.st_nlink > 1 || (uid != 0 && old.st_uid != uid));
    if (inPlace ||
        ReplaceByRename(calls, path, exists ? &old : nullptr, contents) == ReplaceOutcome::WriteInPlace)
        WriteInPlace(calls, path, old, contents);
}

#endif

} // namespace kelvra
