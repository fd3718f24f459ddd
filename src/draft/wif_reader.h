// Reading a draft from a WIF text (Weaving Information File, version 1.1 and
// the files that older and looser writers produce). Nothing here touches a
// file or the screen: the text comes in, a draft or a one-line reason goes
// out.
#pragma once

#include <string>
#include <string_view>

struct Draft;

// True when `text` is a WIF file: a text (no NUL byte, which every draft file
// of our own holds) with a [WIF] section, found without regard to case.
bool looksLikeWif(std::string_view text);

// Reads the WIF text into `draft` and returns 1, or returns 0 with a one-line
// reason in `reason` and `draft` exactly as it was.
//
// On success the lists of `draft` were cleared and then filled from the WIF;
// its palette entries not given by the WIF and its yarn geometry stay as they
// were, `reserved` becomes 0. `notice` is empty, or holds one line the weaver
// should hear about: colours of the WIF that were merged into others.
//
// What is read, and how leniently:
// - the threading, the tie-up and the treadling, or a liftplan instead of the
//   two latter: each distinct set of lifted shafts becomes one pedal tied to
//   those shafts, in the order of first use;
// - a sinking shed ("Rising Shed" false; absent means rising) is turned into
//   the rising one by inverting the tie-up (or each lift) over the shafts and
//   treadles in use: those declared in [WEAVING] or used by the lists. Where
//   a pick presses several treadles of a sinking shed, the shafts tied to any
//   of them sink, which no inverted tie-up gives; the treadling is then read
//   as a liftplan of the shafts left up;
// - data lines may be sparse: a missing end or pick has no shaft or treadle,
//   a missing thread colour is the [WARP] / [WEFT] "Color";
// - the number of ends and picks is "Threads" of [WARP] and [WEFT], or else the
//   highest end or pick listed; lines past it are ignored; the lists are kept
//   as they are, never shortened to a repeat;
// - booleans are true/on/yes/1 and false/off/no/0;
// - palette levels are scaled from the palette's "Range" (0,255 when absent)
//   to 0..63; the obsolete "Form=RGB" is accepted;
// - a colour table of at most 8 entries numbered 1..8 gives palette entry
//   k - 1 from table entry k; any other table keeps the colours the threads
//   use, up to 8 in order of first use (warp ends first, then picks), or else
//   the 8 most used, every other colour taking the nearest kept one;
// - the draft draws its colour sequences (multiColors 1) unless every end
//   comes out in colour index 8 and every pick in 15, the colours the draft
//   draws without them; each sequence is the thread colours cut to their
//   shortest repeat that divides the number of threads, which draws the same.
// Refused: no [WIF] section; more than 16 shafts or treadles (declared or
// used); more than 254 ends or picks; an end on two shafts; a liftplan with
// more than 16 distinct lifted shaft sets; a number that is not one; a colour that
// the colour table lacks; a palette range that is empty; a colour form other
// than RGB.
int readWif(std::string_view text, Draft& draft, std::string& reason, std::string& notice);
