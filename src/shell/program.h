// The program proper, once a backend is installed: start-up, the main loop
// and shutdown.
#pragma once

// Start-up, in this order: every program-wide record at its start values;
// the mouse driver's reset answer into input.mousePresent; the graphics mode
// (when none can be had: the display mode is given back, "SORRY - YOUR
// COMPUTER DOESN'T SUPPORT VGA GRAPHICS \n IN THE MANNER REQUIRED BY THIS
// PROGRAM" goes to the console and the result is 1); the critical-error
// handler and the answer to termination signals; the settings (the settings file
// found by settingsFilePath from `programPath`, argv[0]); the start-up palette; the sample
// buffer (without one: "NOT ENOUGH MEMORY FOR GRAPHICS PRINT BUFFER", and the
// program goes on); the draft named by `draftPath` (a draft file of our own or
// a WIF file) drawn on the screen, or the title screen when it is empty or
// cannot be read; the mouse set-up when a
// driver answered; the main loop. The program ends through shutdown, so after a
// successful start this never returns.
//
// With DraftOpening::AS_FILES_OPEN the draft, a file of the working folder
// named as the Open list shows it, is read as above but shown as Files, Open
// shows it and takes its name (openDraftFileByName).
enum class DraftOpening { AS_ARGUMENT, AS_FILES_OPEN };
int runProgram(const char* programPath, const char* draftPath, DraftOpening opening = DraftOpening::AS_ARGUMENT);
