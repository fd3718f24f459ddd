#include "platform/sdl/bell_tone.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr int TONE_HZ = 800;
constexpr int TONE_MS = 100;
constexpr Sint16 AMPLITUDE = 4000;
// The device stays open a little past the tone's end so the sound card has
// played its last buffer before the device goes.
constexpr Uint32 CLOSE_MARGIN_MS = 250;

std::vector<Sint16> squareWave() {
    std::vector<Sint16> samples(SAMPLE_RATE * TONE_MS / 1000);
    int halfPeriod = SAMPLE_RATE / (2 * TONE_HZ);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / halfPeriod) % 2 == 0 ? AMPLITUDE : static_cast<Sint16>(-AMPLITUDE);
    }
    return samples;
}

// Keeps standard error closed for as long as it lives. The sound libraries
// under SDL write their own complaints there when a machine has no sound
// device (ALSA's "cannot find card '0'" and more); a bell that cannot sound
// is simply not heard, so nothing they say reaches the user.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

bool openDevice(BellTone& bell) {
    const QuietStandardError quiet;
    if (!bell.audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        bell.audioStarted = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = nullptr;  // the tone is queued
    bell.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return bell.device != 0;
}

}  // namespace

void ringBell(BellTone& bell) {
    if (bell.unavailable) return;
    if (bell.device == 0 && !openDevice(bell)) {
        // Trying again at every bell would only repeat the failure, and the
        // audio subsystem's own threads have nothing to do.
        bell.unavailable = true;
        closeBell(bell);
        return;
    }
    static const std::vector<Sint16> tone = squareWave();
    Uint32 toneBytes = static_cast<Uint32>(tone.size() * sizeof(Sint16));
    // Bells rung faster than they sound run together instead of piling up.
    if (SDL_GetQueuedAudioSize(bell.device) < toneBytes) {
        SDL_QueueAudio(bell.device, tone.data(), toneBytes);
    }
    SDL_PauseAudioDevice(bell.device, 0);
    bell.closeAt = SDL_GetTicks() + 2 * TONE_MS + CLOSE_MARGIN_MS;
}

void serviceBell(BellTone& bell) {
    if (bell.device == 0) return;
    if (SDL_GetQueuedAudioSize(bell.device) != 0) return;
    if (static_cast<Sint32>(SDL_GetTicks() - bell.closeAt) < 0) return;
    SDL_CloseAudioDevice(bell.device);
    bell.device = 0;
}

void closeBell(BellTone& bell) {
    if (bell.device != 0) SDL_CloseAudioDevice(bell.device);
    bell.device = 0;
    if (bell.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    bell.audioStarted = false;
}
