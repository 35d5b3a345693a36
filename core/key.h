// The keyboard: a USB keyboard read through the I/O processor's keyboard
// module, or a keyboard imitated with pad 0.  Key states are indexed by PC
// set-1 scan codes (0x80 added for the extended keys).
#pragma once
#include <cstdint>

// Keyboard options (three 32-bit words).
struct KEYCONFIG {
    int32_t usbkeyboard;       // use a USB keyboard (default 0)
    int32_t loadmodules;       // load the USB modules (default 1)
    const char *moduleprefix;  // module path prefix
};
static_assert(sizeof(KEYCONFIG) == 12);

enum : int32_t {
    KEY_STATES = 256,
    KEY_TABLESIZE = 91,  // entries of each character table
};

// 1 while the keyboard is imitated with pad 0, 0 while a USB keyboard answers.
extern int32_t KOVA_kbrdemulate;

void KEY_setconfigopts(const KEYCONFIG *opts);
void KEY_getconfigopts(KEYCONFIG *opts);
// Starts the pads and, with a USB keyboard asked for, loads its modules and
// binds to the keyboard module (waiting until it answers).  1.
int32_t KEY_init();
void KEY_restore();
// what 2: the description record (540 bytes); 6: the key states (256 bytes),
// updated first; anything else 0.
intptr_t KEY_getstate(int32_t what);
// The key code of a new key press, or 0.  Key codes: a character below 128,
// or a special key with its scan code in the high byte (F1 0x3B00).
int32_t KEY_testevent();
// KEY_testevent until it gives a code, running the synchronous tasks between
// tries, for at most ticks timer ticks (0: no limit); the code or 0.
int32_t KEY_waitevent(int32_t ticks);
// The scan code whose character table entry gives keyCode, looking in the
// plain, Shift, Caps Lock, Ctrl and Alt tables in turn; 0 when none.
int32_t KEY_scancode(int32_t keyCode);
int32_t KEY_iskeyboardemulated();
