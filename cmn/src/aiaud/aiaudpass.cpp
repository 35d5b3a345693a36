// Pass and interception commentary (see the header).
#include "cmn/src/aiaud/aiaudpass.h"

#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudgeo.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "core/random.h"

using namespace aiaudgeo;

namespace {

// Some rules test a bit with &, others compare the whole kickType, so 0x202 passes a KIND_2 test
// but is not the plain kind 2 that the passing-move rules ask for.
enum : uint32_t { KIND_1 = 0x1, KIND_2 = 0x2, KIND_DIST = 0x200, KIND_400 = 0x400 };

// The points walk's own passing-move count, kept from the match facts
// (the commentary's passCount is also cleared by what was said).
uint16_t s_factPassCount = 0;
uint32_t s_factPassTime = 0;

int32_t say(int32_t phrase) { return AiAUDIOEVT_spcEvent(phrase, 0); }
void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, 1); }
bool listEmpty() { return AiAUDIOEVT_samplesInPhraseList(1) == 0; }
int32_t pickPass() {
    if (listEmpty()) return 0;
    if (!AiAUDIOEVT_pickEvents(0)) return 0;
    AiAudio.passTimeB = now();
    return 1;
}

// The pass from the kick position to the receiver.
struct PASS {
    int32_t d, dx, dz;
    bool along, forward;
};
// Measures from where the ball was kicked to where the receiver stands now, not from the passer's
// present place. The pass is along when its z part outweighs its x part: dx 200 with dz -800 is
// along, and forward only for a passer whose end is not 0.
PASS measure(const PLAYER *passer, const PLAYER *receiver) {
    DISTANGLE r{};
    PASS p{};
    p.d = getroughdist(AiAudio.kickPos, pos(receiver), &r);
    p.dx = r.dx;
    p.dz = r.dz;
    p.along = abs32(p.dx) < abs32(p.dz);
    p.forward = endOf(passer) == 0 ? p.dz > 0 : p.dz < 0;
    return p;
}
bool keeperBackPass(const PLAYER *r) { return keeper(r) && Team[sideOf(r)].backPass; }
int32_t lead(const PLAYER *p) { return AIstats.goals[sideOf(p)] - AIstats.goals[1 - sideOf(p)]; }
bool quietSince(uint32_t ticks) {
    return !within(AiAudio.lastFoulSpeechTime, ticks) && !within(AiAudio.passTimeB, ticks);
}

// The performance points and ball actions of the pass to a team-mate,
// from the facts of the pass alone: the rules that carry them, in the
// order of the pass tree, without the tree's exits on what was said.
void ownTeamPoints(const PLAYER *p, const PLAYER *r, const PASS &m) {
    const int32_t prev = ConMan.prevBallAction;
    // Repeats the entry test of passOwnTeam, so points go to the same receptions the commentary
    // treats as passes. A change to the distances or the order of exits there needs the same
    // change here.
    if (m.d < 81 || Ball.lastPossessor != p || ConMan.looseTime >= 121) return;
    if (keeperBackPass(r)) return;
    if (keeper(p) || keeper(r)) return;
    if (attackingThird(r)) {
        if (inArea(r)) {
            CONMAN_setPlayerPerformance(3, 0, p);
            if (prev != 2 && prev != 3 && prev != 5 && AiAUDIOGEN_fromACross(p, r) &&
                (prev == 0 || prev == 1 || prev == 6))
                CONMAN_updateBallAction(10);
            return;
        }
        if (m.d >= 1441) {
            CONMAN_setPlayerPerformance(1, 0, p);
            if (prev == 5 || !attackingThird(p)) return;
        }
    }
    if (defensiveThird(p) && attackingHalf(r) && m.d >= 1121) return;
    if (AiAudio.kickType & KIND_400) {
        CONMAN_setPlayerPerformance(1, 0, p);
        return;
    }
    if (AiAudio.kickType != 2) return;
    // The passing move, counted as the commentary counts it.
    if (defensiveThird(r)) s_factPassCount = 0;
    else if (s_factPassCount == 0 || within(s_factPassTime, 300)) ++s_factPassCount, s_factPassTime = now();
    else s_factPassCount = 0;
    if (s_factPassCount >= 3 && m.d >= 288 && !inArea(r)) CONMAN_setPlayerPerformance(1, 0, p);
    if (!defensiveThird(r) && m.along && m.forward && m.d >= 1600) CONMAN_setPlayerPerformance(2, 0, p);
}

// The passing-move lines of a kind-2 pass.
int32_t passingMove(const PLAYER *p, const PLAYER *r, PASS &m) {
    AIAUDIO &a = AiAudio;
    if (defensiveThird(r)) a.passCount = 0;
    else if (a.passCount == 0) a.passCount = 1, a.passTimeC = now();
    else if (within(a.passTimeC, 300)) ++a.passCount, a.passTimeC = now();
    else a.passCount = 0;
    // passChain runs on through slow passes and receptions in the defensive third, which reset
    // passCount; passOppTeam clears it when the ball is lost.
    ++a.passChain;
    if (a.passChain >= 3 && m.d >= 288 && !inArea(r) && lead(p) >= 2) AiAUDIOSFX_crowdEvent(11);
    // The threshold is drawn afresh for each pass, 3 to 5, and the draw stands first, so a random
    // number is used up even when the other tests fail. Unlike the quietSince tests, this one
    // wants a pass line within the last 300 ticks: the move's line follows up an earlier one.
    if (a.passCount >= 3 + random() % 3u && m.d >= 288 && !inArea(r) && within(a.passTimeB, 300)) {
        add(2560);
        if (AiAUDIOEVT_pickEvents(0)) {
            a.passTimeB = now();
            return 1;
        }
    }
    if (!defensiveThird(r)) {
        if (m.along && m.forward) {
            if (!quietSince(300) || m.d < 961) return 0;
            if (m.d >= 1600) add(2558);
            else if (m.d >= 1120) add(PASS_getRoughChance(p, r, &m.d) == 0 ? 2559 : 2556);
            else add(2556);
            if (m.d >= 1120) a.passTime = now();
        } else if (abs32(m.dz) < 160 && abs32(m.dx) >= 960) {
            // A switch of play: the ball went nearly straight across and the two players stand on
            // opposite flanks, each more than 160 from the middle. With x at 500 and -500 it
            // counts; with 1100 and 100 it does not, however far the ball travelled.
            const int32_t px = pos(p)[0], rx = pos(r)[0];
            if ((px >= 161 && rx < -160) || (px < -160 && rx >= 161)) add(2568);
        }
    }
    return pickPass();
}

}  // namespace

void AiAUDIOGEN_initPass() {
    s_factPassCount = 0;
    s_factPassTime = 0;
}

// Routes a reception to the team-mate or the opponent rules. Every return before that choice
// leaves kicker as it was, so the same kick can still be judged on a later call.
int32_t AiAUDIOGEN_playerPass(const PLAYER *receiver) {
    AIAUDIO &a = AiAudio;
    const PLAYER *k = a.kicker;
    const int32_t prev = ConMan.prevBallAction;
    if (a.foulInProgress || prev == 1 || prev == 7 || prev == 8 || Game.state != 9 || k == receiver) return 0;
    if (!receiver) return 0;
    const PLAYER *last = Ball.lastPossessor;
    // A loose ball after a save: with no kicker or possessor known, or a keeper as last possessor,
    // an outfield player in either area soon after the save gets his line here. Otherwise the
    // normal route goes on.
    if (!k || !last || keeper(last)) {
        if (within(a.lastSaveTime, 241) && inArea(receiver) && !keeper(receiver)) {
            if (defensiveThird(receiver)) return say(2653);
            if (attackingThird(receiver)) return say(2654);
        }
    }
    if (prev == 2 || prev == 3 || prev == 5) k = last;
    if (!k || Ball.lastPossessor != k) return 0;
    // kicker must still be set during these calls, as passOwnTeam reads it to choose the cross
    // line. It is then moved to prevKicker even when the result is 0.
    const int32_t result =
        sideOf(k) == sideOf(receiver) ? AiAUDIOGEN_passOwnTeam(k, receiver) : AiAUDIOGEN_passOppTeam(k, receiver);
    a.prevKicker = a.kicker;
    a.kicker = nullptr;
    return result;
}

int32_t AiAUDIOGEN_passOwnTeam(const PLAYER *p, const PLAYER *r) {
    AIAUDIO &a = AiAudio;
    if (!p || !r) return 0;
    PASS m = measure(p, r);
    ownTeamPoints(p, r, m);
    const int32_t prev = ConMan.prevBallAction;
    if (m.d < 81 || Ball.lastPossessor != p || ConMan.looseTime >= 121) return 0;
    if (keeperBackPass(r)) {
        say(2545);
        return 1;
    }
    if (keeper(p)) {
        // A keeper's kick is spoken of only with KIND_DIST set and from 560 on. A ball of 1,700
        // gets 2301 if it goes along the pitch and 2299 if it goes across.
        if (!(a.kickType & KIND_DIST)) return 0;
        if (m.d >= 1600 && m.along) return say(2301), 1;
        if (m.d >= 560) return say(2299), 1;
        return 0;
    }
    if (keeper(r)) return 0;
    if (attackingThird(r)) {
        // Slots 4 to 6 record by which action the ball came into the attacking third, stamped even
        // when no line follows.
        if (prev == 2) a.passChainTimes[4] = now();
        else if (prev == 3) a.passChainTimes[5] = now();
        else if (prev == 5) a.passChainTimes[6] = now();
        if (inArea(r)) {
            // 2654 is the general line. Only a cross by a known kicker after action 0, 1 or 6 gets
            // as far as the kick kind; KIND_1 wins when both bits are set, and with neither the
            // general line stays.
            int32_t phrase = 2654;
            if (prev == 2) phrase = 2509;
            else if (prev == 3) phrase = 2654;
            else if (prev == 5) phrase = 2536;
            else if (!AiAUDIOGEN_fromACross(p, r)) phrase = 2654;
            else if (prev != 0 && prev != 1 && prev != 6) phrase = 2654;
            else if (!a.kicker) phrase = 2654;
            else if (a.kickType & KIND_1) phrase = 2552;
            else if (a.kickType & KIND_2) phrase = 2553;
            return say(phrase);
        }
        if (m.d >= 1441) {
            if (prev == 5) return say(2537);
            if (!attackingThird(p)) {
                // The opponent nearest the ball stands for the defence: the receiver is free when
                // that opponent is at least 401 away. With no opponent found, free stays false and
                // 2562 is used.
                const PLAYER *o = player_closest_to_ball(opponents(p), 0);
                bool free = false;
                if (o) {
                    const int32_t *op = pos(o), *rp = pos(r);
                    free = roughhypot(op[0] - rp[0], op[2] - rp[2]) >= 401;
                }
                return say(free ? 2561 : 2562);
            }
            if (AiAUDIOGEN_getDistFromOppNet(r) < 1584 && AIAUDIO_CallPlayerName(r, 1)) return 1;
        }
    }
    if (defensiveThird(p) && attackingHalf(r) && m.d >= 1121) return say(2554);
    if (a.kickType & KIND_400) {
        say(2454);
        a.passTimeB = now();
        return 1;
    }
    if (!attackingThird(r) && m.along && m.forward && m.d >= 1121 && AiAUDIO_playerAttributeComment(p, 4)) {
        a.passTimeB = now();
        return 1;
    }
    // Has to come before any add, since listEmpty and pickPass judge by what list 1 holds.
    AiAUDIOEVT_initEventLists();
    if (a.kickType == 2) return passingMove(p, r, m);
    if (!quietSince(300)) return 0;
    if ((a.kickType & KIND_1) && attackingHalf(r) && !inArea(r)) {
        if (m.along && m.forward && m.d >= 1120) add(2563);
        if (listEmpty() && a.chestControl) add(2459);
    }
    return pickPass();
}

// Counts opponents within a radius around each end of the pass, and the radii grow with its
// length: at 400 they are 112 round the passer and 160 round the receiver, at 1,000 they reach the
// caps of 288 and 384, and at 100 both stay at 48.
int32_t PASS_getRoughChance(const PLAYER *passer, const PLAYER *receiver, const int32_t *dist) {
    const int32_t *pp = pos(passer), *rp = pos(receiver);
    const int32_t d = dist ? *dist : roughhypot(rp[0] - pp[0], rp[2] - pp[2]);
    int32_t rP = d - 288, rR = d - 240;
    if (rP < 48) rP = 48;
    if (rR < 48) rR = 48;
    if (rP > 288) rP = 288;
    if (rR > 384) rR = 384;
    int32_t chance = 2;
    const TEAM *opp = opponents(passer);
    for (uint32_t i = 0; i < opp->playerCount && i < TEAM_PLAYERS && chance != 0; ++i) {
        const PLAYER *q = opp->roster[i];
        if (!q) continue;
        const int32_t *qp = pos(q);
        const int32_t dP = roughhypot(qp[0] - pp[0], qp[2] - pp[2]);
        const int32_t dR = roughhypot(qp[0] - rp[0], qp[2] - rp[2]);
        // An opponent near both ends counts once, at the passer. He costs 1, or 2 when he is
        // closer than 48 and the direction to him is not 1.
        if (dP < rP) {
            --chance;
            if (dP < 48 && PLAYER_getDirectionTo(passer, q, nullptr) != 1) --chance;
        } else if (dR < rR) {
            --chance;
            if (dR < 48 && PLAYER_getDirectionTo(receiver, q, nullptr) != 1) --chance;
        }
    }
    return chance;
}

namespace {
// An angle of 1,024 to the turn as a signed value in -511 .. 512.
int32_t signedAngle(int32_t dx, int32_t dz) {
    int32_t a = intatan(dx, dz) & 1023;
    if (a > 512) a -= 1024;
    return a;
}
}  // namespace

int32_t AiAUDIOGEN_ballIntercepted(const PLAYER *interceptor, const PLAYER *passer, int32_t dx, int32_t dz) {
    if (!interceptor || !passer) return 0;
    const int32_t a0 = signedAngle(dx, dz);
    int32_t best = 99999;
    const TEAM &t = Team[sideOf(passer)];
    const int32_t iz = abs32(pos(interceptor)[2]);
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        const PLAYER *q = t.roster[i];
        // A target has to lie beyond the interceptor, at least 96 further from the halfway line,
        // or the ball could not have been on its way to him.
        if (!q || abs32(pos(q)[2]) - iz < 96 || keeper(q) || q == passer || !attackingThird(q)) continue;
        DISTANGLE r{};
        const int32_t d = getroughdist(AiAudio.kickPos, pos(q), &r);
        if (d < 97 || d > 2399) continue;
        // Not wrapped: a bearing either side of the half turn counts as far apart.
        const int32_t diff = abs32(signedAngle(r.dx, r.dz) - a0);
        if (diff < best) best = diff;
    }
    // 114 of 1,024 is about 40 degrees. With no target found best is still 99999, which gives 0.
    return best < 114 ? 1 : 0;
}

int32_t AiAUDIOGEN_passOppTeam(const PLAYER *p, const PLAYER *i) {
    AIAUDIO &a = AiAudio;
    // The ball has changed sides, so the marks of the attack are cleared before any return, also
    // when no line follows.
    a.passCount = a.passChain = 0;
    for (uint32_t &t : a.passChainTimes) t = 0;
    a.lastLooseBallTime = 0;
    a.commentedPossessor = nullptr;
    a.possessionMark = 0;
    s_factPassCount = 0;
    if (!p || !i) return 0;
    const PASS m = measure(p, i);
    const int32_t prev = ConMan.prevBallAction;
    if (m.d < 81 || ConMan.looseTime >= 121 || keeper(i)) return 0;
    const PLAYER *near = player_closest_to_ball(&Team[sideOf(p)], 255);
    const bool home = sideOf(i) == 0;
    if (AiAUDIOGEN_getDistFromOppNet(i) < 1825) AiAUDIOSFX_crowdEvent(home ? 23 : 22);
    if (attackingThird(i) && inArea(i)) return say(2654);
    if (defensiveThird(i)) {
        const bool nearBall = near && PLAYER_getDistToBall(near) < 609;
        if (nearBall && inArea(i)) AiAUDIOSFX_crowdEvent(home ? 27 : 26);
        if (inArea(i)) {
            if (prev != 2 && CONMAN_saveFromACross(p, a.kickPos, i)) return say(1578);
            if (near && PLAYER_getDistToBall(near) < 720)
                return say((a.kickType & KIND_2) && m.d >= 320 && AiAUDIOGEN_ballIntercepted(i, p, m.dx, m.dz)
                               ? 1582
                               : 1590);
            if (prev == 2) return say(1590);
        }
    }
    if (keeper(p) && defensiveThird(p) && attackingThird(i)) {
        a.passChainTimes[7] = now();
        if (!inArea(i)) say(a.kickType & KIND_DIST ? 2300 : 2290);
        return 1;
    }
    const PLAYER *last = Ball.lastPossessor;
    if (!last || keeper(last) || sideOf(last) == sideOf(i)) return 0;
    if (prev == 5 && !inArea(i)) return say(2528), 1;
    if (keeper(p)) return 0;
    AiAUDIOEVT_initEventLists();
    if (prev == 2) {
        if (!inArea(i)) {
            add(2489);
            CONMAN_setPlayerPerformance(-1, 0, p);
        }
    } else if (prev != 3 && prev != 5) {
        // No return above depends on whether a line was really spoken, so the points here still
        // follow from the match facts.
        CONMAN_setPlayerPerformance(2, 1, i);
        CONMAN_setPlayerPerformance(-1, 0, p);
        if ((a.kickType & KIND_2) && m.d >= 641 && AiAUDIOGEN_ballIntercepted(i, p, m.dx, m.dz)) {
            add(defensiveThird(i) ? 1581 : 1580);
        } else if ((a.kickType & KIND_2) && !attackingHalf(p) && m.d >= 1280 && m.along && !inArea(i)) {
            add(2565);
        } else if (attackingThird(i)) {
            add(1588);
        } else if (defensiveThird(i)) {
            if (near && PLAYER_getDistToBall(near) < 720) add(1589);
        } else if (quietSince(361) && m.d >= 481 && GameTime.periodSecs != 0 && AiAUDIO_scaledPeriodClock() >= 301) {
            add(1591);
            add(1587);
        }
    }
    if (quietSince(241) && a.chestControl && attackingHalf(i) && !inArea(i)) add(2459);
    return pickPass();
}
