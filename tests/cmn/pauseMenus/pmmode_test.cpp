// The pause-menu mode's flow: what each (screen, mode message) leads to,
// and the screen asked for by layout name.
#include "cmn/src/pauseMenus/pmmode.h"

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/pauseMenus/pmfixture.h"

namespace {

using Log = std::vector<std::string>;

// Drives the flow function directly and judges it by what it leaves in the call log, in the match
// events and in the exit state. The tests clear the log and the match state before the step they
// measure, so a comparison sees that step alone.
class PauseFlow : public PauseScreenTest {
protected:
    // The flow's mode messages, input-system resets and sounds.
    Log effects() const {
        // The log's order is kept, so expected lists are order-sensitive. rfind at position 0 is a
        // prefix test, which leaves the arguments to the caller's comparison, while the input
        // reset has to match in full. Calls of other kinds are dropped and cannot fail a row.
        Log out;
        for (const std::string &c : CALLLOGVIEW_entries())
            if (c.rfind("FEMESSAGE_sendMessage", 0) == 0 || c == "INPUTSYS_message(8,0,0)" ||
                c.rfind("FEOSND_play", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(PauseFlow, ScreenAndMessageTable) {
    // The screen prefix is left open on purpose: a row adds the screen id and the bracket, so
    // screen + "113)" becomes FEMESSAGE_sendMessage(0,10006,113).
    const std::string screen = "FEMESSAGE_sendMessage(0,10006,", close = "FEMESSAGE_sendMessage(0,10013)",
                      team = "FEMESSAGE_sendMessage(0,10010,teamManagementInGame,0)", reset = "INPUTSYS_message(8,0,0)";
    // An empty list is a claim too: none of the filtered calls, or no event, may occur. Exit 0
    // means the exit state stays as clearMatch left it.
    struct Row {
        int32_t active, message;
        uint32_t p2;
        Log effects;
        std::vector<int32_t> events;
        int32_t exit;
    };
    // Message numbers are reused between screens, so the pair decides: 10016 asks for screen 113
    // from 94, but sets an exit state on 44, 45 and 46. The 43 row sends 10017 because that
    // message closes the dialog on 44, right next to it.
    const Row rows[] = {
        {94, 10016, 0, {screen + "113)"}, {}, 0},
        {94, 10017, 0, {screen + "99)"}, {}, 0},
        {94, 10018, 0, {team}, {}, 0},
        {94, 10019, 0, {screen + "95)"}, {}, 0},
        {94, 10020, 0, {screen + "107)"}, {}, 0},
        {94, 10021, 0, {screen + "98)"}, {}, 0},
        {94, 10022, 0, {screen + "96)"}, {}, 0},
        {94, 10023, 0, {screen + "97)"}, {}, 0},
        {94, 10024, 0, {screen + "46)"}, {}, 0},
        {94, 10025, 0, {screen + "45)"}, {}, 0},
        {94, 10026, 0, {screen + "44)"}, {}, 0},
        {94, 10027, 0, {}, {}, 0},
        // The post-match screen offers replay, facts, score, bookings,
        // restart and exit only.
        {101, 10016, 0, {screen + "113)"}, {}, 0},
        {101, 10021, 0, {screen + "98)"}, {}, 0},
        {101, 10022, 0, {screen + "96)"}, {}, 0},
        {101, 10023, 0, {screen + "97)"}, {}, 0},
        {101, 10024, 0, {screen + "46)"}, {}, 0},
        {101, 10026, 0, {screen + "44)"}, {}, 0},
        {101, 10017, 0, {}, {}, 0},
        {101, 10018, 0, {}, {}, 0},
        {101, 10025, 0, {}, {}, 0},
        {98, FEMODE_BACK, 0, {screen + "94)"}, {}, 0},
        {107, FEMODE_BACK, 0, {screen + "94)"}, {}, 0},
        {113, FEMODE_BACK, 0, {}, {}, 0},
        {44, 10016, 0, {reset}, {}, BEEXIT_QUIT},
        {44, 10017, 0, {close}, {}, 0},
        {45, 10016, 0, {"FEOSND_play(0,10,2)"}, {}, BEEXIT_MATCHOVER},
        {45, 10017, 0, {close}, {}, 0},
        {46, 10016, 0, {}, {BEEVENT_LEAVE}, BEEXIT_RESTART},
        {46, 10017, 0, {close}, {}, 0},
        // Back on the yes/no dialogs does nothing; the pick-team dialog closes.
        {44, FEMODE_BACK, 0, {}, {}, 0},
        {45, FEMODE_BACK, 0, {}, {}, 0},
        {46, FEMODE_BACK, 0, {}, {}, 0},
        {53, FEMODE_BACK, 0, {close}, {}, 0},
        {53, FEMODE_FORWARD, 0, {close, team}, {}, 0},
        {53, FEMODE_FORWARD, 1, {close, team}, {}, 0},
        {83, 10016, 0, {reset}, {}, 0},
        {83, 10018, 0, {reset}, {}, 0},
        {83, 10017, 0, {close, reset}, {BEEVENT_LEAVE}, 0},
        {81, 10016, 0, {}, {}, 0},
        // Screens outside 44 to 119 are not the flow's.
        {43, 10017, 0, {}, {}, 0},
        {120, 10016, 0, {}, {}, 0},
    };
    // Two different ids let the rows for screen 53 tell which side was taken: p2 of 0 must select
    // 21 and p2 of 1 must select 34.
    VZDBTEAM teams[2] = {};
    teams[0].teamId = 21;
    teams[1].teamId = 34;
    FEteaminfo[0].team = &teams[0];
    FEteaminfo[1].team = &teams[1];
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.active) + " " + std::to_string(r.message) + " " + std::to_string(r.p2));
        clearMatch();
        CALLLOG_clear();
        // Without this reset the team selected by an earlier row could satisfy the check of a
        // later one.
        TMMENU_setSelectedTeam(-1);
        PMMODE_flow(r.active, r.message, 0, r.p2);
        EXPECT_EQ(effects(), r.effects);
        EXPECT_EQ(events(), r.events);
        EXPECT_EQ(be.exit, r.exit);
        if (r.active == 53 && r.message == FEMODE_FORWARD) {
            EXPECT_EQ(TMMENU_getSelectedTeam(), r.p2 ? 34 : 21);
            EXPECT_EQ(TMMENU_getSelectedLeague(), 0);
        }
    }
    // The entries point into the local array, which ends with this test, so they must not outlive
    // it.
    FEteaminfo[0].team = FEteaminfo[1].team = nullptr;
}

TEST_F(PauseFlow, ModeMessagesAndScreensByName) {
    // Entering the mode takes the switch message and then a tick. Whatever that logs is discarded
    // before the direct calls below are measured.
    FEMODE_init();
    FEMESSAGE_sendMessage(0, FEMODE_SWITCH, "pauseMenu", 0);
    FEMODE_sendMessage(0, FEMODE_TICK, 0, 0);
    CALLLOG_clear();
    // Three messages go in and a single request for screen 94 may come out, so a second request
    // from resuming, entering or leaving would fail the comparison.
    _pauseMenuMode(nullptr, 0, FEMODE_RESUME, 0, 0);
    _pauseMenuMode(nullptr, 0, FEMODE_ENTER, 0, 0);
    _pauseMenuMode(nullptr, 0, FEMODE_LEAVE, 0, 0);
    EXPECT_EQ(effects(), (Log{"FEMESSAGE_sendMessage(0,10006,94)"}));
    // Exact, case-sensitive names; a name no row carries leaves the screen.
    struct Row {
        // The rows build on one another: "PMREPLAY" expects the 113 left by "pmreplay", and
        // "nothing" expects the 98 left by "pmmatch". Reordering them changes the expected ids.
        const char *name;
        int32_t type;
    } rows[] = {{"pmreplay", 113}, {"PMREPLAY", 113}, {"pmendg", 102}, {"pmmatch", 98}, {"nothing", 98}, {"pmb0", 94}};
    for (const Row &r : rows) {
        // The request is followed by a tick before the active screen is read, once for each name.
        PMMODE_gotoScreenHack(r.name);
        FEMODE_sendMessage(0, FEMODE_TICK, 0, 0);
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.type) << r.name;
    }
}

}  // namespace
