// Tackle requests and tackle queries: the front door of the tackle module.
// A human's tackle button and the goalkeeper's charge ask for a tackle
// through TACKLE_doTackle, which decides whether the request is allowed and
// starts the sliding tackle (task 34) or the goalkeeper's charge (task 44).
// The rules, the ball collisions and player control ask the queries.
//
// Kinds: 1 the sliding tackle, 3 the goalkeeper's charge at a carrier in his
// penalty area.  The player's tackle row is never changed after the records
// are cleared, so every query sees row 0.
#pragma once
#include <cstdint>

#include "cmn/src/ai/rules/rules.h"

struct PLAYER;

enum { TACKLEKIND_SLIDE = 1, TACKLEKIND_CHARGE = 3 };
enum { TASK_AIRBALL = 39, TASK_AGGRESSIVETACKLE = 34, TASK_ONETIMERTACKLE = 44 };
enum { TACKLEINFO_ROWS = 9, TACKLEROW_FOUL = 8 };

// A row of tackleInfo: the tackler's animations with the left and right
// foot (twice), the shielding opponent's reactions to the left and right,
// the slide flag (0 standing, 1 slide), the approach class (0 to 3), two
// more bytes and four counts.
struct TACKLEINFO {
    const char *tacklerAnims[4];
    const char *reactionAnims[2];
    uint8_t slide;
    uint8_t approach;
    uint8_t extra[2];
    int32_t counts[4];
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TACKLEINFO) == 44);
#endif
extern const TACKLEINFO tackleInfo[TACKLEINFO_ROWS];

// The record every tackle, jostle and charge sends with events 135, 137,
// 138, 139, 141 and 145 is the rules' foul record of event 74.  The event
// catalogue declares 68 bytes for those ids and the event manager copies
// that much from the sender, so the record has 17 words; words 14 to 16
// stay 0.  Words a task does not set are 0.
using TACKLEEVENT = FOULREPORT;
enum { TACKLEEVENT_BYTES = 68 };
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TACKLEEVENT) == TACKLEEVENT_BYTES);
#endif

// Called once at simulation start: clears the slides' contact record.
void TACKLE_init();
// 1 when a tackle task was started, else 0.  Refused, with nothing changed,
// unless the actor plays a type-1 sequence, the cooldown has passed, he is
// not the carrier, the game is in play, the rules handle no foul and he is
// neither tackling already nor in task 39, 8 or 7.  Then the tacklee and
// kind are written; kind 1 starts task 34 at once, any other kind task 44
// (0 without a tacklee).  A computer side waits 240/240/180/135 ticks by
// difficulty level before the player's next tackle.
int32_t TACKLE_doTackle(PLAYER *player, int32_t kind);
// The ball's possessor when he is not of the player's side (any side for a
// null player); null otherwise.
PLAYER *TACKLE_getTacklee(const PLAYER *player);
// Tackling flag set and the tackle row a standing one.
int32_t TACKLE_isConservativeTackling(const PLAYER *player);
// Tackling flag set and the tackle row the foul row.
int32_t TACKLE_isFouling(const PLAYER *player);
// A kind-1 tackler whose row's approach is 0 or 3 and who is less than 129
// (rough distance) from the opposing carrier.
int32_t TACKLE_isBarging(const PLAYER *player);
// A kind-1 tackler who is not barging.
int32_t TACKLE_isSlideTackling(const PLAYER *player);
// The cooldown in ticks of a computer side's difficulty level; a level
// outside 0..3 counts as level 2.
int32_t TACKLE_cooldownTicks(int32_t level);
