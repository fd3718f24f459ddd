// The main of every test program. Tests of many areas share a program, and a
// whole program may run in one process (or shuffled); so what one test does
// to the process is undone before the next begins, and each test gets a
// per-user settings folder of its own in the build tree, which no other test,
// nor a second test program running at the same time, writes into.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/memory.h"
#include "platform/platform.h"
#include "test_support.h"

namespace {

// The signals whose handling the program's own code changes: writes past the
// file-size limit and into a closed pipe are let fail, and the end requests
// are caught.
constexpr int PROGRAM_SIGNALS[] = {SIGXFSZ, SIGPIPE, SIGTERM, SIGINT, SIGHUP};

class ProcessRestorer : public ::testing::EmptyTestEventListener {
public:
    ProcessRestorer() {
        for (size_t i = 0; i < std::size(PROGRAM_SIGNALS); ++i) sigaction(PROGRAM_SIGNALS[i], nullptr, &handling[i]);
        std::error_code error;
        directory = std::filesystem::current_path(error);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        configHome = std::make_unique<ScratchDirectory>();
        environment = std::make_unique<ScopedEnvironment>();
        environment->set("XDG_CONFIG_HOME", configHome->path().c_str());
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        environment.reset();
        configHome.reset();
        platform::setAllocationHook(nullptr);
        platform::install(nullptr);
        for (size_t i = 0; i < std::size(PROGRAM_SIGNALS); ++i) sigaction(PROGRAM_SIGNALS[i], &handling[i], nullptr);
        std::error_code error;
        if (!directory.empty()) std::filesystem::current_path(directory, error);
    }

private:
    struct sigaction handling[std::size(PROGRAM_SIGNALS)] = {};
    std::filesystem::path directory;
    std::unique_ptr<ScratchDirectory> configHome;
    std::unique_ptr<ScopedEnvironment> environment;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessRestorer);
    return RUN_ALL_TESTS();
}
