// Converting a draft file between the two kinds the program reads: a draft
// file of our own (".tvd") and a WIF file (".wif"). It needs no backend and
// touches only the files, never the program's own draft or settings, so it
// serves the --convert command and the web page's import alike.
#pragma once

#include <string>
#include <vector>

#include "draft/wif_reader.h"

// Reads the draft file `from` (either kind, told by its content) and writes it
// to `to` as the kind that `to`'s extension names, ".tvd" or ".wif" (in any
// case), with `version` as the WIF's source version. `to` may be "-", the
// standard output, which gets the WIF text (the kind meant for exchange).
// `options` say what is
// kept of a WIF draft too large, and the calibration at which yarn sizes are
// read from a WIF and written to one. Returns true when `to` was written;
// `notices` then hold the lines the weaver should hear about (what was kept
// of a draft too large, colours replaced or merged), if any. Returns false with a
// one-line reason in `reason` when `to` is empty or names neither kind, `from` cannot be
// read or holds no draft the program can take, or `to` cannot be written; a
// file at `to` is then left as it was.
[[nodiscard]] bool convertDraftFile(const char* from, const char* to, const char* version, const WifReadOptions& options,
                     std::string& reason, std::vector<std::string>& notices);
