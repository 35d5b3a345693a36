// Possession commentary (see the header).
#include "cmn/src/aiaud/aiaudposs.h"

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudgeo.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/random.h"

using namespace aiaudgeo;

namespace {

// The six columns follow the order of scoreSituation's results, and r picks the team's place in
// each block: row(229, 1) gives 3226, 3166, 3266, 3206, 3246 and 3186. The bases are 20 apart, so
// r must stay within 0 to 19 or it runs into the next block.
constexpr AIAUDIOTEAMSPEECH row(uint16_t id, int32_t r) {
    return {id,
            {static_cast<uint16_t>(3225 + r), static_cast<uint16_t>(3165 + r), static_cast<uint16_t>(3265 + r),
             static_cast<uint16_t>(3205 + r), static_cast<uint16_t>(3245 + r), static_cast<uint16_t>(3185 + r)}};
}

enum : int32_t { FX = 1 << 16, SCALED_LATE = 2640 };

// The module's statics, reset at match start.
int32_t s_timeNotMoving = 0;
int32_t s_lastposz = 0;
int32_t s_inCrossArea = 0;
int32_t s_keeperTakingOut = 0;
const PLAYER *s_tryingToPassLastDefPlayer = nullptr;
const PLAYER *s_defender = nullptr;
// The points walk's own view: the carrier it last gave run points to.
const PLAYER *s_pointsCarrier = nullptr;
// Set when a rule has dealt with the carrier; it keeps him from the long-run points until the
// carrier changes.
const PLAYER *s_pointsPossessor = nullptr;

uint32_t silence() { return AiAudio.phrases.silenceTime; }
int32_t hold() { return ConMan.possessionTime; }
void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, 1); }
int32_t say(int32_t phrase) { return AiAUDIOEVT_spcEvent(phrase, 0); }
void speak(const PLAYER *p) {
    if (!AiAUDIOEVT_pickEvents(0)) AIAUDIO_CallPlayerName(p, 1);
}
uint32_t &slot(int32_t i) { return AiAudio.passChainTimes[i]; }

// The quiet slot: a central carrier, an idle speech stream and none of the
// excluded lines just said.  The line goes into list 1.
bool quiet(const PLAYER *p, std::initializer_list<uint16_t> excluded) {
    AIAUDIO &a = AiAudio;
    if (abs32(pos(p)[0]) >= Field.halfWidth / 2) return false;
    for (uint16_t e : excluded)
        if (a.phrases.lastPhraseId == e) return false;
    if (a.phrases.speaking || a.phrases.queuedBehind) return false;
    // A side effect of saying yes: callers with a slot to test do so before calling, so that a
    // used-up slot leaves the silence count alone.
    a.phrases.silenceTime = 120;
    return true;
}

int32_t gap(const PLAYER *p) {
    const PLAYER *n = player_closest_to_ball(opponents(p), 0);
    // With no opponent the gap is the largest int, so the minimum-gap tests pass.
    if (!n) return 0x7FFFFFFF;
    const int32_t *np = pos(n), *pp = pos(p);
    return roughhypot(np[0] - pp[0], np[2] - pp[2]);
}

int32_t scoreSituation(const PLAYER *p) {
    if (AIstats.goals[0] + AIstats.goals[1] == 0) return 0;
    // At 2-1 the leading side gets 2 and the other 3; 1-1 gives 1 to both.
    const int32_t m = AIstats.goals[sideOf(p)] - AIstats.goals[1 - sideOf(p)];
    return m == 0 ? 1 : m == 1 ? 2 : m == -1 ? 3 : m >= 2 ? 4 : 5;
}

bool ownHalf(const PLAYER *p) { return !attackingHalf(p); }
int32_t penaltyLineZ() { return Field.halfLength - 864; }
bool longRun(const PLAYER *p) {
    // Some rules below set possessionStartZ to 0; the run is then measured from the halfway line.
    const int32_t r = pos(p)[2] - AiAudio.possessionStartZ;
    return endOf(p) == 0 ? r >= 800 && velZ(p) > 0 : r <= -800 && velZ(p) < 0;
}
bool runShape(const PLAYER *p) { return abs32(velZ(p)) >= abs32(velX(p)) && speedOf(p) >= 4 * FX; }
bool keeperCarryingOut(const PLAYER *p) {
    return keeper(p) && !(Ball.flags & BALLFLAG_IN_HANDS) && !inArea(p) && hold() >= 121 &&
           abs32(AiAudio.possessionStartZ) > penaltyLineZ();
}
bool longRunPointsDue(const PLAYER *p) {
    return hold() >= 181 && attackingThird(p) && AiAUDIOGEN_getDistFromOppNet(p) >= 1680;
}

// The ball actions and performance points of the rules below, from the
// facts alone: the same rules in order, without the stops on what was
// said or on the commentary's own marks.
void possessionPoints(const PLAYER *p, int32_t beaten) {
    if (p != s_pointsCarrier) s_pointsCarrier = p, s_pointsPossessor = nullptr;
    if (!runShape(p)) return;
    if (beaten && hold() >= 120 && attackingThird(p)) {
        CONMAN_setPlayerPerformance(3, 0, p);
        s_pointsPossessor = p;
        return;
    }
    const TEAM *opp = opponents(p);
    // Nobody left to pass: no points here, but the mark stops a later long-run award, and the
    // return mirrors the one in updatePossession.
    if (!AiAUDIO_findDefender(opp, nullptr, nullptr, 2, 60)) return void(s_pointsPossessor = p);
    const PLAYER *k = TEAM_findgoalie(1 - sideOf(p));
    if (!AiAUDIO_findDefender(opp, k, nullptr, 8, 70) && hold() >= 120) return void(s_pointsPossessor = p);
    const PLAYER *l = AiAUDIO_findDefender(opp, k, nullptr, 1, 50);
    if (hold() >= 60 && l && !AiAUDIO_findDefender(opp, l, k, 8, 80)) return void(s_pointsPossessor = p);
    if (keeperCarryingOut(p)) return;
    if (keeper(p) && !ownHalf(p) && hold() >= 241) {
        CONMAN_updateBallAction(6);
        return;
    }
    if (!inArea(p) && (p->flags & PLAYERFLAG_SLOWED) && !keeper(p) && !defensiveThird(p) && hold() >= 91) return;
    if (!longRun(p)) return;
    if (keeper(p) || ownHalf(p)) return;
    // The mark pays this once per carrier, though the rule can hold on every tick of the run.
    if (longRunPointsDue(p) && hold() >= 241 && p != s_pointsPossessor) {
        CONMAN_updateBallAction(6);
        CONMAN_setPlayerPerformance(2, 0, p);
        s_pointsPossessor = p;
    }
}

}  // namespace

const AIAUDIOTEAMSPEECH AiAUDIO_teamSpeech[AIAUDIO_TEAMSPEECH] = {
    row(245, 0), row(229, 1), row(1, 2),   row(241, 3), row(21, 4),  row(32, 5),  row(234, 6),
    row(22, 7),  row(5, 8),   row(242, 9), row(325, 10), row(44, 11), row(45, 12), row(64, 13),
    row(9, 14),  row(66, 15), row(11, 16), row(73, 17), row(243, 18), row(52, 19), {461, {0, 0, 0, 0, 0, 0}},
};

void AiAUDIOGEN_initPossession() {
    s_timeNotMoving = s_lastposz = s_inCrossArea = s_keeperTakingOut = 0;
    s_tryingToPassLastDefPlayer = s_defender = nullptr;
    s_pointsCarrier = s_pointsPossessor = nullptr;
}

// Works over several calls: one call picks an opponent ahead and remembers him, later ones wait
// until the carrier is past him. The track is dropped when the search no longer finds the same
// man, and a beat is reported once, as the defender is cleared before the result is returned.
int32_t AiAUDIOGEN_hasBeatenDefender(const PLAYER *p) {
    if (!p) return 0;
    const TEAM *opp = opponents(p);
    const int32_t pz = abs32(pos(p)[2]);
    if (!s_defender) {
        s_defender = AiAUDIO_findDefender(opp, nullptr, nullptr, 2, 90);
        if (!s_defender) return 0;
        if (abs32(pos(s_defender)[2]) < pz) {
            s_defender = nullptr;
            return 0;
        }
    }
    const PLAYER *e = AiAUDIO_findDefender(opp, nullptr, nullptr, 10, 0);
    if (!e || e != s_defender) {
        s_defender = nullptr;
        return 0;
    }
    // Past means more than 80 further from the halfway line: with the defender at 1000, a carrier
    // at 1080 is not enough and 1081 is.
    if (abs32(pos(s_defender)[2]) + 80 >= pz) return 0;
    const PLAYER *f = AiAUDIO_findDefender(opp, s_defender, nullptr, 5, 60);
    const bool wasKeeper = keeper(s_defender);
    s_defender = nullptr;
    if (wasKeeper) return f ? 4 : 5;
    if (!f) return 3;
    return keeper(f) ? 2 : 1;
}

void AiAUDIOGEN_updatePossession(const PLAYER *player) {
    AIAUDIO &a = AiAudio;
    if (!player || a.foulInProgress) return;
    PLAYER *p = const_cast<PLAYER *>(player);
    AiAUDIOEVT_initEventLists();
    if (!keeper(p)) s_keeperTakingOut = 0;
    if (speedOf(p) == 0) s_timeNotMoving += GAMETIME_getFrameTime();
    else s_timeNotMoving = 0;
    // Whether a defender has been beaten is tracked every update, so the
    // points below see it whatever is said first.
    const int32_t beaten = AiAUDIOGEN_hasBeatenDefender(p);
    possessionPoints(p, beaten);
    const uint32_t scaled = AiAUDIO_scaledPeriodClock();
    const bool clockOk = GameTime.periodSecs != 0 && scaled < SCALED_LATE;
    if (silence() >= 360 && !keeper(p) && clockOk) {
        // Taking 600 and over here leaves 300 to 599 for the last branch.
        if (hold() >= 600) {
            // 2411 and 2683 can be listed together, as 1800 ticks of standing still also pass the
            // 901 test.
            if (silence() >= 1200 && s_timeNotMoving >= 1800) add(2411);
            if (s_timeNotMoving >= 901) add(2683);
            else if (!attackingThird(p) && s_timeNotMoving < 181) add(2670);
        } else if (silence() >= 900) {
            add(2406);
        } else if (hold() >= 300 && hold() <= 899 && middleThird(p) && s_timeNotMoving < 181) {
            add(2658);
        }
        if (AiAUDIOEVT_samplesInPhraseList(1) && AiAUDIOEVT_pickEvents(0)) return;
    }
    if (hold() >= 61 && hold() <= 299 && a.thirdTime >= 480 && gap(p) >= 112 && !keeper(p)) {
        int32_t phrase = -1;
        if (attackingThird(p)) phrase = 2677;
        else if (defensiveThird(p)) phrase = 2678;
        else if (attackingHalf(p)) phrase = 2679;
        if (phrase >= 0 && say(phrase)) return;
    }
    if (hold() >= 60 && middleThird(p) && gap(p) >= 128 && silence() >= 120 && !within(a.lastTimeCall, 4201) &&
        (GameTime.periodIndex == 0 || GameTime.periodIndex == 1) && clockOk) {
        const VZDBTEAM *team = FEteaminfo[sideOf(p)].team;
        for (int32_t r = 0; team && r < AIAUDIO_TEAMSPEECH; ++r) {
            if (AiAUDIO_teamSpeech[r].teamId != team->teamId) continue;
            // The last row has no phrases, so its team ends the update here and gets none of the
            // lines below.
            if (r == AIAUDIO_TEAMSPEECH - 1) return;
            if (say(AiAUDIO_teamSpeech[r].phrase[scoreSituation(p)])) {
                // The waiting time starts only when a line was taken; a refused one breaks out to
                // the rules below.
                a.lastTimeCall = now();
                return;
            }
            break;
        }
    }
    if (!runShape(p)) return;
    const int32_t z = pos(p)[2];
    // Moving back toward the halfway line clears the marks of being through, so those lines can
    // come again. The z compared is the last one stored here, whoever had the ball then.
    if (abs32(z) < abs32(s_lastposz)) slot(0) = slot(1) = 0;
    s_lastposz = z;
    // With a length of 8000 this is beyond 3000 of the 4000 in a half, and out wide.
    if (attackingThird(p) && hold() >= 61 && abs32(z) > 3 * (Field.length / 8) && abs32(pos(p)[0]) > 1056) {
        if (!s_inCrossArea) {
            // Set before the draw, so the 40 in 100 chance is taken once per visit; drawn on every
            // tick, the line would be almost certain.
            s_inCrossArea = 1;
            if (random() % 100u < 40) say(2656);
        }
    } else {
        s_inCrossArea = 0;
    }
    if (beaten && hold() >= 120 && attackingThird(p)) {
        a.commentedPossessor = p;
        // Slots are stamped even when no line was said, as they record how the attack was built.
        // Slot 1 is nobody ahead, 0 only the keeper ahead, 2 another defender ahead, 3 the keeper
        // passed; case 5 sets two of them.
        switch (beaten) {
            case 5:
                if (slot(1) == 0 && quiet(p, {2668})) add(2669);
                slot(1) = slot(3) = now();
                break;
            case 4:
                if (quiet(p, {2668})) add(2669);
                slot(3) = now();
                break;
            case 3:
                if (slot(1) == 0 && quiet(p, {})) add(2668);
                slot(1) = now();
                break;
            case 2:
                if (slot(0) == 0 && quiet(p, {2668, 2669})) add(2655), add(1197);
                slot(0) = now();
                break;
            default:
                if (quiet(p, {2668, 2669, 2655})) add(2652);
                slot(2) = now();
                break;
        }
        return speak(p);
    }
    const TEAM *opp = opponents(p);
    if (!AiAUDIO_findDefender(opp, nullptr, nullptr, 2, 60)) {
        if (slot(1) == 0 && quiet(p, {})) {
            add(2668);
            speak(p);
        }
        a.commentedPossessor = p;
        slot(1) = now();
        return;
    }
    const PLAYER *k = TEAM_findgoalie(1 - sideOf(p));
    if (!AiAUDIO_findDefender(opp, k, nullptr, 8, 70) && hold() >= 120) {
        if (slot(0) == 0 && quiet(p, {2668, 2669})) {
            add(2655);
            add(1197);
            speak(p);
        }
        a.commentedPossessor = p;
        slot(0) = now();
        return;
    }
    if (p != s_tryingToPassLastDefPlayer) {
        const PLAYER *l = AiAUDIO_findDefender(opp, k, nullptr, 1, 50);
        // l is the last outfield defender: found with the keeper left out, while a second search
        // without both finds nobody. The rule ends the update even when quiet refuses the line.
        if (hold() >= 60 && l && !AiAUDIO_findDefender(opp, l, k, 8, 80)) {
            if (quiet(p, {2652, 2668, 2669, 2655})) {
                add(2680);
                s_tryingToPassLastDefPlayer = p;
                speak(p);
            }
            a.commentedPossessor = p;
            return;
        }
    }
    if (!s_keeperTakingOut && keeperCarryingOut(p)) {
        // The keeper has to be more than 320 out from the penalty line before the line is said;
        // until then the update just ends. Putting possessionStartZ to 0 also keeps
        // keeperCarryingOut from holding for as long as it stays 0.
        if (abs32(z) < penaltyLineZ() - 320) {
            add(2298);
            speak(p);
            a.possessionStartZ = 0;
            s_keeperTakingOut = 1;
            a.commentedPossessor = nullptr;
        }
        return;
    }
    if (keeper(p) && !ownHalf(p) && hold() >= 241) {
        if (p == a.commentedPossessor) return;
        a.commentedPossessor = p;
        a.possessionStartZ = 0;
        add(2289);
        return speak(p);
    }
    if (!inArea(p) && (p->flags & PLAYERFLAG_SLOWED) && !keeper(p) && !defensiveThird(p) && hold() >= 91) {
        if (p == a.commentedPossessor) return;
        a.commentedPossessor = p;
        a.possessionStartZ = 0;
        add(2663);
        return speak(p);
    }
    if (!longRun(p)) return;
    if (keeper(p) || ownHalf(p)) {
        // Cleared so that the run can get its line once he crosses into the attacking half.
        a.commentedPossessor = nullptr;
        return;
    }
    if (longRunPointsDue(p)) {
        // From 181 to 240 ticks he gets just his name, and again after his line has had its turn.
        if (hold() < 241 || p == a.commentedPossessor) return speak(p);
        a.commentedPossessor = p;
        if (inArea(p)) return speak(p);
        const int32_t start = a.possessionStartZ;
        const bool e0 = endOf(p) == 0;
        // The two ends mirror each other. For end 0 a start at -300, in his own half, lists 2666
        // and 210; a start at 200 lists 2660; one at 700 lists neither.
        if (e0 ? start < -48 : start >= 49) add(2666), add(210);
        else if (e0 ? start < 560 : start >= -559) add(2660);
        int32_t up = 0;
        const TEAM &own = Team[sideOf(p)];
        for (uint32_t i = 0; i < own.playerCount && i < TEAM_PLAYERS; ++i)
            if (own.roster[i] && attackingThird(own.roster[i])) ++up;
        // The carrier is in the count, as longRunPointsDue has already placed him in the attacking
        // third.
        if (up >= 7) add(2667);
        return speak(p);
    }
    if (speedOf(p) >= 7 * FX && hold() >= 181 && !attackingThird(p)) AiAUDIO_playerAttributeComment(a.kicker, 9);
}
