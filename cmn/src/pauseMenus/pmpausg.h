// The main pause screen (types 94 and, after the final whistle, 101): the
// choices of a paused match, greyed out where they do not apply, with the
// clock and score; resuming play, opening a sub-screen or ending the match
// through the match's exit state.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    PMPAUSG_SKIPTICKS = 10,   // activations dropped after the screen opens
    PMPAUSG_BACKTICKS = 61,   // console buttons resume only this late
    PMPAUSG_CHOICES = 11,
    PMPAUSG_ROWART = 22,
};

int32_t PMPAUSG_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Every sub-screen's way back: the match's pause menu (menu 1) again; a
// camera settings screen opened by hot key first restores the options'
// camera scheme.
void PMPAUSG_gotoPrevScreen();
// Whether the main screen's buttons should take input; the next tick
// applies it with the availability rules.
void PMPAUSG_SetMainMenuActive(int32_t flag);
void PMPAUSG_enableMainMenuButtons(FESCREENREC *screen);
void PMPAUSG_disableMainMenuButtons(FESCREENREC *screen);
// Sends message (272 show, 273 hide) to the main layout's choices, row art
// and frame, for screens that draw over it.
void PMPAUSG_setMainShowHide(FESCREENREC *screen, int32_t message);
void PMPAUSG_hideClockArt(FESCREENREC *screen);
// The team abbreviations, the score (each modulo 100) and the clock.
void PMPAUSG_renderPauseClockInfo(FESCREENREC *screen);
// Remembers the layout's "BACK" and hides it when the live scene is drawn
// behind the menu.
void PMPAUSG_setCommonObjects(FESCREENREC *screen);
// Re-selects and runs the camera; with a screen also refreshes the frozen
// picture behind the menu.
void PMPAUSG_cameraUpdate(FESCREENREC *screen);
int32_t PMPAUSG_inPause();
void PMPAUSG_checkControllers();
void PMPAUSG_setDisconnectedMessage();
// The shape-file name of the competition emblem of an internal game mode.
const char *PMPAUSG_emblemFile(int32_t internalMode);

// The eleven choice ids in button order.
extern const char *const PMPAUSG_choiceIds[PMPAUSG_CHOICES];
