// sRGB levels to CIELAB, and the distance there.
#include "draft/colour_distance.h"

#include <cmath>

namespace {

constexpr double MAX_LEVEL = 63.0;

struct Lab {
    double lightness, a, b;
};

// An sRGB level 0..1 as the linear light it stands for.
double linearLight(double level) {
    return level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4);
}

// The CIELAB companding of a tristimulus value relative to the white point.
double companded(double ratio) {
    constexpr double EPSILON = 216.0 / 24389.0;
    constexpr double KAPPA = 24389.0 / 27.0;
    return ratio > EPSILON ? std::cbrt(ratio) : (KAPPA * ratio + 16.0) / 116.0;
}

Lab labOf(const PaletteEntry& colour) {
    const double red = linearLight(colour.red / MAX_LEVEL);
    const double green = linearLight(colour.green / MAX_LEVEL);
    const double blue = linearLight(colour.blue / MAX_LEVEL);
    // sRGB's primaries to CIE XYZ, and the D65 white point.
    const double x = 0.4124564 * red + 0.3575761 * green + 0.1804375 * blue;
    const double y = 0.2126729 * red + 0.7151522 * green + 0.0721750 * blue;
    const double z = 0.0193339 * red + 0.1191920 * green + 0.9503041 * blue;
    const double fx = companded(x / 0.95047);
    const double fy = companded(y / 1.0);
    const double fz = companded(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

}  // namespace

double colourDifference(const PaletteEntry& a, const PaletteEntry& b) {
    const Lab first = labOf(a);
    const Lab second = labOf(b);
    return std::hypot(first.lightness - second.lightness, first.a - second.a, first.b - second.b);
}
