// Small WIF files as weaving programs write them, each a kind of draft the
// WIF reader must take: a twill, an overshot-style draft with tabby picks and
// two treadles pressed together, a liftplan without tie-up and treadling, and
// a sinking shed; and a draft of our own to send through WIF and back. Shared
// by the tests that read, write, draw and picture them.
#pragma once

#include <cstdint>
#include <string>

#include "draft/draft.h"

struct WifSample {
    const char* name;
    const char* text;
};

inline constexpr const char* WIF_TWILL =
    "[WIF]\r\n"
    "Version=1.1\r\n"
    "Date=April 20, 1997\r\n"
    "Developers=wif@mhsoft.com\r\n"
    "Source Program=Sample Weaver\r\n"
    "[CONTENTS]\r\n"
    "COLOR PALETTE=true\r\n"
    "WEAVING=true\r\n"
    "WARP=true\r\n"
    "WEFT=true\r\n"
    "COLOR TABLE=true\r\n"
    "THREADING=true\r\n"
    "TIEUP=true\r\n"
    "TREADLING=true\r\n"
    "[COLOR PALETTE]\r\n"
    "Entries=2\r\n"
    "Range=0,255\r\n"
    "[COLOR TABLE]\r\n"
    "1=255,255,255\r\n"
    "2=0,0,128\r\n"
    "[WEAVING]\r\n"
    "Shafts=4\r\n"
    "Treadles=4\r\n"
    "Rising Shed=true\r\n"
    "[WARP]\r\n"
    "Threads=8\r\n"
    "Color=1\r\n"
    "[WEFT]\r\n"
    "Threads=8\r\n"
    "Color=2\r\n"
    "[THREADING]\r\n"
    "1=1\r\n2=2\r\n3=3\r\n4=4\r\n5=1\r\n6=2\r\n7=3\r\n8=4\r\n"
    "[TIEUP]\r\n"
    "1=1,2\r\n2=2,3\r\n3=3,4\r\n4=1,4\r\n"
    "[TREADLING]\r\n"
    "1=1\r\n2=2\r\n3=3\r\n4=4\r\n5=1\r\n6=2\r\n7=3\r\n8=4\r\n";

// Overshot-style: a pattern treadle and then a tabby treadle for every block,
// two pattern treadles pressed together on one pick, a weft of two colours,
// and a colour table larger than the colours in use.
inline constexpr const char* WIF_OVERSHOT =
    "[WIF]\n"
    "Version=1.1\n"
    "Date=April 20, 1997\n"
    "Developers=wif@mhsoft.com\n"
    "[CONTENTS]\n"
    "COLOR PALETTE=true\nWEAVING=true\nWARP=true\nWEFT=true\nCOLOR TABLE=true\n"
    "THREADING=true\nTIEUP=true\nTREADLING=true\nWEFT COLORS=true\n"
    "[COLOR PALETTE]\n"
    "Entries=10\n"
    "Range=0,999\n"
    "[COLOR TABLE]\n"
    "1=999,999,999\n2=999,0,0\n3=0,999,0\n4=0,0,999\n5=500,500,0\n"
    "6=0,500,500\n7=500,0,500\n8=250,250,250\n9=999,500,0\n10=100,50,0\n"
    "[WEAVING]\n"
    "Shafts=4\n"
    "Treadles=6\n"
    "[WARP]\n"
    "Threads=18\n"
    "Color=1\n"
    "[WEFT]\n"
    "Threads=12\n"
    "Color=10\n"
    "[THREADING]\n"
    "1=1\n2=2\n3=1\n4=2\n5=3\n6=2\n7=3\n8=4\n9=3\n10=4\n11=1\n12=4\n13=1\n14=2\n15=1\n16=2\n17=3\n18=4\n"
    "[TIEUP]\n"
    "1=1,2\n2=2,3\n3=3,4\n4=1,4\n5=1,3\n6=2,4\n"
    "[TREADLING]\n"
    "1=1\n2=5\n3=2\n4=6\n5=3\n6=5\n7=4\n8=6\n9=1,3\n10=5\n11=2\n12=6\n"
    "[WEFT COLORS]\n"
    "1=9\n3=9\n5=9\n7=9\n9=9\n11=9\n";

// A dobby draft as a liftplan: the shafts lifted on each pick, no tie-up and
// no treadling; eight shafts and eight different lifts.
inline constexpr const char* WIF_LIFTPLAN =
    "[WIF]\n"
    "Version=1.1\n"
    "Date=April 20, 1997\n"
    "Developers=wif@mhsoft.com\n"
    "[CONTENTS]\n"
    "WEAVING=true\nWARP=true\nWEFT=true\nTHREADING=true\nLIFTPLAN=true\n"
    "[WEAVING]\n"
    "Shafts=8\n"
    "Rising Shed=yes\n"
    "[WARP]\n"
    "Threads=14\n"
    "[WEFT]\n"
    "Threads=10\n"
    "[THREADING]\n"
    "1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n7=7\n8=8\n9=7\n10=6\n11=5\n12=4\n13=3\n14=2\n"
    "[LIFTPLAN]\n"
    "1=1,2,3\n2=2,3,4\n3=3,4,5\n4=4,5,6\n5=5,6,7\n6=6,7,8\n7=1,7,8\n8=1,2,8\n9=1,2,3\n10=2,5,8\n";

// A sinking shed (counterbalance loom): the tie-up names the shafts that sink.
inline constexpr const char* WIF_SINKING =
    "[WIF]\n"
    "Version=1.1\n"
    "Date=April 20, 1997\n"
    "Developers=wif@mhsoft.com\n"
    "[CONTENTS]\n"
    "WEAVING=true\nWARP=true\nWEFT=true\nTHREADING=true\nTIEUP=true\nTREADLING=true\n"
    "[WEAVING]\n"
    "Shafts=4\n"
    "Treadles=4\n"
    "Rising Shed=false\n"
    "[WARP]\n"
    "Threads=12\n"
    "[WEFT]\n"
    "Threads=6\n"
    "[THREADING]\n"
    "1=1\n2=2\n3=3\n4=4\n5=3\n6=2\n7=1\n8=2\n9=3\n10=4\n11=3\n12=2\n"
    "[TIEUP]\n"
    "1=1\n2=2\n3=3\n4=4\n"
    "[TREADLING]\n"
    "1=1\n2=2\n3=3\n4=4\n5=3\n6=2\n";

inline constexpr WifSample WIF_SAMPLES[] = {
    {"twill", WIF_TWILL},
    {"overshot", WIF_OVERSHOT},
    {"liftplan", WIF_LIFTPLAN},
    {"sinking", WIF_SINKING},
};

// A draft as the editors leave it: ties of 1, the highest tied harness in
// the corner, colour sequences whose lengths divide the counts.
inline Draft editedDraft() {
    Draft draft{};
    draft.multiColors = 1;
    draft.palette = STARTUP_PALETTE;
    draft.palette[3] = {0, 1, 62};
    draft.yarn = {1, 3, 2, 5};
    const int threading[] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 0, 9, 12};
    draft.threading[0] = 12;
    for (int end = 1; end <= 12; ++end) draft.threading[end] = static_cast<uint8_t>(threading[end - 1]);
    for (int pedal = 1; pedal <= 16; ++pedal) {
        draft.tieUp[pedal][pedal] = 1;
        draft.tieUp[(pedal % 16) + 1][pedal] = 1;
    }
    draft.tieUp[0][0] = 16;
    draft.treadling[0][0] = 9;
    for (int pick = 1; pick <= 9; ++pick) draft.treadling[pick][pick] = 1;
    draft.treadling[4][16] = 1;
    const uint8_t warp[] = {8, 9, 15};
    draft.warpColors[0] = 3;
    for (int cell = 1; cell <= 3; ++cell) draft.warpColors[cell] = warp[cell - 1];
    const uint8_t weft[] = {15, 15, 11};
    draft.weftColors[0] = 3;
    for (int cell = 1; cell <= 3; ++cell) draft.weftColors[cell] = weft[cell - 1];
    return draft;
}

// A draft as the weaver types it: 28 ends, a warp colour sequence of 7 and a
// weft sequence of 3, yarn sizes other than the start-up ones.
inline Draft sequencedDraft() {
    Draft draft = editedDraft();
    draft.threading[0] = 28;
    for (int end = 1; end <= 28; ++end) draft.threading[end] = static_cast<uint8_t>((end - 1) % 8 + 1);
    const uint8_t warp[] = {9, 10, 8, 12, 15, 11, 13};
    draft.warpColors = {};
    draft.warpColors[0] = 7;
    for (int cell = 1; cell <= 7; ++cell) draft.warpColors[cell] = warp[cell - 1];
    draft.yarn = {4, 6, 0, 9};
    return draft;
}

// A draft wider and longer than the record holds, as a weaver's library has
// them: 675 ends of an 80-end repeat (threading and warp colours, the last
// repeat cut short) on 480 picks of a 96-pick repeat (treadling and weft
// colours). Fitted, it keeps 3 repeats of the ends and 2 of the picks.
inline std::string wifBeyondTheLimits() {
    std::string text = "[WIF]\r\nVersion=1.1\r\n[COLOR TABLE]\r\n1=0,0,0\r\n2=255,255,255\r\n3=200,0,0\r\n"
                       "[WEAVING]\r\nShafts=8\r\nTreadles=8\r\n[WARP]\r\nThreads=675\r\nColor=1\r\n"
                       "[WEFT]\r\nThreads=480\r\nColor=2\r\n[THREADING]\r\n";
    for (int end = 0; end < 675; ++end) {
        const int inRepeat = end % 80;
        const int shaft = inRepeat < 40 ? inRepeat % 8 + 1 : 8 - inRepeat % 8;
        text += std::to_string(end + 1) + "=" + std::to_string(shaft) + "\r\n";
    }
    text += "[TIEUP]\r\n";
    for (int treadle = 1; treadle <= 8; ++treadle) {
        text += std::to_string(treadle) + "=" + std::to_string(treadle) + "," + std::to_string(treadle % 8 + 1) +
                "\r\n";
    }
    text += "[TREADLING]\r\n";
    for (int pick = 0; pick < 480; ++pick) {
        text += std::to_string(pick + 1) + "=" + std::to_string(pick % 96 % 12 % 8 + 1) + "\r\n";
    }
    text += "[WARP COLORS]\r\n";
    for (int end = 0; end < 675; ++end) text += std::to_string(end + 1) + "=" + (end % 80 < 20 ? "3" : "1") + "\r\n";
    text += "[WEFT COLORS]\r\n";
    for (int pick = 0; pick < 480; ++pick) text += std::to_string(pick + 1) + "=" + (pick % 96 < 48 ? "2" : "3") + "\r\n";
    return text;
}
