/*
 * Holds the shared view flags and registers their reset.
 */
#include "render/view_state.h"

#include "platform/record_resets.h"

ViewState viewState;

// Value-initialised, so every field becomes 0, both zoom levels included.
void resetViewState() { viewState = ViewState{}; }

bool mirroredWhileDrawing(const ViewState& view) { return view.drawingWeave != 0 && view.drawFromRight != 0; }

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::RENDER, "view", resetViewState);
}  // namespace
