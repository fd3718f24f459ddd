// Reading a WIF text into a draft: the weave first, then the colours, all
// into a local draft that replaces the caller's only when everything fitted.
#include "draft/wif_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "draft/draft.h"
#include "draft/ini_text.h"

namespace {

// Numbers larger than this are all the same to the reader: far beyond every
// limit, yet small enough that sums and products stay inside an int.
constexpr long long NUMBER_CEILING = 1000000000;
constexpr int MAX_LEVEL = 63;

// Parses a whole number of up to the ceiling (larger ones are clipped to it);
// false when `text` is not one.
bool parseNumber(std::string_view text, long long& number) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = std::min(number * 10 + (c - '0'), NUMBER_CEILING);
    }
    if (negative) number = -number;
    return true;
}

// A comma-separated list of numbers; an empty text is an empty list.
bool parseNumberList(std::string_view text, std::vector<long long>& numbers) {
    numbers.clear();
    if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
    while (true) {
        size_t comma = text.find(',');
        long long number = 0;
        if (!parseNumber(text.substr(0, comma), number)) return false;
        numbers.push_back(number);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// The lines of one data section ([THREADING], [TIEUP], ...) with a number for
// a key, each as its list of numbers. Keys that are not positive numbers mean
// nothing to a draft and are skipped.
struct NumberedLines {
    std::map<long long, std::vector<long long>> lines;
    long long highestKey = 0;
    // The texts the numbers were read from, for messages.
    std::map<long long, std::string_view> keyTexts;
    std::map<long long, std::string_view> valueTexts;
    std::string_view highestKeyText;
};

struct Reader {
    const IniText& ini;
    std::string& reason;

    bool fail(std::string why) {
        reason = std::move(why);
        return false;
    }

    bool numberedLines(const char* sectionName, NumberedLines& result) {
        const IniSection* section = findSection(ini, sectionName);
        if (section == nullptr) return true;
        for (const auto& [key, value] : *section) {
            long long number = 0;
            if (!parseNumber(key, number) || number < 1) continue;
            std::vector<long long> list;
            if (!parseNumberList(value, list)) {
                return fail("[" + normalisedName(sectionName) + "] " + key + "=" + value + " is not a list of numbers");
            }
            for (long long entry : list) {
                if (entry < 0) return fail("[" + normalisedName(sectionName) + "] " + key + " holds a negative number");
            }
            result.lines[number] = std::move(list);
            result.keyTexts[number] = key;
            result.valueTexts[number] = value;
            if (number >= result.highestKey) {
                result.highestKey = number;
                result.highestKeyText = key;
            }
        }
        return true;
    }

    // The text of a key's value, or nothing when the key is absent.
    std::string_view valueText(const char* sectionName, const char* key) const {
        const std::string* value = findValue(findSection(ini, sectionName), key);
        return value == nullptr ? std::string_view() : std::string_view(*value);
    }

    // An optional number; `number` keeps its value when the key is absent.
    bool optionalNumber(const char* sectionName, const char* key, long long& number) {
        const std::string* value = findValue(findSection(ini, sectionName), key);
        if (value == nullptr) return true;
        if (!parseNumber(*value, number) || number < 0) {
            return fail(std::string(key) + "=" + *value + " in [" + normalisedName(sectionName) +
                        "] is not a number");
        }
        return true;
    }
};

bool parseBoolean(std::string_view text, bool& value) {
    std::string word = normalisedName(text);
    if (word == "true" || word == "on" || word == "yes" || word == "1") {
        value = true;
        return true;
    }
    if (word == "false" || word == "off" || word == "no" || word == "0") {
        value = false;
        return true;
    }
    return false;
}

using ShaftSet = uint32_t;  // bit s - 1 for shaft s

std::string number(long long value) { return std::to_string(value); }

// A number for a message, as the file has it: one at the ceiling may have
// been clipped there, so its digits are taken from `text`, the value or the
// comma-separated list it was read from, where it is the first number that
// reaches the ceiling.
std::string shown(long long value, std::string_view text) {
    if (value < NUMBER_CEILING && value > -NUMBER_CEILING) return number(value);
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        long long parsed = 0;
        if (parseNumber(entry, parsed) && parsed == value) {
            while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
            while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
            return std::string(entry);
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return number(value);
}

// The weave as the draft holds it: shaft of each end, shafts of each pedal,
// pedals of each pick.
struct Weave {
    int ends = 0;
    int picks = 0;
    std::array<uint8_t, MAX_ENDS + 1> shaftOfEnd{};
    std::array<ShaftSet, PEDALS + 1> shaftsOfPedal{};
    std::array<uint32_t, MAX_PICKS + 1> pedalsOfPick{};  // bit q - 1 for pedal q
};

// The count of a list: "Threads" when given, else the highest line listed.
bool threadCount(Reader& reader, const char* section, const NumberedLines& listed, const char* what, int& count) {
    long long threads = -1;
    if (!reader.optionalNumber(section, "Threads", threads)) return false;
    std::string_view text = reader.valueText(section, "Threads");
    if (threads < 0) {
        threads = listed.highestKey;
        text = listed.highestKeyText;
    }
    if (threads > MAX_ENDS) {
        return reader.fail("the draft has " + shown(threads, text) + " " + what + "; at most 254 can be held");
    }
    count = static_cast<int>(threads);
    return true;
}

// The draft needs pedals where a liftplan names shafts: every distinct set of
// lifted shafts becomes a pedal of its own, in the order of first use.
bool pedalsFromLifts(Reader& reader, const std::array<ShaftSet, MAX_PICKS + 1>& lifted, Weave& weave) {
    std::vector<ShaftSet> pedals;
    weave.shaftsOfPedal.fill(0);
    for (int pick = 1; pick <= weave.picks; ++pick) {
        weave.pedalsOfPick[pick] = 0;
        if (lifted[pick] == 0) continue;
        auto found = std::find(pedals.begin(), pedals.end(), lifted[pick]);
        if (found == pedals.end()) {
            if (pedals.size() == PEDALS) {
                return reader.fail("more than 16 different sets of shafts are lifted; at most 16 treadles can be held");
            }
            pedals.push_back(lifted[pick]);
            found = pedals.end() - 1;
        }
        weave.pedalsOfPick[pick] = 1u << (found - pedals.begin());
    }
    for (size_t pedal = 0; pedal < pedals.size(); ++pedal) weave.shaftsOfPedal[pedal + 1] = pedals[pedal];
    return true;
}

bool readWeave(Reader& reader, Weave& weave) {
    long long declaredShafts = 0;
    long long declaredTreadles = 0;
    if (!reader.optionalNumber("WEAVING", "Shafts", declaredShafts)) return false;
    if (!reader.optionalNumber("WEAVING", "Treadles", declaredTreadles)) return false;
    if (declaredShafts > HARNESSES) {
        return reader.fail("the draft has " + shown(declaredShafts, reader.valueText("WEAVING", "Shafts")) +
                           " shafts; at most 16 can be held");
    }
    if (declaredTreadles > PEDALS) {
        return reader.fail("the draft has " + shown(declaredTreadles, reader.valueText("WEAVING", "Treadles")) +
                           " treadles; at most 16 can be held");
    }
    bool rising = true;
    if (const std::string* shed = findValue(findSection(reader.ini, "WEAVING"), "Rising Shed")) {
        if (!parseBoolean(*shed, rising)) return reader.fail("Rising Shed=" + *shed + " is neither true nor false");
    }
    auto tooManyShafts = [&](long long shaft, std::string_view text) {
        return reader.fail("shaft " + shown(shaft, text) + " is used; at most 16 shafts can be held");
    };
    auto tooManyTreadles = [&](long long treadle, std::string_view text) {
        return reader.fail("treadle " + shown(treadle, text) + " is used; at most 16 treadles can be held");
    };
    int shaftsInUse = static_cast<int>(declaredShafts);
    int treadlesInUse = static_cast<int>(declaredTreadles);
    auto shaftSet = [&](const std::vector<long long>& shafts, std::string_view text, ShaftSet& set) {
        set = 0;
        for (long long shaft : shafts) {
            if (shaft > HARNESSES) return tooManyShafts(shaft, text);
            if (shaft == 0) continue;
            set |= ShaftSet{1} << (shaft - 1);
            shaftsInUse = std::max(shaftsInUse, static_cast<int>(shaft));
        }
        return true;
    };

    NumberedLines threading;
    if (!reader.numberedLines("THREADING", threading)) return false;
    if (!threadCount(reader, "WARP", threading, "ends", weave.ends)) return false;
    for (const auto& [end, shafts] : threading.lines) {
        if (end > weave.ends) break;
        ShaftSet set = 0;
        if (!shaftSet(shafts, threading.valueTexts.at(end), set)) return false;
        if ((set & (set - 1)) != 0) return reader.fail("end " + number(end) + " is on more than one shaft");
        weave.shaftOfEnd[end] = static_cast<uint8_t>(set == 0 ? 0 : std::countr_zero(set) + 1);
    }

    // A file with a treadling is read through it even when it carries a
    // liftplan too; the liftplan is then left unread.
    const bool useLiftplan = findSection(reader.ini, "TREADLING") == nullptr &&
                             findSection(reader.ini, "LIFTPLAN") != nullptr;
    NumberedLines treadling;
    NumberedLines liftplan;
    if (!reader.numberedLines(useLiftplan ? "LIFTPLAN" : "TREADLING", useLiftplan ? liftplan : treadling)) {
        return false;
    }
    const NumberedLines& picks = useLiftplan ? liftplan : treadling;
    if (!threadCount(reader, "WEFT", picks, "picks", weave.picks)) return false;

    if (!useLiftplan) {
        NumberedLines tieUp;
        if (!reader.numberedLines("TIEUP", tieUp)) return false;
        for (const auto& [treadle, shafts] : tieUp.lines) {
            ShaftSet set = 0;
            if (!shaftSet(shafts, tieUp.valueTexts.at(treadle), set)) return false;
            if (set == 0) continue;
            if (treadle > PEDALS) return tooManyTreadles(treadle, tieUp.keyTexts.at(treadle));
            weave.shaftsOfPedal[treadle] = set;
            treadlesInUse = std::max(treadlesInUse, static_cast<int>(treadle));
        }
        for (const auto& [pick, treadles] : treadling.lines) {
            if (pick > weave.picks) break;
            for (long long treadle : treadles) {
                if (treadle > PEDALS) return tooManyTreadles(treadle, treadling.valueTexts.at(pick));
                if (treadle == 0) continue;
                weave.pedalsOfPick[pick] |= 1u << (treadle - 1);
                treadlesInUse = std::max(treadlesInUse, static_cast<int>(treadle));
            }
        }
        if (rising) return true;
        const ShaftSet allShafts = (ShaftSet{1} << shaftsInUse) - 1;
        const auto firstPick = weave.pedalsOfPick.begin() + 1;
        const bool onePerPick = std::all_of(firstPick, firstPick + weave.picks,
                                            [](uint32_t pedals) { return std::popcount(pedals) <= 1; });
        if (onePerPick) {
            for (int pedal = 1; pedal <= treadlesInUse; ++pedal) weave.shaftsOfPedal[pedal] ^= allShafts;
            return true;
        }
        // Treadles pressed together in a sinking shed lower every shaft tied
        // to any of them, which no rising tie-up of the same treadles gives:
        // such a pick becomes a lift of its own, as from a liftplan.
        std::array<ShaftSet, MAX_PICKS + 1> lifted{};
        for (int pick = 1; pick <= weave.picks; ++pick) {
            ShaftSet lowered = 0;
            for (int pedal = 1; pedal <= PEDALS; ++pedal) {
                if ((weave.pedalsOfPick[pick] >> (pedal - 1)) & 1u) lowered |= weave.shaftsOfPedal[pedal];
            }
            lifted[pick] = weave.pedalsOfPick[pick] == 0 ? 0 : allShafts & ~lowered;
        }
        return pedalsFromLifts(reader, lifted, weave);
    }

    // A liftplan names the shafts of each pick, lifted or (sinking) lowered.
    std::array<ShaftSet, MAX_PICKS + 1> lifted{};
    for (const auto& [pick, shafts] : liftplan.lines) {
        if (pick > weave.picks) break;
        if (!shaftSet(shafts, liftplan.valueTexts.at(pick), lifted[pick])) return false;
    }
    if (!rising) {
        const ShaftSet allShafts = (ShaftSet{1} << shaftsInUse) - 1;
        for (int pick = 1; pick <= weave.picks; ++pick) lifted[pick] ^= allShafts;
    }
    return pedalsFromLifts(reader, lifted, weave);
}

// Colours: the table's entries as 6-bit levels, and the colour of each thread
// as a table entry (0: none given).
struct ThreadColours {
    std::map<long long, PaletteEntry> table;
    std::vector<long long> warp;  // [0] unused
    std::vector<long long> weft;
};

bool readTable(Reader& reader, ThreadColours& colours) {
    const char* palette = "COLOR PALETTE";
    long long low = 0;
    long long high = 255;
    if (const std::string* range = findValue(findSection(reader.ini, palette), "Range")) {
        std::vector<long long> bounds;
        if (!parseNumberList(*range, bounds) || bounds.size() != 2) {
            return reader.fail("colour Range=" + *range + " is not two numbers");
        }
        low = bounds[0];
        high = bounds[1];
        if (high <= low) return reader.fail("colour Range=" + *range + " holds no colours");
    }
    if (const std::string* form = findValue(findSection(reader.ini, palette), "Form")) {
        if (normalisedName(*form) != "rgb") return reader.fail("colour Form=" + *form + " is not RGB");
    }
    const IniSection* table = findSection(reader.ini, "COLOR TABLE");
    if (table == nullptr) return true;
    for (const auto& [key, value] : *table) {
        long long entry = 0;
        if (!parseNumber(key, entry) || entry < 1) continue;
        std::vector<long long> levels;
        if (!parseNumberList(value, levels) || levels.size() != 3) {
            return reader.fail("colour " + key + "=" + value + " is not three numbers");
        }
        auto scaled = [&](long long level) {
            level = std::clamp(level, low, high);
            return static_cast<uint8_t>(
                std::lround(static_cast<double>(level - low) * MAX_LEVEL / static_cast<double>(high - low)));
        };
        colours.table[entry] = {scaled(levels[0]), scaled(levels[1]), scaled(levels[2])};
    }
    return true;
}

bool readThreadColours(Reader& reader, const char* threadSection, const char* coloursSection, int count,
                       const char* what, std::vector<long long>& colours, const ThreadColours& known) {
    long long fallback = 0;
    if (!reader.optionalNumber(threadSection, "Color", fallback)) return false;
    NumberedLines lines;
    if (!reader.numberedLines(coloursSection, lines)) return false;
    colours.assign(static_cast<size_t>(count) + 1, fallback);
    for (const auto& [thread, entries] : lines.lines) {
        if (thread > count) break;
        if (!entries.empty()) colours[thread] = entries.front();
    }
    for (int thread = 1; thread <= count; ++thread) {
        long long colour = colours[thread];
        if (colour != 0 && known.table.count(colour) == 0) {
            const auto line = lines.lines.find(thread);
            const std::string_view text = line != lines.lines.end() && !line->second.empty()
                                              ? lines.valueTexts.at(thread)
                                              : reader.valueText(threadSection, "Color");
            return reader.fail(std::string(what) + " " + number(thread) + " has colour " + shown(colour, text) +
                               ", which the colour table lacks");
        }
    }
    return true;
}

int distance(const PaletteEntry& a, const PaletteEntry& b) {
    auto square = [](int d) { return d * d; };
    return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

// Which colour index each table entry in use becomes, with the palette
// entries it fills; the notice tells of merged colours.
void mapColours(const ThreadColours& colours, std::map<long long, int>& indexOf, Palette& palette,
                std::string& notice) {
    const bool direct = colours.table.size() <= PALETTE_ENTRIES &&
                        std::all_of(colours.table.begin(), colours.table.end(),
                                    [](const auto& item) { return item.first <= PALETTE_ENTRIES; });
    if (direct) {
        for (const auto& [entry, colour] : colours.table) {
            palette[entry - 1] = colour;
            indexOf[entry] = FIRST_YARN_COLOUR + static_cast<int>(entry) - 1;
        }
        return;
    }
    std::vector<long long> used;  // in order of first use
    std::map<long long, int> uses;
    for (const std::vector<long long>* list : {&colours.warp, &colours.weft}) {
        for (size_t thread = 1; thread < list->size(); ++thread) {
            long long colour = (*list)[thread];
            if (colour == 0) continue;
            if (uses[colour]++ == 0) used.push_back(colour);
        }
    }
    std::vector<long long> kept = used;
    if (kept.size() > PALETTE_ENTRIES) {
        std::stable_sort(kept.begin(), kept.end(), [&](long long a, long long b) { return uses[a] > uses[b]; });
        kept.resize(PALETTE_ENTRIES);
        std::stable_partition(used.begin(), used.end(), [&](long long colour) {
            return std::find(kept.begin(), kept.end(), colour) != kept.end();
        });
        kept.assign(used.begin(), used.begin() + PALETTE_ENTRIES);
        notice = number(static_cast<long long>(used.size())) + " colours are used; the " +
                 number(static_cast<long long>(used.size()) - PALETTE_ENTRIES) +
                 " least used were each replaced by the nearest of the 8 kept";
    }
    for (size_t slot = 0; slot < kept.size(); ++slot) {
        palette[slot] = colours.table.at(kept[slot]);
        indexOf[kept[slot]] = FIRST_YARN_COLOUR + static_cast<int>(slot);
    }
    for (long long colour : used) {
        if (indexOf.count(colour) != 0) continue;
        size_t nearest = 0;
        for (size_t slot = 1; slot < kept.size(); ++slot) {
            if (distance(colours.table.at(colour), palette[slot]) <
                distance(colours.table.at(colour), palette[nearest])) {
                nearest = slot;
            }
        }
        indexOf[colour] = FIRST_YARN_COLOUR + static_cast<int>(nearest);
    }
}

// The shortest repeat of `cells` whose length divides their number: drawn
// repeating, it colours every thread as the whole list does.
int shortestRepeat(const std::vector<uint8_t>& cells) {
    const int count = static_cast<int>(cells.size());
    for (int length = 1; length < count; ++length) {
        if (count % length != 0) continue;
        bool repeats = true;
        for (int at = length; at < count && repeats; ++at) repeats = cells[at] == cells[at - length];
        if (repeats) return length;
    }
    return count;
}

template <size_t N>
void storeSequence(const std::vector<uint8_t>& cells, std::array<uint8_t, N>& sequence) {
    const int length = shortestRepeat(cells);
    sequence[0] = static_cast<uint8_t>(length);
    std::copy(cells.begin(), cells.begin() + length, sequence.begin() + 1);
}

}  // namespace

bool looksLikeWif(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    return findSection(parseIniText(text), "WIF") != nullptr;
}

int readWif(std::string_view text, Draft& draft, std::string& reason, std::string& notice) {
    notice.clear();
    if (text.find('\0') != std::string_view::npos) {
        reason = "the file is not text";
        return 0;
    }
    const IniText ini = parseIniText(text);
    Reader reader{ini, reason};
    if (findSection(ini, "WIF") == nullptr) {
        reason = "the file has no [WIF] section";
        return 0;
    }
    Weave weave;
    if (!readWeave(reader, weave)) return 0;
    ThreadColours colours;
    if (!readTable(reader, colours)) return 0;
    if (!readThreadColours(reader, "WARP", "WARP COLORS", weave.ends, "end", colours.warp, colours)) return 0;
    if (!readThreadColours(reader, "WEFT", "WEFT COLORS", weave.picks, "pick", colours.weft, colours)) return 0;

    Draft result = draft;
    clearDraft(result);
    result.reserved = 0;
    std::string merged;
    std::map<long long, int> indexOf;
    mapColours(colours, indexOf, result.palette, merged);

    result.threading[0] = static_cast<uint8_t>(weave.ends);
    for (int end = 1; end <= weave.ends; ++end) result.threading[end] = weave.shaftOfEnd[end];
    for (int pedal = 1; pedal <= PEDALS; ++pedal) {
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if ((weave.shaftsOfPedal[pedal] >> (harness - 1)) & 1u) {
                result.tieUp[harness][pedal] = 1;
                result.tieUp[0][0] = static_cast<int16_t>(std::max<int>(result.tieUp[0][0], harness));
            }
        }
    }
    result.treadling[0][0] = static_cast<uint8_t>(weave.picks);
    for (int pick = 1; pick <= weave.picks; ++pick) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            result.treadling[pick][pedal] = static_cast<uint8_t>((weave.pedalsOfPick[pick] >> (pedal - 1)) & 1u);
        }
    }

    auto indices = [&](const std::vector<long long>& threadColours, int fallback) {
        std::vector<uint8_t> cells;
        for (size_t thread = 1; thread < threadColours.size(); ++thread) {
            long long colour = threadColours[thread];
            cells.push_back(static_cast<uint8_t>(colour == 0 ? fallback : indexOf.at(colour)));
        }
        return cells;
    };
    std::vector<uint8_t> warpCells = indices(colours.warp, DEFAULT_WARP_COLOUR);
    std::vector<uint8_t> weftCells = indices(colours.weft, DEFAULT_WEFT_COLOUR);
    const bool plain =
        std::all_of(warpCells.begin(), warpCells.end(), [](uint8_t c) { return c == DEFAULT_WARP_COLOUR; }) &&
        std::all_of(weftCells.begin(), weftCells.end(), [](uint8_t c) { return c == DEFAULT_WEFT_COLOUR; });
    result.multiColors = plain ? 0 : 1;
    if (!plain) {
        storeSequence(warpCells, result.warpColors);
        storeSequence(weftCells, result.weftColors);
    }
    draft = result;
    notice = merged;
    return 1;
}
