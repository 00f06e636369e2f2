// Reading a small file whole and replacing a file safely on POSIX, every
// system call through the replaceable FileSystemCalls.
// SPDX-License-Identifier: MIT
#include "settings/filesystemcalls.h"
#include "settings/ownedhandle.h"
#include "settings/safefilewrite.h"
#include "settings/safefilewrite_shared.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kelvra {

namespace {

[[noreturn]] void ThrowErrno(int error, const char* what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// Closes through the given calls, so that a test sees every close.
class DescriptorCloser {
public:
    using Value = int;
    explicit DescriptorCloser(FileSystemCalls& calls) : FCalls(&calls) {}
    static int Invalid() { return -1; }
    static bool IsValid(int fd) { return fd >= 0; }
    bool Close(int fd) const { return FCalls->Close(fd) == 0; }

private:
    FileSystemCalls* FCalls;
};

using FileDescriptor = OwnedHandle<DescriptorCloser>;

FileDescriptor Own(FileSystemCalls& calls, int fd) { return FileDescriptor(DescriptorCloser(calls), fd); }

bool InGroup(FileSystemCalls& calls, gid_t group)
{
    if (group == calls.Getegid())
        return true;
    const int count = calls.Getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = calls.Getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    }
    return false;
}

// Whether the file's permission bits let this process write it. Root may
// write anything, so for root a file counts as read-only when no one at all
// has the right to write it; that keeps the behaviour the same for everyone.
bool WritableByMode(FileSystemCalls& calls, const struct stat& info)
{
    const uid_t uid = calls.Geteuid();
    if (uid == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == uid)
        return (info.st_mode & S_IWUSR) != 0;
    return (info.st_mode & (InGroup(calls, info.st_gid) ? S_IWGRP : S_IWOTH)) != 0;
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
        if (calls.Lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == calls.Geteuid())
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
    FileDescriptor file =
        Own(calls, calls.Open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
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
    FileDescriptor file = Own(calls, -1);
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
    const FileDescriptor folder =
        Own(calls, calls.Open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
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
    FileSystemCalls& calls = CurrentFileSystemCalls();
    // Non-blocking, so that a pipe put in the file's place cannot hang us.
    const FileDescriptor file =
        Own(calls, calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!file.Valid()) {
        const int error = errno;
        if (error == ENOENT) {
            result.status = FileReadStatus::Missing;
            return result;
        }
        return fail(error);
    }
    struct stat info {};
    if (calls.Fstat(file.Get(), &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail(EFBIG);
    // The size is checked again while reading, in case the file grew meanwhile.
    result.contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = calls.Read(file.Get(), buffer, sizeof buffer);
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
        if (!WritableByMode(calls, old))
            ThrowErrno(EACCES, "cannot replace a read-only file");
    } else if (errno != ENOENT) {
        ThrowErrno(errno, "cannot replace the file");
    }

    RemoveLeftovers(calls, path);
    // A replacement would break a hard link, or give another user's file to us.
    const uid_t uid = calls.Geteuid();
    const bool inPlace = exists && (old.st_nlink > 1 || (uid != 0 && old.st_uid != uid));
    if (inPlace ||
        ReplaceByRename(calls, path, exists ? &old : nullptr, contents) == ReplaceOutcome::WriteInPlace)
        WriteInPlace(calls, path, old, contents);
}

} // namespace kelvra
