// The input system's commands over the device layer.
#include "cmn/src/input/inputsys.h"

#include <cmath>
#include <cstring>

#include "cmn/src/camera/camera.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"

namespace {

// Reading is kept apart from fetching: command 2 fills working, command 3 publishes it as fetched
// together with the three last-press bytes, and the copying commands read the published side. A
// caller that skips command 3 keeps seeing the previous record.
struct FEINPUT {
    uint8_t initialised;
    int8_t mode;
    int8_t recordIndex;
    uint8_t lastRecord;  // the last press: record index, hardware index, code
    uint8_t lastDevice;
    uint8_t lastCode;
    INPUTRECORD working;
    INPUTRECORD fetched;
};
FEINPUT feinput;

// i counts 4-byte words, so i = 2 reads bytes 8 to 11. Going through memcpy lets the caller's
// buffer have any alignment.
int32_t word(const void *buffer, int32_t i) {
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t *>(buffer) + 4 * i, 4);
    return v;
}

// The record is cleared before the mode is looked at, so a mode outside 0 to 2 returns 0 and
// leaves an empty working record for the next command 3 to publish.
int32_t fetch() {
    std::memset(&feinput.working, 0, sizeof feinput.working);
    switch (feinput.mode) {
    case INPUTMODE_MENU: INPUTDEV_fetchMenu(&feinput.working); return 1;
    case INPUTMODE_SELECT: INPUTDEV_fetchSelect(&feinput.working); return 1;
    case INPUTMODE_GAME:
        // The cast wraps a negative yaw modulo 65536, which keeps the angle because 1024 divides
        // 65536: -256 becomes 65280, the same direction as 768.
        INPUTDEV_fetchGame(&feinput.working, static_cast<uint16_t>(INPUTSYS_cameraYaw()));
        return 1;
    default: return 0;
    }
}

// The last-press bytes are zeroed before the code is tested, so a record without a press does not
// inherit the press of the one before it.
void fetchOut() {
    feinput.fetched = feinput.working;
    feinput.lastRecord = feinput.lastDevice = feinput.lastCode = 0;
    if (const int32_t code = INPUTRECORD_pressCode(feinput.fetched)) {
        feinput.lastRecord = 0;
        feinput.lastDevice = static_cast<uint8_t>(INPUTRECORD_pressDevice(feinput.fetched));
        feinput.lastCode = static_cast<uint8_t>(code);
    }
}

// Exchanges two buttons of a pad record.
void exchange(PADRECORD &pad, int32_t a, int32_t b) {
    const uint16_t ma = static_cast<uint16_t>(1u << (PADBTN_SHIFT + a));
    const uint16_t mb = static_cast<uint16_t>(1u << (PADBTN_SHIFT + b));
    // Flipping both bits swaps them when they differ; when they are equal the swap would change
    // nothing, so the record is left alone.
    if (!(pad.buttons & ma) != !(pad.buttons & mb)) pad.buttons ^= ma | mb;
}

// The changes below are made in the caller's copy. feinput.fetched keeps the buttons as fetched,
// and command 5 hands it out in that form.
void copyForLanguage(INPUTRECORD *out) {
    *out = feinput.fetched;
    // The mask clears bits 16 to 29 and keeps the top two. The device goes into bits 16 to 23 and
    // the low six bits of the code into 24 to 29, so device 1 with code 5 adds 0x05010000.
    out->header = (out->header & 0xC000FFFFu) | static_cast<uint32_t>(feinput.lastDevice) << 16 |
                  static_cast<uint32_t>(feinput.lastCode & 0x3F) << 24;
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    if (language != 11 && language != 12) return;
    PADRECORD &pad = feinput.mode == INPUTMODE_GAME ? out->pads[0] : out->menu.pad;
    // The two exchanges together rotate three buttons: 0 moves to 1, 1 to 2 and 2 to 0. Swapping
    // the two calls would rotate them the other way.
    exchange(pad, 2, 1);
    exchange(pad, 1, 0);
}

}  // namespace

// Half a turn scales to 32768 and the shift by 6 divides by 64, so pi/2 gives 16384 and then 256,
// and -pi/2 gives -256. The result is not wrapped into one turn.
int32_t INPUTSYS_yawUnits(float radians) {
    const float q = radians / 3.1415927f * 32768.0f;
    // Converting a float that does not fit an int32_t is undefined in C++, so infinities, NaN and
    // values out of range have to be turned away before the cast.
    if (!std::isfinite(q) || q >= 2147483648.0f || q < -2147483648.0f) return 0;
    return static_cast<int32_t>(q) >> 6;
}

int32_t INPUTSYS_cameraYaw() {
    return CAM_getInfo() ? INPUTSYS_yawUnits(CAM_getYaw()) : 0;
}

namespace {

// The loops' commands are traced in the call log, so that a loop's test
// reads what it asked of the input system; the buffer commands are not.
bool traced(int32_t command) {
    switch (command) {
    case 4: case 5: case 12: case 13: case 17: case 28: case 29: return false;
    default: return true;
    }
}

}  // namespace

// The trace is written before the dispatch, so a command that turns out to do nothing is still
// logged. The buffer is not logged; its place in the text is a fixed 0.
int32_t INPUTSYS_message(int32_t command, void *buffer, int32_t argument) {
    if (traced(command)) CALLLOG_add("INPUTSYS_message(%d,0,%d)", static_cast<int>(command), static_cast<int>(argument));
    switch (command) {
    case 0:
        // A second start returns here, so it neither resets the mode to menu nor starts the two
        // lower layers again.
        if (feinput.initialised) return 0;
        feinput.initialised = 1;
        feinput.mode = INPUTMODE_MENU;
        INPUTDEV_init();
        INPUTSEL_init();
        return 0;
    case 1:
        if (!feinput.initialised) return 0;
        // Shutdown takes the layers down in the reverse of the order in which command 0 started
        // them.
        INPUTSEL_exit();
        INPUTDEV_exit();
        feinput.initialised = 0;
        return 0;
    case 2: return fetch();
    case 3: fetchOut(); return 1;
    case 4:
        if (buffer) copyForLanguage(static_cast<INPUTRECORD *>(buffer));
        return 0;
    case 5:
        if (buffer) std::memcpy(buffer, &feinput.fetched, sizeof feinput.fetched);
        return 0;
    // The mode takes effect at the next command 2; records already fetched keep the layout they
    // were filled with.
    case 6: feinput.mode = static_cast<int8_t>(argument); return 0;
    case 7: return feinput.mode;
    case 8: feinput.recordIndex = 0; return 0;
    case 10: return feinput.recordIndex;
    case 12: return INPUTRECORD_pressCode(feinput.fetched);
    case 13:
        if (buffer) {
            uint8_t *out = static_cast<uint8_t *>(buffer);
            out[0] = feinput.lastRecord;
            out[1] = feinput.lastDevice;
            out[2] = feinput.lastCode;
        }
        return feinput.lastCode;
    case 14: return feinput.lastRecord;
    case 15: return feinput.lastDevice;
    case 16: return feinput.fetched.menu.keyCode;
    case 17:
        if (buffer) INPUTDEV_setButtonOptions(argument, word(buffer, 0), word(buffer, 1), word(buffer, 2));
        return 0;
    case 21: INPUTDEV_resetButtonOptions(argument); return 0;
    case 28: return buffer ? INPUTDEV_getButtonOptions(argument, word(buffer, 0)) : 0;
    case 29:
        if (buffer) INPUTDEV_setButtonToNone(argument, word(buffer, 0));
        return 0;
    case 30: INPUTDEV_lock(argument, 1); return 0;
    case 31: INPUTDEV_lock(argument, 0); return 0;
    default: return 0;
    }
}

// The mode, the record index and the started flag survive, so fetching can go on without another
// command 0 or 6.
void INPUTSYS_clearInput() {
    CALLLOG_add("INPUTSYS_clearInput");
    feinput.lastRecord = feinput.lastDevice = feinput.lastCode = 0;
    std::memset(&feinput.working, 0, sizeof feinput.working);
    std::memset(&feinput.fetched, 0, sizeof feinput.fetched);
}
