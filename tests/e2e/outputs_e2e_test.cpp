// The real program writing its outputs where they are not plain files: a
// FIFO with a reader, the standard output named as "-" or through a link, and
// a device, which must all stay what they are and get the bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../print_jobs.h"
#include "../test_support.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

// A copy of the program in "bin", a small draft "B.tvd" in the current
// directory "work".
class OutputsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { writeStraightDraftFile(work("B.tvd"), 8, 8); }

    std::string work(const std::string& name) const { return copy.work(name); }

    // Runs shell text in the work directory and gives its exit status.
    int shell(const std::string& text) const { return copy.shell(text); }

    // The picture --render makes of B.tvd, written as an ordinary file.
    std::string expectedPicture() const {
        EXPECT_EQ(shell("timeout 60 ../bin/tavelin --render B.tvd ../expected.png"), 0);
        return textOfFile(copy.path("expected.png"));
    }

    ProgramCopy copy;
};

TEST_F(OutputsEndToEnd, AFifoNamedAsTheOutputGivesItsReaderThePictureOrTheDraftAndStaysAFifo) {
    const std::string picture = expectedPicture();
    ASSERT_FALSE(picture.empty());
    ASSERT_EQ(shell("timeout 60 ../bin/tavelin --convert B.tvd ../expected.wif"), 0);
    const std::string wif = textOfFile(copy.path("expected.wif"));
    struct Case {
        const char* fifo;
        const char* command;
        const std::string& expected;
    };
    const Case cases[] = {
        {"picture.png", "--render B.tvd picture.png", picture},
        {"draft.wif", "--convert B.tvd draft.wif", wif},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(::mkfifo(work(c.fifo).c_str(), 0600), 0);
        // The reader is there before the program starts; the output is
        // smaller than the FIFO holds, so the program need not wait for it.
        const int reader = ::open(work(c.fifo).c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_EQ(shell(std::string("timeout 60 ../bin/tavelin ") + c.command + " 2> ../errors.txt"), 0)
            << textOfFile(copy.path("errors.txt"));
        EXPECT_EQ(takeWaitingBytes(reader), c.expected);
        ::close(reader);
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(work(c.fifo))));
    }
    EXPECT_EQ(directoryEntries(copy.path("work")), (std::vector<std::string>{"B.tvd", "draft.wif", "picture.png"}));
}

TEST_F(OutputsEndToEnd, DashIsTheStandardOutputAndALinkToTheStandardOutputStaysALink) {
    const std::string picture = expectedPicture();
    ASSERT_EQ(shell("timeout 60 ../bin/tavelin --convert B.tvd ../expected.wif"), 0);

    EXPECT_EQ(shell("timeout 60 ../bin/tavelin --render B.tvd - > ../out.png"), 0);
    EXPECT_EQ(textOfFile(copy.path("out.png")), picture);
    // Written to standard output, the draft is a WIF file.
    EXPECT_EQ(shell("timeout 60 ../bin/tavelin --convert B.tvd - > ../out.wif"), 0);
    EXPECT_EQ(textOfFile(copy.path("out.wif")), textOfFile(copy.path("expected.wif")));

    // /dev/stdout is such a link; a pipe behind it cannot be renamed over.
    fs::create_symlink("/proc/self/fd/1", work("stdout.png"));
    EXPECT_EQ(shell("{ timeout 60 ../bin/tavelin --render B.tvd stdout.png; echo $? > ../status; } | cat > ../piped.png"),
              0);
    EXPECT_EQ(textOfFile(copy.path("status")), "0\n");
    EXPECT_EQ(textOfFile(copy.path("piped.png")), picture);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work("stdout.png"))));
    EXPECT_EQ(directoryEntries(copy.path("work")), (std::vector<std::string>{"B.tvd", "stdout.png"}));
}

// As root, in a mount namespace of its own, /dev/null is bound onto a file of
// the scratch directory: a character device that is no part of the real /dev,
// so a program that replaced it would harm nothing outside the test. The
// picture and the settings file (linked to it, as a user turns settings off)
// are written into it, and it stays a device.
TEST_F(OutputsEndToEnd, ADeviceNamedAsTheOutputOrLinkedAsTheSettingsFileStaysADevice) {
    if (::geteuid() != 0) GTEST_SKIP() << "binding a device onto a file needs root";
    if (std::system("unshare -m true > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no mount namespace can be had here (unshare -m fails)";
    }
    writeFileBytes(work("device"), {});
    fs::create_symlink("../work/device", copy.path("bin/tavelin.ini"));
    std::ofstream(work("exit.txt")) << "key Esc\nkey 'y'\n";
    const std::string inside =
        "mount --make-rprivate / && mount --bind /dev/null device && "
        "{ timeout 60 ../bin/tavelin --render B.tvd device > ../render.txt 2>&1; echo $? > ../render-status; "
        "timeout 60 ../bin/tavelin --headless --script exit.txt > ../run.txt 2>&1; echo $? > ../run-status; "
        "stat -c %F device > ../device-kind; stat -c %F ../bin/tavelin.ini > ../link-kind; }";
    ASSERT_EQ(shell("unshare -m sh -c '" + inside + "'"), 0);
    EXPECT_EQ(textOfFile(copy.path("render-status")), "0\n") << textOfFile(copy.path("render.txt"));
    EXPECT_EQ(textOfFile(copy.path("render.txt")), "");
    EXPECT_EQ(textOfFile(copy.path("run-status")), "0\n") << textOfFile(copy.path("run.txt"));
    EXPECT_EQ(textOfFile(copy.path("device-kind")), "character special file\n");
    EXPECT_EQ(textOfFile(copy.path("link-kind")), "symbolic link\n");
    // Outside the namespace the file under the device was never touched.
    EXPECT_EQ(textOfFile(work("device")), "");
    EXPECT_EQ(directoryEntries(copy.path("work")), (std::vector<std::string>{"B.tvd", "device", "exit.txt"}));
}

}  // namespace
