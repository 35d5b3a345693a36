// The memory-card test screen "mcutil": lists every file of the card in
// slot 1 with its size, shows free and used blocks, the card type and
// whether a multitap is connected, and lets a tester create dummy files,
// format, unformat or fill the card, and delete or damage a listed file.  It
// talks to the card and multitap libraries directly.  It is registered only
// when the configuration switch "MCUTIL" is set: nothing in the game's
// flows opens it.
#pragma once
#include <cstdint>

#include "platform/mc/mc.h"

struct FESCREENREC;

enum : int32_t {
    MCUTIL_ENTRIES = 202,
    MCUTIL_MAXFILES = 200,  // the most files a listing may hold for a create
    MCUTIL_POLLTICKS = 100,
    MCUTIL_FILLKB = 7997,
    MCUTIL_WORKBYTES = 12992,
    MCUTIL_NAMEBYTES = 64,
};

// The screen's work block, cleared at set-up.
struct MCUTILWORK {
    MCDIRENTRY entries[MCUTIL_ENTRIES];
    int32_t nextPoll;  // timer ticks
    int32_t step;
    int32_t pending;   // the step a confirmed question starts
    int32_t refresh;
    int32_t leaving;
    int32_t createKB;
    int32_t counter;   // of the dummy files
    int32_t lastState;
    int32_t limitKB;
    uint8_t reserved[28];
};
static_assert(sizeof(MCUTILWORK) == MCUTIL_WORKBYTES);

void MCUTIL_init();
int32_t MCUTIL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void MCUTIL_tick(FESCREENREC *screen);
void MCUTIL_initScreen(FESCREENREC *screen);
void MCUTIL_purgeScreen();
void MCUTIL_updateList(FESCREENREC *screen);
void MCUTIL_create(FESCREENREC *screen, int32_t kb);
void MCUTIL_delete(FESCREENREC *screen);
void MCUTIL_corrupt(FESCREENREC *screen);
// The name of the listing's entry n (cut to its 32 bytes); 0 when there is
// no such entry.
int32_t MCUTIL_getNthFileName(int32_t n, char *out);
void MCUTIL_setCreateButtonText(FESCREENREC *screen, int32_t kb);
void MCUTIL_setMessage(FESCREENREC *screen, const char *text);
void MCUTIL_setHelpMessage(FESCREENREC *screen, const char *text);
void MCUTIL_messageBox(FESCREENREC *screen, const char *text, int32_t action);
void MCUTIL_gotoNextScreen();
// For tests: the work block while the screen is up (null otherwise) and the
// message line last shown.
MCUTILWORK *MCUTIL_work();
const char *MCUTIL_lastMessage();
