// The weave of a WIF text: threading, tie-up and treadling or liftplan as the
// file gives them, and the kept part of them as the draft's pedals.
#include <algorithm>
#include <bit>

#include "draft/wif_parts.h"

namespace wif {

namespace {

// The count of a list, with the text it was read from: "Threads" when
// given, else the highest line listed.
bool threadCount(Reader& reader, const char* section, const NumberedLines& listed, long long& count,
                 std::string_view& text) {
    long long threads = -1;
    if (!reader.optionalNumber(section, "Threads", threads, &text)) return false;
    if (threads >= 0) {
        count = threads;
    } else {
        count = listed.highestKey;
        text = listed.highestKeyText;
    }
    return true;
}

// The shafts of `numbers` that the draft can hold; shaft 0 is no shaft.
ShaftSet shaftsOf(const std::vector<long long>& numbers) {
    ShaftSet set = 0;
    for (long long shaft : numbers) {
        if (shaft >= 1 && shaft <= HARNESSES) set |= ShaftSet{1} << (shaft - 1);
    }
    return set;
}

int highestShaft(ShaftSet set) { return static_cast<int>(std::bit_width(set)); }

// The pedals of a draft whose picks each lift a set of shafts: one pedal per
// distinct lift, in the order of first use, when 16 pedals hold them; else a
// direct tie-up, pedal s tied to shaft s alone for every shaft up to the
// highest lifted, each pick pressing the pedals of the shafts it lifts (the
// draft presses several pedals a pick as well as one).
void pedalsFromLifts(const std::vector<ShaftSet>& lifted, Draft& draft) {
    const int picks = static_cast<int>(lifted.size());
    std::vector<ShaftSet> pedals;
    bool direct = false;
    for (ShaftSet lift : lifted) {
        if (lift == 0 || std::find(pedals.begin(), pedals.end(), lift) != pedals.end()) continue;
        if (pedals.size() == PEDALS) {
            direct = true;
            break;
        }
        pedals.push_back(lift);
    }
    if (direct) {
        ShaftSet anyLifted = 0;
        for (ShaftSet lift : lifted) anyLifted |= lift;
        pedals.clear();
        for (int shaft = 1; shaft <= highestShaft(anyLifted); ++shaft) pedals.push_back(ShaftSet{1} << (shaft - 1));
    }
    for (size_t pedal = 0; pedal < pedals.size(); ++pedal) {
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if ((pedals[pedal] >> (harness - 1)) & 1u) draft.tieUp[harness][pedal + 1] = 1;
        }
    }
    for (int pick = 1; pick <= picks; ++pick) {
        const ShaftSet lift = lifted[pick - 1];
        if (direct) {
            for (int shaft = 1; shaft <= HARNESSES; ++shaft) draft.treadling[pick][shaft] = (lift >> (shaft - 1)) & 1u;
        } else if (lift != 0) {
            const auto found = std::find(pedals.begin(), pedals.end(), lift);
            draft.treadling[pick][found - pedals.begin() + 1] = 1;
        }
    }
}

ShaftSet allShaftsOf(const GivenWeave& weave) { return (ShaftSet{1} << weave.shaftSpan) - 1; }

ShaftSet tiesOf(const GivenWeave& weave, long long treadle) {
    const auto found = weave.tieUp.find(treadle);
    return found == weave.tieUp.end() ? ShaftSet{0} : found->second;
}

// Whether the kept picks can keep the file's own tie-up and treadling: every
// treadle they press is one of the draft's 16 pedals, and in a sinking shed
// no pick presses two treadles. Treadles pressed together in a sinking shed
// lower every shaft tied to any of them, which no rising tie-up of the same
// treadles gives.
bool keepsOwnTreadles(const GivenWeave& weave, int picks) {
    if (weave.liftplan) return false;
    for (const auto& [pick, treadles] : weave.pickLines) {
        if (pick > picks) break;
        if (!treadles.empty() && treadles.back() > PEDALS) return false;
        if (!weave.rising && treadles.size() > 1) return false;
    }
    return true;
}

// The file's own tie-up and treadling, a sinking one inverted over the shafts
// and treadles in use. Ties of treadles beyond 16, which no kept pick
// presses, change no crossing and are left out.
void copyTreadles(const GivenWeave& weave, int picks, Draft& draft) {
    for (int pedal = 1; pedal <= PEDALS; ++pedal) {
        ShaftSet ties = tiesOf(weave, pedal);
        if (!weave.rising && pedal <= weave.treadleSpan) ties ^= allShaftsOf(weave);
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if ((ties >> (harness - 1)) & 1u) draft.tieUp[harness][pedal] = 1;
        }
    }
    for (const auto& [pick, treadles] : weave.pickLines) {
        if (pick > picks) break;
        for (long long treadle : treadles) draft.treadling[pick][treadle] = 1;
    }
}

// The shafts each kept pick lifts.
std::vector<ShaftSet> liftsOf(const GivenWeave& weave, int picks) {
    std::vector<ShaftSet> lifted(static_cast<size_t>(picks), 0);
    for (int pick = 1; pick <= picks; ++pick) {
        const auto line = weave.pickLines.find(pick);
        const bool listed = line != weave.pickLines.end();
        if (weave.liftplan) {
            // A liftplan names the shafts of each pick, lifted or (sinking)
            // lowered.
            const ShaftSet named = listed ? shaftsOf(line->second) : 0;
            lifted[pick - 1] = weave.rising ? named : named ^ allShaftsOf(weave);
        } else if (listed && !line->second.empty()) {
            ShaftSet tied = 0;
            for (long long treadle : line->second) tied |= tiesOf(weave, treadle);
            lifted[pick - 1] = weave.rising ? tied : allShaftsOf(weave) & ~tied;
        }
    }
    return lifted;
}

}  // namespace

bool readGivenWeave(Reader& reader, GivenWeave& weave) {
    long long declaredShafts = 0;
    long long declaredTreadles = 0;
    if (!reader.optionalNumber("WEAVING", "Shafts", declaredShafts)) return false;
    if (!reader.optionalNumber("WEAVING", "Treadles", declaredTreadles)) return false;
    if (const std::string* shed = findValue(findSection(reader.ini, "WEAVING"), "Rising Shed")) {
        if (!parseBoolean(*shed, weave.rising)) return reader.fail("Rising Shed=" + *shed + " is neither true nor false");
    }
    // What [WEAVING] declares counts only where the draft can hold it: many
    // writers declare the size of their loom, not of the draft.
    int shaftSpan = declaredShafts <= HARNESSES ? static_cast<int>(declaredShafts) : 0;
    int treadleSpan = declaredTreadles <= PEDALS ? static_cast<int>(declaredTreadles) : 0;

    NumberedLines threading;
    if (!reader.numberedLines("THREADING", threading)) return false;
    if (!threadCount(reader, "WARP", threading, weave.ends, weave.endsText)) return false;
    long long highestThreaded = 0;
    std::string_view highestThreadedText;
    long long doubleEnd = 0;
    for (const auto& [end, shafts] : threading.lists) {
        if (end > weave.ends) break;
        const LineText& text = threading.texts.at(end);
        long long shaft = 0;
        for (size_t at = 0; at < shafts.size(); ++at) {
            const long long entry = shafts[at];
            if (entry == 0) continue;
            if (isAbove(entry, text.numbers[at], highestThreaded, highestThreadedText)) {
                highestThreaded = entry;
                highestThreadedText = text.numbers[at];
            }
            if (shaft != 0 && entry != shaft && doubleEnd == 0) doubleEnd = end;
            shaft = entry;
        }
        if (shaft != 0) weave.shaftOfEnd[end] = static_cast<int>(std::min<long long>(shaft, HARNESSES));
    }
    if (highestThreaded > HARNESSES) {
        return reader.fail("shaft " + spelled(highestThreaded, highestThreadedText) +
                           " is used; at most 16 shafts can be held");
    }
    if (doubleEnd != 0) {
        return reader.fail("end " + spelled(doubleEnd, threading.texts.at(doubleEnd).key) +
                           " is on more than one shaft");
    }
    shaftSpan = std::max(shaftSpan, static_cast<int>(highestThreaded));

    // A file with a treadling is read through it even when it carries a
    // liftplan too; the liftplan is then left unread.
    weave.liftplan = findSection(reader.ini, "TREADLING") == nullptr && findSection(reader.ini, "LIFTPLAN") != nullptr;
    NumberedLines picks;
    if (!reader.numberedLines(weave.liftplan ? "LIFTPLAN" : "TREADLING", picks)) return false;
    if (!threadCount(reader, "WEFT", picks, weave.picks, weave.picksText)) return false;
    weave.pickLines = std::move(picks.lists);
    for (auto line = weave.pickLines.begin(); line != weave.pickLines.end();) {
        if (line->first > weave.picks) {
            line = weave.pickLines.erase(line);
            continue;
        }
        std::vector<long long>& numbers = line->second;
        // No end lies on a shaft beyond 16, so lifting one changes nothing.
        std::erase_if(numbers, [&](long long entry) { return entry == 0 || (weave.liftplan && entry > HARNESSES); });
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        if (weave.liftplan) {
            shaftSpan = std::max(shaftSpan, highestShaft(shaftsOf(numbers)));
        } else {
            for (long long treadle : numbers) {
                if (treadle <= PEDALS) treadleSpan = std::max(treadleSpan, static_cast<int>(treadle));
            }
        }
        ++line;
    }

    if (!weave.liftplan) {
        NumberedLines tieUp;
        if (!reader.numberedLines("TIEUP", tieUp)) return false;
        for (const auto& [treadle, shafts] : tieUp.lists) {
            const ShaftSet set = shaftsOf(shafts);
            if (set == 0) continue;
            weave.tieUp[treadle] = set;
            shaftSpan = std::max(shaftSpan, highestShaft(set));
            if (treadle <= PEDALS) treadleSpan = std::max(treadleSpan, static_cast<int>(treadle));
        }
    }
    weave.shaftSpan = shaftSpan;
    weave.treadleSpan = treadleSpan;
    return true;
}

void buildWeave(const GivenWeave& weave, int ends, int picks, Draft& draft) {
    draft.threading[0] = static_cast<uint8_t>(ends);
    for (const auto& [end, shaft] : weave.shaftOfEnd) {
        if (end > ends) break;
        draft.threading[end] = static_cast<uint8_t>(shaft);
    }
    draft.treadling[0][0] = static_cast<uint8_t>(picks);
    if (keepsOwnTreadles(weave, picks)) {
        copyTreadles(weave, picks, draft);
    } else {
        pedalsFromLifts(liftsOf(weave, picks), draft);
    }
    for (int harness = HARNESSES; harness >= 1 && draft.tieUp[0][0] == 0; --harness) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            if (draft.tieUp[harness][pedal] != 0) draft.tieUp[0][0] = static_cast<int16_t>(harness);
        }
    }
}

}  // namespace wif
