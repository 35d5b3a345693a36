// The scripted-sequence player's state machine, its load and end, the
// set-up block and variant choice, the script clock with its slow motion
// and the ball while a script plays.
#include "cmn/src/ai/script/script.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/ai/script/scriptcam.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/ai/script/scriptcmd.h"
#include "core/calllog.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mo/mostream.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmstreamergroup.h"

// The state of the one script that can be current. SCRIPT_load sets it to loaded, SCRIPT_control
// takes it through the motion wait to ready, SCRIPT_play starts it driving, and the last frame
// boundary, an abort or a failure sets it to ending. SCRIPT_endScript then returns it to idle.
SCRIPTCONTROL ScriptControl;
// Borrowed from the caller of SCRIPT_load and not copied, so the blob must stay in memory until
// the script has ended.
const uint8_t *m_pScript;

int32_t SCRIPT_defaultMotionLoading() { return 1; }
SCRIPTMOTIONLOADINGFN SCRIPT_motionLoading = SCRIPT_defaultMotionLoading;

namespace {
// One script frame in the clock's 16.16 ticks: 4 << 16, or 262144.
enum { FRAME = SCRIPT_FRAMETICKS << 16 };

// Static because the events carry a pointer to it; the ninth byte keeps a full eight-character
// name terminated. The next announcement overwrites it.
char scriptName[9];

void sendNameEvents(const uint8_t *blob) {
    std::memset(scriptName, 0, sizeof scriptName);
    std::memcpy(scriptName, blob + SCRIPTBLOB_NAME, 8);
    EVENTMGR_sendEvent(SCRIPT_EV_AUDIO, scriptName);
    EVENTMGR_sendEvent(SCRIPT_EV_MOTION, scriptName);
}

}  // namespace

// Every read of the set-up block stays inside the block.
void SCRIPT_readSetupBlock(const uint8_t *blob) {
    const uint8_t *block = SCRIPTBLOB_pointer(blob, SCRIPTBLOB_PSETUP);
    // The block opens with its size in bytes and a signed command count; the commands start at
    // byte 4. A negative count runs none.
    const int32_t bytes = SCRIPTBLOB_u16(block);
    const int32_t variants = SCRIPTBLOB_u16(blob + SCRIPTBLOB_VARIANTS);
    const int32_t commands = static_cast<int16_t>(SCRIPTBLOB_u16(block + 2));
    const int32_t stadium = OPTIONS_getStadium();
    int32_t excluded[SCRIPT_MAXVARIANTS] = {};
    int32_t at = 4;
    // Fetches one signed byte and returns false at the end of the block, which every command
    // treats as the end of its input.
    auto next = [&](int32_t &out) {
        if (at >= bytes) return false;
        out = static_cast<int8_t>(block[at++]);
        return true;
    };
    for (int32_t c = 0; c < commands; ++c) {
        int32_t code;
        if (at >= bytes) break;
        code = block[at];
        // The length of a command is known only from its code, so reading cannot resume after an
        // unknown one.
        if (code != 1 && code != 2 && code != 3) break;  // the count is spent on this byte
        at++;
        if (code == 1) {
            int32_t variant, n;
            if (!next(variant) || !next(n)) break;
            const bool known = variant >= 0 && variant < variants;
            // The byte after the variant selects the rule: -2 excludes it outright, -3 excludes it
            // at the one stadium that follows, and a positive n lists the only stadiums where it
            // may play. The bytes 1, 2, 2, 5, 7 keep variant 2 for stadiums 5 and 7.
            if (n == -2) {
                if (known) excluded[variant] = 1;
            } else if (n == -3 && known) {
                int32_t except;
                if (!next(except)) break;
                // The mask undoes the sign extension: a stadium byte of 200 is read as -56 and
                // compared as 200.
                if ((except & 0xFF) == stadium) excluded[variant] = 1;
            } else if (n >= 1 && known) {
                bool found = false;
                for (int32_t i = 0; i < n; ++i) {
                    int32_t s;
                    // Leaves only the list: a truncated one is judged by the stadiums read so far.
                    if (!next(s)) break;
                    found = found || (s & 0xFF) == stadium;
                }
                if (!found) excluded[variant] = 1;
            }
        } else if (code == 2) {
            int32_t n;
            if (!next(n)) break;
            for (int32_t i = 0; i < n; ++i) {
                int32_t actor;
                if (!next(actor)) break;
                // Marks the role as wanting a star by setting a high bit and keeping the low ones;
                // the bound is the size of the detail array.
                if ((actor & 0xFF) < 32) ScriptControl.detail[actor & 0xFF] |= 0x10;
            }
        } else {
            int32_t value;
            if (!next(value)) break;
            _SCRIPT_scaleAll(value);
        }
    }
    ScriptControl.allowedCount = 0;
    // Closes the gaps: with three variants and the second excluded, the list becomes 0, 2 and the
    // count 2.
    for (int32_t v = 0; v < variants && v < SCRIPT_MAXVARIANTS; ++v)
        if (!excluded[v]) ScriptControl.allowed[ScriptControl.allowedCount++] = v;
    if (ScriptControl.allowedCount == 0) {
        // The fallback is the second variant; a script with fewer plays its
        // only one, or none.
        ScriptControl.allowed[0] = variants >= 2 ? 1 : 0;
        ScriptControl.allowedCount = variants ? 1 : 0;
    }
}

void SCRIPT_chooseVariant(const uint8_t *blob) {
    ScriptControl.variant = nullptr;
    if (!ScriptControl.allowedCount) return;
    // Picks a place in the allowed list, not a variant number. With the list 0, 2 a random 7 gives
    // place 1, which is variant 2, whose slot lies at byte 8 of the table.
    const uint32_t pick = CHOREO_presentationRandom() % static_cast<uint32_t>(ScriptControl.allowedCount);
    const uint8_t *slots = SCRIPTBLOB_pointer(blob, SCRIPTBLOB_PVARIANTS);
    ScriptControl.variant = SCRIPTBLOB_pointer(slots, 4 * ScriptControl.allowed[pick]);
}

namespace {
void fail() {
    ScriptControl.state = SCRIPT_STATE_FAILED;
    EVENTMGR_sendEvent(SCRIPT_EV_READY, nullptr);
    EVENTMGR_sendEvent(SCRIPT_EV_ENDING, nullptr);
    // Left at ending, not idle, so that SCRIPT_endScript still sees an active script, sends the
    // ended event and hands the match back.
    ScriptControl.state = SCRIPT_STATE_ENDING;
    m_pScript = nullptr;
    SCRIPT_endScript(0);
}

// One frame boundary; 1 when the script has ended.  The actors catch up
// first, then the frame's main-stream and camera commands run.
int32_t boundary() {
    _SCRIPT_advanceAnimFrame();
    if (!ScriptControl.playerCommandsDone) _SCRIPT_updatePlayerNewCommands();
    if (!ScriptControl.cameraCommandsDone) _SCRIPT_updateCameraCommands();
    if (ScriptControl.frame == 0) {
        EVENTMGR_sendEvent(SCRIPT_EV_FIRSTFRAME, nullptr);
        ScriptControl.sceneLive = 1;
    }
    // Announces the end two frames ahead: a script of length 100 sends this at frame 98 and ends
    // at frame 100, after that frame's commands have run.
    if (ScriptControl.frame + 2 == ScriptControl.length) EVENTMGR_sendEvent(SCRIPT_EV_ENDING, nullptr);
    if (ScriptControl.frame >= ScriptControl.length) {
        ScriptControl.state = SCRIPT_STATE_ENDING;
        return 1;
    }
    return 0;
}
}  // namespace

int32_t SCRIPT_initScriptPlayer() {
    CALLLOG_add("SCRIPT_initScriptPlayer");
    ScriptControl = SCRIPTCONTROL{};
    m_pScript = nullptr;
    SCRIPT_reset(1, 0);
    ScriptControl.state = SCRIPT_STATE_IDLE;
    ScriptControl.sceneLive = 0;
    return 0;
}

// Clears what belongs to one script but leaves the state to the caller. It also zeroes animBase,
// so a linked animation table has to be unlinked before this call, as SCRIPT_endScript does.
void SCRIPT_reset(int32_t withDetail, int32_t fullDetail) {
    SCRIPTCONTROL &s = ScriptControl;
    s.mirrorX = s.mirrorZ = 1;
    s.live = 0;
    s.frame = s.length = 0;
    s.mainCursor = 0;
    s.variantCursor = 2;
    s.playerCommandsDone = s.cameraCommandsDone = 0;
    s.team = s.otherTeam = 0;
    s.origin[0] = s.origin[1] = s.origin[2] = 0;
    s.animBase = 0;
    s.refereeFlags = 0;
    s.refereeTransition = SCRIPTTRANSITION{};
    for (SCRIPTROLE &r : s.roles) r = SCRIPTROLE{};
    s.kind = 0;
    s.subKind = 0;
    s.headerWords[0] = s.headerWords[1] = 0;
    s.fraction = 0;
    s.endMode = 0;
    s.motionWait = 0;
    s.variant = nullptr;
    s.allowedCount = 0;
    // 0x10000 is 1.0 in 16.16, so each channel starts at normal speed with no change under way.
    for (SCRIPTSCALE &c : s.scale) c = SCRIPTSCALE{0x10000, 0x10000, 0, 0};
    s.scaleFlags = 0;
    s.ballAccum = s.ballFraction = 0;
    s.ballAngle = 0;
    for (float &q : s.ballOrientation) q = 0.0f;
    s.cameraTime = s.cameraStep = 0;
    SCRIPTCAM_reset();
    if (withDetail) SCRIPT_resetLODs(fullDetail);
}

void SCRIPT_resetLODs(int32_t full) {
    if (full) {
        _SCRIPT_resetAll(0);
        ScriptControl.sceneLive = 0;
    }
    std::memset(ScriptControl.detail, 1, sizeof ScriptControl.detail);
}

int32_t SCRIPT_load(const uint8_t *blob) {
    if (!blob) return 0;
    SCRIPT_reset(1, 0);
    SCRIPTCONTROL &s = ScriptControl;
    s.kind = static_cast<int16_t>(SCRIPTBLOB_u16(blob + SCRIPTBLOB_KIND));
    s.subKind = SCRIPTBLOB_u16(blob + SCRIPTBLOB_SUBKIND);
    s.headerWords[0] = SCRIPTBLOB_u32(blob + SCRIPTBLOB_WORDB);
    s.headerWords[1] = SCRIPTBLOB_u32(blob + SCRIPTBLOB_WORDA);
    s.live = 1;
    // Tells SCRIPT_control that the names are announced by this call, so it does not send them
    // again.
    s.eventsSent = 1;
    if (s.kind == 4) s.endMode = 1;
    // The card and the match time are noted now, while the match is still in the state that called
    // for the script.
    if (Game.state == GAMESTATE_FOUL) s.lastFoulCard = Fault.card;
    if (Game.state == GAMESTATE_PERIODSTART) s.periodStart = static_cast<uint16_t>(GameTime.matchSecs);
    sendNameEvents(blob);
    m_pScript = blob;
    s.state = SCRIPT_STATE_LOADED;
    return 1;
}

void SCRIPT_play() {
    GAME_setScriptControl();
    if (ScriptControl.state == SCRIPT_STATE_READY) ScriptControl.state = SCRIPT_STATE_DRIVING;
}

void SCRIPT_abort() {
    EVENTMGR_sendEvent(SCRIPT_EV_ENDING, nullptr);
    ScriptControl.state = SCRIPT_STATE_ENDING;
    // Runs the state machine at once, so the script is ended before this returns and not at the
    // next regular call.
    SCRIPT_control();
}

void SCRIPT_control() {
    CALLLOG_tally("SCRIPT_control");
    SCRIPTCONTROL &s = ScriptControl;
    if (s.state == SCRIPT_STATE_LOADED) {
        // Both branches fall through, so the motion is asked about in the same call.
        if (!s.eventsSent) {
            _SCRIPT_resetAll(1);
            s.state = SCRIPT_STATE_WAITMOTION;
            if (m_pScript) sendNameEvents(m_pScript);
        } else {
            s.eventsSent = 0;
            s.state = SCRIPT_STATE_WAITMOTION;
        }
    }
    if (s.state == SCRIPT_STATE_WAITMOTION) {
        const int32_t motion = SCRIPT_motionLoading();
        if (motion == 0) {
            // Counts calls, not time: the 240th unanswered one gives up.
            if (++s.motionWait < SCRIPT_MOTIONTIMEOUT) return;
            MOSTREAM_cancelLoad();
            // Puts the default routine back, so the next script does not ask the one that never
            // answered.
            SCRIPT_registerMotionLoadingCallback(nullptr);
            fail();
            return;
        }
        // The set-up runs only when the motion is ready; a negative answer skips it.
        if (motion < 0 || !_SCRIPT_setUpCurrentScript()) {  // the motion could not be loaded
            fail();
            return;
        }
        // The ball is taken from its holder before the script is reported ready.
        if (Ball.possessor) BALL_clearPossessorAccidental(Ball.possessor, 0);
        s.fraction = 0;
        s.cameraTime = 0;
        s.state = SCRIPT_STATE_READY;
        EVENTMGR_sendEvent(SCRIPT_EV_READY, nullptr);
        return;
    }
    if (s.state == SCRIPT_STATE_ENDING) SCRIPT_endScript(0);
}

namespace {
int32_t mul16(int32_t a, int32_t b) {
    // The product is formed in 64 bits because it can outgrow 32: 2.0 times 0.5 is 0x20000 *
    // 0x8000, already 2^32 before the shift. Adding 0x8000 rounds to the nearest unit.
    return static_cast<int32_t>((static_cast<int64_t>(a) * b + 0x8000) >> 16);
}

void updateScaleRateType(int32_t time, int32_t channel, int32_t flag, int32_t nextFlags) {
    SCRIPTCONTROL &s = ScriptControl;
    SCRIPTSCALE &c = s.scale[channel];
    // With a change of -0x800 per tick and a step of four ticks the rate falls by 0x2000, from 1.0
    // to 0.875. The next line stops it at the target, whichever way it is moving.
    c.rate += mul16(c.change, time);
    if (c.change >= 0 ? c.rate > c.target : c.rate < c.target) c.rate = c.target;
    // Counted in the channel's own time, so a slowed channel takes longer to finish.
    c.remaining -= time;
    if (c.remaining <= 0) {
        if (channel == 2) SCRIPT_changeFocusObject(1);
        // The finished channel drops its own flag and the common ramp; nextFlags lets the other
        // two carry on separately when a ramp was running.
        s.scaleFlags = (s.scaleFlags & ~(flag | SCRIPT_SCALE_RAMP)) | nextFlags;
    }
    // Only the active flag is left, so no channel is changing any more and scaling is switched
    // off.
    if (s.scaleFlags == SCRIPT_SCALE_ACTIVE) {
        s.scaleFlags = 0;
        SCRIPT_changeFocusObject(1);
    }
}
}  // namespace

void _SCRIPT_updateScaleRateEx(int32_t dt, int32_t *outAnim, int32_t *outCamera, int32_t *outBall) {
    SCRIPTCONTROL &s = ScriptControl;
    int32_t *out[3] = {outAnim, outCamera, outBall};
    static const int32_t flags[3] = {SCRIPT_SCALE_CH0, SCRIPT_SCALE_CH1, SCRIPT_SCALE_CH2};
    for (int32_t *o : out) *o = dt;
    if (s.scaleFlags & SCRIPT_SCALE_RAMP) {
        int32_t times[3];
        // All three times are taken from the rates before any is updated, so the whole step runs
        // at its starting speeds.
        for (int32_t c = 0; c < 3; ++c) times[c] = mul16(dt, s.scale[c].rate);
        for (int32_t c = 0; c < 3; ++c) *out[c] = times[c];
        const int32_t all = SCRIPT_SCALE_CH0 | SCRIPT_SCALE_CH1 | SCRIPT_SCALE_CH2;
        // A channel at rate 0 has a time of 0 and would never move on; it is advanced by the
        // unscaled step instead.
        for (int32_t c = 0; c < 3; ++c) updateScaleRateType(times[c] ? times[c] : dt, c, flags[c], all & ~flags[c]);
        return;
    }
    for (int32_t c = 0; c < 3; ++c) {
        if (!(s.scaleFlags & flags[c])) continue;
        *out[c] = mul16(dt, s.scale[c].rate);
        updateScaleRateType(*out[c] ? *out[c] : dt, c, flags[c], 0);
    }
}

void SCRIPT_advanceTimer(int32_t dt) {
    CALLLOG_tally("SCRIPT_advanceTimer(%d)", static_cast<int>(dt));
    SCRIPTCONTROL &s = ScriptControl;
    if (s.state == SCRIPT_STATE_IDLE || s.state == 0) return;
    const bool scaled = s.scaleFlags & SCRIPT_SCALE_ACTIVE;
    int32_t a = dt, b = dt, c = dt;
    if (scaled) _SCRIPT_updateScaleRateEx(dt, &a, &b, &c);
    if (s.live == 1) {
        // Ticks to seconds, both 16.16: a step of four ticks, 262144, adds 4369, about a fifteenth
        // of a second.
        s.cameraTime += b / 60;
        s.cameraStep = b;
    } else {  // a replay plays the scene back: the camera follows its clock
        s.cameraTime += REPLAY_getGameTime() / 60;
        s.cameraStep = REPLAY_getGameTime();
    }
    // Holds only while the clock has not moved yet, so the roles are prepared before the actors
    // first advance.
    if (s.fraction == 0 && s.frame == 0 && s.live == 1) _SCRIPT_timerReinitPlayers();
    // The actors' clock and the ball's share of the step, once per call.
    ACTOR_advanceTimer(scaled ? (a > 0 ? a : 0) : dt);
    if (s.scaleFlags & (SCRIPT_SCALE_RAMP | SCRIPT_SCALE_CH2)) s.ballAccum += c > 0 ? c : 0;
    int32_t fraction = s.fraction + ((scaled && a > 0) ? a : dt);
    // A long step crosses several frames: 3 ticks kept plus a step of 10 make 13, which is three
    // boundaries with 1 tick left. The frame number rises after the boundary, so the first one
    // runs as frame 0.
    while (fraction >= FRAME) {
        fraction -= FRAME;
        if (boundary()) return;  // ended: the fraction is not kept
        s.frame++;
    }
    s.fraction = fraction;
}

void SCRIPT_updateBall() {
    CALLLOG_tally("SCRIPT_updateBall");
    SCRIPTCONTROL &s = ScriptControl;
    if (!(s.scaleFlags & (SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_RAMP | SCRIPT_SCALE_CH2))) {
        // At normal speed one call is one whole ball step.
        BALL_move();
        return;
    }
    // Time left from the last call is added first: 0.5 kept plus 1.75 gathered gives 2.25, so the
    // ball moves twice and 0.25 remains. Anything above SCRIPT_MAXBALLSTEPS is dropped, not made
    // up later.
    int64_t acc = static_cast<int64_t>(s.ballFraction) + s.ballAccum;
    if (acc > (SCRIPT_MAXBALLSTEPS << 16)) acc = SCRIPT_MAXBALLSTEPS << 16;
    int32_t savedAngle = Ball.heading;
    float savedOrientation[4];
    std::memcpy(savedOrientation, Ball.orientation, sizeof savedOrientation);
    while (acc >= 0x10000) {
        // Saved before each move, so after the loop it holds the ball as it was before the last
        // one.
        savedAngle = Ball.heading;
        std::memcpy(savedOrientation, Ball.orientation, sizeof savedOrientation);
        BALL_move();
        acc -= 0x10000;
    }
    s.ballFraction = static_cast<int32_t>(acc < 0 ? 0 : acc);
    s.ballAccum = 0;
    // Drawn between the last two steps at the fraction left.
    const int32_t f = s.ballFraction;
    for (int32_t axis = 0; axis < 3; ++axis)
        s.ballPos[axis] = Ball.prevFixedPos[axis] + mul16(Ball.fixedPos[axis] - Ball.prevFixedPos[axis], f);
    // All zeros means nothing has been drawn since the reset; the blend then starts from the saved
    // orientation.
    bool blank = true;
    for (float q : s.ballOrientation) blank = blank && q == 0.0f;
    if (blank) std::memcpy(s.ballOrientation, savedOrientation, sizeof savedOrientation);
    MATH_quaternionFastBlend(s.ballOrientation, Ball.orientation, s.ballOrientation, static_cast<float>(f) / 65536.0f);
    s.ballAngle = (savedAngle + mul16(Ball.heading - savedAngle, f)) & 1023;
}

void SCRIPT_endScript(int32_t flag) {
    CALLLOG_add("SCRIPT_endScript(%d)", static_cast<int>(flag));
    // Remembered before the state is overwritten. Ending with no script active still resets the
    // data but sends no ended event and leaves control of the match alone.
    const bool wasActive = ScriptControl.state != SCRIPT_STATE_IDLE && ScriptControl.state != 0;
    ScriptControl.state = SCRIPT_STATE_IDLE;
    // Has to come before animBase and m_pScript are cleared, as both are needed to find out
    // whether a table was linked.
    if (m_pScript && SCRIPTBLOB_u16(m_pScript + SCRIPTBLOB_ANIMS) && ScriptControl.animBase > 0)
        ANIMATE_unlinkDynamicAnimTable(ScriptControl.animBase);
    ScriptControl.animBase = 0;
    if (wasActive) {
        SCRIPTCAM_depthOfFieldOff();
        EVENTMGR_sendEvent(SCRIPT_EV_ENDED, nullptr);
        MOSECONDARY_resetAll(0);
    }
    ScriptControl.endMode = 0;
    m_pScript = nullptr;
    // Without detail, so the detail bytes keep their values after the script.
    SCRIPT_reset(0, 0);
    _SCRIPT_scaleAll(1);
    if (wasActive) {
        GAME_clearScriptControl();
        CHOREO_setPitchKValue(-130);
    }    // Streamers thrown for the sequence stop with it.
    RMSTREAMERGROUP_OOPSCleanUp();
}

int32_t SCRIPT_isEndMode() { return ScriptControl.endMode; }

int32_t SCRIPT_timeLeft() {
    const SCRIPTCONTROL &s = ScriptControl;
    if (s.state != SCRIPT_STATE_DRIVING && s.state != SCRIPT_STATE_READY) return 0;
    // With length 100, frame 90 leaves 10 * 4 - 8 = 32 ticks; it reaches 0 at frame 98, the one
    // whose boundary sends the ending event.
    const int32_t left = (static_cast<int32_t>(s.length) - static_cast<int32_t>(s.frame)) * SCRIPT_FRAMETICKS - 8;
    return left > 0 ? left : 0;
}

int32_t SCRIPT_purgeScript() { return 1; }

int32_t SCRIPT_defaultWait() { return 0; }
SCRIPTWAITFN SCRIPT_waitRoutine = SCRIPT_defaultWait;
void SCRIPT_registerCallBack(SCRIPTWAITFN fn) {
    // A null routine is ignored and the previous one stays, whereas the motion callback below
    // takes null as a return to its default.
    if (fn) SCRIPT_waitRoutine = fn;
}

void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONLOADINGFN fn) {
    CALLLOG_add("SCRIPT_registerMotionLoadingCallback %s", fn ? "routine" : "default");
    SCRIPT_motionLoading = fn ? fn : SCRIPT_defaultMotionLoading;
}

