// Substitutions and the match's teams: 32 substitution requests with the
// rules that allow them, their resolution and withdrawal, the best bench
// player to replace a starter, the two teams of the current match and the
// process flags of a line-up change in progress.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"

enum { DBSUB_REQUESTS = 32, DBPROCESS_SENTOFF = 0x2 };

struct VZDBSUBREQUEST {
    uint32_t teamId;  // 0: a free slot
    uint16_t comingOn;
    uint16_t goingOff;
    uint8_t done;
};

void VZDB_clearSubRequests();
// Request slot (0 to 31), or null.
const VZDBSUBREQUEST *VZDB_getSubRequest(int32_t slot);
int32_t VZDB_getNumSubRequests();

// 1 if the substitution of the two players (or the exchange of two
// starters) is allowed, else 0.
int32_t VZDB_querySubRequest(uint32_t teamId, uint16_t playerA, uint16_t playerB, int32_t strict, uint32_t statFlags);
// Stores an allowed substitution (never an exchange of two starters); 1 or 0.
int32_t VZDB_subRequest(uint32_t teamId, uint16_t playerA, uint16_t playerB, uint32_t statFlags);
// Withdraws the first pending request naming the player; 1 if one went.
int32_t VZDB_undoSub(uint32_t ignored, uint32_t playerId);
// The team's first pending request (with mark 1 it is carried out); 1 if found.
int32_t VZDB_resolveNextSub(uint32_t teamId, uint16_t *goingOff, uint16_t *comingOn, int32_t mark);
int32_t VZDB_hasPlayerSubbed(uint32_t playerId, uint32_t teamId);
int32_t VZDB_getNumOfUnresolvedSubs(uint32_t teamId);
// A bench player whose natural position best suits the starter's place; 0 if none.
uint32_t VZDB_getBestSubForPlayer(const VZDBMANAGE *manage, uint32_t playerId);

void VZDB_setIngameTeams(uint32_t homeId, uint32_t awayId);
void VZDB_getIngameTeams(uint16_t *homeOut, uint16_t *awayOut);

uint32_t VZDB_setProccessFlags(uint32_t bits);
uint32_t VZDB_clearProccessFlags(uint32_t bits);
uint32_t VZDB_getCurrentProccess();
