// The real system calls of the settings file's reader and writer on POSIX,
// and the test override.
// SPDX-License-Identifier: MIT
#include "settings/filesystemcalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kelvra {

namespace {

// Both statics are built on first use. The function returns a reference to the pointer, so an
// override can repoint it, and the real calls remain in place to be restored.
FileSystemCalls*& CurrentStore()
{
    static FileSystemCalls real;
    static FileSystemCalls* current = &real;
    return current;
}

} // namespace

// Each wrapper only forwards to the system call of the same name, so return values and errno are
// exactly the call's.
int FileSystemCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystemCalls::Read(int fd, void* data, size_t size) { return ::read(fd, data, size); }
ssize_t FileSystemCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileSystemCalls::Fsync(int fd) { return ::fsync(fd); }
int FileSystemCalls::Close(int fd) { return ::close(fd); }
int FileSystemCalls::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystemCalls::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileSystemCalls::Ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileSystemCalls::Fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int FileSystemCalls::Lstat(const char* path, struct stat* info) { return ::lstat(path, info); }
int FileSystemCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileSystemCalls::Unlink(const char* path) { return ::unlink(path); }
ssize_t FileSystemCalls::Readlink(const char* path, char* buffer, size_t size)
{
    return ::readlink(path, buffer, size);
}
int FileSystemCalls::Flock(int fd, int operation) { return ::flock(fd, operation); }
// F_DUPFD_CLOEXEC with 0 gives the lowest free descriptor, like dup(), but with close-on-exec
// already set on the copy.
int FileSystemCalls::Dup(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
int FileSystemCalls::Faccessat(int folderFd, const char* path, int mode, int flags)
{
    return ::faccessat(folderFd, path, mode, flags);
}
ssize_t FileSystemCalls::Fgetxattr(int fd, const char* name, void* value, size_t size)
{
    return ::fgetxattr(fd, name, value, size);
}
int FileSystemCalls::Fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    return ::fsetxattr(fd, name, value, size, flags);
}

// A folder that cannot be opened gives an empty list, just as an empty folder does. The "." and
// ".." entries are left out, and names come in readdir's order.
std::vector<std::string> FileSystemCalls::ListFolder(const char* path)
{
    std::vector<std::string> names;
    DIR* folder = ::opendir(path);
    if (folder == nullptr)
        return names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(folder);
    return names;
}

uid_t FileSystemCalls::Geteuid() { return ::geteuid(); }

FileSystemCalls& CurrentFileSystemCalls() { return *CurrentStore(); }

// Stores the previous target and switches to `calls`, so nested overrides restore in reverse
// order. `calls` must outlive this override.
FileSystemCallsOverride::FileSystemCallsOverride(FileSystemCalls& calls) : FPrevious(CurrentStore())
{
    CurrentStore() = &calls;
}

// Puts back whatever was in force when this override was made, not necessarily the real calls.
FileSystemCallsOverride::~FileSystemCallsOverride() { CurrentStore() = FPrevious; }

} // namespace kelvra
