// Reading a draft from a WIF text (Weaving Information File, version 1.1 and
// the files that older and looser writers produce). Nothing here touches a
// file or the screen: the text comes in, a draft or a one-line reason goes
// out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draft/draft.h"
#include "draft/yarn_measures.h"
#include "draft/draft_fit.h"

// How a WIF text is read: what is done with more ends or picks than the
// draft holds, and the screen calibration that turns the yarn sizes the file
// gives in inches or centimetres into pixels.
struct WifReadOptions {
    DraftFit fit = DraftFit::REFUSE;
    int pixelsPerInch = DEFAULT_PIXELS_PER_INCH;
};

// True when `text` is a WIF file: a text (no NUL byte, which every draft file
// of our own holds) with any of the sections that make a WIF draft ([WIF],
// [CONTENTS], [WEAVING], [WARP], [WEFT], [THREADING], [TIEUP], [TREADLING],
// [LIFTPLAN], [COLOR PALETTE], [COLOR TABLE], [WARP COLORS], [WEFT COLORS]),
// found without regard to case. Many files of one program have no [WIF]
// line at all.
[[nodiscard]] bool looksLikeWif(std::string_view text);

// Reads the WIF text into `draft` and returns true, or false with a one-line
// reason in `reason` and `draft` exactly as it was.
//
// On success the lists of `draft` were cleared and then filled from the WIF;
// its palette entries not given by the WIF and its yarn geometry, where the
// WIF gives no yarn sizes, stay as they were; `reserved` becomes 0.
// `notices` holds, one line each, what the weaver should hear about: what was
// kept of a draft too large (see draft/draft_fit.h), thread colours the
// colour table lacks, colours merged into others.
//
// What is read, and how leniently:
// - the threading, the tie-up and the treadling, or a liftplan instead of the
//   two latter. The file's tie-up and treadling are kept when every treadle
//   the kept picks press is one of 16; otherwise (a liftplan, more treadles)
//   each distinct set of lifted shafts becomes one pedal tied to those
//   shafts, in the order of first use, when 16 pedals hold them, and else
//   the tie-up is direct: pedal s tied to shaft s alone, each pick pressing
//   the pedals of the shafts it lifts;
// - what [WEAVING] declares ("Shafts", "Treadles") counts only as far as the
//   draft can hold it: what the lists use is what matters. Shafts beyond 16
//   that no end is threaded on, and ties of treadles that no kept pick
//   presses, change no crossing and are left out;
// - a sinking shed ("Rising Shed" false; absent means rising) is turned into
//   the rising one by inverting the tie-up (or each lift) over the shafts and
//   treadles in use: those declared or used by the lists. Where a pick
//   presses several treadles of a sinking shed, the shafts tied to any of
//   them sink, which no inverted tie-up gives; the picks are then read as
//   lifts;
// - data lines may be sparse: a missing end or pick has no shaft or treadle,
//   a missing thread colour is the [WARP] / [WEFT] "Color";
// - the number of ends and picks is "Threads" of [WARP] and [WEFT], or else the
//   highest end or pick listed; lines past it are ignored. More than 254 are
//   refused with the limit's reason unless the options say to keep what fits;
// - booleans are true/on/yes/1 and false/off/no/0;
// - palette levels are scaled from the palette's "Range" (0,255 when absent)
//   to 0..63; the obsolete "Form=RGB" is accepted;
// - a thread colour the colour table lacks takes the side's "Color" when the
//   table has it, else the table entry of the nearest number;
// - a colour table of at most 8 entries numbered 1..8 gives palette entry
//   k - 1 from table entry k; any other table keeps the colours the threads
//   use, up to 8 in order of first use (warp ends first, then picks), or else
//   the 8 most used, every other colour taking the kept one that looks
//   nearest (the least CIE76 difference; of equally near ones the first);
// - the draft draws its colour sequences (multiColors 1) unless every end
//   comes out in colour index 8 and every pick in 15, the colours the draft
//   draws without them; each sequence is the shortest one that, repeated,
//   gives the thread colours;
// - "Spacing" and "Thickness" of [WARP] and [WEFT], in the side's "Units"
//   (inches, centimeters or decipoints), become the nearest yarn geometry
//   at the options' calibration (draft/yarn_measures.h).
// Refused: none of WIF's sections; more than 16 shafts threaded; an end on
// two shafts; more than 254 ends or picks without fitting; a number that is
// not one; a palette range that is empty; a colour form other than RGB.
[[nodiscard]] bool readWif(std::string_view text, Draft& draft, std::string& reason, std::vector<std::string>& notices,
            const WifReadOptions& options = {});
