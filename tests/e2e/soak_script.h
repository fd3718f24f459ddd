// Random input scripts for the soak test: keys, typed names, clicks, drags,
// pointer moves and clock ticks in the headless script language, drawn from
// a seeded generator so that a failing run can be replayed from its seed.
//
// The scripts never answer the exit question with "yes", so a run goes on
// until its script is used up: no 'y' or 'Y' is ever typed (the Yarn menu is
// still reached by clicks on its label), and the pointer never goes near the
// question's "Y", which stands in the same place whether the question comes
// from the menu bar or from the Files menu.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace soak {

// Where the exit question's "Y" is, with a margin: x 520..567, y 80..127.
inline bool nearExitYes(int x, int y) { return x >= 520 && x < 568 && y >= 80 && y < 128; }

class ScriptGenerator {
public:
    explicit ScriptGenerator(uint32_t seed) : random(seed) {}

    // A script of `events` input events (a drag counts once per line it
    // writes), one per line.
    std::string script(int events) {
        std::string text;
        int written = 0;
        while (written < events) written += event(text);
        return text;
    }

private:
    int below(int limit) { return static_cast<int>(random() % static_cast<uint32_t>(limit)); }

    // The menu bar and menus' hot keys, and the keys the dialogs, the name
    // field, the colour sequences and the editor read.
    std::string anyKey() {
        static const char* const NAMED[] = {"Enter", "Esc",  "Tab",  "Backspace", "Space", "Home", "End",
                                            "Up",    "Down", "Left", "Right",     "PgUp",  "PgDn", "Ins",
                                            "Del",   "F1",   "F2",   "F5",        "F10"};
        static const char HOT_KEYS[] = "tcdsfaekhnopwgmbiuxrlTCDSF0123456789+-";
        const int choice = below(10);
        if (choice < 4) return NAMED[below(sizeof NAMED / sizeof NAMED[0])];
        if (choice < 9) return std::to_string(static_cast<int>(HOT_KEYS[below(sizeof HOT_KEYS - 1)]));
        // Any other byte a keyboard can give, but never a "yes".
        int code = 1 + below(255);
        while (code == 'y' || code == 'Y') code = 1 + below(255);
        return std::to_string(code);
    }

    // A name for the file dialogs: mostly a valid one from a small set, so
    // that saves meet files saved before, sometimes too long or with
    // characters a name cannot hold.
    std::string name() {
        static const char* const NAMES[] = {"A", "SOAK", "b-2", "draft_1", "LONGNAME", "zz", "start", "x9"};
        if (below(5) != 0) return NAMES[below(sizeof NAMES / sizeof NAMES[0])];
        static const char CHARACTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXZabcdefghijklmnopqrstuvwxz0123456789-_.*/";
        std::string text;
        for (int length = 1 + below(12); length > 0; --length) text += CHARACTERS[below(sizeof CHARACTERS - 1)];
        return text;
    }

    // A pointer position: half of them on the menu bar's two rows, where the
    // labels are, the rest anywhere on the screen.
    void point(int& x, int& y) {
        do {
            x = below(640);
            y = below(2) == 0 ? below(32) : below(480);
        } while (nearExitYes(x, y));
    }

    std::string at(const char* verb) {
        int x, y;
        point(x, y);
        return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }

    // A command walked through on purpose, since random keys seldom spell
    // one out: back to the menu bar (Esc answers an exit question "no"), then
    // a menu, an item and what its dialog asks for. Returns its lines.
    int command(std::string& text) {
        static const char* const WALKS[] = {
            "key 'f'\nkey 's'\ntype @\nkey Enter\nkey Enter\n",  // save, replacing
            "key 'f'\nkey 's'\ntype @\nkey Enter\nkey 'n'\n",    // save, keeping the old file
            "key 'f'\nkey 'o'\ntype @\nkey Enter\n",
            "key 'f'\nkey 'o'\nkey PgDn\nkey PgUp\nkey Enter\n",
            "key 'f'\nkey 'n'\n",
            "key 'f'\nkey 'p'\n",
            "key 'f'\nkey 'p' Esc\n",
            "key 'd'\nkey 'i'\n",
            "key 'd'\nkey 'o'\n",
            "key 'd'\nkey 'b'\n",
            "key 'd'\nkey 'f'\n",
            "key 'd'\nkey '1'\n",
            "key 's'\nkey 'p'\nkey 'h'\nkey 'w'\nkey 'g'\nkey 'n'\nkey 'k'\n",
            "key 's'\nkey 'm'\n",
            "key 's'\nkey 'd'\n",
            "key 's'\nkey 'c'\nkey Right\nkey Right\nkey Enter\n",
            "key 'c'\nkey 'h'\nkey Up\nkey Right\nkey Enter\n",
            "key 'c'\nkey 'a'\ntype 1234\nkey Enter\nkey Enter\n",
            "key 'c'\nkey 'e'\nkey 'n'\ntype 8765\nkey Enter\nkey Enter\n",
            "key 't'\nkey Space\nkey Right\nkey Enter\nkey Tab\nkey Ins\nkey Tab\nkey Space\n",
            "key 't'\nkey Del\nkey Tab\nkey Space\nkey Esc\nkey Esc\n",
        };
        std::string walk = "key Esc\nkey Esc\nkey Esc\n";
        walk += WALKS[below(sizeof WALKS / sizeof WALKS[0])];
        const size_t at = walk.find('@');
        if (at != std::string::npos) walk.replace(at, 1, name());
        // A click on the bar's " Yarn  " label opens the menu no key may.
        if (below(6) == 0) walk += "click 150 8\nkey 'a'\nkey Right\nkey Enter\n";
        text += walk;
        int lines = 0;
        for (char c : walk) lines += c == '\n';
        return lines;
    }

    // Writes one event, or a short run of them; returns how many lines.
    int event(std::string& text) {
        const int choice = below(100);
        if (choice < 6) return command(text);
        if (choice < 45) {
            text += "key " + anyKey();
            // Now and then two keys typed together, so that a check that does
            // not wait (Esc during a printout) finds one.
            if (below(8) == 0) text += " " + anyKey();
            text += "\n";
            return 1;
        }
        if (choice < 55) {
            text += "type " + name() + "\n";
            return 1;
        }
        if (choice < 75) {
            text += at("click");
            return 1;
        }
        if (choice < 83) {
            // A drag: pressed, moved while held, released elsewhere.
            text += at("press");
            int lines = 2;
            for (int moves = below(4); moves > 0; --moves, ++lines) text += at("move");
            text += at("release");
            return lines;
        }
        if (choice < 88) {
            text += at("move");
            return 1;
        }
        if (choice < 94) {
            text += "idle " + std::to_string(1 + below(4)) + "\n";
            return 1;
        }
        text += "tick " + std::to_string(1 + below(3)) + "\n";
        return 1;
    }

    std::mt19937 random;
};

}  // namespace soak
