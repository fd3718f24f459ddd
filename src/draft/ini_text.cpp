// Splitting an INI-style text into sections and keys.
#include "draft/ini_text.h"

#include <cctype>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The next line of `text` from `at`, without its line end; `at` moves past
// the line end (CR LF, LF or CR alone).
std::string_view nextLine(std::string_view text, size_t& at) {
    size_t start = at;
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        at = text.size();
        return text.substr(start);
    }
    at = end + 1;
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    return text.substr(start, end - start);
}

}  // namespace

std::string normalisedName(std::string_view text) {
    std::string name(trimmed(text));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

IniText parseIniText(std::string_view text) {
    IniText result;
    IniSection* current = nullptr;
    // Editors that save UTF-8 often put a byte-order mark before the first
    // line; it is no part of the text.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    size_t at = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    while (at < text.size()) {
        std::string_view line = trimmed(nextLine(text, at));
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // A header without its closing bracket opens no section; the keys
            // under it would belong to nothing, so they are dropped.
            current = close == std::string_view::npos ? nullptr
                                                      : &result.sections[normalisedName(line.substr(1, close - 1))];
            continue;
        }
        size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) continue;
        std::string key = normalisedName(line.substr(0, equals));
        if (key.empty()) continue;
        std::string_view value = line.substr(equals + 1);
        value = trimmed(value.substr(0, value.find(';')));
        (*current)[key] = std::string(value);
    }
    return result;
}

const IniSection* findSection(const IniText& text, std::string_view name) {
    auto found = text.sections.find(normalisedName(name));
    return found == text.sections.end() ? nullptr : &found->second;
}

const std::string* findValue(const IniSection* section, std::string_view key) {
    if (section == nullptr) return nullptr;
    auto found = section->find(normalisedName(key));
    return found == section->end() ? nullptr : &found->second;
}
