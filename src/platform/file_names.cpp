#include "platform/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// What `path` leads to, through its links; not_found or none when nothing
// can be learned of it.
fs::file_status statusOf(const std::string& path) {
    std::error_code error;
    return fs::status(path, error);
}

// The names in `directory` ("" for the current one), in the order the
// directory lists them; none when it cannot be read.
std::vector<std::string> entryNames(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(directory.empty() ? "." : directory, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    return names;
}

}  // namespace

bool fileExists(const char* path) { return fs::exists(statusOf(path)); }

bool deleteFile(const char* path) { return ::unlink(path) == 0; }

std::string findFileIgnoringCase(const std::string& directory, const char* name) {
    std::string exact = directory + name;
    if (fileExists(exact.c_str())) return exact;
    std::string found;
    for (const std::string& entry : entryNames(directory)) {
        if (::strcasecmp(entry.c_str(), name) != 0) continue;
        // Several spellings can stand side by side here; the choice must not
        // depend on the order the directory happens to list them in.
        if (found.empty() || found > entry) found = entry;
    }
    return found.empty() ? exact : directory + found;
}

bool nameEndsWith(const std::string& name, const char* suffix) {
    const std::size_t suffixLength = std::strlen(suffix);
    return name.size() > suffixLength && ::strcasecmp(name.c_str() + name.size() - suffixLength, suffix) == 0;
}

std::vector<std::string> regularFilesEndingIn(const char* suffix) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // What the name leads to counts: a link to a regular file is listed,
        // a directory whose name happens to end in the suffix is not. The
        // listing itself says what each entry is; only a link, or an entry
        // of a file system that does not say, is looked up. A folder of a
        // thousand drafts is then read once, not file by file, each time a
        // dialog opens.
        std::error_code kindError;
        if (nameEndsWith(name, suffix) && entry->is_regular_file(kindError)) names.push_back(std::move(name));
    }
    return names;
}

std::string directoryOf(const std::string& path) {
    std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string programDirectory(const std::string& programPath) {
    if (programPath.find_first_of("/\\") != std::string::npos) return directoryOf(programPath);
    const char* searchPath = std::getenv("PATH");
    if (programPath.empty() || searchPath == nullptr) return std::string();
    std::string entries = searchPath;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = entries.find(':', start);
        std::string entry = entries.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string directory = entry.empty() ? std::string() : (entry.back() == '/' ? entry : entry + '/');
        std::string candidate = directory + programPath;
        if (fs::is_regular_file(statusOf(candidate)) && ::access(candidate.c_str(), X_OK) == 0) return directory;
        if (end == std::string::npos) return std::string();
        start = end + 1;
    }
}

std::string lastingProgramPath(const std::string& programPath) {
    const std::string directory = programDirectory(programPath);
    const std::string name = programPath.substr(directoryOf(programPath).size());
    if (!directory.empty() && directory[0] == '/') return directory + name;
    std::error_code error;
    const std::string here = fs::current_path(error).string();
    if (error || here.empty()) return programPath;
    return (here.back() == '/' ? here : here + '/') + directory + name;
}

bool changeDirectory(const std::string& directory) { return ::chdir(directory.c_str()) == 0; }

bool isWritableDirectory(const std::string& directory) {
    const char* path = directory.empty() ? "." : directory.c_str();
    return fs::is_directory(statusOf(path)) && ::access(path, W_OK | X_OK) == 0;
}

std::string userConfigDirectory() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative value is to be ignored, as the base directory rules say.
    if (configHome != nullptr && configHome[0] == '/') return std::string(configHome) + "/tavelin/";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tavelin/";
    return std::string();
}

bool makeDirectories(const std::string& directory) {
    if (directory.empty() || fs::is_directory(statusOf(directory))) return true;
    std::size_t position = 0;
    while (position != std::string::npos) {
        position = directory.find('/', position + 1);
        std::string part = directory.substr(0, position);
        if (part.empty() || part.back() == '/') continue;
        // Made one by one rather than by fs::create_directories, which cannot
        // give each new folder its owner's permissions alone.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(statusOf(directory));
}

}  // namespace platform
