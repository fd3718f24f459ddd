/*
 * Gathers what the sheet prints and outlines about a draft. The drawdown comes first, because its
 * counts of ends and picks bound the searches for shafts, treadles and repeats, and its floats
 * give the longest lengths and the list to outline. The header is put into words last, from the
 * finished facts.
 */
#include "sheet/sheet_facts.h"

#include <algorithm>
#include <cstdio>

#include "render/yarn_menu.h"

namespace {

// The name as the header prints it: printable ASCII only, since every output
// shows it in a plain font, and no longer than the header has room for.
std::string printableName(const std::string& name) {
    if (name.empty()) return "untitled";
    std::string shown;
    // The cut and the test work on bytes, so a letter stored as two UTF-8 bytes shows as two
    // question marks.
    for (char c : name.substr(0, MAX_SHEET_NAME)) shown += c >= ' ' && c <= '~' ? c : '?';
    return shown;
}

// Tied shafts count even when no end is threaded on them: threading up to 4 with a tie on harness
// 6 gives 6. Threading values above HARNESSES are skipped.
int highestShaft(const Draft& draft, int ends) {
    int shafts = 0;
    for (int end = 1; end <= ends; ++end) {
        if (draft.threading[end] <= HARNESSES) shafts = std::max<int>(shafts, draft.threading[end]);
    }
    for (int harness = 1; harness <= HARNESSES; ++harness) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            if (draft.tieUp[harness][pedal] != 0) shafts = std::max(shafts, harness);
        }
    }
    return shafts;
}

// Pedals are visited in rising order, so the last one found pressed or tied is the highest.
int highestTreadle(const Draft& draft, int picks) {
    int treadles = 0;
    for (int pedal = 1; pedal <= PEDALS; ++pedal) {
        for (int pick = 1; pick <= picks; ++pick) {
            if (draft.treadling[pick][pedal] != 0) treadles = pedal;
        }
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if (draft.tieUp[harness][pedal] != 0) treadles = pedal;
        }
    }
    return treadles;
}

// Text beyond 159 characters is cut. The values must match the pattern's conversions, and the
// draft's name is joined on separately instead of passing through here.
std::string format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string repeatText(int length, const char* one, const char* many) {
    return length == 0 ? "none" : plural(length, one, many);
}

// Reads the counts, repeats and floats from `facts`, so these must be filled in before the call.
std::vector<std::string> headerLines(const SheetFacts& facts, const std::string& name, int pixelsPerInch) {
    std::vector<std::string> lines;
    lines.push_back(printableName(name) + ": " + plural(facts.drawdown.ends, "end", "ends") + " x " +
                    plural(facts.drawdown.picks, "pick", "picks") + ", " + plural(facts.shafts, "shaft", "shafts") +
                    ", " + plural(facts.treadles, "treadle", "treadles") + ", rising shed");
    lines.push_back("Threading repeat: " + repeatText(facts.threadingRepeat, "end", "ends") +
                    ". Treadling repeat: " + repeatText(facts.treadlingRepeat, "pick", "picks") + ".");
    lines.push_back(format("Sett: %d ends per inch, %d picks per inch (screen calibration %d pixels per inch)",
                           facts.endsPerInch, facts.picksPerInch, pixelsPerInch));
    std::string floats = format("Longest float: warp %d, weft %d.", facts.longestWarpFloat, facts.longestWeftFloat);
    // With a limit of 0 nothing is outlined, and the sentence about long floats is left out.
    if (facts.floatLimit > 0) {
        floats += format(" Floats longer than %d: ", facts.floatLimit);
        floats += facts.longFloats.empty()
                      ? std::string("none.")
                      : format("%d warp, %d weft, outlined.", facts.longWarpFloats, facts.longWeftFloats);
    }
    lines.push_back(floats);
    return lines;
}

}  // namespace

SheetFacts sheetFacts(const Draft& draft, const SheetOptions& options) {
    SheetFacts facts;
    facts.drawdown = computeDrawdown(draft);
    const int ends = facts.drawdown.ends;
    const int picks = facts.drawdown.picks;
    facts.shafts = highestShaft(draft, ends);
    facts.treadles = highestTreadle(draft, picks);
    // Threading 1 2 3 4 1 2 3 4 1 2 gives 4: periods 1 to 3 fail at the first comparison, and the
    // cut last repeat still matches.
    facts.threadingRepeat = repeatLength(ends, [&](int a, int b) { return draft.threading[a] == draft.threading[b]; });
    facts.treadlingRepeat = repeatLength(picks, [&](int a, int b) {
        // Two picks are equal when their whole rows of pedals match. The comparison starts at
        // index 1, where the pedals begin.
        return std::equal(draft.treadling[a].begin() + 1, draft.treadling[a].end(), draft.treadling[b].begin() + 1);
    });
    facts.endsPerInch = yarnsPerInch(options.pixelsPerInch, draft.yarn.warpWidth + draft.yarn.warpGap);
    facts.picksPerInch = yarnsPerInch(options.pixelsPerInch, draft.yarn.weftWidth + draft.yarn.weftGap);
    // A negative limit becomes 0, which turns the outlines off.
    facts.floatLimit = std::clamp(options.floatLimit, 0, MAX_FLOAT_LIMIT);
    for (const FloatSpan& span : drawdownFloats(facts.drawdown)) {
        int& longest = span.warp ? facts.longestWarpFloat : facts.longestWeftFloat;
        longest = std::max(longest, span.length());
        // The longest lengths are updated before this test, so the header gives them even with a
        // limit of 0. With a limit of 7, a float over picks 3 to 9 is 7 long and passes; one over
        // 3 to 10 is 8 long and is listed.
        if (facts.floatLimit == 0 || span.length() <= facts.floatLimit) continue;
        facts.longFloats.push_back(span);
        ++(span.warp ? facts.longWarpFloats : facts.longWeftFloats);
    }
    facts.header = headerLines(facts, options.name, options.pixelsPerInch);
    return facts;
}
