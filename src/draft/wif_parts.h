// The pieces the WIF reader is made of, shared by its sources only: reading
// numbers and numbered lines, the weave as the file gives it (any number of
// ends and picks) and its colours, and bringing the part that is kept into a
// draft.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draft/draft.h"
#include "draft/ini_text.h"

namespace wif {

// Parses a whole number (larger ones are all the same to the reader and are
// clipped to a billion); false when `text` is not one.
[[nodiscard]] bool parseNumber(std::string_view text, long long& number);

// `number`, parsed from `text`, as a message quotes it: a clipped number as
// the file has it (without the blanks around it), any other as the number.
std::string spelled(long long number, std::string_view text);

// Whether `number`, parsed from `text`, is above `other`, parsed from
// `otherText`; two numbers clipped alike are told apart by their digits.
[[nodiscard]] bool isAbove(long long number, std::string_view text, long long other, std::string_view otherText);

// A comma-separated list of whole numbers; an empty text is an empty list.
// `texts`, when given, gets the text of each number.
[[nodiscard]] bool parseNumberList(std::string_view text, std::vector<long long>& numbers,
                     std::vector<std::string_view>* texts = nullptr);

// true/on/yes/1 and false/off/no/0, in any case.
[[nodiscard]] bool parseBoolean(std::string_view text, bool& value);

// A measure such as "0.0625" or "0,0625" (a comma for the decimal point, as
// some writers put it); nothing when `text` is not one.
std::optional<double> parseMeasure(std::string_view text);

// Numbered lists: the number before '=' to the list after it.
using NumberLists = std::map<long long, std::vector<long long>>;

// What one numbered line was read from, for messages: its key and the text
// of each number of its list.
struct LineText {
    std::string_view key;
    std::vector<std::string_view> numbers;
};

// The numbered lines of one data section, beside the texts they were read
// from, and the highest key. The texts are views into the reader's sections.
struct NumberedLines {
    NumberLists lists;
    std::map<long long, LineText> texts;
    long long highestKey = 0;
    std::string_view highestKeyText;
};

// The reading of one text: the sections, and the reason of a refusal.
struct Reader {
    const IniText& ini;
    std::string& reason;

    // Sets the reason; returns false, so that a check can end with it.
    bool fail(std::string why);

    // The lines of `section` whose key is a positive number, each as its list
    // of numbers; keys that are not positive numbers mean nothing to a draft
    // and are skipped. Refused: a value that is not a list of numbers, or
    // holds a negative one.
    [[nodiscard]] bool numberedLines(const char* section, NumberedLines& lines);

    // An optional number of at least 0; `number` keeps its value, and `text`
    // (when given) is left alone, when the key is absent. `text` gets the
    // value the number was read from.
    [[nodiscard]] bool optionalNumber(const char* section, const char* key, long long& number, std::string_view* text = nullptr);
};

using ShaftSet = uint32_t;  // bit s - 1 for shaft s

// The weave as the file gives it, before anything is kept.
struct GivenWeave {
    long long ends = 0;  // "Threads" of [WARP], or else the highest end listed
    long long picks = 0;
    // What `ends` and `picks` were read from, for messages.
    std::string_view endsText;
    std::string_view picksText;
    std::map<long long, int> shaftOfEnd;  // ends listed with a shaft (1..16)
    bool liftplan = false;                // the picks name shafts, not treadles
    bool rising = true;
    // Each listed pick's treadles (or, from a liftplan, shafts up to 16),
    // without 0, sorted, each once.
    NumberLists pickLines;
    std::map<long long, ShaftSet> tieUp;  // treadles tied to at least one shaft
    // The shafts and treadles a sinking shed is inverted over: those declared
    // in [WEAVING] (when the draft can hold them) or used, whichever is more.
    int shaftSpan = 0;
    int treadleSpan = 0;
};

// Reads the threading, the tie-up and the treadling or liftplan. Refused:
// more than 16 shafts threaded, an end on two shafts, numbers that are not
// numbers; no limit on the number of ends or picks is checked here.
[[nodiscard]] bool readGivenWeave(Reader& reader, GivenWeave& weave);

// Fills the threading, tie-up and treadling of `draft` (cleared before) from
// the first `ends` ends and `picks` picks of `weave`, each at most 254. The
// tie-up and treadling are kept as the file has them when its treadles fit in
// 16 pedals; otherwise every distinct lift becomes a pedal when 16 pedals
// hold them, or else each pedal is tied to one shaft and a pick presses the
// pedals of the shafts it lifts.
void buildWeave(const GivenWeave& weave, int ends, int picks, Draft& draft);

// The colours as the file gives them: the table's entries as 6-bit levels,
// and each side's default colour and listed thread colours (table entries).
struct GivenColours {
    std::map<long long, PaletteEntry> table;
    long long warpDefault = 0;
    long long weftDefault = 0;
    std::map<long long, long long> warp;  // ends listed in [WARP COLORS]
    std::map<long long, long long> weft;  // picks listed in [WEFT COLORS]
    // What the numbers above were read from, for messages: each table
    // entry's number, each side's "Color" and each listed thread's colour.
    std::map<long long, std::string_view> tableTexts;
    std::string_view warpDefaultText;
    std::string_view weftDefaultText;
    std::map<long long, std::string_view> warpTexts;
    std::map<long long, std::string_view> weftTexts;
};

// Reads the palette's range and form, the colour table and the thread
// colours of `ends` ends and `picks` picks. Refused: a range that holds no
// colours, a form other than RGB, table entries that are not three numbers.
[[nodiscard]] bool readGivenColours(Reader& reader, long long ends, long long picks, GivenColours& colours);

// The colour table entry of an end or a pick (0: none), as listed or else the
// side's default.
long long warpColourOf(const GivenColours& colours, long long end);
long long weftColourOf(const GivenColours& colours, long long pick);

// Fills the palette, the colour sequences and multiColors of `draft` from the
// colours of the first `ends` ends and `picks` picks; adds a line to
// `notices` for colours the table lacks and for colours merged into others.
void buildColours(const GivenColours& colours, int ends, int picks, Draft& draft, std::vector<std::string>& notices);

// Reads "Units", "Spacing" and "Thickness" of [WARP] and [WEFT] into `yarn`
// at `pixelsPerInch` (draft/yarn_measures.h); a side without them, or with
// units other than inches, centimetres or decipoints, keeps its geometry.
void readYarn(const IniText& ini, int pixelsPerInch, YarnGeometry& yarn);

}  // namespace wif
