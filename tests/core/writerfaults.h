#pragma once

// System calls for the settings file's reader and writer that record every
// step and can fail one of them, read or write short, act in the file's
// folder right before one (as another program would), or end the process at
// one, as a kill would.

#ifndef _WIN32

#include "settings/filesystemcalls.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvra::test {

class RecordingCalls : public FileSystemCalls {
public:
    std::vector<std::string> steps;
    std::set<int> openFds;                 // opened by the writer and not closed yet
    std::vector<int> wrongCloses;          // closes of descriptors the writer did not open
    std::vector<mode_t> createModes;       // modes asked for files created
    std::vector<mode_t> modesAtFirstWrite; // permissions of each file when its first byte was written
    std::ptrdiff_t failAt = -1;            // this step returns -1 with `failError`
    int failError = EIO;
    std::ptrdiff_t killAt = -1;          // the process ends right before this step
    std::ptrdiff_t actAt = -1;           // `action` runs right before this step
    std::function<void()> action;        // what another program does meanwhile
    std::size_t writeLimit = 0;          // when not 0, at most this many bytes per write
    std::size_t readLimit = 0;           // when not 0, at most this many bytes per read
    std::vector<ino_t> flushedFolders;   // the folder of each fsync on a folder
    std::ptrdiff_t lastFolderFlush = -1; // the step of the last of them

    int Open(const char* path, int flags, mode_t mode) override
    {
        if (Step("open"))
            return -1;
        if ((flags & O_CREAT) != 0)
            createModes.push_back(mode);
        const int fd = FileSystemCalls::Open(path, flags, mode);
        if (fd >= 0)
            openFds.insert(fd);
        return fd;
    }
    ssize_t Read(int fd, void* data, size_t size) override
    {
        if (Step("read"))
            return -1;
        return FileSystemCalls::Read(fd, data, readLimit != 0 && size > readLimit ? readLimit : size);
    }
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        if (Step("write"))
            return -1;
        if (FWritten.insert(fd).second) {
            struct stat info {};
            FileSystemCalls::Fstat(fd, &info);
            modesAtFirstWrite.push_back(info.st_mode & 07777);
        }
        return FileSystemCalls::Write(fd, data, writeLimit != 0 && size > writeLimit ? writeLimit : size);
    }
    int Fsync(int fd) override
    {
        if (Step("fsync"))
            return -1;
        struct stat info {};
        if (FileSystemCalls::Fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            flushedFolders.push_back(info.st_ino);
            lastFolderFlush = static_cast<std::ptrdiff_t>(steps.size()) - 1;
        }
        return FileSystemCalls::Fsync(fd);
    }
    int Close(int fd) override
    {
        if (openFds.erase(fd) == 0)
            wrongCloses.push_back(fd);
        FWritten.erase(fd);
        // A failed close still releases the descriptor.
        const bool fail = Step("close");
        const int rc = FileSystemCalls::Close(fd);
        return fail ? -1 : rc;
    }
    int Fchmod(int fd, mode_t mode) override
    {
        return Step("fchmod") ? -1 : FileSystemCalls::Fchmod(fd, mode);
    }
    int Fchown(int fd, uid_t owner, gid_t group) override
    {
        return Step("fchown") ? -1 : FileSystemCalls::Fchown(fd, owner, group);
    }
    int Ftruncate(int fd, off_t length) override
    {
        return Step("ftruncate") ? -1 : FileSystemCalls::Ftruncate(fd, length);
    }
    int Fstat(int fd, struct stat* info) override
    {
        return Step("fstat") ? -1 : FileSystemCalls::Fstat(fd, info);
    }
    int Lstat(const char* path, struct stat* info) override
    {
        return Step("lstat") ? -1 : FileSystemCalls::Lstat(path, info);
    }
    int Rename(const char* from, const char* to) override
    {
        return Step("rename") ? -1 : FileSystemCalls::Rename(from, to);
    }
    int Unlink(const char* path) override { return Step("unlink") ? -1 : FileSystemCalls::Unlink(path); }
    std::vector<std::string> ListFolder(const char* path) override
    {
        if (Step("list"))
            return {};
        return FileSystemCalls::ListFolder(path);
    }

private:
    // Records the step; true when it is to fail.
    bool Step(const char* name)
    {
        const auto index = static_cast<std::ptrdiff_t>(steps.size());
        steps.emplace_back(name);
        if (index == killAt)
            ::_exit(0);
        if (index == actAt)
            action();
        if (index == failAt) {
            errno = failError;
            return true;
        }
        return false;
    }

    std::set<int> FWritten;
};

} // namespace kelvra::test

#endif
