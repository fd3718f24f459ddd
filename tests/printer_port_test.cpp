// The printer port: files replaced per command, devices, the print spooler
// started without a shell, the status test of a parallel port, and write
// faults through the device-fault hook.
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
        platform::closePrinterPort();
        platform::setPrinterTarget("");
        platform::setDeviceFaultHandler(nullptr);
    }
    void write(const std::string& bytes) { platform::writePrinterPort(bytes.data(), bytes.size()); }
    ScratchDirectory scratch;
};

TEST_F(PrinterPortTest, DefaultTargetIsTheFileInTheCurrentDirectory) {
    platform::setPrinterTarget("");
    EXPECT_EQ(platform::printerTarget(), "tavelin.prn");
    scratch.enter("work");
    ASSERT_EQ(platform::openPrinterPort(), 1);
    write("abc");
    platform::closePrinterPort();
    EXPECT_EQ(bytesOfFile(scratch.path("work/tavelin.prn")), "abc");
}

TEST_F(PrinterPortTest, EachCommandReplacesTheFileAndWritesAreUnbuffered) {
    const std::string path = scratch.path("out.prn");
    writeFileBytes(path, std::vector<uint8_t>(100, 'x'));
    platform::setPrinterTarget(path);
    ASSERT_EQ(platform::openPrinterPort(), 1);
    EXPECT_EQ(bytesOfFile(path), "");
    write(std::string("\x1b\0\f", 3));
    // Already in the file before the port is closed.
    EXPECT_EQ(bytesOfFile(path), std::string("\x1b\0\f", 3));
    platform::closePrinterPort();
    // Writes after the close go nowhere.
    write("late");
    EXPECT_EQ(bytesOfFile(path), std::string("\x1b\0\f", 3));
    EXPECT_EQ(faults, 0);
}

TEST_F(PrinterPortTest, TargetsThatCannotBeOpenedAreNotReady) {
    mkfifo(scratch.path("fifo").c_str(), 0600);
    for (const std::string& target : {scratch.path("none/out.prn"), scratch.path(""), scratch.path("fifo")}) {
        SCOPED_TRACE(target);
        platform::setPrinterTarget(target);
        EXPECT_EQ(platform::openPrinterPort(), 0);
        write("x");
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(PrinterPortTest, FailingDeviceWriteIsOneWriteFault) {
    platform::setPrinterTarget("/dev/full");
    ASSERT_EQ(platform::openPrinterPort(), 1);
    write("abc");
    EXPECT_EQ(faults, 1);
    write("def");
    EXPECT_EQ(faults, 2);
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
        ASSERT_EQ(platform::openPrinterPort(), 1);
        write(std::string("\x1b&l0H\0\f", 7));
        platform::closePrinterPort();
        EXPECT_EQ(bytesOfFile(scratch.path("arguments")), c.arguments);
        EXPECT_EQ(bytesOfFile(scratch.path("job")), std::string("\x1b&l0H\0\f", 7));
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(SpoolerTest, RefusedJobIsAWriteFault) {
    writeFileBytes(scratch.path("refuse"), {});
    platform::setPrinterTarget("lp:office");
    ASSERT_EQ(platform::openPrinterPort(), 1);
    write("job");
    platform::closePrinterPort();
    EXPECT_EQ(faults, 1);
}

TEST_F(SpoolerTest, MissingSpoolerIsNotReady) {
    setenv("PATH", scratch.path("nowhere").c_str(), 1);
    platform::setPrinterTarget("lp:office");
    EXPECT_EQ(platform::openPrinterPort(), 0);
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
    for (const std::string& target : {"pdf:" + path, path, "pdf:" + scratch.path("plain.prn")}) {
        SCOPED_TRACE(target);
        const std::string file = target.rfind("pdf:", 0) == 0 ? target.substr(4) : target;
        writeFileBytes(file, {'o', 'l', 'd'});
        conversions = 0;
        platform::setPrinterTarget(target);
        ASSERT_EQ(platform::openPrinterPort(), 1);
        write("ab");
        write(std::string("\0\x1b", 2));
        EXPECT_EQ(bytesOfFile(file), "old");
        platform::closePrinterPort();
        EXPECT_EQ(conversions, 1);
        EXPECT_EQ(bytesOfFile(file), std::string("DOC[ab\0\x1b]", 9));
        // A new command starts a new job.
        ASSERT_EQ(platform::openPrinterPort(), 1);
        write("c");
        platform::closePrinterPort();
        EXPECT_EQ(bytesOfFile(file), "DOC[c]");
    }
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(entriesInScratch(), 2u);
}

TEST_F(DocumentTargetTest, RefusedDocumentIsAWriteFaultAndTheFileKeepsWhatItHeld) {
    const std::string path = scratch.path("out.pdf");
    writeFileBytes(path, {'o', 'l', 'd'});
    refuseConversion = true;
    platform::setPrinterTarget(path);
    ASSERT_EQ(platform::openPrinterPort(), 1);
    write("ab");
    platform::closePrinterPort();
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
        EXPECT_EQ(platform::openPrinterPort(), 0);
        write("x");
        platform::closePrinterPort();
    }
    // Without a converter no document can be made.
    platform::setPrintJobConverter(nullptr);
    platform::setPrinterTarget(scratch.path("out.pdf"));
    EXPECT_EQ(platform::openPrinterPort(), 0);
    EXPECT_EQ(conversions, 0);
    EXPECT_EQ(faults, 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.path("out.pdf")));
}

}  // namespace
