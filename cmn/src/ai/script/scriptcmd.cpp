// The main command stream's interpreters.  The script's roles are not yet
// filled by the set-up, so player commands find their roles empty: their
// operands are consumed and nothing changes.
#include "cmn/src/ai/script/scriptcmd.h"

#include <cstdio>

#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rm/rmtrans.h"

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
struct Reader {
    const uint8_t *base;
    int32_t bytes;
    int32_t at;
    bool ok = true;
    bool has(int32_t n) {
        if (at + n > bytes) ok = false;
        return ok;
    }
    int32_t u16() {
        if (!has(2)) return 0;
        const int32_t v = SCRIPTBLOB_u16(base + at);
        at += 2;
        return v;
    }
    int32_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i8() {
        if (!has(1)) return 0;
        return static_cast<int8_t>(base[at++]);
    }
    // 32-bit values: the high word first.
    int32_t i32() {
        const uint32_t high = static_cast<uint32_t>(u16());
        const uint32_t low = static_cast<uint32_t>(u16());
        return static_cast<int32_t>((high << 16) | low);
    }
    void skip(int32_t n) {
        if (has(n)) at += n;
    }
    void align() {
        if (at % 4) skip(2);
    }
};

// Operand bytes after the actor reference, and whether the list is aligned.
void playerCommand(Reader &r, int32_t opcode) {
    const int32_t side = r.i8();
    const int32_t role = r.i8() & 0xFF;
    static const int8_t operands[19] = {6, 2, 4, 4, 4, 0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 4, 20, 16, 16};
    if (opcode < 100) {
        std::printf(opcode == 0 || opcode == 3 || opcode == 4
                        ? "I have no Idea what AI player cammand %d is they start at 100\n"
                        : "AI player command %d not found\n",
                    static_cast<int>(opcode));
        return;
    }
    if (opcode == 115 || opcode == 116) r.align();
    r.skip(operands[opcode - 100]);
    if (opcode == 105 || opcode == 106) std::printf("AI player command %d not found\n", static_cast<int>(opcode));
    // PLACEHOLDER (until the roles and the actors' script interface are
    // built): a command for the referee is recorded.
    if (r.ok && side == -1) CALLLOG_add("SCRIPT_refereeCommand(%d)", static_cast<int>(opcode));
    (void)role;  // every player role is empty
}

void visualCommand(Reader &r) {
    r.align();
    const int32_t start = r.at;
    r.skip(16);
    const uint32_t words = static_cast<uint32_t>(SCRIPTBLOB_u32(r.base + (r.has(4) ? r.at : 0)));
    r.skip(8);
    if (!r.ok || words > static_cast<uint32_t>(r.bytes)) {
        r.ok = false;
        return;
    }
    r.skip(static_cast<int32_t>(words) * 4);
    if (r.ok) EVENTMGR_sendEvent(EV_VISUAL, const_cast<uint8_t *>(r.base + start));
}

void slowMotion(Reader &r) {
    const int32_t mode = r.i8();
    r.skip(1);
    if (mode == 0) return;
    SCRIPTCONTROL &s = ScriptControl;
    if (mode != 4) {
        if (s.scaleFlags & SCRIPT_SCALE_RAMP)
            s.scaleFlags = (s.scaleFlags & ~SCRIPT_SCALE_RAMP) | SCRIPT_SCALE_CH0 | SCRIPT_SCALE_CH1 | SCRIPT_SCALE_CH2;
        return;
    }
    const int32_t duration = r.u16(), start = r.i32(), end = r.i32(), change = r.i32();
    if (!r.ok) return;
    s.scaleFlags = SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_RAMP;
    // PLACEHOLDER (until the script camera is built): recorded.
    CALLLOG_add("SCRIPT_changeFocusObject(0)");
    for (SCRIPTSCALE &c : s.scale) c = SCRIPTSCALE{start, end, duration << 16, end < start ? -change : change};
}

void regCommand(Reader &r, int32_t opcode) {
    SCRIPTCONTROL &s = ScriptControl;
    switch (opcode) {
    case 200: {
        const int32_t trigger = r.u16();
        // PLACEHOLDER (until the match audio's script triggers are built).
        if (r.ok) CALLLOG_add("AiAUDIO_scriptTrigger(%d)", static_cast<int>(trigger));
        break;
    }
    case 201: {
        const int32_t card = r.u16();
        if (!r.ok) break;
        s.cardToShow = card ? 2 : 1;
        EVENTMGR_sendEvent(EV_CARD, nullptr);
        break;
    }
    case 202: s.playerCommandsDone = 1; break;
    case 203: EVENTMGR_sendEvent(EV_REGSIGNAL, nullptr); break;
    case 204: {
        const int32_t kind = r.u16(), value = r.u16();
        if (!r.ok) break;
        if (kind == 100 || kind == 101) {
            INDICATOR_AddIndicator(nullptr, kind == 100 ? 29 : 30, value * 4, 0, 0, 0, 0);
        } else {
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
    case 206: case 207: case 208: case 209: case 210: case 212: case 213: case 214: visualCommand(r); break;
    case 211: {
        int32_t any = 0;
        for (int32_t i = 0; i < 4; ++i) any |= r.i8();
        if (r.ok) s.scaleVariation = any ? 1 : 0;
        break;
    }
    case 217: std::printf("The Lighting command is not seported\n"); break;
    case 219: case 224: slowMotion(r); break;
    case 220: {
        const int32_t on = r.i8();
        r.skip(1);
        if (r.ok) s.scaleVariation = on ? 1 : 0;
        break;
    }
    case 225: {
        const int32_t kind = r.u16();
        if (!r.ok) break;
        const int32_t frames = kind == 8 ? 45 : 60;
        RMTRANS_start(kind, static_cast<float>(frames) / 60.0f);
        uint32_t payload[2] = {static_cast<uint32_t>(kind), static_cast<uint32_t>(frames)};
        EVENTMGR_sendEvent(EV_TRANSITION, payload);
        break;
    }
    default: std::printf("AI reg command %d not found\n", static_cast<int>(opcode)); break;
    }
}

void ballCommand(Reader &r, int32_t opcode) {
    const int32_t x = r.i16(), y = r.i16(), z = r.i16();
    int32_t frames = 0, value = 0;
    if (opcode != 300) frames = r.u16();
    if (opcode == 303) value = r.i32();
    if (!r.ok) return;
    // PLACEHOLDER (until the scripted ball is built): recorded, mirrored.
    CALLLOG_add("SCRIPT_ballCommand(%d,%d,%d,%d,%d,%d)", static_cast<int>(opcode),
                static_cast<int>(x * ScriptControl.mirrorX), static_cast<int>(y),
                static_cast<int>(z * ScriptControl.mirrorZ), static_cast<int>(frames),
                static_cast<int>(value * ScriptControl.mirrorZ));
}
}  // namespace

void _SCRIPT_updatePlayerNewCommands() {
    if (!m_pScript) return;
    SCRIPTCONTROL &s = ScriptControl;
    Reader r{SCRIPTBLOB_pointer(m_pScript, SCRIPTBLOB_PMAIN), SCRIPTBLOB_u16(m_pScript + SCRIPTBLOB_MAINBYTES),
             s.mainCursor};
    if (!r.has(4) || SCRIPTBLOB_u16(r.base + r.at) != s.frame) return;
    r.at += 2;
    int32_t count = r.u16();
    do {
        const int32_t opcode = r.u16();
        if (!r.ok) break;
        if (opcode < 119) playerCommand(r, opcode);
        else if (opcode >= 300 && opcode <= 303) ballCommand(r, opcode);
        else if (opcode >= 200 && opcode <= 225) regCommand(r, opcode);
        else break;  // stops the block
    } while (r.ok && --count > 0);
    // A stream that ran short ends here: later frames read nothing.
    s.mainCursor = static_cast<uint16_t>(r.ok ? r.at : r.bytes);
}
