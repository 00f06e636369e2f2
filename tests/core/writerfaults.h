// System calls for the settings file's reader and writer that record every
// step and can fail one of them, read or write short, act in the file's
// folder right before one (as another program would), or end the process at
// one, as a kill would; and calls that show the writer another user's view.
// SPDX-License-Identifier: MIT
#pragma once

#ifndef _WIN32

#include "settings/filesystemcalls.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvra::test {

class RecordingCalls : public FileSystemCalls {
public:
    std::vector<std::string> steps;
    std::vector<int> opened;               // every descriptor the writer was given, in order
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
    bool stalled = false;                // every write writes nothing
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
        if (fd >= 0) {
            opened.push_back(fd);
            openFds.insert(fd);
        }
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
        if (stalled)
            return 0;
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
    ssize_t Readlink(const char* path, char* buffer, size_t size) override
    {
        return Step("readlink") ? -1 : FileSystemCalls::Readlink(path, buffer, size);
    }
    int Flock(int fd, int operation) override
    {
        return Step("flock") ? -1 : FileSystemCalls::Flock(fd, operation);
    }
    int Dup(int fd) override
    {
        if (Step("dup"))
            return -1;
        const int copy = FileSystemCalls::Dup(fd);
        if (copy >= 0) {
            opened.push_back(copy);
            openFds.insert(copy);
        }
        return copy;
    }
    int Faccessat(int folderFd, const char* path, int mode, int flags) override
    {
        return Step("faccessat") ? -1 : FileSystemCalls::Faccessat(folderFd, path, mode, flags);
    }
    ssize_t Fgetxattr(int fd, const char* name, void* value, size_t size) override
    {
        return Step("fgetxattr") ? -1 : FileSystemCalls::Fgetxattr(fd, name, value, size);
    }
    int Fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) override
    {
        return Step("fsetxattr") ? -1 : FileSystemCalls::Fsetxattr(fd, name, value, size, flags);
    }
    std::vector<std::string> ListFolder(const char* path) override
    {
        if (Step("list"))
            return {};
        return FileSystemCalls::ListFolder(path);
    }

protected:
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

private:
    std::set<int> FWritten;
};

// Shows the writer the settings file as belonging to another user and the
// process as the given user with the given groups, without any real other
// user; a change of owner is recorded, and done or refused only in name.
class OtherIdentityCalls : public RecordingCalls {
public:
    std::string file; // the path whose lstat shows the following
    uid_t fileOwner = 0;
    gid_t fileGroup = 0;
    std::optional<mode_t> fileMode;              // nothing: the real permission bits
    uid_t user = 0;                              // the effective user of the process
    gid_t group = 0;                             // its effective group
    std::vector<gid_t> otherGroups;              // its supplementary groups
    int chownError = 0;                          // what fchown fails with; 0: it succeeds
    std::vector<std::pair<uid_t, gid_t>> chowns; // the owner and group of each fchown
    std::ptrdiff_t chownStep = -1;               // the step of the last of them

    int Lstat(const char* path, struct stat* info) override
    {
        const int rc = RecordingCalls::Lstat(path, info);
        if (rc == 0 && file == path) {
            info->st_uid = fileOwner;
            info->st_gid = fileGroup;
            if (fileMode)
                info->st_mode = (info->st_mode & ~mode_t{07777}) | *fileMode;
        }
        return rc;
    }
    int Fchown(int, uid_t owner, gid_t newGroup) override
    {
        if (Step("fchown"))
            return -1;
        chowns.emplace_back(owner, newGroup);
        chownStep = static_cast<std::ptrdiff_t>(steps.size()) - 1;
        if (chownError != 0) {
            errno = chownError;
            return -1;
        }
        return 0;
    }
    uid_t Geteuid() override { return user; }
    // The system's answer on the right to write the file above, by its shown
    // permission bits, for the user and groups above.
    int Faccessat(int folderFd, const char* path, int mode, int flags) override
    {
        if (file != path)
            return RecordingCalls::Faccessat(folderFd, path, mode, flags);
        if (Step("faccessat"))
            return -1;
        struct stat info {};
        if (FileSystemCalls::Lstat(path, &info) != 0)
            return -1;
        const mode_t bits = fileMode.value_or(info.st_mode & 07777);
        const bool inGroup = fileGroup == group || std::find(otherGroups.begin(), otherGroups.end(),
                                                             fileGroup) != otherGroups.end();
        const mode_t right = user == fileOwner ? S_IWUSR : inGroup ? S_IWGRP : S_IWOTH;
        if ((mode & W_OK) != 0 && (bits & right) == 0) {
            errno = EACCES;
            return -1;
        }
        return 0;
    }
};

} // namespace kelvra::test

#endif
