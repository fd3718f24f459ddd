#include "editor/draft_editor.h"

// The editor screen itself comes with the draft editor work; until then the
// bar entry leaves the screen as it is.
int runDraftEditor(int, int, int, int, int) { return 1; }
