// The title sequence's still screens: the legal screens (types 2, 3 and 4)
// and the title screen (type 5) with its press-start prompt and, left
// idle, the attract-mode match.  Their times count core timer ticks.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    FETITLE_SCREEN = 5,
    FETITLE_WAITTICKS = 400,   // input ignored this long after the title shows
    FETITLE_SKIPTICKS = 15,    // frames ignored after a held button is let go
    FETITLE_ATTRACT = 3000,    // ticks from showing to the attract match
    FETITLE_SOAKATTRACT = 120, // the same with "SUPER_SOAK"
    FETITLE_BLINKON = 100,
    FETITLE_BLINKOFF = 50,
    FETITLE_PRESSTEXT = 1111,
    FELEGAL_DELAY = 2,          // ticks before the legal screen moves on
    FELEGAL_LOADTICKS = 600,    // the match data's loading behind it
    FELEGAL_FRAMES = 30,
};

int32_t FELEGAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The same screen as a branding screen; no screen type has it in this build.
int32_t FELEGAL_BRANDING_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void FELEGAL_gotoNextScreen();
// Frames the legal screen has drawn (at most FELEGAL_FRAMES).
int32_t FELEGAL_framesDrawn();

int32_t FETITLE_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FETITLE_processInput();
