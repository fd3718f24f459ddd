// The values of a WIF text: numbers, lists, booleans, measures, and the
// numbered lines of its data sections.
#include <algorithm>

#include "draft/wif_parts.h"

namespace wif {

namespace {

// Numbers larger than this are all the same to the reader: far beyond every
// limit, yet small enough that sums and products stay inside a long long.
constexpr long long NUMBER_CEILING = 1000000000;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Blanks around the number are allowed, but not between the sign and the digits, and a leading '+'
// is refused. On false, `number` may already hold 0 or the digits read so far, so callers must not
// use it then.
bool parseNumber(std::string_view text, long long& number) {
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Clipping at every digit keeps the product far from overflow, and a clipped value stays
        // clipped: 12345678901 reaches 1234567890 at its tenth digit, becomes 1000000000, and the
        // eleventh digit leaves it there. The loop still runs to the end so that a later non-digit
        // is refused.
        number = std::min(number * 10 + (c - '0'), NUMBER_CEILING);
    }
    if (negative) number = -number;
    return true;
}

std::string spelled(long long number, std::string_view text) {
    const bool clipped = number >= NUMBER_CEILING || number <= -NUMBER_CEILING;
    text = trimmed(text);
    return clipped && !text.empty() ? std::string(text) : std::to_string(number);
}

// Numbers below the ceiling are compared by value alone; the texts matter only when both sides
// stand at the ceiling, where 20000000000 and 3000000000 have become equal.
bool isAbove(long long number, std::string_view text, long long other, std::string_view otherText) {
    if (number != other || number < NUMBER_CEILING) return number > other;
    // Both were clipped, so both are whole numbers of digits alone: without
    // their leading zeros, the longer is the larger, and of two as long the
    // one that sorts later.
    auto digits = [](std::string_view spelling) {
        spelling = trimmed(spelling);
        // `find_first_not_of` gives npos for a text that is empty or all zeros; the minimum turns
        // that into removing the whole text.
        spelling.remove_prefix(std::min(spelling.find_first_not_of('0'), spelling.size()));
        return spelling;
    };
    const std::string_view a = digits(text);
    const std::string_view b = digits(otherText);
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

// The entries of `texts` are untrimmed views into the caller's text, which must outlive them. On
// false, both lists hold the numbers before the bad one.
bool parseNumberList(std::string_view text, std::vector<long long>& numbers, std::vector<std::string_view>* texts) {
    numbers.clear();
    if (texts != nullptr) texts->clear();
    // A blank text has to be caught here because `parseNumber` refuses one; for the same reason
    // "1,,2" and "1,2," are refused.
    if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
    while (true) {
        const size_t comma = text.find(',');
        long long number = 0;
        if (!parseNumber(text.substr(0, comma), number)) return false;
        numbers.push_back(number);
        if (texts != nullptr) texts->push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool parseBoolean(std::string_view text, bool& value) {
    const std::string word = normalisedName(text);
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

// No sign is accepted. ".5" and "5." both pass, while "." alone fails for want of a digit.
std::optional<double> parseMeasure(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    double scale = 0;  // 0 before the decimal point, then the worth of the next digit
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = std::min(value * 10 + (c - '0'), static_cast<double>(NUMBER_CEILING));
            } else {
                // For "0,0625" the digits after the comma add 0, 0.06, 0.002 and 0.0005. A second
                // point or comma finds `scale` no longer 0 and is refused.
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if ((c == '.' || c == ',') && scale == 0) {
            scale = 0.1;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return value;
}

bool Reader::fail(std::string why) {
    reason = std::move(why);
    return false;
}

bool Reader::numberedLines(const char* sectionName, NumberedLines& lines) {
    lines = {};
    const IniSection* section = findSection(ini, sectionName);
    if (section == nullptr) return true;
    for (const auto& [key, value] : *section) {
        long long number = 0;
        if (!parseNumber(key, number) || number < 1) continue;
        std::vector<long long> list;
        // These views point into the strings held by `ini`, so they stay valid as long as its
        // sections are unchanged.
        LineText text{key, {}};
        if (!parseNumberList(value, list, &text.numbers)) {
            return fail("[" + normalisedName(sectionName) + "] " + key + "=" + value + " is not a list of numbers");
        }
        if (std::any_of(list.begin(), list.end(), [](long long entry) { return entry < 0; })) {
            return fail("[" + normalisedName(sectionName) + "] " + key + " holds a negative number");
        }
        // Keys that parse alike, such as "01" and "1", share one entry, and the one later in text
        // order replaces the other.
        lines.lists[number] = std::move(list);
        lines.texts[number] = std::move(text);
        // The section is walked in text order, where "10" comes before "2", so the last key seen
        // need not be the highest.
        if (isAbove(number, key, lines.highestKey, lines.highestKeyText)) {
            lines.highestKey = number;
            lines.highestKeyText = key;
        }
    }
    return true;
}

bool Reader::optionalNumber(const char* sectionName, const char* key, long long& number, std::string_view* text) {
    const std::string* value = findValue(findSection(ini, sectionName), key);
    if (value == nullptr) return true;
    // A key that is present with an empty value is refused, unlike an absent one.
    if (!parseNumber(*value, number) || number < 0) {
        return fail(std::string(key) + "=" + *value + " in [" + normalisedName(sectionName) + "] is not a number");
    }
    if (text != nullptr) *text = *value;
    return true;
}

}  // namespace wif
