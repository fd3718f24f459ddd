// The printer as the system's print spooler: lp started for one job.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/printer_sinks.h"

extern char** environ;

namespace platform {

namespace {

class SpoolerSink : public PrinterSink {
public:
    SpoolerSink(int descriptor, pid_t process) : descriptor(descriptor), process(process) {}
    ~SpoolerSink() override { close(); }

    bool write(const void* bytes, std::size_t count) override {
        if (descriptor < 0) return false;
        return writeWaiting(descriptor, true, bytes, count, stalled);
    }

    // The end of the input tells lp the job is whole. A spooler that refuses
    // the job (lp ends with a failure) did not get it to the printer, and
    // neither did one that had to be stopped; a stalled job has had its
    // write fault already.
    bool close() override {
        if (descriptor < 0) return true;
        ::close(descriptor);
        descriptor = -1;
        const int status = waitForSpooler();
        if (stalled) return false;
        if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            reportWriteFault();
            return false;
        }
        return true;
    }

private:
    // Waits for lp to end, as long as the stall limit allows; an lp that has
    // not ended by then (or whose input stalled, so that it would print only
    // part of the job) is stopped. Returns its status, or -1 when it was
    // stopped.
    int waitForSpooler() {
        int status = 0;
        const long long start = printerMilliseconds();
        for (;;) {
            const pid_t ended = stalled ? 0 : waitpid(process, &status, WNOHANG);
            if (ended == process) return status;
            if (ended < 0 && errno != EINTR) return -1;
            if (stalled || printerMilliseconds() - start >= printerStallLimit()) {
                kill(process, SIGKILL);
                while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
                }
                return -1;
            }
            poll(nullptr, 0, PRINTER_WAIT_SLICE_MILLISECONDS);
            waitedOnPrinter();
        }
    }

    int descriptor;
    pid_t process;
    bool stalled = false;  // the printer stopped taking bytes for the stall limit
};

}  // namespace

// lp reads the job from a socket rather than a pipe, so that a spooler that
// has gone makes the write fail with an error instead of raising SIGPIPE in
// the program. Its own report ("request id is ...") is dropped.
std::unique_ptr<PrinterSink> openSpoolerSink(const std::string& queue) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
    if (fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return nullptr;
    }
    shutdown(ends[0], SHUT_WR);
    shutdown(ends[1], SHUT_RD);
    std::vector<std::string> arguments = {"lp"};
    if (!queue.empty()) {
        arguments.push_back("-d");
        arguments.push_back(queue);
    }
    arguments.push_back("-o");
    arguments.push_back("raw");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The program ignores SIGPIPE; lp gets the usual answer to it back. (A
    // page, which starts no programs, has nothing to hand on.)
    posix_spawnattr_t* spawnAttributes = nullptr;
#ifndef __EMSCRIPTEN__
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    spawnAttributes = &attributes;
#endif
    pid_t process = -1;
    const int failed = posix_spawnp(&process, "lp", &actions, spawnAttributes, argv.data(), environ);
#ifndef __EMSCRIPTEN__
    posix_spawnattr_destroy(&attributes);
#endif
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (failed != 0) {
        ::close(ends[1]);
        return nullptr;
    }
    return std::make_unique<SpoolerSink>(ends[1], process);
}

}  // namespace platform
