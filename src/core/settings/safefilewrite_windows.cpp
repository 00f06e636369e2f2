// Reading a small file whole and replacing a file safely on Windows.
// SPDX-License-Identifier: MIT
#include "settings/ownedhandle.h"
#include "settings/safefilewrite.h"
#include "settings/safefilewrite_shared.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <windows.h>

#include <aclapi.h>

namespace kelvra {

namespace {

[[noreturn]] void ThrowLastError(DWORD error, const char* what)
{
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

struct HandleCloser {
    using Value = HANDLE;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE handle) { return handle != INVALID_HANDLE_VALUE; }
    bool Close(HANDLE handle) const { return CloseHandle(handle) != 0; }
};

using Handle = OwnedHandle<HandleCloser>;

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
    Handle file;
    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Valid(); ++attempt) {
        temporary = TemporaryNameFor(path);
        // CREATE_NEW fails on any existing name, a link included. Open, the
        // file cannot be opened by another save's leftover removal, which
        // shares nothing; it may only be renamed.
        file.Reset(CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               newAttributes, nullptr));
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

    // A second handle keeps the file open, and so out of another save's
    // reach, from the checked close of the first until after the rename.
    Handle held;
    auto failAndRemove = [&](DWORD error, const char* what) {
        file.Close();
        DeleteFileA(temporary.c_str());
        held.Close();
        ThrowLastError(error, what);
    };
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), file.Get(), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        failAndRemove(GetLastError(), "cannot hold the temporary file");
    held.Reset(copy);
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

} // namespace kelvra
