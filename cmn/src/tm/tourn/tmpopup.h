// The competition pop-up choice: whether a season dialog is due after
// fixtures (a forfeit, users in or out after a round, a competition won,
// the end of a season, the ladder or the winning run decided) and the
// record the front end turns into the dialog's lines.  Asked twice per
// dialog: first without commit, then with commit when the lines are
// written; only the committing call marks users reported, clears advance
// flags and marks winners announced.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

enum {
    TMPOPUP_FORFEITSOURCE = 19,
    TMPOPUP_CLUBCHAMPSOURCE = 1,
    // Kinds.
    TMPOPUP_ENDOFSEASON = 21, TMPOPUP_CONTINENTAL = 22, TMPOPUP_CONTINENTAL2 = 23, TMPOPUP_PLAYOFFS = 24,
    TMPOPUP_KOREA = 25, TMPOPUP_CUSTOM = 26, TMPOPUP_CLUBCHAMP = 27, TMPOPUP_DOMESTICCUP = 28,
    TMPOPUP_WINNINGRUN = 29, TMPOPUP_WORLD = 30, TMPOPUP_REGIONAL = 31, TMPOPUP_SPECIAL = 32,
    TMPOPUP_LADDER = 33, TMPOPUP_FORFEIT = 34,
    // Line variants of the fifth slot.
    TMPOPUP_REASONCLUBCHAMP = 13, TMPOPUP_REASONWORLD = 14, TMPOPUP_REASONREGIONAL = 15,
    TMPOPUP_REASONSPECIAL = 16, TMPOPUP_REASONLADDER = 17,
};

struct TMPOPUPLIST {
    uint8_t count;
    uint16_t teams[TOURN_USERTEAMS];
};

struct TMPOPUPINFO {
    uint8_t source;
    int8_t year;
    uint8_t dialogSize;  // listed teams + 2 (+ 4 at the end of a season)
    uint8_t kind;
    uint8_t subKind;
    TMPOPUPLIST listA;     // user teams still in
    TMPOPUPLIST listB;     // user teams knocked out
    TMPOPUPLIST listC;     // user teams that dropped into the continental cup
    TMPOPUPLIST listD[2];  // the two year-end lists
    uint16_t slots[5];     // winners: league, group 59, 64 (or 18), 65 (or 30), a fifth
    uint16_t reason;
    uint16_t challengeTeam;
    uint8_t challengeState;  // 0 running, 1 lost, 2 won
    uint8_t challengeCount;
    uint8_t alternative;  // 1 in season modes
    uint16_t pair[2];     // teams of a forfeit
    uint16_t rewardMark;
};

extern TMPOPUPINFO pop;

// 1 when a pop-up is due and record filled, else 0.  Each pop-up counts
// the refresh flag up (1, 2, 3 back to 0), so one asking and one
// committing call use it; a clear refresh flag gives none.
int32_t TMPOPUP_getLaunch(TMCOMPETITION *comp, TMPOPUPINFO *record, int32_t commit);
