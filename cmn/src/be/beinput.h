// Match input: hot keys, skipping presentation sequences and the
// attract-play exit.
#pragma once
#include <cstdint>

// The hot-key record the input system fills: a first byte (0 lets a skip
// through while the clock protects the moment), the hardware index of the
// pressing controller, and the hot-key code.
struct BEINPUTHOTKEY {
    uint8_t first;
    uint8_t controller;
    uint8_t key;
};
static_assert(sizeof(BEINPUTHOTKEY) == 3);

// 0 when the platform's input pass stopped the update (and in attract play
// when it ends), else 1.
int32_t BEINPUT_updateSynched();
// Hands the first byte of the hot-key record to the input system; called
// when a menu opens from normal play.
void BEINPUT_setHotKeyControlMachine();
// Match entry: clears the hot keys and the skip flag, gives the AI its
// controllers outside attract play and subscribes the skip permission.
void BEINPUT_init();
void BEINPUT_purge();
void BEINPUT_reset();
void BEINPUT_updateAIControllers();
// Attract play restarts its 60-second watch and its controller mask.
void BEINPUT_resetAttractMode();
// 1 when a controller is connected now that was not at the last check.
int32_t BEINPUT_checkForControllerInsertion();
// 1 when any controller is connected: somebody could answer a menu.
int32_t BEINPUT_anyControllerConnected();
int32_t BEINPUT_buttonSkipCallback(int32_t id, void *payload);
// 1 when the key was used to skip (the skip event was sent).
int32_t beinput_processInterrupt(int32_t key);
// Set when a pad went missing while the pause menu was closing: the menu is
// raised again at the next controller check.
extern int32_t bReturnToPauseMenu;
