// Files on the machine's file system: reading a file from its start, and
// replacing a file so that either the new contents or the old file stand
// afterwards, never a half-written mixture.
#pragma once

#include <cstddef>

namespace platform {

// A file open for reading, positioned at its start.
struct InputFile;

// Opens `path` (used unchanged) for binary reading. Returns nullptr when the
// file does not exist, cannot be read or is not a regular file (a directory,
// a FIFO, a device); such a file is refused at once, never waited on.
InputFile* openInputFile(const char* path);

// Reads from the current position until the end of the file or until
// `capacity` bytes are in `buffer`, whichever comes first; bytes past the
// capacity stay unread. Returns the number of bytes read, or -1 when the
// operating system reports a read error.
long readInputFile(InputFile* file, void* buffer, std::size_t capacity);

// Closes a file from openInputFile; nullptr is ignored.
void closeInputFile(InputFile* file);

// Writes `length` bytes as the whole new contents of `path` (used unchanged;
// a symbolic link is followed, so the file it names is replaced). The bytes go
// to a new temporary file in the same directory, which is flushed to the disk
// and then renamed over `path` in one step; an existing file keeps its
// permission bits. Returns 1 when the file has been replaced, 0 on any
// failure (the temporary file cannot be made, a write, the flush, the close
// or the rename fails); the temporary file is then removed and whatever stood
// at `path` before is left exactly as it was.
int replaceFile(const char* path, const void* data, std::size_t length);

// 1 when replaceFile(path) may succeed: `path` names a regular file or
// nothing, and its directory exists and may be written. A device, a
// directory or a FIFO is never replaced. The disk may still fill up later.
int canReplaceFile(const char* path);

}  // namespace platform
