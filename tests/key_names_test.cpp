// The one table of named keys: the names scripts use, the bytes each key puts
// in the keyboard buffer, and the program's key codes derived from them.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_names.h"
#include "ui/key_codes.h"

namespace {

// The key code the program reads for a key whose buffer bytes these are.
int keyCodeOf(const platform::NamedKey& named) {
    unsigned char bytes[2];
    int count = platform::keyStrokeBytes(named.key, bytes);
    return count == 2 ? EXTENDED_KEY_OFFSET + bytes[1] : bytes[0];
}

TEST(KeyNames, EveryNameGivesTheKeyCodeTheProgramHasAlwaysUsed) {
    // The numbers are written out: menus and dialogs compare key codes with
    // them, so they must never move.
    struct Case {
        const char* name;
        int keyCode;
        int value;
    } cases[] = {
        {"Backspace", KEY_BACKSPACE, 8}, {"Tab", KEY_TAB, 9},          {"Enter", KEY_ENTER, 13},
        {"Esc", KEY_ESC, 27},            {"Space", KEY_SPACE, 32},     {"Home", KEY_HOME, 193},
        {"Up", KEY_UP, 194},             {"PgUp", KEY_PGUP, 195},      {"Left", KEY_LEFT, 197},
        {"Right", KEY_RIGHT, 199},       {"End", KEY_END, 201},        {"Down", KEY_DOWN, 202},
        {"PgDn", KEY_PGDN, 203},         {"Ins", KEY_INS, 204},        {"Del", KEY_DEL, 205},
        {"F1", KEY_F1, 181},             {"F2", KEY_F1 + 1, 182},      {"F9", KEY_F1 + 8, 189},
        {"F10", KEY_F1 + 9, 190},
    };
    for (const Case& c : cases) {
        const platform::NamedKey* named = platform::findNamedKey(c.name);
        ASSERT_NE(named, nullptr) << c.name;
        EXPECT_EQ(c.keyCode, c.value) << c.name;
        EXPECT_EQ(keyCodeOf(*named), c.value) << c.name;
    }
}

TEST(KeyNames, ExtendedKeysGiveZeroThenTheirScanCodeAndCharactersOneByte) {
    unsigned char bytes[2] = {99, 99};
    EXPECT_EQ(platform::keyStrokeBytes(platform::extendedKey(platform::SCAN_F10), bytes), 2);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 68);
    bytes[1] = 99;
    EXPECT_EQ(platform::keyStrokeBytes(platform::plainKey(platform::CHAR_ESC), bytes), 1);
    EXPECT_EQ(bytes[0], 27);
    EXPECT_EQ(bytes[1], 99) << "a plain character writes one byte only";
}

TEST(KeyNames, NamesAreUniqueAndMatchedExactly) {
    for (int i = 0; i < platform::NAMED_KEY_COUNT; ++i) {
        const platform::NamedKey& key = platform::NAMED_KEYS[i];
        EXPECT_EQ(platform::findNamedKey(key.name), &key) << key.name;
        EXPECT_NE((key.key.character == 0), (key.key.scanCode == 0)) << key.name << " is one kind of key";
    }
    EXPECT_EQ(platform::NAMED_KEY_COUNT, 25);
    for (const char* name : {"enter", "ESC", "F11", "F0", "", "Enter "}) {
        EXPECT_EQ(platform::findNamedKey(name), nullptr) << '"' << name << '"';
    }
}

TEST(KeyNames, AKeyCodeIsCalledByItsNameOrItsCharacter) {
    const struct {
        int key;
        const char* name;
    } cases[] = {
        {KEY_ESC, "Esc"}, {KEY_SPACE, "Space"}, {KEY_HOME, "Home"}, {KEY_DEL, "Del"},  {KEY_F1 + 9, "F10"},
        {'x', "X"},       {'X', "X"},           {'5', "5"},         {'-', "-"},        {7, ""},
        {127, ""},        {KEY_F1 + 10, ""},    {-64, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCodeName(c.key), c.name) << c.key;
}

}  // namespace
