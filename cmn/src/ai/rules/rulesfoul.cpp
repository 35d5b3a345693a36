// Fouls: the angle of a tackle, the foul code, the foul decision with its
// card, and the call of the foul.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

namespace {

// A tackle report is judged by the angle between the two players and ends as fair, watched for
// advantage, or called at once. Referee strictness sets how wide an angle still counts as a card
// or a foul. RULES_processFoul writes the shared Fault record, card included, before it starts the
// advantage task or sends the call. RULES_callFoul ignores its argument and works from Fault
// alone, so the record has to be complete by then.
enum { EV_CALLFOUL = 75, EV_ADVANTAGE = 133, EV_FAIR = 135, EV_FROMBEHIND = 140 };
// Angles have 1024 units to the full circle, so this is about 30 degrees.
enum { BEHIND_ANGLE = 85 };

bool inOwnHalf(const PLAYER *p) { return p->side && p->side->end == (PLAYER_position(p)[2] >= 0 ? 1 : 0); }

bool isKeeper(const PLAYER *p) { return p && p->role == 0; }

// Records the contact in Fault as a foul by the reporter's fouler.
void recordFoul(const FOULREPORT &r) {
    Fault.card = 0;
    Fault.code = RULES_determineFoulCode(r.fouler);
    Fault.tick = GAMETIME_getTimer();
    Fault.fouler = r.fouler;
    Fault.fouled = r.fouled;
    const int32_t *at = PLAYER_position(r.fouled);
    Fault.pos[0] = at[0];
    Fault.pos[1] = 0;
    Fault.pos[2] = at[2];
    FIELD_keep_in_bounds(Fault.pos);
    // The -1 for a fouler without a side matches neither end, so no penalty results. Otherwise the
    // spot, already moved into bounds, must lie in the area at the fouler's own end.
    const int32_t end = r.fouler && r.fouler->side ? r.fouler->side->end : -1;
    Fault.penalty = FIELD_inpenaltyarea(Fault.pos) && end == (Fault.pos[2] >= 0 ? 1 : 0) ? 1 : 0;
    Fault.fouledPad = r.fouled->pad;
}

// The ball is on its way into a goal: its forecast still holds the goal.
bool forecastHoldsGoal() {
    int32_t pos[3], delta;
    uint32_t flags;
    return BALL_getIndexInfo(Ball.forecast.goalOffset, pos, &delta, &flags) != 0;
}

void watchAdvantage() {
    RULES_send(EV_ADVANTAGE);
    RULES_doTask(RULESTASK_ADVANTAGE);
}

}  // namespace

int32_t RULES_getAngleDifference(int32_t a, int32_t b) {
    // The mask wraps negative differences: 1000 and 20 give 980 and so 44, while 20 and 1000 give
    // 44 directly. The result lies between 0 and 512.
    const int32_t d = (a - b) & 0x3FF;
    return d <= 512 ? d : 1024 - d;
}

int32_t RULES_useAngleAtContact(const FOULREPORT *report) {
    if (!report || !report->fouled || !report->fouled->actor) return 0;
    return RULES_getAngleDifference(report->fouled->actor->facing, report->victimAngle) > BEHIND_ANGLE ? 1 : 0;
}

int32_t RULES_determineFoulCode(const PLAYER *fouler) {
    if (!fouler || fouler->tackleRow < 0 || fouler->tackleRow >= TACKLEINFO_ROWS) return 0;
    const TACKLEINFO &row = tackleInfo[fouler->tackleRow];
    const int32_t base = row.slide == 1 ? 3 : row.slide == 2 ? 5 : 0;
    // The highest code is 6, for slide 2 with approach 2, so a tackle can never be taken for
    // FAULTCODE_OFFSIDE.
    return base + (row.approach == 2 ? 1 : 0);
}

void RULES_setEventInfo(PLAYER *fouled, PLAYER *fouler, const int32_t *info, int32_t foulFlag, FOULREPORT *report) {
    if (!report) return;
    report->fouler = fouler;
    report->fouled = fouled;
    report->foulFlag = foulFlag;
    // Without a contact record the angles and gates keep what the caller had in them.
    if (!info) return;
    report->victimAngle = info[6];
    report->tacklerAngle = info[7];
    report->cardGate = info[9];
    report->foulGate = info[10];
}

void RULES_processFoul(const FOULREPORT *report) {
    // A report without a fouled player gives nobody a free kick.
    if (!report || !report->fouled || !report->fouler) return;
    const FOULREPORT &r = *report;
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const float s = static_cast<float>(OPTIONS_getDerivedRefStrictnessValue(options));
    // Strictness works as a percentage of the way from the easy to the strict limit: easy 100,
    // strict 200 and a strictness of 25 give 125.
    const float cardAngle = g_easyCardAngle + (g_strictCardAngle - g_easyCardAngle) / 100.0f * s;
    const float foulAngle = g_easyFoulAngle + (g_strictFoulAngle - g_easyFoulAngle) / 100.0f * s;
    if (Game.state == GAMESTATE_THROWIN) return;
    // This reads the code of the previous fault, so it must come before recordFoul overwrites it.
    if (Game.state != GAMESTATE_INPLAY && Fault.code != FAULTCODE_OFFSIDE) return;

    int32_t a = r.tacklerAngle, b = r.victimAngle;
    // Once the fouled player faces more than 85 units away from his recorded angle, the actors'
    // movement angles are compared instead.
    if (RULES_useAngleAtContact(report) == 1) {
        a = r.fouler->actor ? _ACTOR_getMoveAngle__X(r.fouler->actor) : 0;
        b = r.fouled->actor ? _ACTOR_getMoveAngle__X(r.fouled->actor) : 0;
    }
    const float diff = static_cast<float>(RULES_getAngleDifference(a, b));
    recordFoul(r);
    if (diff <= static_cast<float>(BEHIND_ANGLE)) RULES_send(EV_FROMBEHIND);

    const int32_t strictness = VAR_getInt("REFEREE_STRICTNESS");
    const bool bookings = OPTIONS_getBookings(options) != 0;
    if (diff <= cardAngle && strictness != 1 && bookings && !isKeeper(r.fouler)) {
        if (r.foulFlag == 0) Fault.card = 0;
        else if (VAR_getInt("NO_SECOND_YELLOW") != 0 && STATS_isPlayerYellowCarded(r.fouler)) Fault.card = 0;
        else Fault.card = 1;
    }
    const bool keeperHolding = isKeeper(r.fouled) && GOALIE_isHoldingBall(r.fouled);
    if (strictness != 1) {
        int32_t red = 0;
        DISTANGLE record{};
        if (keeperHolding && bookings) red = isKeeper(r.fouler) ? 0 : 1;
        if (VAR_getInt("NO_IMMEDIATE_RED_CARDS") == 0 && TACTIC_onBreakAway(r.fouled, &record) && inOwnHalf(r.fouler) &&
            r.foulFlag && bookings)
            red = isKeeper(r.fouler) ? red : 1;
        if (red == 1) {
            Fault.card = 2;
            if (forecastHoldsGoal()) {
                // Set before the task starts, because RULES_doTask runs the first step at once.
                Referee.advantagePending = 1;
                watchAdvantage();
            } else {
                Referee.advantagePending = 0;
                RULES_sendRecord(EV_CALLFOUL, r);
            }
            return;
        }
    }
    // At strictness 1, which also bypasses the cards above, a foul on a keeper holding the ball
    // stands whatever the angle and the gates say.
    const bool stands = strictness == 1 && keeperHolding;
    if (!stands && ((diff > foulAngle && r.foulGate == 0) || r.foulFlag == 0 || (diff > cardAngle && r.cardGate != 0))) {
        RULES_send(EV_FAIR);
        return;
    }
    watchAdvantage();
}

void RULES_callFoul(const FOULREPORT *) {
    Referee.inCallFoul = 1;
    STATS_updatefoul(&Fault);
    Referee.advantagePending = 0;
    GameTime.flags |= GAMETIME_BALLOUT;
    Game.restartState = Fault.penalty ? GAMESTATE_PENALTY : GAMESTATE_FREEKICK;
    const TEAM *fouler = Fault.fouler && Fault.fouler->side ? Fault.fouler->side : nullptr;
    Game.stateTeam = fouler && fouler->opponent ? fouler->opponent->index : 0;
    RULES_doTask(RULESTASK_FOUL);
    // Cleared only after RULES_doTask, whose first step runs inside the call, so that rule events
    // raised there are still ignored.
    Referee.inCallFoul = 0;
}
