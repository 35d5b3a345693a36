// The loose-ball chooser and the chase of a loose ball (see loose.h).
#include "cmn/src/ai/ptask/player/loose.h"

#include <climits>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"
#include "core/sort.h"

namespace {

// Room for both sides without roster slot 0, which gatherCandidates leaves out.
enum { CANDIDATES = 2 * (TEAM_PLAYERS - 1), PENDING_BEST = 1, PENDING_WORST = 2, BALLREC_UNPLAYABLE = 0x10 };

// best is the earliest tick at which he might reach the ball, worst the tick by which even a slow
// start gets him there. A pending bit stays set until its tick is found.
struct CANDIDATE {
    uint32_t pending;
    int32_t x, z;
    int32_t best, worst;
    int32_t firstBest, firstWorst;  // the first pass's window for the second
    int32_t facing;
    PLAYER *player;
};

struct TUNING {
    int32_t maxHeight;
    int32_t bestDelay, bestSpeed;
    int32_t worstDelay, worstSpeed;
};

TUNING readTuning() {
    TUNING k;
    k.maxHeight = 16 * VAR_getInt("EVALBALL_MAX_PLAYABLE_HEIGHT");
    k.bestDelay = VAR_getInt("EVALBALL_BESTCASEDELAY");
    // Speeds become 16.16 fixed point: 1.5 units a tick is 98304.
    k.bestSpeed = static_cast<int32_t>(VAR_getFloat("EVALBALL_BESTCASESPEED") * 65536.0f);
    k.worstDelay = VAR_getInt("EVALBALL_WORSTCASEDELAY");
    k.worstSpeed = static_cast<int32_t>(VAR_getFloat("EVALBALL_WORSTCASESPEED") * 65536.0f);
    return k;
}

int32_t gatherCandidates(CANDIDATE *out) {
    int32_t n = 0;
    for (TEAM &team : Team)
        for (uint32_t i = 1; i < team.playerCount && i < TEAM_PLAYERS; ++i) {
            PLAYER *p = team.roster[i];
            if (!p || !p->actor) continue;
            CANDIDATE &c = out[n++];
            c = CANDIDATE{};
            c.pending = PENDING_BEST | PENDING_WORST;
            c.x = p->actor->x;
            c.z = p->actor->z;
            c.best = INT32_MAX;
            // 999 stands for no worst case found. It lies past the last forecast tick, so it
            // leaves his window in the fine pass open to the end.
            c.worst = 999;
            c.player = p;
        }
    return n;
}

// The forecast point t ticks ahead: 0 ends the pass, -1 skips a point too
// high to play, 1 answers.
int32_t sample(int32_t t, int32_t maxHeight, int32_t *pos) {
    uint32_t flags = 0;
    if (!BALL_forecastPositionFlags(t, 0, pos, &flags) || (flags & BALLREC_UNPLAYABLE)) return 0;
    return pos[1] > maxHeight ? -1 : 1;
}

int32_t absv(int32_t v) { return v < 0 ? -v : v; }

bool inBox(int32_t dx, int32_t dz, int32_t r) { return absv(dz) <= r && absv(dx) <= r; }

// The coarse pass: every 9 ticks, delays of the tuning; returns the listed
// count and sets S.
int32_t coarsePass(CANDIDATE *c, int32_t n, const TUNING &k, int32_t &earliest, int32_t &start, int32_t *listed) {
    int32_t count = 0;
    for (int32_t t = 9; t < 180; t += 9) {
        int32_t pos[3];
        const int32_t s = sample(t, k.maxHeight, pos);
        if (s == 0) break;
        if (s < 0) continue;
        // The reach depends on the tick alone, so it is worked out once for all candidates.
        const int32_t rb = FREESEEK_reach(t, k.bestDelay, k.bestSpeed);
        const int32_t rw = FREESEEK_reach(t, k.worstDelay, k.worstSpeed);
        for (int32_t i = 0; i < n; ++i) {
            CANDIDATE &ci = c[i];
            if (!ci.pending) continue;
            // Someone is sure to be there by the earliest tick, so a man who can't reach the ball
            // even at best by then drops out.
            if (t >= earliest && (ci.pending & PENDING_BEST)) {
                ci.pending = 0;
                continue;
            }
            const int32_t dx = pos[0] - ci.x, dz = pos[2] - ci.z;
            if (!inBox(dx, dz, rb)) continue;
            if ((ci.pending & PENDING_BEST) && FREESEEK_inside(dx, dz, rb)) {
                // The point 9 ticks before was out of his reach or unplayable, so his chance may
                // begin just after it: a hit at 27 gives 19.
                ci.best = t - 8;
                ci.pending &= ~PENDING_BEST;
                // Ticks only rise, so the first man listed has the earliest window; a hit at 27
                // starts the fine pass at 18.
                if (count == 0) start = t - 9;
                listed[count++] = i;
            }
            if (FREESEEK_inside(dx, dz, rw)) {
                if (t < earliest) earliest = t;
                ci.worst = t;
                ci.pending &= ~PENDING_WORST;
            }
        }
    }
    return count;
}

// The fine pass: every 3 ticks from S, each listed candidate only inside
// his first-pass window, with the turning delay on the worst case.
int32_t finePass(CANDIDATE *c, const int32_t *listed, int32_t count, const TUNING &k, int32_t &earliest,
                 int32_t start, int32_t *hits) {
    for (int32_t j = 0; j < count; ++j) {
        CANDIDATE &ci = c[listed[j]];
        // Both bits are set again, and the coarse ticks are saved as the window before this pass
        // overwrites them.
        ci.pending = PENDING_BEST | PENDING_WORST;
        ci.facing = ci.player->actor->facing;
        ci.firstBest = ci.best;
        ci.firstWorst = ci.worst;
    }
    int32_t hitCount = 0;
    for (int32_t t = start; t <= 180; t += 3) {
        int32_t pos[3];
        const int32_t s = sample(t, k.maxHeight, pos);
        if (s == 0) break;
        if (s < 0) continue;
        for (int32_t j = 0; j < count; ++j) {
            CANDIDATE &ci = c[listed[j]];
            // start belongs to the earliest window, so men listed later wait here for theirs.
            if (!ci.pending || t < ci.firstBest || t > ci.firstWorst) continue;
            const int32_t dx = pos[0] - ci.x, dz = pos[2] - ci.z;
            // The turn is measured from the facing he has now towards this forecast point. It
            // delays the worst case only; the best case starts running at once.
            const int32_t turn = FREESEEK_turnDelay(PLAYER_foldAngle(intatan(dx, dz) - ci.facing));
            if (ci.pending & PENDING_BEST) {
                const int32_t rb = FREESEEK_reach(t, 0, k.bestSpeed);
                if (!inBox(dx, dz, rb)) continue;
                if (FREESEEK_inside(dx, dz, rb)) {
                    // Same reasoning as in the coarse pass with steps of 3: a hit at 21 gives 19.
                    ci.best = t - 2;
                    ci.pending &= ~PENDING_BEST;
                    hits[hitCount++] = listed[j];
                }
            }
            if (ci.pending & PENDING_WORST) {
                const int32_t rw = FREESEEK_reach(t, turn, k.worstSpeed);
                if (!inBox(dx, dz, rw)) continue;
                if (FREESEEK_inside(dx, dz, rw)) {
                    if (t < earliest) earliest = t;
                    ci.worst = t;
                    ci.pending &= ~PENDING_WORST;
                }
            }
        }
    }
    return hitCount;
}

bool keeperSaving() {
    for (int32_t side = 0; side < 2; ++side) {
        const PLAYER *g = TEAM_findgoalie(side);
        if (g && (g->task == 20 || g->task == 22)) return true;
    }
    return false;
}

}  // namespace

// How far a man gets by tick t after standing still for the delay, rounded to the nearest unit.
// Tick 27 with delay 9 at speed 98304 gives 18 * 1.5 = 27. The 64-bit product can't overflow on
// the way.
int32_t FREESEEK_reach(int32_t t, int32_t delay, int32_t speed) {
    if (t < delay) return 0;
    return static_cast<int32_t>((static_cast<int64_t>(t - delay) * speed + 0x8000) >> 16);
}

int32_t FREESEEK_inside(int32_t dx, int32_t dz, int32_t r) {
    if (!inBox(dx, dz, r)) return 0;
    // Strictly inside: a point on the circle is out, and with a reach of 0 nobody has the ball,
    // even standing on it.
    return static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dz) * dz < static_cast<int64_t>(r) * r;
}

// Ticks lost to turning, on a circle of 1024: the limits are near 30, 60, 120 and 150 degrees. An
// angle of 200 costs 45. The limit 426 still belongs to its lower band, unlike the others.
int32_t FREESEEK_turnDelay(int32_t a) {
    if (a < 85) return 5;
    if (a < 171) return 20;
    if (a < 341) return 45;
    if (a <= 426) return 65;
    return 80;
}

// Picks one chaser from both sides together: the coarse pass lists who has a chance, the fine pass
// narrows their ticks, and the keys rank them. With nobody in reach FreeSeekPlayer keeps its old
// value.
void freeseek() {
    const TUNING k = readTuning();
    CANDIDATE c[CANDIDATES];
    const int32_t n = gatherCandidates(c);
    int32_t earliest = INT32_MAX, start = 0;
    int32_t listed[CANDIDATES], hits[CANDIDATES];
    const int32_t count = coarsePass(c, n, k, earliest, start, listed);
    if (count == 0) return;
    const int32_t hitCount = finePass(c, listed, count, k, earliest, start, hits);
    int32_t keys[CANDIDATES], values[CANDIDATES], m = 0;
    for (int32_t j = 0; j < hitCount; ++j) {
        const CANDIDATE &ci = c[hits[j]];
        // Someone is sure to be at the ball no later than this man's best, so he isn't worth
        // sending.
        if (ci.best >= earliest) continue;
        // The best tick ranks first and the worst breaks ties: 19 and 40 give -19040, 22 and 30
        // give -22030. A worst of at most 999 can't spill into the best.
        keys[m] = -(ci.best * 1000 + ci.worst);
        values[m++] = hits[j];
    }
    if (m == 0) return;
    SORT_shell(m, keys, values);
    PLAYER *first = c[values[0]].player;
    if (first->task != TASK_AUTOTACKLE) PLAYERTASK_setTask(first, TASK_FREESEEK, 0, 0, 0, 0);
    // The task is read again, so a man busy with an automatic tackle is not recorded as the
    // chaser.
    if (first->task == TASK_FREESEEK) FreeSeekPlayer = first;
}

void PLAYERTASK_getLooseBall(PLAYER *player) {
    ACTOR *actor = player->actor;
    if (!actor) return;
    if (player->taskStep == 0) {
        const ANIMSEQUENCE *seq = actor->sequence;
        // A sequence that follows itself would loop for ever and hold him, so it is cut short; one
        // of type 1 may go on.
        if (seq && seq->type != 1 && seq->next == seq->id) _ACTOR_interruptCannedAnim__X(actor);
        player->taskStep = 1;
        player->taskTimer = 0;
    }
    // Asked on each tick, the first included, so the chase stops as soon as the ball is no longer
    // free or either keeper is in task 20 or 22.
    if (!shouldFreeSeek() || keeperSaving()) {
        PLAYERTASK_end_task(player);
        return;
    }
    const int32_t d = PLAYER_getDistToBall(player);
    // He is asked to run 8 units a tick, so this is about the time he needs: from 160 away he
    // heads for the ball's place 20 ticks ahead. The estimate is renewed each tick and shrinks as
    // he closes in.
    const int32_t n = d / 8;
    int32_t point[3];
    BALL_forecastPosition(n, 0, point);
    _ACTOR_setPrimaryDest__X(actor, point);
    _ACTOR_setSecondaryDest__X(actor, point);
    _ACTOR_setReqSpeed__X(actor, 8 << 16, 0);
    const int32_t away = inthypot(point[0] - actor->x, point[2] - actor->z);
    // Far off he looks where he runs; within 80 of the meeting point he turns to the ball itself.
    if (away >= 81)
        _ACTOR_facePos__X(actor, point);
    else
        _ACTOR_facePos__X(actor, Ball.pos);
    // Tried last, with the run already set, so he keeps going if no block is found.
    if (d < 80) BLOCK_findSequence(player);
}
