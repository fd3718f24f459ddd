#include "platform/sdl/window_display.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/window_manager.h"

namespace {

constexpr int WIDTH = platform::FrameBuffer::WIDTH;
constexpr int HEIGHT = platform::FrameBuffer::HEIGHT;

// The largest scale up to `wanted` at which the window fits the usable part
// of the desktop, so that a large --scale on a small screen still shows the
// whole picture.
int fittingScale(int wanted) {
    int scale = wanted < 1 ? 1 : wanted;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
    while (scale > 1 && (WIDTH * scale > usable.w || HEIGHT * scale > usable.h)) --scale;
    return scale;
}

// The window's size for PictureScaling::FIT: the largest 4:3 size within
// the usable part of the desktop, and never below 640 x 480.
void fittingSize(int& width, int& height) {
    width = WIDTH * 2;
    height = HEIGHT * 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const platform::PictureLayout fit = platform::layoutPicture(usable.w, usable.h, platform::PictureScaling::FIT);
    width = fit.width < WIDTH ? WIDTH : fit.width;
    height = fit.height < HEIGHT ? HEIGHT : fit.height;
}

// The picture's layout in the renderer's output as it is now.
platform::PictureLayout currentLayout(const WindowDisplay& display) {
    int width = WIDTH;
    int height = HEIGHT;
    if (display.renderer != nullptr) SDL_GetRendererOutputSize(display.renderer, &width, &height);
    return platform::layoutPicture(width, height, display.scaling);
}

// How many output pixels make one unit of the window's own coordinates
// (more than 1 only on a display that counts in larger units), as a
// fraction: output / window along each axis.
void outputPerWindow(const WindowDisplay& display, int& outputWidth, int& windowWidth, int& outputHeight,
                     int& windowHeight) {
    outputWidth = windowWidth = outputHeight = windowHeight = 1;
    if (display.renderer == nullptr || display.window == nullptr) return;
    int ow = 0;
    int oh = 0;
    int ww = 0;
    int wh = 0;
    SDL_GetRendererOutputSize(display.renderer, &ow, &oh);
    SDL_GetWindowSize(display.window, &ww, &wh);
    if (ow <= 0 || oh <= 0 || ww <= 0 || wh <= 0) return;
    outputWidth = ow;
    windowWidth = ww;
    outputHeight = oh;
    windowHeight = wh;
}

// Draws the screen's texture enlarged `enlargement` times with
// nearest-neighbour into display.enlarged, which is made (reduced with
// linear filtering when drawn) when it is missing or of another size.
// False when the renderer cannot draw into a texture.
bool drawEnlarged(WindowDisplay& display, int enlargement) {
    if (display.enlarged != nullptr && display.enlargement != enlargement) {
        SDL_DestroyTexture(display.enlarged);
        display.enlarged = nullptr;
    }
    if (display.enlarged == nullptr) {
        display.enlarged = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             WIDTH * enlargement, HEIGHT * enlargement);
        if (display.enlarged == nullptr) return false;
        display.enlargement = enlargement;
        SDL_SetTextureScaleMode(display.enlarged, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(display.renderer, display.enlarged) != 0) return false;
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
    SDL_SetRenderTarget(display.renderer, nullptr);
    return true;
}

bool createTexture(WindowDisplay& display) {
    display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT);
    display.shownValid = false;
    return display.texture != nullptr;
}

// Each colour index as the 32-bit pixel the texture takes.
void paletteColours(const platform::FrameBuffer& screen, Uint32 colours[16]) {
    for (int i = 0; i < 16; ++i) {
        Uint32 red = platform::displayLevel8(screen.palette[i][0] & 63);
        Uint32 green = platform::displayLevel8(screen.palette[i][1] & 63);
        Uint32 blue = platform::displayLevel8(screen.palette[i][2] & 63);
        colours[i] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
}

bool sameFrame(const platform::FrameBuffer& a, const platform::FrameBuffer& b) {
    return std::memcmp(a.palette, b.palette, sizeof a.palette) == 0 &&
           std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0;
}

void convertRows(const platform::FrameBuffer& screen, const Uint32 colours[16], void* target, int pitch) {
    for (int y = 0; y < HEIGHT; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target) + static_cast<size_t>(y) * pitch);
        const uint8_t* source = screen.pixels[y];
        for (int x = 0; x < WIDTH; ++x) row[x] = colours[source[x] & 15];
    }
}

}  // namespace

bool openDisplay(WindowDisplay& display, int scale, platform::PictureScaling scaling) {
    // Without a display SDL falls back to an offscreen driver and reports
    // success; only a real window system counts, unless the user names one.
    // Wayland is tried only where a compositor can be: its library prints a
    // warning of its own when it has no runtime folder to look in.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland" : "x11");
    }
    // Ctrl+C and kill end the program through its own signal handlers (in
    // order, without a question); SDL's would turn them into a request to
    // close the window, which asks the exit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop program must not switch the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Square pixels stay square and sharp at every whole scale; the screen's
    // texture is only ever enlarged with nearest-neighbour.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

    display.scaling = scaling;
    int width = 0;
    int height = 0;
    if (scaling == platform::PictureScaling::FIT) {
        fittingSize(width, height);
    } else {
        scale = fittingScale(scale);
        width = WIDTH * scale;
        height = HEIGHT * scale;
    }
    display.window = SDL_CreateWindow(WINDOW_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE);
    if (display.window != nullptr) display.renderer = SDL_CreateRenderer(display.window, -1, 0);
    if (display.renderer == nullptr || !createTexture(display)) {
        closeDisplay(display);
        return false;
    }
    // After the renderer: making one can make the window again, without the
    // size hints given before.
    SDL_SetWindowMinimumSize(display.window, WIDTH, HEIGHT);
    display.ownFullScreen = false;
    SDL_StartTextInput();
    display.lastPresent = SDL_GetTicks();
    return true;
}

void closeDisplay(WindowDisplay& display) {
    if (display.enlarged != nullptr) SDL_DestroyTexture(display.enlarged);
    display.enlarged = nullptr;
    if (display.texture != nullptr) SDL_DestroyTexture(display.texture);
    if (display.renderer != nullptr) SDL_DestroyRenderer(display.renderer);
    if (display.window != nullptr) SDL_DestroyWindow(display.window);
    display.texture = nullptr;
    display.renderer = nullptr;
    display.window = nullptr;
    display.shownValid = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool presentFrame(WindowDisplay& display, const platform::FrameBuffer& screen, bool force) {
    display.lastPresent = SDL_GetTicks();
    if (display.texture == nullptr) return false;
    if (!force && display.shownValid && sameFrame(display.shown, screen)) return false;
    display.shown = screen;
    display.shownValid = true;

    Uint32 colours[16];
    paletteColours(screen, colours);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(display.texture, nullptr, &pixels, &pitch) != 0) return false;
    convertRows(screen, colours, pixels, pitch);
    SDL_UnlockTexture(display.texture);

    const platform::PictureLayout layout = currentLayout(display);
    const SDL_Rect place = {layout.x, layout.y, layout.width, layout.height};
    const bool enlarged = layout.enlargement > 0 && drawEnlarged(display, layout.enlargement);
    // The border around the picture, when the window's shape differs, is black.
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
    SDL_RenderClear(display.renderer);
    SDL_RenderCopy(display.renderer, enlarged ? display.enlarged : display.texture, nullptr, &place);
    SDL_RenderPresent(display.renderer);
    return true;
}

void toggleFullScreen(WindowDisplay& display) {
    if (display.window == nullptr) return;
    display.shownValid = false;
    if (display.ownFullScreen) {
        SDL_SetWindowBordered(display.window, SDL_TRUE);
        SDL_SetWindowSize(display.window, display.windowed.w, display.windowed.h);
        SDL_SetWindowPosition(display.window, display.windowed.x, display.windowed.y);
        display.ownFullScreen = false;
        return;
    }
    const bool managed = (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (managed || windowManagerPresent(display.window)) {
        SDL_SetWindowFullscreen(display.window, managed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(display.window), &bounds) != 0) return;
    SDL_GetWindowPosition(display.window, &display.windowed.x, &display.windowed.y);
    SDL_GetWindowSize(display.window, &display.windowed.w, &display.windowed.h);
    display.ownFullScreen = true;
    SDL_SetWindowBordered(display.window, SDL_FALSE);
    SDL_SetWindowPosition(display.window, bounds.x, bounds.y);
    SDL_SetWindowSize(display.window, bounds.w, bounds.h);
    SDL_RaiseWindow(display.window);
}

bool inFullScreen(const WindowDisplay& display) {
    if (display.window == nullptr) return false;
    return display.ownFullScreen || (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void keepMinimumSize(WindowDisplay& display) {
    if (display.window == nullptr || inFullScreen(display)) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(display.window, &width, &height);
    if (width >= WIDTH && height >= HEIGHT) return;
    SDL_SetWindowSize(display.window, width < WIDTH ? WIDTH : width, height < HEIGHT ? HEIGHT : height);
}

void setWindowIcon(WindowDisplay& display, const platform::ProgramIcon& icon) {
    if (display.window == nullptr) return;
    // SDL only reads the pixels while it sets the icon.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.argb), icon.size, icon.size,
                                                             32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) return;
    SDL_SetWindowIcon(display.window, pixels);
    SDL_FreeSurface(pixels);
}

void warpPointer(WindowDisplay& display, int x, int y) {
    if (display.window == nullptr) return;
    const platform::PictureLayout layout = currentLayout(display);
    int outputWidth, windowWidth, outputHeight, windowHeight;
    outputPerWindow(display, outputWidth, windowWidth, outputHeight, windowHeight);
    // The middle of the screen pixel, so that the way back gives the same pixel.
    const int outputX = platform::outputPixelOf(x, layout.x, layout.width, WIDTH);
    const int outputY = platform::outputPixelOf(y, layout.y, layout.height, HEIGHT);
    SDL_WarpMouseInWindow(display.window, outputX * windowWidth / outputWidth, outputY * windowHeight / outputHeight);
}

void windowToScreen(const WindowDisplay& display, int& x, int& y) {
    const platform::PictureLayout layout = currentLayout(display);
    int outputWidth, windowWidth, outputHeight, windowHeight;
    outputPerWindow(display, outputWidth, windowWidth, outputHeight, windowHeight);
    x = platform::screenPixelAt(x * outputWidth / windowWidth, layout.x, layout.width, WIDTH);
    y = platform::screenPixelAt(y * outputHeight / windowHeight, layout.y, layout.height, HEIGHT);
}

void recreateTexture(WindowDisplay& display) {
    if (display.renderer == nullptr) return;
    if (display.enlarged != nullptr) SDL_DestroyTexture(display.enlarged);
    display.enlarged = nullptr;
    if (display.texture != nullptr) SDL_DestroyTexture(display.texture);
    createTexture(display);
}
