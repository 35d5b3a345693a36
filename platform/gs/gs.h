// Stand-in for the graphics synthesiser's display timing: the video mode and
// the wait for the vertical blank.
//
// Paced (the default): sceGsSyncV waits on the kernel stand-in's virtual
// clock for the next vertical blank of the current mode, 59.94 Hz for NTSC
// or 50 Hz for PAL; in host-clock mode that is real time, in manual mode the
// clock simply jumps there.  Unpaced: the virtual clock leaves host time
// (it is switched to manual mode) and sceGsSyncV jumps it to the next blank,
// so headless runs go as fast as the machine allows while every frame still
// lasts one blank of virtual time.  The host environment
// variable "QURO_UNPACED" (any value but "0") starts the stand-in unpaced.
//
// While a handler is installed on INTC_VBLANK_START or INTC_VBLANK_END, the
// blanks are also a periodic source on the virtual clock: at every blank's
// start CSR VSINT is set and INTC_VBLANK_START raised, at its end (22.5 of
// NTSC's 262.5 lines, 25 of PAL's 312.5 later) INTC_VBLANK_END, paced or
// not; a manual clock's KERNEL_spin then moves to the next of them.  Those
// blanks are counted (GS_getVBlankCount) and shown as they come, and
// sceGsSyncV then waits for the next of them.  With no such handler no event
// is scheduled and the clock moves as before.
#pragma once
#include <cstdint>

enum {
    GS_MODE_NTSC = 2,
    GS_MODE_PAL = 3,
};

// Waits for the next vertical blank; the field that starts (0 even, 1 odd).
int32_t sceGsSyncV(int32_t mode);

// Selects the video mode (GS_MODE_NTSC or GS_MODE_PAL; other values NTSC).
void GS_setVideoMode(int32_t mode);
int32_t GS_getVideoMode();
// Vertical blanks a second: 50.0 for PAL, 59.94 for NTSC.
float GS_getRefreshRate();
// 1: sceGsSyncV waits for the blank; 0: it returns at once.
void GS_setPaced(int32_t paced);
int32_t GS_isPaced();
// Vertical blanks counted since the program started.
uint32_t GS_getVBlankCount();
// Virtual time (cycles) of vertical blank n in the current mode.
uint64_t GS_vblankTime(uint64_t n);

// The graphics library's reset: stores the settings (interlace 1 or 0, the
// video mode GS_MODE_NTSC or GS_MODE_PAL, which becomes this stand-in's
// mode, field 0 or frame 1 mode), installs the GS stand-in
// (platform/gs/gsregs.h) and resets its state.  The first argument is
// ignored.
struct GsGParam {
    int16_t interlace, mode, ffmd, version;
};
void sceGsResetGraph(int32_t reserved, int32_t interlace, int32_t mode, int32_t ffmd);
// The settings of the last reset.
GsGParam *sceGsGetGParam();
