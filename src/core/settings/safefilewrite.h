// Reading a small file whole, and replacing a file so that a crash or a power
// cut at any moment leaves either the old or the new file complete.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvra {

enum class FileReadStatus {
    Read,    // `contents` holds the whole file
    Missing, // the file or its folder does not exist
    Failed,  // anything else: not a regular file, no right to read, too large, read error
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string contents;
    std::error_code error; // set when Failed
};

// Reads the regular file at `path` when it holds at most `maxBytes` bytes.
// Never blocks on a pipe or a device, never throws for the file's sake.
[[nodiscard]] FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at `path` with `contents`, or creates it. The new text is
// written to a new temporary file beside it (created exclusively, never
// through a link, with no rights for anyone else until it has the old file's
// owner and permissions), flushed to disk and renamed over the old file, so
// that a crash leaves the old or the new file whole. Where a replacement is
// impossible or would change the file (the folder may not be written, the
// file belongs to another user (POSIX only), it has more than one hard link),
// the file is written in place instead: written, cut to the new length and
// flushed.
// On POSIX a `path` that is a symbolic link (or a chain of them) is saved
// through it: the file it ends at is replaced in that file's own folder, or
// created there; a link in a sticky folder that others may write is followed
// only when it belongs to this user or to the folder's owner. Whether the
// file may be written is the system's answer (access-control lists count).
// Temporary files of ours that a killed save left beside the file are removed
// first; those of a save still in progress, in this process or another, stay.
// Throws std::system_error, leaving the old file as it was, when
// - the folder does not exist (it is never created), or the file does not
//   exist and the folder may not be written;
// - the file is read-only by its permissions (also when running as root,
//   who could otherwise replace it);
// - the path names a folder or anything but a regular file, a link that
//   cannot be followed (a loop, another user's in a shared folder), or on
//   Windows a link;
// - creating, writing, flushing or renaming fails (a failure while writing in
//   place may leave the file partly written).
void ReplaceFileSafely(const std::string& path, std::string_view contents);

// Whether `entry` is the name of one of the temporary files that replacing
// `fileName` uses: the name, a dot, twelve lower-case hexadecimal digits, ".tmp".
[[nodiscard]] bool IsTemporaryNameOf(std::string_view entry, std::string_view fileName);

} // namespace kelvra
