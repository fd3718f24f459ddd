#include "render/calibration.h"

// The calibration dialog comes with the calibration work; until then the
// Settings menu simply stays open.
int calibrateScreen(int, int, int, int, int) { return 1; }
