// The starting line-up page of team management (and, inside a match, the
// pause menu's substitutions): the edited team's players in line-up order,
// two of whom a player exchanges by choosing them in turn; the reset of
// every team edit; the tab strip to the other pages.  Main thread only.
#pragma once
#include <cstdint>

#include "cmn/src/fescrn/tmkick.h"

struct FESCREENREC;

void FESCREEN_TMSTART_init();
// The list's "row moved" message.
enum : int32_t { TMSTART_MSG_LISTMOVED = 1047 };
// The page's procedure: the player list and its swaps, the reset offer
// (square), the tab strip, forward and back (to the mode).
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

// What choosing a row does, given the row chosen first (-1: none) and the
// page's marks (status bits of the list widget; unavailable rows).
enum : int32_t { TMSTART_PICKNONE, TMSTART_PICKFIRST, TMSTART_PICKDROP, TMSTART_PICKSWAP };
int32_t TMSTART_pickResult(int32_t inMatch, int32_t firstRow, uint32_t firstStatus, int32_t firstUnavailable,
                           int32_t row, uint32_t status, int32_t rowUnavailable);
// A row the page will not let be chosen: a suspended or marked player, or a
// substitute already named in a substitution request.
int32_t TMSTART_rowUnavailable(uint32_t status, int32_t group, int32_t inSubRequest);
// The colour of the box beside a row.
uint32_t TMSTART_boxColour(uint32_t status, int32_t group);
// The shapes of a row's card and injury marks ("CR" and "CD") from the
// list widget's status bits and card flags.
TMKICKICONS TMSTART_rowIcons(uint32_t status, uint32_t yellow, uint32_t red);
