// The bell: a short tone through SDL audio, silent when the machine has no
// audio device. The device is opened only while a tone plays, so an idle
// program keeps no audio thread busy.
#pragma once

#include <SDL.h>

struct BellTone {
    SDL_AudioDeviceID device = 0;
    bool unavailable = false;  // audio could not be had; the bell stays silent
    bool audioStarted = false;
    Uint32 closeAt = 0;        // SDL_GetTicks after which the device may close
};

// Starts a tone; returns at once.
void ringBell(BellTone& bell);
// Closes the device once its tone has played. Called where the program waits.
void serviceBell(BellTone& bell);
// Stops the tone and SDL audio.
void closeBell(BellTone& bell);
