#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// Creates a new, empty temporary file beside `target` and returns its
// descriptor (or -1) and its name. The name is hidden and unique to this
// process; O_EXCL makes sure no existing file is ever reused.
int createTemporaryBeside(const std::string& target, std::string& name) {
    std::string directory = directoryOf(target);
    std::string base = target.substr(directory.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = directory + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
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

}  // namespace

int replaceFile(const char* path, const void* data, std::size_t length) {
    std::string target = replacedPath(path);
    std::string temporary;
    int descriptor = createTemporaryBeside(target, temporary);
    if (descriptor < 0) return 0;

    bool written = true;
    struct stat old;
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
        return 0;
    }
    flushDirectoryOf(target);
    return 1;
}

}  // namespace platform

namespace platform {

int canReplaceFile(const char* path) {
    const std::string target = replacedPath(path);
    struct stat status;
    if (::stat(target.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return 0;
    } else if (errno != ENOENT) {
        return 0;
    }
    const std::string directory = directoryOf(target);
    const char* folder = directory.empty() ? "." : directory.c_str();
    return ::stat(folder, &status) == 0 && S_ISDIR(status.st_mode) && ::access(folder, W_OK | X_OK) == 0 ? 1 : 0;
}

}  // namespace platform
