// Tackle commentary (see the header).
#include "cmn/src/aiaud/aiaudtkl.h"

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudgeo.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "core/random.h"

using namespace aiaudgeo;

namespace {

// Turns a tackle that ended without a foul into performance points and commentary. The tackle's
// facts are read from AiAudio and run through ordered cases that collect candidate lines in list
// 1; an early case returns before later ones can add to it. Two endings exist: pick() chooses from
// the lists straight away, while tail() first throws the candidates out if a phrase is playing or
// queued. Times stamped here feed the quiet-period test that holds back later lines.
void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, 1); }
bool chance(uint32_t percent) { return random() % 100u < percent; }

// Lines of an attacking move that a won tackle cuts into.
bool attackingMoveLine(uint16_t id) {
    static const uint16_t lines[] = {2655, 2652, 2659, 2657, 2660, 2666, 2559,
                                     2556, 2558, 2560, 2562, 2561, 2680, 2668};
    for (uint16_t l : lines)
        if (l == id) return true;
    return false;
}

bool rain() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o && o->DerivedWeather == 2;
}

// The closing step: the lines are heard only over silence.
void tail() {
    AIAUDIO &a = AiAudio;
    // Candidates are discarded, not kept for later, so a stale tackle line cannot come out once
    // the current phrase ends.
    if (a.phrases.speaking || a.phrases.queuedBehind) {
        AiAUDIOEVT_initEventLists();
        return;
    }
    // The times are set only if a line is waiting; an empty list must not start a quiet period.
    if (AiAUDIOEVT_samplesInPhraseList(1)) {
        a.phrases.silenceTime = 120;
        a.lastFoulSpeechTime = now();
    }
    AiAUDIOEVT_pickEvents(0);
}

void pick() { AiAUDIOEVT_pickEvents(0); }
bool quietFor301() { return !within(AiAudio.lastFoulSpeechTime, 301) && !within(AiAudio.passTimeB, 301); }

}  // namespace

void AiAUDIOGEN_tackleNoFoul() {
    AIAUDIO &a = AiAudio;
    PLAYER *t = a.tackler, *v = a.tackled;
    if (!t || !v || a.foulInProgress) return;
    // How near the tackled player is: the nearest of his side to the tackler.
    int32_t dist = 0;
    // The distance belongs to whichever player was found, so it says something about v only when
    // nearest is v. If a team-mate is nearer, close and near are both false.
    const PLAYER *nearest = player_closest_to(pos(t), &Team[sideOf(v)], 255, &dist);
    const bool close = nearest == v && dist < 145;
    const bool near = nearest == v && dist >= 145 && dist < 225;
    const int32_t outcome = a.tackleOutcome, severity = a.tackleSeverity, kind = a.tackleKind;
    const bool won = outcome == 5 || outcome == 6;
    const bool hadBall = a.tackledHadBall != 0;
    const bool lastMan = Team[sideOf(t)].lastMan == t;

    // Points are given ahead of the filters below, so a tackle that gets no commentary still
    // counts.
    if (outcome == 6) {
        CONMAN_setPlayerPerformance(1, 1, t);
        if (defensiveThird(v)) CONMAN_setPlayerPerformance(-1, 0, v);
    }
    // Returns before the lists are cleared, so candidates already waiting there stay.
    if ((inArea(v) || inArea(t)) && outcome < 5 && severity < 3) return;
    AiAUDIOEVT_initEventLists();
    // This line stands alone and goes through pick(), so a phrase already playing does not discard
    // it here.
    if (severity == 3 && !a.tackledSlowed) {
        add(3151);
        a.lastFoulSpeechTime = now();
        return pick();
    }
    if (won) {
        // The tackler is remembered before the next filter, which may end the method without a
        // word.
        if (keeper(v)) a.tackleSpeechA = t;
        else if (defensiveThird(v) && outcome == 6) a.tackleSpeechB = t;
    }
    const int32_t *tp = pos(t);
    // No line when the ball is forecast to go in or out, when the tackler is within 160 units of a
    // boundary, or when a keeper is involved.
    if (forecastGoal() || forecastOut() || abs32(tp[2]) >= Field.halfLength - 160 ||
        abs32(tp[0]) >= Field.halfWidth - 160 || keeper(v) || keeper(t))
        return;
    const bool playing = a.phrases.speaking != 0, queued = a.phrases.queuedBehind != 0;
    // The cut-in is posted directly because tail() would drop it while a phrase is speaking. It
    // needs an empty queue and a last phrase from the attacking-move table.
    if (v == a.commentedPossessor && won && !inArea(t) && playing && !queued &&
        attackingMoveLine(a.phrases.lastPhraseId)) {
        AiAUDIOEVT_initEventLists();
        a.phrases.silenceTime = 120;
        AiAUDIOEVT_spcEvent(2410, 0);
        return;
    }
    if (won) {
        // 2461 is a line this method adds further down for an unfinished tackle, so 2410 follows
        // it up once the ball is won.
        if (playing && !queued && !inArea(t) && a.phrases.lastPhraseId == 2461) {
            add(2410);
            return pick();
        }
        if (inArea(t)) {
            // Stamped even when no line is added, as with outcome 5 in the attacking third.
            a.lastFoulSpeechTime = now();
            if (attackingThird(t)) {
                if (outcome == 6) add(3144);
            } else if (defensiveThird(t)) {
                add(outcome == 6 ? 3147 : 2653);
            }
            return pick();
        }
    }
    // The limit is mirrored by end: a side attacking +z must have started below 320, one attacking
    // -z above -320. A start at 400 fails for the first.
    if (v == a.commentedPossessor &&
        (endOf(v) == 0 ? a.possessionStartZ < 320 : a.possessionStartZ > -320)) {
        if (outcome == 6) return add(3162), pick();
        if (outcome == 5) return add(3140), pick();
    }
    if (outcome == 6 && attackingThird(t) && AiAUDIO_playerAttributeComment(t, 2)) return;
    // There is no return after this block, so a hard tackle can gather more candidates from the
    // cases below.
    if (severity >= 2) {
        if (!hadBall) {
            add(kind != 0 ? 3158 : 3159);
        } else if (won) {
            add(kind != 0 ? 3142 : 3143);
        } else {
            if (kind != 0) add(3160);
            else add(1410), add(1557);
            if (a.foulCount >= 15 && GameTime.periodIndex != 0) add(1411);
        }
    }
    // The chance comes last, so no random number is drawn unless the facts already fit.
    if (severity == 0 && outcome == 4 && hadBall && close && chance(60)) {
        add(2461);
        return tail();
    }
    if (severity < 2 && kind == 0 && won) {
        if (attackingThird(v) && lastMan) add(3152);
        else add(3161), add(3139);
        return tail();
    }
    if (severity == 0 && outcome >= 1 && outcome <= 3 && hadBall && Game.possessionTicks >= 61) {
        // Added ahead of the quiet-period test, so the last-man line remains a candidate even when
        // the ordinary ones are held back.
        if (close && attackingThird(v) && lastMan) add(3153);
        if (!quietFor301()) return tail();
        if (kind == 0) {
            if (close) {
                if (outcome == 3 && defensiveThird(v)) add(15);
                else if (outcome == 2 && defensiveThird(v)) add(16);
                else add(3157);
                if (rain() && chance(40)) add(1409);
            } else if (near) {
                add(3156);
            }
            if (close && !defensiveThird(v)) add(3155);
        }
        if (close && attackingThird(v)) add(1563), add(204);
        return tail();
    }
    if (outcome == 5) {
        add(3139);
        if (attackingThird(v) && lastMan) add(3152);
        return tail();
    }
    if (outcome == 6) {
        if (attackingThird(v) && lastMan) add(3154);
        if (severity < 2) {
            if (attackingThird(v)) {
                int32_t back = 0;
                const TEAM &s = Team[sideOf(t)];
                // Counts the tackler's own side in its defensive third, skipping empty roster
                // slots; seven or more make 1584 possible.
                for (uint32_t i = 0; i < s.playerCount && i < TEAM_PLAYERS; ++i)
                    if (s.roster[i] && defensiveThird(s.roster[i])) ++back;
                if (back >= 7 && chance(30)) add(1584);
                add(3148);
                add(1579);
                if (GameTime.periodIndex != 0 && AIstats.goals[sideOf(v)] == 0) add(209);
            } else if (defensiveThird(v)) {
                add(3145);
            } else {
                if (abs32(pos(v)[0]) >= Field.halfWidth - 352) add(3149);
                if (quietFor301()) {
                    add(3146);
                    add(3141);
                    if (kind == 1) add(3135);
                }
            }
        }
    }
    tail();
}
