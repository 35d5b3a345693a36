// Sending a player on a run (see airun.h).
#include "cmn/src/ai/tact/airun.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/airun.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/util/var.h"

namespace {
// Rates how well a run pattern fits the present play, and separately starts a player on a run. The
// rating places the pattern's points on the pitch, finds the players who own those points in the
// spatial diagrams and averages their distances, so the diagrams must be up to date. A good fit
// also rebuilds the shared gPassTri.
int32_t absv(int32_t v) { return v < 0 ? -v : v; }
int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
}  // namespace

void AIRUN_sendPlayerOnRun(PLAYER *player, const int32_t *destination) {
    if (!player || player->role == 0) return;
    // A copy, so that moving the z back does not alter the caller's destination.
    int32_t recorded[3] = {destination[0], destination[1], destination[2]};
    if (!VAR_getInt("CPURUNOFFSIDE")) {
        int32_t z = 0;
        TEAM_getRealOffsideZ(player->team, &z);
        const int32_t line = z > 0 ? z - 96 : z < 0 ? z + 96 : 0;
        const int32_t dz = destination[2];
        if (absv(dz) >= absv(line) && dz != 0 && sign(dz) == sign(POSITION_attackedGoalZ(player)) &&
            player->task == TASK_AFTERRUN)
            recorded[2] = line;
    }
    // Leaves before anything is written, so a player who is nearly there keeps his task and
    // request.
    if (AITOOLS_GetIntDistanceBetweenPoints(PLAYER_position(player), recorded) < 48) return;
    int32_t *run = player->runRequest;
    run[RUNREQ_SPRINT] = 1;
    run[RUNREQ_PHASE] = 2;
    run[RUNREQ_DEST] = recorded[0], run[RUNREQ_DEST + 1] = recorded[1], run[RUNREQ_DEST + 2] = recorded[2];
    // A player without an actor still gets the request and the task.
    if (ACTOR *a = player->actor) {
        _ACTOR_clearSecondaryDest__X(a);
        _ACTOR_setPrimaryDest__X(a, destination);
    }
    PLAYERTASK_setTask(player, TASK_ATTACKRUN, 0, 0, 0, 0);
}

namespace {

// Pitch position of a pattern place: the z mirrored for a side at end 0,
// and a relative pattern moved with the carrier.
void placeOf(const PLAYER *passer, const RUN &r, int32_t x, int32_t z, int32_t *out) {
    const bool mirror = passer->side && passer->side->end == 0;
    const auto mz = [mirror](int32_t v) { return mirror ? -v : v; };
    out[0] = x, out[1] = 0, out[2] = mz(z);
    if (r.absolute) return;
    // Adds the carrier's offset from the pattern's passer place. At end 0, with passer z 200,
    // runner z 500 and the carrier at -400, the result is -500 + (-400 + 200) = -700, still 300
    // ahead of him.
    out[0] += passer->actor->x - r.passerPos[0];
    out[2] += passer->actor->z - mz(r.passerPos[1]);
}

PLAYER *ownerIn(int32_t diagram, const int32_t *point) {
    const COORD3 at{static_cast<float>(point[0]), 0.0f, static_cast<float>(point[2])};
    const DCEL *d = SPATIAL_diagram(diagram);
    const uint8_t face = SPATIAL_inWhichPoly(&at, d);
    // The no-face value must be tested before it is used as an index into sites.
    return face == VORONOI_NONE ? nullptr : d->sites[face].owner;
}

int32_t distTo(const PLAYER *p, const int32_t *point) {
    return AITOOLS_GetIntDistanceBetweenPoints(p->actor->pos, point);
}

int32_t scoreCondition(const PLAYER *passer, const RUNSPACE &c, const int32_t *at) {
    switch (c.kind) {
    case RUNSPACE_OPEN: {
        const PLAYER *o = SPATIAL_coordOwnerByTeam(at, 2);
        // A pass-or-fail test: with parameter 200 an owner at 200 spoils the space, and one at 201
        // costs nothing.
        return o && distTo(o, at) <= c.parameter ? AIRUN_NOFIT : 0;
    }
    case RUNSPACE_TEAMMATE:
    case RUNSPACE_OPPONENT: {
        const PLAYER *o = SPATIAL_coordOwnerByTeam(at, c.kind == RUNSPACE_TEAMMATE ? passer->team : 1 - passer->team);
        // The nearer the wanted player, the better the score; with no such player the pattern
        // cannot fit.
        return o ? distTo(o, at) : AIRUN_NOFIT;
    }
    default: return 0;
    }
}

// The run's conditions, only while they lie inside the pool.
int32_t conditionCount(const RUN &r) {
    if (!r.conditions || r.numConditions <= 0) return 0;
    const int32_t first = static_cast<int32_t>(r.conditions - gRunSpace);
    if (first < 0 || first >= RUNSPACE_MAX) return 0;
    // Cuts the count at the pool's end: a run starting two entries before it with five conditions
    // gets two.
    return r.numConditions < RUNSPACE_MAX - first ? r.numConditions : RUNSPACE_MAX - first;
}

}  // namespace

int32_t AIRUN_evaluateRun(PLAYER *passer, int32_t run, PLAYER **runner, int32_t *x, int32_t *z, int32_t maxScore) {
    *runner = nullptr;
    // On this and the later misfit returns x and z are left unwritten, so read them only after a
    // fit.
    if (!passer || !passer->actor || run < 0 || run >= gNumRuns || run >= RUN_MAX) return AIRUN_NOFIT;
    const RUN &r = gRuns[run];
    const int32_t conditions = conditionCount(r);
    // The runner's place always counts and the passer's only in an absolute pattern, so three
    // conditions give 5 or 4 places.
    const int32_t places = conditions + (r.absolute ? 2 : 1);
    int32_t at[3];
    int32_t passerScore = 0;
    if (r.absolute) {
        placeOf(passer, r, r.passerPos[0], r.passerPos[1], at);
        passerScore = distTo(passer, at);
    }
    placeOf(passer, r, r.runnerPos[0], r.runnerPos[1], at);
    PLAYER *who = ownerIn(passer->team == 0 ? 0 : 1, at);
    // The carrier cannot run onto his own pass.
    if (who == passer) who = nullptr;
    const int32_t runnerScore = who ? distTo(who, at) : AIRUN_NOFIT;
    // The limit applies to each part, not to the sum: with maxScore 500, parts of 300 and 400 go
    // on.
    if (runnerScore > maxScore || passerScore > maxScore) return AIRUN_NOFIT;
    int32_t total = passerScore + runnerScore;
    for (int32_t k = 0; k < conditions; ++k) {
        const RUNSPACE &c = r.conditions[k];
        placeOf(passer, r, c.x, c.z, at);
        const int32_t s = scoreCondition(passer, c, at);
        total += s;
        if (s > maxScore) return AIRUN_NOFIT;
    }
    int32_t location[3];
    placeOf(passer, r, r.locations[0][0], r.locations[0][1], location);
    *runner = who;
    *x = location[0];
    *z = location[2];
    // A missing runner would have added AIRUN_NOFIT, so a total under 200 guarantees that who is
    // not null. The test uses the sum, not the average.
    if (total < 200) SPATIAL_buildPassDcel(&gPassTri, who->actor->pos, location, 20 << 16);
    return total / places;
}
