// One long headless session: two hundred drafts in a row, each opened, edited
// in the draft editor, zoomed in and out, saved, printed, opened again and
// saved once more under a second name. Memory must stay flat (the peak
// resident size of the whole session within 5 % of that of its first twenty
// drafts: a draft, a file list or a print job kept by mistake at every turn
// shows), and every draft must read back as it was saved: the copy saved
// from the reopened draft holds the very bytes of the first save. Most of
// the session's time goes to the saves' fsyncs, so it is kept this long and
// no longer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "../draft_samples.h"
#include "../print_jobs.h"
#include "../test_support.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

constexpr int DRAFTS = 200;
constexpr int FIRST = 20;

std::string numbered(char letter, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%04d", letter, number);
    return name;
}

// The script for drafts `first`..`last`. Draft i starts from one of three
// drafts on disk, gets a cell toggled in the editor and "OK", is zoomed in
// and out, saved as Annnn, printed, opened again and saved as Bnnnn.
std::string draftsScript(int first, int last) {
    static const char* const STARTS[] = {"START", "WIDE", "TALL"};
    std::string script;
    for (int i = first; i <= last; ++i) {
        script += "key 'f'\nkey 'o'\ntype " + std::string(STARTS[i % 3]) + "\nkey Enter\n";
        script += "key 't'\n";
        for (int step = 0; step < i % 7; ++step) script += "key Right\n";
        script += "key Space\nkey Tab\nkey Enter\n";
        script += "key 'd'\nkey 'i'\nkey 'f'\nkey 'd'\nkey 'o'\nkey 'f'\n";
        script += "key 'f'\nkey 's'\ntype " + numbered('A', i) + "\nkey Enter\n";
        script += "key 'f'\nkey 'p'\nkey Esc\n";
        script += "key 'f'\nkey 'o'\ntype " + numbered('A', i) + "\nkey Enter\n";
        script += "key 'f'\nkey 's'\ntype " + numbered('B', i) + "\nkey Enter\n";
    }
    return script;
}

// The session ends through the exit question after `count` drafts. The
// headless program holds its whole script in memory, so every session gets
// the script of all the drafts, the part after the exit never reached: the
// sessions then differ only in what the program did.
std::string sessionScript(int count) {
    return draftsScript(1, count) + "key Esc\nkey 'y'\n" + draftsScript(count + 1, DRAFTS);
}

// Built with AddressSanitizer, the program would keep freed blocks in
// quarantine, up to 256 MB, and grow by that alone; without the quarantine
// its resident size shows what it really holds. Leaks are still reported.
std::string sanitizerOptions() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":quarantine_size_mb=0";
}

Draft startingDraft(int ends, int picks) {
    Draft draft{};
    draft.palette = STARTUP_PALETTE;
    draft.yarn = {1, 3, 2, 5};
    setStraightDraft(draft, ends, picks);
    return draft;
}

TEST(LongSessionEndToEnd, TwoHundredDraftsKeepMemoryFlatAndEveryDraftReadsBackAsSaved) {
    ProgramRun sessions[2];
    const int counts[2] = {FIRST, DRAFTS};
    for (int run = 0; run < 2; ++run) {
        const ProgramCopy copy;
        const std::string work = copy.work();
        writeFileBytes(work + "/START.tvd", encoded(startingDraft(16, 16)));
        writeFileBytes(work + "/WIDE.tvd", encoded(startingDraft(254, 40)));
        writeFileBytes(work + "/TALL.tvd", encoded(startingDraft(40, 254)));
        sessions[run] = copy.runScript(sessionScript(counts[run]), "--printer session.prn",
                                       {.environment = {sanitizerOptions()}});
        ASSERT_EQ(sessions[run].status, 0) << sessions[run].errors;
        for (int i = 1; i <= counts[run]; ++i) {
            const std::vector<uint8_t> saved = readFileBytes(work + "/" + numbered('A', i) + ".tvd");
            ASSERT_FALSE(saved.empty()) << numbered('A', i);
            Draft read{};
            ASSERT_EQ(loadDraftFile((work + "/" + numbered('A', i) + ".tvd").c_str(), read), DraftLoad::READ);
            ASSERT_EQ(readFileBytes(work + "/" + numbered('B', i) + ".tvd"), saved) << numbered('B', i);
        }
    }
    std::cout << "long session: peak resident size " << sessions[0].peakKilobytes << " kB after " << FIRST
              << " drafts, " << sessions[1].peakKilobytes << " kB after " << DRAFTS << std::endl;
    RecordProperty("first_drafts_kB", std::to_string(sessions[0].peakKilobytes));
    RecordProperty("whole_session_kB", std::to_string(sessions[1].peakKilobytes));
    EXPECT_LE(sessions[1].peakKilobytes * 100, sessions[0].peakKilobytes * 105);
}

}  // namespace
