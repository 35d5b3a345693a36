// Controller frames: the pad set-up commands at match start and, every
// simulation tick, each bound controller's pad record as a frame command.
#include <cstring>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ctl/control.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputselstate.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/lebytes.h"

// Turns pad records into controller frames and sends them, with the set-up commands, through
// AICMD_send. INPUTSEL_setupAIPad fills inputSel.padIds from the bound slots, and
// INPUTSEL_sendAllPadInfoToAI looks up that table on each call, so a pad id without an entry sends
// nothing. For each usable id it stores the slot in g_controllerSlot, which tells inputsel_adapter
// whose button mapping to hand to INPUTSEL_convert.
int32_t g_controllerSlot;
int32_t g_sideSelectPadID;
int32_t g_sideSelectTeam;

namespace {

// Indexed by a slot's side, which must be 0 to 2; INPUTSEL_setupAIPad checks that first.
const int32_t sideMap[3] = {0, 1, 2};

int16_t sign(int32_t v) { return static_cast<int16_t>(v > 0 ? 1 : (v < 0 ? -1 : 0)); }

// The bool result turns any set bit into 1, so a frame word gets 1 and not 0x100 for b4.
bool has(uint16_t buttons, int32_t button) { return buttons & (1u << (PADBTN_SHIFT + button)); }

// The game layout's d-pad (4 left, 8 right) as x and y of -1, 0, 1.
void dpadAxes(uint16_t buttons, int16_t &x, int16_t &y) {
    // Left gives 1 and right -1 because the game layout has exchanged the two bits. If opposite
    // bits are both set, the one tested first wins.
    x = static_cast<int16_t>(buttons & PADDIR_LEFT ? 1 : (buttons & PADDIR_RIGHT ? -1 : 0));
    y = static_cast<int16_t>(buttons & PADDIR_UP ? 1 : (buttons & PADDIR_DOWN ? -1 : 0));
}

// Frame words 6 to 13 take triangle, circle, cross, square, L1, R1, L2, R2:
// in the game layout the buttons b4, b2, b1, b0, b3, b5, b6, b7.
const int32_t frameButtons[8] = {4, 2, 1, 0, 3, 5, 6, 7};

// The pressure of frame button i, through the pad's mapping.
int16_t pressure(const PADRECORD &pad, const int16_t *mapping, int32_t i) {
    const int32_t m = mapping ? mapping[i] : 0;
    if (m == -1) return 0;
    // The first four pressures belong to the directions, hence the 4: m = 3 reads pressure[6]. A
    // null mapping gives m = 0 and ends at the button's own pressure below.
    if (m >= 1 && m <= 8) return pad.pressure[4 + m - 1];
    // start, select, L3 and R3 have no pressure: full while pressed.
    if (m >= 9 && m <= INPUT_BUTTONS) return has(pad.buttons, m - 1) ? 255 : 0;
    return pad.pressure[4 + i];
}

}  // namespace

void INPUTSEL_convert(const PADRECORD &pad, const int16_t *mapping, int32_t yaw, AIPADFRAME &out) {
    int16_t *w = out.words;
    std::memset(w, 0, sizeof out.words);
    const bool sticks = pad.modeFlags & PADMODE_STICKS;
    if (sticks) {
        // 127 is the centre, and y is turned round so that up is positive: x 255 gives 128, y 0
        // gives 127.
        w[0] = static_cast<int16_t>(pad.sticks[0] - 127);
        w[1] = static_cast<int16_t>(127 - pad.sticks[1]);
        w[2] = static_cast<int16_t>(pad.sticks[2] - 127);
        w[3] = static_cast<int16_t>(127 - pad.sticks[3]);
    }
    if (sticks && (pad.modeFlags & PADMODE_PRESSURE)) {
        // Word 23 tells the format: 0 with pressures, 1 with sticks and plain buttons, 2 without
        // sticks, where the direction pad fills words 0 and 1.
        w[23] = 0;
        const uint8_t *p = pad.pressure;
        // At rest 255 / 2 - 127 is 0. A right pressure of 200 gives 227 - 127 = 100, thus 1; a
        // left pressure of 1 gives 254 / 2 = 127 and still counts as rest.
        w[4] = sign((p[1] - p[0] + 255) / 2 - 127);
        w[5] = sign(127 - (p[3] - p[2] + 255) / 2);
        for (int32_t i = 0; i < 8; ++i) w[6 + i] = pressure(pad, mapping, i);
    } else {
        if (sticks) {
            w[23] = 1;
            dpadAxes(pad.buttons, w[4], w[5]);
        } else {
            w[23] = 2;
            dpadAxes(pad.buttons, w[0], w[1]);
        }
        for (int32_t i = 0; i < 8; ++i) w[6 + i] = has(pad.buttons, frameButtons[i]);
    }
    w[14] = has(pad.buttons, 10);
    w[15] = has(pad.buttons, 11);
    w[16] = has(pad.buttons, 8);
    w[17] = has(pad.buttons, 9);
    // A quarter turn is added and the angle folded into -511 to 512: yaw 0 gives 256, yaw 300
    // gives 556 and so -468.
    int32_t folded = (yaw + 256) & 1023;
    if (folded > 512) folded -= 1024;
    w[22] = static_cast<int16_t>(folded);
}

void inputsel_adapter(const PADRECORD &pad, AIPADFRAME &out) {
    // Zero entries leave each button as it is, which is the result when there are no active
    // options.
    int16_t mapping[INPUT_BUTTONS] = {};
    if (const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions())
        for (int32_t i = 0; i < INPUT_BUTTONS; ++i)
            mapping[i] = static_cast<int16_t>(OPTIONS_getControllerMapping(o, g_controllerSlot, i));
    INPUTSEL_convert(pad, mapping, INPUTSYS_cameraYaw(), out);
}

void INPUTSEL_setupAIPadFunc(int32_t flag, int32_t padId, int32_t side) {
    if (!flag) return;
    uint8_t data[INPUTSEL_SETUPBYTES] = {};
    LE_write32(data, static_cast<uint32_t>(padId));
    LE_write32(data + 4, static_cast<uint32_t>(side));
    g_sideSelectPadID = padId;
    g_sideSelectTeam = side;
    AICMD_send(AICMD_CONTROLLER_SELECT, data, INPUTSEL_SETUPBYTES);
}

void INPUTSEL_setupAIPad(int32_t flag) {
    CALLLOG_add("INPUTSEL_setupAIPad(%d)", static_cast<int>(flag));
    if (!flag) return;
    // All ids are reset before any slot is entered, so that no binding of an earlier set-up
    // remains.
    for (int32_t id = 0; id < INPUTSEL_PADIDS; ++id) {
        INPUTSEL_setupAIPadFunc(flag, id, INPUTSEL_NONE);
        inputSel.padIds[id] = nullptr;
    }
    for (INPUTSELSLOT &s : inputSel.slots) {
        if (s.side == INPUTSEL_NONE || s.side < 0 || s.side > INPUTSEL_NONE) continue;
        // Slot 1 becomes pad id 2 and slot 4 pad id 1.
        const int32_t id = InputSel_ctrSlotToPadID[s.slot];
        INPUTSEL_setupAIPadFunc(flag, id, sideMap[s.side]);
        // The table points at the slot record itself, so later changes to its side or device show
        // through.
        inputSel.padIds[id] = &s;
    }
}

void INPUTSEL_sendAllPadInfoToAI() {
    CALLLOG_tally("INPUTSEL_sendAllPadInfoToAI");
    INPUTRECORD record;
    INPUTSYS_message(5, &record, 0);
    // Only pad ids 0 to 7 have frame commands: the codes above are other
    // commands.
    for (int32_t id = 0; id < INPUTSEL_FRAMEPADS; ++id) {
        const INPUTSELSLOT *s = inputSel.padIds[id];
        AIPAD *pad = AIPAD_getPad(id);
        AIPADFRAME *back = CONTROL_getBackBuffer(id);
        if (!s || !pad || !back || s->slot < 0 || s->slot >= INPUT_SLOTS) continue;
        g_controllerSlot = s->slot;
        inputsel_adapter(record.pads[s->slot], *back);
        uint8_t data[AICMD_PADFRAMEBYTES];
        uint8_t *p = data;
        // Every frame of the pad is written, each word low byte first; AICMD_PADFRAMEBYTES has to
        // match that total.
        for (const AIPADFRAME &f : pad->frames)
            for (int16_t v : f.words) {
                p[0] = static_cast<uint8_t>(v);
                p[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
                p += 2;
            }
        AICMD_send(id, data, AICMD_PADFRAMEBYTES);
    }
}
