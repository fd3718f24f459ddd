#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <cstring>

namespace platform {

int fileExists(const char* path) {
    struct stat status;
    return ::stat(path, &status) == 0 ? 1 : 0;
}

int deleteFile(const char* path) { return ::unlink(path) == 0 ? 1 : 0; }

std::string findFileIgnoringCase(const std::string& directory, const char* name) {
    std::string exact = directory + name;
    if (fileExists(exact.c_str())) return exact;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) return exact;
    std::string found;
    while (const dirent* entry = ::readdir(listing)) {
        if (::strcasecmp(entry->d_name, name) != 0) continue;
        // Several spellings can stand side by side here; the choice must not
        // depend on the order the directory happens to list them in.
        if (found.empty() || found > entry->d_name) found = entry->d_name;
    }
    ::closedir(listing);
    return found.empty() ? exact : directory + found;
}

std::vector<std::string> regularFilesEndingIn(const char* suffix) {
    std::vector<std::string> names;
    const std::size_t suffixLength = std::strlen(suffix);
    DIR* listing = ::opendir(".");
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length <= suffixLength || ::strcasecmp(entry->d_name + length - suffixLength, suffix) != 0) continue;
        // What the name leads to counts: a link to a regular file is listed,
        // a directory whose name happens to end in the suffix is not.
        struct stat status;
        if (::stat(entry->d_name, &status) != 0 || !S_ISREG(status.st_mode)) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

std::string directoryOf(const std::string& path) {
    std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace platform
