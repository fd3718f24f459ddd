// Names on the file system: whether a file is there, deleting it, and finding
// it under any mix of upper and lower case. Tavelin's file names come from a
// system whose names had no case, so "TAVELIN.INI" written there is the same
// file as "tavelin.ini".
#pragma once

#include <string>
#include <vector>

namespace platform {

// True when the attributes of `path` can be read (a file or a directory
// is there).
[[nodiscard]] bool fileExists(const char* path);

// Deletes the file at `path`. True when it was deleted, false when it was not there
// or could not be deleted.
[[nodiscard]] bool deleteFile(const char* path);

// The path under which `name` stands in `directory` ("" for the current
// directory, otherwise ending in '/' or '\\'): directory + name when that
// exists exactly, else directory + the first entry (in byte order) whose name
// equals `name` without regard to ASCII case, else directory + name for a
// file that is not there yet.
std::string findFileIgnoringCase(const std::string& directory, const char* name);

// True when `name` is longer than `suffix` and ends in it without regard
// to ASCII case ("TWILL.PDF" ends in ".pdf").
[[nodiscard]] bool nameEndsWith(const std::string& name, const char* suffix);

// The names of the ordinary (regular) files in the current directory whose
// names end in `suffix` without regard to ASCII case, in the order the
// directory lists them. Directories, devices and FIFOs are left out, and so
// is a name that is nothing but the suffix. An unreadable directory gives
// none.
std::vector<std::string> regularFilesEndingIn(const char* suffix);

// The directory part of `path`: everything up to and including its last '/'
// or '\\' (names from the older system use the backslash), or "" when it has
// neither, for a name in the current directory.
std::string directoryOf(const std::string& path);

// The directory the program file named by `programPath` (argv[0]) lies in,
// in the form directoryOf gives. A name with a '/' or '\\' is taken as it
// is; a bare name is what a shell found along PATH, so the directory is the
// first PATH entry holding an executable file of that name ("" for an empty
// entry or when none does, as for a name in the current directory).
std::string programDirectory(const std::string& programPath);

// `programPath` (argv[0]) in a form that still names the same program once
// the working folder has changed: the program's file as programDirectory
// finds it now, made absolute against the current working folder.
std::string lastingProgramPath(const std::string& programPath);

// Makes `directory` the working folder. True when it is, else false with the working
// folder as it was.
[[nodiscard]] bool changeDirectory(const std::string& directory);

// True when the program may create files in `directory` ("" for the
// current one).
[[nodiscard]] bool isWritableDirectory(const std::string& directory);

// The per-user folder for the program's own settings, ending in '/':
// $XDG_CONFIG_HOME/tavelin/ when that variable holds an absolute path, else
// $HOME/.config/tavelin/; "" when neither can be had.
std::string userConfigDirectory();

// Creates `directory` and every missing folder above it (each new one readable
// by its owner alone, as per-user settings folders are). True when the
// directory is there afterwards.
[[nodiscard]] bool makeDirectories(const std::string& directory);

}  // namespace platform
