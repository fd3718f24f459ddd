// Print jobs under test: the printer port pointed at a scratch file, small
// drafts to print, and the byte strings the printer should receive, built
// here from the layout of a printed page rather than by the printing code.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "platform/printer_port.h"
#include "print/printer_channel.h"
#include "print/printer_settings.h"
#include "test_support.h"

using PrinterBytes = std::string;

inline PrinterBytes bytesOfFile(const std::string& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    return PrinterBytes(bytes.begin(), bytes.end());
}

// The printer is a file in a scratch directory for the life of the object.
class PrinterFile {
public:
    PrinterFile() { platform::setPrinterTarget(path()); }
    ~PrinterFile() { platform::setPrinterTarget(""); }
    std::string path() const { return scratch.path("printer.prn"); }
    PrinterBytes bytes() const { return bytesOfFile(path()); }

    // Runs one printout (or any sending) in a new job for the program's draft,
    // on the printer opened for it, and gives back what reached the printer.
    // The job stays in `job` to be looked at.
    template <typename Steps>
    PrinterBytes capture(Steps steps) {
        const std::unique_ptr<platform::PrinterSink> sink = platform::openPrinterSink();
        EXPECT_NE(sink, nullptr);
        job = programPrintJob(sink.get());
        steps(job);
        closePrinter(job);
        return bytes();
    }

    PrintJob job = programPrintJob(nullptr);

private:
    ScratchDirectory scratch;
};

// A plain page header as the printer gets it: two lines of 75 bytes, line
// ends at 0, 1, 73 and 74, the name from byte 5, "page" at 45 and the number
// from 50.
inline PrinterBytes plainHeader(const std::string& name, int page) {
    PrinterBytes header(150, ' ');
    header.replace(0, 2, "\r\n");
    header.replace(73, 2, "\r\n");
    header.replace(5, name.size(), name);
    header.replace(45, 4, "page");
    const std::string number = std::to_string(page);
    header.replace(50, number.size(), number);
    return header;
}

// Sets end e (1..count) to harness harnessOf(e), and so on.
inline void setThreading(Draft& draft, int ends, int (*harnessOf)(int)) {
    draft.threading[0] = static_cast<uint8_t>(ends);
    for (int end = 1; end <= ends; ++end) draft.threading[end] = static_cast<uint8_t>(harnessOf(end));
}

inline void setStraightTreadling(Draft& draft, int picks, int pedals) {
    draft.treadling[0][0] = static_cast<uint8_t>(picks);
    for (int pick = 1; pick <= picks; ++pick) draft.treadling[pick][1 + (pick - 1) % pedals] = 1;
}

// Harness h tied to pedal h, for h up to `size`.
inline void setDiagonalTieUp(Draft& draft, int size) {
    draft.tieUp[0][0] = static_cast<int16_t>(size);
    for (int h = 1; h <= size; ++h) draft.tieUp[h][h] = 1;
}

// The straight draft of 4 ends on harnesses 1..4, pedals tied one to one,
// 4 picks on pedals 1..4.
inline void setStraightDraft(Draft& draft, int ends = 4, int picks = 4) {
    clearDraft(draft);
    setThreading(draft, ends, [](int end) { return 1 + (end - 1) % 4; });
    setDiagonalTieUp(draft, 4);
    setStraightTreadling(draft, picks, 4);
}

// A draft file holding the straight draft of `ends` ends and `picks` picks,
// in the start-up colours with warp and weft 1 pixel wide and 3 apart, as
// the end-to-end tests print and draw it.
inline void writeStraightDraftFile(const std::string& path, int ends, int picks) {
    Draft draft{};
    draft.palette = STARTUP_PALETTE;
    draft.yarn = {1, 3, 1, 3};
    setStraightDraft(draft, ends, picks);
    std::vector<uint8_t> bytes(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<size_t>(encodeDraft(draft, bytes.data())));
    writeFileBytes(path, bytes);
}

// The printer settings: HP compatible, graphic tie-up, weave sample, numeric tie-up.
inline void setPrinterFlags(int hp, int graphic, int sample, int numeric) {
    printerSettings.hpCompatible = static_cast<uint8_t>(hp);
    printerSettings.graphicTieUpOn = static_cast<uint8_t>(graphic);
    printerSettings.weaveSampleOn = static_cast<uint8_t>(sample);
    printerSettings.numericTieUpOn = static_cast<uint8_t>(numeric);
}

inline size_t countOf(const PrinterBytes& bytes, const std::string& part) {
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
    return count;
}
