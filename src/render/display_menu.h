// The Display menu's bar entry. The menu's items and the zoom they change are
// declared with the zoom in render/zoom.h.
#pragma once

struct Menu;

// The " Display " bar entry: saves the screen under the menu's box, dims the
// bar and runs `menu` (the Display menu). The screen comes back through the
// menu's "oK" (or Esc), or is covered by Front and Back. Returns 1.
int openDisplayMenu(int entry, Menu& menu);
