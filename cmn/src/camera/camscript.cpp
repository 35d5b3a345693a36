// The script camera's commands and its per-update evaluation.
#include "cmn/src/camera/camscript.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/ai/script/scriptcam.h"
#include "cmn/src/ai/script/scriptcmd.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/mathematics/ftrig.h"
#include "cmn/src/rep/replay.h"
#include "core/calllog.h"
#include "lib/sgr/sgrdof.h"

// Runs the camera that scripts drive. _SCRIPT_interpretCameraCommand decodes one command into
// ScriptCamera: its operands, a rate and a setup bit. On the next update CAMSCRIPT_scripting first
// lets _CAMSCRIPT_initScripting turn waiting setup bits into start values and mode bits, then
// evaluates the active modes into the view: roll, lens, position, focus, orbit and wobble, in that
// order. Positions are 16.16 fixed point in ScriptCamera and floats in the view, angles are 65536
// units a turn, and times are 16.16 seconds taken from ScriptControl.cameraTime.
SCRIPT_CAMERA ScriptCamera;

namespace {

// 1.0 in 16.16 fixed point.
constexpr float FIXED = 65536.0f;
// The distance at which the target is placed when a command gives just a heading and a pitch.
constexpr float FAR_FOCUS = 5.0e10f;
constexpr uint32_t PARENTING = CAMSCRIPT_PARENTED | CAMSCRIPT_PARENT_X | CAMSCRIPT_PARENT_Z;
// The modes and setups a new position command ends. The zoom's bits are in neither mask, so a
// running zoom goes on until its own duration is over.
constexpr uint32_t POSITION_MODES = CAMSCRIPT_MOVE | CAMSCRIPT_POSCURVE | PARENTING | CAMSCRIPT_ORBIT;
constexpr uint32_t POSITION_SETUPS = CAMSCRIPT_SET_MOVE | CAMSCRIPT_SET_POSCURVE | CAMSCRIPT_SET_STATICPOS |
                                     CAMSCRIPT_SET_PARENT | CAMSCRIPT_SET_ORBIT;
constexpr uint32_t FOCUS_MODES =
    CAMSCRIPT_STATICFOCUS | CAMSCRIPT_FOCUSMOVE | CAMSCRIPT_STATICHP | CAMSCRIPT_HPMOVE | CAMSCRIPT_FOCUSCURVE;
constexpr uint32_t FOCUS_SETUPS = CAMSCRIPT_SET_STATICFOCUS | CAMSCRIPT_SET_FOCUSMOVE | CAMSCRIPT_SET_STATICHP |
                                  CAMSCRIPT_SET_HPMOVE | CAMSCRIPT_SET_FOCUSCURVE;

// A 16.16 product, rounded.
int32_t mul(int32_t x, int32_t y) {
    // Widened to 64 bits, since the raw product of two 16.16 numbers doesn't fit in 32. 1.5 times
    // 0.5 is 0x18000 * 0x8000 >> 16 = 0xC000, or 0.75.
    return static_cast<int32_t>((static_cast<int64_t>(x) * y + 0x8000) >> 16);
}

// 15 / duration per second; 0 for a duration of 0.
int32_t rateOf(int32_t duration) { return duration ? (15 << 16) / duration : 0; }

// How much of a move is done, 0 to 0x10000, held at the end once the time is up. Half a second at
// a rate of 0x8000 gives 0x4000, a quarter.
int32_t fraction(int32_t start, int32_t rate) {
    const int32_t f = mul(ScriptControl.cameraTime - start, rate);
    return f > 0x10000 ? 0x10000 : f;
}

// Units to radians: 32768 is half a turn, so 16384 gives a quarter turn, pi / 2.
float angle(int32_t units) { return static_cast<float>(units) * FTRIG_PI / 32768.0f; }

void toView(float out[3], const int32_t p[3]) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(p[i]) / FIXED;
}

// The cast drops what is finer than 1/65536, rounding toward zero.
void fromView(int32_t out[3], const float p[3]) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<int32_t>(p[i] * FIXED);
}

using Reader = SCRIPTREADER;

// A command point: the script origin plus the mirrored offset.
void point(Reader &r, int32_t out[3]) {
    // The three reads happen in this order, which is the order of the operands in the stream.
    const int32_t x = r.i16(), y = r.i16(), z = r.i16();
    const int32_t *o = ScriptControl.origin;
    // Operands are whole units, hence the 65536. With an origin of 0 and a mirrorX of -1, an x of
    // 100 becomes -100.0 in 16.16. Height is not mirrored.
    out[0] = o[0] + x * ScriptControl.mirrorX * 65536;
    out[1] = o[1] + y * 65536;
    out[2] = o[2] + z * ScriptControl.mirrorZ * 65536;
}

// A command offset: x and z mirrored, not moved to the origin.
void offset(Reader &r, int32_t out[3]) {
    const int32_t x = r.i16(), y = r.i16(), z = r.i16();
    out[0] = x * ScriptControl.mirrorX * 65536;
    out[1] = y * 65536;
    out[2] = z * ScriptControl.mirrorZ * 65536;
}

// Script frames (16.16, 15 a second) to 16.16 seconds.
int32_t framesToSeconds(int32_t frames) { return static_cast<int32_t>(static_cast<int64_t>(frames) / 15); }

// The position of an object reference (-2 the ball, -1 or an empty role the
// referee, which has no position here: null).
const int32_t *object(int32_t side, int32_t role) {
    // The address of the ball's own position, not a copy: a camera that keeps it sees the ball
    // move on later updates.
    if (side == -2) return Ball.fixedPos;
    if (side < 0 || role >= SCRIPT_ROLES) return nullptr;
    // The side is not needed beyond the tests above; the role alone picks the player. Callers must
    // expect null for an empty role or a player without an actor.
    PLAYER *p = ScriptControl.roles[role].player;
    return p && p->actor ? _ACTOR_getFixedPosition__X(p->actor) : nullptr;
}

// Makes the newest position command the sole one. The kept bits let a command spare its own kind:
// a running move goes on until the next update sets up its successor.
void endPositions(uint32_t keepMode, uint32_t keepSetup) {
    SCRIPT_CAMERA &c = ScriptCamera;
    c.mode &= ~(POSITION_MODES & ~keepMode);
    c.setup &= ~(POSITION_SETUPS & ~keepSetup);
}

// The same for the focus, so that one focus mode at most is left to be evaluated.
void endFocus(uint32_t keepMode, uint32_t keepSetup) {
    SCRIPT_CAMERA &c = ScriptCamera;
    c.mode &= ~(FOCUS_MODES & ~keepMode);
    c.setup &= ~(FOCUS_SETUPS & ~keepSetup);
}

// Without CAMSCRIPT_PENDING _CAMSCRIPT_initScripting returns before it looks at these bits. The
// roll move and the wobble are handled ahead of that test and are therefore set without this
// helper.
void setUp(uint32_t flag) { ScriptCamera.setup |= flag | CAMSCRIPT_PENDING; }

// Parameter 0 is the switch: 1 here, 0 where a command turns the effect off. Blur comes in tenths,
// so 25 gives 2.5, and 0 stands for the plain 1.0.
void depthOfField(float depth, float aperture, float focal, int32_t blur) {
    SGRDOF_setParam(0, 1.0f);
    SGRDOF_setParam(2, depth);
    SGRDOF_setParam(3, aperture);
    SGRDOF_setParam(4, focal);
    SGRDOF_setParam(5, blur ? static_cast<float>(blur) / 10.0f : 1.0f);
}

// Heading and pitch follow from the target, so they are filled after it is written.
void fillFromFocus(CAM_VIEW *view) {
    const SCRIPT_CAMERA &c = ScriptCamera;
    for (int i = 0; i < 3; ++i) view->target[i] = static_cast<float>(c.focus[i] + c.focusOffset[i]) / FIXED;
    CAMTOOLS_fillHeadingPitch(view);
}

}  // namespace

// Degrees to units of 65536 a turn; the 180 is half the divisor and rounds to nearest. 60 degrees
// give 3932340 / 360 = 10923.
int32_t CAMSCRIPT_lensUnits(int32_t degrees) { return (degrees * 65536 + 180) / 360; }

void CAMSCRIPT_reset() {
    ScriptCamera = SCRIPT_CAMERA{};
}

// Returns the offset just after the command, or -1 if the stream ended inside it. A -1 doesn't
// mean that nothing changed, since many commands store operands as they read them. An unknown
// opcode does nothing and its operands are not skipped.
int32_t _SCRIPT_interpretCameraCommand(const uint8_t *stream, int32_t bytes, int32_t at) {
    SCRIPT_CAMERA &c = ScriptCamera;
    Reader r{stream, bytes, at};
    const int32_t op = r.u16();
    if (!r.ok) return -1;
    // These commands switch the script camera on. The others just prepare it: their setups still
    // reach the view, but CAMSCRIPT_scripting stops after that while the camera is off.
    if ((op >= 400 && op <= 404) || op == 418 || op == 420) c.setup |= CAMSCRIPT_ON;
    switch (op) {
    case 400: {
        const int32_t duration = r.u16();
        point(r, c.posTo);
        // The move starts where the camera stands now; CAMSCRIPT_scripting stores that place in
        // c.position on each update it runs.
        std::memcpy(c.posFrom, c.position, sizeof c.posFrom);
        c.moveRate = rateOf(duration);
        endPositions(CAMSCRIPT_MOVE, CAMSCRIPT_SET_MOVE);
        setUp(CAMSCRIPT_SET_MOVE);
        break;
    }
    case 401:
        point(r, c.position);
        std::memcpy(c.posFrom, c.position, sizeof c.posFrom);
        std::memcpy(c.posTo, c.position, sizeof c.posTo);
        // Keeping no mode stops a running move, curve, parent or orbit, which would otherwise
        // carry the camera off the new place.
        endPositions(0, CAMSCRIPT_SET_STATICPOS);
        setUp(CAMSCRIPT_SET_STATICPOS);
        // The view jumps here instead of gliding, so the replay code is told of a cut.
        REPLAY_cameraCut();
        break;
    case 402: {
        const int32_t duration = r.u16();
        std::memcpy(c.focusFrom, c.focus, sizeof c.focusFrom);
        point(r, c.focusTo);
        c.focusRate = rateOf(duration);
        endFocus(CAMSCRIPT_FOCUSMOVE, CAMSCRIPT_SET_FOCUSMOVE);
        // Shake is switched on by command 409 alone; a new focus point ends it.
        c.mode &= ~CAMSCRIPT_SHAKE;
        setUp(CAMSCRIPT_SET_FOCUSMOVE);
        break;
    }
    case 403:
        point(r, c.focus);
        // The offset is added to the focus when the view is filled, so one left from an earlier
        // command would shift the aim off this point.
        std::memset(c.focusOffset, 0, sizeof c.focusOffset);
        std::memcpy(c.focusFrom, c.focus, sizeof c.focusFrom);
        std::memcpy(c.focusTo, c.focus, sizeof c.focusTo);
        endFocus(0, CAMSCRIPT_SET_STATICFOCUS);
        c.mode &= ~CAMSCRIPT_SHAKE;
        setUp(CAMSCRIPT_SET_STATICFOCUS);
        REPLAY_cameraCut();
        break;
    case 404: {
        const int32_t duration = r.u16();
        c.lensTo = CAMSCRIPT_lensUnits(r.u16());
        // Starts from the lens in use now, which a running lens move keeps up to date in c.lens.
        c.lensFrom = c.lens;
        c.lensRate = rateOf(duration);
        setUp(CAMSCRIPT_SET_LENSMOVE);
        break;
    }
    case 405:
        // All three are set, so a later lens move starts from this lens.
        c.lensFrom = c.lensTo = c.lens = CAMSCRIPT_lensUnits(r.u16());
        // A running or waiting lens move is dropped, or it would overwrite the new lens on an
        // update to come.
        c.mode &= ~CAMSCRIPT_LENSMOVE;
        c.setup &= ~CAMSCRIPT_SET_LENSMOVE;
        setUp(CAMSCRIPT_SET_LENS);
        REPLAY_cameraCut();
        break;
    case 406: ScriptControl.cameraCommandsDone = 1; break;
    case 409: {
        const int32_t side = r.i8(), role = r.u8(), shake = r.u8(), aperture = r.u8();
        const int32_t depth = r.u16(), blur = r.u16();
        c.focusObject = object(side, role);
        // The marker makes the ball's own height count when aiming; for other objects the height
        // comes from the focus offset alone.
        c.focusMarker = side == -2 ? -2 : 0;
        // With scale flags set the script's own ball position is aimed at instead of the ball.
        if (side == -2 && ScriptControl.scaleFlags) c.focusObject = ScriptControl.ballPos;
        if (shake) {
            c.shakePercent = shake;
            c.mode |= CAMSCRIPT_SHAKE;
        } else {
            c.mode &= ~CAMSCRIPT_SHAKE;
        }
        // With no focus mode left, CAMSCRIPT_scripting falls to its last case, which follows
        // focusObject.
        endFocus(0, 0);
        setUp(CAMSCRIPT_SET_FOCUSOBJECT);
        // An aperture of 0 turns depth of field off. Otherwise the focal distance is measured
        // once, at this command, and stays 0 if there is no object.
        if (aperture) {
            float focal = 0.0f;
            if (c.focusObject) {
                float p[3];
                toView(p, c.focusObject);
                focal = CAMX_getFocalDistance(p);
            }
            depthOfField(static_cast<float>(depth), static_cast<float>(aperture), focal, blur);
        } else {
            SGRDOF_setParam(0, 0.0f);
        }
        break;
    }
    case 410:
        point(r, c.focus);
        // A fixed point treated as an object: the pointer leads to c.focus in the same struct, so
        // a later write to c.focus moves the aim too.
        c.focusObject = c.focus;
        c.focusMarker = 0;
        endFocus(0, 0);
        c.mode &= ~CAMSCRIPT_SHAKE;
        setUp(CAMSCRIPT_SET_FOCUSOBJECT);
        break;
    case 414: {
        const int32_t which = r.i16(), block = r.i16();
        // With no script loaded the count is 0 and each block number is refused below.
        const uint32_t blocks = m_pScript ? SCRIPTBLOB_u32(m_pScript + SCRIPTBLOB_CAMBLOCKS) : 0;
        // The sign is tested first, since the cast would turn a negative number into a huge one.
        if (block < 0 || static_cast<uint32_t>(block) >= blocks) {
            std::fprintf(stderr, "warning: script camera curve %d outside the script's %u blocks\n", block,
                         static_cast<unsigned>(blocks));
            break;
        }
        uint8_t *b = SCRIPTBLOB_pointer(m_pScript, SCRIPTBLOB_PCAMBLOCKS) + block * SCRIPTBLOB_CAMBLOCKBYTES;
        // Taken now because the curve is set up on the next update. Both curves share this one
        // origin.
        std::memcpy(c.curveOrigin, ScriptControl.origin, sizeof c.curveOrigin);
        // 0 selects the position curve, anything else the focus curve. Just the block's address is
        // kept, so its bytes must stay in place at least until the curve is set up.
        if (which == 0) {
            c.posCurve.block = b;
            endPositions(CAMSCRIPT_POSCURVE, CAMSCRIPT_SET_POSCURVE);
            setUp(CAMSCRIPT_SET_POSCURVE);
        } else {
            c.focusCurve.block = b;
            endFocus(CAMSCRIPT_FOCUSCURVE, CAMSCRIPT_SET_FOCUSCURVE);
            setUp(CAMSCRIPT_SET_FOCUSCURVE);
        }
        break;
    }
    case 416:
        // Mirroring one axis reverses the sense of a roll; mirroring both is a half turn and
        // leaves it. The new roll needs no setup bit, since the view takes c.roll on each update.
        c.roll = r.i16() * ScriptControl.mirrorX * ScriptControl.mirrorZ;
        c.mode &= ~CAMSCRIPT_ROLLMOVE;
        c.setup &= ~CAMSCRIPT_SET_ROLLMOVE;
        break;
    case 418:
        // Headings and pitches wrap in 16 bits, a full turn being 65536.
        c.heading = SCRIPTCAM_mirrorHeading(static_cast<uint16_t>(r.u16()));
        c.pitch = static_cast<uint16_t>(r.u16());
        endFocus(0, CAMSCRIPT_SET_STATICHP);
        setUp(CAMSCRIPT_SET_STATICHP);
        REPLAY_cameraCut();
        break;
    case 419: {
        const int32_t duration = r.u16();
        // Both ends of the turn are in the command, so it doesn't start from the present view. The
        // rate shares focusRate with the focus move, as the two exclude each other.
        c.heading = SCRIPTCAM_mirrorHeading(static_cast<uint16_t>(r.u16()));
        c.pitch = static_cast<uint16_t>(r.u16());
        c.targetHeading = SCRIPTCAM_mirrorHeading(static_cast<uint16_t>(r.u16()));
        c.targetPitch = static_cast<uint16_t>(r.u16());
        c.focusRate = rateOf(duration);
        endFocus(CAMSCRIPT_HPMOVE, CAMSCRIPT_SET_HPMOVE);
        setUp(CAMSCRIPT_SET_HPMOVE);
        break;
    }
    case 427: {
        // Flips both ends for a single mirrored axis, as for the fixed roll.
        const int32_t sign = ScriptControl.mirrorX * ScriptControl.mirrorZ;
        c.rollFrom = r.i16() * sign;
        c.rollTo = r.i16() * sign;
        c.rollRate = rateOf(r.i16());
        c.setup |= CAMSCRIPT_SET_ROLLMOVE;
        break;
    }
    case 428:
        // Two oscillators, each with a speed, a smallest size and a random range. The first sways
        // x, the second y and z together.
        for (int i = 0; i < 2; ++i) {
            c.wobbleSpeed[i] = r.u16();
            c.wobbleBase[i] = r.u8();
            c.wobbleRange[i] = r.u8();
        }
        c.setup |= CAMSCRIPT_SET_WOBBLE;
        break;
    case 429:
        c.mode &= ~CAMSCRIPT_WOBBLE;
        c.setup &= ~CAMSCRIPT_SET_WOBBLE;
        break;
    case 430: {
        const int32_t focal = r.u16(), blur = r.u16(), aperture = r.u16(), depth = r.u16();
        // Here the focal distance is given rather than measured, and 0 turns the effect off.
        if (focal) depthOfField(static_cast<float>(depth), static_cast<float>(aperture), static_cast<float>(focal), blur);
        else SGRDOF_setParam(0, 0.0f);
        break;
    }
    case 431: CHOREO_setPitchKValue(r.i16()); break;
    case 407:
    case 411: {
        const int32_t side = r.i8(), role = r.u8();
        r.skip(6);
        // Stays -1 for command 407, which follows both axes. Command 411 names a variant: 0 for x,
        // a larger number for z.
        int32_t variant = -1;
        if (op == 411) {
            variant = r.i8();
            r.skip(1);
        }
        // A cut-off command leaves the camera's present motion alone.
        if (!r.ok) break;
        c.mode &= ~(CAMSCRIPT_MOVE | CAMSCRIPT_POSCURVE | CAMSCRIPT_ORBIT | PARENTING);
        // A waiting static position is left standing on purpose: setup places the camera there
        // first and then measures the parent offset from it.
        c.setup &= ~(CAMSCRIPT_SET_MOVE | CAMSCRIPT_SET_POSCURVE | CAMSCRIPT_SET_ORBIT);
        c.parent = object(side, role);
        // The earlier motion has ended by now, so without an object the camera stays where it is.
        if (!c.parent) break;  // nothing to follow
        // The variant goes into the mode at once; CAMSCRIPT_PARENTED follows when startParenting
        // has the offset.
        if (variant >= 0) c.mode |= variant == 0 ? CAMSCRIPT_PARENT_X : CAMSCRIPT_PARENT_Z;
        setUp(CAMSCRIPT_SET_PARENT);
        break;
    }
    case 408:
        c.mode &= ~PARENTING;
        c.setup &= ~CAMSCRIPT_SET_PARENT;
        c.parent = nullptr;
        break;
    case 412:
        offset(r, c.focusOffset);
        // With nothing to aim at, the offset is applied round the last focus point.
        if (!c.focusObject) c.focusObject = c.focus;
        endFocus(0, 0);
        setUp(CAMSCRIPT_SET_FOCUSOFFSET);
        break;
    case 413: {
        // The operands are 32 bits wide and aligned in the stream.
        r.align();
        const int32_t height = r.i32(), speed = r.i32(), duration = r.i32();
        if (!r.ok) break;
        c.orbitHeight = height * 65536;
        // One mirrored axis reverses the direction of the orbit.
        c.speed = speed * ScriptControl.mirrorX * ScriptControl.mirrorZ;
        c.duration = framesToSeconds(duration);
        std::memcpy(c.posFrom, c.position, sizeof c.posFrom);
        std::memcpy(c.posTo, c.position, sizeof c.posTo);
        // No other mode is ended: the orbit is evaluated after them and rewrites the position,
        // while a focus mode may go on moving its centre. It shares speed, duration and start time
        // with the zoom.
        setUp(CAMSCRIPT_SET_ORBIT);
        break;
    }
    case 415: {
        r.align();
        const int32_t speed = r.i32(), duration = r.i32();
        if (!r.ok) break;
        c.speed = speed;
        c.duration = framesToSeconds(duration);
        // The zoom moves both the position and the lens, so what else drives either is dropped.
        // Its speed isn't mirrored, as its direction comes from the view's heading.
        c.mode &= ~(CAMSCRIPT_MOVE | PARENTING | CAMSCRIPT_POSCURVE | CAMSCRIPT_ORBIT | CAMSCRIPT_LENSMOVE);
        c.setup &= ~(CAMSCRIPT_SET_MOVE | CAMSCRIPT_SET_PARENT | CAMSCRIPT_SET_POSCURVE | CAMSCRIPT_SET_ORBIT |
                     CAMSCRIPT_SET_LENSMOVE);
        setUp(CAMSCRIPT_SET_ZOOM);
        break;
    }
    case 417: SCRIPT_visualCommand(r); break;
    case 420: {
        const int32_t side = r.i8(), role = r.u8();
        int32_t at[3];
        point(r, at);
        // Read once: the camera is placed by the object but doesn't follow it. Without an object
        // it stays put.
        const int32_t *o = object(side, role);
        if (!r.ok || !o) break;
        for (int i = 0; i < 3; ++i) c.position[i] = o[i] + at[i];
        std::memcpy(c.posFrom, c.position, sizeof c.posFrom);
        std::memcpy(c.posTo, c.position, sizeof c.posTo);
        endPositions(0, CAMSCRIPT_SET_STATICPOS);
        setUp(CAMSCRIPT_SET_STATICPOS);
        break;
    }
    case 423: {
        const int32_t level = r.u8();
        r.skip(1);
        const int32_t role = r.i16();
        if (!r.ok) break;
        int32_t index = -1;
        if (role == -1) {
            index = 22;
        } else if (role >= 0 && role < SCRIPT_ROLES && ScriptControl.roles[role].player) {
            const PLAYER *p = ScriptControl.roles[role].player;
            // Eleven entries a team, then the referee at 22: team 1, slot 3 is entry 14.
            index = p->team * 11 + p->slot;
        }
        if (index >= 0 && index < 32) {
            uint8_t &d = ScriptControl.detail[index];
            // The level takes the low four bits and must be at most 15 for the upper four to be
            // kept.
            d = static_cast<uint8_t>((d & 0xF0) | level);
        }
        break;
    }
    case 424: {
        const int32_t level = r.u8();
        r.skip(1);
        if (!r.ok) break;
        // As command 423, but for the whole table.
        for (uint8_t &d : ScriptControl.detail) d = static_cast<uint8_t>((d & 0xF0) | (level & 0x0F));
        break;
    }
    case 426: {
        const int32_t duration = r.u16();
        offset(r, c.offsetTo);
        if (!r.ok) break;
        c.offsetRate = rateOf(duration);
        if (!c.focusObject) c.focusObject = c.focus;
        endFocus(0, 0);
        setUp(CAMSCRIPT_SET_OFFSETMOVE);
        break;
    }
    case 432: {
        const int32_t flag = r.i16();
        if (!r.ok) break;
        int32_t *origin = ScriptControl.origin;
        // A non-zero flag makes the commands that follow count from the world's zero; 0 brings the
        // saved origin back. There is one saved copy, so the two must alternate: a second non-zero
        // flag would save the zeroed origin.
        if (flag) {
            std::memcpy(c.savedOrigin, origin, sizeof c.savedOrigin);
            std::memset(origin, 0, 3 * sizeof *origin);
            std::memset(c.curveOrigin, 0, sizeof c.curveOrigin);
        } else {
            std::memcpy(origin, c.savedOrigin, sizeof c.savedOrigin);
            std::memcpy(c.curveOrigin, c.savedOrigin, sizeof c.curveOrigin);
        }
        break;
    }
    default: break;
    }
    return r.ok ? r.at : -1;
}

namespace {

CAMSCRIPT_OSCILLATOR startOscillator(int32_t speed, int32_t base, int32_t range) {
    CAMSCRIPT_OSCILLATOR o{};
    o.speed = speed;
    o.base = base;
    // A range of 0 becomes 1, as the remainder by 0 is undefined; extra is then 0. Base 5 and
    // range 3 give sizes 5 to 7.
    o.range = range ? range : 1;
    o.extra = static_cast<int32_t>(CAM_random() % static_cast<uint32_t>(o.range));
    return o;
}

void wobbleStep(CAMSCRIPT_OSCILLATOR &o, int32_t step) {
    // The size is worked out again when the step changes, not on each update.
    if (step != o.lastStep) {
        o.lastStep = step;
        o.amplitude = mul((o.base + o.extra) * 65536, step);
    }
    o.value = static_cast<int32_t>(static_cast<float>(o.amplitude) * fsin(angle(o.phase & 0xFFFF)));
    // A new random size is drawn once a turn, when the phase wraps and the sine is near 0, so the
    // change of size doesn't show as a jump.
    if (o.phase > 65535) {
        o.extra = static_cast<int32_t>(CAM_random() % static_cast<uint32_t>(o.range));
        o.phase -= 65536;
        o.amplitude = (o.base + o.extra) * 65536;
    }
    // Advances per update, not per second: a speed of 4096 takes 16 updates for a turn.
    o.phase += o.speed;
}

// Goes half the remaining way on each call, which smooths the motion: from 0 toward 8 it gives 4,
// 6, 7. When justSet is true the value is taken whole.
void averageInto(float *out, const float *next, bool justSet) {
    for (int i = 0; i < 3; ++i) out[i] = justSet ? next[i] : (out[i] + next[i]) * 0.5f;
}

// The reverse of angle. The result can be negative; callers cast it to 16 bits, so -16384 becomes
// 49152, the same direction.
int32_t units(float radians) { return static_cast<int32_t>(radians * 32768.0f / FTRIG_PI); }

// The offset from the parent is taken from where the camera stands now.
void startParenting() {
    SCRIPT_CAMERA &c = ScriptCamera;
    c.setup &= ~CAMSCRIPT_SET_PARENT;
    if (!c.parent) return;
    // With the camera at x 30 and the parent at x 10 the offset is 20, and following the parent to
    // x 15 puts the camera at 35.
    for (int i = 0; i < 3; ++i) c.parentOffset[i] = c.position[i] - c.parent[i];
    c.setup |= 0x2 | 0x4;
    c.mode |= CAMSCRIPT_PARENTED;
}

// Along the view's heading at the zoom's speed; the lens widens at twice it.
void startZoom(const CAM_VIEW *view) {
    SCRIPT_CAMERA &c = ScriptCamera;
    const float h = view->heading, speed = static_cast<float>(c.speed);
    c.zoomRateX = static_cast<int32_t>(-(fsin(h) * speed));
    c.zoomRateZ = static_cast<int32_t>(fcos(h) * speed);
    // From here on c.speed is the lens rate; the travel rates above were taken from the undoubled
    // value.
    c.speed = 2 * c.speed;
    // The zoom counts from this fixed start by elapsed time, so no rounding builds up from update
    // to update.
    fromView(c.moveFrom, view->pos);
    c.zoomOrbitStart = ScriptControl.cameraTime;
    c.setup = (c.setup & ~CAMSCRIPT_SET_ZOOM) | 0x2 | 0x4;
    c.mode |= CAMSCRIPT_ZOOM;
}

// Round the target at the present distance, climbing to the orbit's height
// over its duration.  The turn rate is a 32-bit fraction of a turn a second.
void startOrbit(const CAM_VIEW *view) {
    SCRIPT_CAMERA &c = ScriptCamera;
    const float dx = static_cast<float>(c.position[0]) / FIXED - view->target[0];
    const float dz = static_cast<float>(c.position[2]) / FIXED - view->target[2];
    // Distance in the ground plane only; the height is handled by its own rate.
    c.orbitRadius = static_cast<int32_t>(fsqrt(dx * dx + dz * dz) * FIXED);
    c.heading = static_cast<uint16_t>(units(view->heading));
    c.pitch = static_cast<uint16_t>(units(view->pitch));
    c.zoomOrbitStart = ScriptControl.cameraTime;
    // The speed is in 16.16 degrees a second. 90 degrees give 0x40000000, a quarter of 2^32, and
    // after 2 seconds orbit works out (131072 * 2^30) >> 32 = 32768 units, half a turn.
    c.headingChange = static_cast<int32_t>(static_cast<int64_t>(c.speed) * 65536 / 360);
    c.orbitStartHeight = c.position[1];
    // Height still to climb per second: 10 units in 4 seconds give 2.5 in 16.16. A duration of 0
    // gives no climb, and the orbit then ends on its first update.
    c.orbitHeightRate =
        c.duration ? static_cast<int32_t>((static_cast<int64_t>(c.orbitHeight - c.orbitStartHeight) << 16) / c.duration)
                   : 0;
    c.setup &= ~CAMSCRIPT_SET_ORBIT;
    c.mode |= CAMSCRIPT_ORBIT;
}

// The parent plus the offset in x and z, at the offset's height; a variant
// follows one axis only (the z variant the parent's z itself).
void followParent(CAM_VIEW *view, bool justSet) {
    const SCRIPT_CAMERA &c = ScriptCamera;
    const float x = static_cast<float>(c.parent[0] + c.parentOffset[0]) / FIXED;
    const float y = static_cast<float>(c.parentOffset[1]) / FIXED;
    const float z = static_cast<float>(c.parent[2] + c.parentOffset[2]) / FIXED;
    const uint32_t variant = c.mode & (CAMSCRIPT_PARENT_X | CAMSCRIPT_PARENT_Z);
    // Just the plain follow is smoothed. The variants write straight to the view and leave the
    // axis they don't follow as it was.
    if (variant == 0) {
        const float next[3] = {x, y, z};
        averageInto(view->pos, next, justSet);
    } else if (variant == (CAMSCRIPT_PARENT_X | CAMSCRIPT_PARENT_Z)) {
        view->pos[0] = x;
        view->pos[1] = y;
        view->pos[2] = z;
    } else if (variant == CAMSCRIPT_PARENT_X) {
        view->pos[0] = x;
        view->pos[1] = y;
    } else {
        view->pos[1] = y;
        view->pos[2] = static_cast<float>(c.parent[2]) / FIXED;
    }
}

void orbit(CAM_VIEW *view) {
    SCRIPT_CAMERA &c = ScriptCamera;
    const int32_t elapsed = ScriptControl.cameraTime - c.zoomOrbitStart;
    if (elapsed >= c.duration) c.mode &= ~CAMSCRIPT_ORBIT;  // this update still counts
    const int32_t turn = static_cast<int32_t>((static_cast<int64_t>(elapsed) * c.headingChange) >> 32);
    // The mask keeps the sum within one turn, for turns in either direction.
    const int32_t h = (c.heading + turn) & 0xFFFF;
    view->heading = angle(h);
    const float radius = static_cast<float>(c.orbitRadius) / FIXED;
    view->pos[1] = static_cast<float>(c.orbitStartHeight + mul(elapsed, c.orbitHeightRate)) / FIXED;
    view->pos[0] = view->target[0] + radius * fsin(angle(h));
    view->pos[2] = view->target[2] + radius * fcos(angle(h));
    // Stored again because CAMSCRIPT_scripting saved the position before the orbit ran; the next
    // command must start from the orbit's place.
    fromView(c.position, view->pos);
    CAMTOOLS_fillHeadingPitch(view);
}

}  // namespace

// Takes the setups left by the commands since the last update. Lens, position and focus are each a
// chain in which the first waiting kind wins; zoom and orbit come last because they read the view
// the others have just filled.
void _CAMSCRIPT_initScripting(CAM_VIEW *view) {
    SCRIPT_CAMERA &c = ScriptCamera;
    const int32_t now = ScriptControl.cameraTime;
    // Roll move and wobble are started before the pending test, as their commands don't set that
    // bit.
    if (c.setup & CAMSCRIPT_SET_ROLLMOVE) {
        c.rollStart = now;
        c.rollChange = c.rollTo - c.rollFrom;
        c.roll = c.rollFrom;
        c.setup &= ~CAMSCRIPT_SET_ROLLMOVE;
        c.mode |= CAMSCRIPT_ROLLMOVE;
    }
    if (c.setup & CAMSCRIPT_SET_WOBBLE) {
        c.wobbleA = startOscillator(c.wobbleSpeed[0], c.wobbleBase[0], c.wobbleRange[0]);
        c.wobbleB = startOscillator(c.wobbleSpeed[1], c.wobbleBase[1], c.wobbleRange[1]);
        c.setup &= ~CAMSCRIPT_SET_WOBBLE;
        c.mode |= CAMSCRIPT_WOBBLE;
    }
    if (!(c.setup & CAMSCRIPT_PENDING)) return;
    if (c.setup & CAMSCRIPT_SET_LENS) {
        view->fov = angle(c.lens);
        c.setup &= ~CAMSCRIPT_SET_LENS;
    } else if (c.setup & CAMSCRIPT_SET_LENSMOVE) {
        c.lensStart = now;
        c.lensChange = c.lensTo - c.lensFrom;
        c.setup = (c.setup & ~CAMSCRIPT_SET_LENSMOVE) | 0x8;
        c.mode |= CAMSCRIPT_LENSMOVE;
    }
    if (c.setup & CAMSCRIPT_SET_STATICPOS) {
        toView(view->pos, c.position);
        c.setup &= ~CAMSCRIPT_SET_STATICPOS;
        // The parent offset is measured from c.position, which already holds the new static place.
        if (c.setup & CAMSCRIPT_SET_PARENT) startParenting();
    } else if (c.setup & CAMSCRIPT_SET_MOVE) {
        c.moveStart = now;
        for (int i = 0; i < 3; ++i) {
            // The running move works on its own copies, so a later command can write posFrom and
            // posTo without disturbing it.
            c.moveFrom[i] = c.posFrom[i];
            c.moveChange[i] = c.posTo[i] - c.posFrom[i];
        }
        c.setup = (c.setup & ~CAMSCRIPT_SET_MOVE) | 0x2 | 0x4;
        c.mode |= CAMSCRIPT_MOVE;
    } else if (c.setup & CAMSCRIPT_SET_POSCURVE) {
        CAMBZ_initCurve(c.curveOrigin, &c.posCurve);
        c.setup = (c.setup & ~CAMSCRIPT_SET_POSCURVE) | 0x2 | 0x4;
        c.mode |= CAMSCRIPT_POSCURVE;
    } else if (c.setup & CAMSCRIPT_SET_PARENT) {
        startParenting();
    }
    if (c.setup & CAMSCRIPT_SET_FOCUSMOVE) {
        c.focusStart = now;
        // While the camera rides on a parent, the aim starts at the followed object, at the
        // offset's height, not at the command's point.
        if ((c.mode & CAMSCRIPT_PARENTED) && c.focusObject) {
            const int32_t t[3] = {c.focusObject[0] + c.focusOffset[0], c.focusOffset[1],
                                  c.focusObject[2] + c.focusOffset[2]};
            toView(view->target, t);
        } else {
            toView(view->target, c.focusFrom);
        }
        c.setup = (c.setup & ~CAMSCRIPT_SET_FOCUSMOVE) | 0x2;
        c.mode |= CAMSCRIPT_FOCUSMOVE;
    } else if (c.setup & CAMSCRIPT_SET_STATICFOCUS) {
        fillFromFocus(view);
        c.heading = static_cast<uint16_t>(static_cast<int32_t>(view->heading * 32768.0f / FTRIG_PI));
        c.pitch = static_cast<uint16_t>(static_cast<int32_t>(view->pitch * 32768.0f / FTRIG_PI));
        c.setup = (c.setup & ~CAMSCRIPT_SET_STATICFOCUS) | 0x2;
        c.mode |= CAMSCRIPT_STATICFOCUS;
    } else if (c.setup & CAMSCRIPT_SET_STATICHP) {
        view->heading = angle(c.heading);
        view->pitch = angle(c.pitch);
        c.headingChange = c.pitchChange = 0;
        c.setup &= ~CAMSCRIPT_SET_STATICHP;
        c.mode |= CAMSCRIPT_STATICHP;
    } else if (c.setup & CAMSCRIPT_SET_HPMOVE) {
        view->heading = angle(c.heading);
        view->pitch = angle(c.pitch);
        // Plain differences: the turn does not take the shorter way round.
        c.headingChange = static_cast<int32_t>(c.targetHeading) - c.heading;
        // A heading from 60000 to 5000 therefore changes by -55000, not by the 10536 units across
        // zero. Pitch is handled alike.
        c.pitchChange = static_cast<int32_t>(c.targetPitch) - c.pitch;
        c.focusStart = now;
        c.setup &= ~CAMSCRIPT_SET_HPMOVE;
        c.mode |= CAMSCRIPT_HPMOVE;
    } else if (c.setup & CAMSCRIPT_SET_FOCUSCURVE) {
        CAMBZ_initCurve(c.curveOrigin, &c.focusCurve);
        c.setup = (c.setup & ~CAMSCRIPT_SET_FOCUSCURVE) | 0x2 | 0x4;
        c.mode |= CAMSCRIPT_FOCUSCURVE;
    } else {
        // No focus mode is waiting here. Offset, offset move and object don't exclude each other,
        // so each is tested on its own.
        if (c.setup & CAMSCRIPT_SET_FOCUSOFFSET) c.setup = (c.setup & ~CAMSCRIPT_SET_FOCUSOFFSET) | 0x2;
        if (c.setup & CAMSCRIPT_SET_OFFSETMOVE) {
            for (int i = 0; i < 3; ++i) {
                // Starts from the offset in use now, so an offset move can take over from another
                // halfway.
                c.offsetFrom[i] = c.focusOffset[i];
                c.offsetChange[i] = c.offsetTo[i] - c.focusOffset[i];
            }
            c.offsetStart = now;
            c.setup &= ~CAMSCRIPT_SET_OFFSETMOVE;
            c.mode |= CAMSCRIPT_OFFSETMOVE;
        }
        if (c.setup & CAMSCRIPT_SET_FOCUSOBJECT) {
            if (c.mode & CAMSCRIPT_SHAKE) CAM_setSetting(19, 3);
            // Without an object the target stays as it is. With one the first aim is set whole;
            // smoothing begins with the updates after it.
            if (c.focusObject) {
                view->target[0] = static_cast<float>(c.focusObject[0] + c.focusOffset[0]) / FIXED;
                view->target[2] = static_cast<float>(c.focusObject[2] + c.focusOffset[2]) / FIXED;
                const int32_t y = c.focusMarker == -2 ? c.focusObject[1] + c.focusOffset[1] : c.focusOffset[1];
                view->target[1] = static_cast<float>(y) / FIXED;
                CAMTOOLS_fillHeadingPitch(view);
            }
            c.setup &= ~CAMSCRIPT_SET_FOCUSOBJECT;
        }
    }
    if (c.setup & CAMSCRIPT_SET_ZOOM) startZoom(view);
    if (c.setup & CAMSCRIPT_SET_ORBIT) startOrbit(view);
    // Cleared last, so setup is skipped until a command asks for it again.
    c.setup &= ~CAMSCRIPT_PENDING;
}

// Called once per update. Position comes before focus, since heading and pitch depend on both; the
// orbit needs the finished target, and the wobble is added on top at the end.
void CAMSCRIPT_scripting(CAM_VIEW *view) {
    SCRIPT_CAMERA &c = ScriptCamera;
    _CAMSCRIPT_initScripting(view);
    if (!(c.setup & CAMSCRIPT_ON)) return;
    const bool justSet = (c.setup & CAMSCRIPT_JUSTSET) != 0;
    if (c.mode & CAMSCRIPT_WOBBLE) {
        // c.position was saved before the last wobble was added, so y and z start again without it
        // and the sway doesn't pile up.
        view->pos[1] = static_cast<float>(c.position[1]) / FIXED;
        view->pos[2] = static_cast<float>(c.position[2]) / FIXED;
    }
    if (c.mode & CAMSCRIPT_ROLLMOVE) {
        // Not limited by fraction, because passing 1.0 is what ends the roll move.
        const int32_t f = mul(ScriptControl.cameraTime - c.rollStart, c.rollRate);
        if (f <= 0x10000) c.roll = c.rollFrom + mul(f, c.rollChange);
        else c.mode &= ~CAMSCRIPT_ROLLMOVE;  // the roll keeps its last value
    }
    view->roll = angle(c.roll);
    if (c.mode & CAMSCRIPT_LENSMOVE) {
        // The mode stays on after the end: the fraction is held at 1.0, so the lens rests at
        // lensTo. The position move below rests at its end in the same way.
        c.lens = c.lensFrom + mul(fraction(c.lensStart, c.lensRate), c.lensChange);
        view->fov = angle(c.lens);
    }
    if (c.mode & CAMSCRIPT_ZOOM) {
        const int32_t elapsed = ScriptControl.cameraTime - c.zoomOrbitStart;
        // Travel is in the ground plane; the height isn't touched.
        view->pos[0] = static_cast<float>(c.moveFrom[0] + mul(elapsed, c.zoomRateX)) / FIXED;
        view->pos[2] = static_cast<float>(c.moveFrom[2] + mul(elapsed, c.zoomRateZ)) / FIXED;
        // c.lens itself doesn't change, so the widening is counted from the lens at the zoom's
        // start.
        view->fov = angle(c.lens + (mul(elapsed, c.speed) >> 16));  // the lens rate: whole units a second
        if (elapsed > c.duration) c.mode &= ~CAMSCRIPT_ZOOM;
    } else if (c.mode & CAMSCRIPT_MOVE) {
        const int32_t f = fraction(c.moveStart, c.moveRate);
        int32_t p[3];
        // From 10 to 30 with a fraction of 0x4000 gives 10 + 5 = 15, which the view then
        // approaches by averaging.
        for (int i = 0; i < 3; ++i) p[i] = c.moveFrom[i] + mul(f, c.moveChange[i]);
        float v[3];
        toView(v, p);
        averageInto(view->pos, v, justSet);
    } else if (c.mode & CAMSCRIPT_POSCURVE) {
        CAMBZ_updateCurve(&c.posCurve, static_cast<float>(ScriptControl.cameraStep) / FIXED);
        std::memcpy(view->pos, c.posCurve.position, sizeof view->pos);
    } else if ((c.mode & CAMSCRIPT_PARENTED) && c.parent) {
        followParent(view, justSet);
    }
    // Stored back so that commands, parenting and orbit start from where the camera really is,
    // before the wobble is added.
    fromView(c.position, view->pos);
    if (c.mode & CAMSCRIPT_STATICFOCUS) {
        // The target stands still, so heading and pitch change only when the camera itself moves.
        if (c.mode & (CAMSCRIPT_MOVE | CAMSCRIPT_PARENTED)) CAMTOOLS_fillHeadingPitch(view);
    } else if (c.mode & CAMSCRIPT_STATICHP) {
        // With a fixed direction the target is derived from heading and pitch, the reverse of the
        // other cases.
        CAMTOOLS_fillFocus(view, FAR_FOCUS);
    } else if (c.mode & CAMSCRIPT_HPMOVE) {
        const int32_t f = fraction(c.focusStart, c.focusRate);
        view->heading = angle(c.heading + mul(f, c.headingChange));
        view->pitch = angle(c.pitch + mul(f, c.pitchChange));
        CAMTOOLS_fillFocus(view, FAR_FOCUS);
    } else if (c.mode & CAMSCRIPT_FOCUSCURVE) {
        CAMBZ_updateCurve(&c.focusCurve, static_cast<float>(ScriptControl.cameraStep) / FIXED);
        std::memcpy(view->target, c.focusCurve.position, sizeof view->target);
        CAMTOOLS_fillHeadingPitch(view);
    } else {
        if (c.mode & CAMSCRIPT_OFFSETMOVE) {
            const int32_t f = fraction(c.offsetStart, c.offsetRate);
            for (int i = 0; i < 3; ++i) c.focusOffset[i] = c.offsetFrom[i] + mul(f, c.offsetChange[i]);
            // The end value is copied and the mode dropped; the offset then stays in c.focusOffset
            // for the cases below.
            if (f >= 0x10000) {
                std::memcpy(c.focusOffset, c.offsetTo, sizeof c.focusOffset);
                c.mode &= ~CAMSCRIPT_OFFSETMOVE;
            }
        }
        // A focus move on a parented camera chases the object instead of running between its two
        // points.
        if ((c.mode & CAMSCRIPT_FOCUSMOVE) && (c.mode & CAMSCRIPT_PARENTED) && c.focusObject) {
            const int32_t *o = c.focusObject;
            const float t[3] = {static_cast<float>(o[0] + c.focusOffset[0]) / FIXED,
                                static_cast<float>(c.focusOffset[1]) / FIXED,
                                static_cast<float>(o[2] + c.focusOffset[2]) / FIXED};
            averageInto(view->target, t, false);
            CAMTOOLS_fillHeadingPitch(view);
        } else if (c.mode & CAMSCRIPT_FOCUSMOVE) {
            const int32_t f = fraction(c.focusStart, c.focusRate);
            int32_t p[3];
            for (int i = 0; i < 3; ++i) p[i] = c.focusFrom[i] + mul(f, c.focusTo[i] - c.focusFrom[i]);
            float t[3];
            toView(t, p);
            averageInto(view->target, t, justSet);
            CAMTOOLS_fillHeadingPitch(view);
        } else if (c.focusObject) {
            const int32_t *o = c.focusObject;
            const int32_t y = c.focusMarker == -2 ? o[1] + c.focusOffset[1] : c.focusOffset[1];
            const float t[3] = {static_cast<float>(o[0] + c.focusOffset[0]) / FIXED, static_cast<float>(y) / FIXED,
                                static_cast<float>(o[2] + c.focusOffset[2]) / FIXED};
            // Averaged on each update, so the aim trails a moving object a little and eases onto
            // one at rest.
            averageInto(view->target, t, false);
            // The orbit fills heading and pitch itself once it has moved the camera.
            if (!(c.mode & CAMSCRIPT_ORBIT)) CAMTOOLS_fillHeadingPitch(view);
        }
    }
    if (c.mode & CAMSCRIPT_ORBIT) orbit(view);
    if (c.mode & CAMSCRIPT_WOBBLE) {
        // A negative step counts as 0; multiplying by 0x10000, which is 1.0, leaves the value
        // unchanged.
        const int32_t step = mul(camData.step > 0.0f ? static_cast<int32_t>(camData.step * FIXED) : 0, 0x10000);
        wobbleStep(c.wobbleA, step);
        wobbleStep(c.wobbleB, step);
        view->pos[0] += static_cast<float>(c.wobbleA.value) / FIXED;
        view->pos[1] += static_cast<float>(c.wobbleB.value) / FIXED;
        view->pos[2] += static_cast<float>(c.wobbleB.value) / FIXED;
    }
    // Skips smoothing for one update at most.
    c.setup &= ~CAMSCRIPT_JUSTSET;
    if (c.mode & CAMSCRIPT_SHAKE) {
        // Settings 18 and 20 carry the shake and its percentage; 18 is written on both paths, so
        // the shake stops on the first update without the mode.
        CAM_setSetting(18, 1);
        CAM_setSetting(20, c.shakePercent);
    } else {
        CAM_setSetting(18, 0);
    }
}
