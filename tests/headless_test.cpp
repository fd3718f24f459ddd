// The headless backend and its input script: what a test script can rely on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/end_requests.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "test_support.h"
#include "ui/surface.h"

namespace {

// A refused text is reported as a failure with the parser's message, but the test goes on with
// whatever events were filled in. Callers should therefore check the size before indexing.
std::vector<ScriptEvent> parse(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parseScript(text, events, error)) << error;
    return events;
}

// keyWaiting is asked before each read because a read from an empty buffer waits, and with the
// script used up it stops the run. Special keys appear as two entries, 0 and then their code: Left
// gives 0, 75.
std::vector<int> drainKeys(platform::Backend& backend) {
    std::vector<int> keys;
    while (backend.keyWaiting()) keys.push_back(backend.readKeyByte());
    return keys;
}

}  // namespace

// All keys named on one line go into a single event, in order. A character or control key is one
// byte and a special key is two, so "Home Up" becomes 0, 71, 0, 72. A quoted # is a key, while a
// bare one starts a comment.
TEST(ScriptParse, KeyWordsGiveBiosKeyBytes) {
    struct Case {
        const char* line;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"key 'a'", {'a'}},
        {"key ' '", {' '}},
        {"key '#'", {'#'}},
        {"key 13", {13}},
        {"key Enter Esc Tab Backspace Space", {13, 27, 9, 8, 32}},
        {"key Home Up PgUp Left Right", {0, 71, 0, 72, 0, 73, 0, 75, 0, 77}},
        {"key End Down PgDn Ins Del", {0, 79, 0, 80, 0, 81, 0, 82, 0, 83}},
        {"key F1 F10   # comment", {0, 59, 0, 68}},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events = parse(c.line);
        // This is an ASSERT because events[0] is read next.
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].kind, ScriptEventKind::Keys) << c.line;
        EXPECT_EQ(events[0].keyBytes, c.bytes) << c.line;
    }
}

TEST(ScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
    // Key names are case-sensitive, so "enter" is refused where "Enter" is accepted; 256 no longer
    // fits a key byte, idle needs a count of at least 1, and close takes no argument.
    for (const char* text : {"key enter", "key", "move 10", "click a b", "idle", "idle 0", "idle -1", "tick x",
                             "snap", "jump 1 2", "key 'a", "key 256", "close now"}) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parseScript(std::string("# first\n") + text, events, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(ScriptParse, TypeMakesOneEventPerCharacter) {
    // The text after "type " is taken literally, so the four events are a, b, the space and the #.
    std::vector<ScriptEvent> typed = parse("type ab #");
    ASSERT_EQ(typed.size(), 4u);
    EXPECT_EQ(typed[2].keyBytes, std::vector<unsigned char>{' '});
    EXPECT_EQ(typed[3].keyBytes, std::vector<unsigned char>{'#'}) << "no comment inside typed text";
}

class HeadlessInput : public HeadlessTest {};

TEST_F(HeadlessInput, KeysTypedTogetherLandTogetherAndADrainDropsThem) {
    // Each key line is used up by one wait. The first brings four bytes at once, 'a', 'b', 0 and
    // 75, and the second line stays back until the next wait.
    feed("key 'a' 'b' Left\nkey 'c'\n");
    platform::Backend& input = backend();
    EXPECT_FALSE(input.keyWaiting()) << "nothing arrives before the program waits";
    input.waitForInput();
    // Reading one key and flushing the rest drops the keys typed with it.
    EXPECT_EQ(input.readKeyByte(), 'a');
    EXPECT_EQ(drainKeys(input), (std::vector<int>{'b', 0, 75}));
    input.waitForInput();
    EXPECT_EQ(drainKeys(input), (std::vector<int>{'c'}));
}

TEST_F(HeadlessInput, TypedTextArrivesOneKeyPerWait) {
    feed("type hi\n");
    backend().waitForInput();
    EXPECT_EQ(drainKeys(backend()), (std::vector<int>{'h'}));
    backend().waitForInput();
    EXPECT_EQ(drainKeys(backend()), (std::vector<int>{'i'}));
}

TEST_F(HeadlessInput, PressAndReleaseOfAClickAreSeenAsTwoPolls) {
    // A single wait delivers both halves of the click, and each readMouse call then takes one of
    // them. A program that polls once per pass therefore cannot miss a short press.
    feed("click 100 200\n");
    platform::Backend& input = backend();
    ASSERT_NE(input.mouseReset(), 0);
    input.waitForInput();
    platform::MouseReading first = input.readMouse();
    platform::MouseReading second = input.readMouse();
    EXPECT_EQ(first.buttons & 1, 1);
    EXPECT_EQ(second.buttons & 1, 0);
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(second.y, 200);
    platform::MouseReading settled = input.readMouse();
    EXPECT_EQ(settled.buttons, 0) << "with nothing new the current state is read";
}

TEST_F(HeadlessInput, IdleCountsWaitsAndTickMovesTheVirtualClock) {
    // The idle line takes two waits that bring nothing. The ticks take none of their own: they run
    // at the third wait, 1 + 5 = 6 seconds, together with the key that follows them.
    feed("idle 2\ntick\ntick 5\nkey 'x'\n");
    platform::Backend& input = backend();
    EXPECT_EQ(input.clockSeconds(), 0);
    input.waitForInput();
    input.waitForInput();
    EXPECT_FALSE(input.keyWaiting());
    EXPECT_EQ(input.clockSeconds(), 0);
    input.waitForInput();  // the ticks run at this wait, before its input
    EXPECT_EQ(input.clockSeconds(), 6);
    EXPECT_EQ(drainKeys(input), (std::vector<int>{'x'}));
    // Sleeping moves the virtual clock on by one, so here it goes from 6 to 7.
    input.sleepUntilNextSecond();
    EXPECT_EQ(input.clockSeconds(), 7);
}

TEST_F(HeadlessInput, ACloseLineIsARequestMadeAtItsWait) {
    feed("key 'x'\nclose\n");
    platform::Backend& input = backend();
    input.waitForInput();
    EXPECT_EQ(drainKeys(input), (std::vector<int>{'x'}));
    EXPECT_FALSE(platform::closeRequested());
    // The close line has a wait to itself and types no key. closeRequested merely looks at the
    // request, whereas takeCloseRequest also clears it.
    input.waitForInput();
    EXPECT_FALSE(input.keyWaiting());
    EXPECT_TRUE(platform::takeCloseRequest());
    EXPECT_FALSE(platform::closeRequested()) << "taken once";
}

TEST_F(HeadlessInput, NoMouseDriverSwallowsPointerEvents) {
    useNoMouse();
    feed("click 10 10\nkey 'q'\n");
    // A zero from mouseReset means that no mouse driver is present; the button state must then
    // stay 0 even after the wait that reaches the scripted click.
    EXPECT_EQ(backend().mouseReset(), 0);
    backend().waitForInput();
    EXPECT_EQ(backend().readMouse().buttons, 0);
}

TEST_F(HeadlessInput, SnapWritesAPalettePngOfColourIndices) {
    // The colour value packs three levels from 0 to 63, with red lowest, green times 256 and blue
    // times 65536.
    setPaletteColour(9, 63 + 32 * 256 + 0 * 65536);
    setColour(9);
    // Both corners belong to the rectangle, which is why (12, 21) is expected to be coloured and
    // (13, 21) is not.
    fillRectangle(10, 20, 12, 21);
    setColour(15);
    // A line that ends where it starts draws one pixel, here the bottom right one of the 640 by
    // 480 picture.
    moveTo(639, 479);
    lineTo(639, 479);
    ScratchDirectory scratch;
    const std::string path = scratch.path("headless_snap.png");
    // The snapshot is taken during the wait that delivers the key, so everything has to be drawn
    // before that wait, and the file can be read once it returns.
    feed("snap " + path + "\nkey 'x'\n");
    backend().waitForInput();
    PaletteImage image;
    ASSERT_TRUE(readPaletteImage(path, image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.at(10, 20), 9);
    EXPECT_EQ(image.at(12, 21), 9);
    EXPECT_EQ(image.at(13, 21), 0);
    EXPECT_EQ(image.at(639, 479), 15);
    // Sixteen colours of three bytes each make 48; the ASSERT guards the indexing below.
    ASSERT_EQ(image.palette.size(), 48u);
    EXPECT_EQ(image.palette[9 * 3 + 0], 255);  // red level 63
    EXPECT_EQ(image.palette[9 * 3 + 1], 130);  // green level 32: 32 * 255 / 63 rounded
    EXPECT_EQ(image.palette[9 * 3 + 2], 0);
}

TEST_F(HeadlessInput, WaitingWithAnExhaustedScriptStopsThroughTheHandler) {
    feed("key 'a'\ntick 4\n");
    EXPECT_FALSE(stopsOnExhaustedScript([&] { backend().waitForInput(); })) << "the script still had a key";
    // The tick still belongs to the next wait; only then is the script found
    // exhausted, and the key already typed stays in the buffer.
    EXPECT_TRUE(stopsOnExhaustedScript([&] { backend().waitForInput(); }));
    EXPECT_EQ(backend().clockSeconds(), 4);
    // This read finds its key already in the buffer and needs no wait, so it succeeds although the
    // script is used up. It also empties the buffer, which makes the next read wait.
    EXPECT_EQ(backend().readKeyByte(), 'a');
    // A read that has to wait for its key stops the same way instead of hanging.
    EXPECT_TRUE(stopsOnExhaustedScript([&] { backend().readKeyByte(); }));
    EXPECT_TRUE(backend().scriptFinished());
}

TEST_F(HeadlessInput, AnUnexpectedlyExhaustedScriptFailsTheTestSayingSo) {
    auto waitPastTheEnd = [&] {
        // The exception that ends the wait is caught here so that the statement finishes normally
        // and the macro can examine the failure recorded on the way.
        try {
            backend().waitForInput();
        } catch (const ScriptExhausted&) {
        }
    };
    EXPECT_NONFATAL_FAILURE(waitPastTheEnd(), "the input script is exhausted while the program waits for input");
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process writes to stderr. The handlers are set inside the statements, so the change stays in the
// child and does not reach the tests that follow.
TEST_F(HeadlessInput, WithoutAHandlerThatStopsTheRunTheBackendAbortsSayingWhy) {
    // Whether there is no handler or one that returns, the wait must not come
    // back to a program that can only wait again.
    EXPECT_DEATH(
        {
            setScriptExhaustedHandler(nullptr);
            backend().waitForInput();
        },
        "tavelin: the input script is exhausted while the program waits for input");
    EXPECT_DEATH(
        {
            setScriptExhaustedHandler([] {});
            backend().waitForInput();
        },
        "tavelin: the input script is exhausted while the program waits for input");
}
