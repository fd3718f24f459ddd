// The colours of a WIF text: the colour table and the thread colours as the
// file gives them, and the draft's eight colours and colour sequences made
// from the threads that are kept.
#include <algorithm>
#include <cmath>

#include "draft/colour_distance.h"
#include "draft/draft_fit.h"
#include "draft/wif_parts.h"

namespace wif {

namespace {

constexpr int MAX_LEVEL = 63;

std::string number(long long value) { return std::to_string(value); }

bool readTable(Reader& reader, GivenColours& colours) {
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
        colours.tableTexts[entry] = key;
    }
    return true;
}

bool readThreadColours(Reader& reader, const char* threadSection, const char* coloursSection, long long count,
                       long long& fallback, std::string_view& fallbackText, std::map<long long, long long>& listed,
                       std::map<long long, std::string_view>& listedTexts) {
    if (!reader.optionalNumber(threadSection, "Color", fallback, &fallbackText)) return false;
    NumberedLines lines;
    if (!reader.numberedLines(coloursSection, lines)) return false;
    for (const auto& [thread, entries] : lines.lists) {
        if (thread > count) break;
        if (entries.empty()) continue;
        listed[thread] = entries.front();
        listedTexts[thread] = lines.texts.at(thread).numbers.front();
    }
    return true;
}

// The text a thread's colour was read from: its own listed colour, or else
// the side's "Color".
std::string_view colourTextOf(const std::map<long long, std::string_view>& listedTexts, std::string_view fallbackText,
                              long long thread) {
    const auto found = listedTexts.find(thread);
    return found == listedTexts.end() ? fallbackText : found->second;
}

// The table entry that stands in for `missing`, a colour the table lacks: the
// side's own colour when the table has it, else the entry whose number is
// nearest (the lower of two as near), else none (0).
long long standIn(const GivenColours& colours, long long missing, long long sideDefault) {
    if (colours.table.count(sideDefault) != 0) return sideDefault;
    if (colours.table.empty()) return 0;
    const auto above = colours.table.lower_bound(missing);
    if (above == colours.table.begin()) return above->first;
    const auto below = std::prev(above);
    if (above == colours.table.end()) return below->first;
    return above->first - missing < missing - below->first ? above->first : below->first;
}

// The kept threads' colours, a colour the table lacks replaced by its stand-in;
// the notice names how many threads that touched and the first of them.
void replaceMissing(const GivenColours& colours, std::vector<long long>& warp, std::vector<long long>& weft,
                    std::vector<std::string>& notices) {
    long long replaced = 0;
    std::string first;
    auto replaceIn = [&](std::vector<long long>& list, long long sideDefault,
                         const std::map<long long, std::string_view>& listedTexts, std::string_view defaultText,
                         const char* what) {
        for (size_t thread = 1; thread < list.size(); ++thread) {
            const long long colour = list[thread];
            if (colour == 0 || colours.table.count(colour) != 0) continue;
            const long long replacement = standIn(colours, colour, sideDefault);
            list[thread] = replacement;
            if (replaced++ == 0) {
                const std::string_view text = colourTextOf(listedTexts, defaultText, static_cast<long long>(thread));
                first = std::string(what) + " " + number(static_cast<long long>(thread)) + ": colour " +
                        spelled(colour, text) +
                        (replacement == 0 ? " was dropped"
                                          : " became colour " + spelled(replacement, colours.tableTexts.at(replacement)));
            }
        }
    };
    replaceIn(warp, colours.warpDefault, colours.warpTexts, colours.warpDefaultText, "end");
    replaceIn(weft, colours.weftDefault, colours.weftTexts, colours.weftDefaultText, "pick");
    if (replaced == 0) return;
    notices.push_back("colours the colour table lacks were replaced on " + number(replaced) +
                      (replaced == 1 ? " thread (" : " threads (the first, ") + first + ")");
}

// Which kept palette slot looks nearest to `colour`: the least CIE76
// difference, taken to a millionth so that equal differences compare equal
// on every machine; of equally near slots the first wins.
size_t nearestSlot(const PaletteEntry& colour, const Palette& palette, size_t slots) {
    size_t nearest = 0;
    long long nearestDifference = 0;
    for (size_t slot = 0; slot < slots; ++slot) {
        const long long difference = std::llround(colourDifference(colour, palette[slot]) * 1e6);
        if (slot == 0 || difference < nearestDifference) {
            nearest = slot;
            nearestDifference = difference;
        }
    }
    return nearest;
}

// Which colour index each table entry in use becomes, with the palette
// entries it fills; a notice tells of merged colours.
void mapColours(const GivenColours& colours, const std::vector<long long>& warp, const std::vector<long long>& weft,
                std::map<long long, int>& indexOf, Palette& palette, std::vector<std::string>& notices) {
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
    std::vector<long long> used;  // in order of first use, warp ends first
    std::map<long long, int> uses;
    for (const std::vector<long long>* list : {&warp, &weft}) {
        for (size_t thread = 1; thread < list->size(); ++thread) {
            const long long colour = (*list)[thread];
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
        const long long merged = static_cast<long long>(used.size()) - PALETTE_ENTRIES;
        notices.push_back(number(static_cast<long long>(used.size())) + " colours are used; the " + number(merged) +
                          (merged == 1 ? " least used was replaced" : " least used were each replaced") +
                          " by the nearest of the 8 kept");
    }
    for (size_t slot = 0; slot < kept.size(); ++slot) {
        palette[slot] = colours.table.at(kept[slot]);
        indexOf[kept[slot]] = FIRST_YARN_COLOUR + static_cast<int>(slot);
    }
    for (long long colour : used) {
        if (indexOf.count(colour) != 0) continue;
        indexOf[colour] = FIRST_YARN_COLOUR + static_cast<int>(nearestSlot(colours.table.at(colour), palette, kept.size()));
    }
}

// The shortest sequence that, repeated, gives `cells`. Drawn repeating, it
// colours every thread as the whole list does, and a sequence the weaver
// typed comes back as typed once the threads show it whole twice. A list
// that does not repeat is kept whole.
template <size_t N>
void storeSequence(const std::vector<uint8_t>& cells, std::array<uint8_t, N>& sequence) {
    const int length = shortestPeriod(std::vector<int>(cells.begin(), cells.end()));
    sequence[0] = static_cast<uint8_t>(length);
    std::copy(cells.begin(), cells.begin() + length, sequence.begin() + 1);
}

long long colourOf(const std::map<long long, long long>& listed, long long fallback, long long thread) {
    const auto found = listed.find(thread);
    return found == listed.end() ? fallback : found->second;
}

}  // namespace

bool readGivenColours(Reader& reader, long long ends, long long picks, GivenColours& colours) {
    return readTable(reader, colours) &&
           readThreadColours(reader, "WARP", "WARP COLORS", ends, colours.warpDefault, colours.warpDefaultText,
                             colours.warp, colours.warpTexts) &&
           readThreadColours(reader, "WEFT", "WEFT COLORS", picks, colours.weftDefault, colours.weftDefaultText,
                             colours.weft, colours.weftTexts);
}

long long warpColourOf(const GivenColours& colours, long long end) {
    return colourOf(colours.warp, colours.warpDefault, end);
}

long long weftColourOf(const GivenColours& colours, long long pick) {
    return colourOf(colours.weft, colours.weftDefault, pick);
}

void buildColours(const GivenColours& colours, int ends, int picks, Draft& draft, std::vector<std::string>& notices) {
    std::vector<long long> warp(static_cast<size_t>(ends) + 1, 0);  // [0] unused
    std::vector<long long> weft(static_cast<size_t>(picks) + 1, 0);
    for (int end = 1; end <= ends; ++end) warp[end] = warpColourOf(colours, end);
    for (int pick = 1; pick <= picks; ++pick) weft[pick] = weftColourOf(colours, pick);
    replaceMissing(colours, warp, weft, notices);
    std::map<long long, int> indexOf;
    mapColours(colours, warp, weft, indexOf, draft.palette, notices);

    auto indices = [&](const std::vector<long long>& threadColours, int fallback) {
        std::vector<uint8_t> cells;
        for (size_t thread = 1; thread < threadColours.size(); ++thread) {
            const long long colour = threadColours[thread];
            cells.push_back(static_cast<uint8_t>(colour == 0 ? fallback : indexOf.at(colour)));
        }
        return cells;
    };
    const std::vector<uint8_t> warpCells = indices(warp, DEFAULT_WARP_COLOUR);
    const std::vector<uint8_t> weftCells = indices(weft, DEFAULT_WEFT_COLOUR);
    // The draft draws its colour sequences unless every end comes out in
    // colour index 8 and every pick in 15, the colours it draws without them.
    const bool plain =
        std::all_of(warpCells.begin(), warpCells.end(), [](uint8_t c) { return c == DEFAULT_WARP_COLOUR; }) &&
        std::all_of(weftCells.begin(), weftCells.end(), [](uint8_t c) { return c == DEFAULT_WEFT_COLOUR; });
    draft.multiColors = plain ? 0 : 1;
    if (!plain) {
        storeSequence(warpCells, draft.warpColors);
        storeSequence(weftCells, draft.weftColors);
    }
}

}  // namespace wif
