// The save choice (see ggetsave.h).
#include "cmn/src/ai/goalie/ggetsave.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/goalie/goalieball.h"
#include "cmn/src/ai/ptact/savedecision.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Picks how the goalkeeper answers a ball and writes the choice into his GOALIEDATA. For a shot,
// GGETSAVE_GetBestSave asks GGETSAVE_ExactBestForFrame for the closest table entry at each tick of
// the ball's forecast and keeps the lowest score, falling back through deflections and misses to
// GGETSAVE_NoChanceSave. GGETSAVE_GetLooseBall makes a similar search over the free saves, but
// also works out a start point he must be able to reach in time. Both searches read the
// replaceable tables behind the static pointers and the ball's present motion, so a choice holds
// only for the motion it was made from.
constexpr int32_t NO_SCORE = 999999999;

// Null selects the built-in table. GGETSAVE_setTables keeps the pointer itself, so the table must
// stay alive while it is set.
const GOALIESAVETABLE *saveTable;
const GOALIEFREESAVE *freeSaves;
int32_t freeSaveCount;

const GOALIESAVETABLE &table() { return saveTable ? *saveTable : *GOALIESAVE_builtinTable(); }

bool inPenaltyState() { return Game.state == GAMESTATE_PENALTY || Game.state == GAMESTATE_SHOOTOUT; }

int32_t distXZ(const int32_t *a, const int32_t *b) { return inthypot(b[0] - a[0], b[2] - a[2]); }

// An angle difference the short way round, 0 to 512.
int32_t angleGap(int32_t a, int32_t b) { return std::abs(((a - b + 512) & 1023) - 512); }

// Folds an angle to -511..512.
int32_t fold(int32_t a) {
    // The mask brings negative angles into 0..1023 as well: -100 becomes 924 and comes out as -100
    // again, while 600 comes out as -424.
    a &= 1023;
    return a > 512 ? a - 1024 : a;
}

int32_t forecast(int32_t t, int32_t *out) { return BALL_forecastPosition(t, 1, out); }

// The x at which the line from the ball through p meets the goal line z = g;
// a line parallel to it never reaches the goal.
int64_t goalLineX(const int32_t *p, int32_t g) {
    // The product of two field distances is taken in 64 bits before the division. From a ball at x
    // 0, z 1000 through p at x 30, z 1100, the line z = 1500 is met at 30 * 500 / 100 = 150.
    const int64_t dz = p[2] - Ball.pos[2];
    if (dz == 0) return INT32_MAX;
    return Ball.pos[0] + (static_cast<int64_t>(p[0] - Ball.pos[0]) * (g - Ball.pos[2])) / dz;
}

// A miss must leave a goal a goal and a wide shot wide.
bool missKeepsOutcome(const int32_t *location, int32_t f) {
    // Compares two lines from the ball, one through its own forecast at tick f and one through the
    // planned contact point. With w 100, a shot heading for 120 may not be met on a line to 80,
    // nor one heading for 80 on a line to 120; a contact line at exactly 100 passes either way.
    int32_t ahead[3];
    forecast(f, ahead);
    const int32_t g = location[2] > 0 ? Field.halfLength : -Field.halfLength;
    const int64_t x1 = std::llabs(goalLineX(ahead, g)), x2 = std::llabs(goalLineX(location, g));
    const int64_t w = Field.goalHalfWidth;
    return !((x1 > w && x2 < w) || (x1 <= w && x2 > w));
}

// The delayed free save is stored with the current motion count, which ties it to this flight of
// the ball.
void noChance(PLAYER *goalie, const GOALIESAVE **entry, int32_t *location) {
    GGETSAVE_NoChanceSave(goalie, entry, location);
    GOALIEDATA_SetDelayedFreeSave(goalie, 1);
    GOALIEDATA_SetDelayedFreeSaveTrajectory(goalie, Ball.motionCount);
}

// Contact is stored as an absolute timer value, now plus frames. A mode other than 0 is stored as
// GOALIESAVE_MISS whatever type the entry carries, and the difficulty written here replaces one
// set by GGETSAVE_ShouldSave.
void recordSave(PLAYER *goalie, const GOALIESAVE *e, const int32_t *location, int32_t frames, int32_t mode) {
    GOALIEDATA_SetSaveSelected(goalie, 1);
    GOALIEDATA_SetSaveSequence(goalie, e->saveSequence);
    GOALIEDATA_SetMoveSequence(goalie, e->moveSequence);
    GOALIEDATA_SetSaveType(goalie, mode != 0 ? GOALIESAVE_MISS : e->type);
    GOALIEDATA_SetContactFrame(goalie, GAMETIME_getTimer() + frames);
    GOALIEDATA_SetSaveLocation(goalie, location);
    GOALIEDATA_SetAudio(goalie, e->audio);
    GOALIEDATA_SetSaveDir(goalie, e->mask);
    GOALIEDATA_SetNextPosition(goalie, e->nextPosition);
    GOALIEDATA_SetPositionTime(goalie, e->positionTime);
    GOALIEDATA_SetWalkMode(goalie, 0);
    GOALIEDATA_SetShotDifficulty(e->contactDistance + e->contactHeight);
}

}  // namespace

void GGETSAVE_setTables(const GOALIESAVETABLE *t) { saveTable = t; }
// A null list forces the count to 0, and GGETSAVE_GetLooseBall then uses the built-in list with
// its own count, so list and count stay paired.
void GGETSAVE_setFreeSaves(const GOALIEFREESAVE *entries, int32_t count) {
    freeSaves = entries;
    freeSaveCount = entries ? count : 0;
}

// The answers come in order of precedence: the perfect-goalies setting, the penalty guess, the
// let-in flag, a ball that threatens nothing or comes from his own team, and only then
// TACTIC_goalieShouldSave. Only that last path sets the shot difficulty.
int32_t GGETSAVE_ShouldSave(PLAYER *goalie) {
    if (VAR_getInt("ABSOLUTELY_PERFECT_GOALIES")) return 1;
    int32_t crossing[3];
    const bool crosses = GOALIEBALL_crossing(crossing) >= 0;
    if (inPenaltyState()) {
        if (!crosses) return 0;
        // x is mirrored for end 1 so that a penalty direction means the same at both goals. A
        // crossing at x 60 becomes -60 there and needs direction 1; from -48 to 48 the needed
        // direction is 0.
        const int32_t x = goalie->side && goalie->side->end == 1 ? -crossing[0] : crossing[0];
        const int32_t need = x >= 49 ? 2 : x < -48 ? 1 : 0;
        if (GOALIEDATA_GetPenaltySaveDir(goalie) != need) return 0;
        return crossing[1] < Field.goalHeight ? 1 : 0;
    }
    // The flag lets in one ball: it is cleared as it is used, and the stored motion count makes
    // GGETSAVE_GetLooseBall leave the same ball alone too.
    if (GOALIEDATA_GetAllowNextGoal(goalie)) {
        GOALIEDATA_SetUntouchableTrajectory(goalie, Ball.motionCount);
        GOALIEDATA_SetAllowNextGoal(goalie, 0);
        return 0;
    }
    int32_t net[3];
    const bool hitsNet = GOALIEBALL_netHit(net, 120) >= 0;
    if (!crosses && !hitsNet) return 1;
    if (Ball.lastPossessor && Ball.lastPossessor->team == goalie->team) return 1;
    int32_t difficulty = 0;
    const int32_t save = TACTIC_goalieShouldSave(goalie, crosses ? crossing : net, &difficulty);
    GOALIEDATA_SetShotDifficulty(difficulty);
    return save;
}

// Scores how well each entry's contact point lies on the ball's path at this tick; lower is better
// and a tie keeps the earlier entry. The outputs are written only when an entry qualifies, so they
// must not be read after a 0.
int32_t GGETSAVE_ExactBestForFrame(const PLAYER *goalie, int32_t frame, const GOALIESAVE **entry, int32_t *location,
                                   int32_t *dvOut, int32_t *dAngleOut, int32_t *dHeightOut, int32_t mode, int32_t kind) {
    // Tick counts outside the lists, and 0 (whose list stays empty: the
    // speed below divides by it), have no entries.
    if (frame <= 0 || frame >= GOALIESAVE_FRAMES) return 0;
    const GOALIESAVETABLE &t = table();
    const int32_t count = t.counts[frame];
    if (count <= 0 || !t.lists[frame]) return 0;
    int32_t b[3];
    forecast(frame, b);
    const int32_t D = distXZ(Ball.pos, b), a0 = GOALIEMATH_getAngle(Ball.pos, b);
    const int32_t moveDir = GOALIEDATA_GetMoveDir(goalie), facing = GOALIEDATA_GetFakeFacing(goalie);
    const int32_t *gp = PLAYER_position(goalie);
    const bool penalty = inPenaltyState();
    int32_t best = NO_SCORE;
    const GOALIESAVE *chosen = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const GOALIESAVE &e = t.lists[frame][i];
        // Kind 1 bars catches and kind 2 bars deflections, in mode 0 only; kind 0 lets both
        // through.
        if (mode == 0 && ((kind == 1 && e.type == GOALIESAVE_CATCH) || (kind == 2 && e.type == GOALIESAVE_DEFLECT)))
            continue;
        if (!(moveDir & e.mask)) continue;
        if ((mode == 1) != (e.type == GOALIESAVE_MISS)) continue;
        // An entry for standing alone needs his move direction to be exactly standing, not just to
        // have that bit among others.
        if (e.mask == GOALIEDIR_STANDING && moveDir != GOALIEDIR_STANDING) continue;
        int32_t c[3] = {gp[0], e.contactHeight, gp[2]};
        addpolarcoordxz(gp, e.contactDistance, e.contactAngle + facing, c);
        if (std::abs(c[2]) > Field.halfLength) continue;
        const int32_t d = distXZ(Ball.pos, c);
        // The speed error per tick as a percentage of the ball's speed; the + 1 keeps the divisor
        // above zero for a ball that hardly moves. With D 600, d 540 and frame 20 it is 3 * 100 /
        // 31 = 9.
        const int32_t dv = std::abs((D - d) / frame) * 100 / (D / frame + 1);
        const int32_t dA = angleGap(GOALIEMATH_getAngle(Ball.pos, c), a0);
        const int32_t dH = std::abs(b[1] - e.contactHeight);
        // One point of speed or angle error outweighs 99 of height: dv 9, dA 10 and dH 5 give
        // 1905.
        const int32_t score = (dv + dA) * 100 + dH;
        if (score >= best) continue;
        // A catch that would leave him within 16 of the goal line and near the goal mouth is
        // dropped, since he would finish there with the ball in his hands.
        if (e.type == GOALIESAVE_CATCH && !penalty) {
            int32_t end[3];
            addpolarcoordxz(gp, e.endDistance, e.endAngle + facing, end);
            if (std::abs(end[2]) > Field.halfLength - 16 && std::abs(end[0]) < Field.goalHalfWidth + 32) continue;
        }
        // The limits come after the score test but before best is lowered, so a rejected entry
        // never shuts out a later one. A ball forecast below 8 may be up to 48 off in height,
        // others up to 8; penalties have no limits and take the nearest entry.
        if (!penalty && (dv >= 26 || dA >= 58 || dH >= (b[1] < 8 ? 49 : 9))) continue;
        best = score;
        chosen = &e;
        for (int32_t k = 0; k < 3; ++k) location[k] = c[k];
        *dvOut = dv;
        *dAngleOut = dA;
        *dHeightOut = dH;
    }
    if (!chosen) return 0;
    *entry = chosen;
    return 1;
}

// A search that finds nothing calls this again with a weaker demand. Catches chosen by speed fall
// back to deflections, then to a miss, then to the no-chance save; a forced kind goes straight to
// the miss. Modes 1 and 2 never call again, so the chain ends, and only the last call writes the
// outputs.
int32_t GGETSAVE_GetBestSave(PLAYER *goalie, int32_t *location, int32_t *framesOut, int32_t mode, int32_t forcedKind) {
    int32_t best = NO_SCORE, frames = 0, result = 1;
    int32_t at[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    const GOALIESAVE *entry = nullptr;
    int32_t kind = forcedKind;
    if (forcedKind == 0 && mode == 0) {
        int32_t ahead[3];
        forecast(10, ahead);
        // The average over ten ticks: 350 travelled gives 35, which is above a limit of 30 and so
        // rules out catches.
        const int32_t speed = distXZ(Ball.pos, ahead) / 10;
        const char *key = GOALIESTYLE_Flamboyant(goalie) || GOALIESTYLE_Bad(goalie) ? "FLAMBOYANT_MAX_CATCH_SPEED"
                                                                                    : "CONSERVATIVE_MAX_CATCH_SPEED";
        kind = VAR_getInt(key) < speed ? 1 : 2;
    }
    SAVELOGGER_SetShotType(SAVELOGGER_GetInitialMiss() ? 0 : mode != 0 ? 2 : 1);
    if (mode == 2) {
        frames = 5;
        forecast(5, at);
        const int32_t dir = GOALIEDATA_GetPenaltySaveDir(goalie), end = goalie->side ? goalie->side->end : 0;
        // Direction 2 takes entry 1 and direction 1 takes entry 0. Otherwise the ball's side
        // decides, mirrored by end: at x 40 the entry is 2 for end 1 and 3 for end 0.
        const int32_t i = dir == 2 ? 1 : dir == 1 ? 0 : ((at[0] > 0 && end == 1) || (at[0] <= 0 && end == 0)) ? 2 : 3;
        entry = &GOALIESAVE_penaltyMiss[i];
    } else {
        int32_t horizon = GOALIESAVE_FRAMES;
        const int32_t crossing = GOALIEBALL_crossing(nullptr), goal = GOALIEBALL_goal();
        // The hands must meet the ball before it crosses, so a crossing at tick 30 searches up to
        // tick 29. A negative goal tick other than -1 empties the search.
        if (crossing >= 1 && crossing <= 79) horizon = crossing;
        else if (goal != -1 && goal <= 79) horizon = goal < 0 ? 0 : goal;
        for (int32_t f = 0; f < horizon; ++f) {
            const GOALIESAVE *e;
            int32_t c[3], dv, dA, dH;
            if (!GGETSAVE_ExactBestForFrame(goalie, f, &e, c, &dv, &dA, &dH, mode, kind)) continue;
            const int32_t score = (dv + dA) * 100 + dH;
            // The strict comparison keeps the earliest tick among equal scores.
            if (score >= best) continue;
            best = score;
            entry = e;
            for (int32_t k = 0; k < 3; ++k) at[k] = c[k];
            frames = f;
        }
        // Only the winning miss is tested; if it would change the outcome, the no-chance save
        // takes over.
        if (entry && mode == 1 && !missKeepsOutcome(at, frames)) entry = nullptr;
        if (!entry) {
            if (mode == 0 && forcedKind != 0) return GGETSAVE_GetBestSave(goalie, location, framesOut, 1, 0);
            if (mode == 0 && kind == 1) return GGETSAVE_GetBestSave(goalie, location, framesOut, 1, 0);
            if (mode == 0 && kind == 2) return GGETSAVE_GetBestSave(goalie, location, framesOut, 0, 1);
            result = 0;
            frames = 0;
            noChance(goalie, &entry, at);
        }
    }
    // A deflection reports one tick less to the caller, while recordSave still gets the full count
    // for the contact frame.
    for (int32_t k = 0; k < 3; ++k) location[k] = at[k];
    *framesOut = entry->type == GOALIESAVE_DEFLECT ? frames - 1 : frames;
    recordSave(goalie, entry, at, frames, mode);
    return result;
}

// Walks the forecast to the first tick at which the ball is behind him on the way to the goal on
// his half. The entries lie in pairs, even for his left and odd for his right; right is a smaller
// x when he stands at positive z and a larger one otherwise.
int32_t GGETSAVE_NoChanceSave(const PLAYER *goalie, const GOALIESAVE **entry, int32_t *location) {
    const int32_t *gp = PLAYER_position(goalie);
    int32_t t = 1, height = 0;
    int64_t dist2 = 0;
    bool right = false;
    for (; t < 120; ++t) {
        forecast(t, location);
        if (!(gp[2] > 0 ? location[2] > gp[2] : location[2] < gp[2])) continue;
        height = location[1];
        const int64_t dx = location[0] - gp[0], dy = location[1] - gp[1], dz = location[2] - gp[2];
        dist2 = dx * dx + dy * dy + dz * dz;
        right = gp[2] > 0 ? location[0] < gp[0] : location[0] > gp[0];
        break;
    }
    // The ball never passed him: location is the last forecast, 120 is returned, and height,
    // distance and side keep their zero values.
    if (t == 120) forecast(119, location);
    const int32_t moveDir = GOALIEDATA_GetMoveDir(goalie);
    int32_t pair;
    if (height >= 129) {
        int32_t crossing[3];
        pair = GOALIEBALL_crossing(crossing) >= 0 && crossing[1] >= 224 ? 12 : 0;
    } else if (moveDir == GOALIEDIR_FORWARD) {
        pair = 2;
    } else if (right && moveDir == GOALIEDIR_LEFT) {
        *entry = &GOALIESAVE_noChance[5];
        return t;
    } else if (!right && moveDir == GOALIEDIR_RIGHT) {
        *entry = &GOALIESAVE_noChance[4];
        return t;
    } else {
        // 25600 is 160 squared, compared with a squared distance that includes height.
        pair = dist2 > 25600 ? 6 : height < 80 ? 8 : 10;
    }
    *entry = &GOALIESAVE_noChance[pair + (right ? 1 : 0)];
    return t;
}

// Chooses the free save and the spot where it must start. Each better candidate overwrites the
// GOALIEDATA fields at once, so the last one written stands, and walk mode 1 tells
// GOALIETASK_charge that one was found.
void GGETSAVE_GetLooseBall(PLAYER *goalie, int32_t chargeFlag) {
    const int32_t *gp = PLAYER_position(goalie);
    if (Game.state != GAMESTATE_INPLAY || Ball.motionCount == GOALIEDATA_GetUntouchableTrajectory(goalie) ||
        Ball.possessor || static_cast<int64_t>(gp[2]) * Ball.pos[2] < 0)
        return;
    int32_t e = GOALIEBALL_penaltyAreaEntry();
    if (e < 0) {
        if (!FIELD_inpenaltyarea(Ball.pos)) return;
        e = 0;
    }
    const bool near = GOALIEMATH_OpponentsInBox(goalie) != 0;
    const bool flamboyant = GOALIESTYLE_Flamboyant(goalie) != 0;
    const int32_t preferred = !near ? 0 : GOALIESTYLE_Bad(goalie) ? FREESAVE_DIVEC : FREESAVE_DIVEB;
    const int32_t now = GAMETIME_getTimer();
    // h is the last tick searched for any save, k the last one for saves that are not dives.
    int32_t h = 60, k = 60;
    PLAYER *mate = nullptr;
    if (GOALIEDATA_IsPredictedBallReceiveValid()) {
        PLAYER *receiver = GOALIEDATA_GetPredictedBallReceivePlayer();
        const int32_t *point = GOALIEDATA_GetPredictedBallReceiveLocation();
        const int32_t dt = GOALIEDATA_GetPredictedBallReceiveTime() - now;
        if (receiver == goalie) {
            // A pass meant for the keeper himself: nobody gives way to him,
            // and he has the whole horizon to go for it.
        } else if (receiver && receiver->team == goalie->team) {
            // A team-mate due to receive well away from the line keeps the ball; closer in, the
            // keeper may take it and the mate is stopped at the end.
            if (std::abs(point[2]) <= Field.halfLength - 864) return;
            mate = receiver;
        } else {
            // He must get there before the receiver. With dt 30 and a reception height of 50,
            // dives may run to tick 30 and other saves only to 25.
            k = dt - (point[1] < 33 ? VAR_getInt("KEEPER_INTERCEPTION_AMNESTY_FRAMES") : 5);
            h = dt;
            if (h < 1) return;
        }
    }
    const int32_t crossing = GOALIEBALL_crossing(nullptr), net = GOALIEBALL_netHit(nullptr, h);
    if (crossing > 0 && crossing < h) h = k = crossing;
    if (net >= 0 && net < h) h = k = net;
    if (h < 1 || h > 59) h = k = 60;

    const PLAYER *kicker = Ball.lastKicker;
    const bool backPass = kicker && kicker->team == goalie->team && goalie->side && goalie->side->backPass;
    const int32_t end = goalie->side ? goalie->side->end : 0;
    const int32_t stripWidth = VAR_getInt("CHARGE_STRIP_BOX_WIDTH") * 16;
    const int32_t stripDepth = VAR_getInt("CHARGE_STRIP_BOX_LENGTH") * 16;
    const int32_t L = Field.halfLength;
    const GOALIEFREESAVE *entries = freeSaves ? freeSaves : GOALIESAVE_builtinFreeSaves();
    const int32_t count = freeSaves ? freeSaveCount : GOALIEFREESAVE_COUNT;
    static const int32_t origin[3] = {0, 0, 0};
    int32_t best = NO_SCORE;
    bool chosen = false, preferredChosen = false;
    constexpr int32_t SKIP_RUN = 128;  // the longest skip the generator makes in one jump
    int32_t owed = 0;                  // draws of the steps scanned, not yet skipped
    for (int32_t t = e + 2; t <= h; t += 2) {
        int32_t p[3];
        forecast(t, p);
        if (std::abs(p[2]) > L || (t > e && !FIELD_inpenaltyarea(p))) break;
        const bool strip = GOALIEMATH_isInBox(end, p, stripWidth, stripDepth) != 0;
        const int32_t depth = std::abs(p[2]);
        // With L 2000, a depth of 1856 or more is near the line and one below 1424 is beyond the
        // spot.
        const bool nearLine = depth >= L - 144, beyondSpot = depth < L - 576;
        // Outside the strip and with no back pass every entry is out: saves with
        // hands need the strip, saves without them a back pass.
        const int32_t open = strip || backPass ? count : 0;
        for (int32_t i = 0; i < open; ++i) {
            const GOALIEFREESAVE &s = entries[i];
            // Most entries are out at the ball's height or the frames left.
            if (std::abs(s.contactHeight - p[1]) >= 17 || t - 1 < s.frames) continue;
            const bool hands = (s.flags & FREESAVE_HANDS) != 0;
            // After a back pass only saves without hands remain; otherwise only those with hands,
            // and only inside the strip.
            if ((hands && !strip) || backPass == hands) continue;
            const bool dive = (s.flags & (FREESAVE_DIVEB | FREESAVE_DIVEC)) != 0;
            const bool isPreferred = near && (s.flags & preferred) != 0;
            if (near && !flamboyant && !dive && beyondSpot) continue;
            if ((s.flags & FREESAVE_CHARGE) && !chargeFlag) continue;
            if (!near && dive && !nearLine) continue;
            if ((s.flags & FREESAVE_DIVEB) && depth > L - 144) continue;
            if (near && dive && !(s.flags & preferred) && !nearLine) continue;
            if (!(near && flamboyant) && dive && beyondSpot) continue;
            if (!dive && t > k) continue;
            const int32_t a = fold((s.flags & FREESAVE_DIVEB) ? GOALIEMATH_getAngle(p, origin)
                                   : (s.flags & FREESAVE_AWAY) ? GOALIEMATH_getAngle(Ball.pos, p)
                                                               : GOALIEMATH_getAngle(p, Ball.pos));
            int32_t start[3] = {p[0], p[1], p[2]}, finish[3] = {0, 0, 0};
            // Steps back from the contact point to where the save must begin, then forward to
            // where it ends, which must lie at least 16 inside the goal line.
            addpolarcoordxz(p, -s.distance, s.angle + a, start);
            addpolarcoordxz(start, s.endDistance, s.endAngle + a, finish);
            if (std::abs(finish[2]) > L - 16) continue;
            // Every entry of every step takes one draw; only the entries
            // scored read theirs (the draws are skipped after the steps).
            const int32_t r = static_cast<int32_t>(simrand_peek(owed + i + 1) % 5);
            // Sooner contact and shorter saves win, with 0 to 4 taken off at random: t 20, 12
            // frames and r 3 give 29. The 99999 puts a dive behind any other save unless opponents
            // are near and the ball is at least 144 off the line.
            const int32_t score = t + s.frames - r + (dive && !(near && depth <= L - 144) ? 99999 : 0);
            if (chosen && s.frames < 10) continue;
            // The first preferred dive replaces even a better score; after that only preferred
            // entries are taken.
            if (score >= best && !(isPreferred && !preferredChosen)) continue;
            // Allows 4 units for each tick left before the save starts, plus 80: contact at tick
            // 30 with 14 frames gives 4 * 16 + 80 = 144.
            const int64_t dx = start[0] - gp[0], dz = start[2] - gp[2], reach = 4 * (t - s.frames) + 80;
            if (!(dx * dx + dz * dz < reach * reach)) continue;
            if (near && preferredChosen && !(s.flags & preferred)) continue;
            best = score;
            chosen = true;
            if (isPreferred) preferredChosen = true;
            GOALIEDATA_SetFreeSaveDest(goalie, start);
            GOALIEDATA_SetWalkMode(goalie, 1);
            GOALIEDATA_SetSaveSequence(goalie, s.saveSequence);
            GOALIEDATA_SetFreeSaveFrames(goalie, s.frames);
            GOALIEDATA_SetSaveLocation(goalie, p);
            GOALIEDATA_SetContactFrame(goalie, now + t);
            GOALIEDATA_SetSaveType(goalie, !hands ? GOALIESAVE_FREENOHANDS : dive ? GOALIESAVE_FREEDIVE : GOALIESAVE_CATCH);
            GOALIEDATA_SetIsSaving(goalie, 1);
            GOALIEDATA_SetBallTrajectoryID(goalie, Ball.motionCount);
            GOALIEDATA_SetAudio(goalie, s.audio);
            GOALIEDATA_SetSaveDir(goalie, GOALIEDIR_STANDING);
            GOALIEDATA_SetFreeSaveAngle(goalie, a);
        }
        // Skipped a long run at a time: one jump of the generator each.
        for (owed += count; owed >= SKIP_RUN; owed -= SKIP_RUN) simrand_skip(SKIP_RUN);
    }
    simrand_skip(owed);
    if (GOALIEDATA_GetWalkMode(goalie) && mate) {
        PLAYERTASK_end_task(mate);
        if (mate->actor)
            _ACTOR_playSeqMatchFacing__X(mate->actor, ANIMSEQUENCE_getSequenceIDFromName("M_JOG"), nullptr, nullptr, 0, 1,
                                         0, nullptr, 0, 6);
    }
}

void GGETSAVE_ClearDebug() {}
