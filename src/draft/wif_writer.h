// Writing a draft as a WIF text (Weaving Information File, version 1.1),
// strictly and portably, so that other weaving programs can read it.
#pragma once

#include <string>
#include <string_view>

#include "draft/draft.h"
#include "draft/yarn_measures.h"

// The WIF text of `draft`, with CR LF line ends and no spaces around '=':
// [WIF] (version 1.1, its date and developers, "Source Program=Tavelin" and
// `sourceVersion`), [CONTENTS] naming exactly the sections that follow,
// [WEAVING] (the highest shaft and treadle in use, at least 1 each, and
// "Rising Shed=true"), [WARP] and [WEFT] (number of threads, default colour,
// and the yarn's size: "Units=Inches", "Spacing" and "Thickness" from the
// yarn geometry at `pixelsPerInch`, see draft/yarn_measures.h), the eight palette entries as [COLOR PALETTE] and [COLOR TABLE]
// (levels 0..63 scaled to 0..255, table entry k + 1 for palette entry k),
// [THREADING], [TIEUP] and [TREADLING] (only the ends, pedals and picks that
// have something), and, when the draft draws its colour sequences
// (multiColors on), [WARP COLORS] and [WEFT COLORS] with the colour of every
// end and pick as the repeating sequences give it. Without them the default
// colours are table entries 1 and 8, the colours the draft then draws.
std::string encodeWif(const Draft& draft, std::string_view sourceVersion,
                      int pixelsPerInch = DEFAULT_PIXELS_PER_INCH);

// Writes the WIF text of `draft` to `path` (used unchanged), replacing an
// existing file, and returns true; or false when the file could not be
// written, with whatever stood at `path` left as it was.
[[nodiscard]] bool saveWifFile(const char* path, const Draft& draft, std::string_view sourceVersion,
                int pixelsPerInch = DEFAULT_PIXELS_PER_INCH);
