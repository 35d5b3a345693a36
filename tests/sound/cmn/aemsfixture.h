// Event-module fixtures: a running library with a system added, images
// written by the event-module writer and kept in main memory (where the
// driver's transfers reach their embedded banks), and the shared fixture of
// one system image and two module banks (versions 7 and 9) that both embed
// a bank of one looping 1 kHz sine.
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "sound/cmn/sndaems.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/vivawriter.h"

namespace aemstest {

// A sound bank whose patch 0 loops a 1 kHz sine at 22,050 Hz.
inline std::vector<uint8_t> sineBank() {
    SNDBW_SOUND s;
    s.name = "sine";
    s.rootnote = 60;
    s.loop = true;
    for (int32_t i = 0; i < 22050 / 4; i++) s.pcm.push_back(static_cast<int16_t>(12000 * std::sin(2 * M_PI * 1000.0 * i / 22050)));
    return SNDBW_bank({s});
}

// Fixture routes and events.
enum {
    EV_VALUES = 0,  // parameter 0 through ranges 0..100 and 50..60; begin makes a bank-7 instance
    EV_PLAY = 1,    // parameter 0 (0..2) the play control of the bank-9 player; begin makes its instance
    EV_NOTHING = 2, // reaches nothing
};

inline VIVASYSTEM fixtureSystem() {
    VIVASYSTEM s;
    s.params = {{0, 100, 7, 1, 10}, {50, 60, 7, 1, 11}, {0, 2, 9, 1, 2}, {-1000, 1000, 7, 1, 12}};
    s.triggers = {{0, 0, 7, 1, 1}, {0, 0, 9, 1, 1}};
    VIVAEVENT values, play, nothing;
    values.params = {{0, 1}};
    values.begin = {0};
    play.params = {{2}};
    play.begin = {1};
    s.events = {values, play, nothing};
    s.globals = {{3}};
    return s;
}

// Version 7, bank id 7: module 1 (event 0, two instances): a trigger, three
// input parameters (ids 10, 11, 12) and the sum of the first two (id 13).
inline VIVABANKWRITER fixtureBank7() {
    VIVABANKWRITER w(7, 7);
    VIVAMODULE &m = w.module(1);
    m.event = EV_VALUES;
    m.maxinstances = 2;
    m.add(1, AEMS_TRIGGER, 0);
    m.add(10, AEMS_INPARAM, 0).connect(0, 4, 0);
    m.add(11, AEMS_INPARAM, 0).connect(0, 4, 1);
    m.add(12, AEMS_INPARAM, 0);
    m.add(13, AEMS_ADD, 2).i32(12, 2).i32(16, 1000000);
    w.tableentry(0xAAAA5555u, 1, 0);
    w.banka(sineBank());
    return w;
}

// Version 9, bank id 9: module 1 (event 1), in stored evaluation order: a
// trigger, the play input (id 2), constants for pitch, time, volume,
// low-pass and dry level, and a player of patch 0 of the embedded bank.
inline VIVABANKWRITER fixtureBank9() {
    VIVABANKWRITER w(9, 9);
    VIVAMODULE &m = w.module(1);
    m.event = EV_PLAY;
    const uint16_t player = 8;
    m.add(1, AEMS_TRIGGER, 0);
    m.add(2, AEMS_INPARAM, 0).connect(0, player, AEMSP_PLAY);
    const struct {
        int32_t value;
        uint16_t cell;
    } constants[] = {{4096, AEMSP_PITCH}, {4096, AEMSP_TIME}, {32767, AEMSP_VOLUME}, {65535, AEMSP_LOWPASS}, {32767, AEMSP_DRY}, {0, AEMSP_FX}};
    for (uint32_t i = 0; i < 6; i++) m.add(20 + i, AEMS_CONSTANT, 0).i32(12, constants[i].value).connect(0, player, constants[i].cell);
    m.add(3, AEMS_PLAYER, AEMSP_INPUTS).sounds({0x4000});
    w.banka(sineBank());
    return w;
}

// An image held in main memory for as long as the test needs it.
struct Held {
    std::unique_ptr<sndbanktest::Image> image;
    uint8_t *p() const { return image->p; }
};

class Aems : public sndtest::Running {
  protected:
    std::vector<Held> held;
    uint8_t *hold(const std::vector<uint8_t> &bytes) {
        held.push_back(Held{std::make_unique<sndbanktest::Image>(bytes)});
        return held.back().p();
    }
    // Adds the system (0 or the add's error).
    int32_t addSystem(const VIVASYSTEM &s) {
        const std::vector<uint8_t> b = s.finish();
        return SNDAEMS_addsystem(hold(b), static_cast<uint32_t>(b.size()));
    }
    int32_t addBank(const VIVABANKWRITER &w, AEMSRESIZEFN resize = nullptr) {
        return SNDAEMS_addmodulebank(hold(w.finish()), nullptr, 0, resize);
    }
    void TearDown() override {
        SNDAEMS_removesystem();
        SNDAEMS_streamrestore();
        sndtest::Running::TearDown();
    }
    // Component c of module m of a slot in the instance with this id.
    static AEMSCOMPDYNAMIC *state(int32_t slot, int32_t m, int32_t c, int32_t id) {
        AEMSBANK *k = SNDAEMSI_bank(slot);
        if (!k) return nullptr;
        MODULEINSTANCE *inst = SNDAEMSI_findinstance(&k->modules[m], id);
        return inst ? AEMSI_state(inst, &k->modules[m], c) : nullptr;
    }
};

}  // namespace aemstest
