/*
 * Collects reset functions under a layer and a name and runs them by layer, then name, whatever
 * order they were registered in.
 */
#include "platform/record_resets.h"

#include <algorithm>

namespace platform {

bool RecordResets::add(RecordLayer layer, const char* name, RecordReset reset) {
    entries.push_back({layer, name, reset});
    return true;
}

std::vector<RecordResets::Entry> RecordResets::ordered() const {
    std::vector<Entry> list = entries;
    // Entries equal in both layer and name keep their order of registration.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.name < b.name;
    });
    return list;
}

void RecordResets::runAll() const {
    // The loop walks a sorted copy, so a reset registered during the run waits for the next one.
    for (const Entry& entry : ordered()) entry.reset();
}

std::vector<std::string> RecordResets::names() const {
    std::vector<std::string> list;
    for (const Entry& entry : ordered()) list.push_back(entry.name);
    return list;
}

RecordResets& recordResets() {
    // Made on first call, so registrations during static initialisation find it ready.
    static RecordResets list;
    return list;
}

bool registerRecordReset(RecordLayer layer, const char* name, RecordReset reset) {
    return recordResets().add(layer, name, reset);
}

}  // namespace platform
