// Reading a WIF text into a draft: the weave and the colours as the file
// gives them, then the part that fits, all into a local draft that replaces
// the caller's only when everything was read.
#include "draft/wif_reader.h"

#include <algorithm>
#include <map>
#include <utility>

#include "draft/ini_text.h"
#include "draft/wif_parts.h"

namespace {

constexpr const char* WIF_SECTIONS[] = {
    "WIF",       "CONTENTS", "WEAVING",       "WARP",        "WEFT",        "THREADING",   "TIEUP",
    "TREADLING", "LIFTPLAN", "COLOR PALETTE", "COLOR TABLE", "WARP COLORS", "WEFT COLORS",
};

bool hasWifSection(const IniText& ini) {
    return std::any_of(std::begin(WIF_SECTIONS), std::end(WIF_SECTIONS),
                       [&](const char* name) { return findSection(ini, name) != nullptr; });
}

// Numbers each distinct thread of a list in the order of first appearance,
// so that two threads get the same number exactly when they are alike.
template <typename Thread>
class ThreadKinds {
public:
    void add(Thread thread) {
        const auto [at, added] = numbers.try_emplace(std::move(thread), static_cast<int>(numbers.size()));
        kinds.push_back(at->second);
    }
    std::vector<int> kinds;

private:
    std::map<Thread, int> numbers;
};

// The ends as the fitting compares them: shaft and colour. Empty when the
// list is too long to be searched for a repeat.
std::vector<int> endKinds(const wif::GivenWeave& weave, const wif::GivenColours& colours) {
    if (weave.ends > MAX_REPEAT_SEARCH) return {};
    ThreadKinds<std::pair<int, long long>> ends;
    for (long long end = 1; end <= weave.ends; ++end) {
        const auto shaft = weave.shaftOfEnd.find(end);
        ends.add({shaft == weave.shaftOfEnd.end() ? 0 : shaft->second, wif::warpColourOf(colours, end)});
    }
    return std::move(ends.kinds);
}

// The picks as the fitting compares them: the treadles (or shafts) of the
// treadling (or liftplan) line, and colour.
std::vector<int> pickKinds(const wif::GivenWeave& weave, const wif::GivenColours& colours) {
    if (weave.picks > MAX_REPEAT_SEARCH) return {};
    ThreadKinds<std::pair<std::vector<long long>, long long>> picks;
    for (long long pick = 1; pick <= weave.picks; ++pick) {
        const auto line = weave.pickLines.find(pick);
        picks.add({line == weave.pickLines.end() ? std::vector<long long>{} : line->second,
                   wif::weftColourOf(colours, pick)});
    }
    return std::move(picks.kinds);
}

}  // namespace

bool looksLikeWif(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    return hasWifSection(parseIniText(text));
}

bool readWif(std::string_view text, Draft& draft, std::string& reason, std::vector<std::string>& notices,
            const WifReadOptions& options) {
    notices.clear();
    if (text.find('\0') != std::string_view::npos) {
        reason = "the file is not text";
        return false;
    }
    const IniText ini = parseIniText(text);
    if (!hasWifSection(ini)) {
        reason = "the file has none of the sections of a WIF draft";
        return false;
    }
    wif::Reader reader{ini, reason};
    wif::GivenWeave weave;
    if (!wif::readGivenWeave(reader, weave)) return false;
    wif::GivenColours colours;
    if (!wif::readGivenColours(reader, weave.ends, weave.picks, colours)) return false;

    KeptThreads ends;
    KeptThreads picks;
    if (options.fit == DraftFit::KEEP_WHAT_FITS) {
        // Threads are compared only in a list that is too long.
        ends = keepThreads(weave.ends > MAX_ENDS ? endKinds(weave, colours) : std::vector<int>{}, weave.ends,
                           MAX_ENDS);
        picks = keepThreads(weave.picks > MAX_PICKS ? pickKinds(weave, colours) : std::vector<int>{}, weave.picks,
                            MAX_PICKS);
    } else {
        if (weave.ends > MAX_ENDS) {
            return reader.fail("the draft has " + wif::spelled(weave.ends, weave.endsText) +
                               " ends; at most 254 can be held");
        }
        if (weave.picks > MAX_PICKS) {
            return reader.fail("the draft has " + wif::spelled(weave.picks, weave.picksText) +
                               " picks; at most 254 can be held");
        }
        ends = keepThreads({}, weave.ends, MAX_ENDS);
        picks = keepThreads({}, weave.picks, MAX_PICKS);
    }

    Draft result = draft;
    clearDraft(result);
    result.reserved = 0;
    std::vector<std::string> told;
    const std::string account = fitAccount(ends, picks, wif::spelled(weave.ends, weave.endsText),
                                           wif::spelled(weave.picks, weave.picksText));
    if (!account.empty()) told.push_back(account);
    wif::buildWeave(weave, ends.kept, picks.kept, result);
    wif::buildColours(colours, ends.kept, picks.kept, result, told);
    const int pixelsPerInch = std::clamp(options.pixelsPerInch, MIN_PIXELS_PER_INCH, MAX_PIXELS_PER_INCH);
    wif::readYarn(ini, pixelsPerInch, result.yarn);
    draft = result;
    notices = std::move(told);
    return true;
}
