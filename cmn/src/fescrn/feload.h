// The loading screens before a match: the competition loading screen
// (type 26: both teams, their line-ups and flags while the match is set
// up), the pre-match tip screen (type 11) and the tournament final screen
// ("tfinal"), which no flow of this build shows.
#pragma once
#include <cstdint>

struct FESCREENREC;
struct VZDBMANAGE;
struct VZDBLISTENTRY;

enum {
    FELOAD_SCREEN = 26,
    FELOAD_TIPSCREEN = 11,
    FELOAD_TICKDELAY = 35,
    FELOAD_LINECHARS = 64,
    FELOAD_MAXLINES = 32,
};

// The line-up lines of a team: its 11 starter slots in order (empty slots
// and players missing from the player list skipped), a header line
// "{c3}<group>;;" whenever the position group changes (";;;" before every
// header but the goalkeeper's), then "<shirt>;;<name>" per player.
// Returns the number of lines written into out (at most max).
int32_t FELOAD_lineupLines(const VZDBMANAGE *manage, const VZDBLISTENTRY *players, int32_t playerCount,
                           uint16_t (*out)[FELOAD_LINECHARS], int32_t max);
// The league flag group a team shows: the first listed group holding it,
// 193 for ids of 5001 and above, else 0.
int32_t FELOAD_leagueOf(uint32_t teamId);

int32_t FESCREEN_TLOADSCRN_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_LOAD_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_TFINAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void FELOAD_setup(FESCREENREC *screen);
void FELOAD_gotoNextScreen();
