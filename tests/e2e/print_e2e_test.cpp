// The real program prints, headless: the printer chosen on the command line
// or in the environment, a print spooler that takes one job per command, a
// printer that cannot be opened, one that fails every write, one whose
// reader goes away or stops reading, and Esc in the weave sample.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../print_jobs.h"
#include "../test_support.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

const std::string JOB_END = "==job end==\n";

class PrintEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        writeStraightDraftFile(work("straight.tvd"), 8, 8);
        // A spooler's lp that appends each job it reads to one file.
        fs::create_directories(copy.path("spool"));
        std::ofstream(copy.path("spool/lp")) << "#!/bin/sh\ncat >> '" << work("jobs") << "'\nprintf '"
                                             << "==job end==\\n' >> '" << work("jobs") << "'\n";
        fs::permissions(copy.path("spool/lp"), fs::perms::owner_all);
    }

    std::string work(const std::string& name) const { return copy.work(name); }

    // The printer settings in the settings file beside the program.
    void settings(int hp, int numeric, int sample, int graphic) const {
        std::vector<uint8_t> record = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0};
        for (int flag : {hp, numeric, sample, graphic}) record.push_back(static_cast<uint8_t>(flag));
        record.insert(record.end(), {0, 0, 60, 0, 0, 0});
        writeFileBytes(copy.path("bin/tavelin.ini"), record);
    }

    // `environment` ("NAME=VALUE", or nothing) as the changes of a run.
    static EnvironmentChanges changes(const std::string& environment) {
        return environment.empty() ? EnvironmentChanges{} : EnvironmentChanges{environment};
    }

    // Runs the program on the draft with this script; `environment` is added
    // to the program's own. Returns the exit status; the program ends when its
    // script runs out (3).
    int run(const std::string& script, const std::string& arguments, const std::string& environment = "") const {
        return copy.runScript(script, arguments + " straight.tvd", {.environment = changes(environment)}).status;
    }

    std::string spoolerPath() const { return "PATH=" + copy.path("spool") + ":" + std::getenv("PATH"); }

    std::string errors() const { return copy.errors(); }

    // Starts the program on the draft in the background with this script:
    // standard output goes to `output`, standard error to errors.txt, and
    // `environment` ("NAME=VALUE") is added to the program's own.
    pid_t start(const std::string& script, const std::vector<std::string>& arguments, int output,
                const std::string& environment = "") const {
        writeTextFile(work("script.txt"), script);
        std::vector<std::string> words = {"--headless", "--script", "script.txt"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        words.push_back("straight.tvd");
        return copy.start(words, output, changes(environment));
    }

    // The settings file with bytes the program never writes there, so that a
    // file written at exit can be told from the one written here.
    void markedSettings(int hp, int numeric, int sample, int graphic) const {
        settings(hp, numeric, sample, graphic);
        std::vector<uint8_t> record = readFileBytes(copy.path("bin/tavelin.ini"));
        record[17] = record[18] = record[19] = 'x';
        writeFileBytes(copy.path("bin/tavelin.ini"), record);
    }
    bool settingsWrittenAtExit() const {
        const std::vector<uint8_t> record = readFileBytes(copy.path("bin/tavelin.ini"));
        return record.size() == 20 && record[17] == 0 && record[18] == 0 && record[19] == 0;
    }

    ProgramCopy copy;
};

// A FIFO as the printer, held open by a reader that never reads.
class StalledPrinter {
public:
    explicit StalledPrinter(const std::string& path) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(reader, 0);
    }
    ~StalledPrinter() { close(reader); }
    // Whether, within `limit`, the printer has taken bytes and then no more
    // for a while: the FIFO is as full as the program's writes can make it.
    bool fillsUpWithin(std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int before = -1;
        while (std::chrono::steady_clock::now() < deadline) {
            usleep(300000);
            int held = 0;
            if (ioctl(reader, FIONREAD, &held) != 0) return false;
            if (held > 0 && held == before) return true;
            before = held;
        }
        return false;
    }

private:
    int reader = -1;
};

TEST_F(PrintEndToEnd, PrinterComesFromTheCommandLineThenTheEnvironmentThenTheDefault) {
    settings(0, 1, 1, 1);
    struct Case {
        std::string arguments;
        std::string environment;
        std::string printed;
    };
    const Case cases[] = {
        {"--printer out.prn", "TAVELIN_PRINTER=env.prn", "out.prn"},
        {"", "TAVELIN_PRINTER=env.prn", "env.prn"},
        {"", "", "tavelin.prn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        for (const char* name : {"out.prn", "env.prn", "tavelin.prn"}) fs::remove(work(name));
        EXPECT_EQ(run("key 'f'\nkey 'p'\n", c.arguments, c.environment), 3);
        for (const char* name : {"out.prn", "env.prn", "tavelin.prn"}) EXPECT_EQ(fs::exists(work(name)), c.printed == name) << name;
        const PrinterBytes bytes = bytesOfFile(work(c.printed));
        EXPECT_EQ(bytes.substr(0, 150), plainHeader("", 1));
        EXPECT_NE(bytes.find("THREADING"), PrinterBytes::npos);
        EXPECT_EQ(bytes.find('\x1b'), PrinterBytes::npos);
    }
}

TEST_F(PrintEndToEnd, EscInTheWeaveSampleStopsItAndTheTextReportAndTheNextCommandPrintsAll) {
    settings(1, 1, 1, 0);
    EXPECT_EQ(run("key 'f'\nkey 'p' Esc\nkey 'p'\n", "--printer lp:", spoolerPath()), 3);
    const PrinterBytes jobs = bytesOfFile(work("jobs"));
    const size_t firstEnd = jobs.find(JOB_END);
    ASSERT_NE(firstEnd, PrinterBytes::npos);
    const PrinterBytes first = jobs.substr(0, firstEnd);
    const PrinterBytes second = jobs.substr(firstEnd + JOB_END.size());
    ASSERT_EQ(second.substr(second.size() - JOB_END.size()), JOB_END);

    const PrinterBytes sampleStart = "\x1b*t300R\x1b&a15C\x1b*r1A";
    EXPECT_EQ(first, "\x1b&l0H" + plainHeader("", 1) + sampleStart + "\x1b*rB" + "\x1b*rB\f");
    EXPECT_EQ(countOf(second, "\x1b*b200W"), 1120u);
    EXPECT_EQ(countOf(second, "THREADING"), 1u);
    EXPECT_EQ(second.substr(5, 150), plainHeader("", 1));
    EXPECT_EQ(countOf(second, plainHeader("", 2)), 1u);
}

TEST_F(PrintEndToEnd, PrinterThatCannotBeOpenedGetsNothingAndTheProgramGoesOn) {
    settings(1, 1, 1, 1);
    EXPECT_EQ(run("key 'f'\nkey 'p'\nkey 'p'\nkey Esc\nkey 'f'\n", "--printer missing/out.prn"), 3);
    EXPECT_FALSE(fs::exists(work("missing")));
    EXPECT_EQ(errors(), SCRIPT_EXHAUSTED_MESSAGE);
}

TEST_F(PrintEndToEnd, FailingPrinterStopsTheCommandAndTheProgramGoesOn) {
    for (int hp : {0, 1}) {
        SCOPED_TRACE(hp);
        settings(hp, 1, 1, 1);
        EXPECT_EQ(run("key 'f'\nkey 'p'\nkey 'p'\nkey Esc\nkey 'f'\n", "--printer /dev/full"), 3);
        EXPECT_EQ(errors(), SCRIPT_EXHAUSTED_MESSAGE);
    }
}

TEST_F(PrintEndToEnd, RefusingSpoolerIsAPrinterErrorAndTheProgramGoesOn) {
    std::ofstream(copy.path("spool/lp")) << "#!/bin/sh\ncat > /dev/null\nexit 1\n";
    settings(0, 1, 1, 1);
    EXPECT_EQ(run("key 'f'\nkey 'p'\nkey 'p'\n", "--printer lp:office", spoolerPath()), 3);
    EXPECT_EQ(errors(), SCRIPT_EXHAUSTED_MESSAGE);
}

TEST_F(PrintEndToEnd, PdfTargetsGetTheWholePrintoutAsPdfPagesOnTheChosenPaper) {
    settings(1, 1, 1, 1);
    struct Case {
        std::string arguments;
        std::string environment;
        std::string file;
        std::string pageSize;
    };
    const Case cases[] = {
        {"--printer out.pdf", "", "out.pdf", "612 x 792 pts (letter)"},
        {"--printer pdf:printout --paper a4", "", "printout", "595.2 x 841.92 pts (A4)"},
        {"--paper letter", "TAVELIN_PRINTER=pdf:env.pdf", "env.pdf", "612 x 792 pts (letter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(run("key 'f'\nkey 'p'\n", c.arguments, c.environment), 3);
        EXPECT_EQ(errors(), SCRIPT_EXHAUSTED_MESSAGE);
        ASSERT_EQ(bytesOfFile(work(c.file)).substr(0, 5), "%PDF-");
        const std::string info = copy.path("info.txt");
        ASSERT_EQ(std::system(("pdfinfo '" + work(c.file) + "' > '" + info + "'").c_str()), 0);
        const std::string text = bytesOfFile(info);
        auto field = [&](const std::string& name) {
            const size_t start = text.find_first_not_of(' ', text.find(name + ":") + name.size() + 1);
            return text.substr(start, text.find('\n', start) - start);
        };
        // The graphic draft, the weave sample and the text report.
        EXPECT_EQ(field("Pages"), "3");
        EXPECT_EQ(field("Page size"), c.pageSize);
    }
}

TEST_F(PrintEndToEnd, PdfTargetThatCannotBeWrittenIsAPrinterErrorAndTheProgramGoesOn) {
    settings(1, 1, 1, 1);
    fs::create_directories(work("folder.pdf"));
    EXPECT_EQ(run("key 'f'\nkey 'p'\nkey 'p'\nkey Esc\nkey 'f'\n", "--printer pdf:missing/out.pdf"), 3);
    EXPECT_EQ(run("key 'f'\nkey 'p'\nkey 'p'\nkey Esc\nkey 'f'\n", "--printer folder.pdf"), 3);
    EXPECT_EQ(errors(), SCRIPT_EXHAUSTED_MESSAGE);
    EXPECT_FALSE(fs::exists(work("missing")));
    EXPECT_TRUE(fs::is_empty(work("folder.pdf")));
}

TEST_F(PrintEndToEnd, APrinterWhoseReaderHasGoneAndABellNobodyHearsAreNoEndOfTheProgram) {
    // Standard output is a pipe whose reading end is closed: the bell
    // written there ('z' means nothing in the Files menu) and the printer
    // behind /dev/stdout both meet a reader that has gone.
    struct Case {
        const char* script;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"key 'f'\nkey 'z'\nkey Esc\nkey Esc\nkey 'y'\n", {}},
        {"key 'f'\nkey 'p'\nkey 'p'\nkey Esc\nkey Esc\nkey 'y'\n", {"--printer", "/dev/stdout"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        markedSettings(1, 1, 1, 1);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        const pid_t program = start(c.script, c.arguments, ends[1]);
        close(ends[1]);
        EXPECT_EQ(ProgramCopy::endOf(program, std::chrono::seconds(60)), 0) << errors();
        EXPECT_EQ(errors(), "");
        EXPECT_TRUE(settingsWrittenAtExit());
    }
}

TEST_F(PrintEndToEnd, ASignalWhilePrintingToAPrinterThatTakesNoBytesEndsTheProgramInOrder) {
    markedSettings(1, 1, 1, 1);
    StalledPrinter printer(work("printer"));
    const int nowhere = open("/dev/null", O_WRONLY);
    const pid_t program = start("key 'f'\nkey 'p'\nkey Esc\nkey Esc\nkey 'y'\n", {"--printer", "printer"}, nowhere);
    close(nowhere);
    // The printout is far larger than the FIFO holds: once it is full, the
    // program waits on the printer.
    ASSERT_TRUE(printer.fillsUpWithin(std::chrono::seconds(30)));
    ASSERT_EQ(kill(program, SIGTERM), 0);
    EXPECT_EQ(ProgramCopy::endOf(program, std::chrono::seconds(2)), 0) << errors();
    EXPECT_TRUE(settingsWrittenAtExit());
}

TEST_F(PrintEndToEnd, APrinterThatTakesNoBytesForItsTimeIsAPrinterErrorAndTheProgramGoesOn) {
    markedSettings(1, 1, 1, 1);
    StalledPrinter printer(work("printer"));
    const int nowhere = open("/dev/null", O_WRONLY);
    // Two prints, both stalled; then the menu and the program are left.
    const pid_t program = start("key 'f'\nkey 'p'\nkey 'p'\nkey Esc\nkey Esc\nkey 'y'\n", {"--printer", "printer"},
                                nowhere, "TAVELIN_PRINTER_TIMEOUT=0.3");
    close(nowhere);
    EXPECT_EQ(ProgramCopy::endOf(program, std::chrono::seconds(60)), 0) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_TRUE(settingsWrittenAtExit());
}

}  // namespace
