#include "colour/hue_editor.h"

// The eight-colour hue editor comes with the palette work; until then the
// Colors menu simply stays open.
int editPaletteHues(int, int, int, int, int) { return 1; }
