#include "platform/gs/display/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pad/padsim.h"

namespace {
bool decided, quit;

bool wanted() {
    const char *env = std::getenv("QURO_WINDOW");
    return env && std::strcmp(env, "0") != 0 && *env;
}
}  // namespace

#if QURO_HAVE_SDL2
#include <SDL2/SDL.h>

namespace {

SDL_Window *window;
SDL_Renderer *renderer;
SDL_Texture *texture;
int32_t textureW, textureH, textureBytes;
SDL_GameController *controllers[2];
bool controllerSubsystem;
uint16_t keyButtons;  // pad buttons of the keys held, from the key events
bool firstPad;        // port 1's pad is plugged in (at the first key or controller)

// Port 1's pad is plugged in when the player first uses the keyboard or a
// controller: a window nobody plays in leaves the run as a headless one.
void plugFirstPad() {
    if (firstPad) return;
    firstPad = true;
    PADSIM_plug(0, PADSIM_MOTORPAD);
}

// Pad button bits of the pad library's button word.
enum : uint16_t {
    B_L2 = 0x0001, B_R2 = 0x0002, B_L1 = 0x0004, B_R1 = 0x0008, B_TRIANGLE = 0x0010, B_CIRCLE = 0x0020,
    B_CROSS = 0x0040, B_SQUARE = 0x0080, B_SELECT = 0x0100, B_L3 = 0x0200, B_R3 = 0x0400, B_START = 0x0800,
    B_UP = 0x1000, B_RIGHT = 0x2000, B_DOWN = 0x4000, B_LEFT = 0x8000,
};

struct Key {
    SDL_Scancode key;
    uint16_t button;
};
const Key keys[] = {
    {SDL_SCANCODE_UP, B_UP},         {SDL_SCANCODE_DOWN, B_DOWN},     {SDL_SCANCODE_LEFT, B_LEFT},
    {SDL_SCANCODE_RIGHT, B_RIGHT},   {SDL_SCANCODE_Z, B_CROSS},       {SDL_SCANCODE_X, B_CIRCLE},
    {SDL_SCANCODE_A, B_SQUARE},      {SDL_SCANCODE_S, B_TRIANGLE},    {SDL_SCANCODE_Q, B_L1},
    {SDL_SCANCODE_W, B_R1},          {SDL_SCANCODE_1, B_L2},          {SDL_SCANCODE_2, B_R2},
    {SDL_SCANCODE_RETURN, B_START},  {SDL_SCANCODE_BACKSPACE, B_SELECT},
};

struct Pad {
    SDL_GameControllerButton button;
    uint16_t bit;
};
const Pad pads[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, B_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, B_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, B_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, B_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, B_CROSS},          {SDL_CONTROLLER_BUTTON_B, B_CIRCLE},
    {SDL_CONTROLLER_BUTTON_X, B_SQUARE},         {SDL_CONTROLLER_BUTTON_Y, B_TRIANGLE},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, B_L1},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, B_R1},
    {SDL_CONTROLLER_BUTTON_START, B_START},      {SDL_CONTROLLER_BUTTON_BACK, B_SELECT},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, B_L3},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, B_R3},
};

uint8_t stick(SDL_GameController *c, SDL_GameControllerAxis axis) {
    return static_cast<uint8_t>((SDL_GameControllerGetAxis(c, axis) + 32768) >> 8);
}

// The stand-in's pad of a host controller: the first is port 1's (with the
// keyboard), the second port 2's.
int32_t padOf(int32_t controller) { return controller * PADSIM_SLOTS; }

// The state of one controller's pad.
void apply(int32_t controller) {
    const int32_t pad = padOf(controller);
    uint16_t buttons = 0;
    uint8_t sticks[4] = {128, 128, 128, 128};
    if (controller == 0) buttons = keyButtons;
    if (SDL_GameController *c = controllers[controller]) {
        for (const Pad &p : pads)
            if (SDL_GameControllerGetButton(c, p.button)) buttons |= p.bit;
        if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384) buttons |= B_L2;
        if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384) buttons |= B_R2;
        sticks[0] = stick(c, SDL_CONTROLLER_AXIS_RIGHTX), sticks[1] = stick(c, SDL_CONTROLLER_AXIS_RIGHTY);
        sticks[2] = stick(c, SDL_CONTROLLER_AXIS_LEFTX), sticks[3] = stick(c, SDL_CONTROLLER_AXIS_LEFTY);
        // The left stick pushed well over also counts as a direction.
        if (sticks[2] < 48) buttons |= B_LEFT;
        if (sticks[2] > 208) buttons |= B_RIGHT;
        if (sticks[3] < 48) buttons |= B_UP;
        if (sticks[3] > 208) buttons |= B_DOWN;
    }
    PADSIM_setbuttons(pad, buttons);
    PADSIM_setsticks(pad, sticks[0], sticks[1], sticks[2], sticks[3]);
}

void addController(int32_t index) {
    for (int32_t pad = 0; pad < 2; pad++) {
        if (controllers[pad]) continue;
        controllers[pad] = SDL_GameControllerOpen(index);
        if (controllers[pad] && pad == 0) plugFirstPad();
        if (controllers[pad] && pad == 1) PADSIM_plug(padOf(1), PADSIM_MOTORPAD);
        return;
    }
}

void removeController(SDL_JoystickID id) {
    for (int32_t pad = 0; pad < 2; pad++) {
        SDL_GameController *c = controllers[pad];
        if (!c || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) continue;
        SDL_GameControllerClose(c);
        controllers[pad] = nullptr;
        if (pad == 1) PADSIM_unplug(padOf(1));
    }
}

void source(void *, uint32_t) {
    GSWINDOW_poll();
    if (!window) return;
    if (firstPad) apply(0);
    if (controllers[1]) apply(1);
}

void open() {
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    const char *display = std::getenv("DISPLAY");
    if ((!driver || !*driver) && (!display || !*display) && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "QURO_WINDOW: no display to open a window on: running headless\n");
        return;
    }
    // Unless the player names a driver, only the displays the environment
    // names are tried: left to itself the library falls back to a driver
    // that draws off screen when the display refuses a connection, and the
    // run would show nothing while it believes a window is open.  A busy
    // display server can refuse one now and then: a few tries, 100 ms apart.
    if (!driver || !*driver) {
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        const bool x11 = display && *display, way = wayland && *wayland;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && way ? "x11,wayland" : x11 ? "x11" : "wayland");
    }
    int32_t status = -1;
    for (int32_t attempt = 0; attempt < 5 && status != 0; attempt++) {
        if (attempt) SDL_Delay(100);
        status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (status != 0) {
        std::fprintf(stderr, "QURO_WINDOW: no window (%s): running headless\n", SDL_GetError());
        return;
    }
    window = SDL_CreateWindow("quro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 448, SDL_WINDOW_RESIZABLE);
    // The software renderer straight onto the window (no texture framebuffer,
    // which would route every picture through OpenGL).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "QURO_WINDOW: no window (%s): running headless\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    PADSIM_setsource(source, nullptr);
}

void present() {
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);  // scaled to the window
    SDL_RenderPresent(renderer);
}

void show(const GSPICTURE &picture) {
    if (!texture || textureW != picture.width || textureH != picture.height ||
        textureBytes != picture.bytesPerPixel) {
        if (texture) SDL_DestroyTexture(texture);
        // The buffer's own layouts: red in the low bits, the top bits unshown.
        const uint32_t format = picture.bytesPerPixel == 2 ? SDL_PIXELFORMAT_XBGR1555 : SDL_PIXELFORMAT_XBGR8888;
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
        textureW = picture.width, textureH = picture.height, textureBytes = picture.bytesPerPixel;
        if (!texture) return;
    }
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * picture.bytesPerPixel);
    present();
}

}  // namespace

void GSWINDOW_poll() {
    if (!window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            quit = true;
        else if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat) {
            for (const Key &k : keys) {
                if (k.key != e.key.keysym.scancode) continue;
                if (e.type == SDL_KEYDOWN) plugFirstPad();
                keyButtons = static_cast<uint16_t>(e.type == SDL_KEYDOWN ? keyButtons | k.button
                                                                          : keyButtons & ~k.button);
            }
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            keyButtons = 0;
        else if (e.type == SDL_WINDOWEVENT &&
                 (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            present();  // the picture stands until the next flip: shown again
        else if (e.type == SDL_CONTROLLERDEVICEADDED)
            addController(e.cdevice.which);
        else if (e.type == SDL_CONTROLLERDEVICEREMOVED)
            removeController(e.cdevice.which);
    }
}

void GSWINDOW_vblank(const GSPICTURE *picture) {
    if (!decided) {
        decided = true;
        if (wanted()) open();
    }
    if (!window) return;
    if (picture && picture->width > 0) show(*picture);
    GSWINDOW_poll();
}

int32_t GSWINDOW_isopen() { return window != nullptr; }

void GSWINDOW_reset() {
    if (window) {
        PADSIM_setsource(nullptr, nullptr);
        for (SDL_GameController *&c : controllers)
            if (c) SDL_GameControllerClose(c), c = nullptr;
        if (texture) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        texture = nullptr, renderer = nullptr, window = nullptr;
        textureW = textureH = textureBytes = 0;
        if (controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    decided = quit = false;
    keyButtons = 0;
    firstPad = false;
}

#else

void GSWINDOW_vblank(const GSPICTURE *) {
    if (decided) return;
    decided = true;
    if (wanted()) std::fprintf(stderr, "QURO_WINDOW: this build has no window (SDL2 was not found): running headless\n");
}
void GSWINDOW_poll() {}
int32_t GSWINDOW_isopen() { return 0; }
void GSWINDOW_reset() { decided = quit = false; }

#endif

int32_t GSWINDOW_quitrequested() { return quit ? 1 : 0; }
int32_t GSWINDOW_decided() { return decided ? 1 : 0; }
