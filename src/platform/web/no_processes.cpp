// A page cannot start other programs, and the browser's C library has no
// posix_spawnp. This one gives the answer of a machine where the program is
// not installed, so a print job sent to the spooler fails as it does when lp
// is missing, and everything else about printing stays as it is.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const*, char* const*) {
    return ENOENT;
}
