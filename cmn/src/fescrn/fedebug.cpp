// The front end's default match options, and (standing in until the front-end flows is built: its calls are
// recorded in the call log) its team set-up and selection slots.  The sides' players come with the match the
// competition sets up (FETM_gotoBackEnd).
#include "cmn/src/fescrn/fedebug.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/options/options.h"

void FEDEBUG_setDefaultFEOptions() {
    CALLLOG_add("FEDEBUG_setDefaultFEOptions");
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    if (!o) return;
    OPTIONS_setInternalPitchType(o, 1);
    OPTIONS_setInternalGoldenGoalMax(o, 1);
    OPTIONS_setInternalFieldSize(o, 0);
    OPTIONS_setInternalTieMode(o, 3);
    OPTIONS_setInternalAttendance(o, 0);
    OPTIONS_setInternalPreFabLeague(o, 21);
    OPTIONS_setInternalPreFabCup(o, 5);
    OPTIONS_setInternalRoundType(o, 9);
    OPTIONS_setInternalLeg(o, 3);
    OPTIONS_setInternalLeagueMatchType(o, 3);
    OPTIONS_setInternalStartRoundType(o, 9);
    OPTIONS_setInternalTeamsToGoThrough(o, 0);
    OPTIONS_setInternalLastLeagueGame(o, 0);
    OPTIONS_setInternalDerby(o, 0);
    OPTIONS_setInternalSpeechLanguage(o, 0);
    OPTIONS_setInjuries(o, 1);
    OPTIONS_setOffsides(o, 1);
    OPTIONS_setBookings(o, 1);
    OPTIONS_setAutoReplay(o, 0);
    OPTIONS_setCinemas(o, 1);
    OPTIONS_setDifficultyLevel(o, 1);
    OPTIONS_setGameSpeed(o, 1);
    OPTIONS_setFatigue(o, 1);
    OPTIONS_setClock(o, 0);
    OPTIONS_setInternalGameMode(o, 2);
    OPTIONS_setWeather(o, 0);
    OPTIONS_setRefereeStrictness(o, 0);
    OPTIONS_setRefereeStrictnessValue(o, 5);
    OPTIONS_setTimeOfDay(o, 1);
    OPTIONS_setHalfLength(o, 0);
    OPTIONS_setSubstitutions(o, 0);
}

void FEDEBUG_setDefaultFETeamInfo(int32_t side, int32_t team) {
    CALLLOG_add("FEDEBUG_setDefaultFETeamInfo(%d,%d)", static_cast<int>(side), static_cast<int>(team));
}

void FEDEBUG_shutdown() {
    CALLLOG_add("FEDEBUG_shutdown");
}

namespace {

struct FEDBSLOT {
    int32_t team;
    int32_t league;
};
FEDBSLOT fedbSlots[2];

}  // namespace

void FEDB_setSelectedTeam(int32_t side, int32_t team) {
    CALLLOG_add("FEDB_setSelectedTeam(%d,%d)", static_cast<int>(side), static_cast<int>(team));
    if (side == 0 || side == 1) fedbSlots[side].team = team;
}

int32_t FEDB_getSelectedTeam(int32_t side) { return side == 0 || side == 1 ? fedbSlots[side].team : 0; }

void FEDB_setSelectedLeague(int32_t side, int32_t league) {
    CALLLOG_add("FEDB_setSelectedLeague(%d,%d)", static_cast<int>(side), static_cast<int>(league));
    if (side == 0 || side == 1) fedbSlots[side].league = league;
}

int32_t FEDB_getSelectedLeague(int32_t side) { return side == 0 || side == 1 ? fedbSlots[side].league : 0; }

void FEDB_clear() {
    fedbSlots[0] = FEDBSLOT{};
    fedbSlots[1] = FEDBSLOT{};
}
