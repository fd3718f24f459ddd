// Keeping whole repeats of a list too long for the draft record.
#include "draft/draft_fit.h"

#include <algorithm>

namespace {

std::string part(const char* what, const KeptThreads& list, std::string_view spelled) {
    const std::string total = spelled.empty() ? std::to_string(list.total) : std::string(spelled);
    std::string text = std::string(what) + " 1-" + std::to_string(list.kept) + " of " + total;
    if (list.repeat > 0) {
        // The division is exact, because keepThreads sets `kept` to a multiple of `repeat`.
        const int repeats = list.kept / list.repeat;
        text += " (" + std::to_string(repeats) + (repeats == 1 ? " repeat" : " repeats") + " of " +
                std::to_string(list.repeat) + ")";
    }
    return text;
}

}  // namespace

// The border table of string matching gives the period at once, in time
// linear in the length.
int shortestPeriod(const std::vector<int>& kinds) {
    const int count = static_cast<int>(kinds.size());
    if (count == 0) return 0;
    // border[i] is the length of the longest proper prefix of entries 0..i that is also their
    // suffix.
    std::vector<int> border(static_cast<size_t>(count), 0);
    for (int at = 1; at < count; ++at) {
        int length = border[at - 1];
        while (length > 0 && kinds[at] != kinds[length]) length = border[length - 1];
        if (kinds[at] == kinds[length]) ++length;
        border[at] = length;
    }
    // For 1 2 3 1 2 3 1 the last border is 4, so the period is 7 - 4 = 3.
    return count - border[count - 1];
}

KeptThreads keepThreads(const std::vector<int>& kinds, long long total, int limit) {
    KeptThreads list;
    list.total = total;
    if (total <= limit) {
        // A negative total keeps no threads.
        list.kept = static_cast<int>(std::max(0LL, total));
        return list;
    }
    list.kept = limit;
    // Without one kind for each thread no period can be found, so the first `limit` threads stay.
    if (static_cast<long long>(kinds.size()) != total) return list;
    const int period = shortestPeriod(kinds);
    // With 675 threads, period 80 and limit 254, 254 / 80 = 3 repeats keep 240 threads. With 300
    // threads and period 200, two repeats would need 400, so the first 254 are kept.
    if (period <= limit && 2LL * period <= total) {
        list.kept = limit / period * period;
        list.repeat = period;
    }
    return list;
}

std::string fitAccount(const KeptThreads& ends, const KeptThreads& picks, std::string_view endsSpelled,
                       std::string_view picksSpelled) {
    std::string account;
    // A list kept whole has `kept` equal to `total` and adds nothing, so the separator below
    // appears only when both lists were cut.
    if (ends.kept < ends.total) account = part("ends", ends, endsSpelled);
    if (picks.kept < picks.total) account += (account.empty() ? "" : "; ") + part("picks", picks, picksSpelled);
    return account.empty() ? account : "kept " + account;
}
