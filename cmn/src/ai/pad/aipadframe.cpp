// Questions about a pad's frames and about a human player's buttons, by the
// signature of each pad kind.
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"

namespace {

// Covers words 0 to 22. Word 23 selects the table and has no signature of its own, so a query for
// it reads as absent.
enum { SIGNATURE_WORDS = 23 };

// Words 0-1, 2-3, 4-5, 6-13, 14-17, 18-21, 22.
constexpr uint8_t row(uint8_t sticks, uint8_t right, uint8_t dpad, uint8_t buttons, int32_t w) {
    return w < 2 ? sticks : w < 4 ? right : w < 6 ? dpad : w < 14 ? buttons : w < 18 ? uint8_t{AIPADSIG_BUTTON}
           : w < 22 ? uint8_t{AIPADSIG_ABSENT} : uint8_t{AIPADSIG_VALUE};
}

struct SIGNATURE {
    uint8_t words[SIGNATURE_WORDS];
};

// Runs at compile time, so the three tables below are constants and need no set-up call.
constexpr SIGNATURE makeSignature(uint8_t sticks, uint8_t right, uint8_t dpad, uint8_t buttons) {
    SIGNATURE s{};
    for (int32_t w = 0; w < SIGNATURE_WORDS; ++w) s.words[w] = row(sticks, right, dpad, buttons, w);
    return s;
}

// Differs from the analog pad only in its eight main buttons, which report pressure instead of on
// and off.
constexpr SIGNATURE SIGNATURE_PressurePad =
    makeSignature(AIPADSIG_ANALOGAXIS, AIPADSIG_ANALOGAXIS, AIPADSIG_DIGITALAXIS, AIPADSIG_PRESSURE);
constexpr SIGNATURE SIGNATURE_AnalogPad =
    makeSignature(AIPADSIG_ANALOGAXIS, AIPADSIG_ANALOGAXIS, AIPADSIG_DIGITALAXIS, AIPADSIG_BUTTON);
// The right stick is absent here, so queries on words 2 and 3 give 0 whatever the frame holds.
constexpr SIGNATURE SIGNATURE_DigitalPad =
    makeSignature(AIPADSIG_DIGITALAXIS, AIPADSIG_ABSENT, AIPADSIG_DIGITALAXIS, AIPADSIG_BUTTON);

int32_t signature(const AIPADFRAME *frame, int32_t k) {
    // A null frame, a word out of range and an unknown pad kind all end as absent, and the queries
    // below rely on this instead of checking for themselves.
    if (!frame || k < 0 || k >= SIGNATURE_WORDS) return AIPADSIG_ABSENT;
    switch (frame->words[AIPADW_KIND]) {
    case AIPADKIND_PRESSURE: return SIGNATURE_PressurePad.words[k];
    case AIPADKIND_ANALOG: return SIGNATURE_AnalogPad.words[k];
    case AIPADKIND_DIGITAL: return SIGNATURE_DigitalPad.words[k];
    default: return AIPADSIG_ABSENT;
    }
}

// The buffer not in use now. It does not test for null, so callers first go through isButton,
// which is false for a null pad.
const AIPADFRAME *previous(const AIPAD *pad) { return &pad->frames[(pad->current & 1) ^ 1]; }

// Pressure and digital buttons only.
int32_t isButton(const AIPAD *pad, int32_t k) {
    const int32_t s = signature(AIPAD_getFrame(pad), k);
    return s == AIPADSIG_PRESSURE || s == AIPADSIG_BUTTON;
}

int32_t held(const PLAYER *player, int32_t k) {
    // Reduces the value to 0 or 1, since a digital button's word is passed on as it is.
    return player && player->pad && CONTROL_digitalValue(player->pad, k) != 0 ? 1 : 0;
}

// The player's pad may be null: the signature lookup then reports absent and the answer is 0.
int32_t pressed(const PLAYER *player, int32_t k) { return player && CONTROL_justPressed(player->pad, k); }
int32_t released(const PLAYER *player, int32_t k) { return player && CONTROL_justReleased(player->pad, k); }

}  // namespace

int32_t CONTROL_isAnalog(const AIPAD *pad, int32_t k) {
    const int32_t s = signature(AIPAD_getFrame(pad), k);
    // Pressure buttons count as analog, so this alone does not tell a stick from a button.
    return s == AIPADSIG_ANALOGAXIS || s == AIPADSIG_PRESSURE || s == AIPADSIG_VALUE ? 1 : 0;
}

int32_t CONTROL_isDigital(const AIPAD *pad, int32_t k) {
    const int32_t s = signature(AIPAD_getFrame(pad), k);
    return s == AIPADSIG_DIGITALAXIS || s == AIPADSIG_BUTTON ? 1 : 0;
}

int32_t CONTROL_digitalValue(const AIPAD *pad, int32_t k) {
    const AIPADFRAME *frame = AIPAD_getFrame(pad);
    const int32_t s = signature(frame, k);
    // Has to come before the word is read, because a null pad gives a null frame, which always has
    // this signature.
    if (s == AIPADSIG_ABSENT) return 0;
    const int32_t v = frame->words[k];
    switch (s) {
    // Axes keep only their sign, with no dead zone, while a negative pressure counts as not
    // pressed. A plain value loses its low 8 bits: 512 becomes 2.
    case AIPADSIG_ANALOGAXIS: return v < 0 ? -1 : v > 0 ? 1 : 0;
    case AIPADSIG_PRESSURE: return v > 0 ? 1 : 0;
    case AIPADSIG_VALUE: return v >> 8;
    default: return v;
    }
}

int32_t CONTROL_justPressed(const AIPAD *pad, int32_t k) {
    if (!isButton(pad, k)) return 0;
    // Only the step from zero counts: a pressure button going from 40 to 200 is not a new press.
    // The two buffers must hold consecutive frames for this to mean one tick.
    return previous(pad)->words[k] == 0 && AIPAD_getFrame(pad)->words[k] != 0 ? 1 : 0;
}

int32_t CONTROL_justReleased(const AIPAD *pad, int32_t k) {
    if (!isButton(pad, k)) return 0;
    return previous(pad)->words[k] != 0 && AIPAD_getFrame(pad)->words[k] == 0 ? 1 : 0;
}

const int16_t *CONTROL_getButtonStates(const AIPAD *pad) {
    // The eight words from here are in the order in which AICTL_init registers the buttons, which
    // is what the controller update depends on.
    return pad ? &AIPAD_getFrame(pad)->words[AIPADW_TRIANGLE] : nullptr;
}

int32_t CONTROL_isSprinting(const PLAYER *player) { return held(player, AIPADW_R1); }
int32_t CONTROL_isPoweringUp(const PLAYER *player) { return held(player, AIPADW_SQUARE); }

int32_t CONTROL_isGoalieCharging(const PLAYER *player) {
    return held(player, AIPADW_TRIANGLE) || held(player, AIPADW_L1) ? 1 : 0;
}

int32_t CONTROL_isTackling(PLAYER *player) {
    if (!player || !player->pad) return 0;
    const int32_t now = GAMETIME_getTimer();
    if (held(player, AIPADW_CIRCLE)) {
        // Each tick the button is held renews the time stamp, so the 15 ticks run from the last
        // held tick, not the first. Last held at tick 100, the answer is still 1 at 114 and
        // becomes 0 at 115. This write is why the player is not const.
        player->tacklePressTick = now;
        return 1;
    }
    return now - player->tacklePressTick < 15 ? 1 : 0;
}

int32_t CONTROL_isHeader(const PLAYER *player) { return pressed(player, AIPADW_TRIANGLE); }

int32_t CONTROL_isSettingPenaltySaveDir(const PLAYER *player) {
    return pressed(player, AIPADW_CIRCLE) || pressed(player, AIPADW_CROSS) || pressed(player, AIPADW_SQUARE) ? 1 : 0;
}

int32_t CONTROL_isKickingOff(const PLAYER *player) {
    // The kick-off waits for the release, unlike the penalty save above, which reacts to the
    // press. Holding a button alone therefore does not start play.
    return released(player, AIPADW_CIRCLE) || released(player, AIPADW_CROSS) || released(player, AIPADW_SQUARE)
               ? 1
               : 0;
}
