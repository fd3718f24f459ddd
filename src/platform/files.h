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

// Writes `length` bytes as the whole new contents of `path` (used unchanged).
//
// "-" names the standard output: the bytes are written there as they are.
//
// A name that leads (through symbolic links, which stay as they are) to
// something other than a regular file, such as a device, a FIFO or the
// standard output under /dev/stdout, is written in place: opened, written
// and closed, so that it stays what it is and a reader at its other end gets
// the bytes. A FIFO that nobody reads is not waited for; the write fails.
//
// Any other name is replaced in one step: the bytes go to a new temporary
// file in the same directory (a hidden name of at most 255 bytes that carries
// this process's number), which is flushed to the disk and then renamed over
// the file the name leads to; an existing file keeps its permission bits.
// Before that, temporary files left in that directory by processes that no
// longer run (a crash, a power cut) are removed.
//
// Returns true when the bytes have been written, false on any failure (the
// temporary file cannot be made, a write, the flush, the close or the rename
// fails); a temporary file is then removed and whatever stood at `path`
// before is left exactly as it was, except that a device or FIFO written in
// place may have taken part of the bytes.
[[nodiscard]] bool replaceFile(const char* path, const void* data, std::size_t length);

// True when replaceFile(path) may succeed: `path` is "-", or names something
// other than a regular file that this user may write, or names a regular
// file or nothing in a directory that exists and may be written. A directory
// is never replaced. The disk may still fill up later.
[[nodiscard]] bool canReplaceFile(const char* path);

// True when `path` names, through its links, a regular file or nothing at all.
[[nodiscard]] bool isRegularOrAbsent(const char* path);

// Makes a write past the process's file-size limit (ulimit -f) fail with an
// error, as a full disk does, instead of ending the whole program with
// SIGXFSZ: every writer here already answers a failed write by keeping the
// old file. Called once at start.
void letOversizedWritesFail();

// Makes a write to a pipe or socket whose reader has gone fail with an error
// (EPIPE), as a failing device does, instead of ending the whole program with
// SIGPIPE: a printer or an output whose reader stops is then a failed write
// like any other. Called once at start.
void letBrokenPipesFail();

}  // namespace platform
