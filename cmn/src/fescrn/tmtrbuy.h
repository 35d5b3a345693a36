// The transfer pages of team management: the buy page (a player of another
// team joins the edited team) and its twin the sell page (one of the edited
// team's players goes to another team), their shared money texts and
// player detail panel, the transfer limit warning and the statistics undo
// list of the players bought while a competition is played.  Main thread
// only.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

struct FESCREENREC;
struct TEAMLIST;

enum : int32_t { TMTRBUY_MONEYCHARS = 64 };

void FESCREEN_TMTRBUY_init();
void FESCREEN_TMTRSELL_init();
int32_t FESCREEN_TMTRBUY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_TMTRSELL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// Money texts.  The language and format string used for a text language:
// with the North American region language 1 and string 7632, else the text
// language and string 8809.
void TMTRBUY_moneyLanguage(int32_t textLanguage, int32_t regionNA, int32_t *language, int32_t *stringId);
// format printed with n, then the first run of digits grouped in threes
// from the left (its lead digits first when n is 1,000 or more) and every
// later run grouped in threes from its start, with the separator between
// groups; at most capacity - 1 characters and a terminator go to out.
void TMTRBUY_formatMoney(uint16_t *out, int32_t capacity, const uint16_t *format, uint32_t n, uint16_t separator);
// The separator of a language: a full stop for 6 and 7, else a comma.
uint16_t TMTRBUY_separator(int32_t language);
// Budget (units of 1,000; 0 for a team the database does not hold), or an
// amount, as money into the object's text.
void TMTRBUY_printBankRoll(FEOBJID objectId, FESCREENREC *screen, uint32_t teamId);
void TMTRBUY_printAmount(FEOBJID objectId, FESCREENREC *screen, uint32_t amount);
// The money text of an amount in the active text language.
void TMTRBUY_moneyText(uint16_t *out, int32_t capacity, uint32_t amount);
// 1 when "REGION" names the North American format (read at page start).
int32_t TMTRBUY_readRegion();

void TMTRBUY_setAttrib(FESCREENREC *screen, TEAMLIST *widget);
// 1 when exactly 100, exactly 50 or 1 to 40 transfer records are free.
int32_t TMTRBUY_shouldShowTransferMaxOverlay();
int32_t TMTRBUY_calcValue();

// The decision on a transfer of player from seller to buyer: 0 allowed, -1
// nothing to do (same team, absent team, transfers not allowed on the buy
// page), else the mode message of the refusal (0 for a silent one).
int32_t TMTRBUY_checkBuy(uint32_t playerId, uint32_t seller, uint32_t buyer);
int32_t TMTRSELL_checkSell(uint32_t playerId, uint32_t seller, uint32_t buyer);

// Statistics undo list: one player id per "transfer" record the database
// can hold; entries past that room are refused (0), else 1.
void TMTRBUY_STATSUNDO_init();
int32_t TMTRBUY_STATSUNDO_addTransfer(uint32_t fromTeam, uint32_t toTeam, uint32_t playerId);
int32_t TMTRBUY_STATSUNDO_count();
void TMTRBUY_STATSUNDO_confirm();
void TMTRBUY_STATSUNDO_purge();
void TMTRBUY_prepareToLeave(FESCREENREC *screen, int32_t message);
