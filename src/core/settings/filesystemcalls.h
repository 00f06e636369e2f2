// The system calls the settings file's reader and writer make on POSIX,
// behind one interface, so that tests can make any of them fail, stop the
// writer at any step, or show it another user's view of a file.
// Each call behaves as the system call of its name: -1 and errno on failure.
// SPDX-License-Identifier: MIT
#pragma once

#ifndef _WIN32

#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace kelvra {

class FileSystemCalls {
public:
    FileSystemCalls() = default;
    FileSystemCalls(const FileSystemCalls&) = delete;
    FileSystemCalls& operator=(const FileSystemCalls&) = delete;
    virtual ~FileSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* data, size_t size);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual int Ftruncate(int fd, off_t length);
    virtual int Fstat(int fd, struct stat* info);
    virtual int Lstat(const char* path, struct stat* info);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual ssize_t Readlink(const char* path, char* buffer, size_t size);
    virtual int Flock(int fd, int operation);
    // A second descriptor of the same open file (F_DUPFD_CLOEXEC), which
    // keeps its flock lock when the first is closed.
    virtual int Dup(int fd);
    virtual int Faccessat(int folderFd, const char* path, int mode, int flags);
    // An extended attribute of an open file, such as its access-control list.
    virtual ssize_t Fgetxattr(int fd, const char* name, void* value, size_t size);
    virtual int Fsetxattr(int fd, const char* name, const void* value, size_t size, int flags);
    // The names in a folder, "." and ".." left out; empty when it cannot be read.
    virtual std::vector<std::string> ListFolder(const char* path);
    // Who this process is, for the owners of files and links.
    virtual uid_t Geteuid();
};

// The calls the writer uses: the real ones, unless a test has put others in
// their place for the lifetime of a FileSystemCallsOverride.
[[nodiscard]] FileSystemCalls& CurrentFileSystemCalls();

class FileSystemCallsOverride {
public:
    explicit FileSystemCallsOverride(FileSystemCalls& calls);
    FileSystemCallsOverride(const FileSystemCallsOverride&) = delete;
    FileSystemCallsOverride& operator=(const FileSystemCallsOverride&) = delete;
    ~FileSystemCallsOverride();

private:
    FileSystemCalls* FPrevious;
};

} // namespace kelvra

#endif
