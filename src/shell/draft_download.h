// The draft on screen as a file the weaver takes away from a page: encoded
// when asked, so it holds every change made since the last save, and named
// after the draft.
#pragma once

#include <string>
#include <string_view>

struct DraftDownload {
    std::string name;   // "NAME.tvd" or "NAME.wif"; "untitled.tvd" for a draft without a name
    std::string bytes;  // the file's content
};

// The program-wide draft as Save would write it (wif false), or as the WIF
// text --convert writes, with `version` as its source version (wif true).
DraftDownload draftDownload(bool wif, std::string_view version);
