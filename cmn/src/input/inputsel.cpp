// Controller-to-side selection: the slot records, their queues and the
// side-selection screen's step.
#include "cmn/src/input/inputsel.h"

#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputselstate.h"
#include "cmn/src/input/inputsys.h"
#include "core/calllog.h"

// Keeps eight slot records that tie a controller to a side, each moving between a free and an
// assigned queue. Binding fetches a free record, fills it, binds the device in the device layer
// and inserts the record into the assigned queue; release goes the other way. INPUTSEL_update does
// this from the selection word, within the limits checked against sideCount. INPUTSEL_init must
// run before any binding. The lookups by pad id use the separate padIds table, not the queues.
const int32_t InputSel_ctrSlotToPadID[INPUT_SLOTS] = {0, 2, 3, 4, 1, 5, 6, 7};
// The inverse of the table above: slot 1 has pad id 2, and entry 2 here is 1.
const int32_t InputSel_padIDToCtrSlot[INPUT_SLOTS] = {0, 4, 1, 2, 3, 5, 6, 7};
INPUTSELSTATE inputSel;

namespace {

// Both queues are created with this function, so a record ranks by its slot number.
uint32_t slotPriority(KOVAELEMENT *element, void *) {
    return static_cast<uint32_t>(reinterpret_cast<INPUTSELSLOT *>(element)->slot);
}
int32_t slotHasIndex(KOVAELEMENT *element, void *arg) {
    return reinterpret_cast<INPUTSELSLOT *>(element)->slot == *static_cast<int32_t *>(arg);
}
int32_t slotHasDevice(KOVAELEMENT *element, void *arg) {
    return reinterpret_cast<INPUTSELSLOT *>(element)->device == *static_cast<int32_t *>(arg);
}

// The record leaves the free queue, so the caller must insert it into one of the two queues again,
// also when it gives up.
INPUTSELSLOT *fetchFree(int32_t index) {
    return reinterpret_cast<INPUTSELSLOT *>(QUEUE_fetch(&inputSel.freeSlots, slotHasIndex, &index));
}

void countSide(int32_t side, int32_t delta) {
    // Sides outside 0 to 2 are ignored, which keeps the index within sideCount. INPUTSEL_NONE has
    // a count of its own.
    if (side >= 0 && side <= INPUTSEL_NONE) inputSel.sideCount[side] += delta;
}

// The screens' and loops' calls are traced in the call log, so that their
// tests read what they asked of the selection.

// Takes an assigned slot out of play: its side loses it, its device is
// unbound and the slot goes back to the free queue.
void release(INPUTSELSLOT *slot) {
    // The caller has already taken the record out of the assigned queue. The count and the
    // unbinding need the old side and device, so they come before the fields are reset.
    countSide(slot->side, -1);
    INPUTDEV_removeForIndexAndSlot(slot->device, slot->slot);
    slot->side = INPUTSEL_NONE;
    slot->device = -1;
    QUEUE_insert(&inputSel.freeSlots, &slot->link);
}

// Unbinds every assigned slot whose device is not connected.
void releaseUnplugged() {
    // Walks the array and not the queue, because release changes the queues on the way.
    for (int32_t i = 0; i < INPUT_SLOTS; ++i) {
        INPUTSELSLOT &s = inputSel.slots[i];
        if (s.device < 0 || INPUTDEV_isDeviceActive(s.device)) continue;
        // The result of the removal tells whether the record was assigned; a free one that still
        // names a device is left alone.
        if (QUEUE_remove(&inputSel.assignedSlots, &s.link)) release(&s);
    }
}

void playMoveSound(int32_t slot) {
    FEOSND_play(nullptr, (slot & 1) && !FEENGINE_isIngame() ? 3 : 2, 0);
}

}  // namespace

void INPUTSEL_init() {
    // A second call changes nothing, so existing bindings survive it.
    if (inputSel.initialised) return;
    QUEUE_init(&inputSel.assignedSlots, slotPriority, nullptr);
    QUEUE_init(&inputSel.freeSlots, slotPriority, nullptr);
    for (int32_t i = 0; i < INPUT_SLOTS; ++i) {
        INPUTSELSLOT &s = inputSel.slots[i];
        s = INPUTSELSLOT{};
        s.slot = static_cast<int8_t>(i);
        s.side = INPUTSEL_NONE;
        s.device = -1;
        QUEUE_insert(&inputSel.freeSlots, &s.link);
    }
    std::memset(inputSel.padIds, 0, sizeof inputSel.padIds);
    // Set before the call below, which returns at once while the flag is 0.
    inputSel.initialised = 1;
    INPUTSEL_removeAllPad();
}

void INPUTSEL_exit() {
    if (!inputSel.initialised) return;
    QUEUE_free(&inputSel.assignedSlots);
    QUEUE_free(&inputSel.freeSlots);
    inputSel.initialised = 0;
}

void INPUTSEL_removeAllPad() {
    CALLLOG_add("INPUTSEL_removeAllPad");
    if (!inputSel.initialised) return;
    while (auto *s = reinterpret_cast<INPUTSELSLOT *>(QUEUE_pop(&inputSel.assignedSlots)))
        QUEUE_insert(&inputSel.freeSlots, &s->link);
    // Covers free records too, so every side agrees with the counts cleared below.
    for (INPUTSELSLOT &s : inputSel.slots) s.side = INPUTSEL_NONE;
    INPUTDEV_removeAll();
    for (int32_t &c : inputSel.sideCount) c = 0;
}

int32_t INPUTSEL_selectController(int32_t side, int32_t hardwareIndex) {
    CALLLOG_add("INPUTSEL_selectController(%d,%d)", static_cast<int>(side), static_cast<int>(hardwareIndex));
    if (!inputSel.initialised) return -1;
    INPUTSELSLOT *slot = fetchFree(hardwareIndex);
    if (!slot) return -1;
    slot->side = static_cast<int8_t>(side);
    slot->kind = 0;
    slot->machine = 0;
    // The slot is chosen by the hardware index, but device takes the index that the device layer
    // returns, and later lookups go by that one.
    slot->device = static_cast<int8_t>(INPUTDEV_addForHardwareIndexAndSlot(hardwareIndex, slot->slot));
    QUEUE_insert(&inputSel.assignedSlots, &slot->link);
    return slot->slot;
}

void INPUTSEL_defaultController(const int32_t *sides, int32_t kind) {
    if (!inputSel.initialised) return;
    for (int32_t i = 0; i < INPUT_SLOTS; ++i) {
        if (!INPUTDEV_isDeviceActive(i) || sides[i] == INPUTSEL_NONE) continue;
        // An already assigned record is reused and a free one is the second choice, so the device
        // can be given a new side.
        auto *slot = reinterpret_cast<INPUTSELSLOT *>(QUEUE_fetch(&inputSel.assignedSlots, slotHasIndex, &i));
        if (!slot) slot = fetchFree(i);
        if (!slot) continue;
        slot->device = slot->slot = static_cast<int8_t>(i);
        slot->kind = static_cast<int8_t>(kind);
        slot->side = static_cast<int8_t>(sides[i]);
        countSide(slot->side, 1);
        // Any earlier binding of this device to this slot is dropped before it is made anew.
        INPUTDEV_removeForIndexAndSlot(i, i);
        INPUTDEV_addForIndexAndSlot(i, i);
        QUEUE_insert(&inputSel.assignedSlots, &slot->link);
        // One controller is enough: with devices 1 and 3 connected and both given a side, only
        // device 1 is bound.
        return;
    }
}

void INPUTSEL_initControllers() {
    CALLLOG_add("INPUTSEL_initControllers");
    if (inputSel.initialised) releaseUnplugged();
}

int32_t INPUTSEL_isAnyPadUnplugged() {
    if (!INPUTDEV_isDeviceActiveChanged()) return 0;
    INPUTSEL_initControllers();
    return 1;
}

int32_t INPUTSEL_update() {
    if (!inputSel.initialised) return 0;
    INPUTRECORD record;
    INPUTSYS_message(5, &record, 0);
    // Comes before the word is used, so a change of connections ends the step with no move; the
    // slots of unplugged devices are released in this call.
    if (INPUTSEL_isAnyPadUnplugged()) return -1;
    const uint16_t word = record.menu.selection;
    if (!(word & INPUTSELW_SEEN)) return 0;
    // The word 0x84BB gives device 2, direction 8 (left, so home) and, further down, kind 29.
    int32_t device = (word >> INPUTSELW_DEVICESHIFT) & 7;
    const int32_t dpad = word >> INPUTSELW_DPADSHIFT;
    int32_t side;
    if (dpad & PADDIR_LEFT) side = INPUTSEL_HOME;
    else if (dpad & PADDIR_RIGHT) side = INPUTSEL_AWAY;
    else return 0;

    if (auto *slot = reinterpret_cast<INPUTSELSLOT *>(QUEUE_find(&inputSel.assignedSlots, slotHasDevice, &device))) {
        // Pressing towards the side already held does nothing. The opposite direction only
        // releases the controller, so going from home to away takes two presses, with no side in
        // between.
        if (slot->side == side) return 0;
        playMoveSound(slot->slot);
        QUEUE_remove(&inputSel.assignedSlots, &slot->link);
        release(slot);
        return 1;
    }
    INPUTSELSLOT *slot = fetchFree(device);
    if (!slot) return 0;
    const int32_t *count = inputSel.sideCount;
    // The record was already fetched, so a full side or a full total must put it back, or the slot
    // could not be found again.
    if (count[INPUTSEL_HOME] + count[INPUTSEL_AWAY] >= INPUTSEL_ALLLIMIT || count[side] >= INPUTSEL_SIDELIMIT) {
        QUEUE_insert(&inputSel.freeSlots, &slot->link);
        return 0;
    }
    playMoveSound(slot->slot);
    slot->side = static_cast<int8_t>(side);
    slot->machine = 0;
    slot->device = static_cast<int8_t>(device);
    slot->kind = static_cast<int8_t>((word >> INPUTSELW_KINDSHIFT) & 0x1F);
    countSide(side, 1);
    INPUTDEV_addForIndexAndSlot(device, slot->slot);
    QUEUE_insert(&inputSel.assignedSlots, &slot->link);
    return 1;
}

INPUTSELSLOT *INPUTSEL_getPadInfoFromSlotSide(int32_t slot, int32_t side) {
    // Free records are not searched, so a match is a slot now in play.
    for (KOVAELEMENT *e = inputSel.assignedSlots.head; e; e = e->next) {
        auto *s = reinterpret_cast<INPUTSELSLOT *>(e);
        if (s->slot == slot && s->side == side) return s;
    }
    return nullptr;
}

INPUTSELSLOT *INPUTSEL_getPadInfoFromPadID(int32_t padId) {
    return padId >= 0 && padId < INPUTSEL_PADIDS ? inputSel.padIds[padId] : nullptr;
}

int32_t INPUTSEL_slotIDToPadID(int32_t slot) {
    // Searches all 20 ids, whereas INPUTSEL_padHardwareIndexToPadSide stops after the first 8,
    // those that send frames.
    for (int32_t id = 0; id < INPUTSEL_PADIDS; ++id)
        if (inputSel.padIds[id] && inputSel.padIds[id]->slot == slot) return id;
    return INPUTSEL_PADIDS;
}

int32_t INPUTSEL_padIDToPadHardwareIndex(int32_t padId) {
    const INPUTSELSLOT *s = INPUTSEL_getPadInfoFromPadID(padId);
    // An id out of range, an empty entry and a released slot (device -1) all give -1.
    return s && s->device >= 0 ? INPUTDEV_getPadHardwareIndex(s->device) : -1;
}

int32_t INPUTSEL_padHardwareIndexToPadSide(int32_t hardwareIndex) {
    for (int32_t id = 0; id < INPUTSEL_FRAMEPADS; ++id) {
        const INPUTSELSLOT *s = inputSel.padIds[id];
        if (s && s->device >= 0 && INPUTDEV_getPadHardwareIndex(s->device) == hardwareIndex) return s->side;
    }
    return INPUTSEL_NONE;
}

int32_t INPUTSEL_getSideCount(int32_t side) {
    // Asking for INPUTSEL_NONE gives 0, although a count is kept for it.
    return side == INPUTSEL_HOME || side == INPUTSEL_AWAY ? inputSel.sideCount[side] : 0;
}

void INPUTSEL_setSlotPtr(int32_t padId, int32_t slot) {
    if (padId < 0 || padId >= INPUTSEL_PADIDS || slot < 0 || slot >= INPUT_SLOTS) return;
    // Doesn't look at whether the slot is bound, so the entry may point to a record in the free
    // queue.
    inputSel.padIds[padId] = &inputSel.slots[slot];
}
