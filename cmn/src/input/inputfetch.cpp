// Reading the devices and the fetches of the menu, select and game layouts.
#include <cstring>
#include <initializer_list>

#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputdevstate.h"

namespace {

// Reads the devices and packs what they report into the input record, in one layout each for menu,
// select and game. Every fetch takes the mutex, sets inGame and has inputdev_read fill a zeroed
// raw buffer, from which small helpers move the press, the key code and the pad into the record.
// inGame decides whether inputdev_read applies the button mapping, so it is set before the first
// read. The menu fetch merges all devices in one buffer, while the select and game fetches give
// each slot's device its own. Without an initialised device layer a fetch leaves the record as it
// was.
uint16_t buttonsOf(const uint8_t *raw) {
    uint16_t v;
    std::memcpy(&v, raw + INPUTDEV_BUTTONS, 2);
    return v;
}
void setButtons(uint8_t *raw, uint16_t v) { std::memcpy(raw + INPUTDEV_BUTTONS, &v, 2); }

// The cast holds because link is the first member of INPUTDEVSLOT. arg must point to an int32_t.
int32_t slotHasIndex(KOVAELEMENT *element, void *arg) {
    return reinterpret_cast<INPUTDEVSLOT *>(element)->index == *static_cast<int32_t *>(arg);
}

uint16_t bit(int32_t button) { return static_cast<uint16_t>(1u << (PADBTN_SHIFT + button)); }

// Reads every device of the queue into raw, the walk ending at an invalid
// kind; each read is followed by after(device, raw).
template <typename After>
void readQueue(KOVAQUEUE *queue, uint8_t *raw, After after) {
    for (KOVAELEMENT *e = queue->head; e; e = e->next) {
        auto *device = reinterpret_cast<INPUTDEVREC *>(e);
        if (device->block.kind >= INPUTDEV_KINDINVALID) break;
        inputdev_read(device, raw);
        after(device, raw);
    }
}

// The stick turned into a d-pad direction when the pad reports none.
void stickToDpad(uint8_t *raw) {
    const uint16_t buttons = buttonsOf(raw);
    const uint8_t x = raw[INPUTDEV_STICK0], y = raw[INPUTDEV_STICK0 + 1];
    // The pad's own direction wins over the stick. Both axes at 0 count as no stick data, since
    // that is what a zeroed buffer holds when nothing was read.
    if ((buttons & PADDIR_MASK) || (x == 0 && y == 0)) return;
    setButtons(raw, buttons | INPUTDEV_stickToDpad(x, y));
}

// Select mode: a held left or right is withheld and reported once when let go.
void releaseLatch(INPUTDEVREC *device, uint8_t *raw) {
    uint16_t buttons = buttonsOf(raw);
    // A left press (0x8) in one fetch is cleared and latched, so the caller sees 0. In the next
    // fetch without it, 0x8 is put back and the latch cleared, which gives one report for each
    // press however long it is held.
    for (uint16_t dir : {PADDIR_RIGHT, PADDIR_LEFT}) {
        if (buttons & dir) {
            buttons &= ~dir;
            device->latch |= dir;
        } else if (device->latch & dir) {
            device->latch &= ~dir;
            buttons |= dir;
        }
    }
    setButtons(raw, buttons);
}

// The first press of raw into the header when it has none yet.
void takePress(INPUTRECORD *record, const uint8_t *raw) {
    if (INPUTRECORD_pressCode(*record) || !raw[INPUTDEV_PRESSCODE]) return;
    // The mask clears bits 16 to 29 and keeps the yaw bits and the top two. Device 2 with code 1
    // on a zero header gives 0x01020000.
    record->header = (record->header & 0xC000FFFFu) | static_cast<uint32_t>(raw[INPUTDEV_PRESSDEVICE]) << 16 |
                     static_cast<uint32_t>(raw[INPUTDEV_PRESSCODE] & 0x3F) << 24;
}

void takeKeyCode(INPUTRECORD *record, const uint8_t *raw) {
    // A key code of zero means none yet, so the first device that reports a key keeps the field.
    if (record->menu.keyCode) return;
    std::memcpy(&record->menu.keyCode, raw + INPUTDEV_KEYCODE, 2);
}

// Relies on the raw record holding the fields of PADRECORD in the same order and without gaps from
// INPUTDEV_BUTTONS on.
void copyPad(PADRECORD *pad, const uint8_t *raw) { std::memcpy(pad, raw + INPUTDEV_BUTTONS, sizeof *pad); }

}  // namespace

uint16_t INPUTDEV_stickToDpad(uint8_t x, uint8_t y) {
    const uint16_t h = x < 64 ? PADDIR_LEFT : (x >= 197 ? PADDIR_RIGHT : 0);
    const uint16_t v = y < 64 ? PADDIR_UP : (y >= 197 ? PADDIR_DOWN : 0);
    // In these two corners the axis pushed further wins: x 10, y 20 is left, while equal values
    // give up. In the other corners the horizontal direction wins.
    if (h == PADDIR_LEFT && v == PADDIR_UP) return x < y ? PADDIR_LEFT : PADDIR_UP;
    if (h == PADDIR_RIGHT && v == PADDIR_DOWN) return y < x ? PADDIR_RIGHT : PADDIR_DOWN;
    return h ? h : v;
}

uint16_t INPUTDEV_remapButtons(uint16_t buttons, const int16_t *mapping) {
    uint16_t out = buttons & PADDIR_MASK;
    // Entry i names the source of output button i, counted from 1; -1 silences it and any other
    // value outside 1 to 12 keeps the button itself. With mapping[0] = 3 a pressed b2 (0x40) sets
    // b0 (0x10). One source may feed several outputs.
    for (int32_t i = 0; i < INPUT_BUTTONS; ++i) {
        const int32_t m = mapping[i];
        if (m == -1) continue;
        const int32_t source = m >= 1 && m <= INPUT_BUTTONS ? m - 1 : i;
        if (buttons & bit(source)) out |= bit(i);
    }
    return out;
}

uint16_t INPUTDEV_gameButtons(uint16_t buttons) {
    // Left, right and b0 to b4 are cleared first, so that no old bit survives beside its new
    // place. A pressed b0 (0x10) comes out as b4 (0x100), and left (0x8) as 0x4.
    uint16_t out = buttons & static_cast<uint16_t>(~(PADDIR_LEFT | PADDIR_RIGHT | 0x1F0));
    if (buttons & PADDIR_LEFT) out |= PADDIR_RIGHT;
    if (buttons & PADDIR_RIGHT) out |= PADDIR_LEFT;
    static const int32_t from[5] = {3, 2, 1, 4, 0};  // new b0..b4 from old
    for (int32_t i = 0; i < 5; ++i)
        if (buttons & bit(from[i])) out |= bit(i);
    return out;
}

void inputdev_read(INPUTDEVREC *device, uint8_t *raw) {
    // A locked device leaves raw and its connection byte untouched, so callers see whatever the
    // buffer held before.
    if (controllerLocks[device->index] || !device->block.read) return;
    device->block.read(&device->block, raw);
    uint16_t buttons = buttonsOf(raw);
    if (device->block.remap && inGame == 1) {
        buttons = INPUTDEV_remapButtons(buttons, device->block.mapping);
        setButtons(raw, buttons);
    }
    gInputDev.connected[device->index] = raw[INPUTDEV_CONNECTED];
    // Judged on the remapped buttons, and directions alone don't count as a press. A code already
    // in raw stays, which keeps the first press when several devices share one buffer.
    if ((buttons & PADBTN_MASK) && !raw[INPUTDEV_PRESSCODE]) {
        raw[INPUTDEV_PRESSDEVICE] = device->block.index;
        raw[INPUTDEV_PRESSCODE] = (buttons & PADBTN_START) ? INPUTPRESS_START : INPUTPRESS_OTHER;
    }
}

void INPUTDEV_fetchMenu(INPUTRECORD *record) {
    if (!gInputDev.initialised) return;
    uint8_t raw[INPUTDEV_RECORDBYTES] = {};
    MUTEX_lock(&gInputDev.mutex);
    inGame = 0;
    const auto after = [](INPUTDEVREC *device, uint8_t *r) {
        stickToDpad(r);
        // A start press wins over an earlier press of another button.
        if (r[INPUTDEV_PRESSCODE] == INPUTPRESS_OTHER && (buttonsOf(r) & PADBTN_START)) {
            r[INPUTDEV_PRESSDEVICE] = device->block.index;
            r[INPUTDEV_PRESSCODE] = INPUTPRESS_START;
        }
    };
    // Both queues go through the same buffer, so the assigned devices are read on top of what the
    // unassigned ones left.
    readQueue(&gInputDev.unassigned, raw, after);
    readQueue(&gInputDev.assigned, raw, after);
    MUTEX_unlock(&gInputDev.mutex);
    takePress(record, raw);
    takeKeyCode(record, raw);
    if (gInputDev.pointerDevice) std::memcpy(record->menu.pointer, raw + INPUTDEV_POINTER, 8);
    copyPad(&record->menu.pad, raw);
}

void INPUTDEV_fetchSelect(INPUTRECORD *record) {
    if (!gInputDev.initialised) return;
    MUTEX_lock(&gInputDev.mutex);
    // Unassigned pads take their free slots, so that they are read too; a
    // slot keeps the index of its device, as the side selection relies on.
    for (KOVAELEMENT *e = gInputDev.unassigned.head; e;) {
        auto *device = reinterpret_cast<INPUTDEVREC *>(e);
        // The next element is taken before the device changes queues, because its link is then
        // reused.
        e = e->next;
        int32_t index = device->index;
        auto *slot = reinterpret_cast<INPUTDEVSLOT *>(QUEUE_fetch(&gInputDev.freeSlots, slotHasIndex, &index));
        // With its own slot taken the device stays unassigned, and the slot walk below doesn't
        // read it.
        if (!slot) continue;
        QUEUE_remove(&gInputDev.unassigned, &device->link);
        QUEUE_bottom(&gInputDev.assigned, &device->link);
        slot->device = device;
        inputdev_copyMapping(device, slot->index);
        QUEUE_insert(&gInputDev.assignedSlots, &slot->link);
    }
    uint16_t &word = record->menu.selection;
    word &= ~INPUTSELW_SEEN;
    inGame = 0;
    bool seen = false;
    for (KOVAQUEUE *queue : {&gInputDev.assignedSlots, &gInputDev.freeSlots}) {
        for (KOVAELEMENT *e = queue->head; e && !seen; e = e->next) {
            auto *slot = reinterpret_cast<INPUTDEVSLOT *>(e);
            INPUTDEVREC *device = slot->device;
            if (!device || device->block.kind == INPUTDEV_KINDPOINTER) continue;
            uint8_t raw[INPUTDEV_RECORDBYTES] = {};
            inputdev_read(device, raw);
            stickToDpad(raw);
            releaseLatch(device, raw);
            const uint16_t buttons = buttonsOf(raw);
            const uint16_t dpad = buttons & PADDIR_MASK;
            // For kind 29, device 2, slot 2 and left on a zero word this gives 0x84BA, and 0x84BB
            // once INPUTSELW_SEEN is set.
            word = static_cast<uint16_t>((word & (INPUTSELW_SEEN | 0xF000)) |
                                         (device->block.kind & 0x1F) << INPUTSELW_KINDSHIFT |
                                         (device->index & 7) << INPUTSELW_DEVICESHIFT |
                                         (slot->index & 7) << INPUTSELW_SLOTSHIFT | dpad << INPUTSELW_DPADSHIFT);
            copyPad(&record->menu.pad, raw);
            takePress(record, raw);
            takeKeyCode(record, raw);
            // The first device with any button or direction ends the walk, so the word names that
            // device. If none has one, INPUTSELW_SEEN stays clear.
            if (buttons) {
                word |= INPUTSELW_SEEN;
                seen = true;
            }
        }
    }
    MUTEX_unlock(&gInputDev.mutex);
}

void INPUTDEV_fetchGame(INPUTRECORD *record, uint16_t yaw) {
    if (!gInputDev.initialised) return;
    MUTEX_lock(&gInputDev.mutex);
    inGame = 1;
    uint8_t spare[INPUTDEV_RECORDBYTES] = {};
    // Unassigned devices are still read, for their connection byte and a first press, but their
    // pad state goes no further.
    readQueue(&gInputDev.unassigned, spare, [](INPUTDEVREC *, uint8_t *) {});
    takePress(record, spare);
    for (KOVAELEMENT *e = gInputDev.assignedSlots.head; e; e = e->next) {
        auto *slot = reinterpret_cast<INPUTDEVSLOT *>(e);
        if (!slot->device || slot->device->block.kind >= INPUTDEV_KINDINVALID) continue;
        uint8_t raw[INPUTDEV_RECORDBYTES] = {};
        inputdev_read(slot->device, raw);
        takePress(record, raw);
        // The exchange has to come before copyPad, as the frame conversion expects the game
        // layout.
        setButtons(raw, INPUTDEV_gameButtons(buttonsOf(raw)));
        copyPad(&record->pads[slot->index], raw);
    }
    MUTEX_unlock(&gInputDev.mutex);
    // The yaw replaces the low half only, so the press stored by takePress survives.
    record->header = (record->header & 0xFFFF0000u) | yaw;
}
