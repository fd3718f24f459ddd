// Files on the machine: opening for reading only what is a regular file,
// directory parts of names, replacing a file through a temporary one, and
// writing in place what is no regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_names.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The returned part keeps its closing separator, so a file name can be appended to it directly,
// and a name without a separator gives an empty string. Whichever of the two separators comes last
// decides: a/b\c is cut after the backslash and a\b/c after the slash.
TEST(DirectoryOf, TakesEverythingUpToTheLastSlashOrBackslash) {
    struct Case {
        const char* path;
        const char* directory;
    } cases[] = {
        {"tavelin", ""},
        {"", ""},
        {"/usr/bin/tavelin", "/usr/bin/"},
        {"bin/tavelin", "bin/"},
        {"/tavelin", "/"},
        {"C:\\TAVELIN\\TAVELIN.EXE", "C:\\TAVELIN\\"},
        {"a/b\\c", "a/b\\"},
        {"a\\b/c", "a\\b/"},
        {"dir/", "dir/"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::directoryOf(c.path), c.directory) << c.path;
}

TEST(ProgramDirectory, ANameWithADirectoryIsTakenAsItIsAndABareNameIsLookedUpAlongPath) {
    ScratchDirectory scratch;
    fs::create_directories(scratch.path("empty"));
    fs::create_directories(scratch.path("plain"));
    fs::create_directories(scratch.path("bin"));
    writeFileBytes(scratch.path("plain/tavelin"), {});  // not executable: passed over
    writeFileBytes(scratch.path("bin/tavelin"), {});
    fs::permissions(scratch.path("bin/tavelin"), fs::perms::owner_all);
    // The order of the entries matters: a folder without the program comes first, then one whose
    // tavelin cannot be executed, then the match. An answer of bin/ therefore shows that the
    // search went past both earlier entries.
    const std::string searched = scratch.path("empty") + ":" + scratch.path("plain") + ":" + scratch.path("bin");
    // A PATH entry that already ends in a slash must give the same bin/ as one that does not,
    // without a doubled slash.
    const std::string slashEnded = searched + "/";
    const std::string emptyOnly = scratch.path("empty");
    // The rows keep c_str() pointers, so the PATH strings above are named variables that outlive
    // the table; temporaries would leave the pointers dangling.
    struct Case {
        const char* path;  // PATH, nullptr: unset
        const char* program;
        std::string directory;
    } cases[] = {
        {searched.c_str(), "tavelin", scratch.path("bin/")},
        {slashEnded.c_str(), "tavelin", scratch.path("bin/")},
        {emptyOnly.c_str(), "tavelin", ""},
        {nullptr, "tavelin", ""},
        {searched.c_str(), "./tavelin", "./"},
        {searched.c_str(), "/opt/t/tavelin", "/opt/t/"},
        {searched.c_str(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path != nullptr ? c.path : "(unset)") + " " + c.program);
        ScopedEnvironment environment;
        environment.set("PATH", c.path);
        EXPECT_EQ(platform::programDirectory(c.program), c.directory);
    }
}

// A relative or empty XDG_CONFIG_HOME counts as unset: with relative/cfg and a home of /home/u the
// answer is /home/u/.config/tavelin/. HOME has to be absolute too, and when neither variable is
// usable the result is empty rather than a path relative to the current directory.
TEST(UserConfigDirectory, ComesFromAnAbsoluteXdgConfigHomeElseFromHome) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* directory;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/tavelin/"},
        {nullptr, "/home/u", "/home/u/.config/tavelin/"},
        {"", "/home/u", "/home/u/.config/tavelin/"},
        {"relative/cfg", "/home/u", "/home/u/.config/tavelin/"},
        {"/cfg", nullptr, "/cfg/tavelin/"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, so unset variables get a
        // printable word for the trace.
        SCOPED_TRACE(std::string(c.configHome != nullptr ? c.configHome : "(unset)") + " " +
                     (c.home != nullptr ? c.home : "(unset)"));
        ScopedEnvironment environment;
        environment.set("XDG_CONFIG_HOME", c.configHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(platform::userConfigDirectory(), c.directory);
    }
}

TEST(MakeDirectories, MakesEveryMissingFolderForItsOwnerAlone) {
    ScratchDirectory scratch;
    const std::string deep = scratch.path("config/tavelin/");
    EXPECT_EQ(platform::makeDirectories(deep), 1);
    EXPECT_TRUE(fs::is_directory(deep));
    // Masking with perms::all leaves the nine permission bits and drops set-group-ID and sticky
    // bits, which a folder may inherit from its parent. Both new levels are checked, since the
    // intermediate folder must be as private as the last one.
    EXPECT_EQ(fs::status(scratch.path("config")).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
    // Folders that already exist count as success, and so does an empty path, which asks for
    // nothing. Callers can therefore ask before each save without checking first.
    EXPECT_EQ(platform::makeDirectories(deep), 1) << "already there";
    EXPECT_EQ(platform::makeDirectories(""), 1);
    writeFileBytes(scratch.path("file"), {});
    // A regular file in the way is a failure both in the middle of the path and as its last part,
    // so the "already there" success holds for directories alone.
    EXPECT_EQ(platform::makeDirectories(scratch.path("file/below/")), 0);
    EXPECT_EQ(platform::makeDirectories(scratch.path("file/")), 0);
}

TEST(IsWritableDirectory, OnlyADirectoryThatIsThereCanTakeFiles) {
    ScratchDirectory scratch;
    writeFileBytes(scratch.path("file"), {});
    EXPECT_EQ(platform::isWritableDirectory(scratch.path("") + "/"), 1);
    EXPECT_EQ(platform::isWritableDirectory(scratch.path("missing/")), 0);
    // The file itself can be written to by its owner, so this case fails if write permission is
    // tested without the type.
    EXPECT_EQ(platform::isWritableDirectory(scratch.path("file")), 0);
}

TEST(RegularFilesEndingIn, ListsOnlyRegularFilesWithTheSuffixInAnyCase) {
    ScratchDirectory scratch;
    // regularFilesEndingIn takes no folder and lists the current directory, so the test has to
    // move into its own before creating files by bare names.
    scratch.enter("drafts");
    // The last four names are near misses: "tvd" lacks the dot, ".tvd" is a suffix with nothing
    // before it, "x.tvdx" goes on after the suffix, and "notes.txt" has another one.
    for (const char* name : {"ONE.TVD", "two.tvd", "Three.TvD", "a.b.tvd", "notes.txt", "tvd", ".tvd", "x.tvdx"})
        writeFileBytes(name, {1});
    fs::create_directory("folder.tvd");
    ASSERT_EQ(::mkfifo("pipe.tvd", 0600), 0);
    // Links are judged by what they lead to: link.tvd reaches a regular file and is listed, while
    // the broken link and the link to a folder are left out.
    fs::create_symlink("two.tvd", "link.tvd");
    fs::create_symlink("nowhere", "broken.tvd");
    fs::create_directory_symlink("folder.tvd", "folder-link.tvd");

    std::vector<std::string> names = platform::regularFilesEndingIn(".tvd");
    // Directory order is unspecified, so the names are sorted before comparing. The sort goes by
    // byte value, which puts the capitals of ONE.TVD and Three.TvD ahead of a.b.tvd.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ONE.TVD", "Three.TvD", "a.b.tvd", "link.tvd", "two.tvd"}));
}

// GoogleTest builds a new fixture object for each test, so the scratch directory is made anew each
// time and its paths stay valid for the whole test body.
class OpenInputFileTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
};

TEST_F(OpenInputFileTest, ARegularFileIsReadToItsEnd) {
    writeFileBytes(scratch.path("draft.tvd"), {1, 2, 3, 4, 5});
    platform::InputFile* file = platform::openInputFile(scratch.path("draft.tvd").c_str());
    ASSERT_NE(file, nullptr);
    // Eight bytes hold the 3 and the 5 requested below, so even a read that wrongly delivered its
    // full count would stay inside the buffer.
    unsigned char buffer[8] = {};
    EXPECT_EQ(platform::readInputFile(file, buffer, 3), 3);
    // Five bytes are asked for with two left: the end of the file shows as a short count, not as
    // an error.
    EXPECT_EQ(platform::readInputFile(file, buffer + 3, 5), 2);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 5), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    platform::closeInputFile(file);
}

// Whether openInputFile answers "no such file" for `path` within two seconds.
// The open runs on a thread of its own, so one that blocks (a FIFO opened
// without a writer blocks for ever) fails the test instead of hanging it.
bool refusedAtOnce(const std::string& path) {
    // The promise is shared with the thread, and the path copied into it, because after a timeout
    // this function returns while the thread may still be blocked. References to locals would then
    // dangle.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> refused = answer->get_future();
    // The thread is detached because joining it would wait for the very open that may block.
    std::thread([path, answer] {
        platform::InputFile* file = platform::openInputFile(path.c_str());
        // In the expected case the pointer is null, so this relies on closeInputFile accepting
        // null.
        platform::closeInputFile(file);
        answer->set_value(file == nullptr);
    }).detach();
    // The order of the two conditions matters: get() waits without limit, so it may be reached
    // only once the future is ready.
    return refused.wait_for(std::chrono::seconds(2)) == std::future_status::ready && refused.get();
}

TEST_F(OpenInputFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(scratch.path("pipe").c_str(), 0600), 0);
    fs::create_directory(scratch.path("folder"));
    // /dev/null opens and reads without blocking, so it is refused for its type and not for being
    // slow. A missing file gives the same null answer.
    const std::string paths[] = {scratch.path("pipe"), scratch.path("folder"), "/dev/null",
                                 scratch.path("missing.tvd")};
    for (const std::string& path : paths) EXPECT_TRUE(refusedAtOnce(path)) << path;
}

TEST(ReplaceFile, TheTemporaryFileGoesBesideTheTargetAndIsGoneAfterwards) {
    // A backslash is an ordinary character in a name here, so the target and
    // its temporary file both stay in the directory they are named in.
    const std::string names[] = {"plain.tvd", "back\\slash.tvd"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ScratchDirectory place;
        fs::create_directory(place.path("sub"));
        // The old content is longer than the new, so bytes left over from writing on top of it
        // would show in the comparison.
        writeFileBytes(place.path("sub/" + name), {9, 9, 9, 9});
        const unsigned char data[] = {1, 2};
        ASSERT_EQ(platform::replaceFile(place.path("sub/" + name).c_str(), data, sizeof data), 1);
        EXPECT_EQ(readFileBytes(place.path("sub/" + name)), (std::vector<uint8_t>{1, 2}));
        // Listing the folder and its parent catches a temporary file left in either one, and a
        // target created under a wrongly split name.
        EXPECT_EQ(directoryEntries(place.path("sub")), std::vector<std::string>{name});
        EXPECT_EQ(directoryEntries(place.path()), std::vector<std::string>{"sub"});
    }
}

// The target does not exist beforehand, so this also shows that replaceFile creates a new file.
TEST(ReplaceFile, ANameWithoutADirectoryIsReplacedInTheCurrentDirectory) {
    ScratchDirectory scratch;
    scratch.enter("work");
    const unsigned char data[] = {7};
    ASSERT_EQ(platform::replaceFile("new.tvd", data, sizeof data), 1);
    EXPECT_EQ(readFileBytes(scratch.path("work/new.tvd")), std::vector<uint8_t>{7});
    EXPECT_EQ(directoryEntries(scratch.path("work")), std::vector<std::string>{"new.tvd"});
}

TEST(ReplaceFile, AFifoIsWrittenInPlaceForItsReaderAndStaysAFifoAsDoesALinkToIt) {
    ScratchDirectory scratch;
    ASSERT_EQ(::mkfifo(scratch.path("pipe").c_str(), 0600), 0);
    fs::create_symlink(scratch.path("pipe"), scratch.path("link.png"));
    // The reader is opened first and without blocking: such an open of a FIFO returns although no
    // writer is there, and from then on a writer can open its end. The bytes wait in the pipe
    // until they are taken below.
    const int reader = ::open(scratch.path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const char* name : {"pipe", "link.png"}) {
        SCOPED_TRACE(name);
        // The text differs per name, so bytes of the first round cannot pass for those of the
        // second.
        const std::string data = std::string("PNG of ") + name;
        EXPECT_EQ(platform::canReplaceFile(scratch.path(name).c_str()), 1);
        ASSERT_EQ(platform::replaceFile(scratch.path(name).c_str(), data.data(), data.size()), 1);
        EXPECT_EQ(takeWaitingBytes(reader), data);
    }
    ::close(reader);
    // symlink_status does not follow links, so a link that had been swapped for a regular file or
    // a FIFO would be noticed.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(scratch.path("pipe"))));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scratch.path("link.png"))));
    EXPECT_EQ(directoryEntries(scratch.path()), (std::vector<std::string>{"link.png", "pipe"}));
}

TEST(ReplaceFile, AFifoThatNobodyReadsFailsAtOnceAndStaysAFifo) {
    ScratchDirectory scratch;
    ASSERT_EQ(::mkfifo(scratch.path("pipe").c_str(), 0600), 0);
    const std::string path = scratch.path("pipe");
    // On a thread of its own, so that a write that waits for a reader fails
    // the test instead of hanging it.
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> written = answer->get_future();
    std::thread([path, answer] { answer->set_value(platform::replaceFile(path.c_str(), "x", 1)); }).detach();
    // This has to be an ASSERT: after a timeout the test must end here, because get() below would
    // block.
    ASSERT_EQ(written.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(written.get(), 0);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
    EXPECT_EQ(directoryEntries(scratch.path()), std::vector<std::string>{"pipe"});
}

TEST(ReplaceFile, EveryNameUpToTheLongestOneAFolderTakesCanBeReplaced) {
    // The temporary file's name must fit where the target's own name fits:
    // ASCII names, and names of two-byte characters that the temporary
    // name must not cut in half.
    const std::string two = "\xc3\xa9";  // e with an acute accent
    // A temporary name shaped like those in the last test adds at least 17 bytes to the target's:
    // 200 leaves room for that, 243 gives at least 260, and 255 leaves no room at all. The fourth
    // name is 1 + 127 * 2 = 255 bytes long; its leading single byte makes a cut after an even
    // number of bytes fall inside a character.
    const std::string names[] = {std::string(200, 'a'), std::string(243, 'b'), std::string(255, 'c'),
                                 std::string(1, 'd') + [&] {
                                     std::string text;
                                     for (int i = 0; i < 127; ++i) text += two;
                                     return text;
                                 }()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        ScratchDirectory scratch;
        writeFileBytes(scratch.path(name), {1});
        const unsigned char data[] = {2, 3};
        ASSERT_EQ(platform::replaceFile(scratch.path(name).c_str(), data, sizeof data), 1);
        EXPECT_EQ(readFileBytes(scratch.path(name)), (std::vector<uint8_t>{2, 3}));
        EXPECT_EQ(directoryEntries(scratch.path()), std::vector<std::string>{name});
    }
}

// The number of a process that has ended (and been waited for).
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent, so
    // the child leaves no second copy of the test output.
    if (child == 0) ::_exit(0);
    // The wait that follows is essential: until its parent has waited for it, an ended child keeps
    // its process number and still looks present.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(ReplaceFile, TemporaryFilesOfProcessesThatEndedAreRemovedByTheNextSaveIntoTheirFolder) {
    ScratchDirectory scratch;
    fs::create_directory(scratch.path("other"));
    const std::string gone = std::to_string(endedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    // What a crash leaves: a whole hidden draft and a partial PDF.
    const std::string abandoned[] = {".DRAFT.tvd.tavelin-" + gone + "-0.tmp", ".out.pdf.tavelin-" + gone + "-12.tmp"};
    // Kept: the files of running processes (this one included), names that
    // only look alike, and whatever is no regular file.
    const std::string kept[] = {".DRAFT.tvd.tavelin-" + running + "-0.tmp", ".DRAFT.tvd.tavelin-" + own + "-3.tmp",
                                ".notes.tmp", "DRAFT.tvd.tavelin-" + gone + "-0.tmp",
                                ".DRAFT.tvd.tavelin-" + gone + "-0.tmp.bak", ".x.tavelin-" + gone + ".tmp",
                                ".x.tavelin--" + gone + ".tmp", "DRAFT.tvd"};
    // These names have all the parts: a leading dot, the target's name, ".tavelin-", a process
    // number, a dash, a counter and ".tmp".
    for (const std::string& name : abandoned) writeFileBytes(scratch.path(name), {1});
    // The lookalikes each break the pattern at one point: no leading dot, text after ".tmp", no
    // counter, or a dash where the process number should start.
    for (const std::string& name : kept) writeFileBytes(scratch.path(name), {1});
    fs::create_directory(scratch.path(".dir.tavelin-" + gone + "-0.tmp"));
    writeFileBytes(scratch.path("other/.DRAFT.tvd.tavelin-" + gone + "-0.tmp"), {1});

    const unsigned char data[] = {5};
    ASSERT_EQ(platform::replaceFile(scratch.path("DRAFT.tvd").c_str(), data, sizeof data), 1);
    // The whole listing is compared, so the test fails if an abandoned file survives, if a kept
    // one disappears, or if the save leaves its own temporary file behind.
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back(".dir.tavelin-" + gone + "-0.tmp");
    expected.push_back("other");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directoryEntries(scratch.path()), expected);
    // Another folder waits for a save of its own.
    EXPECT_TRUE(fs::exists(scratch.path("other/.DRAFT.tvd.tavelin-" + gone + "-0.tmp")));
}

}  // namespace
