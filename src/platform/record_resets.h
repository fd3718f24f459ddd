// The program-wide records' way back to their start values. Each record
// registers the function that resets it where the record itself is defined,
// so a record cannot be missing from a list kept somewhere else; resetting
// the program runs the whole list.
//
// Registration happens while the program's static objects are made, in an
// order the linker chooses. The list is therefore run in an order of its own:
// layer by layer from the bottom, and within a layer by name, so a reset that
// builds on the records of a lower layer finds them at their start values.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The layers, bottom to top, as far as their records need an order.
enum class RecordLayer { PLATFORM, UI, DRAFT, RENDER, COLOUR, FEATURE, SHELL };

using RecordReset = void (*)();

// An ordered list of resets. The program has one (recordResets); a test may
// make its own.
class RecordResets {
public:
    // Adds `reset` under `name`, which names the record in a listing. Always
    // true, so that the result can initialise a static object.
    bool add(RecordLayer layer, const char* name, RecordReset reset);
    // Runs every reset in order: by layer from the bottom, then by name.
    void runAll() const;
    // The names in the order runAll runs them.
    std::vector<std::string> names() const;

private:
    struct Entry {
        RecordLayer layer;
        std::string name;
        RecordReset reset;
    };
    std::vector<Entry> ordered() const;
    std::vector<Entry> entries;
};

// The program's list. It is made on first use, so records may register from
// any static initialiser.
RecordResets& recordResets();

// Registers `reset` in the program's list; for a static initialiser beside the
// record:
//   [[maybe_unused]] const bool registered =
//       platform::registerRecordReset(platform::RecordLayer::DRAFT, "draft", resetDraftState);
bool registerRecordReset(RecordLayer layer, const char* name, RecordReset reset);

}  // namespace platform
