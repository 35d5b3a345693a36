// The main command stream's interpreters: the players' and the referee's
// actors, the ball, and the presentation (audio, cards, indicators,
// transitions, visual effects and slow motion).  Positions are relative to
// the script's origin, x and z mirrored by its signs.
#include "cmn/src/ai/script/scriptcmd.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/ai/script/scriptcam.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmtrans.h"
#include "core/calllog.h"

namespace {
enum {
    EV_CARD = 161,
    EV_REGSIGNAL = 167,
    EV_CHOREOGRAPHY = 170,
    EV_CROWD = 171,
    EV_VISUAL = 185,
    EV_TRANSITION = 187,
};

// A bounded reader over the main stream: a read past the end stops the
// stream for this frame.
using Reader = SCRIPTREADER;

// Degrees to 1024 units a turn; the 180 rounds to the nearest unit for values from zero up. 90
// gives 256 and 2 gives 6.
int32_t toAngle(int32_t degrees) { return (degrees * 1024 + 180) / 360; }

// A command position: origin + (x, z) with x and z mirrored.
void place(int32_t x, int32_t z, int32_t *out) {
    // The height is the origin's own; ballCommand replaces it afterwards with its own height
    // added.
    const SCRIPTCONTROL &s = ScriptControl;
    out[0] = s.origin[0] + x * s.mirrorX;
    out[1] = s.origin[1];
    out[2] = s.origin[2] + z * s.mirrorZ;
}

// The player whose actor a reference names (null for the referee).
PLAYER *rolePlayer(int32_t side, int32_t role) {
    // Side -1 ends up null here, so the possession commands, which need a player, do nothing for
    // the referee.
    const int32_t index = side * TEAM_PLAYERS + role;
    if (side < 0 || side > 1 || index >= SCRIPT_ROLES) return nullptr;
    return ScriptControl.roles[index].player;
}

// Command 100's angle and mirror flag under the script's mirror signs.
void mirroredAngle(int32_t degrees, int32_t *angle, int32_t *mirror) {
    // A flip in x turns 90 into 270; a flip in z turns 30 into 150 and leaves 270 at 270. With
    // both, 30 becomes 330 and then 210, and the mirror flag stays 0 because the two flips cancel
    // out.
    const SCRIPTCONTROL &s = ScriptControl;
    *mirror = (s.mirrorX == -1) != (s.mirrorZ == -1);
    if (s.mirrorX == -1) degrees = 360 - degrees;
    if (s.mirrorZ == -1) degrees = degrees <= 180 ? 180 - degrees : 540 - degrees;
    *angle = toAngle(degrees);
}

// A face (117) or hand (118) animation on the actor's secondary state.
void secondary(ACTOR *actor, const uint8_t *record, int32_t face) {
    // The name may fill all ten bytes with no terminator, so the copy has an eleventh byte that
    // stays zero.
    char name[11] = {};
    for (int32_t i = 0; i < 10 && record[i]; ++i) name[i] = static_cast<char>(record[i]);
    const int32_t blend = static_cast<int16_t>(SCRIPTBLOB_u16(record + 10));
    const int32_t start = static_cast<int16_t>(SCRIPTBLOB_u16(record + 12));
    int32_t weight = SCRIPTBLOB_u16(record + 14);
    // A weight outside 1 to 100 counts as full weight. It is handed on as a fraction, so 50
    // becomes 0.5.
    if (weight < 1 || weight > 100) weight = 100;
    const int32_t animation = MOSECONDARY_getAnimationID(name, face);
    MOSECONDARY_INSTANCE *state = _ACTOR_getMoSecondaryState__X(actor);
    CALLLOG_add("MOSECONDARY_add(%s,%d,%d,%d,%d)", name, static_cast<int>(animation), static_cast<int>(start),
                static_cast<int>(blend), static_cast<int>(weight));
    // Logged before this test, so a name that was not found still shows up in the log with its
    // negative number.
    if (animation < 0 || !state) return;
    MOSECONDARY_add(state, animation, start, -1, face, face, blend, static_cast<float>(weight) / 100.0f);
}

// One player command: the actor reference, then the opcode's operands.  An
// empty role consumes the operands and changes nothing.
void playerCommand(Reader &r, int32_t opcode) {
    // The side is signed because -1 names the referee, while the role is masked to 0 to 255. Both
    // are read before the opcode is looked at, so every player command spends these two bytes.
    const int32_t side = r.i8();
    const int32_t role = r.i8() & 0xFF;
    ACTOR *actor = r.ok ? SCRIPT_roleActor(side, role) : nullptr;
    PLAYER *player = rolePlayer(side, role);
    const SCRIPTCONTROL &s = ScriptControl;
    switch (opcode) {
    case 100: {
        // Operands are read before the actor is tested, since the next command begins right after
        // them. The start is doubled, so 5 is passed as 10, and a blend of 0 becomes 2.
        const int32_t degrees = r.u16(), anim = r.u16(), start = r.u8(), blend = r.u8();
        if (!r.ok || !actor) break;
        int32_t angle, mirror;
        mirroredAngle(degrees, &angle, &mirror);
        // The stream numbers animations from the script's own base.
        const int32_t id = s.animBase + anim;
        CALLLOG_add("SCRIPT_playAnim(%d:%d,%d,%d,%d,%d,%d)", static_cast<int>(side), static_cast<int>(role),
                    static_cast<int>(id), static_cast<int>(angle), static_cast<int>(start * 2),
                    static_cast<int>(blend ? blend : 2), static_cast<int>(mirror));
        _ACTOR_setScriptAnim__X(actor, id, angle, start * 2, blend ? blend : 2, mirror);
        break;
    }
    case 101: {
        const int32_t degrees = r.i16();
        if (!r.ok || !actor) break;
        // Negative degrees are converted as positive and negated, so both directions round alike:
        // 1 gives 3 and -1 gives -3, where converting -1 directly would give -2.
        int32_t rate = degrees < 0 ? -toAngle(-degrees) : toAngle(degrees);
        // In kinds 0, 1 and 6 either mirror sign reverses the turn, and both together cancel out.
        // In the other kinds the x sign has no effect.
        rate *= (s.kind == 0 || s.kind == 1 || s.kind == 6) ? s.mirrorX * s.mirrorZ : s.mirrorZ;
        _ACTOR_setScriptAnimTurnRate__X(actor, rate);
        break;
    }
    case 102: {
        const int32_t scale = r.i32();
        if (r.ok && actor) _ACTOR_setScriptAnimScaleRate__X(actor, scale);
        break;
    }
    case 103:
    case 104: {
        // The two commands share their operands: 103 sets the place as the actor's destination,
        // 104 calls for a blip to it.
        const int32_t x = r.i16(), z = r.i16();
        if (!r.ok || !actor) break;
        int32_t at[3];
        place(x, z, at);
        if (opcode == 103) _ACTOR_setPrimaryDest__X(actor, at);
        else _ACTOR_blip__X(actor, at);
        break;
    }
    case 107: {
        const int32_t height = r.i16();
        if (!r.ok || !actor) break;
        // The sign picks the manner, not the direction. A height of 30 applies at once, while -30
        // moves from the current offset to 30 over 20 frames.
        if (height >= 0) _ACTOR_setScriptAnimYOffset__X(actor, height);
        else SCRIPT_startTransition(actor, SCRIPT_CURRENTOFFSET, -height, 20);
        break;
    }
    case 108: {
        const int32_t value = r.i16();
        if (!r.ok || !player || !actor) break;
        BALL_setPossessor(player, value);
        // The controller changes only when the call above really made this player the possessor.
        if (Ball.possessor == player) Ball.controller = player;
        break;
    }
    case 109:
        if (!player || !actor) break;
        // Control is dropped only if this player has it, so another player's control survives the
        // command.
        if (Ball.controller == player) Ball.controller = nullptr;
        BALL_clearPossessorAccidental(player, 0);
        break;
    case 110: {
        if (!actor) break;
        int32_t at[3];
        // Takes the actor 14400 units out from the origin on both axes, on the mirrored sides, at
        // height 0 instead of the origin's height.
        at[0] = s.origin[0] + 14400 * s.mirrorX;
        at[1] = 0;
        at[2] = s.origin[2] + 14400 * s.mirrorZ;
        _ACTOR_blip__X(actor, at);
        int32_t stand = ANIMSEQUENCE_getSequenceIDFromName("STAND");
        // Falls back to the actor module's stand sequence when the name is not found; if that is
        // negative too, the actor is moved but no sequence is started.
        if (stand < 0) stand = ACTOR_standSequenceId();
        if (stand >= 0) _ACTOR_playSequence__X(actor, stand, 0, nullptr, nullptr, 2, 0, 0, nullptr, 0, -1);
        break;
    }
    case 111:
    case 112: {
        const int32_t degrees = r.i16();
        if (!r.ok || !actor) break;
        // Unlike command 101, the negative side is not rounded the same way: 90 gives 256, while
        // -90 gives -255.
        const int32_t angle = (degrees * 1024 + 180) / 360;  // truncating toward zero
        if (opcode == 111) _ACTOR_setHeadYawAngle__X(actor, angle);
        else _ACTOR_setHeadTiltAngle__X(actor, angle);
        break;
    }
    // The word has no effect but must be consumed, or the next opcode would be read from the wrong
    // place.
    case 113: r.skip(2); break;
    case 114: {
        const int32_t flag = r.u16();
        if (r.ok && actor) _ACTOR_setUseHeightScale__X(actor, flag & 1);
        break;
    }
    case 115:
        r.align();
        r.skip(4);
        break;
    case 116: {
        // The 32-bit operands start on a multiple of four counted from the start of the stream, so
        // a padding word may have to be skipped first.
        r.align();
        const int32_t start = r.i32(), end = r.i32();
        r.i32();  // the step follows from start, end and duration
        const int32_t duration = r.i32();
        // The fifth value is read and dropped to bring the cursor to the end of the record.
        r.i32();
        if (r.ok && actor) SCRIPT_startTransition(actor, start, end, duration);
        break;
    }
    case 117:
    case 118: {
        // The whole 16-byte record has to be there before a pointer into the stream is taken. It
        // is consumed even when the role is empty.
        if (!r.has(16)) break;
        const uint8_t *record = r.base + r.at;
        r.at += 16;
        if (actor) secondary(actor, record, opcode == 117 ? 1 : 0);
        break;
    }
    case 0:
    case 3:
    case 4:
        std::printf("I have no Idea what AI player cammand %d is they start at 100\n", static_cast<int>(opcode));
        break;
    default: std::printf("AI player command %d not found\n", static_cast<int>(opcode)); break;
    }
}

// The private words of a "particle" record, mirrored to the script.
int32_t particleWords[5];

void putWord(uint8_t *at, uint32_t v) {
    for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// The record is a 16-byte name, a word count at 16, a slot at 20 and then the words. The slot is
// filled in place with the address of the words, so the event's receiver can reach them through
// the record.
void SCRIPT_visualCommand(SCRIPTREADER &r) {
    r.align();
    if (!r.has(24)) return;
    uint8_t *record = const_cast<uint8_t *>(r.base + r.at);
    const uint32_t words = SCRIPTBLOB_u32(record + 16);
    // Dividing the space left, instead of multiplying the count, keeps a huge count from
    // overflowing; the check for 24 bytes above keeps the subtraction from going negative.
    if (words > static_cast<uint32_t>(r.bytes - r.at - 24) / 4) {
        r.ok = false;  // the words run past the stream: it ends here
        return;
    }
    r.at += 24 + static_cast<int32_t>(words) * 4;
    const uint8_t *first = record + 24;
    const void *slot = words ? first : nullptr;
    char name[17] = {};
    // The name can use all 16 bytes, and the seventeenth keeps it terminated for the comparison.
    std::memcpy(name, record, 16);
    if (strcasecmp(name, "particle") == 0) {
        const SCRIPTCONTROL &s = ScriptControl;
        // Words the record does not have are set to zero, so nothing from an earlier particle
        // command remains.
        for (int32_t i = 0; i < 5; ++i)
            particleWords[i] = i < static_cast<int32_t>(words) ? static_cast<int32_t>(SCRIPTBLOB_u32(first + 4 * i)) : 0;
        // Mirroring is done on the private copy. Done in the stream, it would flip the signs back
        // if the same record were run again.
        if (particleWords[0] >= 1 && particleWords[0] <= 5 && particleWords[1] == 0) {
            particleWords[2] *= s.mirrorX;
            particleWords[4] *= s.mirrorZ;
        }
        slot = particleWords;
    }
    // The slot must be written before the event goes out, as the record itself is the payload.
    putWord(record + 20, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(slot)));
    EVENTMGR_sendEvent(EV_VISUAL, record);
}

namespace {

// Command 200: the match audio's script triggers.
void audioTrigger(int32_t trigger) {
    // Maps triggers 10 to 19 to the cup numbers the audio call takes: trigger 13 reads entry 3 and
    // passes 5.
    static const int8_t cup[10] = {0, 1, 2, 5, 8, 3, 4, 6, 7, 9};
    uint16_t tuning[sizeof(AIAUDIOTUNING) / 2];
    // Copied into an array of 16-bit words so that the tuning values can be read by index.
    std::memcpy(tuning, &AiAUDIOTN_tuningSfxTbl, sizeof tuning);
    const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
    if (trigger == 1) AiAUDIO_scriptTriggerOutOfGame();
    else if (trigger >= 2 && trigger <= 9) AiAUDIO_scriptTriggerLeagueWin();
    else if (trigger >= 10 && trigger <= 19) AiAUDIO_scriptTriggerCupWin(cup[trigger - 10]);
    else if (trigger == 20) AiAUDIO_scriptTriggerCrowdShock();
    else if (trigger == 21) AiAUDIO_scriptTriggerBooking();
    else if (trigger == 22) {
        // Modes 37 and 38 may show a popup first. If the flow leaves the id at RODERA_NOID the
        // type is -1 and none is shown; the intro commentary follows in every mode.
        if (mode == 37 || mode == 38) {
            uint32_t id = RODERA_NOID;
            RODERA_introFlow(&id, AiAudio.roderaPhrases);
            const int32_t type = id == RODERA_NOID ? -1 : CHOREO_roderaIDtoPopupType(static_cast<int32_t>(id));
            if (type >= 0 && type < 61) CHOREO_runPopup(type, 0);
        }
        AiAUDIO_introCommentary();
    } else if (trigger == 23) AiAUDIO_scriptTriggerRedForSecondYellow();
    else if (trigger == 24 || trigger == 25) {
        // Word 127 acts as a percentage: a level of 80 with 50 there gives 40. The result is cut
        // to 16 bits.
        const int32_t level = (tuning[trigger == 24 ? 104 : 95] * tuning[127] / 100) & 0xFFFF;
        AiAUDIOSFX_playCrowdEvent(trigger == 24 ? 9 : 0, level);
    } else if (trigger == 26 || trigger == 27) {
        AiAUDIOSFX_slots.playSfx(trigger == 26 ? 50 : 51, tuning[279]);
    }
}

// Mode 0 does nothing, mode 4 starts a ramp, and other modes end a running one. Only mode 4 has
// operands beyond the first two bytes.
void slowMotion(Reader &r) {
    const int32_t mode = r.i8();
    r.skip(1);
    if (mode == 0) return;
    SCRIPTCONTROL &s = ScriptControl;
    if (mode != 4) {
        // Swaps the ramp flag for the three channel flags while the other flags stay; with no ramp
        // running, nothing changes.
        if (s.scaleFlags & SCRIPT_SCALE_RAMP)
            s.scaleFlags = (s.scaleFlags & ~SCRIPT_SCALE_RAMP) | SCRIPT_SCALE_CH0 | SCRIPT_SCALE_CH1 | SCRIPT_SCALE_CH2;
        return;
    }
    const int32_t duration = r.u16(), start = r.i32(), end = r.i32(), change = r.i32();
    if (!r.ok) return;
    // Set before the focus change, because SCRIPT_changeFocusObject(0) does nothing while the
    // scale flags are zero.
    s.scaleFlags = SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_RAMP;
    SCRIPT_changeFocusObject(0);
    // All channels get the same ramp. The duration is held in 16.16, and the change gets its sign
    // from the direction: from 65536 down to 16384, a change of 4096 is stored as -4096.
    for (SCRIPTSCALE &c : s.scale) c = SCRIPTSCALE{start, end, duration << 16, end < start ? -change : change};
}

void regCommand(Reader &r, int32_t opcode) {
    SCRIPTCONTROL &s = ScriptControl;
    switch (opcode) {
    case 200: {
        const int32_t trigger = r.u16();
        if (r.ok) audioTrigger(trigger);
        break;
    }
    case 201: {
        const int32_t card = r.u16();
        if (!r.ok) break;
        // Stored before the event is sent, so a handler that reads it finds this command's card.
        s.cardToShow = card ? 2 : 1;
        EVENTMGR_sendEvent(EV_CARD, nullptr);
        break;
    }
    case 202: s.playerCommandsDone = 1; break;
    case 203: EVENTMGR_sendEvent(EV_REGSIGNAL, nullptr); break;
    case 204: {
        const int32_t kind = r.u16(), value = r.u16();
        if (!r.ok) break;
        const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
        if (kind == 100 || kind == 101) {
            // Kinds 100 and 101 go straight to the indicators in any mode. Other kinds become a
            // choreography event, which modes 37 and 38 do not get. Both routes pass the value
            // times four.
            INDICATOR_AddIndicator(nullptr, kind == 100 ? 29 : 30, value * 4, 0, 0, 0, 0);
        } else if (mode != 37 && mode != 38) {
            uint32_t payload[2] = {static_cast<uint32_t>(kind), static_cast<uint32_t>(value * 4)};
            EVENTMGR_sendEvent(EV_CHOREOGRAPHY, payload);
        }
        break;
    }
    case 205: {
        uint32_t value = static_cast<uint32_t>(r.u16());
        if (r.ok) EVENTMGR_sendEvent(EV_CROWD, &value);
        break;
    }
    case 206: case 207: case 208: case 209: case 210: case 212: case 213: case 214: SCRIPT_visualCommand(r); break;
    case 211: {
        int32_t any = 0;
        // All four bytes are read even once one is nonzero, so the cursor ends up past the whole
        // operand.
        for (int32_t i = 0; i < 4; ++i) any |= r.i8();
        if (r.ok) _SCRIPT_scaleAll(any ? 1 : 0);
        break;
    }
    case 217: std::printf("The Lighting command is not seported\n"); break;
    case 219: case 224: slowMotion(r); break;
    case 220: {
        const int32_t on = r.i8();
        r.skip(1);
        if (r.ok) _SCRIPT_scaleAll(on ? 1 : 0);
        break;
    }
    case 225: {
        const int32_t kind = r.u16();
        if (!r.ok) break;
        // Kind 8 lasts 45 frames, passed as 0.75 seconds, and the others 60, passed as 1.0. The
        // event carries the same length in frames.
        const int32_t frames = kind == 8 ? 45 : 60;
        RMTRANS_start(kind, static_cast<float>(frames) / 60.0f);
        uint32_t payload[2] = {static_cast<uint32_t>(kind), static_cast<uint32_t>(frames)};
        EVENTMGR_sendEvent(EV_TRANSITION, payload);
        break;
    }
    default: std::printf("AI reg command %d not found\n", static_cast<int>(opcode)); break;
    }
}

// Commands share three coordinates; all but 300 add a frame count, and 303 adds a 32-bit value.
// Nothing touches the ball until every operand has been read.
void ballCommand(Reader &r, int32_t opcode) {
    const int32_t x = r.i16(), y = r.i16(), z = r.i16();
    int32_t frames = 0, value = 0;
    if (opcode != 300) frames = r.u16();
    if (opcode == 303) value = r.i32();
    if (!r.ok) return;
    if (opcode != 300 && frames < 1) frames = 1;  // a kick takes at least a frame
    const SCRIPTCONTROL &s = ScriptControl;
    int32_t target[3];
    place(x, z, target);
    // Written after place, which had put the origin's bare height here. The height is not
    // mirrored.
    target[1] = s.origin[1] + y;
    CALLLOG_add("SCRIPT_ball(%d,%d,%d,%d,%d,%d)", static_cast<int>(opcode), static_cast<int>(target[0]),
                static_cast<int>(target[1]), static_cast<int>(target[2]), static_cast<int>(frames * 4),
                static_cast<int>(value * s.mirrorZ));
    // Placing the ball returns before the no-collision timer is set, so the timer belongs to the
    // moving commands only.
    if (opcode == 300) {
        BALL_resetPosition(target, 0, 0);
        return;
    }
    AICOLLPB_setNoCollisionTimer(10);
    PLAYER *kicker = &MEM_Players[0];
    // The kicker is the first player slot, whichever roles the script uses. Frame counts are
    // passed times four, so 15 frames become 60.
    if (opcode == 302) BALL_initiateMotionRolling(kicker, target, frames * 4, 0);
    else BALL_initiateMotionTargetTime(kicker, target, frames * 4, opcode == 303 ? value * s.mirrorZ : 0, 0, 0, 0.0f);
}
}  // namespace

// Runs at most one block a call: a frame word, a count and the commands. When the block at the
// cursor is for another frame, the cursor stays put and the block waits.
void _SCRIPT_updatePlayerNewCommands() {
    if (!m_pScript) return;
    SCRIPTCONTROL &s = ScriptControl;
    Reader r{SCRIPTBLOB_pointer(m_pScript, SCRIPTBLOB_PMAIN), SCRIPTBLOB_u16(m_pScript + SCRIPTBLOB_MAINBYTES),
             s.mainCursor};
    if (!r.has(4) || SCRIPTBLOB_u16(r.base + r.at) != s.frame) return;
    r.at += 2;
    int32_t count = r.u16();
    // The count is tested after a command has run, so the first command of a block is run whatever
    // the count says.
    do {
        const int32_t opcode = r.u16();
        if (!r.ok) break;
        // The ranges leave gaps, such as 119 to 199; an opcode there ends the block, and the
        // cursor is stored just past it.
        if (opcode < 119) playerCommand(r, opcode);
        else if (opcode >= 300 && opcode <= 303) ballCommand(r, opcode);
        else if (opcode >= 200 && opcode <= 225) regCommand(r, opcode);
        else break;  // stops the block
    } while (r.ok && --count > 0);
    // A stream that ran short ends here: later frames read nothing.
    s.mainCursor = static_cast<uint16_t>(r.ok ? r.at : r.bytes);
}
