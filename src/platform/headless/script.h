// The input script of the headless backend: one event per line, '#' starts a
// comment (outside a quoted character).
//
//   key K [K ...]     keys typed together; K is 'c', a decimal code or a name
//   type TEXT         each character of TEXT as its own key, one per wait
//   move X Y / press X Y / release X Y / click X Y
//   idle N            N waits pass with nothing new (N at least 1)
//   tick [N]          the virtual clock moves N seconds on (default 1)
//   snap FILE         write the screen as an 8-bit palette PNG
//   close             the window system asks the window to close
#pragma once

#include <string>
#include <vector>

// A click is one event that hands the driver two state changes, press and
// release, at the same wait.
enum class ScriptEventKind { Keys, MouseMove, MousePress, MouseRelease, MouseClick, Idle, Tick, Snap, Close };

struct ScriptEvent {
    ScriptEventKind kind = ScriptEventKind::Keys;
    std::vector<unsigned char> keyBytes;  // Keys: bytes for the keyboard buffer
    int x = 0, y = 0;                     // mouse events
    int count = 0;                        // Idle: waits, Tick: seconds
    std::string file;                     // Snap
    int line = 0;                         // where it came from, for messages
};

// Parses a whole script. On a bad line it returns false and sets `error` to a
// message naming the line; `events` then holds what came before it.
[[nodiscard]] bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

// Reads a script from a file, or from standard input for "-". False when it
// cannot be opened or read to its end (a directory, a read error).
[[nodiscard]] bool readScriptFile(const std::string& path, std::string& text);
