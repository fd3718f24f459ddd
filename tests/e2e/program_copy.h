// The real program run as a weaver runs it, for the end-to-end tests: a copy
// of its own in the folder "bin" of a scratch directory, so that the settings
// file it keeps beside itself is that copy's alone, started in the folder
// "work" with a script, arguments and an environment; and what it left read
// back: its exit status, its standard output and error, its peak resident
// size, and the files in the scratch directory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "../test_support.h"

// Changes to the environment a run inherits: "NAME=VALUE" sets NAME, "-NAME"
// removes it. They are made in the started process alone, never in the test.
using EnvironmentChanges = std::vector<std::string>;

// How a run is started, beyond its arguments; named in a designated
// initializer, each part left out is empty.
struct Launch {
    EnvironmentChanges environment = {};
    // Shell text run first, in the shell that then starts the program (a
    // ulimit).
    std::string before = {};
    // Words that run the program ("timeout 60", a setpriv); none by default.
    std::string wrapper = {};
    // How the shell names the program; "../bin/tavelin", the copy seen from
    // "work", by default.
    std::string program = {};
};

// What a run left: its exit status (-1 when a signal ended it), what it wrote
// to its standard output and its standard error, and the largest resident
// size it reached, in kilobytes.
struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
    long peakKilobytes = 0;
};

class ProgramCopy {
public:
    // The scratch directory with "bin" holding the copy and an empty "work".
    explicit ProgramCopy(ScratchPlace place = ScratchPlace::BUILD_TREE);

    // A name in the scratch directory ("" for the directory itself), and one
    // in "work" ("" for "work" itself).
    std::string path(const std::string& name = "") const { return scratch.path(name); }
    std::string work(const std::string& name = "") const;
    // The copy's full path.
    std::string program() const;

    // Runs the program in "work" with `arguments` (shell words): its standard
    // input is /dev/null, its standard output and error go to output.txt and
    // errors.txt beside "work", and come back in the result.
    ProgramRun run(const std::string& arguments, const Launch& launch = {}) const;
    // As run, headless, with `script` written to work/script.txt as its
    // input script, followed by `arguments`.
    ProgramRun runScript(const std::string& script, const std::string& arguments = "",
                         const Launch& launch = {}) const;
    // Shell text run in "work", where the program is ../bin/tavelin; its exit
    // status (-1 when a signal ended it).
    int shell(const std::string& text, const EnvironmentChanges& environment = {}) const;

    // Starts the program in the background in "work" with these argument
    // words, without a shell: the standard input is /dev/null, the standard
    // output the descriptor `output`, the standard error errors.txt.
    pid_t start(const std::vector<std::string>& arguments, int output,
                const EnvironmentChanges& environment = {}) const;
    // The exit status of a program `start` began, once it has ended, or -1
    // when it has not ended within `limit` (it is then killed) or a signal
    // ended it.
    static int endOf(pid_t child, std::chrono::milliseconds limit);

    // The standard error and output the last run left.
    std::string errors() const;
    std::string output() const;
    // The snapshot `name` in "work"; a failure of the test when it cannot be
    // read.
    PaletteImage snapped(const std::string& name) const;

private:
    ScratchDirectory scratch;
};
