// Writes the screen as an 8-bit palette PNG (colour type 3): each pixel value
// is the colour index, and the 16 palette entries are the screen's palette
// with its 6-bit levels shown as 8-bit ones.
#pragma once

#include "platform/platform.h"

// Returns true when the file was written completely.
bool writePaletteSnapshot(const char* path, const platform::FrameBuffer& screen);
