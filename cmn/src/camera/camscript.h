// The script camera: camera commands of a scripted sequence set up segments
// (cuts, moves, curves, lens moves, rolls, a wobble) in ScriptCamera; the
// camera pipe's scripted-sequence position generator evaluates them once
// per camera update through CAMSCRIPT_scripting.  Positions are 16.16 world
// units, angles 65536 units to the turn, times the script clock's camera
// time (16.16 seconds).
#pragma once
#include <cstdint>

#include "cmn/src/camera/camcurv.h"

struct CAM_VIEW;

// Set-up flags: work pending for the next evaluation.
enum : uint32_t {
    CAMSCRIPT_ON = 0x1,
    CAMSCRIPT_JUSTSET = 0x2 | 0x4 | 0x8,
    CAMSCRIPT_PENDING = 0x10,
    CAMSCRIPT_SET_LENS = 0x20,
    CAMSCRIPT_SET_MOVE = 0x80,
    CAMSCRIPT_SET_FOCUSMOVE = 0x100,
    CAMSCRIPT_SET_STATICFOCUS = 0x400,
    CAMSCRIPT_SET_FOCUSOBJECT = 0x8000,
    CAMSCRIPT_SET_STATICPOS = 0x10000,
    CAMSCRIPT_SET_STATICHP = 0x20000,
    CAMSCRIPT_SET_HPMOVE = 0x4000,
    CAMSCRIPT_SET_LENSMOVE = 0x40000,
    CAMSCRIPT_SET_POSCURVE = 0x80000,
    CAMSCRIPT_SET_FOCUSCURVE = 0x100000,
    CAMSCRIPT_SET_WOBBLE = 0x200000,
    CAMSCRIPT_SET_ROLLMOVE = 0x800000,
};
// Mode flags: the segments in force.
enum : uint32_t {
    CAMSCRIPT_STATICFOCUS = 0x2,
    CAMSCRIPT_MOVE = 0x4,
    CAMSCRIPT_LENSMOVE = 0x10,
    CAMSCRIPT_FOCUSMOVE = 0x20,
    CAMSCRIPT_HPMOVE = 0x1000,
    CAMSCRIPT_STATICHP = 0x10000,
    CAMSCRIPT_POSCURVE = 0x20000,
    CAMSCRIPT_FOCUSCURVE = 0x40000,
    CAMSCRIPT_WOBBLE = 0x80000,
    CAMSCRIPT_ROLLMOVE = 0x100000,
    CAMSCRIPT_SHAKE = 0x400000,
};

struct CAMSCRIPT_OSCILLATOR {
    int32_t speed, extra, base, range, phase, amplitude, lastStep, value;
};

struct SCRIPT_CAMERA {
    int32_t focus[3], focusOffset[3];
    uint32_t setup, mode;
    int32_t position[3];
    const int32_t *focusObject;  // 16.16 position, or focus itself
    int32_t moveStart, moveFrom[3], moveChange[3];
    int32_t focusStart;  // also the heading-and-pitch move's
    int32_t posFrom[3], posTo[3], focusFrom[3], focusTo[3];
    int32_t focusRate, moveRate;
    int32_t lensRate, lensStart, lensChange, lensFrom, lensTo, lens;
    int32_t roll;
    int32_t headingChange, pitchChange;
    int32_t curveOrigin[3];
    uint16_t heading, pitch, targetHeading, targetPitch;
    int32_t rollRate, rollStart, rollFrom, rollTo, rollChange;
    int32_t wobbleSpeed[2], wobbleRange[2], wobbleBase[2];  // A then B
    CAMBZ_RUNNER posCurve, focusCurve;
    CAMSCRIPT_OSCILLATOR wobbleB, wobbleA;
    int32_t shakePercent;
};

extern SCRIPT_CAMERA ScriptCamera;

void CAMSCRIPT_reset();
// One camera command at the stream position; the position after it, or -1
// when the stream ran short.
int32_t _SCRIPT_interpretCameraCommand(const uint8_t *stream, int32_t bytes, int32_t at);
// Evaluates the script camera into view (nothing beyond its set-up while
// the script camera is off).
void CAMSCRIPT_scripting(CAM_VIEW *view);
void _CAMSCRIPT_initScripting(CAM_VIEW *view);
// Lens degrees to angle units, (degrees * 65536 + 180) / 360.
int32_t CAMSCRIPT_lensUnits(int32_t degrees);
