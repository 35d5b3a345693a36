// The crowd mixing server: up to eight looping voices of one bank whose
// volumes and pitches follow, 100 times a second, per-voice curves indexed
// by one crowd level 0..511.  The level mixes a control level the game sets
// (SNDcrowdcontrol) with an event level the server animates itself: a jump
// at each crowd event, a release to a random low level, then a drift
// between random high and low levels.  A master volume with timed fades
// sits on top.  The data image (see tools/lib/crdwriter.h) is checked and
// relocated in place at init.
//
// Operations return 0 or a negative code.  The tick runs on the sound
// library's 100 Hz thread; every operation that touches several fields the
// tick reads takes the sound library's critical section, and the control
// target is published with one atomic store.
#pragma once
#include <atomic>
#include <cstdint>

struct SNDPLAYOPTS;

enum {
    SNDCROWD_IDLE = 0,
    SNDCROWD_INITED = 1,
    SNDCROWD_RUNNING = 2,
    SNDCROWD_FADEDOUT = 3,
    SNDCROWD_FADING = 4,
};

enum {
    SNDCROWD_TRACKS = 8,
    SNDCROWD_EVENTS = 16,
    SNDCROWD_HEADBYTES = 360,
    SNDCROWD_CURVEBYTES = 512,
};

struct SNDCROWDSTATE {
    uint8_t state;
    int8_t bank;
    int8_t currentEvent;
    uint8_t phase;  // 0 attack, 1 release, 2 rise, 3 fall
    int32_t volume;  // 16.16
    float fadeStep;
    float fadeCurrent;
    int32_t fadeTarget;  // 16.16
    int8_t trackCount;
    int8_t resumeVolume;
    uint16_t controlWeight;
    uint16_t levelWeight;
    int16_t controlLevel;
    int32_t eventLevel;   // 16.16
    int32_t levelTarget;  // 16.16
    int32_t levelStep;    // 16.16
    std::atomic<uint16_t> controlTarget;
    int16_t mixedLevel;
    int32_t voices[SNDCROWD_TRACKS];
    int8_t lastVolumes[SNDCROWD_TRACKS];
    int8_t lastPitches[SNDCROWD_TRACKS];
    // The curves resolved at init, kept here so that the tick never reads
    // addresses back out of the image.
    const int8_t *volumeCurve[SNDCROWD_TRACKS];
    const int8_t *pitchCurve[SNDCROWD_TRACKS];
};

extern SNDCROWDSTATE cs;
extern uint8_t *pcrowd;

// The sound-library calls the server makes; tests may replace them.
struct SNDCROWDCALLS {
    int32_t (*play)(int32_t bank, int32_t patch, const SNDPLAYOPTS *opts);
    int32_t (*vol)(int32_t handle, int32_t volume);
    int32_t (*pitchbend)(int32_t handle, int32_t bend);
    int32_t (*stop)(int32_t handle);
};
extern SNDCROWDCALLS SNDCROWD_calls;
void SNDCROWD_defaultCalls();

// -14 library not running, -16 not idle, -7 bad magic, -11 version not 2,
// -8 an image too small for its header or a curve outside its `bytes`.
int32_t SNDcrowdinit(int32_t bank, void *data, uint32_t bytes);
int32_t SNDcrowdstart(int32_t volume);
int32_t SNDcrowdevent(int32_t event);
int32_t SNDcrowdcontrol(int32_t level);
int32_t SNDcrowdvol(int32_t volume);
int32_t SNDcrowdfade(int32_t ticks, int32_t target);
int32_t SNDcrowdresume(int32_t ticks);
int32_t SNDcrowdstop();
int32_t SNDcrowdrestore();

// A value in [-r, r) from the core library's random(); r is clamped to
// 0..65536.
int32_t SNDCROWDI_randrange(int32_t r);
// One server tick (the 100 Hz client).
void iSNDcrowdserver();
