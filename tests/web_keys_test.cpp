// The page's key values as keyboard buffer bytes: the DOM's names for the
// named keys, single printable characters, and the keys that put nothing in
// the buffer. The mapping is plain C++, so it is tested here without a browser.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/web_keys.h"

namespace {

TEST(WebKeys, DomKeyValuesGiveTheBytesOfTheProgramsKeys) {
    struct Case {
        const char* key;
        int count;
        unsigned char first;
        unsigned char second;
    } cases[] = {
        {"Enter", 1, 13, 0},     {"Escape", 1, 27, 0},    {"Tab", 1, 9, 0},       {"Backspace", 1, 8, 0},
        {" ", 1, 32, 0},         {"a", 1, 'a', 0},        {"Y", 1, 'Y', 0},       {"~", 1, '~', 0},
        {"Home", 2, 0, 71},      {"ArrowUp", 2, 0, 72},   {"PageUp", 2, 0, 73},   {"ArrowLeft", 2, 0, 75},
        {"ArrowRight", 2, 0, 77}, {"End", 2, 0, 79},      {"ArrowDown", 2, 0, 80}, {"PageDown", 2, 0, 81},
        {"Insert", 2, 0, 82},    {"Delete", 2, 0, 83},    {"F1", 2, 0, 59},       {"F10", 2, 0, 68},
    };
    for (const Case& c : cases) {
        unsigned char bytes[2] = {99, 99};
        ASSERT_EQ(webKeyBytes(c.key, bytes), c.count) << c.key;
        EXPECT_EQ(bytes[0], c.first) << c.key;
        if (c.count == 2) {
            EXPECT_EQ(bytes[1], c.second) << c.key;
        }
    }
}

TEST(WebKeys, KeysTheBufferCannotHoldGiveNothing) {
    // Modifiers, keys the program has no use for, the keypad's Clear, F11 and
    // F12, a dead key, a non-ASCII character, a control character and nothing.
    for (const char* key : {"Shift", "Control", "CapsLock", "Clear", "F11", "F12", "Dead", "\xc3\xa9", "\x7f", ""}) {
        unsigned char bytes[2] = {99, 99};
        EXPECT_EQ(webKeyBytes(key, bytes), 0) << key;
        EXPECT_EQ(bytes[0], 99) << key;
    }
}

TEST(WebKeys, OnlyShiftTabLeavesTheScreen) {
    EXPECT_TRUE(webKeyLeavesScreen("Tab", true));
    // Tab alone is the program's; so are other shifted keys.
    EXPECT_FALSE(webKeyLeavesScreen("Tab", false));
    for (const char* key : {"Escape", "Enter", "ArrowLeft", "T", "F6"}) {
        EXPECT_FALSE(webKeyLeavesScreen(key, true)) << key;
    }
}

}  // namespace
