#pragma once

// Reading a small file whole, and replacing a file so that a crash or a power
// cut at any moment leaves either the old or the new file complete.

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
// through a link), flushed to disk, given the old file's permissions and
// renamed over the old file. Throws std::system_error, leaving the old file
// and the folder as they were, when
// - the folder does not exist (it is never created) or cannot be written;
// - the file is read-only by its permissions (also when running as root,
//   who could otherwise replace it);
// - the path names a link, a folder or anything but a regular file;
// - writing, flushing or renaming fails.
void ReplaceFileSafely(const std::string& path, std::string_view contents);

} // namespace kelvra
