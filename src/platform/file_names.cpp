#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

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

std::string directoryOf(const std::string& path) {
    std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace platform
