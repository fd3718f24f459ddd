// Pixels to inches and back for the yarn geometry.
#include "draft/yarn_measures.h"

#include <algorithm>
#include <cmath>

namespace {

// The yarn dialogs keep each value within a byte of the draft file.
constexpr int MAX_YARN_PIXELS = 127;

// Inches at `pixelsPerInch` as the nearest whole number of pixels, within
// 0..limit (so that no measure, however large, overflows the conversion).
int pixelsOf(double inches, int pixelsPerInch, int limit) {
    const double pixels = std::clamp(inches * pixelsPerInch, 0.0, static_cast<double>(limit));
    return static_cast<int>(std::lround(pixels));
}

}  // namespace

YarnMeasures yarnMeasures(int gap, int width, int pixelsPerInch) {
    gap = std::max(gap, 0);
    width = std::max(width, 1);
    return {static_cast<double>(gap + width) / pixelsPerInch, static_cast<double>(width) / pixelsPerInch};
}

void fitYarnToMeasures(std::optional<double> spacing, std::optional<double> thickness, int pixelsPerInch,
                       int16_t& gap, int16_t& width) {
    // A measure of 0 or less (or none) is not given.
    const double spacingInches = spacing.value_or(0.0);
    const double thicknessInches = thickness.value_or(0.0);
    const bool haveSpacing = spacingInches > 0;
    const bool haveThickness = thicknessInches > 0;
    if (!haveSpacing && !haveThickness) return;
    const int presentGap = std::clamp<int>(gap, 0, MAX_YARN_PIXELS);
    const int presentWidth = std::clamp<int>(width, 1, MAX_YARN_PIXELS);
    int newWidth = presentWidth;
    int newGap = presentGap;
    if (haveSpacing) {
        const int pitch = std::max(1, pixelsOf(spacingInches, pixelsPerInch, 2 * MAX_YARN_PIXELS));
        if (haveThickness) {
            newWidth = pixelsOf(thicknessInches, pixelsPerInch, MAX_YARN_PIXELS);
        } else {
            newWidth = static_cast<int>(
                std::lround(static_cast<double>(pitch) * presentWidth / (presentWidth + presentGap)));
        }
        newWidth = std::clamp(newWidth, 1, std::min(pitch, MAX_YARN_PIXELS));
        newGap = std::min(pitch - newWidth, MAX_YARN_PIXELS);
    } else {
        newWidth = std::max(1, pixelsOf(thicknessInches, pixelsPerInch, MAX_YARN_PIXELS));
    }
    gap = static_cast<int16_t>(newGap);
    width = static_cast<int16_t>(newWidth);
}
