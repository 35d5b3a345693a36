// Save commentary (see the header).
//
// K the keeper, A the save class, D the difficulty class; S the shooter:
// the ball's last player, or when that is K or nobody, the last of K's
// opponents who touched the ball; P the carrier when the save is reported
// (null for a loose ball).  A main line that needs K to hold the ball, or
// needs a loose ball, ends the whole commentary when that does not hold:
// nothing is spoken, the crowd does not react and the marks stay.
#include "cmn/src/aiaud/aiaudsave.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/QuroList.h"
#include "core/random.h"

namespace {

// Turns one goalkeeper save into spoken lines, performance points and a crowd reaction.
// AiAUDIOGEN_goalieSave fills a SAVE record and passes it through mainLine, followUps, colour and
// situation, which queue line ids in numbered event lists; AiAUDIOEVT_pickEvents is called once
// the lists are filled. The order matters, because earlier stages set flags in the record that
// silence or narrow the later ones. The marks of the previous save live in AiAudio and in two
// statics here, and each is read before the current save overwrites it.
enum : int32_t { FX = 1 << 16, SHOOTOUT_DONE = 0x20 | 0x04, BALLFLAG_KEEPERSTOP = 0x2, POI_SAVES = 8 };

// The keeper side's save count at the last save, and whether the ball
// stayed in play after it; a new match starts afresh.
uint32_t s_savesLastTime = 0;
// Read by followUps before it is rewritten there, so it describes the previous commented save. A
// save whose main line stops the commentary leaves it as it was.
uint32_t s_lastSaveBackIn = 0;

// Unsigned, so that the difference taken in within stays correct across a timer wrap. The limit
// there is exclusive: with a mark of 100 and a window of 180, timer 279 is inside and 280 is not.
uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
// A mark of 0 was never set (or was cleared).
bool within(uint32_t tick, uint32_t ticks) { return tick != 0 && now() - tick < ticks; }
bool chance(uint32_t p) { return random() % 100u < p; }
void add(int32_t id, int32_t list) { AiAUDIOEVT_addEvent(id, list); }
int32_t listCount(int32_t list) { return AiAUDIOEVT_samplesInPhraseList(list); }
int32_t speechLanguage() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? o->InternalSpeechLanguage : 0;
}
const ACTOR *actorOf(const PLAYER *p) { return p ? p->actor : nullptr; }
// An offset of -1 means the forecast has no such moment. Other offsets are made relative to
// forecastClock before the lookup, and a negative result counts as no.
bool forecastIn(int32_t offset) {
    return offset != -1 && BALL_getForecastRecordFromTime(&Ball.forecast, offset - Ball.forecastClock) >= 0;
}
bool inArea(const PLAYER *p) { return FIELD_inpenaltyarea(PLAYER_position(p)) != 0; }

// The shooter: the ball's last player, else K's opponents' last touch.
const PLAYER *shooterOf(const PLAYER *k) {
    // The last player may be one of the keeper's own side; goalieSave relies on that to recognise
    // a back pass, so the team is not filtered here.
    const PLAYER *s = Ball.lastPossessor;
    if (s && s != k) return s;
    const int32_t opp = 1 - (k->team & 1);
    if (const CONMANTOUCH *t = CONMAN_getLatestTouch(opp); t && t->player) return t->player;
    return Ball.teamKicker[opp];
}

struct SAVE {
    const PLAYER *k, *s, *p;
    int32_t a, d;
    int32_t side;
    // These flags carry decisions between stages. The two Done flags mean that a special main line
    // was queued: they suppress some follow-ups, cut colour down to a few lines, skip the score
    // situation and lower the crowd reaction to event 10. Clearing colourAllowed silences colour
    // and situation but leaves the main line and most follow-ups alone.
    bool header, colourAllowed, pointsGiven, ballStaysIn, longRangeDone, hardSaveDone;
};

bool fromCross(const SAVE &v) { return CONMAN_saveFromACross(v.s, AiAudio.kickPos, v.k) != 0; }

// Step 4 of the default tree: the table by class, then its last line.
// false for a "needs" stop.
bool classTable(SAVE &v) {
    // Classes 0, 1 and 3 need a loose ball, classes 2, 4 and 7 need it in the keeper's hands.
    // Within a class, prev 3 is tested before the header flag for punches, but after it for
    // catches.
    const int32_t prev = ConMan.prevBallAction;
    const bool loose = v.p == nullptr, held = v.p == v.k;
    switch (v.a) {
        case 3:
            if (!loose) return false;
            if (v.ballStaysIn) add(2723, 1);
            if (v.header) add(2747, 1);
            add(2719, 1);
            break;
        case 1:
            if (!loose) return false;
            if (prev == 3) add(2737, 1);
            else if (v.header) add(2747, 1);
            else if (v.ballStaysIn) {
                add(2772, 1);
                add(2768, 1);
            } else add(2768, 1);
            break;
        case 0:
            if (!loose) return false;
            if (prev == 3) add(2738, 1);
            else if (v.header) add(2748, 1);
            else if (v.ballStaysIn) {
                add(2781, 1);
                add(2779, 1);
            } else add(2779, 1);
            break;
        case 4:
            if (!held) return false;
            add(2716, 1);
            break;
        case 2:
        case 7:
            if (!held) return false;
            if (v.d == 0) {
                if (v.a == 7) add(2775, 1);
                else {
                    add(v.header ? 2744 : prev == 3 ? 2731 : 2776, 1);
                    // Set for a class 2 catch of difficulty 0. Class 7 shares this branch but
                    // leaves the flag clear, so it still gets the normal follow-ups and colour.
                    v.hardSaveDone = true;
                }
            } else {
                if (v.d == 2) add(v.header ? 2746 : prev == 3 ? 2734 : 2750, 1);
                else add(v.header ? 2745 : prev == 3 ? 2734 : 2749, 1);
                // Class 7 with difficulty 1 or 2 gets the catch line and 2775 as well; with
                // difficulty 0 it gets 2775 alone.
                if (v.a == 7) add(2775, 1);
            }
            break;
        default: break;
    }
    return true;
}

void lastLine(const SAVE &v) {
    if (speechLanguage() == 0 && v.d == 2) add(2709, 1);
    // Speed is 16.16, so the threshold is 35 units, stored as 2293760. The line is kept from
    // headers, from prev 3 and from difficulty 0.
    if (!v.header && Ball.speedXZ >= 35 * FX && ConMan.prevBallAction != 3 && v.d > 0) add(2751, 1);
}

// The main line by save class; false for a "needs" stop.
bool mainLine(SAVE &v) {
    AIAUDIO &a = AiAudio;
    const int32_t prev = ConMan.prevBallAction;
    const bool loose = v.p == nullptr, held = v.p == v.k;
    switch (v.a) {
        case 8: {
            if (!held) return false;
            const PLAYER *s = v.s;
            // The z limit is mirrored for the end the shooter's team has: a start at z 300 fails
            // for end 0 but passes for the other end, while z 100 passes for both.
            const bool deep = Team[s->team & 1].end == 0 ? a.possessionStartZ < 240 : a.possessionStartZ > -240;
            if (a.commentedPossessor == s && deep) add(2778, 1);
            add(2777, 1);
            v.colourAllowed = false;
            return true;
        }
        case 9:
        case 11:
            if (!held) return false;
            if (a.kicker && fromCross(v)) add(2724, 1);
            else {
                v.a = 9;
                add(2756, 1);
            }
            v.colourAllowed = false;
            return true;
        case 5:
            if (!loose || within(a.lastSaveTime, 30)) return false;
            add(prev == 3 ? 2730 : v.header ? 2743 : 2752, 1);
            return true;
        case 6:
            if (!loose) return false;
            add(prev == 3 ? 2730 : 2767, 1);
            if (speechLanguage() == 0 && v.d == 2) add(2709, 1);
            return true;
        default: break;
    }
    // The default tree: steps 1 to 4.
    int32_t step = 2;
    // Long-range shots are handled first, and only when the shooter was also the kicker. A cross,
    // or prev 2, 3 or 5, sends even a distant kick back to the ordinary steps.
    if (a.kicker == v.s && AiAUDIOGEN_getDistFromOppNet(v.s) >= 2160) {
        if (prev == 2) step = 3;
        else if (fromCross(v) || prev == 3 || prev == 5) step = 2;
        else {
            if (v.d == 2 || !held) {
                // The larger of the present height and the recorded peak is used, so a ball that
                // has already dropped still counts as high. A class 0 save with a peak of 120
                // gives 2755; a peak of 96, or any class 2 save, gives 2754.
                const int32_t flight = Ball.pos[1] > Ball.peakHeight ? Ball.pos[1] : Ball.peakHeight;
                add(v.a == 2 || flight < 97 ? 2754 : 2755, 1);
            } else {
                add(2754, 1);
            }
            v.longRangeDone = true;
            return true;
        }
    }
    if (step == 2) {
        if (prev == 2 || !v.pointsGiven) step = 3;
        else if (!a.kicker) step = 4;
        else step = fromCross(v) ? 3 : 4;
    }
    if (step == 3) {
        // Returns true without queuing a line, so follow-ups and colour can still run. Classes 5,
        // 6, 8, 9 and 11 have returned earlier, so this concerns 7, 10 and 12.
        if (v.a > 4) return true;
        if (v.a == 0 || v.a == 1 || v.a == 3) {
            if (!loose) return false;
            add(prev == 2 ? 2773 : 2753, 1);
            return true;
        }
        if (!held) return false;
        add(prev == 2 ? 2712 : a.kicker && fromCross(v) ? 2739 : 2715, 1);
        return true;
    }
    // Classes above 7 skip the table yet still reach lastLine.
    if (v.a <= 7 && !classTable(v)) return false;
    lastLine(v);
    return true;
}

void followUps(SAVE &v) {
    AIAUDIO &a = AiAudio;
    const bool held = v.p == v.k;
    const bool gather = v.a == 8 || v.a == 9 || v.a == 11;
    // lastSaveTime still belongs to the previous save, since goalieSave stamps it only at the end.
    // As goalieSave has already turned away anything within 180 ticks, these lines can come only
    // 180 to 299 ticks after that save.
    if (!v.longRangeDone && !v.hardSaveDone && a.saveCount >= 2 && within(a.lastSaveTime, 300) && s_lastSaveBackIn) {
        if (v.ballStaysIn) add(2710, 1);
        else if (held && a.saveCount == 2 && !gather) add(2711, 1);
    }
    s_lastSaveBackIn = v.ballStaysIn ? 1 : 0;
    if (a.kicker == v.s && !v.header && !gather) {
        if (AiAUDIOGEN_getDistFromOppNet(v.s) < 721 && v.pointsGiven) {
            if (!v.p) add(2714, 1);
            else if (held) add(2713, 1);
        }
        if (!v.longRangeDone && !v.hardSaveDone && held && (a.kickType & 0x30)) add(2742, 1);
    }
    // When the keeper does not hold the ball and it is not forecast to go out, play is running on,
    // so colour and the score situation are dropped. A loose ball on its way out keeps them.
    if (!held && forecastIn(Ball.forecast.firstOutOffset) == false) v.colourAllowed = false;
}

void colour(const SAVE &v) {
    const AIAUDIO &a = AiAudio;
    const int32_t ks = v.side, ss = 1 - ks;
    const int32_t gk = AIstats.goals[ks], gs = AIstats.goals[ss];
    const uint32_t t = AIstats.team[ks].saves, sSaves = AIstats.team[ss].saves;
    const AIAUDSHOTSTAT *sst = AiAUDIO_shotStat(v.s);
    const AIAUDSHOTSTAT *kst = AiAUDIO_shotStat(v.k);
    // A keeper without a stat record counts as on the pitch.
    const bool kOn = !kst || !kst->offPitch;
    if (!v.colourAllowed) return;
    // After a special main line only the lines tied to it are considered, and the statistics below
    // are skipped.
    if (v.longRangeDone || v.hardSaveDone) {
        if (v.hardSaveDone && (a.dribbleMove & 4)) add(1234, 2);
        if (v.hardSaveDone && (a.dribbleMove & 8)) add(1247, 2);
        if (v.longRangeDone && v.d != 2 && v.a == 2) add(1271, 2);
        return;
    }
    // Only while the shooter's side has not scored. The list is built in the local buffer, so the
    // entry must be used before this block ends; only the first one is read, and a value of 2 or
    // more picks 1087.
    if (gs == 0) {
        alignas(4) uint8_t buffer[512];
        void *list = LIST_init(buffer, sizeof buffer, sizeof(POI));
        if (list && CONTEXTMGR_getFilteredPlayerPointsOfInterest(v.k->dbId, list, POI_SAVES) > 0) {
            const POI *first = static_cast<const POI *>(LIST_front(list));
            if (first) add(first->value >= 2 ? 1087 : 1101, 2);
        }
    }
    if (a.dribbleMove & 2) add(1241, 2);
    if (a.dribbleMove & 0x10) add(1232, 2);
    if (a.saveCount == 2) add(1273, 2);
    else if (a.saveCount == 3) add(1274, 2);
    else if (a.saveCount >= 4) add(1275, 2);
    const int32_t sGoals = sst ? sst->goals : 0, sSaved = sst ? sst->saves : 0;
    if (sSaved >= 4 && sGoals == 0) add(1242, 2);
    // Three, four and five goals map to 1243, 1244 and 1245, and six or more share 1246.
    if (sGoals >= 3) add(sGoals >= 6 ? 1246 : 1240 + sGoals, 2);
    const bool nearStart = AiAUDIO_isNearStartOfMatch() != 0;
    if (AiAUDIO_getTeamShots(ss) == 1) add(nearStart ? 1223 : GameTime.periodIndex != 0 ? 1224 : 1222, 2);
    // attemptsFaced was raised for this save before any gate in goalieSave, so a value of 1 means
    // that this is the first call for this side, including calls that ended without commentary.
    if (t == 1 && a.team[ks].attemptsFaced == 1)
        add(gs != 0 ? 1225 : nearStart ? 1227 : GameTime.periodIndex != 0 ? 1228 : 1226, 2);
    if (GameTime.periodIndex == 0 && GameTime.clockSecs < 20) add(1269, 2);
    if (GameTime.periodIndex != 0 && AiAUDIO_getPlayerShots(v.s) == 1 && !AiAUDIO_isNearEndOfMatch() &&
        !CONMAN_isGameInOT())
        add(1240, 2);
    if (within(a.passChainTimes[0], 240)) add(1230, 2);
    if (within(a.passChainTimes[7], 300)) add(1233, 2);
    if (Team[ks].playerCount < Team[ss].playerCount) add(1235, 2);
    else if (Team[ks].playerCount > Team[ss].playerCount) add(1236, 2);
    // More than three saves per goal conceded, from two goals up: with 2 conceded, 7 saves qualify
    // and 6 do not.
    if (gs >= 2 && static_cast<uint32_t>(3 * gs) < t) add(1237, 2);
    const int32_t *kp = a.kickPos;
    // A kick from close to the goal line and far out to the side, that is, from a narrow angle. It
    // applies only if the recorded kicker is the shooter, since kickPos belongs to that kick.
    if (a.kicker == v.s && std::abs(kp[2]) >= Field.halfLength - 288 && std::abs(kp[0]) >= 560) add(1270, 2);
    if (kOn && static_cast<uint32_t>(gs) > t && gs >= 4) add(1268, 2);
    if (kOn && gk < gs && sSaves < t && t >= 5) add(1238, 2);
    if (kOn && gs < gk && sSaves < t && t >= 5) add(1239, 2);
    if (v.d == 2 && v.a != 7 && v.p == v.k) add(1231, 2);
    if (t >= 3 && gs == 0) {
        // With no goal conceded, the choice depends on the keeper's own side. If it has scored, or
        // the other side has no saves, the line is 1219; at 0-0 with saves at both ends it is
        // 1217. The first period uses 1220 and 1218 in the same way.
        if (GameTime.periodIndex != 0) add(gk != 0 ? 1219 : sSaves != 0 ? 1217 : 1219, 2);
        else if (!nearStart) add(gk != 0 ? 1220 : sSaves != 0 ? 1218 : 1220, 2);
    }
}

void situation(const SAVE &v) {
    const int32_t ks = v.side;
    const int32_t m = AIstats.goals[ks] - AIstats.goals[1 - ks];
    const uint32_t t = AIstats.team[ks].saves;
    // Nothing in this function fills list 5, so the stakes call in goalieSave has to come first.
    // With that list empty, half of the saves stop here.
    if (!(chance(50) || listCount(5) > 0)) return;
    if (AIstats.goals[0] + AIstats.goals[1] == 0) return;
    add(3068, 3);
    if (AiAUDIO_isNearEndOfMatch() || CONMAN_isGameInOT()) {
        if (m == 0) add(2761, 4);
        else if (m == -1) add(2757, 4);
        else if (m < -1) add(2758, 4);
        else if (m == 1) add(2759, 4);
        else if (t >= 3) add(2760, 4);
    } else if (!AiAUDIO_isNearStartOfMatch()) {
        // A second, independent draw: with list 5 empty, a line in list 4 away from the start and
        // end of a match has a chance of 50% of 50%, or 25%, and also needs three saves. A filled
        // list 5 passes both draws.
        if (!(chance(50) || listCount(5) > 0) || t < 3) return;
        add(m == 0 ? 2766 : m == -1 ? 2763 : m < -1 ? 2762 : m == 1 ? 2764 : 2765, 4);
    }
}

void crowd(const SAVE &v) {
    // Works on a copy, so that raising the difficulty for the crowd does not alter the record. A
    // class 4 catch of difficulty 0 becomes 1 and gives side 0 event 20, while class 2 keeps its
    // own difficulty.
    int32_t d = v.d;
    switch (v.a) {
        case 0: case 1: case 3: case 4: case 5: case 6: case 7: if (d < 1) d = 1; break;
        case 8: d = 1; break;
        case 9: case 11: d = 0; break;
        default: break;
    }
    // Comes after the raising above, so a long-range save of any class ends at 0 and gets event 10
    // without fading the chant.
    if ((!v.pointsGiven && v.a == 2) || v.longRangeDone || v.hardSaveDone) d = 0;
    if (d == 0) {
        AiAUDIOSFX_crowdEvent(10);
        return;
    }
    AiAUDIOSFX_fadeOutChant(120);
    if (d == 2) AiAUDIOSFX_crowdEvent(v.side == 0 ? 28 : 29);
    else AiAUDIOSFX_crowdEvent(v.side == 0 ? 20 : 21);
}

}  // namespace

void AiAUDIOGEN_initSave() {
    // Only the two statics of this module are reset; saveCount and lastSaveTime belong to AiAudio
    // and are not touched here.
    s_savesLastTime = 0;
    s_lastSaveBackIn = 0;
}

void AiAUDIOGEN_saveSFX(int32_t saveClass) {
    // goalieSave calls this ahead of its gate, so the sound plays even when no commentary follows.
    // A class outside 0 to 12 is silent.
    switch (saveClass) {
        case 0: case 1: case 3: case 5: {
            // The punch sounds where the ball meets the keeper's fist.
            const PLAYER *k = Ball.possessor ? Ball.possessor : Ball.lastPossessor;
            AiAUDIOSFX_ballHitPlayerSfx(actorOf(k));
            break;
        }
        case 2: case 4: AiAUDIOSFX_playSfxPanVol(3, Ball.pos); break;
        case 6: AiAUDIOSFX_playSfxPanVol(19, Ball.pos); break;
        case 7: AiAUDIOSFX_playSfxPanVol(4, Ball.pos); break;
        case 8: case 9: case 10: case 11: case 12: AiAUDIOSFX_playSfxPanVol(33, Ball.pos); break;
        default: break;
    }
}

void AiAUDIOGEN_saveAnimSFX(const PLAYER *keeper, int32_t saveClass) {
    // Falls are heard at the keeper's actor, whereas the class 6 sound is placed at the ball.
    switch (saveClass) {
        case 3: case 4: case 9: AiAUDIOSFX_playerFallSfx(actorOf(keeper), 30); break;
        case 8: AiAUDIOSFX_playerFallSfx(actorOf(keeper), 15); break;
        case 6: AiAUDIOSFX_playSfxPanVol(31, Ball.pos); break;
        default: break;
    }
}

void AiAUDIOGEN_shootoutSave(const PLAYER *keeper, int32_t difficulty, int32_t saveClass) {
    AIAUDIO &a = AiAudio;
    if (!keeper) return;
    // Either flag bit is enough. The result is written only while it is still 0, and no line is
    // queued on this path.
    if (AIstats.shootOut.flags & SHOOTOUT_DONE) {
        if (a.shootoutResult == 0) a.shootoutResult = 2;
        return;
    }
    // A second report of the same save within 60 ticks is dropped, before the event lists are
    // cleared.
    if (within(a.lastSaveTime, 60)) return;
    a.lastSaveTime = now();
    a.lastSaveTeam = static_cast<uint16_t>(keeper->team & 1);
    AiAUDIOEVT_initEventLists();
    // The 0 for class 2 is a gap that is not read: the test below sends that class to the lines
    // chosen by difficulty.
    static const int32_t byClass[8] = {2596, 2592, 0, 2586, 2585, 2583, 2590, 2594};
    int32_t d = difficulty;
    if (saveClass >= 0 && saveClass <= 7 && saveClass != 2) {
        add(byClass[saveClass], 1);
    } else if (d == 1 || d == 2) {
        add(2589, 1);
    } else {
        add(2587, 1);
        add(2588, 1);
    }
    AiAUDIOEVT_pickEvents(0);
    if (saveClass == 0 || saveClass == 1 || (saveClass >= 3 && saveClass <= 7)) d = d < 1 ? 1 : d;
    const bool home = (keeper->team & 1) == 0;
    AiAUDIOSFX_crowdEvent(d == 2 ? (home ? 28 : 29) : (home ? 20 : 21));
}

void AiAUDIOGEN_goalieSave(const PLAYER *keeper, int32_t saveClass, int32_t difficulty) {
    AIAUDIO &a = AiAudio;
    // These marks are cleared even when the keeper turns out to be null or to have no valid side.
    a.missCount = 0;
    a.passTime = 0;
    a.cornerPending = 0;
    a.lastLooseBallTime = 0;
    // The side indexes two-element arrays from here on, so only 0 and 1 may pass.
    if (!keeper || (keeper->team != 0 && keeper->team != 1)) return;
    SAVE v{};
    v.k = keeper;
    v.side = keeper->team;
    v.a = saveClass;
    v.d = difficulty < 0 ? 0 : difficulty > 2 ? 2 : difficulty;
    v.p = Ball.possessor;
    ++a.team[v.side].attemptsFaced;
    AiAUDIOGEN_saveSFX(saveClass);
    // The gate.
    if (a.scoringSide != AIAUDIO_NOSIDE || (Game.state != 9 && Game.state != 7) || a.foulInProgress) return;
    v.s = shooterOf(keeper);
    if (!v.s || (v.s->team != 0 && v.s->team != 1)) return;
    // The mark is not renewed here, so the quiet time runs from the last commented save: after one
    // at 1000, a save at 1100 is turned away and one at 1190 goes through.
    if (within(a.lastSaveTime, 180)) {
        AiAUDIOSFX_crowdEvent(10);
        return;
    }
    const bool passed = (a.kickType & 2) != 0;
    const bool keeperInArea = inArea(keeper), shooterInArea = inArea(v.s);
    // This has to precede the same-side return below, which would otherwise swallow the back pass.
    // Class 10 takes this path whatever side the shooter is on.
    if (passed && keeperInArea && !shooterInArea &&
        ((v.s->team == v.side && Team[v.side].backPass && v.s != a.tackler) || saveClass == 10)) {
        AiAUDIOEVT_spcEvent(2545, 0);
        return;
    }
    if (v.s->team == v.side) return;
    // If the keeper was already the last player, this is a new save only if he does not hold the
    // ball now, was not the one before that either, and the ball does not carry the stop flag.
    if (Ball.lastPossessor == keeper) {
        if (v.p == keeper || Ball.prevLastPossessor == keeper) return;
        if (Ball.flags & BALLFLAG_KEEPERSTOP) return;
    }
    // A loose ball still forecast to enter the goal has not been saved yet.
    if (!v.p && forecastIn(Ball.forecast.goalOffset)) return;
    const int32_t prev = ConMan.prevBallAction;
    if (prev == 7 || (v.s->role == 0 && (prev == 8 || prev == 9))) return;
    AiAUDIOSFX_setSaveCrowdStates();
    if (GameTime.periodType == PERIOD_SHOOTOUT || prev == 4) {
        CONMAN_setPlayerPerformance(10, 1, keeper);
        AiAUDIO_playerShotSaved(v.s);
        AiAUDIOGEN_shootoutSave(keeper, v.d, saveClass);
        return;
    }
    if (Team[v.side].goalie != keeper) return;
    // The save run.
    const uint32_t t = AIstats.team[v.side].saves;
    // The run moves only when the side's count is exactly one above that of the last save handled
    // here. With counts 2 then 3 and 400 ticks between them, saveCount goes from 1 to 2; with 500
    // ticks between them it restarts at 1.
    if (t >= 2 && t == s_savesLastTime + 1) a.saveCount = static_cast<uint16_t>(within(a.lastSaveTime, 420) ? a.saveCount + 1 : 1);
    s_savesLastTime = t;
    // The working flags and the save's performance.
    v.colourAllowed = true;
    // This comes before the points test below, which reads ConMan.shot after CONMAN_shot has run.
    // The header flag is taken only from such a kick in the attacking third.
    if (a.kicker && AiAUDIO_playerThird(a.kicker) == AIAUDIO_ATTACKTHIRD && (a.kickType & (4 | 8 | 0x10 | 0x20))) {
        CONMAN_shot();
        v.header = (a.kickType & 8) != 0;
    }
    if (prev != 2) {
        if ((a.kickType & 4) || ConMan.shot) {
            // Points are settled before mainLine, so a save whose commentary stops there has still
            // been counted.
            CONMAN_savePerformancePoints(saveClass, keeper, v.s, v.d);
            v.pointsGiven = true;
            AiAUDIO_playerShotSaved(v.s);
        } else {
            v.colourAllowed = false;
        }
    } else {
        v.colourAllowed = false;
    }
    v.ballStaysIn = !v.p && !forecastIn(Ball.forecast.firstOutOffset);
    AiAUDIOEVT_initEventLists();
    // Leaving here skips the time stamp as well, so an uncommented save does not start the 180
    // tick quiet time.
    if (!mainLine(v)) return;
    followUps(v);
    colour(v);
    // Evaluated after followUps, which may have withdrawn colourAllowed.
    const bool extras = v.colourAllowed && !v.longRangeDone && !v.hardSaveDone;
    if (extras && AIstats.goals[0] + AIstats.goals[1] > 0) AiAUDIO_stakesSaveColour(v.side);
    if (extras) situation(v);
    // Without a situation line the stakes list is emptied too, so that it is not picked on its
    // own. If there is no colour either, cornerPending is set.
    if (listCount(4) == 0) {
        AiAUDIOEVT_initEventList(5);
        if (listCount(2) == 0) a.cornerPending = 1;
    }
    AiAUDIOEVT_pickEvents(0);
    a.lastSaveTime = now();
    a.lastSaveTeam = static_cast<uint16_t>(v.side);
    crowd(v);
    // The possession and pass marks are dropped last because mainLine and colour read them.
    a.possessionMark = 0;
    for (uint32_t &c : a.passChainTimes) c = 0;
    a.commentedPossessor = nullptr;
    a.possessionStartZ = 0;
}
