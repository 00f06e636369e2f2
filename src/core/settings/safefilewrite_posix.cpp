// Reading a small file whole and replacing a file safely on POSIX, every
// system call through the replaceable FileSystemCalls.
// SPDX-License-Identifier: MIT
#include "settings/filesystemcalls.h"
#include "settings/ownedhandle.h"
#include "settings/safefilewrite.h"
#include "settings/safefilewrite_shared.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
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

bool MeansNoRight(int error) { return error == EACCES || error == EPERM; }

// Whether this process may write the file, as the system judges it, access
// control lists included. Root may write anything, so for root a file counts
// as read-only when no one at all has a write bit; that keeps the behaviour
// the same for everyone. An answer other than "no right" (a read-only file
// system, say) is left to the write, which then reports its own error.
bool MayWrite(FileSystemCalls& calls, const std::string& path, const struct stat& info)
{
    if (calls.Geteuid() == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (calls.Faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    return !MeansNoRight(errno);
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

// The path of `name` in `folder`, as FolderOf gives folders.
std::string PathIn(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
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

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Temporary files a killed save left beside the file: our exact name
// pattern, regular files of our own that no save holds locked. A save locks
// its temporary file from its creation until it is renamed or removed, and a
// lock ends with its process, so a file nobody locks is a killed save's. The
// name is checked again while the lock is held, in case the save renamed the
// file away just before. Failures are of no consequence.
void RemoveLeftovers(FileSystemCalls& calls, const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);
    for (const std::string& entry : calls.ListFolder(folder.c_str())) {
        if (!IsTemporaryNameOf(entry, name))
            continue;
        const std::string leftover = PathIn(folder, entry);
        struct stat info {};
        if (calls.Lstat(leftover.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != calls.Geteuid())
            continue;
        // Either right will do for a lock; a temporary file may lack one.
        constexpr int Flags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        FileDescriptor held = Own(calls, calls.Open(leftover.c_str(), O_RDONLY | Flags, 0));
        if (!held.Valid() && errno == EACCES)
            held.Reset(calls.Open(leftover.c_str(), O_WRONLY | Flags, 0));
        struct stat locked {};
        if (held.Valid() && calls.Flock(held.Get(), LOCK_EX | LOCK_NB) == 0 &&
            calls.Fstat(held.Get(), &locked) == 0 && calls.Lstat(leftover.c_str(), &info) == 0 &&
            SameFile(locked, info))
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

enum class ReplaceOutcome { Replaced, WriteInPlace };

// The extended attribute that holds a file's access-control list beyond its
// mode bits; a file without such a list has none.
constexpr const char* AccessListAttribute = "system.posix_acl_access";

// The largest value of one extended attribute the kernel allows.
constexpr std::size_t MaxAttributeSize = 64 * 1024;

// The access-control list of the file at `path`, as its attribute's bytes:
// empty when the file has none or its file system knows of none. Nothing
// when this user may not open the file to find out (its owner may lack the
// right to read it): then only writing it in place is sure to keep a list.
std::optional<std::vector<char>> AccessListOf(FileSystemCalls& calls, const std::string& path)
{
    const FileDescriptor file =
        Own(calls, calls.Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!file.Valid()) {
        if (MeansNoRight(errno))
            return std::nullopt;
        ThrowErrno(errno, "cannot open the file for its access-control list");
    }
    std::vector<char> list(MaxAttributeSize);
    const ssize_t size = calls.Fgetxattr(file.Get(), AccessListAttribute, list.data(), list.size());
    if (size < 0) {
        if (errno == ENODATA || errno == ENOTSUP)
            return std::vector<char>();
        ThrowErrno(errno, "cannot read the access-control list of the file");
    }
    list.resize(static_cast<std::size_t>(size));
    return list;
}

// Replaces the file through a temporary file. Reports WriteInPlace, having
// removed its temporary file, when the folder may not be written or the
// replacement could not keep the old file's owner and group or its
// access-control list.
ReplaceOutcome ReplaceByRename(FileSystemCalls& calls, const std::string& path, const struct stat* old,
                               std::string_view contents)
{
    std::string temporary;
    FileDescriptor file = Own(calls, -1);
    struct stat created {};
    // An existing file's copy starts with no rights for anyone else and gets
    // the old mode and access-control list before it holds a byte; a new
    // file gets the usual mode (0666 less the umask) at once.
    const mode_t createMode = old != nullptr ? 0600 : 0666;
    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Valid(); ++attempt) {
        temporary = TemporaryNameFor(path);
        const int fd = calls.Open(
            temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, createMode);
        if (fd < 0) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            if (old != nullptr && MeansNoRight(error))
                return ReplaceOutcome::WriteInPlace;             // the folder may not be written
            ThrowErrno(error, "cannot create a temporary file"); // also when the folder is missing
        }
        file.Reset(fd);
        // Locked, so that no other save takes it for a killed save's leftover.
        // Another save may have done so between the creation and the lock:
        // then it holds the lock or has removed the file, and a new name is
        // tried.
        if (calls.Flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            file.Close();
            if (error == EWOULDBLOCK)
                continue;
            static_cast<void>(calls.Unlink(temporary.c_str()));
            ThrowErrno(error, "cannot lock the temporary file");
        }
        if (calls.Fstat(fd, &created) != 0) {
            const int error = errno;
            file.Close();
            static_cast<void>(calls.Unlink(temporary.c_str()));
            ThrowErrno(error, "cannot examine the temporary file");
        }
        if (created.st_nlink == 0)
            file.Close();
    }
    if (!file.Valid())
        ThrowErrno(EEXIST, "cannot create a temporary file");

    // Removes the temporary file unless the save got as far as the rename;
    // the name goes while the lock is still held.
    bool removeTemporary = true;
    FileDescriptor lock = Own(calls, -1);
    struct Remover {
        FileSystemCalls& calls;
        FileDescriptor& file;
        FileDescriptor& lock;
        const std::string& name;
        bool& active;
        ~Remover()
        {
            file.Close();
            if (active)
                static_cast<void>(calls.Unlink(name.c_str()));
            lock.Close();
        }
    } remover{calls, file, lock, temporary, removeTemporary};

    // The lock must outlast the close before the rename.
    lock.Reset(calls.Dup(file.Get()));
    if (!lock.Valid())
        ThrowErrno(errno, "cannot lock the temporary file");

    if (old != nullptr) {
        if ((created.st_uid != old->st_uid || created.st_gid != old->st_gid) &&
            calls.Fchown(file.Get(), old->st_uid, old->st_gid) != 0)
            return ReplaceOutcome::WriteInPlace;
        if (calls.Fchmod(file.Get(), old->st_mode & 0777) != 0)
            ThrowErrno(errno, "cannot set the permissions of the temporary file");
        // The list after the mode: a change of mode sets the list's mask.
        const std::optional<std::vector<char>> list = AccessListOf(calls, path);
        if (!list || (!list->empty() &&
                      calls.Fsetxattr(file.Get(), AccessListAttribute, list->data(), list->size(), 0) != 0))
            return ReplaceOutcome::WriteInPlace;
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

// Links followed before a save gives up, as many as the kernel follows.
constexpr int MaxLinks = 40;

// The file that a save to `path` writes: `path` itself, or the file its
// chain of symbolic links ends at, so that a linked settings file is saved
// where it lies, in that file's own folder. `info` and `exists` describe that
// file, which need not exist. A link in a sticky folder that others may write
// is followed only when it belongs to this user or to the folder's owner, as
// the kernel's protected links have it: no one can turn another user's save
// onto a file of their choosing.
std::string SaveTarget(FileSystemCalls& calls, const std::string& path, struct stat& info, bool& exists)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        if (calls.Lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT)
                ThrowErrno(errno, "cannot replace the file");
            exists = false;
            return current;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return current;
        }
        if (links == MaxLinks)
            ThrowErrno(ELOOP, "cannot follow the link");
        const std::string folder = FolderOf(current);
        // "/." names the folder itself even where its path holds a link.
        struct stat shared {};
        if (calls.Lstat((folder + "/.").c_str(), &shared) != 0)
            ThrowErrno(errno, "cannot follow the link");
        if ((shared.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && info.st_uid != calls.Geteuid() &&
            info.st_uid != shared.st_uid)
            ThrowErrno(EACCES, "cannot follow another user's link in a shared folder");
        std::vector<char> text(PATH_MAX + 1);
        const ssize_t length = calls.Readlink(current.c_str(), text.data(), text.size());
        if (length < 0)
            ThrowErrno(errno, "cannot follow the link");
        if (length == 0 || static_cast<std::size_t>(length) >= text.size())
            ThrowErrno(length == 0 ? ENOENT : ENAMETOOLONG, "cannot follow the link");
        const std::string next(text.data(), static_cast<std::size_t>(length));
        current = next.front() == '/' ? next : PathIn(folder, next);
    }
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
    const std::string target = SaveTarget(calls, path, old, exists);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            ThrowErrno(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, "cannot replace anything but a regular file");
        if (!MayWrite(calls, target, old))
            ThrowErrno(EACCES, "cannot replace a read-only file");
    }

    RemoveLeftovers(calls, target);
    // A replacement would break a hard link, or give another user's file to us.
    const uid_t uid = calls.Geteuid();
    const bool inPlace = exists && (old.st_nlink > 1 || (uid != 0 && old.st_uid != uid));
    if (inPlace ||
        ReplaceByRename(calls, target, exists ? &old : nullptr, contents) == ReplaceOutcome::WriteInPlace)
        WriteInPlace(calls, target, old, contents);
}

} // namespace kelvra
