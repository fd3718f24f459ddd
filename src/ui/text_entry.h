// Whether the program is reading typed text: a name in a file dialog or the
// colour numbers of a sequence. Only the readers of typed text mark it; a
// page on a touch screen reads the mark to bring up a text field and its
// on-screen keyboard while the program waits for the text.
#pragma once

// Marks the program as reading typed text for as long as it lives. Marks
// may nest; the program reads text while any of them lives.
struct TextEntry {
    TextEntry();
    ~TextEntry();
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;
};

// True while a TextEntry lives.
[[nodiscard]] bool readingTypedText();

// Forgets every mark (tests and a program started afresh begin without one).
void resetTextEntry();
