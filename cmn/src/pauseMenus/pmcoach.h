// The match coach: at a stoppage of a match played by a human side it
// offers to substitute injured players (with a bench player chosen for the
// position) or, while a human side beats or trails the computer by a wide
// margin early on, to raise or lower the difficulty.  Accepted
// substitutions are filed with the line-up service, an accepted difficulty
// change goes into the active options.  Driven by the match events 49 (a
// period starts), 194 (the choreography asks for the coach) and 64 (play
// restarts).  The screens are pause types 103 (injuries), 104 (fatigue),
// 105 (lower) and 106 (raise).
#pragma once
#include <cstdint>

struct FESCREENREC;
struct PLAYER;

enum {
    PMCOACH_SUGGESTIONS = 5,
    PMCOACH_PLAYERS = 16,
    PMCOACH_WANTINJURY = 2,
    PMCOACH_WANTRAISE = 4,
    PMCOACH_WANTLOWER = 8,
};
// Screen kinds by team (pmcoach_whichSubScreen).
enum { PMCOACH_INJURY = 0, PMCOACH_FATIGUE = 1, PMCOACH_RAISE = 2, PMCOACH_LOWER = 3 };

struct PMCOACHSTATE {
    int32_t count;        // suggestions made, 0 to 5
    int32_t injuryMode;   // the suggestions are for injuries
    int32_t fatigueMode;  // cleared at every search; nothing sets it
    int32_t fatigueBand[PMCOACH_PLAYERS];     // 60, 40, 25 or 0, by team slot
    int32_t injuryHandled[PMCOACH_PLAYERS];   // injured at kick-off or suggested, by team slot
    int32_t difficultyAdvised;
};

struct PMCOACHSUB {
    PLAYER *player;   // going off
    int32_t slot;     // the incoming player's place in the side's roster (0 to 15)
    int32_t selected;
};

extern PMCOACHSTATE gCoachState[2];
extern PMCOACHSUB gSubstitutions[2][PMCOACH_SUGGESTIONS];
// Side (0 home, 1 away) whose advice is shown.
extern int32_t gCurCoachOwner;
// The screen kind per side (PMCOACH_INJURY .. PMCOACH_LOWER).
extern int8_t gCoachSubScreen[2];
extern int32_t gbIsCoaching, gbIsGoingToTM, gInCyberCoach;

// Registers the screens (103 to 106) and clears the coaching flags.
void PMCOACH_init();
// 0 in practice and penalty matches, else the options' use-coach value.
int32_t PMCOACH_isEnabled();
// 1 when the coach is on and has advice for team 0 or team 1.
int32_t PMCOACH_isCoachPending();
int32_t PMCOACH_isCoaching();
// The handler of the events 49, 194 and 64.
int32_t pmcoach_eventHandler(int32_t event, void *payload);
// The screen kind of a side (the match's menu 21 opens its screen).
int32_t pmcoach_whichSubScreen(int32_t side);
// The advice test: PMCOACH_WANT* bits, 0 when nothing is wanted.
int32_t _pmcoach_doWeWantASub(int32_t team);
// Clears the suggestions, runs the advice test and, for injuries, records
// up to five suggestions: each request is filed with the line-up service
// and taken back at once, so the search changes neither the line-ups nor
// the database.  Returns the test's bits.
int32_t pmcoach_findSubs(int32_t team);
// Files the selected suggestions; the others are dropped.
void pmcoach_makeSubs(int32_t team);
void pmcoach_resetCoach(int32_t team);
int32_t pmcoach_determineFatigue(const PLAYER *player);
void pmcoach_showCurCoach();
void pmcoach_endCurCoach();
int32_t pmcoach_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The screen's objects for the owner's screen kind; the rows' states and
// texts, the summary and the button texts of a substitution screen.
void pmcoach_initObjects(FESCREENREC *screen);
void pmcoach_fatigueInjuryCommonWork(FESCREENREC *screen);
// "PLY1".."PLY5" give 0 to 4, any other id -1.
int32_t pmcoach_matchOBJIDToSubIndex(uint32_t id);
// The row text of a suggestion (incoming and outgoing surnames); empty when
// the suggestion does not exist.
const uint16_t *pmcoach_genObjectText(int32_t team, int32_t index, FESCREENREC *screen);
