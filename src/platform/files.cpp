#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_names.h"

namespace platform {

struct InputFile {
    int descriptor;
};

InputFile* openInputFile(const char* path) {
    // Opening a FIFO or a device for reading can block until a writer or the
    // hardware answers, so the open itself must not wait. Only once the file
    // is known to be a regular one do its reads go back to blocking.
    int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    struct stat status;
    int flags = -1;
    bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (regular) flags = ::fcntl(descriptor, F_GETFL);
    if (!regular || flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return new InputFile{descriptor};
}

long readInputFile(InputFile* file, void* buffer, std::size_t capacity) {
    char* next = static_cast<char*>(buffer);
    std::size_t total = 0;
    while (total < capacity) {
        ssize_t count = ::read(file->descriptor, next + total, capacity - total);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return -1;
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    return static_cast<long>(total);
}

void closeInputFile(InputFile* file) {
    if (file == nullptr) return;
    ::close(file->descriptor);
    delete file;
}

namespace {

// The file a save really replaces: the target of a symbolic link rather than
// the link itself, so saving through a link does not turn it into a file.
// A path that does not resolve (a new file) is taken as it is.
std::string replacedPath(const char* path) {
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr) return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

bool isStandardOutput(const char* path) { return std::strcmp(path, "-") == 0; }

// Temporary files are named ".NAME.tavelin-PID-N.tmp": hidden, beside the
// file they replace, and carrying the number of the process that made them,
// so that a later save can tell whether they are still being written.
constexpr const char* TEMPORARY_MARK = ".tavelin-";
constexpr const char* TEMPORARY_END = ".tmp";
// The longest name most file systems take for one directory entry.
constexpr std::size_t LONGEST_NAME = 255;

std::string temporaryName(const std::string& base, long process, int attempt) {
    const std::string tail = TEMPORARY_MARK + std::to_string(process) + "-" + std::to_string(attempt) + TEMPORARY_END;
    // A target whose own name is already near the limit leaves less room:
    // its name is shortened, never cut inside a UTF-8 character.
    std::size_t kept = std::min(base.size(), LONGEST_NAME - 1 - tail.size());
    while (kept > 0 && kept < base.size() && (static_cast<unsigned char>(base[kept]) & 0xC0) == 0x80) --kept;
    return "." + base.substr(0, kept) + tail;
}

// The process number in a temporary file's name, or 0 when `name` is not one.
long processOfTemporary(const std::string& name) {
    const std::size_t endLength = std::strlen(TEMPORARY_END);
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (name.empty() || name[0] != '.' || mark == std::string::npos || name.size() < endLength ||
        name.compare(name.size() - endLength, endLength, TEMPORARY_END) != 0) {
        return 0;
    }
    const std::string numbers = name.substr(mark + std::strlen(TEMPORARY_MARK),
                                            name.size() - endLength - mark - std::strlen(TEMPORARY_MARK));
    const std::size_t dash = numbers.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == numbers.size() ||
        numbers.find_first_not_of("0123456789-") != std::string::npos ||
        numbers.find('-', dash + 1) != std::string::npos) {
        return 0;
    }
    return std::strtol(numbers.substr(0, dash).c_str(), nullptr, 10);
}

// A process that is gone can never finish its temporary file. One that runs
// (or whose state this user may not ask about) keeps it.
bool processIsGone(long process) { return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH; }

// Removes the temporary files that processes which have ended left in
// `directory`: a crash or a kill between making one and renaming it leaves a
// whole hidden copy of a draft or a printout behind.
void removeAbandonedTemporaries(const std::string& directory) {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) return;
    const long ownProcess = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const long process = processOfTemporary(entry->d_name);
        if (process <= 0 || process == ownProcess || !processIsGone(process)) continue;
        struct stat status;
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// Creates a new, empty temporary file beside `target` and returns its
// descriptor (or -1) and its name. The name is unique to this process;
// O_EXCL makes sure no existing file is ever reused.
int createTemporaryBeside(const std::string& target, std::string& name) {
    std::string directory = directoryOf(target);
    std::string base = target.substr(directory.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = directory + temporaryName(base, ::getpid(), attempt);
        int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

bool writeAll(int descriptor, const void* data, std::size_t length) {
    const char* next = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t count = ::write(descriptor, next, length);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        next += count;
        length -= static_cast<std::size_t>(count);
    }
    return true;
}

// After the rename the directory entry itself is flushed, so the new name
// survives a power cut. The file is already safe either way, so a directory
// that cannot be flushed does not fail the save.
void flushDirectoryOf(const std::string& target) {
    std::string directory = directoryOf(target);
    int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

enum class InPlace { WRITTEN, FAILED, REGULAR };

// Writes into what stands at `target` when it is no regular file. Renaming a
// new file over a device, a FIFO or a terminal would put a plain file in its
// place and give its reader nothing. The open does not wait for a FIFO's
// reader; the writes then go at the pace the reader takes them.
InPlace writeInPlace(const std::string& target, const void* data, std::size_t length) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return InPlace::FAILED;
    struct stat status;
    InPlace result = InPlace::FAILED;
    if (::fstat(descriptor, &status) != 0) {
        result = InPlace::FAILED;
    } else if (S_ISREG(status.st_mode)) {
        // It became a regular file since it was looked at: replaced as one.
        result = InPlace::REGULAR;
    } else {
        const int flags = ::fcntl(descriptor, F_GETFL);
        const bool written = flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
                             writeAll(descriptor, data, length);
        result = written ? InPlace::WRITTEN : InPlace::FAILED;
    }
    if (::close(descriptor) != 0 && result == InPlace::WRITTEN) result = InPlace::FAILED;
    return result;
}

}  // namespace

bool replaceFile(const char* path, const void* data, std::size_t length) {
    if (isStandardOutput(path)) return writeAll(STDOUT_FILENO, data, length);
    std::string target = replacedPath(path);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        const InPlace written = writeInPlace(target, data, length);
        if (written != InPlace::REGULAR) return written == InPlace::WRITTEN;
    }
    removeAbandonedTemporaries(directoryOf(target));
    std::string temporary;
    int descriptor = createTemporaryBeside(target, temporary);
    if (descriptor < 0) return false;

    bool written = true;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        written = ::fchmod(descriptor, old.st_mode & 07777) == 0;
    }
    written = written && writeAll(descriptor, data, length);
    written = written && ::fsync(descriptor) == 0;
    // The close is checked too: some file systems report a failed write only here.
    written = ::close(descriptor) == 0 && written;
    written = written && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushDirectoryOf(target);
    return true;
}

}  // namespace platform

namespace platform {

bool canReplaceFile(const char* path) {
    if (isStandardOutput(path)) return ::fcntl(STDOUT_FILENO, F_GETFL) >= 0;
    const std::string target = replacedPath(path);
    struct stat status;
    if (::stat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return false;
        if (!S_ISREG(status.st_mode)) return ::access(target.c_str(), W_OK) == 0;
    } else if (errno != ENOENT) {
        return false;
    }
    return isWritableDirectory(directoryOf(target));
}

bool isRegularOrAbsent(const char* path) {
    struct stat status;
    if (::stat(path, &status) == 0) return S_ISREG(status.st_mode);
    return errno == ENOENT;
}

}  // namespace platform

namespace platform {

void letOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }

void letBrokenPipesFail() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace platform
