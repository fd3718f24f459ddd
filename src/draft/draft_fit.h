// Fitting a draft that is wider or longer than the draft record holds: which
// ends and picks are kept, and the one line that tells the weaver so. Every
// reader of a larger draft (WIF files) decides through here, so that the
// commands and every open in the program keep the same part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The shortest period of `kinds`: the least p with every entry equal to the
// one p before it (the length itself when none is shorter, 0 for none).
int shortestPeriod(const std::vector<int>& kinds);

// What a reader does with a draft of more ends or picks than the record
// holds: refuse it with the limit's reason, or keep what fits.
enum class DraftFit {
    REFUSE,          // a batch never loses threads without being asked to
    KEEP_WHAT_FITS,  // --fit, and every open in the program itself
};

// Lists longer than this are not searched for a repeat: their first threads
// are kept as they come.
constexpr long long MAX_REPEAT_SEARCH = 1 << 16;

// The part of one list (the ends, or the picks) that is kept: threads 1 to
// `kept` of `total`.
struct KeptThreads {
    int kept = 0;
    long long total = 0;
    int repeat = 0;  // the length of the repeat kept whole, or 0 when none was
};

// Which threads of a list of `total` threads to keep when at most `limit`
// can be held. `kinds` gives each thread as a number that is equal for two
// threads exactly when they are alike (same shaft and colour, or same lift
// and colour), all `total` of them, or is empty when the list is longer than
// MAX_REPEAT_SEARCH. A list within the limit is kept whole. A longer one
// whose threads repeat with a period p (every thread equal to the one p
// before it) that fits in `limit` and is seen whole at least twice keeps as
// many whole repeats of the shortest such period as fit; otherwise the first
// `limit` threads are kept.
KeptThreads keepThreads(const std::vector<int>& kinds, long long total, int limit);

// The one line that says what was kept of lists that did not fit, such as
// "kept ends 1-240 of 675 (3 repeats of 80); picks 1-254 of 480"; a list
// kept whole is not named. Empty when both were kept whole. A total is named
// as the number unless its spelling is given (a total too long for the
// reader to hold, as its file has it).
std::string fitAccount(const KeptThreads& ends, const KeptThreads& picks, std::string_view endsSpelled = {},
                       std::string_view picksSpelled = {});
