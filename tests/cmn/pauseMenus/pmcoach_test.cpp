// The match coach on the demo match's line-ups: the advice test, the
// injury suggestions (filed and taken back), carrying them out, declining,
// the owner order and the difficulty change.
#include "cmn/src/pauseMenus/pmcoach.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "core/ustr.h"
#include "cmn/src/options/options.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/simrunner.h"
#include "tools/lib/locwriter.h"

namespace {

// Runs the coach against a real simulated match instead of a blank one. Each test starts from a
// human team 0 against a team 1 with no human, five substitutions a side, level scores and
// difficulty 1, so a test sets only what it is about.
class Coach : public testing::Test {
protected:
    // A function-local static: the tests share one runner, and SetUp restarts it with the same
    // seed. Globals the restart may not cover are put back by TearDown.
    static SIMRUNNER &runner() {
        static SIMRUNNER r;
        return r;
    }
    GAMEOPTIONS saved{};
    FESCREENREC *screen = nullptr;

    void SetUp() override {
        runner().start(77);
        // Copied before the options are changed below, so TearDown gives back what the match
        // started with.
        saved = *OPTIONS_getCurrActiveOptions();
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        OPTIONS_setUseCoach(o, 1);
        OPTIONS_setDifficultyLevel(o, 1);
        Team[0].humanCount = 1;
        Team[1].humanCount = 0;
        Lineup[0].subsLeft = Lineup[1].subsLeft = 5;
        AIstats.goals[0] = AIstats.goals[1] = 0;
        GameTime.periodIndex = 0;
        // A reset marks players already injured as handled, so tests that want a suggestion must
        // injure someone after this point.
        pmcoach_resetCoach(0);
        pmcoach_resetCoach(1);
        be.count = 0;
        bemenu = BEMENU{};
        FEENGINE_setIngame(1);
        FETEST_start();
    }
    void TearDown() override {
        FETEST_clearScreens();
        FEENGINE_purge();
        FEENGINE_setIngame(0);
        // Bounded by both playerCount and TEAM_PLAYERS, and empty roster slots are skipped, so a
        // short line-up is cleared without reading past the array.
        for (int32_t side = 0; side < 2; ++side)
            for (uint32_t i = 0; i < Team[side].playerCount && i < TEAM_PLAYERS; ++i)
                if (Team[side].roster[i]) Team[side].roster[i]->injuryState = 0;
        *OPTIONS_getCurrActiveOptions() = saved;
        gbIsCoaching = gbIsGoingToTM = gInCyberCoach = 0;
        gCurCoachOwner = 0;
    }
    static void injure(int32_t side, std::initializer_list<int32_t> slots) {
        for (int32_t s : slots) Team[side].roster[s]->injuryState = 1;
    }
    // The displayed clock at minute m: the period it falls in, its clock
    // running at one displayed second a second.
    static void minute(int32_t m) {
        // Wipes the whole record, periodType and flags included. A test that needs those, or
        // another periodIndex, must set them after calling minute().
        GameTime = GAMETIME{};
        // Walks the periods until m falls inside one; the last row takes whatever is left. If the
        // first period lasted 45 minutes, minute 79 would give period 1, base 45 and a clock of 34
        // * 60 = 2040 seconds.
        int32_t base = 0, period = 0;
        while (period < GAMEHALF_ROWS - 1 && m >= base + GameHalf[period].minutes) base += GameHalf[period++].minutes;
        GameTime.periodIndex = period;
        GameTime.periodSecs = static_cast<uint32_t>(GameHalf[period].minutes * 60);
        GameTime.clockSecs = static_cast<uint32_t>((m - base) * 60);
        int32_t secs = 0, over = 0;
        GAMETIME_getDisplaySecs(&secs, &over);
        // Reads the minute back through the displayed clock, the value a player would see. A
        // failed ASSERT here leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_EQ(secs / 60, m);
    }
    // The menu the last go-to-menu request asked for (-1: none), and the
    // requests forgotten.
    static int32_t menuAsked() {
        // No break in the loop, so the last request wins. The whole queue is then emptied, not
        // just the menu requests: a second call gives -1, and other events must be checked first.
        int32_t menu = -1;
        for (int32_t i = 0; i < be.count; ++i)
            if (be.events[i].type == BEEVENT_GOTOMENU) menu = be.events[i].first;
        be.count = 0;
        return menu;
    }
    // The coach screen of the owner's kind, with the objects the layouts hold.
    void open() {
        // Indexed by the owner's gCoachSubScreen value, so the order matters and is not ascending.
        // A search or the test itself must have set that value before open() is called.
        static const int32_t types[4] = {103, 104, 106, 105};
        screen = FESCREEN_addScreen(types[gCoachSubScreen[gCurCoachOwner]], "pmcoach");
        ASSERT_NE(screen, nullptr);
        screen->procedure = pmcoach_messageProc;
        for (const char *id : {"PLY1", "PLY2", "PLY3", "PLY4", "PLY5", "PLI1", "PLI2", "PLI3", "LEFT", "SUBS", "CTEA",
                               "CRES", "YES1", "NOB1", "TMNM", "BUPX"})
            FETEST_addObject(screen, FEOBJ_strToID(id));
        // Sent only once the objects are in place, because the set-up gives them the texts and
        // states that textOf() and disabled() read back from the message log.
        pmcoach_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    }
    void activate(const char *id) {
        pmcoach_messageProc(screen, FESMSG_CONSOLE, FE_WORD(FEOBJ_findObj(screen, FEOBJ_strToID(id))), 0);
    }
    // Keeps the requests that name a team and are not done. They are copied by value, so a list
    // taken before an action can be compared with one taken after it.
    static std::vector<VZDBSUBREQUEST> requests() {
        std::vector<VZDBSUBREQUEST> out;
        for (int32_t i = 0; i < DBSUB_REQUESTS; ++i) {
            const VZDBSUBREQUEST *q = VZDB_getSubRequest(i);
            if (q && q->teamId && !q->done) out.push_back(*q);
        }
        return out;
    }
    // The last text the object was given.
    static std::string textOf(const char *id) {
        std::string out;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == FEOBJ_strToID(id) && m.message == 601) {
                // p1 carries a pointer to 16-bit text, read when textOf() is called and not when
                // the message was sent. Each unit is narrowed to a char, so only plain ASCII
                // compares correctly.
                const uint16_t *t = FE_PTR<const uint16_t>(m.p1);
                out.assign(t, t + USTR_length(t));
            }
        return out;
    }
    // A null player gives an empty string, and the length limit stops a name that fills its whole
    // array.
    static std::string surname(const VZDBPLAYER *p) {
        std::string out;
        for (int32_t i = 0; p && i < DBPLAYER_NAME && p->secondName[i]; ++i) out += static_cast<char>(p->secondName[i]);
        return out;
    }
    static bool disabled(FESCREENREC *s, const char *id) {
        // The latest enable or disable message decides. An object that got neither counts as not
        // disabled.
        int32_t state = 0;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == FEOBJ_strToID(id) && (m.message == FEMSG_ENABLE || m.message == FEMSG_DISABLE))
                state = m.message;
        (void)s;
        return state == FEMSG_DISABLE;
    }
};

TEST_F(Coach, AdviceTable) {
    struct Row {
        int32_t lead, minute, difficulty;
        bool bothHuman, advised;
        int32_t bits;
    };
    // The rows sit on the limits: a lead of 2 brings advice at minute 19 but not at 20, a lead of
    // 3 still does at 79. The last two rows are silenced by a second human side and by advice
    // already given.
    const Row rows[] = {
        {2, 19, 1, false, false, PMCOACH_WANTRAISE}, {2, 20, 1, false, false, 0},
        {3, 79, 1, false, false, PMCOACH_WANTRAISE}, {-2, 19, 0, false, false, 0},  // no lowering at 0
        {-2, 19, 2, false, false, PMCOACH_WANTLOWER}, {-3, 79, 1, false, false, PMCOACH_WANTLOWER},
        {3, 10, 3, false, false, 0},                                                   // none at the top level
        {3, 10, 1, true, false, 0}, {3, 10, 1, false, true, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "lead " << r.lead << " minute " << r.minute << " difficulty "
                                        << r.difficulty << " two humans " << r.bothHuman << " advised " << r.advised);
        minute(r.minute);
        OPTIONS_setDifficultyLevel(OPTIONS_getCurrActiveOptions(), r.difficulty);
        // Splits the signed lead into two scores: 3 becomes 3-0 and -2 becomes 0-2, so neither
        // count goes negative.
        AIstats.goals[0] = r.lead > 0 ? r.lead : 0;
        AIstats.goals[1] = r.lead < 0 ? -r.lead : 0;
        Team[1].humanCount = r.bothHuman ? 1 : 0;
        gCoachState[0].difficultyAdvised = r.advised;
        EXPECT_EQ(_pmcoach_doWeWantASub(0), r.bits);
        EXPECT_EQ(_pmcoach_doWeWantASub(1), 0);
    }
    // No advice at all with no human side (the demo and attract matches).
    Team[0].humanCount = 0;
    minute(5);
    AIstats.goals[0] = 4;
    // The table's last row left difficultyAdvised set, which silences advice about the lead, so
    // this injury is what the coach has pending once a human side is back.
    injure(0, {3});
    EXPECT_EQ(PMCOACH_isCoachPending(), 0);
    Team[0].humanCount = 1;
    EXPECT_EQ(PMCOACH_isCoachPending(), 1);
    OPTIONS_setUseCoach(OPTIONS_getCurrActiveOptions(), 0);
    EXPECT_EQ(PMCOACH_isCoachPending(), 0) << "switched off";
}

TEST_F(Coach, InjurySuggestionsAreFiledAndTakenBack) {
    minute(30);
    // Injured at kick-off: never suggested.
    injure(0, {2});
    // Must follow the injury: the reset is what marks slot 2 as handled, as at a kick-off with a
    // player already hurt.
    pmcoach_resetCoach(0);
    EXPECT_EQ(pmcoach_findSubs(0), 0);
    // Six more injured: five suggestions, each with its own bench player.
    injure(0, {3, 4, 5, 6, 7, 8});
    const std::vector<VZDBSUBREQUEST> before = requests();
    const int32_t subsLeft = LINEUP_getSubsLeft(0);
    EXPECT_EQ(pmcoach_findSubs(0) & PMCOACH_WANTINJURY, PMCOACH_WANTINJURY);
    ASSERT_EQ(gCoachState[0].count, 5);
    EXPECT_EQ(gCoachSubScreen[0], PMCOACH_INJURY);
    for (int32_t i = 0; i < 5; ++i) {
        // Suggestions come in roster order, so the five are slots 3 to 7 and slot 8 is the one
        // left over for the next search.
        EXPECT_EQ(gSubstitutions[0][i].player, Team[0].roster[3 + i]);
        EXPECT_TRUE(gSubstitutions[0][i].selected);
        for (int32_t j = 0; j < i; ++j) EXPECT_NE(gSubstitutions[0][i].slot, gSubstitutions[0][j].slot);
    }
    EXPECT_EQ(requests().size(), before.size()) << "every request was taken back";
    EXPECT_EQ(LINEUP_getSubsLeft(0), subsLeft);
    // Suggested once: not again.
    EXPECT_EQ(pmcoach_findSubs(0) & PMCOACH_WANTINJURY, PMCOACH_WANTINJURY) << "the sixth is still waiting";
    EXPECT_EQ(gCoachState[0].count, 1);
    EXPECT_EQ(pmcoach_findSubs(0), 0);
    // No substitutions left: none.
    pmcoach_resetCoach(0);
    // The reset came while these were still injured. Slot 9 is injured after it and so counts as
    // new, which leaves the lack of substitutions as the reason nothing is suggested.
    for (int32_t s = 3; s <= 8; ++s) Team[0].roster[s]->injuryState = 0;
    injure(0, {9});
    Lineup[0].subsLeft = 0;
    EXPECT_EQ(pmcoach_findSubs(0), 0);
    EXPECT_EQ(gCoachState[0].count, 0);
}

TEST_F(Coach, SubstituteFilesTheSelectedAndResumeChangesNothing) {
    minute(30);
    injure(0, {3, 4});
    pmcoach_eventHandler(EV_RAISE_COACH_MENU, nullptr);
    ASSERT_EQ(gCoachState[0].count, 2);
    EXPECT_EQ(gCurCoachOwner, 0);
    EXPECT_TRUE(gbIsCoaching);
    EXPECT_EQ(menuAsked(), 21);

    // The screen's texts: the summary with the count and the substitutions
    // left, each row the incoming and the outgoing player.
    static std::vector<uint8_t> strings;
    // A small string table stands in for the language file while the screen is set up. The pointer
    // is cleared right after open(), so later screens in this test do not use it.
    LOCTABLE table;
    table.indexed = true;
    table.ids = {7279, 7283};
    table.blocks = {{u"%1 injured, %2 left", u"%1 for %2"}};
    ASSERT_TRUE(LOCWRITER_build(table, strings));
    languageInfo.file = strings.data();
    open();
    languageInfo.file = nullptr;
    EXPECT_EQ(textOf("LEFT"), "2 injured, " + std::to_string(LINEUP_getSubsLeft(0)) + " left");
    // PLY2 is the second row, index 1: roster slot 4 goes off, and the suggestion's slot picks the
    // incoming player from FEteaminfo.
    EXPECT_EQ(textOf("PLY2"), surname(FEteaminfo[0].players[gSubstitutions[0][1].slot]) + " for " +
                                  surname(Team[0].roster[4]->dbPlayer));
    // Guards the check above: with an empty incoming name both sides would start with " for" and
    // still match.
    EXPECT_NE(textOf("PLY2").substr(0, 4), " for");

    // Declined: nothing filed, play resumes on removal, pads unlocked.
    const std::vector<VZDBSUBREQUEST> before = requests();
    // Emptied here so that the count of one unlock for each pad covers the decline alone.
    CALLLOG_clear();
    activate("CRES");
    EXPECT_EQ(requests().size(), before.size());
    EXPECT_FALSE(gbIsCoaching);
    for (int32_t pad = 0; pad < 8; ++pad)
        EXPECT_EQ(CALLLOG_countOf(("INPUTSYS_message(31,0," + std::to_string(pad) + ")").c_str()), 1) << pad;
    pmcoach_messageProc(screen, FESMSG_REMOVING, 0, 0);
    EXPECT_FALSE(gInCyberCoach);
    ASSERT_GT(be.count, 0);
    EXPECT_EQ(be.events[be.count - 1].type, BEEVENT_LEAVE);
    FETEST_clearScreens();

    // Declined players are not offered again; two new injuries are, and only
    // the one left selected is filed.
    injure(0, {5, 6});
    pmcoach_eventHandler(EV_RAISE_COACH_MENU, nullptr);
    ASSERT_EQ(gCoachState[0].count, 2);
    EXPECT_EQ(gSubstitutions[0][0].player, Team[0].roster[5]);
    open();
    // Rows start selected and each activation flips one. PLY1 off leaves PLY2, so SUBS stays
    // enabled; PLY2 off disables it, and the third press selects PLY2 again.
    activate("PLY1");
    EXPECT_FALSE(disabled(screen, "SUBS"));
    activate("PLY2");
    EXPECT_TRUE(disabled(screen, "SUBS")) << "nothing selected";
    activate("PLY2");
    const int32_t subsLeft = LINEUP_getSubsLeft(0);
    activate("SUBS");
    const std::vector<VZDBSUBREQUEST> after = requests();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The second suggestion was roster slot 6, the row left selected, so its request must be the
    // one added.
    EXPECT_EQ(after.back().goingOff, Team[0].roster[6]->dbId);
    EXPECT_EQ(LINEUP_getSubsLeft(0), subsLeft - 1);
    EXPECT_EQ(gCoachState[0].count, 0);
    EXPECT_EQ(pmcoach_matchOBJIDToSubIndex(FEOBJ_strToID("PLY6")), -1);
    EXPECT_EQ(pmcoach_matchOBJIDToSubIndex(FEOBJ_strToID("SUBS")), -1);
}

TEST_F(Coach, TeamZeroFirstThenTeamOneAndTheDifficultyStaysInRange) {
    minute(30);
    Team[1].humanCount = 1;
    injure(0, {3});
    injure(1, {4});
    pmcoach_eventHandler(EV_RAISE_COACH_MENU, nullptr);
    EXPECT_EQ(gCurCoachOwner, 0);
    open();
    activate("CRES");
    EXPECT_EQ(gCurCoachOwner, 1) << "team 1's suggestions come next";
    EXPECT_TRUE(gbIsCoaching);
    FETEST_clearScreens();
    // open() goes by gCurCoachOwner, which the decline has just moved to 1, so this shows team 1's
    // screen.
    open();
    activate("CRES");
    EXPECT_EQ(gCurCoachOwner, 0);
    EXPECT_FALSE(gbIsCoaching);
    FETEST_clearScreens();

    // Difficulty: a raise at 3 stays 3, a lower at 0 stays 0; both teams'
    // attributes follow the options.
    Team[1].humanCount = 0;
    struct Row {
        int32_t kind, from, to;
    } rows[] = {{PMCOACH_RAISE, 1, 2}, {PMCOACH_RAISE, 3, 3}, {PMCOACH_LOWER, 0, 0}, {PMCOACH_LOWER, 2, 1}};
    for (const Row &r : rows) {
        OPTIONS_setDifficultyLevel(OPTIONS_getCurrActiveOptions(), r.from);
        gCurCoachOwner = 0;
        // Sets the kind directly instead of searching, so each row tests the answer without
        // needing a score and minute that would bring the advice.
        gCoachSubScreen[0] = static_cast<int8_t>(r.kind);
        open();
        EXPECT_EQ(gCoachState[0].difficultyAdvised, 1);
        activate("YES1");
        EXPECT_EQ(OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions()), r.to);
        // The human side runs against the option: 0 and 1 give 3, 2 gives 2 and 3 gives 1, while
        // the other side takes the option as it is. Raising 1 to 2 therefore leaves both teams at
        // 2.
        EXPECT_EQ(Team[0].difficulty, r.to <= 1 ? 3 : r.to == 2 ? 2 : 1) << "the human side's level";
        EXPECT_EQ(Team[1].difficulty, r.to);
        FETEST_clearScreens();
    }
    // Team management: no return to the pause menu, play not resumed.
    gCoachSubScreen[0] = PMCOACH_INJURY;
    open();
    be.count = 0;
    activate("CTEA");
    EXPECT_TRUE(gbIsGoingToTM);
    EXPECT_TRUE(gbIsCoaching);
    EXPECT_EQ(menuAsked(), 17);
    pmcoach_messageProc(screen, FESMSG_REMOVING, 0, 0);
    // menuAsked() emptied the queue just before, so a count of zero shows that the removal posted
    // no event of its own.
    EXPECT_EQ(be.count, 0);
}

TEST_F(Coach, EventsGateResetAndClear) {
    struct Row {
        const char *what;
        int32_t periodIndex, periodType;
        bool over;
        int32_t home, away;
        uint32_t process;
        bool raised;
    } rows[] = {
        {"in play", 1, 1, false, 1, 0, 0, true},
        {"a database process runs", 1, 1, false, 0, 0, DBPROCESS_SENTOFF, false},
        {"past the periods", 4, 1, false, 0, 0, 0, false},
        {"over and not level", 1, 1, true, 1, 0, 0, false},
        {"over and level", 1, 1, true, 1, 1, 0, true},
        {"extra time, not level", 2, PERIOD_EXTRA, false, 2, 1, 0, false},
        {"extra time, level", 2, PERIOD_EXTRA, false, 1, 1, 0, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Cured, reset, then injured again: without the cure the reset would mark slot 3 as
        // handled, and no row could raise the menu.
        Team[0].roster[3]->injuryState = 0;
        pmcoach_resetCoach(0);
        Team[0].roster[3]->injuryState = 1;
        minute(30);
        GameTime.periodIndex = r.periodIndex;
        GameTime.periodType = r.periodType;
        GameTime.flags = r.over ? GAMETIME_MATCHOVER : 0;
        AIstats.goals[0] = r.home;
        AIstats.goals[1] = r.away;
        if (r.process) VZDB_setProccessFlags(r.process);
        // Cleared for each row, or a menu raised by an earlier one would pass for this row's
        // result.
        gbIsCoaching = 0;
        be.count = 0;
        pmcoach_eventHandler(EV_RAISE_COACH_MENU, nullptr);
        if (r.process) VZDB_clearProccessFlags(r.process);
        EXPECT_EQ(gbIsCoaching != 0, r.raised);
        EXPECT_EQ(menuAsked() == 21, r.raised);
    }
    // The last row raised the menu, so gbIsCoaching is set here and the restart has something to
    // clear.
    pmcoach_eventHandler(EV_RESTART_TAKEN, nullptr);
    EXPECT_FALSE(gbIsCoaching);
    // The first period's start marks those already injured as handled.
    GameTime = GAMETIME{};
    // Both marks are set to the opposite of what is expected, so the checks pass only if the
    // period start changed them.
    gCoachState[0].injuryHandled[5] = 0;
    Team[0].roster[5]->injuryState = 1;
    gCoachState[0].difficultyAdvised = 1;
    pmcoach_eventHandler(EV_PERIOD_START, nullptr);
    EXPECT_EQ(gCoachState[0].injuryHandled[5], 1);
    EXPECT_EQ(gCoachState[0].difficultyAdvised, 0);
}

}  // namespace
