// In-match line-ups on a real database: two clubs of 16 (starters 1 to 11
// on their own places, bench 12 to 16; the away club's ids + 400).  The
// set-up and the stored line-up it puts back, the links of each slot,
// requests and their cost, a substitution carried out, sendings-off and the
// statistics export.
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/tact/manager.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

// Runs line-ups, substitutions, sendings-off, the statistics export and the computer manager
// against a bound database. Data flows from the database into FEteaminfo, and TEAM_initmatch then
// fills the player slots, which point at the roster, statistics and ratings. A substitution is
// first requested, which lowers the side's remaining count, and LINEUP_donextsub later applies it
// to both the slot and the stored line-up. Nearly all of this state is global, so the fixture
// resets it before a test, and start() has to run before a slot is used. The manager tests reuse
// the same fixture and look at requests instead of completed changes.
enum { AWAY = 304, AWAYIDS = 400, SQUAD = 16 };

DBWDATABASE twoClubs() {
    DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(SQUAD));
    LINEUPTEST_addAway(db, AWAY, AWAYIDS);
    return db;
}

class Lineups : public LineupTest {
protected:
    alignas(4) uint8_t varMemory[16384];
    // FEteaminfo holds pointers into these three arrays, and each slot's dbPlayer points into
    // players. They are members so that they outlive the match records, which TearDown purges.
    VZDBTEAM teams[2];
    VZDBMANAGE manage[2];
    VZDBPLAYER players[2][SQUAD];
    // True while the match records exist and TEAM_purge is still owed. A test that purges by
    // itself must set it back to false.
    bool started = false;

    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(twoClubs()));
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMemory, sizeof varMemory), nullptr);
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        // Set after the reset to defaults, which would overwrite it. The remaining counts expected
        // below start from this 3.
        OPTIONS_getCurrActiveOptions()->DerivedPlayerSubsAllowed = 3;
        // A process flag left set by another test would hold back the statistics export.
        VZDB_clearProccessFlags(0xFFFFFFFFu);
        Game = GAME{};
        GameTime = GAMETIME{};
        GameTime.matchSecs = 600;
        ASSERT_EQ(FIELD_initField(3552, 5520), 0);
    }
    void TearDown() override {
        // The purge erases match figures in the database, so it has to run while the database is
        // still bound, before the base TearDown.
        if (started) TEAM_purge();
        VZDB_clearProccessFlags(0xFFFFFFFFu);
        VAR_purge();
        LineupTest::TearDown();
    }
    // The front end's sides from the database, rosters in line-up order,
    // then the match records of both sides.
    void start() {
        const uint32_t ids[2] = {LINEUP_CLUB, AWAY};
        for (int32_t side = 0; side < 2; ++side) {
            FETEAMINFO &info = FEteaminfo[side];
            info = FETEAMINFO{};
            ASSERT_EQ(VZDB_readTeam(&teams[side], ids[side], 0), 1);
            ASSERT_EQ(VZDB_readManage(&manage[side], ids[side], 0), 1);
            VZDBLISTENTRY list[DBMANAGE_LISTMAX];
            const int32_t n = VZDB_getListOfTeamPlayers(&manage[side], list, 0);
            ASSERT_EQ(n, SQUAD);
            // Roster index r follows the line-up list, and statistics and ratings use the same
            // index. Home id 14 is therefore roster index 13, and away id 406 is index 5.
            for (int32_t r = 0; r < n; ++r) {
                ASSERT_EQ(VZDB_readPlayer(&players[side][r], list[r].playerId), 1);
                info.players[r] = &players[side][r];
                info.playerId[r] = list[r].playerId;
                info.role[r] = list[r].position;
            }
            info.team = &teams[side];
            info.lineUp = &manage[side];
            info.playerCount = n;
            info.starters = 11;
            info.squadSize = SQUAD;
        }
        FEteaminfo[0].managementWord = DBM_SLOT0;
        STATS_initMatch();
        PLAYER_initmem();
        ASSERT_EQ(TEAM_initMem(), 1);
        // Raised before the two sides are set up, so a failure from here on still leads to the
        // purge.
        started = true;
        TEAM_initmatch(0, 11);
        TEAM_initmatch(1, 11);
    }
    // Both sides share one block of 11 slots each, so slot(1, 6) is element 17.
    static PLAYER *slot(int32_t side, int32_t i) { return &MEM_Players[side * TEAM_PLAYERS + i]; }
    static std::vector<uint32_t> ids(int32_t side) {
        std::vector<uint32_t> out;
        // Only the first playerCount slots are listed, so a player who has been sent off drops out
        // although his slot still exists.
        for (uint32_t i = 0; i < Team[side].playerCount; ++i) out.push_back(slot(side, i)->dbId);
        return out;
    }
    static std::vector<uint8_t> customRecord(uint32_t teamId) {
        const DBLIST &t = DBLists[DB_TEAMMANAGE];
        const int32_t i = VZDB_findRecordNext(&t, teamId, nullptr);
        // An empty result means the club has no line-up record of its own. Otherwise the raw bytes
        // are returned, so comparing two results covers every stored field.
        if (i < 0) return {};
        const uint8_t *r = t.data + t.recordSize * i;
        return std::vector<uint8_t>(r, r + t.recordSize);
    }
    static VZDBPLAYERSTATS current(uint32_t teamId, uint32_t playerId) {
        VZDBPLAYERSTATS s;
        VZDB_readPlayerStats(&s, teamId, playerId, 0);
        return s;
    }
};

TEST_F(Lineups, SetUpLinksEverySlot) {
    start();
    EXPECT_EQ(LINEUP_getSubsLeft(0), 3);
    EXPECT_EQ(ids(0), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Team[0].goalie, slot(0, 0));
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            const PLAYER *p = slot(side, i);
            // At set-up the slot index and the roster index agree, which is why i serves for both
            // sides of these checks. A substitution or a sending-off breaks that agreement.
            EXPECT_EQ(p->dbPlayer, &players[side][i]);
            EXPECT_EQ(p->stats, &AIstats.team[side].players[i]);
            EXPECT_EQ(p->ratings, g_AIAttributes[side][i]);
            EXPECT_EQ(p->lineupSlot, i);
            EXPECT_EQ(p->role, manage[side].starters[i].position);
            EXPECT_EQ(p->stats->flags, STATSFLAG_PLAYED);
        }
    EXPECT_EQ(AIstats.team[0].players[11].flags, 0u);  // the bench has not played
    // The away side's set-up leaves the match's read flags on.
    EXPECT_EQ(VZDB_getDefaultFlags() & LINEUP_MATCHFLAGS, LINEUP_MATCHFLAGS);

    // Ids: an unknown one links nothing and maps to 0.
    LINEUP_setCurrentPlayer(0, 999, 4);
    EXPECT_EQ(slot(0, 4)->dbId, 5);
    EXPECT_EQ(slot(0, 4)->stats, &AIstats.team[0].players[4]);
    EXPECT_EQ(LINEUP_playerDBIDtoRosterID(LINEUP_CLUB, 14), 13);
    // Id 414 exists, but in the other club, so the club id takes part in the search. The 0 for
    // unknown is also the index of the first roster player, so a caller cannot read 0 as proof of
    // a match.
    EXPECT_EQ(LINEUP_playerDBIDtoRosterID(LINEUP_CLUB, 414), 0);
    EXPECT_EQ(LINEUP_playerDBIDtoRosterID(AWAY, 414), 13);
    EXPECT_EQ(LINEUP_dbplayerIDtoTeamRosterID(1, 406), 5);
    EXPECT_EQ(LINEUP_dbplayerIDtoTeamRosterID(1, 6), 0);
    EXPECT_EQ(LINEUP_DBtoAIteamID(AWAY), 1);
    EXPECT_EQ(LINEUP_AItoDBteamID(0), static_cast<uint32_t>(LINEUP_CLUB));
}

TEST_F(Lineups, TheStoredLineupIsPutBackAtTheEnd) {
    // The home club had its own arrangement before the matches, the away
    // club none.
    VZDBMANAGE own = read(LINEUP_CLUB);
    // With 9 and 12 exchanged, the match must open with 12 in slot 8. That shows the set-up starts
    // from the club's own arrangement.
    ASSERT_EQ(VZDB_swapPlayersInTeam(&own, 9, 12, 0), 1);
    ASSERT_EQ(VZDB_writeManage(&own, LINEUP_CLUB, 0), 1);
    const std::vector<uint8_t> before = customRecord(LINEUP_CLUB);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(VZDB_teamHasCustomManageData(AWAY), 0);

    start();
    EXPECT_EQ(VZDB_teamHasCustomManageData(AWAY), 1);  // customised for the match
    EXPECT_EQ(slot(0, 8)->dbId, 12);
    // A substitution changes the stored line-up; a restarted match does
    // not save it again.
    ASSERT_EQ(LINEUP_requestSub(LINEUP_CLUB, 2, 13), 1);
    LINEUP_donextsub();
    ASSERT_NE(customRecord(LINEUP_CLUB), before);
    // The stored line-up now has 13 in place of 2. If this second set-up saved it again, the purge
    // would put back that line-up and the byte comparison below would fail.
    LINEUP_initmatch(0);
    LINEUP_initmatch(1);

    LINEUP_purgeMatch();
    EXPECT_EQ(customRecord(LINEUP_CLUB), before);
    EXPECT_EQ(VZDB_teamHasCustomManageData(AWAY), 0);
    EXPECT_EQ(VZDB_getDefaultFlags() & LINEUP_MATCHFLAGS, 0u);
    // A second purge leaves a side it never set up alone.
    VZDBMANAGE away = read(AWAY);
    // The first purge removed the away record because there had been none before the match.
    // Repeating that step would delete this new record too, so the purge must forget a side once
    // it has restored it.
    ASSERT_EQ(VZDB_writeManage(&away, AWAY, 0), 1);
    LINEUP_purgeMatch();
    EXPECT_EQ(VZDB_teamHasCustomManageData(AWAY), 1);
}

// The match speech's requests (event 218): kind, then two words.
std::vector<int32_t> &speech() {
    // The event handler is a plain function with no object to write to, so the kinds it hears are
    // kept in a static list, which the test has to clear first.
    static std::vector<int32_t> kinds;
    return kinds;
}
int32_t hearSpeech(int32_t, void *payload) {
    speech().push_back(static_cast<const int32_t *>(payload)[0]);
    return 0;
}

// Team control calls for a substitute for an injured player of a computer
// side once; a side with a controller is left to its human.
TEST_F(Lineups, TeamControlCallsForASubstituteOncePerInjuredPlayer) {
    start();
    CALLLOG_clear();
    // Starts from another reason, so reading SUBREASON_INJURY afterwards proves that the call set
    // it.
    MANAGER_setReasonForSub(SUBREASON_NORMAL);
    slot(0, 1)->flags |= PLAYERFLAG_INJURED;
    TEAM_callForSub();
    // The first call marked the player through subCalled, so this one must pass him over.
    // Otherwise the count would fall from 3 to 1 instead of 2.
    TEAM_callForSub();
    EXPECT_EQ(slot(0, 1)->subCalled, 1);
    EXPECT_EQ(LINEUP_getSubsLeft(0), 2);
    EXPECT_EQ(MANAGER_getReasonForSub(), SUBREASON_INJURY);
    slot(1, 1)->flags |= PLAYERFLAG_INJURED;
    Team[1].humanCount = 1;
    TEAM_callForSub();
    EXPECT_EQ(slot(1, 1)->subCalled, 0);
    EXPECT_EQ(LINEUP_getSubsLeft(1), 3);
}

TEST_F(Lineups, OnlyAcceptedRequestsCostASubstitution) {
    start();
    EVENTMGR_purge();
    speech().clear();
    EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, 12, hearSpeech);
    EXPECT_EQ(LINEUP_findbestsub(LINEUP_CLUB, 2), 12u);
    ASSERT_EQ(LINEUP_requestSub(LINEUP_CLUB, 2, 12), 1);
    EXPECT_EQ(LINEUP_requestSub(LINEUP_CLUB, 3, 12), 0);  // 12 is already coming on
    EXPECT_EQ(LINEUP_requestSub(LINEUP_CLUB, 3, 4), 0);   // two starters
    EXPECT_EQ(LINEUP_getSubsLeft(0), 2);
    ASSERT_EQ(LINEUP_requestSub(LINEUP_CLUB, 3, 13), 1);
    ASSERT_EQ(LINEUP_requestSub(LINEUP_CLUB, 4, 14), 1);
    EXPECT_EQ(LINEUP_getSubsLeft(0), 0);
    // Five requests were made and only three accepted, so the speech is asked for on refusal as
    // well. The vector holds five entries of kind 16.
    EXPECT_EQ(speech(), std::vector<int32_t>(5, 16));
    EVENTMGR_purge();
    EXPECT_EQ(LINEUP_IngameSubsLeft(LINEUP_CLUB), 0);
    // Players 15 and 16 are still free on the bench; the 0 comes from having no substitutions
    // left.
    EXPECT_EQ(LINEUP_findbestsub(LINEUP_CLUB, 5), 0u);
    EXPECT_EQ(LINEUP_getNumberOfUnresolvedSubs(0), 3);
    EXPECT_EQ(LINEUP_getNumberOfUnresolvedSubs(1), 0);
    int32_t team = -1, index = -1;
    // The oldest request comes first: player 2 of side 0, who stands in slot 1.
    ASSERT_EQ(LINEUP_getnextsub(&team, &index), 1);
    EXPECT_EQ(team, 0);
    EXPECT_EQ(index, 1);
    LINEUP_undidSub(0);
    EXPECT_EQ(LINEUP_getSubsLeft(0), 1);
}

TEST_F(Lineups, ASubstitutionRelinksTheOutgoingSlot) {
    start();
    ASSERT_EQ(LINEUP_requestSub(AWAY, 407, 415), 1);
    // The call returns 0 here and again below when nothing is pending, so the result does not tell
    // whether a change was made. The slot has to be read for that.
    EXPECT_EQ(LINEUP_donextsub(), 0);
    const PLAYER *p = slot(1, 6);
    EXPECT_EQ(p->dbId, 415);
    // Player 415 is roster index 14 but takes over slot 6. The slot stays where it is, while its
    // roster, statistics and ratings links all move from index 6 to 14; leaving one behind would
    // credit his play to 407.
    EXPECT_EQ(p->dbPlayer, &players[1][14]);
    EXPECT_EQ(p->stats, &AIstats.team[1].players[14]);
    EXPECT_EQ(p->ratings, g_AIAttributes[1][14]);
    EXPECT_EQ(p->stats->flags, STATSFLAG_SUBSTITUTE | STATSFLAG_PLAYED);
    EXPECT_EQ(Team[1].sheet.starters[6].playerId, 415);
    VZDBMANAGE stored = read(AWAY);
    // The substitute inherits the field position of the starter he replaces.
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&stored, 415), manage[1].starters[6].position);
    EXPECT_EQ(VZDB_getNumOfUnresolvedSubs(AWAY), 0);
    EXPECT_EQ(LINEUP_donextsub(), 0);  // none left
    EXPECT_EQ(slot(1, 6)->dbId, 415);
}

TEST_F(Lineups, ASendingOffRebuildsTheSide) {
    start();
    ASSERT_EQ(LINEUP_requestSub(LINEUP_CLUB, 2, 12), 1);
    EXPECT_EQ(LINEUP_getSubsLeft(0), 2);
    const uint8_t reducedBefore = Team[0].sheet.reducedFormation;
    // The card raises DBPROCESS_SENTOFF, which holds back the statistics export until
    // LINEUP_ejectplayer lifts it, so the two calls belong in this order.
    STATS_setcard(0, 1, 2);
    EXPECT_EQ(VZDB_getCurrentProccess(), static_cast<uint32_t>(DBPROCESS_SENTOFF));
    LINEUP_ejectplayer(0, 1);
    EXPECT_EQ(VZDB_getCurrentProccess(), 0u);
    // The pending request would have taken off player 2, the very man sent off. It can no longer
    // be carried out, so the count returns from 2 to 3.
    EXPECT_EQ(LINEUP_getSubsLeft(0), 3);  // the withdrawn request is given back
    EXPECT_EQ(VZDB_getNumOfUnresolvedSubs(LINEUP_CLUB), 0);
    EXPECT_EQ(Team[0].playerCount, 10u);
    EXPECT_NE(Team[0].sheet.reducedFormation, reducedBefore);
    EXPECT_EQ(ids(0), (std::vector<uint32_t>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The players behind him each move up one slot, and he goes to the last one, slot 10, just
    // outside the new count of 10.
    EXPECT_EQ(slot(0, 10)->dbId, 2);
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
        EXPECT_EQ(slot(0, i)->slot, i);
        // Slots are renumbered and each actor's parent must point at the slot that now holds its
        // player; a stale pointer would steer somebody else.
        EXPECT_EQ(slot(0, i)->actor->parent, slot(0, i));
    }
    // Slot 1 now holds player 3, whose figures sit at roster index 2. The links travel with the
    // player, not with the slot.
    EXPECT_EQ(slot(0, 1)->stats, &AIstats.team[0].players[2]);
    EXPECT_EQ(Team[0].goalie, slot(0, 0));
    EXPECT_EQ(current(LINEUP_CLUB, 2).flagC, 1);  // the export ran after the hold was lifted

    // Down to six: only the count changes.
    Team[0].playerCount = 7;
    const std::vector<uint32_t> six = {1, 3, 4, 5, 6, 7};
    // Slot 3 holds player 5, and he is still listed afterwards. The count falls from 7 to 6 and
    // cuts off slot 6 instead, since nobody is moved.
    LINEUP_ejectplayer(0, 3);
    EXPECT_EQ(ids(0), six);
    EXPECT_EQ(STATS_forfeit(0), 1);
}

TEST_F(Lineups, StatisticsReachTheDatabaseUnlessHeldBack) {
    start();
    STATSPLAYER &s = AIstats.team[1].players[9];
    s.shots = 3, s.goals = 2, s.ownGoals = 1, s.offsides = 4, s.foulsCommitted = 5, s.foulsSuffered = 1;
    s.flags = STATSFLAG_SUBSTITUTE | STATSFLAG_YELLOW | STATSFLAG_YELLOW2 | STATSFLAG_RED | STATSFLAG_SENTOFF;
    // The same export runs twice, first with the hold in place, when the current marker must stay
    // 0, and then without it.
    VZDB_setProccessFlags(DBPROCESS_SENTOFF);
    LINEUP_updateDBStats();
    EXPECT_EQ(current(AWAY, 410).current, 0);
    VZDB_clearProccessFlags(DBPROCESS_SENTOFF);
    LINEUP_updateDBStats();
    const VZDBPLAYERSTATS got = current(AWAY, 410);
    const uint8_t fields[12] = {got.current, got.valueE, got.valueD, got.valueI, got.valueK, got.valueJ,
                                got.flagA,   got.flagB,  got.valueF, got.valueG, got.flagC,  got.valueH};
    // Shots 3, offsides 4 and fouls committed 5 are different numbers, so a mix-up among valueE,
    // valueK and valueJ would show. Picking the fields out into an array keeps padding out of the
    // byte comparison.
    const uint8_t want[12] = {1, 3, 2, 1, 4, 5, 1, 1, 2, 1, 1, 100};
    EXPECT_EQ(std::memcmp(fields, want, sizeof want), 0);
    EXPECT_EQ(current(AWAY, 416).current, 1);  // every roster player, the bench too

    // The end of the matches erases the current figures.
    TEAM_purge();
    // The purge has just been done here, so TearDown must not do it a second time.
    started = false;
    EXPECT_EQ(current(AWAY, 410).current, 0);
}

}  // namespace

// The computer manager's tactical substitutions on the real line-ups: who
// goes off for each kind and why, each kind once a match for both sides,
// and the gates of the per-tick call.
class ManagerSubs : public Lineups {
protected:
    void SetUp() override {
        Lineups::SetUp();
        start();
        // Four defenders, four midfielders, two forwards after the keeper.
        const int32_t codes[TEAM_PLAYERS] = {0, 2, 3, 4, 5, 10, 11, 12, 13, 26, 27};
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                slot(side, i)->role = codes[i];
                *slot(side, i)->stats = STATSPLAYER{};
            }
        MANAGER_init(0);
        MANAGER_init(1);
    }
    // Seeds the generator so that its next draw from 0 to 100 is below limit
    // (or, with below false, at least limit).
    static void nextDrawBelow(int32_t limit, bool below = true) {
        // Tries seeds from 1 upwards, makes one draw and puts the generator's state back, so the
        // code under test gets that same draw next. The limit has to be reachable: a limit of 0
        // with below true would never end.
        for (uint32_t seed = 1;; ++seed) {
            seedsimrand(seed);
            uint32_t saved[6];
            std::memcpy(saved, simseed, sizeof saved);
            const bool under = AIMATH_randNumInRange(0, 100) < limit;
            std::memcpy(simseed, saved, sizeof saved);
            if (under == below) return;
        }
    }
    static std::vector<int32_t> requested(int32_t side) {
        // Slots come out in ascending order, which is why a test sorts its expected list before
        // comparing.
        std::vector<int32_t> out;
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
            if (slot(side, i)->subCalled) out.push_back(i);
        return out;
    }
};

TEST_F(ManagerSubs, EachKindTakesOffItsPlayer) {
    struct Case {
        const char *what;
        int32_t kind;
        int32_t d;
        int32_t off;
        int32_t reason;
    } cases[] = {
        {"normal: fewest touches in midfield, the first of equals", CPUSUB_NORMAL, 0, 6, SUBREASON_NORMAL},
        {"attack: a midfielder who has not scored", CPUSUB_ATTACK, 2, 7, SUBREASON_ATTACK},
        {"safe: the forward with the fewest shots", CPUSUB_SAFE, 1, 10, SUBREASON_SAFE},
        {"desperate: the defender with the fewest tackles", CPUSUB_DESPERATE, -1, 2, SUBREASON_ATTACK},
    };
    // Cases build on each other, because earlier requests stay. Slots 6 and 7 tie at 2 touches and
    // the first goes. For the attack kind slot 6 is both asked for and a scorer, leaving 7 with 2
    // touches against 4 and 9. The forwards have 3 and 1 shots, so 10 goes. On the other side
    // defenders 2 and 3 tie at no tackles, and 2 goes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Three substitutions a side: the last kind is made by the other side.
        const int32_t side = c.kind == CPUSUB_DESPERATE ? 1 : 0;
        // The status is kept per kind and not per side, so it is cleared for each case. The
        // requests and remaining counts are not cleared.
        std::memset(gCpuSubStatus, 0, sizeof gCpuSubStatus);
        const int32_t touches[] = {0, 0, 0, 0, 0, 4, 2, 2, 9, 0, 0};
        const int32_t tackles[] = {0, 2, 0, 0, 5, 0, 0, 0, 0, 0, 0};
        const int32_t shots[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1};
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            STATSPLAYER &s = *slot(side, i)->stats;
            s.touches = static_cast<uint16_t>(touches[i]);
            s.tackles = static_cast<uint16_t>(tackles[i]);
            s.shots = static_cast<uint16_t>(shots[i]);
            s.goals = i == 6 ? 1 : 0;
        }
        const int32_t left = LINEUP_getSubsLeft(side);
        const std::vector<int32_t> before = requested(side);
        // Needed by the normal kind, which runs first with three substitutions left and then
        // passes only on a draw below 9.
        nextDrawBelow(9);
        if (c.kind == CPUSUB_NORMAL) MANAGER_doNormalSub(side, c.d, 2);
        if (c.kind == CPUSUB_ATTACK) MANAGER_doAttackSub(side, c.d);
        if (c.kind == CPUSUB_SAFE) MANAGER_doSafeSub(side, c.d);
        if (c.kind == CPUSUB_DESPERATE) MANAGER_doDesperateSub(side, c.d);
        std::vector<int32_t> expected = before;
        expected.push_back(c.off);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(requested(side), expected);
        EXPECT_EQ(gCpuSubStatus[c.kind], 1);
        EXPECT_EQ(MANAGER_getReasonForSub(), c.reason);
        EXPECT_EQ(LINEUP_getSubsLeft(side), left - 1);
    }
}

TEST_F(ManagerSubs, AKindIsMadeOnceAMatchAndNeedsSubstitutionsLeft) {
    MANAGER_doAttackSub(0, 2);
    ASSERT_EQ(requested(0).size(), 1u);
    MANAGER_doAttackSub(1, 2);
    // Side 1 has all its substitutions but is refused, because side 0 has already used up the
    // attack kind for the match.
    EXPECT_TRUE(requested(1).empty());
    // A player already asked for is passed over.
    MANAGER_doSafeSub(0, 1);
    ASSERT_EQ(requested(0).size(), 2u);
    MANAGER_doSafeSub(0, 1);
    EXPECT_EQ(requested(0).size(), 2u);
    std::memset(gCpuSubStatus, 0, sizeof gCpuSubStatus);
    MANAGER_doDesperateSub(0, -1);
    EXPECT_EQ(LINEUP_getSubsLeft(0), 0);
    // With the status cleared, the empty count is the only thing left to refuse the attack kind.
    // The status staying 0 shows that a refused attempt does not use the kind up.
    std::memset(gCpuSubStatus, 0, sizeof gCpuSubStatus);
    MANAGER_doAttackSub(0, 2);
    EXPECT_EQ(requested(0).size(), 3u);
    EXPECT_EQ(gCpuSubStatus[CPUSUB_ATTACK], 0);
}

TEST_F(ManagerSubs, TheNormalKindPassesItsGateOnlyBelowTheChance) {
    // With three left the gate is 9%; with fewer, 5%.
    struct Case {
        int32_t used, limit;
        bool below;
    } cases[] = {{0, 9, false}, {0, 9, true}, {1, 5, false}, {1, 5, true}};
    for (const Case &c : cases) {
        // Only the status is cleared between rows. The count carries over: the second row's
        // substitution takes it from 3 to 2, and that puts the last two rows under the limit of 5.
        std::memset(gCpuSubStatus, 0, sizeof gCpuSubStatus);
        if (c.used && LINEUP_getSubsLeft(0) == 3) MANAGER_doSafeSub(0, 1);
        nextDrawBelow(c.limit, c.below);
        MANAGER_doNormalSub(0, 0, -1);
        EXPECT_EQ(gCpuSubStatus[CPUSUB_NORMAL], c.below ? 1 : 0) << c.limit << " " << c.below;
    }
}

TEST_F(ManagerSubs, TheTickCallMakesTheAttackSubstitutionOnItsTicksOnly) {
    GameTime.periodSecs = 100;
    GameTime.matchSecs = 140;
    gCurrAttackBias[0] = BIAS_ATTACK;
    AIstats.goals[0] = 0;
    AIstats.goals[1] = 1;
    Team[0].playerCount = 10;  // the bias stays where it is
    // Each of the first two rows fails one condition, the switch and then the tick, and the third
    // meets both. The successful row has to come last, because its status would stay at 1 for any
    // row after it.
    for (const auto &[ticks, flag, made] :
         {std::tuple<int32_t, int32_t, bool>{2400, 0, false}, {2401, 1, false}, {2400, 1, true}}) {
        VAR_setInt("DO_CPU_SUB", flag);
        GameTime.ticks = ticks;
        // The attack substitution is made inside the bias step, so no manager substitution
        // function is called directly here.
        MANAGER_determineTeamAttackBias(0);
        EXPECT_EQ(gCpuSubStatus[CPUSUB_ATTACK], made ? 1 : 0) << ticks << " " << flag;
    }
}
