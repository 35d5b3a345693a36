// Kick commentary (see the header).
#include "cmn/src/aiaud/aiaudkick.h"

#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudgeo.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mathematics/planar.h"
#include "core/random.h"

using namespace aiaudgeo;

namespace {

// Turns a recorded kick into commentary in two stages. AiAUDIOGEN_startKick stores the kick in
// AiAudio and may arm a delay; AiAUDIOGEN_checkKick then compares the forecast landing with the
// stored kick position and hands over to one of four judges: header, goal kick, clearance or
// cross. The KIND bits are tested against kickType. The DIR codes are compared with the kicker's
// end number, so the two numberings must stay in step.
enum : int32_t {
    KIND_CROSS = 0x4, KIND_HEADER = 0x8, KIND_ATONCE_A = 0x10, KIND_ATONCE_B = 0x20, KIND_FLICK = 0x800,
    DIR_ALONG_POS = 1, DIR_ALONG_NEG = 0, DIR_UNCLEAR = 2,
};

void say(int32_t phrase) { AiAUDIOEVT_spcEvent(phrase, 0); }

// The flight may be judged: a loose ball in play last kicked by the kicker.
bool flightOfKicker() {
    // Once someone holds the ball, another player has kicked it or play has stopped, the stored
    // kick position no longer describes this flight and the check stays silent.
    const AIAUDIO &a = AiAudio;
    return !Ball.possessor && a.kicker && Game.state == 9 && Ball.lastKicker == a.kicker;
}

// The clearance comes down no more than band short of halfway on the
// kicker's side, or beyond it.
bool reachesBand(int32_t zl, int32_t band) {
    // The two tests mirror each other in whole units: with band 400, a kick from the +z side
    // passes at 399 or less, one from the -z side at -399 or more.
    return AiAudio.kickPos[2] > 0 ? zl < band : zl >= 1 - band;
}

// Where a goal kick comes down.
void goalKickZone(int32_t zl) {
    int32_t x = 0, z = 0;
    if (!landing(&x, &z)) return;
    const int32_t hw = Field.halfWidth, hl = Field.halfLength;
    const int32_t hx = hw / 2 + 320;
    const bool wide = abs32(x) > hx;
    const bool plusEnd = AiAudio.kickPos[2] > 0;
    // A ball forecast to go out has no zone, so this branch ends here. It names the kicker's own
    // goal line first, then the touchline, and says nothing when the ball leaves over the far goal
    // line.
    if (forecastOut()) {
        if (plusEnd ? zl > hl : zl < -hl) say(2518);
        else if (abs32(x) > hw) say(2519);
        return;
    }
    const bool beyondHalfway = plusEnd ? zl < 0 : zl > 0;
    // The short band is 1280 deep at the +z end and 1440 at the -z end.
    const bool nearGoal = plusEnd ? zl > hl - 1280 : zl < 1440 - hl;
    if (beyondHalfway) {
        if (wide) say(2524);
        else say(random() % 100u < 40 ? 2522 : 2517);
    } else if (nearGoal) {
        say(wide ? 2525 : 2520);
    } else {
        say(wide ? 2523 : 2522);
    }
}

// The header sequence and the high ball.
void headerCheck(int32_t rough, int32_t checkState, int32_t e) {
    AIAUDIO &a = AiAudio;
    // Cleared before the early returns, so the flags that startKick set are gone even when no
    // phrase follows.
    a.kickFlagA = a.kickFlagB = 0;
    if (ballHeight() < 104 || checkState == DIR_UNCLEAR || forecastOut() || forecastGoal()) return;
    if (!attackingThird(a.kicker) && rough >= 192 && AiAUDIO_playerAttributeComment(a.kicker, 8)) return;
    // The first match wins: the phase found by startKick outranks direction, direction outranks
    // style, and the place on the pitch decides last.
    if (a.kickPhase == 3) say(2467);
    else if (a.kickPhase == 4) say(2462);
    else if (checkState == e) say(2464);
    else if (a.kickStyle == 1) say(2463);
    else if (attackingThird(a.kicker)) say(2465);
    else say(inArea(a.kickPos) ? 2466 : 2464);
}

// A kick from deep: the keeper's long ball or an outfield clearance.
void clearance(int32_t zl) {
    AIAUDIO &a = AiAudio;
    if (ballHeight() < 128 || forecastOut()) return;
    if (keeper(a.kicker)) {
        if (ConMan.ballAction != 8 && reachesBand(zl, 400)) {
            CONMAN_updateBallAction(7);
            say(2288);
        }
        return;
    }
    int32_t phrase = -1;
    // The tests run from the narrowest place to the widest, and the band shrinks with them: from
    // in front of goal a landing 1100 short of halfway is enough, from elsewhere it must be under
    // 400.
    if (abs32(a.kickPos[0]) < 400 && abs32(a.kickPos[2]) >= Field.halfLength - 80 && reachesBand(zl, 1120))
        phrase = 1576;
    else if (inArea(a.kickPos) && reachesBand(zl, 800))
        phrase = 1575;
    else if (reachesBand(zl, 400))
        phrase = 1574;
    if (phrase < 0) return;
    // The points and the ball action come with the clearance itself,
    // whether or not its line is heard.
    CONMAN_setPlayerPerformance(2, 1, a.kicker);
    CONMAN_updateBallAction(7);
    say(phrase);
}

void cross(int32_t zl, int32_t checkState, int32_t e) {
    AIAUDIO &a = AiAudio;
    const PLAYER *k = a.kicker;
    const int32_t action = ConMan.ballAction;
    int32_t lx = 0, lz = 0;
    // The cheap refusals come first; landing() must succeed before lz means anything. The landing
    // must also lie beyond the last 80 units before a goal line, and nothing may be speaking or
    // queued, because the lists are rebuilt below.
    if (!(a.kickType & KIND_CROSS) || !attackingHalf(k) || a.phrases.speaking || a.phrases.queuedBehind ||
        keeper(k) || abs32(pos(k)[2]) < Field.halfLength / 8 || action == 2 || action == 3 || action == 5 ||
        ballHeight() < 16 || !landing(&lx, &lz) || checkState == e || abs32(zl) <= Field.halfLength - 80 ||
        inArea(k))
        return;
    // The lists are emptied first, so the pick at the end is made among this cross's candidates:
    // one for each dribble bit set, plus one chosen by the distance from goal.
    AiAUDIOEVT_initEventLists();
    a.phrases.silenceTime = 120;
    if (a.dribbleMove & 0x80) AiAUDIOEVT_addEvent(2674, 1);
    if (a.dribbleMove & 0x100) AiAUDIOEVT_addEvent(2673, 1);
    if (a.dribbleMove & 0x200) AiAUDIOEVT_addEvent(2672, 1);
    AiAUDIOEVT_addEvent(AiAUDIOGEN_getDistFromOppNet(k) < 2160 ? 2676 : 2675, 1);
    AiAUDIOEVT_pickEvents(0);
}

}  // namespace

void AiAUDIOGEN_startKick(const PLAYER *kicker, int32_t kind) {
    if (!kicker) return;
    AIAUDIO &a = AiAudio;
    PLAYER *p = const_cast<PLAYER *>(kicker);
    const uint32_t k = static_cast<uint32_t>(kind);
    a.prevKicker = a.kicker;
    a.kicker = p;
    a.kickType = k;
    a.kickCallback = nullptr;
    a.kickDelay = 0;
    a.dribbleMove = 0;
    for (int32_t i = 0; i < 3; ++i) a.kickPos[i] = pos(p)[i];
    a.kickTime = now();
    const PLAYER *nearest = player_closest_to_ball(opponents(p), 255);
    a.kickFlagA = a.kickFlagB = 0;
    a.kickPhase = 0;
    // This compares the whole kind, not the header bit, so a run of headers keeps its style and
    // start time only while every kick is exactly kind 8.
    if (k != 8) {
        a.kickStyle = a.lastKickStyle = 0;
        a.kickStartTime = 0;
    }
    if (attackingHalf(p)) {
        // These kinds speak and leave with kickDelay 0 and no callback, so no later check follows.
        if (k & KIND_ATONCE_A) return say(2469);
        if (k & KIND_ATONCE_B) return say(2471);
    }
    if (k & KIND_HEADER) {
        CONMAN_updateBallAction(1);
        // The phase must be worked out before the next lines overwrite the last style and start
        // time. With a last style of 1, a header 31 ticks after the previous one gets phase 3 or
        // 4; after 30 ticks it stays 0.
        if (now() - a.kickStartTime >= 31 && a.lastKickStyle != 0) a.kickPhase = a.kickStyle == 2 ? 3 : 4;
        a.kickDelay = 20;
        a.lastKickStyle = a.kickStyle;
        a.kickStartTime = now();
    } else if (k & KIND_FLICK) {
        a.kickType = 8;
        CONMAN_updateBallAction(1);
        a.kickFlagA = 1;
        // A flick forecast to score or go out is flagged instead of spoken. Its delay stays 0, so
        // checkKick is not armed for it.
        if (forecastGoal() || forecastOut()) a.kickFlagB = 1;
        else say(2460);
    } else if (defensiveThird(p) && abs32(a.kickPos[2]) > Field.halfLength - 1264) {
        // An outfield player's kick is followed up only with an opponent within 400 units of the
        // ball; a keeper's is followed up regardless.
        if (keeper(p) || (nearest && PLAYER_getDistToBall(nearest) < 401)) a.kickDelay = 45;
    } else if ((k & KIND_CROSS) && attackingHalf(p)) {
        a.kickDelay = 6;
    }
    if (a.kickDelay) a.kickCallback = AiAUDIOGEN_checkKick;
}

void AiAUDIO_getKickDistance(int32_t out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    int32_t x = 0, z = 0;
    // The zeros written above stand when there is nothing to measure, so callers need no separate
    // failure result.
    if (!flightOfKicker() || !landing(&x, &z)) return;
    const int32_t to[3] = {x, 0, z};
    DISTANGLE d{};
    out[0] = getroughdist(AiAudio.kickPos, to, &d);
    out[1] = d.dx;
    out[2] = d.dz;
}

int32_t AiAUDIOGEN_checkKick() {
    AIAUDIO &a = AiAudio;
    if (!flightOfKicker()) return 1;
    int32_t d[4];
    AiAUDIO_getKickDistance(d);
    // Start plus dz gives the landing's z on the pitch. Without a landing dz is 0, and this is
    // simply the kick's own z.
    const int32_t zl = a.kickPos[2] + d[2];
    int32_t state = DIR_UNCLEAR;
    // A direction needs a flight more along the pitch than across it and at least 321 long in z:
    // dx 100, dz 500 gives 1, dz -500 gives 0, dz 320 stays unclear.
    if (abs32(d[1]) < abs32(d[2]))
        state = abs32(d[2]) < 321 || d[0] < 160 ? DIR_UNCLEAR : d[2] > 0 ? DIR_ALONG_POS : DIR_ALONG_NEG;
    a.kickCheckState = static_cast<uint32_t>(state);
    const int32_t e = endOf(a.kicker);
    // Order matters: a header is judged as a header wherever it was made, and a goal kick is
    // caught before the clearance test, which its deep position could also pass.
    if (a.kickType & KIND_HEADER) {
        headerCheck(d[0], state, e);
    } else if (ConMan.ballAction == 8) {
        goalKickZone(zl);
    } else if (defensiveThird(a.kicker) && abs32(a.kickPos[2]) > Field.halfLength - 1104 && ConMan.ballAction != 3) {
        clearance(zl);
    } else {
        cross(zl, state, e);
    }
    return 1;
}
