// The commentary director: AiAudio's life cycle, the per-tick update with
// its possession tracking, the ten delayed callbacks, the shot counts and
// the competition queries, and the sound-mix presets of the tuning table.
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudcht.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/calllog.h"
#include "core/mem.h"

// Static storage starts zeroed, so the timer pointers are null before the first allocation and the
// timer functions return without touching them.
AIAUDIO AiAudio;

// A pair needs one row, in either order, as AiAUDIO_init compares both ways: {21, 1} matches
// whether 21 or 1 is at home. The search stops at the first match.
const AIAUDIORIVALRY s_rivalries[AIAUDIO_RIVALRIES] = {
    {245, 234, 706}, {1, 229, 707},   {1, 234, 708},   {1, 5, 709},     {1, 325, 710},   {1, 9, 711},
    {1, 64, 712},    {241, 229, 713}, {241, 234, 714}, {241, 5, 715},   {241, 325, 716}, {234, 229, 717},
    {22, 45, 718},   {22, 9, 719},    {32, 9, 720},    {21, 1, 721},    {21, 22, 722},   {21, 73, 723},
    {44, 245, 745},  {44, 234, 746},  {45, 245, 747},  {45, 325, 748},  {45, 9, 749},    {9, 245, 750},
    {9, 229, 751},   {9, 234, 752},   {9, 5, 753},     {9, 325, 754},   {11, 1, 755},    {11, 21, 756},
    {11, 32, 757},   {11, 9, 758},    {11, 243, 759},  {73, 242, 760},  {243, 245, 761}, {243, 241, 762},
    {243, 234, 763}, {243, 21, 764},  {243, 242, 765}, {243, 44, 766},  {243, 45, 767},  {243, 9, 768},
    {52, 229, 769},  {52, 5, 770},    {52, 325, 771},  {52, 45, 772},   {52, 9, 773},    {461, 1, 774},
    {461, 241, 775}, {461, 21, 776},  {461, 44, 777},  {461, 66, 778},  {461, 11, 779},  {461, 243, 780},
};

namespace {

// Fixed sizes in bytes, unlike the timer blocks, which follow the size of their records.
enum { SFXTBL_BYTES = 228, CROWDTBL_BYTES = 128 };

// The carrier's third on the previous tick.  Reset at every match start, so
// that nothing of one match reaches into the next.
int32_t s_lastThird;

uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }

const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }

}  // namespace

// ---- Life cycle ----

void AiAUDIO_memAlloc(const char *tag, void **pointerField, int32_t size) {
    *pointerField = MEM_alloc(tag, size, 0);
}

// Returns null so that a caller can free a block and clear its pointer in one assignment. A null
// block is accepted.
void *AiAUDIO_memFree(void *block) {
    if (block) MEM_free(block);
    return nullptr;
}

void AiAUDIO_allocSystemResources(const void *localArchive) {
    CALLLOG_add("AiAUDIO_allocSystemResources(%s)", localArchive ? "local" : "null");
    AiAUDIO_loadSFXTuningData(localArchive);
    // A second load without a purge between keeps no block of the first.
    AiAudio.timerFree = static_cast<AIAUDIOTIMER **>(AiAUDIO_memFree(AiAudio.timerFree));
    AiAudio.timerBlock = static_cast<AIAUDIOTIMER *>(AiAUDIO_memFree(AiAudio.timerBlock));
    AiAudio.crowdTbl = AiAUDIO_memFree(AiAudio.crowdTbl);
    AiAudio.sfxTbl = AiAUDIO_memFree(AiAudio.sfxTbl);
    AiAUDIO_memAlloc("Aud:sfx tbl", &AiAudio.sfxTbl, SFXTBL_BYTES);
    AiAUDIO_memAlloc("Aud:crowd tbl", &AiAudio.crowdTbl, CROWDTBL_BYTES);
    // Sized from the records, so the blocks stay right whatever a pointer's width.
    void *timers = nullptr, *freeList = nullptr;
    // The allocator writes through a void pointer's address, so typed blocks go by way of void
    // locals and are cast afterwards.
    AiAUDIO_memAlloc("Aud:timer list", &timers, AIAUDIO_TIMERS * static_cast<int32_t>(sizeof(AIAUDIOTIMER)));
    // One slot more than there are timers, for the null sentinel that AiAUDIO_initTimer puts at
    // the bottom.
    AiAUDIO_memAlloc("Aud:free list", &freeList, (AIAUDIO_TIMERS + 1) * static_cast<int32_t>(sizeof(AIAUDIOTIMER *)));
    AiAudio.timerBlock = static_cast<AIAUDIOTIMER *>(timers);
    AiAudio.timerFree = static_cast<AIAUDIOTIMER **>(freeList);
    // Stays null until AiAUDIO_initTimer fills the stack; in between newTimer finds nothing and
    // AiAUDIO_addTimer drops its request.
    AiAudio.timerFreeTop = nullptr;
    AiAudio.timerHead = nullptr;
    AiAudio.phrases.maxVariants = AiAUDIOSAM_scanVariants();
}

void AiAUDIO_purgeSystemResources() {
    CALLLOG_add("AiAUDIO_purgeSystemResources");
    AiAudio.timerFree = static_cast<AIAUDIOTIMER **>(AiAUDIO_memFree(AiAudio.timerFree));
    AiAudio.timerBlock = static_cast<AIAUDIOTIMER *>(AiAUDIO_memFree(AiAudio.timerBlock));
    AiAudio.crowdTbl = AiAUDIO_memFree(AiAudio.crowdTbl);
    AiAudio.sfxTbl = AiAUDIO_memFree(AiAudio.sfxTbl);
    // Both pointed into the blocks just freed. Cleared, they leave AiAUDIO_pendingTimers an empty
    // list to walk.
    AiAudio.timerFreeTop = nullptr;
    AiAudio.timerHead = nullptr;
}

void AiAUDIO_init() {
    CALLLOGSCOPE scope("AiAUDIO_init");
    s_lastThird = 0;
    // Rivalry: the first row naming both sides, in either order, marks both.
    const VZDBTEAM *home = FEteaminfo[0].team, *away = FEteaminfo[1].team;
    // Without both team records no rivalry is looked for. The flags are added to what is there; a
    // pair without a match leaves them as they were.
    if (home && away) {
        for (const AIAUDIORIVALRY &r : s_rivalries) {
            if ((r.teamA == home->teamId && r.teamB == away->teamId) ||
                (r.teamA == away->teamId && r.teamB == home->teamId)) {
                FEteaminfo[0].statusFlags |= FETEAMINFO_RIVALRY;
                FEteaminfo[1].statusFlags |= FETEAMINFO_RIVALRY;
                break;
            }
        }
    }
    AUDOOP_setVolGivenRelValue(AiAUDIOTN_tuningSfxTbl.oopMasterVolume);
    // The crowd starts silent, whatever the tuning table holds; AiAUDIO_updateSFXMix is what
    // applies the table's crowd volume when the mix changes.
    AUDCRD_setCrowdVol(0);
    // The timers and the game state come before the other parts: the timers so that the parts find
    // a filled free list, the state because its block clear would wipe anything they had already
    // set there.
    AiAUDIO_initTimer();
    AiAUDIO_initGame();
    AiAUDIOSAM_init();
    AiAUDIOEVT_init();
    AiAUDIOSFX_init();
    AiAUDCHT_init();
    AIAUDIO_initPlayerNames();
    AiAUDIOGEN_initFlow();
    AiAUDIOGEN_initGoal();
    AiAUDIOGEN_initSave();
    AiAUDIOGEN_initMiss();
    AiAUDIOGEN_initPass();
    AiAUDIOGEN_initPossession();
    RODERA_initHistory();
}

void AiAUDIO_initTeam(int32_t side) {
    if (side < 0 || side > 1) return;
    AIAUDIOSIDE &s = AiAudio.team[side];
    // The starting number of players is carried over the reset. It is counted in AiAUDIO_initHalf,
    // and the rest of the side's record goes back to its defaults.
    const uint16_t start = s.startPlayers;
    s = AIAUDIOSIDE{};
    s.startPlayers = start;
}

void AiAUDIO_initGame() {
    AIAUDIO &a = AiAudio;
    // The situation part, lastPossessor to thirdTime, is cleared as a block.
    std::memset(reinterpret_cast<uint8_t *>(&a.lastPossessor), 0,
                reinterpret_cast<uint8_t *>(&a.thirdTime + 1) - reinterpret_cast<uint8_t *>(&a.lastPossessor));
    // These follow the block clear because zero is not neutral for them. For the side fields, 0
    // would name team 0 instead of no side.
    a.missCategory = 1;
    a.bounceStrength = 0;
    a.kickCheckState = 2;
    a.tackleKind = 4;
    a.lastSaveTeam = AIAUDIO_NOSIDE;
    a.replayPhrase = 2686;
    a.goalPhraseA = a.goalPhraseB = AIAUDEVT_NOPHRASE;
    a.scoringSide = a.lastScoringSide = AIAUDIO_NOSIDE;
    a.largestMargin = 0;
    a.halfTimeThrashed = a.earlyOpener = a.lateLeader = a.shortHandedLeader = a.extraManLeader = a.penaltyLeader =
        a.ownGoalLeader = 2;
    a.halfTimeGoals = 0;
    AiAUDIOGEN_initFiller();
    AiAUDIO_initTeam(0);
    AiAUDIO_initTeam(1);
}

void AiAUDIO_initHalf() {
    AIAUDIO &a = AiAudio;
    // Drops every pending callback and moves the timer generation on. Whoever wants a callback in
    // the new period must add it after this call, as the handler of event 49 does.
    AiAUDIO_initTimer();
    AiAUDIOSFX_initHalf();
    AiAUDIOGEN_initHalf();
    a.tackleKind = 4;
    a.scoringSide = AIAUDIO_NOSIDE;
    // A tackle must not reach over the break: the record goes back to the state that event 137
    // gives a new one, but without players.
    a.tackler = a.tackled = nullptr;
    a.tackleSeverity = a.tackleOutcome = a.foulSanction = 0;
    a.foulCalled = a.tackledHadBall = a.tackledSlowed = a.foulInProgress = a.tackleCrowdDone = 0;
    a.tackleSpeechA = a.tackleSpeechB = nullptr;
    a.ballOut = 0;
    a.kicker = nullptr;
    a.subbedPlayer = a.lastBallHitPlayer = nullptr;
    a.lastTimeCall = a.nearMissOut = a.foulReplayPending = 0;
    // Counted at the first period alone, so the figure stays the number a side began with even
    // after it has lost players.
    if (GameTime.periodIndex == 0)
        for (int32_t side = 0; side < 2; ++side) a.team[side].startPlayers = static_cast<uint16_t>(Team[side].playerCount);
}

void AiAUDIO_updateMatch() {
    CALLLOG_tally("AiAUDIO_updateMatch");
    CALLLOGSCOPE scope(nullptr);
    // Possession is brought up to date first, so that the generators, the effects and the timer
    // callbacks work from this tick's carrier. The speech stream is read last, after they have had
    // their chance to speak.
    AiAUDIO_trackPossession();
    AiAUDIOGEN_updateMatch();
    AiAUDIOSFX_updateMatch();
    AiAUDIO_updateTimer();
    AiAUDIOEVT_updateSpeechStreamInfo();
}

// ---- Possession ----

int32_t AiAUDIO_playerThird(const PLAYER *player) {
    // No player counts as midfield, so tests for the own or the attacking third both fail.
    if (!player) return AIAUDIO_MIDTHIRD;
    const int32_t z = PLAYER_position(player)[2];
    // z is measured from the centre spot, so a sixth of the length either way bounds the middle
    // third. For a length of 6000 and end 0, -1001 is the own third, -1000 to 999 the middle and
    // 1000 the attacking third.
    const int32_t line = Field.length / 6;
    // The end is read at each call, so the thirds turn round with the sides. A player without a
    // side record takes his team's end by number.
    const int32_t end = player->side ? player->side->end : (player->team == 1 ? Team[1].end : Team[0].end);
    if (end == 0) {
        if (z < -line) return AIAUDIO_OWNTHIRD;
        if (z >= line) return AIAUDIO_ATTACKTHIRD;
    } else {
        if (z >= line) return AIAUDIO_OWNTHIRD;
        if (z < -line) return AIAUDIO_ATTACKTHIRD;
    }
    return AIAUDIO_MIDTHIRD;
}

namespace {

// Called as soon as someone has the ball: the marks describe a shot still on its way.
void clearKeeperBeaten() {
    AiAudio.keeperBeaten = AiAudio.keeperBeatenSideA = AiAudio.keeperBeatenSideB = AiAudio.keeperBeatenWide = 0;
}

// The loose ball after a shot: has it passed the keeper it was aimed at, and
// how far to his side.
void trackLooseBall() {
    AIAUDIO &a = AiAudio;
    // Needs a known kicker, a shot and a goal offset other than -1, which is tested before it is
    // used as a time in the forecast lookup.
    if (!a.kicker || !ConMan.shot || Ball.forecast.goalOffset == -1) {
        a.keeperBeaten = 0;
        return;
    }
    if (BALL_getForecastRecordFromTime(&Ball.forecast, Ball.forecast.goalOffset) < 0) {
        a.keeperBeaten = 0;
        return;
    }
    // The keeper to beat belongs to the side that did not kick.
    const int32_t side = a.kicker->team == 0 ? 1 : 0;
    const PLAYER *k = TEAM_findgoalie(side);
    if (!k) {
        a.keeperBeaten = 0;
        return;
    }
    const int32_t *kp = PLAYER_position(k);
    // End 1 has its goal at positive z. With its keeper at 2800, a ball at 2850 has passed him and
    // one at 2750 has not; at the other end the comparison is reversed.
    const bool passed = Team[side].end == 1 ? Ball.pos[2] > kp[2] : Ball.pos[2] < kp[2];
    if (!passed) {
        a.keeperBeaten = 0;
        return;
    }
    // The side and the width are judged on the tick the ball first passes. Later ticks would
    // measure a ball already drifting away from him.
    if (a.keeperBeaten == 1) return;
    a.keeperBeaten = 1;
    const int32_t dx = Ball.pos[0] - kp[0];
    const int32_t adx = dx < 0 ? -dx : dx;
    // Closer than 32 leaves no side mark, 32 to 127 gives a side, and 128 or more also sets the
    // wide mark.
    if (adx < 32) return;
    // Equal signs of dx and the keeper's z set A, opposite signs B. An offset of -50 at z -2800
    // and one of 50 at z 2800 both give A, so a mark means the same hand of the keeper at either
    // end.
    if (dx < 0) {
        if (kp[2] > 0)
            a.keeperBeatenSideB = 1;
        else
            a.keeperBeatenSideA = 1;
    } else {
        if (kp[2] >= 0)
            a.keeperBeatenSideA = 1;
        else
            a.keeperBeatenSideB = 1;
    }
    if (adx >= 128) a.keeperBeatenWide = 1;
}

}  // namespace

void AiAUDIO_trackPossession() {
    AIAUDIO &a = AiAudio;
    // Outside play the time in the third is held at zero, so a stoppage does not count towards it.
    if (Game.state != 9) {
        a.thirdTime = 0;
        return;
    }
    PLAYER *p = Ball.possessor;
    // lastPossessor is kept while the ball is loose. That is how the next carrier can be compared
    // with the last one, and why a player regaining his own ball is not announced anew.
    if (!p) {
        trackLooseBall();
        return;
    }
    clearKeeperBeaten();
    const int32_t third = AiAUDIO_playerThird(p);
    // Time adds up while the ball stays in one third and starts again when the third changes.
    if (third != s_lastThird) {
        s_lastThird = third;
        a.thirdTime = 0;
    } else {
        a.thirdTime += static_cast<uint32_t>(GAMETIME_getFrameTime());
    }
    // With the same carrier, just the long-possession commentary runs, from 61 on. What follows
    // this block is done once per change of carrier.
    if (p == a.lastPossessor) {
        if (ConMan.possessionOwner && ConMan.possessionTime >= 61) AiAUDIOGEN_updatePossession(ConMan.possessionOwner);
        return;
    }
    const PLAYER *prev = a.lastPossessor;
    const bool otherSide = prev && prev->team != p->team;
    // Thirds are seen from the carrier's own side, so an equal value after a change of sides means
    // another part of the pitch; the time must start again.
    if (!prev || otherSide) a.thirdTime = 0;
    // A carrier of role 0 ends the passing move even when the ball came from a team-mate.
    if (p->role == 0) a.passChain = a.passCount = 0, a.thirdTime = 0;
    if (otherSide) a.passChain = a.passCount = 0;
    // Must be worked out before the lines below overwrite both fields. It marks the previous
    // carrier as return passer if he was the one commented on, is a team-mate and the previous
    // ball action was 6.
    if (a.commentedPossessor && a.commentedPossessor == a.lastPossessor && ConMan.prevBallAction == 6 &&
        a.commentedPossessor->team == p->team)
        a.returnPasser = a.commentedPossessor;
    else
        a.returnPasser = nullptr;
    a.possessionMark = 0;
    a.lastPossessor = p;
    a.commentedPossessor = nullptr;
    a.possessionStartZ = PLAYER_position(p)[2];
    a.cornerPending = 0;
    a.passTime = 0;
    a.passChainTimes[2] = a.passChainTimes[3] = 0;
    // The name is called when the pass commentary returns 0, so the two do not both speak for one
    // reception.
    if (!AiAUDIOGEN_playerPass(p)) AIAUDIO_CallPlayerName(p, 0);
    // Cleared after the pass commentary, which can still see how the ball was brought under
    // control.
    a.chestControl = 0;
    // A note on a tackled player lasts while he himself is the new carrier and stands in the
    // attacking third; otherwise it is dropped.
    if (a.tackleSpeechA != p) a.tackleSpeechA = nullptr;
    if (a.tackleSpeechB != p) a.tackleSpeechB = nullptr;
    if (AiAUDIO_playerThird(p) != AIAUDIO_ATTACKTHIRD) a.tackleSpeechA = a.tackleSpeechB = nullptr;
}

// ---- Timers ----

void AiAUDIO_initTimer() {
    AIAUDIO &a = AiAudio;
    if (!a.timerBlock || !a.timerFree) return;
    // Tells a running AiAUDIO_updateTimer that the list it is walking no longer exists.
    ++a.timerGeneration;
    a.timerFree[0] = nullptr;  // the sentinel under the stack
    // Points one past the last free entry. Once all timers are pushed it stands just beyond the
    // block, which the extra slot makes exactly large enough.
    a.timerFreeTop = a.timerFree + 1;
    for (int32_t i = 0; i < AIAUDIO_TIMERS; ++i) {
        AIAUDIOTIMER &t = a.timerBlock[i];
        t = AIAUDIOTIMER{};
        *a.timerFreeTop++ = &t;
    }
    a.timerHead = nullptr;
}

namespace {

AIAUDIOTIMER *newTimer() {
    AIAUDIO &a = AiAudio;
    // At timerFree + 1 just the sentinel is left, so the stack is empty. Popping further would
    // hand out the null below.
    if (!a.timerFreeTop || a.timerFreeTop <= a.timerFree + 1) return nullptr;
    return *--a.timerFreeTop;
}

void purgeTimer(AIAUDIOTIMER *t) {
    AIAUDIO &a = AiAudio;
    // The neighbours are joined up before the record is wiped, as its links are needed for that.
    // The timer must be in the active list; purging one twice would put it on the free stack
    // twice.
    if (t->prev)
        t->prev->next = t->next;
    else
        a.timerHead = t->next;
    if (t->next) t->next->prev = t->prev;
    *t = AIAUDIOTIMER{};
    *a.timerFreeTop++ = t;
}

}  // namespace

void AiAUDIO_addTimer(AIAUDIOTIMERFN callback, uint32_t delayTicks) {
    AIAUDIO &a = AiAudio;
    if (!a.timerBlock || !a.timerFree || !callback) return;
    AIAUDIOTIMER *t = newTimer();
    if (!t) return;  // all ten pending: the request is dropped
    // New timers go in at the head, so two that fall due on the same tick run with the later
    // request first.
    t->prev = nullptr;
    t->next = a.timerHead;
    if (a.timerHead) a.timerHead->prev = t;
    a.timerHead = t;
    t->callback = callback;
    t->delay = delayTicks;
    // The delay counts from this call. The callback decides by its return value whether it is done
    // (nonzero) or runs again after the same delay.
    t->startTime = now();
}

void AiAUDIO_updateTimer() {
    AIAUDIO &a = AiAudio;
    if (!a.timerBlock || !a.timerFree) return;
    // A callback may add timers (at the head: they run from the next update)
    // or reset the facility (a goal, a period start): the walk then stops,
    // as the successors it remembered are free timers now.
    const uint32_t generation = a.timerGeneration;
    AIAUDIOTIMER *t = a.timerHead;
    while (t) {
        // Read before the callback, because purgeTimer clears the links of the record.
        AIAUDIOTIMER *next = t->next;
        const uint32_t tick = now();
        // The unsigned difference holds across a wrap of the timer. A start at 1000 with a delay
        // of 60 fires on the first update at 1060 or later.
        if (t->callback && tick - t->startTime >= t->delay) {
            const int32_t done = t->callback();
            // Tested before t is touched again: after a reset t is on the free stack or already in
            // use for another request.
            if (a.timerGeneration != generation) return;
            if (done)
                purgeTimer(t);
            else
                t->startTime = tick;
        }
        t = next;
    }
}

int32_t AiAUDIO_pendingTimers() {
    int32_t n = 0;
    for (const AIAUDIOTIMER *t = AiAudio.timerHead; t; t = t->next) ++n;
    return n;
}

// ---- Shot counts ----

AIAUDSHOTSTAT *AiAUDIO_shotStat(const PLAYER *player) {
    if (!player || player->team < 0 || player->team > 1) return nullptr;
    // The squad index of the statistics record is preferred to the slot on the pitch. As an
    // unsigned value a negative slot becomes huge and fails the range test, giving null.
    const uint32_t slot = player->stats ? player->stats->statsIndex : static_cast<uint32_t>(player->slot);
    return slot < AIAUDIO_SQUAD ? &AiAudio.team[player->team].player[slot] : nullptr;
}

void AiAUDIO_playerShotGoal(const PLAYER *player) {
    AIAUDSHOTSTAT *s = AiAUDIO_shotStat(player);
    // While an own goal is recorded, the goal is not added to the player's shots.
    if (s && !Game.ownGoalPlayer) ++s->goals;
}
void AiAUDIO_playerShotMissed(const PLAYER *player) {
    if (AIAUDSHOTSTAT *s = AiAUDIO_shotStat(player)) ++s->misses;
}
void AiAUDIO_playerShotSaved(const PLAYER *player) {
    if (AIAUDSHOTSTAT *s = AiAUDIO_shotStat(player)) ++s->saves;
}
int32_t AiAUDIO_getPlayerShots(const PLAYER *player) {
    const AIAUDSHOTSTAT *s = AiAUDIO_shotStat(player);
    // Shots are not stored but summed: two goals, one miss and three saves make six. A player
    // without a record has none.
    return s ? s->goals + s->misses + s->saves : 0;
}
int32_t AiAUDIO_getTeamShots(int32_t side) {
    if (side < 0 || side > 1) return 0;
    int32_t n = 0;
    for (const AIAUDSHOTSTAT &s : AiAudio.team[side].player) n += s.goals + s.misses + s.saves;
    return n;
}
int32_t AiAUDIO_getTeamMisses(int32_t side) {
    if (side < 0 || side > 1) return 0;
    int32_t n = 0;
    for (const AIAUDSHOTSTAT &s : AiAudio.team[side].player) n += s.misses;
    return n;
}

// ---- Queries ----

uint32_t AiAUDIO_getStatValueCat(int32_t n) {
    // The run from 3 to 12 maps to consecutive ids: 7 gives 2476 and 12 gives 2481. Above it, just
    // the listed round numbers have a phrase; 13 or 22 gives all ones, which callers must test
    // for.
    if (n >= 3 && n <= 12) return 2472u + static_cast<uint32_t>(n - 3);
    switch (n) {
        case 15: return 2482;
        case 20: return 2483;
        case 25: return 2484;
        case 30: return 2485;
        case 40: return 2486;
        case 50: return 2487;
        default: return 0xFFFFFFFFu;
    }
}

int32_t AiAUDIO_inGoalBox(const int32_t *position) {
    if (!position) return 0;
    // Absolute values let one test serve both ends. With a half length of 3000 the box runs from
    // 2712 up to but not including 3000, so a ball on the goal line is outside.
    const int32_t x = position[0] < 0 ? -position[0] : position[0];
    const int32_t z = position[2] < 0 ? -position[2] : position[2];
    return x <= Field.goalAreaHalfWidth && z >= Field.halfLength - 288 && z < Field.halfLength ? 1 : 0;
}

int32_t AiAUDIO_isCupMatch() {
    const GAMEOPTIONS *o = options();
    if (!o || TOURN_getGameMode() == 24 || o->DerivedPlayMode != 5) return 0;
    const int32_t season = o->DerivedSeasonMode;
    // AiAUDIO_isLeagueMatch makes the opposite choice from the same fields, so the two are not
    // true together; both are false in game mode 24 and outside play mode 5. Change them as a
    // pair.
    if (season == 2) return o->InternalPreFabCup != 5 ? 1 : 0;
    if (season == 1 || season == 3) return TOURN_isCustomLeagueOnly() ? 0 : 1;
    return 0;
}

int32_t AiAUDIO_isLeagueMatch() {
    const GAMEOPTIONS *o = options();
    if (!o || TOURN_getGameMode() == 24 || o->DerivedPlayMode != 5) return 0;
    const int32_t season = o->DerivedSeasonMode;
    if (season == 2) return o->InternalPreFabCup == 5 ? 1 : 0;
    if (season == 0) return 1;
    if (season == 1 || season == 3) return TOURN_isCustomLeagueOnly() ? 1 : 0;
    return 0;
}

// ---- Sound mix and tuning presets ----

void AiAUDIO_setSFXMix(int32_t mix) {
    CALLLOG_add("AiAUDIO_setSFXMix(%d)", static_cast<int>(mix));
    // Stores the choice without reloading anything. A following AiAUDIO_updateSFXMix with the same
    // number returns early, so the preset takes effect at the next load of the tuning data.
    AiAudio.sfxMix = static_cast<uint32_t>(mix);
}

int32_t AiAUDIO_getSFXMix() { return static_cast<int32_t>(AiAudio.sfxMix); }

void AiAUDIO_updateSFXMix(int32_t mix) {
    char name[40];
    std::snprintf(name, sizeof name, "AiAUDIO_updateSFXMix(%d)", static_cast<int>(mix));
    CALLLOGSCOPE scope(name);
    if (static_cast<uint32_t>(mix) == AiAudio.sfxMix) return;
    // Must be stored before the load, which reads it to choose the preset.
    AiAudio.sfxMix = static_cast<uint32_t>(mix);
    AiAUDIO_loadSFXTuningData(nullptr);
    // The crowd and the announcer channel have volumes of their own, so the new master values are
    // handed to them after the load.
    AUDCRD_setCrowdVol(AiAUDIOTN_tuningSfxTbl.crowdLoopMasterVolume);
    AUDOOP_setVolGivenRelValue(AiAUDIOTN_tuningSfxTbl.oopMasterVolume);
}

namespace {

int32_t indexOf(const char *const *names, int32_t count, const char *name) {
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(names[i], name) == 0) return i;
    // An unknown name gives -1: the setters below then change nothing and crowdEvent reads 0.
    return -1;
}

void setCrowdEvent(const char *name, uint16_t v) {
    const int32_t i = indexOf(gCrdTbl, AUDTN_CROWDEVENTS, name);
    if (i >= 0) AiAUDIOTN_tuningSfxTbl.crowdEventVolume[i] = v;
}
uint16_t crowdEvent(const char *name) {
    const int32_t i = indexOf(gCrdTbl, AUDTN_CROWDEVENTS, name);
    return i >= 0 ? AiAUDIOTN_tuningSfxTbl.crowdEventVolume[i] : 0;
}
void setCrowdLevel(const char *name, uint8_t v) {
    const int32_t i = indexOf(gCrowdLevelsTable, AUDTN_CROWDLEVELS, name);
    if (i >= 0) AiAUDIOTN_tuningSfxTbl.crowdLevels[i] = v;
}
void setRange(const char *name, int32_t v) {
    const int32_t i = indexOf(gRangeTable, AUDTN_RANGES, name);
    if (i >= 0) AiAUDIOTN_tuningSfxTbl.ranges[i] = v;
}
// Added as a signed int and capped at 100 before narrowing: 60 raised by 5 is 65, and 95 raised by
// 30 is 100.
uint16_t raised(uint16_t v, int32_t by) { return static_cast<uint16_t>(v + by > 100 ? 100 : v + by); }

}  // namespace

void AiAUDIO_loadSFXTuningData(const void *archive) {
    AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    // The presets start from the compiled-in values each time, so that a
    // second load (a mix change) raises nothing twice.
    t = AUDDBG_defaultTuning();
    for (int32_t i = 0; i < AUDTN_ANNOUNCEMENTS; ++i) t.announcerDelay[i] = t.announcerFadeIn[i] = 0;
    // Mix 1 sets fixed volumes; any other value takes the second preset, which partly sets and
    // partly raises the defaults.
    if (AiAudio.sfxMix == 1) {
        setCrowdEvent("CROWDEVT_BAD_FOUL", 80);
        t.announcerMasterVolume = 100;
        t.sfxMasterVolume = 95;
        t.chantsMasterVolume = 20;
        t.crowdStreamMasterVolume = 25;
        setCrowdEvent("CROWDEVT_BOOKING", 50);
        t.crowdLoopMasterVolume = 25;
        t.playerCallsMasterVolume = 80;
        t.crowdEventMasterVolume = 50;
        t.oopMasterVolume = 50;
    } else {
        t.announcerMasterVolume = 70;
        t.crowdStreamMasterVolume = 40;
        t.sfxMasterVolume = raised(t.sfxMasterVolume, 5);
        t.playerCallsMasterVolume = raised(t.playerCallsMasterVolume, 30);
        t.chantsMasterVolume = raised(t.chantsMasterVolume, 15);
        t.crowdEventMasterVolume = raised(t.crowdEventMasterVolume, 12);
        // Read, raised and written back, so the result depends on the default: 50 becomes 75, and
        // 80 stops at 100.
        setCrowdEvent("CROWDEVT_BAD_FOUL", raised(crowdEvent("CROWDEVT_BAD_FOUL"), 25));
        setCrowdEvent("CROWDEVT_PENALTY_GIVEN", raised(crowdEvent("CROWDEVT_PENALTY_GIVEN"), 25));
        t.oopMasterVolume = 70;
        setCrowdEvent("CROWDEVT_BOOKING", 75);
        const uint16_t applause = crowdEvent("CROWDEVT_BIG_APPLAUSE");
        // The floor at 0 is needed because the volume is unsigned: 5 less 10 would otherwise wrap
        // to 65531.
        setCrowdEvent("CROWDEVT_BIG_APPLAUSE", static_cast<uint16_t>(applause >= 10 ? applause - 10 : 0));
        t.crowdLoopMasterVolume = 100;
        t.intensityMidfieldNearCentre = 10;
        t.intensityGoalendNearGoal = 100;
        t.intensityMidfieldAwayCentre = 10;
        t.intensityGoalendAwayGoal = 80;
        // Entries are matched by name, so their order is free, but a name absent from
        // gCrowdLevelsTable is passed over without notice.
        static const struct {
            const char *name;
            uint8_t level;
        } levels[] = {
            {"ENTER_LEVEL", 75},   {"KICKOFF_LEVEL", 100},     {"INGAME_PENALTY_LEVEL", 10}, {"SHOOTOUT_LEVEL", 80},
            {"SHOT_LEVEL", 10},    {"GOAL_LEVEL", 100},        {"OWN_GOAL_LEVEL", 90},       {"PENALTY_SAVE_LEVEL", 100},
            {"SAVE_LEVEL", 80},    {"MISS_LEVEL", 70},         {"SCORECHANCE_LEVEL", 80},    {"FULLTIME_LEVEL", 100},
            {"OFFSIDE_LEVEL", 30}, {"GOALKICK_LEVEL", 40},     {"ENDHALF_LEVEL", 80},        {"FOUL_LEVEL", 60},
            {"CARD_LEVEL", 90},    {"AWAY_GOAL_LEVEL", 85},
        };
        for (const auto &l : levels) setCrowdLevel(l.name, l.level);
        static const struct {
            const char *name;
            int32_t range;
        } ranges[] = {
            {"RANGE_PASS1", 720},   {"RANGE_PASS2", 480},   {"RANGE_PASS3", 0},    {"RANGE_KICK1", 3000},
            {"RANGE_KICK2", 1500},  {"RANGE_KICK3", 0},     {"RANGE_BOUNCE1", 96}, {"RANGE_BOUNCE2", 48},
            {"RANGE_BOUNCE3", 0},   {"RANGE_HEADER1", 32},  {"RANGE_HEADER2", 0},
        };
        for (const auto &r : ranges) setRange(r.name, r.range);
    }
    // Applies to both presets, as neither sets the speech volume and the default may lie above
    // 100.
    if (t.speechMasterVolume > 100) t.speechMasterVolume = 100;
    for (int32_t i = 0; i < AUDTN_SUPERMOVES; ++i) t.superMoveDelay[i] = 0;
    t.oopUseSCC = 1;
    t.chantsUseSCC = 1;
    // Comes last, so that values it loads are not overwritten by the presets.
    AUDDBG_loadINIFile(archive);
}
