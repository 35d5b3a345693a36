// The device layer: registration, bindings, connections, locks, direct
// queries and button options.
#include "cmn/src/input/inputdev.h"

#include <cstring>

#include "cmn/src/input/inputdevstate.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"

// Keeps registered devices and controller slots in two pairs of queues: a device moves between
// unassigned and assigned, a slot between freeSlots and assignedSlots, and a bound slot points at
// its device. Devices may be registered before or after INPUTDEV_init, but binding and removal do
// nothing until it has run. Bindings change under the mutex, while the direct pad queries read a
// device block without it. Button options are edited in the active options record, and bind copies
// them into the device block.
INPUTDEVSTATE gInputDev;
uint8_t controllerLocks[INPUTDEV_MAXDEVICES];
uint8_t inGame;

namespace {

// The queues hold pointers to the embedded link, so the casts in these callbacks need link to stay
// the first member of INPUTDEVSLOT and INPUTDEVREC.
uint32_t slotPriority(KOVAELEMENT *element, void *) {
    return reinterpret_cast<INPUTDEVSLOT *>(element)->index;
}

int32_t slotHasIndex(KOVAELEMENT *element, void *arg) {
    return reinterpret_cast<INPUTDEVSLOT *>(element)->index == *static_cast<int32_t *>(arg);
}
int32_t deviceHasIndex(KOVAELEMENT *element, void *arg) {
    return reinterpret_cast<INPUTDEVREC *>(element)->index == *static_cast<int32_t *>(arg);
}
int32_t deviceHasHardwareIndex(KOVAELEMENT *element, void *arg) {
    return reinterpret_cast<INPUTDEVREC *>(element)->block.index == *static_cast<int32_t *>(arg);
}

bool validDevice(int32_t n) { return n >= 0 && n < gInputDev.deviceCount; }
bool validPad(int32_t pad) { return pad >= 0 && pad < INPUT_SLOTS; }

// The button index of a single button bit, -1 when it names none.
int32_t bitIndex(int32_t bit) {
    // Exactly one bit must match: 0x10 gives 4, while 0x30 and 0 give -1.
    for (int32_t i = 0; i < INPUT_BUTTONS; ++i)
        if (bit == 1 << i) return i;
    return -1;
}

GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }

// Binds the free slot with that index to the device the test picks out of
// the unassigned queue; the device, null when nothing was bound.
INPUTDEVREC *bind(QUEUEMATCHFN test, int32_t key, int32_t slotIndex) {
    if (!gInputDev.initialised) return nullptr;
    MUTEX_lock(&gInputDev.mutex);
    // The slot is taken first, so when it is not free the device queues stay untouched.
    auto *slot = reinterpret_cast<INPUTDEVSLOT *>(QUEUE_fetch(&gInputDev.freeSlots, slotHasIndex, &slotIndex));
    INPUTDEVREC *device = nullptr;
    if (slot) {
        device = reinterpret_cast<INPUTDEVREC *>(QUEUE_fetch(&gInputDev.unassigned, test, &key));
        if (device) {
            QUEUE_bottom(&gInputDev.assigned, &device->link);
            slot->device = device;
            // Copied with the mutex still held, so no fetch can run between the binding and its
            // mapping.
            inputdev_copyMapping(device, slotIndex);
            QUEUE_insert(&gInputDev.assignedSlots, &slot->link);
        } else {
            // No device matched: the slot goes back, or it would be in neither queue and could not
            // be bound again.
            QUEUE_insert(&gInputDev.freeSlots, &slot->link);
        }
    }
    MUTEX_unlock(&gInputDev.mutex);
    return device;
}

// Reads device n alone, outside the mutex, into raw; false when there is none.
bool readDirect(int32_t n, uint8_t *raw) {
    // Read functions OR their state into the record, so it has to start from zero; a failed read
    // also leaves it all zero.
    std::memset(raw, 0, INPUTDEV_RECORDBYTES);
    if (!validDevice(n) || n >= INPUT_SLOTS) return false;
    INPUTDEVREC &d = gInputDev.devices[n];
    if (d.block.kind >= INPUTDEV_KINDINVALID || !d.block.read) return false;
    d.block.read(&d.block, raw);
    return true;
}

uint16_t rawButtons(const uint8_t *raw) {
    uint16_t v;
    // memcpy avoids an aliased or misaligned 16-bit load from the byte record.
    std::memcpy(&v, raw + INPUTDEV_BUTTONS, 2);
    return v;
}

}  // namespace

void INPUTDEV_init() {
    if (gInputDev.initialised) return;
    std::memset(gInputDev.lastConnected, 0, sizeof gInputDev.lastConnected);
    std::memset(gInputDev.connected, 0, sizeof gInputDev.connected);
    std::memset(controllerLocks, 0, sizeof controllerLocks);
    inGame = 0;
    MUTEX_create(&gInputDev.mutex);
    QUEUE_init(&gInputDev.assigned, nullptr, nullptr);
    QUEUE_init(&gInputDev.unassigned, nullptr, nullptr);
    QUEUE_init(&gInputDev.assignedSlots, slotPriority, nullptr);
    QUEUE_init(&gInputDev.freeSlots, slotPriority, nullptr);
    for (int32_t i = 0; i < INPUT_SLOTS; ++i) {
        INPUTDEVSLOT &s = gInputDev.slots[i];
        s = INPUTDEVSLOT{};
        s.index = static_cast<uint8_t>(i);
        QUEUE_insert(&gInputDev.freeSlots, &s.link);
    }
    for (int32_t i = 0; i < gInputDev.deviceCount; ++i) {
        // Registrations survive INPUTDEV_exit, so link and latch are reset before a device is
        // queued again.
        gInputDev.devices[i].link.next = nullptr;
        gInputDev.devices[i].latch = 0;
        QUEUE_bottom(&gInputDev.unassigned, &gInputDev.devices[i].link);
    }
    // Set last, because other functions take this flag to mean that the mutex and queues exist.
    gInputDev.initialised = 1;
}

// deviceCount and the device records are kept, so a later INPUTDEV_init queues the same devices
// without new registrations.
void INPUTDEV_exit() {
    if (!gInputDev.initialised) return;
    QUEUE_free(&gInputDev.assigned);
    QUEUE_free(&gInputDev.unassigned);
    QUEUE_free(&gInputDev.assignedSlots);
    QUEUE_free(&gInputDev.freeSlots);
    MUTEX_destroy(&gInputDev.mutex);
    gInputDev.initialised = 0;
}

void INPUTDEV_registerDevice(const INPUTDEVICE *device) {
    CALLLOG_add("INPUTDEV_registerDevice(%d,%d)", device->kind, device->index);  // traced for the loops' tests
    if (gInputDev.deviceCount >= INPUTDEV_MAXDEVICES) return;
    INPUTDEVREC &d = gInputDev.devices[gInputDev.deviceCount];
    d = INPUTDEVREC{};
    // The device index is the position in the devices array; binding and the direct queries both
    // use it.
    d.index = static_cast<uint8_t>(gInputDev.deviceCount++);
    d.block = *device;
    // With several pointer or key devices, the one registered last is remembered.
    if (d.block.kind == INPUTDEV_KINDPOINTER) gInputDev.pointerDevice = &d;
    if (d.block.kind == INPUTDEV_KINDKEY) gInputDev.keyDevice = &d;
    // Before INPUTDEV_init there is no queue to join; init picks the device up from the array.
    if (gInputDev.initialised) {
        MUTEX_lock(&gInputDev.mutex);
        QUEUE_bottom(&gInputDev.unassigned, &d.link);
        MUTEX_unlock(&gInputDev.mutex);
    }
}

// Hands out the live block, not a copy, so a write through it affects later reads.
INPUTDEVICE *INPUTDEV_device(int32_t n) { return validDevice(n) ? &gInputDev.devices[n].block : nullptr; }

int32_t INPUTDEV_addForIndexAndSlot(int32_t deviceIndex, int32_t slot) {
    return bind(deviceHasIndex, deviceIndex, slot) ? 1 : 0;
}

// The device index returned is the one INPUTDEV_removeForIndexAndSlot expects.
int32_t INPUTDEV_addForHardwareIndexAndSlot(int32_t hardwareIndex, int32_t slot) {
    const INPUTDEVREC *device = bind(deviceHasHardwareIndex, hardwareIndex, slot);
    return device ? device->index : -1;
}

int32_t INPUTDEV_removeForIndexAndSlot(int32_t deviceIndex, int32_t slotIndex) {
    if (!gInputDev.initialised) return 0;
    MUTEX_lock(&gInputDev.mutex);
    auto *slot = reinterpret_cast<INPUTDEVSLOT *>(QUEUE_fetch(&gInputDev.assignedSlots, slotHasIndex, &slotIndex));
    if (slot) {
        INPUTDEVREC *device = slot->device;
        // The device has one link, so it must have left the assigned queue before it is appended
        // to the other.
        if (device && device->index == deviceIndex && QUEUE_remove(&gInputDev.assigned, &device->link)) {
            QUEUE_bottom(&gInputDev.unassigned, &device->link);
        }
        slot->device = nullptr;
        QUEUE_insert(&gInputDev.freeSlots, &slot->link);
    }
    MUTEX_unlock(&gInputDev.mutex);
    return slot ? 1 : 0;
}

// Both assigned queues are emptied under one lock, so a fetch cannot meet a slot that still points
// at an unassigned device.
void INPUTDEV_removeAll() {
    if (!gInputDev.initialised) return;
    MUTEX_lock(&gInputDev.mutex);
    while (KOVAELEMENT *d = QUEUE_pop(&gInputDev.assigned)) QUEUE_bottom(&gInputDev.unassigned, d);
    while (auto *s = reinterpret_cast<INPUTDEVSLOT *>(QUEUE_pop(&gInputDev.assignedSlots))) {
        s->device = nullptr;
        QUEUE_insert(&gInputDev.freeSlots, &s->link);
    }
    MUTEX_unlock(&gInputDev.mutex);
}

int32_t INPUTDEV_isDeviceActive(int32_t n) {
    return n >= 0 && n < INPUTDEV_MAXDEVICES ? gInputDev.connected[n] : 0;
}

// Keeps reporting a change until INPUTDEV_isDeviceActiveChangedSync makes the current bytes the
// new baseline, unless the bytes return to their old values first.
int32_t INPUTDEV_isDeviceActiveChanged() {
    return std::memcmp(gInputDev.connected, gInputDev.lastConnected, INPUTDEV_MAXDEVICES) != 0;
}

void INPUTDEV_isDeviceActiveChangedSync() {
    std::memcpy(gInputDev.lastConnected, gInputDev.connected, INPUTDEV_MAXDEVICES);
}

// An unknown device also reads 0, the same as a pad whose hardware index is 0.
int32_t INPUTDEV_getPadHardwareIndex(int32_t n) { return validDevice(n) ? gInputDev.devices[n].block.index : 0; }

void INPUTDEV_lock(int32_t n, int32_t locked) {
    if (n >= 0 && n < INPUTDEV_MAXDEVICES) controllerLocks[n] = locked ? 1 : 0;
}

int32_t INPUTDEV_getAnybutton() {
    uint8_t raw[INPUTDEV_RECORDBYTES] = {};
    // The mutex exists only between init and exit; outside that time registered devices are read
    // without it.
    if (gInputDev.initialised) MUTEX_lock(&gInputDev.mutex);
    // The record is not cleared between devices, so the test after the loop sees their combined
    // state.
    for (int32_t i = 0; i < gInputDev.deviceCount; ++i) {
        INPUTDEVREC &d = gInputDev.devices[i];
        if (d.block.kind >= INPUTDEV_KINDINVALID) break;
        inputdev_read(&d, raw);
    }
    if (gInputDev.initialised) MUTEX_unlock(&gInputDev.mutex);
    uint16_t key;
    std::memcpy(&key, raw + INPUTDEV_KEYCODE, 2);
    return key || rawButtons(raw) || (raw[INPUTDEV_POINTER] & 3) ? 1 : 0;
}

int32_t INPUTDEV_getPadButton(int32_t n) {
    uint8_t raw[INPUTDEV_RECORDBYTES];
    if (!readDirect(n, raw)) return 0;
    const INPUTDEVICE &b = gInputDev.devices[n].block;
    const int32_t kind = b.kind;
    const bool dropSelect = (kind >= 4 && kind <= 10) || (kind >= 13 && kind <= 16) || (kind >= 20 && kind <= 26);
    int32_t buttons = rawButtons(raw) >> PADBTN_SHIFT;
    for (int32_t i = 0; i < INPUT_BUTTONS; ++i) {
        const int32_t m = b.remap ? b.mapping[i] : 0;
        // Entries are one-based and 0 means unchanged: at i = 3 an entry of 9 gives source 8 and
        // clears bit 3, while an entry of 0 gives source 3 and keeps it.
        const int32_t source = m >= 1 && m <= INPUT_BUTTONS ? m - 1 : (m == -1 ? -1 : i);
        if (source == 8 || (dropSelect && source == 9)) buttons &= ~(1 << i);
    }
    return buttons;
}

int32_t INPUTDEV_getPadAnalogButton(int32_t n, int32_t k) {
    uint8_t raw[INPUTDEV_RECORDBYTES];
    if (k < 0 || k > 15 || !readDirect(n, raw)) return 0;
    // k 0 to 3 are the bytes of both sticks, k 4 to 15 the pressures: k = 6 reads offset 18 + 6 -
    // 4 = 20.
    return k < 4 ? raw[INPUTDEV_STICK0 + k] : raw[INPUTDEV_PRESSURE + k - 4];
}

int32_t INPUTDEV_getPadDpadDirection(int32_t n) {
    uint8_t raw[INPUTDEV_RECORDBYTES];
    // Direction bits are returned in place, unlike the shifted buttons of INPUTDEV_getPadButton.
    return readDirect(n, raw) ? rawButtons(raw) & PADDIR_MASK : 0;
}

int32_t INPUTDEV_getButtonOptions(int32_t pad, int32_t bit) {
    const int32_t i = bitIndex(bit);
    GAMEOPTIONS *o = options();
    if (!validPad(pad) || i < 0 || !o) return 0;
    if (OPTIONS_getButtonIsRemapped(o, pad) <= 0) return bit;
    const int32_t m = OPTIONS_getControllerMapping(o, pad, i);
    if (m == -1) return -1;
    // A stored 5 returns 1 << 4 = 0x10; 0 or an entry out of range returns the bit asked for.
    return m >= 1 && m <= INPUT_BUTTONS ? 1 << (m - 1) : bit;
}

// Writes the options record only; the block of a bound device changes when inputdev_copyMapping
// runs for it. With how 0 button a takes source b, 2 also disables b, and 1 swaps the two.
void INPUTDEV_setButtonOptions(int32_t pad, int32_t bitA, int32_t bitB, int32_t how) {
    const int32_t a = bitIndex(bitA), b = bitIndex(bitB);
    GAMEOPTIONS *o = options();
    if (!validPad(pad) || a < 0 || b < 0 || !o) return;
    OPTIONS_setButtonIsRemapped(o, pad, 1);
    if (how == 0 || how == 2) {
        OPTIONS_setControllerMapping(o, pad, 0, a, b + 1);
        if (how == 2) OPTIONS_setControllerMapping(o, pad, 0, b, -1);
    } else if (how == 1) {
        // Both entries are read before either is written, or the swap would lose one. An entry of
        // 0 is replaced by the button's own one-based number: swapping untouched buttons 0 and 1
        // stores 2 and 1.
        const int32_t ea = OPTIONS_getControllerMapping(o, pad, a), eb = OPTIONS_getControllerMapping(o, pad, b);
        OPTIONS_setControllerMapping(o, pad, 0, a, eb ? eb : b + 1);
        OPTIONS_setControllerMapping(o, pad, 0, b, ea ? ea : a + 1);
    }
}

void INPUTDEV_setButtonToNone(int32_t pad, int32_t bit) {
    const int32_t i = bitIndex(bit);
    GAMEOPTIONS *o = options();
    if (!validPad(pad) || i < 0 || !o) return;
    OPTIONS_setButtonIsRemapped(o, pad, 1);
    OPTIONS_setControllerMapping(o, pad, 0, i, -1);
}

void INPUTDEV_resetButtonOptions(int32_t pad) {
    GAMEOPTIONS *o = options();
    // Only save mode 0 is reset, the mode in which inputdev_copyMapping uses a separate row for
    // each slot.
    if (!validPad(pad) || !o || OPTIONS_getControllerSaveBy(o) != 0) return;
    OPTIONS_setButtonIsRemapped(o, pad, 0);
    for (int32_t i = 0; i < INPUT_BUTTONS; ++i) OPTIONS_setControllerMapping(o, pad, 0, i, 0);
}

void inputdev_copyMapping(INPUTDEVREC *device, int32_t slot) {
    GAMEOPTIONS *o = options();
    if (!o) return;
    const int32_t mode = OPTIONS_getControllerSaveBy(o);
    int32_t row;
    // Save mode 1 shares row 1 among the slots, whatever their remapped flags: slot 5 also gets
    // row 1. In mode 0 a remapped slot 5 gets row 5.
    if (mode == 1) row = 1;
    else if (mode == 0 && OPTIONS_getButtonIsRemapped(o, slot) > 0) row = slot;
    else return;
    for (int32_t i = 0; i < INPUT_BUTTONS; ++i)
        device->block.mapping[i] = static_cast<int16_t>(OPTIONS_getControllerMapping(o, row, i));
    device->block.remap = 1;
}
