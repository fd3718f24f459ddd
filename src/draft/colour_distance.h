// How far apart two palette colours look: the CIE 1976 colour difference
// (the distance in CIELAB), which follows the eye far better than a distance
// in red, green and blue does: there, black lies nearer to a bright green
// than to a middle grey.
#pragma once

#include "draft/draft.h"

// The CIE76 colour difference of two palette entries, each level 0..63 taken
// as an sRGB value under the D65 white point.
double colourDifference(const PaletteEntry& a, const PaletteEntry& b);
