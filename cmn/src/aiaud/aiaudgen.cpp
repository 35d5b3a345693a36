// Recorders of the commentary generators (see the header).
#include "cmn/src/aiaud/aiaudgen.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/arch/calllog.h"

void AiAUDIOGEN_endOfHalf() {
    CALLLOG_add("AiAUDIOGEN_endOfHalf");
}

int32_t AiAUDIOGEN_startOfHalf() {
    CALLLOG_add("AiAUDIOGEN_startOfHalf");
    return CALLLOG_result("AiAUDIOGEN_startOfHalf", 1);
}

void AiAUDIOGEN_kickoff() {
    CALLLOG_add("AiAUDIOGEN_kickoff");
}

void AiAUDIO_introCommentary() {
    CALLLOG_add("AiAUDIO_introCommentary");
}

void AiAUDIOGEN_shootoutOver() {
    CALLLOG_add("AiAUDIOGEN_shootoutOver");
}

void AiAUDIO_goalkickCalled() {
    CALLLOG_add("AiAUDIO_goalkickCalled");
}

void AiAUDIO_throwinCalled() {
    CALLLOG_add("AiAUDIO_throwinCalled");
}

int32_t AiAUDIO_cornerCalled() {
    CALLLOG_add("AiAUDIO_cornerCalled");
    return CALLLOG_result("AiAUDIO_cornerCalled", 1);
}

void AiAUDIOGEN_callPenalty(const PLAYER *player) {
    CALLLOG_add("AiAUDIOGEN_callPenalty(%d)", static_cast<int>(AiAUDIO_playerIndex(player)));
}

void AiAUDIOGEN_freeKickTaken(const PLAYER *player) {
    CALLLOG_add("AiAUDIOGEN_freeKickTaken(%d)", static_cast<int>(AiAUDIO_playerIndex(player)));
}

void AiAUDIOGEN_hitPost(const PLAYER *player) {
    CALLLOG_add("AiAUDIOGEN_hitPost(%d)", static_cast<int>(AiAUDIO_playerIndex(player)));
}

void AiAUDIOGEN_hitCrossbar(const PLAYER *player) {
    CALLLOG_add("AiAUDIOGEN_hitCrossbar(%d)", static_cast<int>(AiAUDIO_playerIndex(player)));
}

void AiAUDIOGEN_ballHitPlayer(const PLAYER *player, int32_t kind) {
    CALLLOG_add("AiAUDIOGEN_ballHitPlayer(%d,%d)", static_cast<int>(AiAUDIO_playerIndex(player)), static_cast<int>(kind));
}

void AiAUDIOGEN_startKick(const PLAYER *player, int32_t kind) {
    CALLLOG_add("AiAUDIOGEN_startKick(%d,%d)", static_cast<int>(AiAUDIO_playerIndex(player)), static_cast<int>(kind));
}

void AiAUDIOGEN_goalieSave(const PLAYER *keeper, int32_t saveClass, int32_t difficulty) {
    CALLLOG_add("AiAUDIOGEN_goalieSave(%d,%d,%d)", static_cast<int>(AiAUDIO_playerIndex(keeper)), static_cast<int>(saveClass), static_cast<int>(difficulty));
}

void AiAUDIOGEN_saveAnimSFX(const PLAYER *keeper, int32_t kind) {
    CALLLOG_add("AiAUDIOGEN_saveAnimSFX(%d,%d)", static_cast<int>(AiAUDIO_playerIndex(keeper)), static_cast<int>(kind));
}

// PLACEHOLDER (until the goal commentary is built): besides the record of
// the call, the goal's fields the goal call reads are kept and the call is
// armed, so that the score is summed up.
void AiAUDIOGEN_goalScored(const PLAYER *keeper, const PLAYER *scorer) {
    CALLLOG_add("AiAUDIOGEN_goalScored(%d,%d)", static_cast<int>(AiAUDIO_playerIndex(keeper)), static_cast<int>(AiAUDIO_playerIndex(scorer)));
    AIAUDIO &a = AiAudio;
    a.goalPhraseA = a.goalPhraseB = AIAUDEVT_NOPHRASE;
    a.replayPhrase = 2686;
    a.missCount = 0;
    a.ballOut = 0;
    AiAUDIO_initTimer();
    if (!keeper || !scorer || a.foulInProgress || (keeper->team != 0 && keeper->team != 1)) return;
    a.goalCallFlag = Game.ownGoalPlayer ? 1 : 0;
    a.lastGoalTime = static_cast<uint32_t>(GAMETIME_getTimer());
    a.goalClockSeconds = GameTime.matchSecs;
    a.scoringSide = a.lastScoringSide = static_cast<uint16_t>(1 - keeper->team);
    AiAUDIOGEN_setGoalScored();
    AiAUDIO_playerShotGoal(scorer);
}

int32_t AiAUDIOGEN_playerPass(const PLAYER *player) {
    CALLLOG_add("AiAUDIOGEN_playerPass(%d)", static_cast<int>(AiAUDIO_playerIndex(player)));
    return CALLLOG_result("AiAUDIOGEN_playerPass", 0);
}

void AiAUDIOGEN_updatePossession(const PLAYER *player) {
    CALLLOG_add("AiAUDIOGEN_updatePossession(%d)", static_cast<int>(AiAUDIO_playerIndex(player)));
}

void AiAUDIOGEN_tackleNoFoul() {
    CALLLOG_add("AiAUDIOGEN_tackleNoFoul");
}

void AiAUDIOGEN_callFoul() {
    CALLLOG_add("AiAUDIOGEN_callFoul");
}

void AiAUDIO_scriptTriggerBooking() {
    CALLLOG_add("AiAUDIO_scriptTriggerBooking");
}

void AiAUDIO_scriptTriggerRedForSecondYellow() {
    CALLLOG_add("AiAUDIO_scriptTriggerRedForSecondYellow");
}

void RODERA_initHistory() {
    CALLLOG_add("RODERA_initHistory");
}

int32_t RODERA_introFlow(int32_t state, uint32_t *) {
    CALLLOG_add("RODERA_introFlow(%d)", static_cast<int>(state));
    return CALLLOG_result("RODERA_introFlow", 0);
}

