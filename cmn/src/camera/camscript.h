// The script camera: camera commands of a scripted sequence set up segments
// (cuts, moves, curves, parenting, orbits, zooms, lens moves, rolls, a
// wobble) in ScriptCamera; the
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
    CAMSCRIPT_SET_PARENT = 0x40,
    CAMSCRIPT_SET_MOVE = 0x80,
    CAMSCRIPT_SET_FOCUSMOVE = 0x100,
    CAMSCRIPT_SET_STATICFOCUS = 0x400,
    CAMSCRIPT_SET_FOCUSOFFSET = 0x800,
    CAMSCRIPT_SET_ORBIT = 0x1000,
    CAMSCRIPT_SET_ZOOM = 0x2000,
    CAMSCRIPT_SET_FOCUSOBJECT = 0x8000,
    CAMSCRIPT_SET_STATICPOS = 0x10000,
    CAMSCRIPT_SET_STATICHP = 0x20000,
    CAMSCRIPT_SET_HPMOVE = 0x4000,
    CAMSCRIPT_SET_LENSMOVE = 0x40000,
    CAMSCRIPT_SET_POSCURVE = 0x80000,
    CAMSCRIPT_SET_FOCUSCURVE = 0x100000,
    CAMSCRIPT_SET_WOBBLE = 0x200000,
    CAMSCRIPT_SET_OFFSETMOVE = 0x400000,
    CAMSCRIPT_SET_ROLLMOVE = 0x800000,
};
// Mode flags: the segments in force.
enum : uint32_t {
    CAMSCRIPT_STATICFOCUS = 0x2,
    CAMSCRIPT_MOVE = 0x4,
    CAMSCRIPT_LENSMOVE = 0x10,
    CAMSCRIPT_FOCUSMOVE = 0x20,
    CAMSCRIPT_PARENTED = 0x40,
    CAMSCRIPT_PARENT_X = 0x100,  // parenting variants: only x, only z follows
    CAMSCRIPT_PARENT_Z = 0x200,
    CAMSCRIPT_ORBIT = 0x400,
    CAMSCRIPT_ZOOM = 0x800,
    CAMSCRIPT_HPMOVE = 0x1000,
    CAMSCRIPT_STATICHP = 0x10000,
    CAMSCRIPT_POSCURVE = 0x20000,
    CAMSCRIPT_FOCUSCURVE = 0x40000,
    CAMSCRIPT_WOBBLE = 0x80000,
    CAMSCRIPT_ROLLMOVE = 0x100000,
    CAMSCRIPT_OFFSETMOVE = 0x200000,
    CAMSCRIPT_SHAKE = 0x400000,
};

struct CAMSCRIPT_OSCILLATOR {
    int32_t speed, extra, base, range, phase, amplitude, lastStep, value;
};

struct SCRIPT_CAMERA {
    int32_t focus[3], focusOffset[3];
    uint32_t setup, mode;
    int32_t position[3];
    const int32_t *parent;  // 16.16 position the camera is parented to
    int32_t parentOffset[3];
    const int32_t *focusObject;  // 16.16 position, or focus itself
    int32_t moveStart, moveFrom[3], moveChange[3];
    int32_t focusStart;  // also the heading-and-pitch move's
    int32_t posFrom[3], posTo[3], focusFrom[3], focusTo[3];
    int32_t focusRate, moveRate;
    int32_t lensRate, lensStart, lensChange, lensFrom, lensTo, lens;
    // Zoom and orbit: the zoom's speed (then its lens rate) or the orbit's
    // angular speed, the duration (16.16 seconds), the start time and the
    // zoom's x and z rates.
    int32_t speed, duration, zoomOrbitStart, zoomRateX, zoomRateZ;
    int32_t roll;
    int32_t headingChange, pitchChange;  // the orbit keeps its turn rate in headingChange
    int32_t orbitRadius, orbitHeight, orbitStartHeight, orbitHeightRate;
    int32_t curveOrigin[3];
    uint16_t heading, pitch, targetHeading, targetPitch;
    int32_t focusMarker;  // -2 while the focus object is the ball
    int32_t offsetTo[3], offsetFrom[3], offsetChange[3], offsetRate, offsetStart;
    int32_t rollRate, rollStart, rollFrom, rollTo, rollChange;
    int32_t wobbleSpeed[2], wobbleRange[2], wobbleBase[2];  // A then B
    CAMBZ_RUNNER posCurve, focusCurve;
    CAMSCRIPT_OSCILLATOR wobbleB, wobbleA;
    int32_t shakePercent;
    int32_t savedOrigin[3];  // the script origin while command 432 zeroes it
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
