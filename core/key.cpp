// The keyboard: USB keyboard reports or pad 0 turned into key states and key
// codes.
#include "core/key.h"

#include <cstdio>
#include <cstring>

#include "core/kova.h"
#include "core/pad.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "platform/iop/iop.h"
#include "platform/iop/usbkb.h"
#include "platform/kernel/kernel.h"

int32_t KOVA_kbrdemulate = 1;

namespace {

constexpr const char *DEFAULTPREFIX = "host0:/usr/local/sce/iop/modules/";

// USB key usage to scan code, usages 0 to 99 (0: no key).
constexpr uint8_t USAGESCAN[100] = {
    0,    0,    0,    0,    30,   48,   46,   32,   18,   33,    // 0: a b c d e f
    34,   35,   23,   36,   37,   38,   50,   49,   24,   25,    // 10: g .. p
    16,   19,   31,   20,   22,   47,   17,   45,   21,   44,    // 20: q .. z
    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,    // 30: 1 .. 0
    28,   1,    14,   15,   57,   12,   13,   26,   27,   43,    // 40: Enter Esc BS Tab Space - = [ ] backslash
    0,    39,   40,   41,   51,   52,   53,   58,   59,   60,    // 50: ; ' ` , . / Caps F1 F2
    61,   62,   63,   64,   65,   66,   67,   68,   87,   88,    // 60: F3 .. F12
    0xB7, 70,   0xC5, 0xD2, 0xC7, 0xC9, 0xD3, 0xCF, 0xD1, 0xCD,  // 70: PrtSc ScrLk Pause Ins Home PgUp Del End PgDn Rt
    0xCB, 0xD0, 0xC8, 69,   0xB5, 55,   74,   78,   0x9C, 79,    // 80: Left Down Up NumLk KP/ KP* KP- KP+ KPEnter KP1
    80,   81,   75,   76,   77,   71,   72,   73,   82,   83,    // 90: KP2 .. KP9 KP0 KP.
};

struct ScanUsageTable {
    uint8_t usage[KEY_STATES];
};

// Scan code to USB key usage, 0xFF for scan codes without a key (the
// modifier keys among them: they come from the report's modifier bits).
constexpr ScanUsageTable makeScanUsage() {
    ScanUsageTable t{};
    for (uint8_t &u : t.usage) u = 0xFF;
    for (int32_t u = 0; u < 100; u++)
        if (USAGESCAN[u] != 0 && t.usage[USAGESCAN[u]] == 0xFF) t.usage[USAGESCAN[u]] = static_cast<uint8_t>(u);
    return t;
}
constexpr ScanUsageTable SCANUSAGE = makeScanUsage();

// Character tables by scan code: below 128 the character, from 128 a special
// key (see keycode).
constexpr uint8_t keyplain[KEY_TABLESIZE] = {
    0, 27, '1', '2', '3', '4', '5', '6', '7', '8',  // 0
    '9', '0', '-', '=', 8, 9, 'q', 'w', 'e', 'r',  // 10
    't', 'y', 'u', 'i', 'o', 'p', '[', ']', 13, 0,  // 20
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';',  // 30
    '\'', '`', 0, '\\', 'z', 'x', 'c', 'v', 'b', 'n',  // 40
    'm', ',', '.', '/', 0, '*', 0, ' ', 0, 0xBB,  // 50
    0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0,  // 60
    0, 0xC7, 0xC8, 0xC9, '-', 0xCB, 0xCC, 0xCD, '+', 0xCF,  // 70
    0xD0, 0xD1, 0xD2, 0xD3, 0, 0, 0, 0xD7, 0xD8, 0,  // 80
    0,  // 90
};

constexpr uint8_t keyshift[KEY_TABLESIZE] = {
    0, 27, '!', '@', '#', '$', '%', '^', '&', '*',  // 0
    '(', ')', '_', '+', 8, 9, 'Q', 'W', 'E', 'R',  // 10
    'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', 13, 0,  // 20
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ':',  // 30
    '"', '~', 0, '|', 'Z', 'X', 'C', 'V', 'B', 'N',  // 40
    'M', '<', '>', '?', 0, '*', 0, ' ', 0, 0xBB,  // 50
    0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0,  // 60
    0, 0xC7, 0xC8, 0xC9, '-', 0xCB, 0xCC, 0xCD, '+', 0xCF,  // 70
    0xD0, 0xD1, 0xD2, 0xD3, 0, 0, 0, 0xD7, 0xD8, 0,  // 80
    0,  // 90
};

constexpr uint8_t keycaps[KEY_TABLESIZE] = {
    0, 27, '1', '2', '3', '4', '5', '6', '7', '8',  // 0
    '9', '0', '-', '=', 8, 9, 'Q', 'W', 'E', 'R',  // 10
    'T', 'Y', 'U', 'I', 'O', 'P', '[', ']', 13, 0,  // 20
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ';',  // 30
    '\'', '`', 0, '\\', 'Z', 'X', 'C', 'V', 'B', 'N',  // 40
    'M', ',', '.', '/', 0, '*', 0, ' ', 0, 0xBB,  // 50
    0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0,  // 60
    0, 0xC7, 0xC8, 0xC9, '-', 0xCB, 0xCC, 0xCD, '+', 0xCF,  // 70
    0xD0, 0xD1, 0xD2, 0xD3, 0, 0, 0, 0xD7, 0xD8, 0,  // 80
    0,  // 90
};

constexpr uint8_t keyctrl[KEY_TABLESIZE] = {
    0, 27, 0, 0, 0, 0, 0, 0, 0, 0,  // 0
    0, 0, 0, 0, 127, 0, 17, 23, 5, 18,  // 10
    20, 25, 21, 9, 15, 16, 27, 29, 10, 0,  // 20
    1, 19, 4, 6, 7, 8, 10, 11, 12, 0,  // 30
    0, 0, 0, 28, 26, 24, 3, 22, 2, 14,  // 40
    13, 0, 0, 0, 0, 0, 0, ' ', 0, 0xBB,  // 50
    0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0,  // 60
    0, 0xC7, 0xC8, 0xC9, 0, 0xCB, 0xCC, 0xCD, 0, 0xCF,  // 70
    0xD0, 0xD1, 0xD2, 0xD3, 0, 0, 0, 0xD7, 0xD8, 0,  // 80
    0,  // 90
};

constexpr uint8_t keyalt[KEY_TABLESIZE] = {
    0, 27, 0, 0, 0, 0, 0, 0, 0, 0,  // 0
    0, 0, 0, 0, 8, 9, 0x90, 0x91, 0x92, 0x93,  // 10
    0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0, 0, 13, 0,  // 20
    0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0,  // 30
    0, 0, 0, 0, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1,  // 40
    0xB2, 0, 0, 0, 0, 0, 0, ' ', 0, 0xBB,  // 50
    0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0,  // 60
    0, 0xC7, 0xC8, 0xC9, 0, 0xCB, 0xCC, 0xCD, 0, 0xCF,  // 70
    0xD0, 0xD1, 0xD2, 0xD3, 0, 0, 0, 0xD7, 0xD8, 0,  // 80
    0,  // 90
};


const uint8_t *const KEYTABLES[5] = {keyplain, keyshift, keycaps, keyctrl, keyalt};

// Scan codes of the modifier bits of a report, bit 0 first.
constexpr uint8_t MODIFIERSCAN[8] = {29, 42, 56, 219, 157, 54, 184, 220};

// Pad 0's buttons as keys.
struct PadKey {
    uint16_t button;
    uint8_t scan;
    int32_t plain;    // code without Shift
    int32_t shifted;  // code with Shift; 0 for the Shift buttons
};
// The Shift buttons come first, so that a press together with one of them
// counts as shifted.
constexpr PadKey PADKEYS[12] = {
    {PADBUTTON_R1, 54, 0, 0},
    {PADBUTTON_L1, 42, 0, 0},
    {PADBUTTON_SELECT, 1, 27, 27},
    {PADBUTTON_START, 28, 13, 32},
    {PADBUTTON_SQUARE, 30, 'a', 'A'},
    {PADBUTTON_TRIANGLE, 48, 'b', 'B'},
    {PADBUTTON_CIRCLE, 46, 'c', 'C'},
    {PADBUTTON_CROSS, 32, 'd', 'D'},
    {PADBUTTON_LEFT, 203, 0x4B00, 0x4700},
    {PADBUTTON_RIGHT, 205, 0x4D00, 0x4F00},
    {PADBUTTON_DOWN, 208, 0x5000, 0x5100},
    {PADBUTTON_UP, 200, 0x4800, 0x4900},
};

KEYCONFIG keyconfig = {0, 1, DEFAULTPREFIX};
int32_t keystarted = 0;
int32_t keymodules[2];  // ids of the loaded USB modules, 0 when not loaded
SIFRPCCLIENT keyclient;
alignas(64) uint8_t keysend[USBKB_BUFFER];
alignas(64) uint8_t keyrecv[USBKB_BUFFER];

uint8_t keydesc[540];
uint8_t keystates[KEY_STATES];
uint8_t emustates[KEY_STATES];  // pad 0's buttons as tracked by KEY_testevent
int32_t capslock = 0;
int32_t currentkey = 0;
int32_t lastkey = 0;

void loadmodule(int32_t index, const char *format) {
    char path[256];
    int32_t n = std::snprintf(path, sizeof path, format, keyconfig.moduleprefix ? keyconfig.moduleprefix : "");
    if (n < 0 || n >= static_cast<int32_t>(sizeof path)) return;
    int32_t id = sceSifLoadModule(path, 0, nullptr);
    if (id > 0) keymodules[index] = id;
}

int32_t callkeyboard(uint32_t function) {
    std::memset(keyrecv, 0, sizeof keyrecv);
    return sceSifCallRpc(&keyclient, function, 0, keysend, USBKB_BUFFER, keyrecv, USBKB_BUFFER, nullptr, nullptr);
}

// One keyboard's report into the key states and the current key.
void readreport(const uint8_t *reply) {
    int32_t length = reply[1];
    if (length == 0) return;
    capslock = (reply[0] & 0x02) != 0;
    // The report (modifiers, reserved byte, held keys) runs from byte 2 for
    // the data length, within the receive buffer whatever length is claimed.
    int32_t end = 2 + length;
    if (end > USBKB_BUFFER) end = USBKB_BUFFER;
    for (int32_t scan = 0; scan < KEY_STATES; scan++) {
        uint8_t usage = SCANUSAGE.usage[scan];
        if (usage == 0xFF) continue;
        uint8_t held = 0;
        for (int32_t i = 3; i < end; i++)
            if (reply[i] == usage) held = 1;
        keystates[scan] = held;
    }
    for (int32_t bit = 0; bit < 8; bit++) keystates[MODIFIERSCAN[bit]] = (reply[2] >> bit) & 1;
    int32_t last = 0;
    for (int32_t i = 4; i < end; i++)
        if (reply[i] != 0) last = reply[i];
    currentkey = last < 100 ? USAGESCAN[last] : 0;
}

// Polls the USB keyboards; 1 when one is connected.
int32_t readusb() {
    if (callkeyboard(1) != 0) return 0;
    uint8_t info[USBKB_BUFFER];
    std::memcpy(info, keyrecv, sizeof info);
    if (!info[1]) return 0;
    int32_t slots = info[0];
    if (slots > USBKB_BUFFER - 2) slots = USBKB_BUFFER - 2;
    for (int32_t n = 0; n < slots; n++) {
        if (!info[2 + n]) continue;
        std::memset(keysend, 0, sizeof keysend);
        std::memcpy(keysend, &n, 4);
        if (callkeyboard(2) == 0) readreport(keyrecv);
    }
    return 1;
}

void emulate() {
    PAD_update();
    std::memset(keystates, 0, sizeof keystates);
    int32_t buttons = PAD_state(0);
    for (const PadKey &k : PADKEYS)
        if (k.button != PADBUTTON_R1 && k.button != PADBUTTON_L1 && (buttons & k.button)) keystates[k.scan] = 1;
}

void updatestates() {
    if (keyconfig.usbkeyboard && readusb()) {
        KOVA_kbrdemulate = 0;
        return;
    }
    KOVA_kbrdemulate = 1;
    emulate();
}

// A character table byte as a key code.
int32_t keycode(int32_t b) {
    if (b < 128) return b;
    if (b < 144) return b * 256;
    return (b - 128) * 256;
}

int32_t usbevent() {
    if (currentkey == lastkey) {
        currentkey = 0;
        return 0;
    }
    lastkey = currentkey;
    const uint8_t *table = keyplain;
    if (keystates[56] || keystates[184])
        table = keyalt;
    else if (keystates[29] || keystates[157])
        table = keyctrl;
    else if (keystates[42] || keystates[54])
        table = keyshift;
    else if (capslock)
        table = keycaps;
    // Keys outside the tables (the extended block) give no code.
    return lastkey < KEY_TABLESIZE ? keycode(table[lastkey]) : 0;
}

int32_t emulatedevent() {
    int32_t buttons = PAD_state(0);
    int32_t code = 0;
    for (const PadKey &k : PADKEYS) {
        uint8_t down = (buttons & k.button) ? 1 : 0;
        if (down && !emustates[k.scan] && k.plain) code = (emustates[54] || emustates[42]) ? k.shifted : k.plain;
        emustates[k.scan] = down;
    }
    return code;
}

}  // namespace

void KEY_setconfigopts(const KEYCONFIG *opts) {
    if (opts) keyconfig = *opts;
}

void KEY_getconfigopts(KEYCONFIG *opts) {
    if (opts) *opts = keyconfig;
}

int32_t KEY_init() {
    if (keystarted) return 1;
    PAD_init();
    std::memset(keydesc, 0, sizeof keydesc);
    std::memset(keystates, 0, sizeof keystates);
    std::memset(emustates, 0, sizeof emustates);
    currentkey = lastkey = capslock = 0;
    if (keyconfig.usbkeyboard) {
        if (keyconfig.loadmodules) {
            loadmodule(0, "%susbd.irx");
            loadmodule(1, "%susbkb.irx");
        }
        for (;;) {
            sceSifBindRpc(&keyclient, USBKB_SERVERID, 0);
            if (keyclient.serve) break;
            IOP_waitvblank();
        }
    }
    keystarted = 1;
    KOVA_addexit(KEY_restore);
    return 1;
}

void KEY_restore() {
    for (int32_t &id : keymodules) {
        if (id > 0) sceSifUnloadModule(id);
        id = 0;
    }
    keyclient = SIFRPCCLIENT{};
    std::memset(keydesc, 0, sizeof keydesc);
    std::memset(keystates, 0, sizeof keystates);
    std::memset(emustates, 0, sizeof emustates);
    currentkey = lastkey = capslock = 0;
    KOVA_kbrdemulate = 1;
    keystarted = 0;
}

intptr_t KEY_getstate(int32_t what) {
    if (what == 2) {
        std::memset(keydesc, 0, sizeof keydesc);
        int32_t kind = 3, flags = 1;
        std::memcpy(keydesc, &kind, 4);
        std::memcpy(keydesc + 4, &flags, 4);
        std::snprintf(reinterpret_cast<char *>(keydesc + 20), 260, "%s", "USB Keyboard");
        std::snprintf(reinterpret_cast<char *>(keydesc + 280), 260, "%s", "USB Keyboard");
        return reinterpret_cast<intptr_t>(keydesc);
    }
    if (what == 6) {
        updatestates();
        return reinterpret_cast<intptr_t>(keystates);
    }
    return 0;
}

int32_t KEY_testevent() {
    updatestates();
    return KOVA_kbrdemulate ? emulatedevent() : usbevent();
}

int32_t KEY_waitevent(int32_t ticks) {
    int32_t start = TIMER_gettick();
    for (;;) {
        int32_t code = KEY_testevent();
        if (code) return code;
        if (ticks != 0 && TIMER_gettick() - start >= ticks) return 0;
        SYNCTASK_run(0);
        KERNEL_spin();
    }
}

int32_t KEY_scancode(int32_t keyCode) {
    int32_t b = keyCode >= 256 ? keyCode / 256 + 128 : keyCode;
    for (const uint8_t *table : KEYTABLES)
        for (int32_t scan = 0; scan < KEY_TABLESIZE; scan++)
            if (table[scan] == b) return scan;
    return 0;
}

int32_t KEY_iskeyboardemulated() { return KOVA_kbrdemulate == 1; }
