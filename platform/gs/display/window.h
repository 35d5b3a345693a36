// The interactive view: with the host environment variable "QURO_WINDOW=1"
// every new picture is shown in a window scaled to it (from a texture in the
// buffer's own 16- or 32-bit pixels, which SDL scales), and
// the host's keyboard and game controllers drive the console's pads through
// the pad stand-in's input source (platform/gs/README.md, "Display", lists
// the keys); port 1's pad is plugged in at the first key or controller, so
// that a window nobody plays in leaves the run as it is headless.  Closing the window asks the program to end
// (GSWINDOW_quitrequested); the game's loops poll it.
//
// Without a display (no DISPLAY variable and no SDL_VIDEODRIVER chosen) or
// in a build without SDL2 the request prints one message and the run goes
// on headless.
#pragma once
#include <cstdint>

#include "platform/gs/display/display.h"

// A vertical blank: opens the window at the first one when asked for, shows
// picture (null: the last picture stays), takes the host's events.
void GSWINDOW_vblank(const GSPICTURE *picture);
// 1 once the window was closed (or the host asked the program to quit).
int32_t GSWINDOW_quitrequested();
// 1 while the window is open.
int32_t GSWINDOW_isopen();
// 1 once a blank has decided whether the window opens (0 after a reset).
int32_t GSWINDOW_decided();
// Takes the host's events now (the pad source calls it each pad frame).
void GSWINDOW_poll();
// Closes the window, drops the input source and forgets the request
// (tests; the environment is read again at the next blank).
void GSWINDOW_reset();
