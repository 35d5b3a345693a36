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

void AiAUDIOGEN_extraTimeGoal() {
    CALLLOG_add("AiAUDIOGEN_extraTimeGoal");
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


