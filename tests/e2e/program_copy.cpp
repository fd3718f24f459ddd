#include "program_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Makes the changes in the environment of the process that runs this, which
// is always a child about to start the program.
void changeEnvironment(const EnvironmentChanges& changes) {
    for (const std::string& change : changes) {
        if (!change.empty() && change[0] == '-') {
            ::unsetenv(change.c_str() + 1);
        } else if (const size_t equals = change.find('='); equals != std::string::npos) {
            ::setenv(change.substr(0, equals).c_str(), change.c_str() + equals + 1, 1);
        }
    }
}

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Runs `command` with /bin/sh and waits for it: its exit status and the peak
// resident size of the shell and everything it waited for, the program
// among them.
ProgramRun runShell(const std::string& command, const EnvironmentChanges& environment) {
    ProgramRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        changeEnvironment(environment);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child < 0) {
        ADD_FAILURE() << "cannot start a shell for: " << command;
        return run;
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) {
        ADD_FAILURE() << "lost the shell of: " << command;
        return run;
    }
    run.status = exitStatus(status);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

// The program for the scratch directory's "bin": a second name of the built
// file where the file system allows it, since that costs nothing and the
// program only needs a folder of its own; a copy where it does not (the
// system's temporary folder may lie on another file system).
void placeProgram(const std::string& target) {
    std::error_code error;
    fs::create_hard_link(TAVELIN_BINARY, target, error);
    if (!error) return;
    fs::copy_file(TAVELIN_BINARY, target, error);
    if (error) ADD_FAILURE() << "cannot copy the program to " << target << ": " << error.message();
}

}  // namespace

ProgramCopy::ProgramCopy(ScratchPlace place) : scratch(place) {
    fs::create_directories(scratch.path("bin"));
    fs::create_directories(scratch.path("work"));
    placeProgram(scratch.path("bin/tavelin"));
}

std::string ProgramCopy::work(const std::string& name) const {
    return scratch.path(name.empty() ? "work" : "work/" + name);
}

std::string ProgramCopy::program() const { return fs::absolute(scratch.path("bin/tavelin")).string(); }

ProgramRun ProgramCopy::run(const std::string& arguments, const Launch& launch) const {
    const std::string command = "cd '" + work() + "' && " + (launch.before.empty() ? "" : launch.before + " && ") +
                                launch.wrapper + " " + (launch.program.empty() ? "../bin/tavelin" : launch.program) +
                                " " + arguments + " > ../output.txt 2> ../errors.txt < /dev/null";
    ProgramRun run = runShell(command, launch.environment);
    run.output = output();
    run.errors = errors();
    return run;
}

ProgramRun ProgramCopy::runScript(const std::string& script, const std::string& arguments,
                                  const Launch& launch) const {
    writeTextFile(work("script.txt"), script);
    return run("--headless --script script.txt " + arguments, launch);
}

int ProgramCopy::shell(const std::string& text, const EnvironmentChanges& environment) const {
    return runShell("cd '" + work() + "' && " + text, environment).status;
}

pid_t ProgramCopy::start(const std::vector<std::string>& arguments, int output,
                         const EnvironmentChanges& environment) const {
    const std::string copy = program();
    const std::string folder = work();
    const std::string errorFile = scratch.path("errors.txt");
    std::vector<std::string> words = {copy};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (::chdir(folder.c_str()) != 0 || errors < 0 || nothing < 0 || ::dup2(output, 1) < 0 ||
            ::dup2(errors, 2) < 0 || ::dup2(nothing, 0) < 0) {
            ::_exit(127);
        }
        changeEnvironment(environment);
        ::execv(copy.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

int ProgramCopy::endOf(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        ::usleep(10000);
    }
    return exitStatus(status);
}

std::string ProgramCopy::errors() const { return textOfFile(scratch.path("errors.txt")); }

std::string ProgramCopy::output() const { return textOfFile(scratch.path("output.txt")); }

PaletteImage ProgramCopy::snapped(const std::string& name) const {
    PaletteImage image;
    EXPECT_TRUE(readPaletteImage(work(name), image)) << name;
    return image;
}
