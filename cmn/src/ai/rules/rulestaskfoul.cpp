// The rules tasks of fouls and offsides: watching the advantage, signalling
// and booking a foul, sending a player off, signalling an offside.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/rules/rulestask.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/options/options.h"
#include "core/intmath.h"

namespace {

enum {
    EV_FOULSIGNALLED = 4,
    EV_PLAYERLEFT = 7,
    EV_OFFSIDESIGNALLED = 8,
    EV_FORFEIT = 10,
    EV_TIMEUP = 63,
    EV_CALLFOUL = 75,
    EV_CARD = 130,
    EV_FAIR = 135,
    EV_OFFSIDE = 152,
    EV_STOPPAGE = 168,
    EV_FOULSIGNAL = 169,
    EV_FOULDONE = 198,
    AUDIO_OFFSIDEINBOX = 35,
    AUDIO_OFFSIDE = 36,
};
enum { SIGNAL_WAIT = 31, ADVANTAGE_WAIT = 20, ADVANTAGE_LOOSE = 61, FACING_GOAL = 60, REFEREE_STEP = 96 };

struct CARDRECORD {
    int32_t unused[14];
    int32_t card;  // 1 none, 2 yellow, 3 second yellow, 4 red
    int32_t rest[2];
};
static_assert(sizeof(CARDRECORD) == 68);

// Brings an angle of 1024 units a turn into -511 to 512, so that its sign tells the side: 768
// becomes -256, 512 stays 512 and 513 becomes -511. The mask also takes negative input: -256 is
// masked to 768 and comes back as -256.
int32_t fold(int32_t a) {
    a &= 0x3FF;
    return a >= 513 ? a - 1024 : a;
}

// The match time of a booking: stoppage counts as the period's last second.
int32_t bookingTime() {
    // Takes off only the seconds by which the period has overrun. With matchSecs 5460, clockSecs
    // 2760 and periodSecs 2700 the booking is entered at 5400.
    if (GameTime.clockSecs > GameTime.periodSecs)
        return static_cast<int32_t>(GameTime.matchSecs - GameTime.clockSecs + GameTime.periodSecs);
    return static_cast<int32_t>(GameTime.matchSecs);
}

void signalFoul() {
    const ACTOR *ref = Referee.actor;
    const int32_t rx = ref ? ref->pos[0] : 0, rz = ref ? ref->pos[2] : 0;
    // Only the sign is used below: the referee takes one of two fixed facings half a turn apart,
    // and an angle of exactly 0 goes with the negative side.
    const int32_t a = fold(intatan(Ball.pos[0] - rx, rz - Ball.pos[2]));
    const int32_t end = Fault.fouler && Fault.fouler->side ? Fault.fouler->side->end : 0;
    const int32_t facing = a > 0 ? 256 : 768;
    // The mirror flag depends on both the facing and the fouler's end: facing 256 is mirrored for
    // end 0, facing 768 for end 1. A missing fouler or side counts as end 0.
    const int32_t mirror = a > 0 ? (end == 0 ? 1 : 0) : (end == 1 ? 1 : 0);
    _ACTOR_playSeqStartFacing__X(Referee.actor, ANIMSEQUENCE_getSequenceIDFromName("REF_FOULCALL"), facing, nullptr,
                                 nullptr, 0, 1, mirror, nullptr, 0, -1);
}

// Enters the card in the stats and may raise Fault.card from 1 to 2, so whatever depends on the
// final card has to read it after this call. It sets secondYellow but never clears it; callers
// clear it first.
void bookFouler() {
    PLAYER *fouler = Fault.fouler;
    if (Fault.card == 0 || !fouler) return;
    const int32_t t = fouler->team, p = fouler->slot;
    if (Fault.card == 1 && STATS_isPlayerYellowCarded(fouler)) {
        // The yellow itself is recorded before the fault is raised to a red, so the stats receive
        // card 1 here and not card 2.
        STATS_setcard(t, p, 1);
        Fault.secondYellow = 1;
        Fault.card = 2;
    } else {
        STATS_setcard(t, p, Fault.card);
    }
    // A second yellow already has card 2 at this point and is therefore booked with 0, like a
    // straight red; a single yellow is booked with 1.
    STATS_addBooking(t, p, Fault.card == 2 ? 0 : 1, bookingTime());
}

int32_t cardKind() {
    // Tested first because bookFouler has by now set card to 2 for a second yellow, which would
    // otherwise be reported as 4.
    if (Fault.secondYellow) return 3;
    return Fault.card == 2 ? 4 : Fault.card == 1 ? 2 : 1;
}

void callFoulNow() {
    Referee.advantagePending = 0;
    FOULREPORT report{};
    report.fouler = Fault.fouler;
    report.fouled = Fault.fouled;
    RULES_sendRecord(EV_CALLFOUL, report);
}

// The holder of side s has a chance worth the advantage: an open shot
// facing the goal he attacks, or a breakaway position.
bool advantageChance(const PLAYER *holder, int32_t s) {
    PLAYER *keeper = nullptr;
    const TEAM *opponent = Team[s].opponent;
    // The target is the middle of the opponent's goal line; without an opponent it is the centre
    // of the pitch. Team is indexed with s unchecked, so the caller first matches s against the
    // holder's team.
    const int32_t goal[3] = {0, 0, opponent ? Field.goalLineZ[opponent->end & 1] : 0};
    const int32_t *at = PLAYER_position(holder);
    if (TACTIC_openShot(&Team[s], at, &keeper) && PLAYER_isFacingCoord(holder, goal, FACING_GOAL)) return true;
    return TACTIC_breakAwayPos(&Team[s], at, &keeper) != 0;
}

}  // namespace

void RULES_bookFoulPlayedOn() {
    // Acts only while the advantage task is the current one. From here on the task is ended even
    // when the foul carries no card.
    if (Referee.taskId != RULESTASK_ADVANTAGE || !Referee.taskHandler || !Fault.fouler) return;
    Referee.advantagePending = 0;
    RULESTASK_end();
    if (Fault.card == 0) return;
    Fault.secondYellow = 0;
    bookFouler();
    CARDRECORD card{};
    card.card = cardKind();
    RULES_sendRecord(EV_CARD, card);
    // Testing card alone covers a second yellow too, since bookFouler has raised it to 2.
    if (Fault.card == 2) Referee.ejectPending = 1;
}

// Step 0 signals and books within a single call. The two later steps each pass the SIGNAL_WAIT
// check before they send their events.
void RULESTASK_foul() {
    if (Referee.taskStep == 0) {
        GAME_set_state(GAMESTATE_FOUL, Game.stateTeam);
        Fault.secondYellow = 0;
        signalFoul();
        bookFouler();
        Game.passTarget = Fault.fouled;
        RULES_send(EV_FOULSIGNALLED);
        // Sent for every foul, after bookFouler has settled the card; a foul without a card goes
        // out as kind 1.
        CARDRECORD card{};
        card.card = cardKind();
        RULES_sendRecord(EV_CARD, card);
        Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
        Referee.foulEvent = Fault.card ? 6 : 5;
        RULES_send(Referee.foulEvent);
        RULESTASK_next();
        return;
    }
    if (RULESTASK_waiting(SIGNAL_WAIT)) return;
    if (Referee.taskStep == 1) {
        RULES_send(EV_FOULSIGNAL);
        RULESTASK_next();
        return;
    }
    // The sending-off is only requested here; the lineup is changed in RULESTASK_ejectPlayer.
    if (Fault.card == 2 || Fault.secondYellow) Referee.ejectPending = 1;
    RULES_send(EV_FOULDONE);
    RULES_send(EV_STOPPAGE);
    RULESTASK_end();
}

void RULESTASK_ejectPlayer() {
    PLAYER *fouler = Fault.fouler;
    if (!fouler) {
        RULESTASK_end();
        return;
    }
    // Returns without ending the task, so it stays current until the stats mark the player as sent
    // off.
    if (!fouler->stats || !(fouler->stats->flags & STATSFLAG_SENTOFF)) return;
    const int32_t side = fouler->team;
    if (fouler->actor) _ACTOR_clearAnim__X(fouler->actor);
    LINEUP_ejectplayer(side, fouler->slot);
    RULESTASK_end();
    // In practice mode a side never forfeits, however many players it has lost.
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) != PLAYMODE_PRACTICE && STATS_forfeit(side)) {
        STATS_setForfeitStats(side);
        RULES_send(EV_FORFEIT);
        RULES_send(EV_TIMEUP);
    } else {
        RULES_send(EV_PLAYERLEFT);
    }
    if (fouler->pad) PLAYER_switchToBest(fouler, 1);
}

void RULESTASK_offside() {
    // For an offside the fault's fouler is the player caught offside, and he also becomes the pass
    // target.
    PLAYER *player = Fault.fouler;
    GAME_set_state(GAMESTATE_OFFSIDE, Game.stateTeam);
    RULES_sendPlayer(EV_OFFSIDE, player);
    if (player) {
        const TEAM *opponent = player->side ? player->side->opponent : nullptr;
        const bool inBox = opponent && FIELD_inSpecifiedPenaltyBox(opponent->end, PLAYER_position(player));
        EVENTMGR_sendAudio(inBox ? AUDIO_OFFSIDEINBOX : AUDIO_OFFSIDE, static_cast<int32_t>(reinterpret_cast<intptr_t>(player)),
                           static_cast<int32_t>(reinterpret_cast<intptr_t>(Fault.fouled)));
    }
    Game.passTarget = player;
    if (ACTOR *ref = Referee.actor) {
        // The referee stops REFEREE_STEP short of the spot on each axis, on the side he comes
        // from. With the spot at x 500, a referee at x 0 heads for 404 and one at x 1000 for 596.
        const int32_t dest[3] = {ref->pos[0] < Fault.pos[0] ? Fault.pos[0] - REFEREE_STEP : Fault.pos[0] + REFEREE_STEP, 0,
                                 ref->pos[2] < Fault.pos[2] ? Fault.pos[2] - REFEREE_STEP : Fault.pos[2] + REFEREE_STEP};
        _ACTOR_setSecondaryDest__X(ref, dest);
    }
    RULES_send(EV_OFFSIDESIGNALLED);
    RULESTASK_end();
}

void RULESTASK_monitorAdvantage() {
    if (Referee.taskStep == 0) {
        // Step 0 does not return: the checks below already run in the same call.
        Referee.taskTimer = 0;
        Referee.advantagePending = 1;
        RULESTASK_next();
    }
    // A ball about to leave the pitch stops the watch, unless it leaves into
    // the goal: that goal stands.
    const BALLFORECAST &fc = Ball.forecast;
    // Steps left until the forecast exit: an exit at offset 40 with the forecast clock at 38 gives
    // 2, and the foul is called. An offset of -1 means no exit is forecast. This stands before the
    // first wait, so it also applies during that wait.
    const int32_t leaves = fc.firstOutOffset - Ball.forecastClock;
    if (fc.firstOutOffset != -1 && (leaves == 1 || leaves == 2) && fc.goalOffset != fc.firstOutOffset) {
        callFoulNow();
        return;
    }
    if (RULESTASK_waiting(ADVANTAGE_WAIT)) {
        Referee.advantagePending = 0;
        return;
    }
    const PLAYER *holder = Ball.possessor;
    // Without a fouled player no team should match -1, so the advantage is not granted.
    const int32_t s = Fault.fouled ? Fault.fouled->team : -1;
    // The advantage is granted: the task ends and EV_FAIR goes out instead of a foul call.
    if (holder && holder->team == s && advantageChance(holder, s)) {
        Referee.advantagePending = 0;
        RULESTASK_end();
        RULESTASK_refereePlays("REF_ADVANTAGE");
        RULES_send(EV_FAIR);
        return;
    }
    if (holder) {
        Referee.advantagePending = 0;
        RULESTASK_refereePlays("REF_ADVANTAGE");
        callFoulNow();
        return;
    }
    // Nobody holds the ball. Each further run repeats the checks above, so a player who gains it
    // settles the matter before this longer wait is over.
    if (RULESTASK_waiting(ADVANTAGE_LOOSE)) return;
    callFoulNow();
}
