// The match clock with its stoppage time, and the last-chance rules that
// may keep a period going once its time is up.
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

namespace {

// Each update moves the clock, counts long stoppages into added time and sends the time-up event
// once the period and its added time have run. Whether play may still go on is a separate
// question, which RULES_giveLastChance answers from the game state, the last restart, the holder
// and the ball's forecast. Its tests run in order and the first match decides, so moving one
// changes the outcome.
enum { EV_ADDEDTIMESHOWN = 11, EV_TIMEUP = 63, EV_ADDEDTIME = 122 };
enum { STOPPAGE_GRACE = 600, TASK_KEEPERHOLDS = 31 };

// One carry per call: a larger step leaves the rest for later calls.
void advance(uint32_t units) {
    GameTime.clockSixtieths += units;
    if (GameTime.clockSixtieths >= 60) {
        GameTime.clockSixtieths -= 60;
        ++GameTime.matchSecs;
        ++GameTime.clockSecs;
    }
}

void stoppage(uint32_t units) {
    // Play going on resets only the grace count, so each stoppage must last its own 600 sixtieths
    // before it counts, while stoppageSixtieths keeps summing over stoppages.
    if (!(GameTime.flags & GAMETIME_BALLOUT)) {
        GameTime.stoppageGrace = 0;
    } else {
        if (GameTime.stoppageGrace < STOPPAGE_GRACE) GameTime.stoppageGrace += units;
        else GameTime.stoppageSixtieths += units;
        // With a 2700-second period the cap is 675: 5400 counted sixtieths give 90 added seconds,
        // while 48000 give 800 and are cut to 675.
        const uint32_t cap = GameTime.periodSecs >> 2;
        const uint32_t added = GameTime.stoppageSixtieths / 60;
        GameTime.addedSecs = RULES_playMode() == PLAYMODE_ONEPERIOD ? 0 : added < cap ? added : cap;
    }
    // Equality is enough because advance adds at most one second per call, so the clock cannot
    // jump past periodSecs. The flag keeps later calls within that second from announcing again.
    if (GameTime.clockSecs == GameTime.periodSecs && GameTime.addedSecs != 0 &&
        !(GameTime.flags & GAMETIME_ADDEDSHOWN)) {
        GameTime.flags |= GAMETIME_ADDEDSHOWN;
        RULES_send(EV_ADDEDTIME);
        RULES_send(EV_ADDEDTIMESHOWN);
    }
}

bool forfeited() { return STATS_forfeit(0) || STATS_forfeit(1); }

int32_t sinceStateTick() { return GAMETIME_getTimer() - Game.stateTick; }

// The forecast still holds, ahead of the ball, a record at the event offset.
bool ahead(int32_t offset) {
    return offset >= 0 && offset >= Ball.forecastClock &&
           BALL_getForecastRecordFromTime(&Ball.forecast, offset - Ball.forecastClock) >= 0;
}

// The holder's own half and own third lie toward the goal his side defends.
bool inOwnHalf(const PLAYER *p) { return p->side && (p->side->end == 0 ? p->pos[2] < 0 : p->pos[2] > 0); }
bool inOwnThird(const PLAYER *p) {
    if (!p->side) return false;
    const int32_t end = p->side->end & 1;
    return end == 0 ? p->pos[2] < Field.thirdLineZ[0] : p->pos[2] > Field.thirdLineZ[1];
}

// The deeper the holder is in his own half, the sooner the chance ends: at 60 ticks in his own
// third, 120 in his own half, 480 elsewhere. The first test comes before these limits, so inside a
// penalty area the time held does not matter.
int32_t holderChance(const PLAYER *h) {
    if (h->task == TASK_KEEPERHOLDS || FIELD_inpenaltyarea(h->pos)) return 1;
    if (Game.possessionTicks >= 120 && inOwnHalf(h)) return 0;
    if (inOwnThird(h) && Game.possessionTicks >= 60) return 0;
    return Game.possessionTicks < 480 ? 1 : 0;
}

int32_t looseBallChance() {
    if (Ball.forecastClock > 480) return 0;
    if (Ball.forecast.bounceCount == 0 || std::abs(Ball.pos[2]) >= 960) return 1;
    const int32_t bounce = Ball.forecast.bounceList[0];
    if (bounce < Ball.forecastClock) return 0;
    const int32_t index = BALL_getForecastRecordFromTime(&Ball.forecast, bounce - Ball.forecastClock);
    if (index < 0) return 0;
    // 0x3BFFFFF is 960 * 65536 - 1, so the forecast's z is held to the same 960 bound as Ball.pos
    // above, scaled by 65536.
    return std::abs(Ball.forecast.ring[index].z) > 0x3BFFFFF ? 1 : 0;
}

}  // namespace

int32_t RULES_playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

void RULES_updateclock(int32_t sixtieths) {
    const uint32_t flags = GameTime.flags;
    if (Referee.mode == REFMODE_PRACTICE) {
        if (flags & (GAMETIME_BALLOUT | GAMETIME_HELD | GAMETIME_PERIODOVER)) return;
        advance(static_cast<uint32_t>(GameTime.frameSixtieths));
    } else {
        if (flags & (GAMETIME_HELD | GAMETIME_PERIODOVER)) return;
        if ((flags & GAMETIME_BALLOUT) && OPTIONS_getClock(OPTIONS_getCurrActiveOptions()) == 1) return;
        const uint32_t units = static_cast<uint32_t>(sixtieths);
        advance(units);
        stoppage(units);
    }
    if (GameTime.clockSecs < GameTime.periodSecs + GameTime.addedSecs) return;
    if (VAR_getInt("NEVERENDING_GAME") == 1 || VAR_getInt("PRACTICE_MODE") == 1) return;
    RULES_send(EV_TIMEUP);
}

int32_t RULES_giveLastChance() {
    // The allowance is a twelfth of the clock, at least 60 seconds, and grows as play goes on.
    // With a period of 2700, the limit of twice the allowance is first met at 3238, where the
    // allowance is 269. It is measured from the period's time without added time, so long added
    // time uses it up.
    uint32_t grace = GameTime.clockSecs / 12;
    if (grace < 60) grace = 60;
    const uint32_t secs = GameTime.clockSecs, period = GameTime.periodSecs;
    const int32_t since = sinceStateTick();
    if (forfeited()) return 0;
    if (Game.state != GAMESTATE_INPLAY) return 1;
    const int32_t from = Game.prevState;
    if ((from == GAMESTATE_PENALTY || from == GAMESTATE_FREEKICK || from == GAMESTATE_CORNER) && since < 300) return 1;
    // Before 61 and after 119 ticks this test decides nothing and the later ones are asked.
    if ((from == GAMESTATE_THROWIN || from == GAMESTATE_GOALKICK) && since >= 61 && since <= 119) return 0;
    if (VAR_exists("NO_EXTRA_TIME") && VAR_getInt("NO_EXTRA_TIME") != 0) return 0;
    if (secs <= period + 10) return 1;
    if (secs >= period + 2 * grace) return 0;
    const PLAYER *holder = Ball.possessor;
    if (!holder && Ball.forecastClock < 30) return 1;
    if (secs >= period + grace && std::abs(Ball.pos[2]) < 1200) return 0;
    if (RULES_possibleFoul(0) || RULES_possibleFoul(1)) return 1;
    if (from == GAMESTATE_KICKOFF && since < 180) return 1;
    if (Ball.flags & BALLFLAG_GOAL_END) return 1;
    const BALLFORECAST &fc = Ball.forecast;
    if (ahead(fc.goalOffset) || ahead(fc.firstPenaltyAreaOffset) || ahead(fc.firstFrameHitOffset)) return 1;
    return holder ? holderChance(holder) : looseBallChance();
}
