// The knock-out screen (type 25): the running competition's knock-out tree
// on its own, for the competition and stage the engine last reported.  The
// cells carry neither result marks nor shoot-out goals, the user flags come
// from the competition's user teams, and "back" moves the flow on.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/tm/tourn/tminfo.h"

// Screen state (the tree's size and the cell the first scroll aims at; the
// last two stay 0).
struct SCPKNOCSTATE {
    int32_t maxStage, maxBracket, userStage, userBracket;
    int32_t button_O_Disable;
    int32_t inSaveScreen;
};
extern SCPKNOCSTATE scpknoc;

void FESCREEN_SCPKNOC_init();
int32_t FESCREEN_SCPKNOC_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// Fills "PLOF" of screen from the standings of the reported stage and sets
// its size and first scroll.
void buildPlayoffTree(FESCREENREC *screen);
// The tree of screen filled from a standings record as this screen shows
// it (the size into scpknoc; counts past the record's room are cut).
void SCPKNOC_fillTree(FESCREENREC *screen, const TMSTANDINGSINFO &standings);
// The team of one side (0 home, 1 away) of tie `tie` in column `group` of
// the tree "PLOF"; -1 when the tree has no such cell.
int32_t getTeamFromBracket(FESCREENREC *screen, int32_t group, int32_t tie, int32_t side);

// Hooks that do nothing on this screen.
void setQualifierTextPos();
void initQualifierText();
void LocalInit();
// The end of a save from this screen: the save screen is closed and the
// back button works again.
void _scpknocSaveCallBack(int32_t *result);
