/*
 * Sorts SDL events by type and turns them into key bytes, mouse states, a close request or the
 * repaintNeeded flag. Both functions that take events from the queue hand each one to
 * handleWindowEvent, which passes it to the handler for its kind. The handlers call the display's
 * functions to change the window, but leave showing the screen to whoever reads repaintNeeded;
 * nothing here clears that flag.
 */
#include "platform/sdl/window_input.h"

#include "platform/end_requests.h"
#include "platform/key_buffer.h"
#include "platform/sdl/key_table.h"

namespace {

bool togglesFullScreen(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) return true;
    bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

void handleKeyDown(WindowInput& input, WindowDisplay& display, const SDL_KeyboardEvent& key) {
    if (togglesFullScreen(key)) {
        // A held key sends repeated key-down events. Switching on those too would flip the window
        // back and forth, so they are swallowed by the return below.
        if (key.repeat == 0) {
            toggleFullScreen(display);
            input.repaintNeeded = true;
        }
        return;
    }
    unsigned char bytes[2];
    int count = keyPressBytes(key.keysym, bytes);
    platform::pushKeyBytes(input.keys, bytes, count);
}

void handleText(WindowInput& input, const SDL_TextInputEvent& text) {
    unsigned char bytes[sizeof text.text];
    int count = textInputBytes(text.text, bytes, static_cast<int>(sizeof bytes));
    for (int i = 0; i < count; ++i) platform::pushKeyBytes(input.keys, &bytes[i], 1);
}

int buttonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

void handleMouse(WindowInput& input, const WindowDisplay& display, const SDL_Event& event) {
    if (!input.mouseInstalled) return;
    // Starts from the last state, so a movement keeps the buttons that are held and a button event
    // changes only its own bit: with left held (1), pressing right gives 3, and releasing left
    // then gives 2. Another button has bit 0 and changes nothing.
    platform::MouseReading state = input.mouse.latest;
    if (event.type == SDL_MOUSEMOTION) {
        state.x = event.motion.x;
        state.y = event.motion.y;
    } else {
        state.x = event.button.x;
        state.y = event.button.y;
        int bit = buttonBit(event.button.button);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            state.buttons |= bit;
        } else {
            state.buttons &= ~bit;
        }
    }
    // Both branches above have set x and y in window coordinates, so the screen position kept in
    // `latest` is never converted a second time.
    windowToScreen(display, state.x, state.y);
    recordMouseState(input.mouse, state);
}

void handleWindowChange(WindowInput& input, WindowDisplay& display, const SDL_Event& event) {
    // A device reset loses the textures themselves; a target reset, below, loses only what was
    // drawn into them.
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        recreateTexture(display);
        input.repaintNeeded = true;
        return;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET) {
        input.repaintNeeded = true;
        return;
    }
    // SDL_Event is a union: `window` may be read only now that both renderer events have returned.
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            keepMinimumSize(display);
            input.repaintNeeded = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            input.repaintNeeded = true;
            break;
        default:
            break;
    }
}

}  // namespace

void handleWindowEvent(WindowInput& input, WindowDisplay& display, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            platform::requestClose();
            break;
        case SDL_WINDOWEVENT:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            handleWindowChange(input, display, event);
            break;
        case SDL_KEYDOWN:
            handleKeyDown(input, display, event.key);
            break;
        case SDL_TEXTINPUT:
            handleText(input, event.text);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouse(input, display, event);
            break;
        default:
            break;
    }
}

void handlePendingEvents(WindowInput& input, WindowDisplay& display) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleWindowEvent(input, display, event);
}

void handleWindowOnlyEvents(WindowInput& input, WindowDisplay& display) {
    // SDL_PeepEvents does not collect new events by itself.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
        handleWindowEvent(input, display, event);
    }
    // The two renderer events have neighbouring type numbers, so this range takes just them. A
    // quit event stays queued, as input does.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0) {
        handleWindowEvent(input, display, event);
    }
}
