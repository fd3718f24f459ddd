/*
 * Turns a script's text into a list of events and reads that text from a file or standard input.
 * parseScript takes one line at a time, splits it into words, and lets the first word choose which
 * fields of the event are filled and checked. The helpers only answer true or false; parseScript
 * adds the line number and the reason. Parsing stops at the first bad line, and the events already
 * appended stay in the list.
 */
#include "platform/headless/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/key_names.h"

namespace {

// Splits the words of a line; a quoted character ('a', ' ', '#') is one word,
// and '#' outside quotes ends the line.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '\'') {
            // The closing quote must stand exactly two places on. In "key 'a" the quote is at 4
            // and the length is 6, so 4 + 2 reaches the end and the line is refused.
            if (i + 2 >= line.size() || line[i + 2] != '\'') return false;
            // The quotes stay on the word, so that parseKey can tell the character '7' from the
            // number 7.
            words.push_back(line.substr(i, 3));
            i += 3;
        } else {
            // The word runs to the next white space, so a '#' or a quote inside it is kept: a#b is
            // one word.
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return true;
}

bool parseNumber(const std::string& word, int& value) {
    // strtol would turn an empty word into 0 with end at the terminator, which would pass the
    // check below.
    if (word.empty()) return false;
    char* end = nullptr;
    long parsed = std::strtol(word.c_str(), &end, 10);
    // Trailing characters such as the x in 12x are refused. A number too large for long comes back
    // as the nearest limit of long, so the range check refuses it too, and the cast to int cannot
    // lose anything.
    if (*end != '\0' || parsed < -100000 || parsed > 100000) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Appends the bytes of one key, trying a quoted character, then a name, then a decimal code. '7'
// gives byte 55, Up gives 0 and 72, and 7 gives byte 7. Nothing is appended when the word is none
// of these.
bool parseKey(const std::string& word, std::vector<unsigned char>& bytes) {
    if (word.size() == 3 && word[0] == '\'' && word[2] == '\'') {
        bytes.push_back(static_cast<unsigned char>(word[1]));
        return true;
    }
    if (const platform::NamedKey* named = platform::findNamedKey(word)) {
        unsigned char pair[2];
        int count = platform::keyStrokeBytes(named->key, pair);
        bytes.insert(bytes.end(), pair, pair + count);
        return true;
    }
    int code = 0;
    if (parseNumber(word, code) && code >= 0 && code <= 255) {
        bytes.push_back(static_cast<unsigned char>(code));
        return true;
    }
    return false;
}

// A failure on the second number leaves event.x already set, which does no harm because the caller
// then drops the event. Positions are not checked against the screen here.
bool parsePoint(const std::vector<std::string>& words, ScriptEvent& event) {
    return words.size() == 3 && parseNumber(words[1], event.x) && parseNumber(words[2], event.y);
}

}  // namespace

// Appends to events without clearing it, and touches error only on failure.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    std::istringstream input(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        // getline removes only the newline, so a line ending in CR LF would otherwise carry the CR
        // into the text of "type".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Returns false so that a caller can set the message and leave in one statement.
        auto fail = [&](const char* why) {
            error = "script line " + std::to_string(lineNumber) + ": " + why + ": " + line;
            return false;
        };
        // "type" takes the rest of the line literally, '#' and spaces included.
        if (line.rfind("type ", 0) == 0) {
            // "type ab" makes two events of one byte each, while "key 'a' 'b'" makes one event
            // holding both bytes. The prefix must start the line and include the space; otherwise
            // the line is split into words and refused as an unknown event.
            for (char c : line.substr(5)) {
                ScriptEvent event;
                event.keyBytes.push_back(static_cast<unsigned char>(c));
                event.line = lineNumber;
                events.push_back(event);
            }
            continue;
        }
        std::vector<std::string> words;
        if (!splitWords(line, words)) return fail("unclosed quoted character");
        // Blank and comment lines give no event but still count in lineNumber.
        if (words.empty()) continue;
        const std::string& verb = words[0];
        ScriptEvent event;
        event.line = lineNumber;
        if (verb == "key") {
            if (words.size() < 2) return fail("key needs at least one key");
            for (size_t i = 1; i < words.size(); ++i) {
                if (!parseKey(words[i], event.keyBytes)) return fail("unknown key");
            }
        } else if (verb == "move" || verb == "press" || verb == "release" || verb == "click") {
            if (!parsePoint(words, event)) return fail("expected two pixel coordinates");
            if (verb == "move") {
                event.kind = ScriptEventKind::MouseMove;
            } else if (verb == "press") {
                event.kind = ScriptEventKind::MousePress;
            } else if (verb == "release") {
                event.kind = ScriptEventKind::MouseRelease;
            } else {
                event.kind = ScriptEventKind::MouseClick;
            }
        } else if (verb == "idle") {
            event.kind = ScriptEventKind::Idle;
            // "idle 0" would let no wait pass; such a line is a slip in the script.
            if (words.size() != 2 || !parseNumber(words[1], event.count) || event.count < 1)
                return fail("idle needs a count of at least one wait");
        } else if (verb == "tick") {
            event.kind = ScriptEventKind::Tick;
            // Set before the check, so a bare "tick" keeps 1. "tick 0" is accepted, unlike "idle
            // 0".
            event.count = 1;
            if (words.size() > 2 || (words.size() == 2 && (!parseNumber(words[1], event.count) || event.count < 0)))
                return fail("tick takes a number of seconds");
        } else if (verb == "snap") {
            event.kind = ScriptEventKind::Snap;
            if (words.size() != 2) return fail("snap needs one file name");
            event.file = words[1];
        } else if (verb == "close") {
            event.kind = ScriptEventKind::Close;
            if (words.size() != 1) return fail("close takes nothing more");
        } else {
            return fail("unknown event");
        }
        events.push_back(event);
    }
    return true;
}

// If the open fails, text is left as it was. If a later read fails, text holds the part read so
// far, so it is only complete when the result is true.
bool readScriptFile(const std::string& path, std::string& text) {
    // Read with the system's own calls: a directory, or a read that fails
    // halfway, is then a plain failure rather than an exception. A pipe
    // (standard input, a shell's <(...)) is read to its end like a file.
    const int descriptor = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status;
    bool readable = ::fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode);
    text.clear();
    char buffer[4096];
    while (readable) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A count of 0 is the end of the input, a negative one a real error.
            readable = count == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    // Standard input belongs to the whole process and stays open.
    if (descriptor != STDIN_FILENO) ::close(descriptor);
    return readable;
}
