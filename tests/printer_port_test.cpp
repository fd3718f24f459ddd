// The printer port: files replaced per command, devices, the print spooler
// started without a shell, the status test of a parallel port, and write
// faults through the device-fault hook.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/null_backend.h"
#include "platform/platform.h"
#include "platform/printer_port.h"
#include "print_jobs.h"

namespace {

int faults = 0;
bool countFault(int code) {
    EXPECT_EQ(code, platform::DEVICE_WRITE_FAULT);
    ++faults;
    return false;
}

class PrinterPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        faults = 0;
        platform::setDeviceFaultHandler(countFault);
    }
    void TearDown() override {
        sink.reset();
        platform::setPrinterTarget("");
        platform::setPrinterStallLimit(platform::DEFAULT_PRINTER_STALL_MILLISECONDS);
        platform::setDeviceFaultHandler(nullptr);
        platform::install(nullptr);
    }
    // One command's use of the printer: opening a sink on the target (true
    // when the printer is ready), writing to it and closing it. Without a
    // sink nothing is written.
    bool openSink() {
        sink = platform::openPrinterSink();
        return sink != nullptr;
    }
    bool write(const std::string& bytes) { return sink != nullptr && sink->write(bytes.data(), bytes.size()); }
    bool closeSink() { return sink == nullptr || sink->close(); }
    std::unique_ptr<platform::PrinterSink> sink;
    ScratchDirectory scratch;
};

// A backend that counts how often a device kept the program waiting.
class WaitCountingBackend : public platform::NullBackend {
public:
    void waitingOnDevice() override { ++waits; }
    int waits = 0;
};

// A write that waits for ever ends this test program with SIGALRM instead of
// hanging the whole test run.
struct HangGuard {
    HangGuard() { alarm(60); }
    ~HangGuard() { alarm(0); }
};

// More than any pipe or socket buffer holds: a reader that takes nothing
// makes the port wait.
const std::string LARGE_JOB(4 << 20, 'x');

TEST_F(PrinterPortTest, DefaultTargetIsTheFileInTheCurrentDirectory) {
    platform::setPrinterTarget("");
    EXPECT_EQ(platform::printerTarget(), "tavelin.prn");
    scratch.enter("work");
    ASSERT_TRUE(openSink());
    write("abc");
    closeSink();
    EXPECT_EQ(bytesOfFile(scratch.path("work/tavelin.prn")), "abc");
}

TEST_F(PrinterPortTest, EachCommandReplacesTheFileAndWritesAreUnbuffered) {
    const std::string path = scratch.path("out.prn");
    writeFileBytes(path, std::vector<uint8_t>(100, 'x'));
    platform::setPrinterTarget(path);
    ASSERT_TRUE(openSink());
    EXPECT_EQ(bytesOfFile(path), "");
    write(std::string("\x1b\0\f", 3));
    // Already in the file before the port is closed.
    EXPECT_EQ(bytesOfFile(path), std::string("\x1b\0\f", 3));
    closeSink();
    // Writes after the close go nowhere.
    EXPECT_FALSE(write("late"));
    EXPECT_EQ(bytesOfFile(path), std::string("\x1b\0\f", 3));
    EXPECT_EQ(faults, 0);
}

TEST_F(PrinterPortTest, TargetsThatCannotBeOpenedAreNotReady) {
    mkfifo(scratch.path("fifo").c_str(), 0600);
    for (const std::string& target : {scratch.path("none/out.prn"), scratch.path(""), scratch.path("fifo")}) {
        SCOPED_TRACE(target);
        platform::setPrinterTarget(target);
        EXPECT_FALSE(openSink());
        write("x");
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(PrinterPortTest, FailingDeviceWriteIsOneWriteFault) {
    platform::setPrinterTarget("/dev/full");
    ASSERT_TRUE(openSink());
    EXPECT_FALSE(write("abc"));
    EXPECT_EQ(faults, 1);
    EXPECT_FALSE(write("def"));
    EXPECT_EQ(faults, 2);
}

TEST_F(PrinterPortTest, TheDefaultFileReplacesALinkInItsPlaceButANamedPathIsFollowed) {
    scratch.enter("work");
    writeFileBytes(scratch.path("work/victim"), {'k', 'e', 'e', 'p'});
    std::filesystem::create_symlink("victim", scratch.path("work/tavelin.prn"));
    platform::setPrinterTarget("");
    ASSERT_TRUE(openSink());
    write("job");
    closeSink();
    EXPECT_EQ(bytesOfFile(scratch.path("work/victim")), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(scratch.path("work/tavelin.prn")));
    EXPECT_EQ(bytesOfFile(scratch.path("work/tavelin.prn")), "job");

    // Named, even under the default's own name, a link leads where the user
    // pointed it.
    std::filesystem::create_symlink("victim", scratch.path("work/printer"));
    for (const char* named : {"printer", "./tavelin.prn"}) {
        SCOPED_TRACE(named);
        if (std::string(named) == "./tavelin.prn") {
            std::filesystem::remove(scratch.path("work/tavelin.prn"));
            std::filesystem::create_symlink("victim", scratch.path("work/tavelin.prn"));
        }
        platform::setPrinterTarget(named);
        ASSERT_TRUE(openSink());
        write(named);
        closeSink();
        EXPECT_EQ(bytesOfFile(scratch.path("work/victim")), named);
        EXPECT_TRUE(std::filesystem::is_symlink(scratch.path("work/printer")));
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(PrinterPortTest, APrinterThatTakesNoBytesIsAWriteFaultAfterTheStallLimit) {
    ASSERT_EQ(mkfifo(scratch.path("fifo").c_str(), 0600), 0);
    // A reader that holds the FIFO open and never reads.
    const int reader = open(scratch.path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WaitCountingBackend backend;
    platform::install(&backend);
    platform::setPrinterStallLimit(200);
    HangGuard guard;
    platform::setPrinterTarget(scratch.path("fifo"));
    ASSERT_TRUE(openSink());
    EXPECT_FALSE(write(LARGE_JOB));
    EXPECT_EQ(faults, 1);
    // The window was kept alive while the port waited.
    EXPECT_GT(backend.waits, 0);
    closeSink();
    EXPECT_EQ(faults, 1);
    close(reader);
}

TEST_F(PrinterPortTest, ASlowReaderThatKeepsTakingBytesGetsTheWholeJob) {
    ASSERT_EQ(mkfifo(scratch.path("fifo").c_str(), 0600), 0);
    const int reader = open(scratch.path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    platform::setPrinterStallLimit(5000);
    platform::setPrinterTarget(scratch.path("fifo"));
    ASSERT_TRUE(openSink());
    // The reader takes the job while the port waits for room.
    std::string taken;
    std::thread reading([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t count = read(reader, buffer, sizeof buffer);
            if (count == 0) break;
            if (count > 0) taken.append(buffer, static_cast<size_t>(count));
            if (count < 0) usleep(1000);
        }
    });
    EXPECT_TRUE(write(LARGE_JOB));
    EXPECT_TRUE(closeSink());
    reading.join();
    close(reader);
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(taken.size(), LARGE_JOB.size());
}

TEST_F(PrinterPortTest, StatusTestTakesTheBitsOfTheBiosPrinterService) {
    struct Case {
        int bios;
        bool ready;
    };
    const Case cases[] = {
        {0x90, true},   {0xD0, true},  {0x91, false}, {0x98, false},
        {0xB0, false},  {0x80, false}, {0x10, false}, {0x00, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::printerStatusReady(c.bios), c.ready) << std::hex << c.bios;
}

TEST_F(PrinterPortTest, PortStatusIsReadWithItsActiveLowLinesInverted) {
    // A selected, idle printer with paper: error and acknowledge lines high
    // (no error, no acknowledge), busy line inverted to 1, select 1.
    const int idle = LP_PBUSY | LP_PERRORP | LP_PACK | LP_PSELECD;
    EXPECT_EQ(platform::biosStatusFromPort(idle), 0x90);
    EXPECT_TRUE(platform::printerStatusReady(platform::biosStatusFromPort(idle)));
    EXPECT_FALSE(platform::printerStatusReady(platform::biosStatusFromPort(idle & ~LP_PERRORP)));
    EXPECT_FALSE(platform::printerStatusReady(platform::biosStatusFromPort(idle | LP_POUTPA)));
    EXPECT_FALSE(platform::printerStatusReady(platform::biosStatusFromPort(idle & ~LP_PSELECD)));
    EXPECT_FALSE(platform::printerStatusReady(platform::biosStatusFromPort(idle & ~LP_PBUSY)));
}

// A stand-in for the spooler's lp on the PATH: it records its arguments, one
// a line, and the job it reads, and fails when told to.
class SpoolerTest : public PrinterPortTest {
protected:
    void SetUp() override {
        PrinterPortTest::SetUp();
        oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        const std::string bin = scratch.path("bin");
        std::filesystem::create_directories(bin);
        std::ofstream(bin + "/lp") << "#!/bin/sh\n"
                                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                   << scratch.path("arguments") << "'\ncat > '" << scratch.path("job")
                                   << "'\necho request id is test-1\n"
                                      "[ -e '"
                                   << scratch.path("refuse") << "' ] && exit 1\nexit 0\n";
        std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
        setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        PrinterPortTest::TearDown();
        setenv("PATH", oldPath.c_str(), 1);
    }
    std::string oldPath;
};

TEST_F(SpoolerTest, QueueGetsTheRawJobWithItsNameAsOneArgument) {
    struct Case {
        std::string target;
        std::string arguments;
    };
    const Case cases[] = {
        {"lp:office", "-d\noffice\n-o\nraw\n"},
        {"lp:a b;$(rm -rf x)", "-d\na b;$(rm -rf x)\n-o\nraw\n"},
        {"lp:", "-o\nraw\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        platform::setPrinterTarget(c.target);
        ASSERT_TRUE(openSink());
        EXPECT_TRUE(write(std::string("\x1b&l0H\0\f", 7)));
        EXPECT_TRUE(closeSink());
        EXPECT_EQ(bytesOfFile(scratch.path("arguments")), c.arguments);
        EXPECT_EQ(bytesOfFile(scratch.path("job")), std::string("\x1b&l0H\0\f", 7));
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(SpoolerTest, RefusedJobIsAWriteFault) {
    writeFileBytes(scratch.path("refuse"), {});
    platform::setPrinterTarget("lp:office");
    ASSERT_TRUE(openSink());
    EXPECT_TRUE(write("job"));
    EXPECT_FALSE(closeSink());
    EXPECT_EQ(faults, 1);
}

TEST_F(SpoolerTest, AnLpThatStopsReadingOrNeverEndsIsOneWriteFaultAndIsStopped) {
    platform::setPrinterStallLimit(200);
    HangGuard guard;
    for (const char* lp : {"#!/bin/sh\nexec sleep 60\n", "#!/bin/sh\ncat > /dev/null\nexec sleep 60\n"}) {
        SCOPED_TRACE(lp);
        std::ofstream(scratch.path("bin/lp")) << lp;
        faults = 0;
        platform::setPrinterTarget("lp:office");
        ASSERT_TRUE(openSink());
        write(LARGE_JOB);
        EXPECT_FALSE(closeSink());
        EXPECT_EQ(faults, 1);
    }
}

TEST_F(SpoolerTest, MissingSpoolerIsNotReady) {
    setenv("PATH", scratch.path("nowhere").c_str(), 1);
    platform::setPrinterTarget("lp:office");
    EXPECT_FALSE(openSink());
    EXPECT_EQ(faults, 0);
}

// PDF targets: the port keeps the job and hands it to the converter at the
// close; here a converter that wraps the job, so that what reaches the file
// shows it came through the converter whole.
int conversions = 0;
bool refuseConversion = false;
int wrappingConverter(const void* job, std::size_t count, std::string& document) {
    ++conversions;
    if (refuseConversion) return 0;
    document = "DOC[" + std::string(static_cast<const char*>(job), count) + "]";
    return 1;
}

class DocumentTargetTest : public PrinterPortTest {
protected:
    void SetUp() override {
        PrinterPortTest::SetUp();
        conversions = 0;
        refuseConversion = false;
        platform::setPrintJobConverter(wrappingConverter);
    }
    void TearDown() override {
        PrinterPortTest::TearDown();
        platform::setPrintJobConverter(nullptr);
    }
    size_t entriesInScratch() const {
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.path())) ++entries;
        return entries;
    }
};

TEST_F(DocumentTargetTest, DocumentReplacesTheFileAtTheCloseFromTheWholeJob) {
    const std::string path = scratch.path("out.pdf");
    for (const std::string& target :
         {"pdf:" + path, path, "pdf:" + scratch.path("plain.prn"), scratch.path("LOUD.PDF"), scratch.path("x.Pdf")}) {
        SCOPED_TRACE(target);
        const std::string file = target.rfind("pdf:", 0) == 0 ? target.substr(4) : target;
        writeFileBytes(file, {'o', 'l', 'd'});
        conversions = 0;
        platform::setPrinterTarget(target);
        ASSERT_TRUE(openSink());
        write("ab");
        write(std::string("\0\x1b", 2));
        EXPECT_EQ(bytesOfFile(file), "old");
        EXPECT_TRUE(closeSink());
        EXPECT_EQ(conversions, 1);
        EXPECT_EQ(bytesOfFile(file), std::string("DOC[ab\0\x1b]", 9));
        // A new command starts a new job.
        ASSERT_TRUE(openSink());
        write("c");
        closeSink();
        EXPECT_EQ(bytesOfFile(file), "DOC[c]");
    }
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(entriesInScratch(), 4u);
}

TEST_F(DocumentTargetTest, RefusedDocumentIsAWriteFaultAndTheFileKeepsWhatItHeld) {
    const std::string path = scratch.path("out.pdf");
    writeFileBytes(path, {'o', 'l', 'd'});
    refuseConversion = true;
    platform::setPrinterTarget(path);
    ASSERT_TRUE(openSink());
    write("ab");
    EXPECT_FALSE(closeSink());
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(bytesOfFile(path), "old");
    EXPECT_EQ(entriesInScratch(), 1u);
}

TEST_F(DocumentTargetTest, DocumentThatCannotReplaceItsFileIsNotReady) {
    std::filesystem::create_directories(scratch.path("folder.pdf"));
    mkfifo(scratch.path("fifo.pdf").c_str(), 0600);
    for (const std::string& target : {std::string("pdf:"), "pdf:" + scratch.path("none/out.pdf"), scratch.path("folder.pdf"),
                                      scratch.path("fifo.pdf"), std::string("pdf:/dev/null")}) {
        SCOPED_TRACE(target);
        platform::setPrinterTarget(target);
        EXPECT_FALSE(openSink());
        write("x");
        closeSink();
    }
    // Without a converter no document can be made.
    platform::setPrintJobConverter(nullptr);
    platform::setPrinterTarget(scratch.path("out.pdf"));
    EXPECT_FALSE(openSink());
    EXPECT_EQ(conversions, 0);
    EXPECT_EQ(faults, 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.path("out.pdf")));
}

}  // namespace
