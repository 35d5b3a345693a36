// The starting line-up page of team management: the page shows its layout
// and leads through the tab strip to the other pages; the module holds the
// reset of every team edit and the rules for exchanging two players of the
// visit's team.  Main thread only.
#pragma once
#include <cstdint>

struct FESCREENREC;

void FESCREEN_TMSTART_init();
// The page's procedure: the tab strip, forward and back (to the mode) and
// the engine's default handling.
int32_t FESCREEN_TMSTART_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// Empties the custom line-up and transfer tables and their undo, and
// permits writing line-up records again; 1.
int32_t TMSTART_resetAllTeams();
int32_t TMSTART_calcOverallFromPlayerID();
void TMSTART_setCaptain();

// The answer to exchanging two players with the given slot codes and rows:
// 0 allowed, 1 refused, 2 no substitution left; *message gets the mode
// message to send (0 for none).  queryAllowed is the database's answer on
// the exchange.
int32_t TMSTART_swapAnswer(int32_t inMatch, int32_t codeA, int32_t codeB, int32_t rowA, int32_t rowB,
                           int32_t subsLeft, int32_t queryAllowed, int32_t *message);
// Exchanges the players of two rows of the visit's list widget (line-up
// order), sending the refusal's mode message; the answer as above.
int32_t TMSTART_swapPlayers(int32_t rowA, int32_t rowB);
