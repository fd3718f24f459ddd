// A yarn's pixel geometry and its size on the loom. The screen calibration
// (pixels per inch) turns one into the other: a thread's spacing, the
// distance from one end (or pick) to the next, is its pitch (width plus gap)
// in inches, so ends per inch are pixels per inch over the pitch, and its
// thickness is its width's share of that spacing.
#pragma once

#include <cstdint>
#include <optional>

// The screen calibrations the measures are taken at: the lengths the
// calibration line can take, and what the settings file may restore.
constexpr int MIN_PIXELS_PER_INCH = 24;
constexpr int MAX_PIXELS_PER_INCH = 119;
// The calibration the program starts with, before the settings give one.
constexpr int DEFAULT_PIXELS_PER_INCH = 70;

struct YarnMeasures {
    double spacing;    // inches from one thread to the next
    double thickness;  // inches across one thread
};

// The measures of a yarn `width` pixels wide with `gap` pixels to the next,
// at `pixelsPerInch` (a gap below 0 counts as 0 and a width below 1 as 1).
YarnMeasures yarnMeasures(int gap, int width, int pixelsPerInch);

// The pixel geometry nearest to the measures a file gives, at
// `pixelsPerInch`: the pitch from the spacing, the width from the thickness
// (never more than the pitch), the gap what is left. A measure that is not
// given is taken from the present geometry: without a spacing the gap stays,
// without a thickness the width keeps its share of the pitch. Every value
// stays within what the yarn dialogs and the draft file allow: a gap of
// 0..127, a width of 1..127. A measure of 0 or less is not given.
void fitYarnToMeasures(std::optional<double> spacing, std::optional<double> thickness, int pixelsPerInch,
                       int16_t& gap, int16_t& width);
