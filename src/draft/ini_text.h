// The text of an INI-style file (as WIF files are written): named sections of
// "key=value" lines. Reading is lenient, as files written by many programs
// need: section and key names are found without regard to case or to spaces
// around them, a line starting with ';' is a comment, a key's value ends at
// a ';' that follows it, spaces around '=' are dropped, a key given twice
// keeps its last value, a section given twice is one section, and a line
// without '=' or before the first section is ignored. Lines may end in CR LF,
// LF or CR alone, and a UTF-8 byte-order mark at the start is passed over.
#pragma once

#include <map>
#include <string>
#include <string_view>

// One section: its keys, in lower case, to their trimmed values.
using IniSection = std::map<std::string, std::string>;

struct IniText {
    // Sections by their name in lower case.
    std::map<std::string, IniSection> sections;
};

// Splits `text` into sections and keys as described above.
IniText parseIniText(std::string_view text);

// The section named `name` (any case), or nullptr when the text has none.
const IniSection* findSection(const IniText& text, std::string_view name);

// The value of `key` (any case) in `section`, or nullptr when it is absent.
// A null section has no keys.
const std::string* findValue(const IniSection* section, std::string_view key);

// `text` in lower case (ASCII letters only) without the spaces and tabs
// around it.
std::string normalisedName(std::string_view text);
