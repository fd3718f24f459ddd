// Text on its way to a terminal: control characters of every kind escaped,
// every other character, in any script, kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal_text.h"

namespace {

TEST(PrintableText, ControlCharactersAreEscapedAndOtherCharactersKept) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain name.wif: 3 ends", "plain name.wif: 3 ends"},
        {"\x1b[2J\x1b[Hconverted OK", "\\x1b[2J\\x1b[Hconverted OK"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tline\ncr\rbell\a", "tab\\x09line\\x0acr\\x0dbell\\x07"},
        {"del\x7f", "del\\x7f"},
        // C1 controls as UTF-8 and as lone bytes (CSI, 0x9B).
        {"\xc2\x9b" "31m \xc2\x85", "\\xc2\\x9b31m \\xc2\\x85"},
        {"\x9b" "31m", "\\x9b31m"},
        // Characters of other scripts stay; U+00A0 is the first after C1.
        {"Gewebe \xc3\xa9\xe2\x80\x94\xf0\x9f\xa7\xb6 \xc2\xa0", "Gewebe \xc3\xa9\xe2\x80\x94\xf0\x9f\xa7\xb6 \xc2\xa0"},
        // Broken UTF-8: a cut sequence, an overlong form, a surrogate, a lead
        // byte that never starts a character.
        {"\xe2\x80", "\\xe2\\x80"},
        {"\xc0\x8a", "\\xc0\\x8a"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf8\x88\x80\x80\x80", "\\xf8\\x88\\x80\\x80\\x80"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::printableText(c.text), c.shown) << c.shown;
}

}  // namespace
