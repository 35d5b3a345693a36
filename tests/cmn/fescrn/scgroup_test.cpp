// The group and bracket screens over the real front end and the demo's
// layouts, with the competition's groups laid out by the test: paging by
// buttons and by the scroll bar, the hidden surplus lists, the coloured
// user teams, the record's limits, the territory text and the buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/fescrn/scgroup.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tmgroup.h"
#include "tests/cmn/fescrn/fecompseason.h"

namespace {

// The invitational clubs: 1501 "Marlbrook Rangers", 1502 "Orrinbrook
// Celtic" and 1504 "Quenbrook Rangers" have names of one length.
enum : uint16_t { CLUB = 1501 };

class GroupScreens : public CompetitionScreens {
protected:
    void TearDown() override {
        if (kept) gSeason.comp.groups = saved;
        gSeason.comp.userTeamCount = savedUsers;
        CompetitionScreens::TearDown();
    }
    // The tournament mode, on the screen of type.
    void open(int32_t type) {
        fe.boot("tournament");
        fe.run(4);
        if (!kept) {
            kept = true;
            saved = gSeason.comp.groups;
            savedUsers = gSeason.comp.userTeamCount;
        }
        fe.send(FEMODE_SCREEN, nullptr, type);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), type);
    }
    // Competition 0's listed groups (behind a first group of another
    // kind); group g holds the teams given.
    void lay(const std::vector<std::vector<uint16_t>> &teams) {
        groups.clear();
        groups.push_back(std::make_unique<TMGROUP>());
        std::memset(groups.back().get(), 0, sizeof(TMGROUP));
        groups.back()->type = TMGT_LEAGUE;
        for (size_t g = 0; g < teams.size(); ++g) {
            groups.push_back(std::make_unique<TMGROUP>());
            TMGROUP &x = *groups.back();
            std::memset(&x, 0, sizeof x);
            x.id = static_cast<uint8_t>(g + 1);
            x.type = TMGT_USER1;
            x.teamCount = static_cast<int8_t>(teams[g].size());
            for (size_t t = 0; t < teams[g].size() && t < TMGROUP_SLOTS; ++t) x.teamIds[t] = teams[g][t];
        }
        for (size_t i = 0; i + 1 < groups.size(); ++i) groups[i]->next = groups[i + 1].get();
        gSeason.comp.groups = groups[0].get();
    }
    // n groups, group g of 1 + g % 3 clubs from club g on.
    void layGroups(int32_t n) {
        std::vector<std::vector<uint16_t>> teams(n);
        for (int32_t g = 0; g < n; ++g)
            for (int32_t t = 0; t <= g % 3; ++t) teams[g].push_back(static_cast<uint16_t>(CLUB + (g + t) % 30));
        lay(teams);
    }
    static std::string longName(uint16_t id) {
        VZDBTEAM team{};
        VZDB_readTeam(&team, id, 0);
        return plain(team.longName);
    }
    static FEOBJID listId(int32_t k) { return utilGetIdFromStrAndNum("LST", k); }
    // The names list k shows.
    static std::vector<std::string> shown(int32_t k) {
        std::vector<std::string> out;
        const FEOBJ_LIST *l = list(listId(k));
        for (int32_t i = 0; l && i < l->itemCount; ++i) out.push_back(item(listId(k), i));
        return out;
    }
    void message(int32_t m, uint32_t p1 = 0, uint32_t p2 = 0) { FESCREEN_messageProc(screen(), m, p1, p2); }
    void bar(int32_t position) {
        FEOBJECT *slider = object(FE_ID("SBR1"));
        ASSERT_NE(slider, nullptr);
        FEOBJ_sendMessage(slider, 1300, 0, static_cast<uint32_t>(position));
        message(22, FE_WORD(slider), 0);
    }
    std::vector<std::unique_ptr<TMGROUP>> groups;
    // The competition's own groups, put back before the laid ones go.
    bool kept = false;
    TMGROUP *saved = nullptr;
    uint8_t savedUsers = 0;
};

// Paging in both views, by the buttons and by the scroll bar: the groups
// shown from the new start, the surplus lists hidden.
TEST_F(GroupScreens, PagingShowsTheGroupsFromTheNewStart) {
    enum Action { DOWN, UP, GREW, SHRANK };
    const struct {
        int32_t type, groups;
        std::vector<Action> actions;
        int32_t start, barRange;
    } rows[] = {
        {31, 6, {DOWN}, 2, 1},
        {31, 5, {DOWN}, 1, 0},
        {31, 3, {DOWN}, 0, 0},
        {31, 6, {UP}, 0, 1},
        {31, 8, {DOWN, DOWN, UP}, 2, 2},
        {32, 12, {DOWN}, 2, 1},
        {32, 12, {DOWN, DOWN}, 2, 1},
        {31, 8, {GREW}, 2, 2},
        {31, 8, {GREW, SHRANK}, 0, 2},
        {31, 20, {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN}, 13, 6},  // the record lists 17
    };
    for (const auto &r : rows) {
        open(r.type);
        layGroups(r.groups);
        message(FESMSG_MODESPECIFICS);
        EXPECT_EQ(giGroupType, r.type == 32 ? 1 : 0);
        // The bar's range: half the listed groups less 2 (groups) or 5
        // (bracket), never below 0.
        FEOBJECT *slider = object(FE_ID("SBR1"));
        ASSERT_NE(slider, nullptr);
        FEOBJ_sendMessage(slider, 1300, 0, 100);
        EXPECT_EQ(FEOBJ_sendMessage(slider, 1301, 0, 0), r.barRange) << r.type << " " << r.groups;
        FEOBJ_sendMessage(slider, 1300, 0, 0);
        int32_t position = 0;
        for (Action a : r.actions) {
            if (a == DOWN || a == UP) message(FESMSG_BUTTONUP, 0, a == DOWN ? FEBTN_DOWN : FEBTN_UP);
            if (a == GREW) bar(++position);
            if (a == SHRANK) bar(--position);
        }
        EXPECT_EQ(groupDisplayStart, r.start) << r.type << " " << r.groups;
        TMCOMPINFO info{};
        TOURN_getCompetitionInfo(&info);
        const int32_t lists = r.type == 32 ? 10 : 4;
        for (int32_t k = 0; k < lists; ++k) {
            const int32_t g = r.start + k;
            if (g >= SCGROUP_listedGroups(&info)) {
                EXPECT_TRUE(hidden(listId(k))) << r.groups << " list " << k;
                continue;
            }
            EXPECT_FALSE(hidden(listId(k))) << r.groups << " list " << k;
            std::vector<std::string> want;
            for (int32_t t = 0; t < info.groupTeamCounts[g]; ++t) want.push_back(longName(info.groupTeams[g][t]));
            EXPECT_EQ(shown(k), want) << r.groups << " list " << k;
        }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
}

// Only the user teams are coloured, whatever their names' lengths; a
// group of ten shows the record's eight and no further row.
TEST_F(GroupScreens, UserTeamsColouredAndTheRecordsLimits) {
    open(31);
    ASSERT_EQ(longName(1501).size(), longName(1504).size());
    std::vector<uint16_t> ten;
    for (uint16_t t = 0; t < 10; ++t) ten.push_back(static_cast<uint16_t>(1510 + t));
    lay({{1501, 1504, 1502}, ten});
    gSeason.comp.userTeamCount = 2;
    gSeason.comp.userTeamIds[0] = 1502;
    gSeason.comp.userTeamIds[1] = 1501;
    message(FESMSG_MODESPECIFICS);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"{c6}" + longName(1501), longName(1504), "{c6}" + longName(1502)}));
    const std::vector<std::string> second = shown(1);
    ASSERT_EQ(second.size(), 8u);
    for (int32_t t = 0; t < 8; ++t) EXPECT_EQ(second[t], longName(static_cast<uint16_t>(1510 + t)));
    EXPECT_TRUE(hidden(listId(2)));
    EXPECT_TRUE(hidden(listId(3)));
}

// The territory text by game mode, from the 34-row table.
TEST_F(GroupScreens, TerritoryText) {
    const struct {
        int32_t mode, string;
    } rows[] = {{5, 0},     {19, 0},    {20, 3231}, {21, 3230}, {22, 8638}, {25, 8641},
                {26, 8642}, {27, 8642}, {28, 6246}, {32, 8642}, {33, 8641}, {34, 0}};
    for (const auto &r : rows) EXPECT_EQ(SCGROUP_territoryString(r.mode), r.string) << r.mode;
    open(31);
    layGroups(2);
    const uint8_t mode = gSeason.gameMode;
    gSeason.gameMode = 20;
    message(FESMSG_MODESPECIFICS);
    gSeason.gameMode = mode;
    const auto *territory = reinterpret_cast<const FEOBJ_TEXT *>(object(FE_ID("TERR")));
    ASSERT_NE(territory, nullptr);
    EXPECT_EQ(plain(territory->text), plain(LANGUAGE_getString(3231)));
}

// Forward and back as mode messages; the answers of the quit boxes; the
// engine's questions answered yes.
TEST_F(GroupScreens, ButtonsAndAnswers) {
    open(32);
    layGroups(2);
    int32_t answer = 0;
    message(1304, FE_WORD(&answer));
    EXPECT_EQ(answer, 1);
    // A box's answer counts only with p2 = 1.
    message(12, 0, 0);
    EXPECT_EQ(FEENGINE_getQuitState(), 0);
    message(12, 0, 1);
    EXPECT_EQ(FEENGINE_getQuitState(), 1);
    FEENGINE_setQuitState(0);
    const size_t before = fe.messages.size();
    message(FESMSG_FORWARD);
    message(FESMSG_BACK);
    fe.run(1);
    std::vector<std::string> sent;
    for (size_t i = before; i < fe.messages.size(); ++i)
        if (fe.messages[i].find(",10014") != std::string::npos || fe.messages[i].find(",10015") != std::string::npos)
            sent.push_back(fe.messages[i]);
    EXPECT_EQ(sent, (std::vector<std::string>{"FEMESSAGE_sendMessage(0,10014)", "FEMESSAGE_sendMessage(0,10015)"}));
}

}  // namespace
