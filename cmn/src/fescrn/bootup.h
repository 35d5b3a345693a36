// The boot screen (type 1 of the title sequence): checks the memory card in
// slot 1 before the game goes on.  Without a card, or without room for a
// save, the user is told the room a save needs and may retry or go on;
// every other answer of the card goes on at once.  The screen also hides
// the title artwork of the region that does not apply.
#pragma once
#include <cstdint>

struct FESCREENREC;
struct FSMTABLE;

enum : int32_t {
    BOOTUP_SCREEN = 1,
    // States of the boot machine.
    BOOT_IDLE = 0,
    BOOT_CHECKDEVICE,
    BOOT_NOSPACE,
    BOOT_NODEVICE,
    BOOT_INTERRUPTION,
    BOOT_OK,
    BOOT_STATES,
};

void BOOTUP_init();
int32_t BOOTUP_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Hides the artwork of the other regions ("REGION": "na", "ja" and "ko"
// hide "FOO0" and "FOO1", any other code "SOC0" and "SOC1", none nothing),
// then builds the boot machine afresh.
void BOOTUP_setRegion(FESCREENREC *screen);
void BOOTUP_tick(FESCREENREC *screen);
FSMTABLE *BOOTUPFSM_getStateMachine();
