// The yarn sizes of a WIF text: "Units", "Spacing" and "Thickness" of
// [WARP] and [WEFT], as the nearest pixel geometry.
#include <optional>

#include "draft/wif_parts.h"
#include "draft/yarn_measures.h"

namespace wif {

namespace {

constexpr double CENTIMETRES_PER_INCH = 2.54;
constexpr double DECIPOINTS_PER_INCH = 720;

// How many of `units` make an inch; nothing for units that mean nothing here.
std::optional<double> unitsPerInch(const std::string* units) {
    if (units == nullptr) return std::nullopt;
    const std::string name = normalisedName(*units);
    if (name == "inches" || name == "inch") return 1.0;
    if (name == "centimeters" || name == "centimetres" || name == "cm") return CENTIMETRES_PER_INCH;
    if (name == "decipoints") return DECIPOINTS_PER_INCH;
    return std::nullopt;
}

void readSide(const IniSection* section, int pixelsPerInch, int16_t& gap, int16_t& width) {
    const std::optional<double> perInch = unitsPerInch(findValue(section, "Units"));
    if (!perInch) return;
    auto inches = [&](const char* key) -> std::optional<double> {
        const std::string* value = findValue(section, key);
        if (value == nullptr) return std::nullopt;
        const std::optional<double> measure = parseMeasure(*value);
        if (!measure) return std::nullopt;
        return *measure / *perInch;
    };
    fitYarnToMeasures(inches("Spacing"), inches("Thickness"), pixelsPerInch, gap, width);
}

}  // namespace

void readYarn(const IniText& ini, int pixelsPerInch, YarnGeometry& yarn) {
    readSide(findSection(ini, "WARP"), pixelsPerInch, yarn.warpGap, yarn.warpWidth);
    readSide(findSection(ini, "WEFT"), pixelsPerInch, yarn.weftGap, yarn.weftWidth);
}

}  // namespace wif
