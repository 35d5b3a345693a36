// Stands in for the front end's competition modes until the front-end flows is built: records its calls in the call
// log; results are scripted by tests (CALLLOG_setResult) where a function has one.  The competition's one fixture is
// the two teams a mode was started with; setting up its match hands them to the database as the match's teams and
// fills both sides from their database squads.
#include "cmn/src/fescrn/fetm.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/tm/teaminfo.h"

namespace {

int32_t fixtureTeams[2];
bool haveFixture;

}  // namespace

void FETM_initMode(int32_t type, int32_t count, const int16_t *teams) {
    haveFixture = teams && count >= 2;
    if (haveFixture) {
        fixtureTeams[0] = static_cast<uint16_t>(teams[0]);
        fixtureTeams[1] = static_cast<uint16_t>(teams[1]);
    }
    if (teams && count >= 2)
        CALLLOG_add("FETM_initMode(%d,%d,%d,%d)", static_cast<int>(type), static_cast<int>(count), teams[0], teams[1]);
    else
        CALLLOG_add("FETM_initMode(%d,%d)", static_cast<int>(type), static_cast<int>(count));
}

void FETM_tournamentUpdate(int32_t step) {
    CALLLOG_add("FETM_tournamentUpdate(%d)", static_cast<int>(step));
}

void FETM_gotoBackEnd() {
    CALLLOG_add("FETM_gotoBackEnd");
    if (!haveFixture) return;
    VZDB_setIngameTeams(static_cast<uint32_t>(fixtureTeams[0]), static_cast<uint32_t>(fixtureTeams[1]));
    FEDEBUG_setIngameFETeamInfo();
}

void FETM_initCup() {
    CALLLOG_add("FETM_initCup");
}

int32_t FETM_getNextScheduledCompetition() {
    CALLLOG_add("FETM_getNextScheduledCompetition");
    return CALLLOG_result("FETM_getNextScheduledCompetition", 0);
}

void FETM_setCampaignCompetitionText(int32_t competition) {
    CALLLOG_add("FETM_setCampaignCompetitionText(%d)", static_cast<int>(competition));
}
