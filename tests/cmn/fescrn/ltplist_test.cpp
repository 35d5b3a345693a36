// The list provider over a small database: command lists resolved into
// league, team and player rows, the provider's sorts, the format codes, the
// team name that fits its column, selections and the slots' lifecycle.
#include "cmn/src/fescrn/ltplist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/print.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/fescrn/fescrnstrings.h"
#include "tests/cmn/fescrn/fescrnviews.h"
#include "tests/support/text16.h"

namespace {

// What a list object was given: its lines and its highlighted line.
struct LISTSTATE {
    std::vector<std::u16string> lines;
    int32_t index = 0;
};
// The map is global, so it outlives a test. SetUp empties it, and reading an id with no entry
// creates an empty one.
std::map<FEOBJID, LISTSTATE> gLists;

// Stands in for a real list object. It keeps the text of message 1003, forgets its lines on 1005,
// stores the index given by 1011 and answers 1012 with it. Messages other than 1012 also go on to
// the common test handler.
int32_t listHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (o) {
        LISTSTATE &l = gLists[o->id];
        if (message == 1003) l.lines.push_back(TEXT16(FE_PTR<const uint16_t>(p1), 4096));
        if (message == 1005) l.lines.clear();
        if (message == 1011) l.index = static_cast<int32_t>(p2);
        // Returning here keeps the common handler from replacing the answer. A test that writes
        // the index into gLists moves the highlight the provider reads.
        if (message == 1012) return l.index;
    }
    return FETEST_objectHandler(o, message, p1, p2);
}

const FEOBJID LIST1 = FE_ID("LST1"), LIST2 = FE_ID("LST2");

// Leagues: 20 "Zed" {101, 103}, 30 "Mid" {102, 1998}, 40 "Empty", and the
// three that always come last (76, 62, 78) named to sort first.  Team 101
// has 11 starters and 3 on the bench.
DBWDATABASE listDatabase() {
    DBWDATABASE db;
    // Groups and names are paired by position: 20 is "Zed", 62 is "Aaa Beta", 76 is "Aaa Alpha"
    // and 78 is "Aaa Gamma".
    db.groups = {{20, 0, false, true, {101, 103}}, {30, 0, false, true, {102, 1998}}, {40, 0, false, true, {}},
                 {62, 0, false, true, {}},         {76, 0, false, true, {}},          {78, 0, false, true, {}}};
    std::vector<std::u16string> groupNames = {u"Zed", u"Mid", u"Empty", u"Aaa Beta", u"Aaa Alpha", u"Aaa Gamma"};
    struct TEAMDEF {
        uint16_t id;
        int32_t players, starters;
        DBWTEAMNAME name;
    } defs[] = {{101, 14, 11, {u"ARL", u"Arlow", u"Arlow Rovers", u"Arlow Rovers FC"}},
                {102, 3, 2, {u"BRE", u"Bren", u"Brenmouth Town", u"Brenmouth Town FC"}},
                {103, 2, 2, {u"CAL", u"Calder", u"Calder City", u"Calder City FC"}},
                {1998, 1, 1, {u"PKG", u"Package", u"Package Team", u"Package Team FC"}}};
    DBWSTRINGS names{"eng", groupNames, {}, {}};
    // Player ids run on across the teams: 101 gets 1000 to 1013, 102 gets 1014 to 1016, 103 gets
    // 1017 and 1018, and 1998 gets 1019. The expected rows below rely on this.
    uint16_t nextPlayer = 1000;
    for (const TEAMDEF &d : defs) {
        DBWTEAM t;
        t.id = d.id;
        for (int32_t i = 0; i < d.players; ++i) {
            const uint16_t id = nextPlayer++;
            // The last value is the line-up slot, 0 to 10 for the starters of team 101 and 32 for
            // a player who does not start.
            t.squad.push_back({id, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i < d.starters ? i : 32)});
            DBWPLAYER p;
            p.id = id;
            db.players.push_back(p);
            // The letter comes from the id: 1000 % 26 is 12, which gives "PlayerM". The 20
            // consecutive ids used here each get a different letter.
            names.players.push_back({u"P", u"Player" + std::u16string(1, static_cast<char16_t>(u'A' + (id % 26)))});
        }
        db.teams.push_back(t);
        names.teams.push_back(d.name);
    }
    // This copies the names, so it has to come after the loop; a name added later would not reach
    // the database.
    db.languages = {names};
    return db;
}

// Gives each test a menu screen with two recording lists and a freshly started provider. A test
// binds its own database, since SetUp binds none.
class ListProvider : public DbTest {
protected:
    FESCREENREC *screen = nullptr;
    FELISTVIEW *list1 = nullptr;

    void SetUp() override {
        DbTest::SetUp();
        FEENGINE_setIngame(0);
        FETEST_start();
        screen = FETEST_pushScreen("menu");
        list1 = addList(LIST1);
        addList(LIST2);
        // Cleared after both views exist, so neither the previous test's lines nor anything
        // recorded while adding the views counts in the test.
        gLists.clear();
        LTPLIST_init();
    }
    // Takes things down in the reverse order of SetUp: the provider goes before the engine and the
    // database fixture last.
    void TearDown() override {
        LTPLIST_purge();
        FESCRNTEST_noStrings();
        FEENGINE_purge();
        DbTest::TearDown();
    }
    // Both handler fields point to listHandler, so a message is recorded whichever of the two it
    // is sent through.
    FELISTVIEW *addList(FEOBJID id) {
        FELISTVIEW *l = FESCRNTEST_addView<FELISTVIEW>(screen, id, FEOBJTYPE_LIST);
        l->h.handler = l->h.defaultHandler = listHandler;
        return l;
    }
    static std::vector<std::u16string> &lines(FEOBJID id) { return gLists[id].lines; }
    // Reads the rows of the list that the slot's current state selects. A missing list gives an
    // empty vector just as a list without rows does, so a test that must tell them apart has to
    // check LTPLIST_get.
    static std::vector<uint32_t> values(int32_t slot) {
        std::vector<uint32_t> out;
        const LTPLISTDATA *l = LTPLIST_get(slot, LTPLIST_getState(slot));
        for (int32_t i = 0; l && i < l->out->count; ++i) out.push_back(l->out->rows[i].value);
        return out;
    }
};

// 55 is no league of the database: it gets no row (its line would repeat
// the name of the league read before it).
const uint32_t leagueIds[] = {76, 20, 55, 62, 30, 78, 40, 0};
// Command lists here open with a {0, 0} entry and close with LTPCMD_END. LTPCMD_LEAGUES carries
// the address of an id array, which ends at its 0.
const LTPLISTCMD leagueCommands[] = {
    {0, 0}, {LTPCMD_LEAGUES, reinterpret_cast<uintptr_t>(leagueIds)}, {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, LIST1},
    {LTPCMD_FORMAT, 0}, {LTPCMD_END, 0}};
// LTPCMD_FOLLOW names slot 0 as the source, so the teams come from whichever league is selected
// there when this list is resolved.
const LTPLISTCMD teamsOfSlot0[] = {{0, 0},           {LTPCMD_FOLLOW, 0},        {LTPCMD_BIND, 1},
                                   {LTPCMD_OBJECT, LIST2}, {LTPCMD_FORMAT, 2}, {LTPCMD_END, 0}};

// The "Aaa" names would lead a plain sort by name. The expected order therefore shows two sorted
// parts: Empty, Mid, Zed, and then Alpha, Beta, Gamma.
TEST_F(ListProvider, LeaguesSortByNameWithTheThreeFixedLeaguesLast) {
    ASSERT_TRUE(bind(listDatabase()));
    ASSERT_EQ(LTPLIST_create(0, LTPKIND_LEAGUE, 1), 0);
    // The sort has to be set first, because LTPLIST_setCommandList resolves the rows and writes
    // the lines at once.
    LTPLIST_setListSortFunction(0, 0, LTPLIST_sortLeaguesByName);
    LTPLIST_setCommandList(0, 0, leagueCommands);
    EXPECT_EQ(values(0), (std::vector<uint32_t>{40, 30, 20, 76, 62, 78}));
    EXPECT_EQ(lines(LIST1),
              (std::vector<std::u16string>{u"Empty", u"Mid", u"Zed", u"Aaa Alpha", u"Aaa Beta", u"Aaa Gamma"}));
    uint32_t type = 0;
    // Nobody has moved the highlight, so the index is 0 and the selection is the first sorted row,
    // league 40.
    EXPECT_EQ(LTPLIST_getSelection(0, &type), 40u);
    EXPECT_EQ(type, static_cast<uint32_t>(LTPROW_GROUP));
}

TEST_F(ListProvider, TeamListFollowsTheHighlightedLeague) {
    ASSERT_TRUE(bind(listDatabase()));
    LTPLIST_create(0, LTPKIND_LEAGUE, 1);
    LTPLIST_setListSortFunction(0, 0, LTPLIST_sortLeaguesByName);
    LTPLIST_setCommandList(0, 0, leagueCommands);
    ASSERT_EQ(LTPLIST_create(1, LTPKIND_TEAM, 1), 1);
    LTPLIST_setCommandList(1, 0, teamsOfSlot0);
    EXPECT_TRUE(lines(LIST2).empty()) << "the empty league";
    // With no rows there is nothing to select, and 0 stands for no selection.
    EXPECT_EQ(LTPLIST_getSelection(1), 0u);

    gLists[LIST1].index = 1;  // the user moves to "Mid"
    // Moving the highlight in slot 0 does not change slot 1 by itself; the update resolves the
    // follow command again, now with league 30.
    LTPLIST_update(1);
    EXPECT_EQ(lines(LIST2), (std::vector<std::u16string>{u"Brenmouth Town", u"Package Team"}));
    // The list remembers the league it was resolved from, here the 30 of "Mid".
    EXPECT_EQ(LTPLIST_get(1, 0)->sourceSelection, 30u);
    // Row 1 of {102, 1998} is selected. The highlight is left at 1 on purpose, so that the next
    // update can be seen to put it back to 0.
    gLists[LIST2].index = 1;
    EXPECT_EQ(LTPLIST_getSelection(1), 1998u);

    gLists[LIST1].index = 2;  // "Zed"
    LTPLIST_update(1);
    EXPECT_EQ(lines(LIST2), (std::vector<std::u16string>{u"Arlow Rovers", u"Calder City"}));
    EXPECT_EQ(gLists[LIST2].index, 0) << "a re-resolved list shows its first line highlighted";
    EXPECT_EQ(LTPLIST_getSelection(1), 101u);

    // Selecting by id moves the highlight; an id no row holds only updates.
    LTPLIST_setSelection(1, 103);
    // League 20 lists {101, 103}, so id 103 is row 1.
    EXPECT_EQ(gLists[LIST2].index, 1);
    LTPLIST_setSelection(1, 555);
    // The highlight was at 1 before the call, so the 0 comes from the list being built again.
    EXPECT_EQ(gLists[LIST2].index, 0);
    LTPLIST_setSelectionIdx(1, 1);
    EXPECT_EQ(LTPLIST_getSelectionIdx(1), 1);
    // Only two rows exist, so index 7 must give 0 and not a value read past the rows.
    gLists[LIST2].index = 7;  // an index the list does not have
    EXPECT_EQ(LTPLIST_getSelection(1), 0u);
}

TEST_F(ListProvider, TeamPlayersAndStartingEleven) {
    ASSERT_TRUE(bind(listDatabase()));
    // The same commands serve four kinds of list. The kind decides what team 101 turns into: its
    // starters, its squad, the team itself, or no league rows.
    const LTPLISTCMD commands[] = {{0, 0}, {LTPCMD_TEAM, 101}, {LTPCMD_FORMAT, 14}, {LTPCMD_END, 0}};
    const struct {
        int32_t kind;
        size_t rows;
    } cases[] = {{LTPKIND_STARTERS, 11}, {LTPKIND_PLAYER, 14}, {LTPKIND_TEAM, 1}, {LTPKIND_LEAGUE, 0}};
    std::vector<uint32_t> starters;
    for (const auto &c : cases) {
        ASSERT_EQ(LTPLIST_create(3, c.kind, 1), 3);
        LTPLIST_setCommandList(3, 0, commands);
        const std::vector<uint32_t> rows = values(3);
        ASSERT_EQ(rows.size(), c.rows) << "kind " << c.kind;
        if (c.kind == LTPKIND_STARTERS) {
            // The eleven starters in line-up slot order, keyed by team.
            starters = rows;
            std::vector<uint32_t> sorted = rows;
            std::sort(sorted.begin(), sorted.end());
            // A player row holds the team in the upper 16 bits and the player in the lower: (101
            // << 16) | 1000 is 6620136. Sorting the copy makes this a check of who is in the list,
            // whatever the order.
            for (uint32_t i = 0; i < 11; ++i) EXPECT_EQ(sorted[i], (101u << 16) | (1000u + i));
        }
        if (c.kind == LTPKIND_PLAYER) {
            // Starters first, then the bench.
            EXPECT_EQ(std::vector<uint32_t>(rows.begin(), rows.begin() + 11), starters);
            for (uint32_t i = 11; i < 14; ++i) EXPECT_EQ(rows[i], (101u << 16) | (1000u + i));
            EXPECT_EQ(LTPLIST_getInputDataType(3), static_cast<int32_t>(LTPCMD_TEAM));
            VZDBPLAYER p{};
            // Row 12 is the second player of the bench, id 1000 + 12.
            EXPECT_EQ(LTPLIST_getNodeDataPlayer(3, 12, &p), LTPROW_PLAYER);
            EXPECT_EQ(p.playerId, 1012);
            EXPECT_EQ(lines(LIST1).size(), 0u) << "unbound: nothing written";
        }
        // Slot 3 is used again by the next case, and creating a list in an occupied slot fails
        // with -1.
        LTPLIST_remove(3);
    }
    // The slot is empty after the last case, so asking for node data gives -1.
    EXPECT_EQ(LTPLIST_getNodeData(3, 0), -1);
}

// Format codes over five league rows 20, 30, 40, 62, 76 (unsorted).
TEST_F(ListProvider, FormatCodesShapeTheLines) {
    ASSERT_TRUE(bind(listDatabase()));
    // The trailing 0 ends the list, so five rows result.
    const uint32_t five[] = {20, 30, 40, 62, 76, 0};
    // As the expected lines show, 0 writes the league name, 70 the row number from 1, 71 a
    // semicolon, 72 a space and 73 a full stop. 74 goes on to the next row in the same line, and
    // 75 puts out the line so far. The codes before 77 serve the first row, those from 77 to 76
    // the others.
    const struct {
        const char *what;
        std::vector<uint32_t> codes;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"two rows a line, the odd last dropped", {0, 71, 74, 0}, {u"Zed;Mid", u"Empty;Aaa Beta"}},
        {"output mid-row", {70, 75, 72, 0}, {u"1", u" Zed", u"2", u" Mid", u"3", u" Empty", u"4", u" Aaa Beta", u"5",
                                             u" Aaa Alpha"}},
        {"first row apart from the common format", {70, 77, 0, 76}, {u"1", u"Mid", u"Empty", u"Aaa Beta", u"Aaa Alpha"}},
        {"a format starting at 76", {76, 0}, {u"", u"", u"", u"", u""}},
        {"codes without text", {12, 29, 31, 99, 0, 73}, {u"Zed.", u"Mid.", u"Empty.", u"Aaa Beta.", u"Aaa Alpha."}},
    };
    for (const auto &c : cases) {
        std::vector<LTPLISTCMD> commands = {{0, 0}, {LTPCMD_LEAGUES, reinterpret_cast<uintptr_t>(five)},
                                            {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, LIST1}};
        // The codes are appended in the order of the case, since the order of the commands is the
        // order of the text in the line.
        for (uint32_t code : c.codes) commands.push_back({LTPCMD_FORMAT, code});
        commands.push_back({LTPCMD_END, 0});
        LTPLIST_create(0, LTPKIND_LEAGUE, 1);
        LTPLIST_setCommandList(0, 0, commands.data());
        // The list object is shared by the cases, so this holds only if the provider clears the
        // old lines before it adds new ones.
        EXPECT_EQ(lines(LIST1), c.lines) << c.what;
        LTPLIST_remove(0);
    }
}

TEST_F(ListProvider, CustomDataAndCallbacks) {
    ASSERT_TRUE(bind(listDatabase()));
    // Makes string 8466 read as the text "8466", so the test needs no string table.
    FESCRNTEST_showStringIds();
    const uint32_t two[] = {20, 30, 0};
    const LTPLISTCMD commands[] = {{0, 0},          {LTPCMD_LEAGUES, reinterpret_cast<uintptr_t>(two)},
                                   {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, LIST1},
                                   {LTPCMD_FORMAT, 54}, {LTPCMD_FORMAT, 71},
                                   {LTPCMD_FORMAT, 55}, {LTPCMD_FORMAT, 71},
                                   {LTPCMD_FORMAT, 56}, {LTPCMD_FORMAT, 62},
                                   {LTPCMD_FORMAT, 63}, {LTPCMD_FORMAT, 64},
                                   {LTPCMD_END, 0}};
    static const uint16_t textA[] = {'a', 0}, textB[] = {'b', 0};
    // The end mark is passed along with the list. Numbers use 0xFFFF, and -3 goes through an
    // unsigned type yet must come out as "-3".
    const uintptr_t numbers[] = {7, static_cast<uintptr_t>(-3), 0xFFFF};
    const uintptr_t texts[] = {reinterpret_cast<uintptr_t>(textA), reinterpret_cast<uintptr_t>(textB), 0};
    const uintptr_t strings[] = {8466, 0};  // the second row has no entry
    LTPLIST_create(0, LTPKIND_LEAGUE, 1);
    // The result is the number of custom lists so far. Codes 54, 55 and 56 write the entry of the
    // first, second and third list for the row, which gives "7;a;8466" for row 0; 62 to 64 add
    // nothing.
    EXPECT_EQ(LTPLIST_addCustomDataList(0, 0, LTPCUSTOM_NUMBER, numbers, 0xFFFF), 1);
    EXPECT_EQ(LTPLIST_addCustomDataList(0, 0, LTPCUSTOM_TEXT, texts, 0), 2);
    EXPECT_EQ(LTPLIST_addCustomDataList(0, 0, LTPCUSTOM_STRING, strings, 0), 3);
    // Five more lists bring the count from 3 to 8. The ninth call below is refused and the count
    // stays at 8.
    for (int32_t i = 3; i < 8; ++i) LTPLIST_addCustomDataList(0, 0, LTPCUSTOM_NUMBER, numbers, 0xFFFF);
    EXPECT_EQ(LTPLIST_addCustomDataList(0, 0, LTPCUSTOM_NUMBER, numbers, 0xFFFF), 8) << "eight at most";
    LTPLIST_setCommandList(0, 0, commands);
    EXPECT_EQ(lines(LIST1), (std::vector<std::u16string>{u"7;a;8466", u"-3;b;"}));

    // A format function writes whole lines and can skip them; the output
    // function runs before each line is added.
    static std::vector<int32_t> outputs;
    // The vector is static because the lambda below captures nothing, so it has to be emptied in
    // case the test runs more than once.
    outputs.clear();
    // A result of 1 drops the line. Row 0 would be "A" and is dropped; row 1 is "B" and stays, and
    // the output function sees only row 1.
    LTPLIST_setFormatFunction(0, 0, [](int32_t, int32_t, int32_t row, uint16_t *line) {
        line[0] = static_cast<uint16_t>('A' + row);
        line[1] = 0;
        return row == 0 ? 1 : 0;
    });
    LTPLIST_setOutputFunction(0, 0, [](int32_t, int32_t, int32_t row, FEOBJID *, int32_t) { outputs.push_back(row); });
    // Resolves the installed commands again, now with the two functions in place.
    LTPLIST_process(0);
    EXPECT_EQ(lines(LIST1), (std::vector<std::u16string>{u"B"}));
    EXPECT_EQ(outputs, (std::vector<int32_t>{1}));
}

TEST_F(ListProvider, TeamNameFitsItsColumn) {
    ASSERT_TRUE(bind(listDatabase()));
    RMFONT_loadFont("data\\feart\\missing.sfn", 1);  // the built-in font
    FER_setFont(1);
    const uint16_t longName[] = {'B', 'r', 'e', 'n', 'm', 'o', 'u', 't', 'h', ' ', 'T', 'o', 'w', 'n', 0};
    float width = 0;
    // Measured in font 1, the font given to the list below, so that the width can be compared with
    // the column exactly.
    FER_getTextRect(longName, nullptr, nullptr, &width, nullptr);
    ASSERT_GT(width, 0.0f);
    // The current font is switched away again, so the fit has to be worked out with the list's own
    // font.
    FER_setFont(0);
    // Code 71 writes the separator first, which puts the team name in the second column. That is
    // why the cases vary columns[1] and leave columns[0] wide.
    const LTPLISTCMD commands[] = {{0, 0}, {LTPCMD_LEAGUE, 30}, {LTPCMD_FORMAT, 71}, {LTPCMD_FORMAT, 5},
                                   {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, LIST1}, {LTPCMD_END, 0}};
    const LTPLISTCMD unbound[] = {{0, 0}, {LTPCMD_LEAGUE, 30}, {LTPCMD_FORMAT, 71}, {LTPCMD_FORMAT, 5}, {LTPCMD_END, 0}};
    list1->font = 1;
    list1->columnCount = 2;
    list1->columns[0].width = 1000;
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // A name must be narrower than its column. At width + 1 "Brenmouth Town" stays; at exactly its
    // width it gives way to "Bren", while the shorter "Package Team" still fits. In modes 19, 21
    // and 22 the name of team 1998 is left blank; in 0 and 18 it is shown.
    const struct {
        float columnWidth;
        int32_t mode;
        std::vector<std::u16string> lines;
    } cases[] = {{width + 1, 0, {u";Brenmouth Town", u";Package Team"}},
                 {width, 0, {u";Bren", u";Package Team"}},
                 {width, 18, {u";Bren", u";Package Team"}},
                 {width, 19, {u";Bren", u";"}},
                 {1000, 21, {u";Brenmouth Town", u";"}},
                 {1000, 22, {u";Brenmouth Town", u";"}}};
    for (const auto &c : cases) {
        o->InternalGameMode = static_cast<int8_t>(c.mode);
        list1->columns[1].width = c.columnWidth;
        LTPLIST_create(0, LTPKIND_TEAM, 1);
        LTPLIST_setCommandList(0, 0, commands);
        EXPECT_EQ(lines(LIST1), c.lines) << c.columnWidth << " mode " << c.mode;
        LTPLIST_remove(0);
    }
    // Unbound: the short name; the output goes nowhere.
    o->InternalGameMode = 0;
    LTPLIST_create(0, LTPKIND_TEAM, 1);
    LTPLIST_setCommandList(0, 0, unbound);
    EXPECT_EQ(LTPLIST_getListLen(0, 0), 2);
    // Without a list object there is no highlight to ask for, and the first row counts as
    // selected.
    EXPECT_EQ(LTPLIST_getSelection(0), 102u);
    RMFONT_removeAllFonts();
}

// Walks through creation, refused arguments, binding order, states and screen changes in one
// provider. Later steps use the slots made by earlier ones.
TEST_F(ListProvider, SlotsAndTheirLifecycle) {
    ASSERT_TRUE(bind(listDatabase()));
    EXPECT_EQ(LTPLIST_create(0, LTPKIND_TEAM, 1), 0);
    EXPECT_EQ(LTPLIST_create(2, LTPKIND_TEAM, 6), 2);
    EXPECT_EQ(LTPLIST_create(0, LTPKIND_TEAM, 1), -1) << "occupied";
    // Slots 0 and 2 are taken, so the first free one is 1, and the next call finds 3.
    EXPECT_EQ(LTPLIST_create(LTPLIST_FIRSTFREE, LTPKIND_TEAM, 2), 1);
    EXPECT_EQ(LTPLIST_create(LTPLIST_FIRSTFREE, LTPKIND_TEAM, 7), 3) << "more than six lists: six";
    // Seven lists were asked for and six are kept, so index 5 is the last one there is.
    EXPECT_NE(LTPLIST_get(3, 5), nullptr);
    for (int32_t bad : {-1, 16, 99}) {
        EXPECT_EQ(LTPLIST_create(bad, LTPKIND_TEAM, 1), -1);
        EXPECT_EQ(LTPLIST_get(bad, 0), nullptr);
        EXPECT_EQ(LTPLIST_getSelection(bad), 0u);
        EXPECT_EQ(LTPLIST_update(bad), -1);
        EXPECT_EQ(LTPLIST_remove(bad), -1);
        EXPECT_EQ(LTPLIST_setCommandList(bad, 0, teamsOfSlot0), -1);
    }
    EXPECT_EQ(LTPLIST_get(2, 6), nullptr);
    EXPECT_EQ(LTPLIST_get(2, -1), nullptr);
    EXPECT_EQ(LTPLIST_setCommandList(0, 6, teamsOfSlot0), -1);

    // The object id counts only after a binding kind.
    const LTPLISTCMD objectFirst[] = {{0, 0}, {LTPCMD_TEAM, 101}, {LTPCMD_OBJECT, LIST1}, {LTPCMD_BIND, 1},
                                      {LTPCMD_FORMAT, 2}, {LTPCMD_END, 0}};
    LTPLIST_setCommandList(0, 0, objectFirst);
    EXPECT_EQ(LTPLIST_get(0, 0)->boundObject, 0u);
    EXPECT_TRUE(lines(LIST1).empty());

    // The state picks the active list.
    const LTPLISTCMD one[] = {{0, 0}, {LTPCMD_TEAM, 101}, {LTPCMD_END, 0}};
    // Several source commands add up: the two teams give two rows in the order of the commands.
    const LTPLISTCMD two[] = {{0, 0}, {LTPCMD_TEAM, 102}, {LTPCMD_TEAM, 103}, {LTPCMD_END, 0}};
    // List 1 is filled while state 0 is active, which must not disturb the selection read from
    // list 0.
    LTPLIST_setCommandList(2, 1, two);
    LTPLIST_setCommandList(2, 0, one);
    EXPECT_EQ(LTPLIST_getSelection(2), 101u);
    LTPLIST_changeState(2, 1);
    EXPECT_EQ(LTPLIST_getState(2), 1);
    EXPECT_EQ(LTPLIST_getListLen(2, 1), 2);
    EXPECT_EQ(LTPLIST_getSelection(2), 102u);

    // A dialog over the screen keeps the lists; a new screen empties them.
    FESCREEN_registerScreenMsgProc(40, 1, FETEST_screenProc);
    ASSERT_NE(FESCREEN_gotoScreen("dialog", 40), nullptr);
    EXPECT_NE(LTPLIST_get(0, 0), nullptr);
    ASSERT_NE(FESCREEN_gotoScreen("next", 0), nullptr);
    for (int32_t s = 0; s < LTPLIST_SLOTS; ++s) EXPECT_EQ(LTPLIST_get(s, 0), nullptr) << s;
    // The new screen removes the lists but leaves the provider running, so purging it still
    // succeeds once.
    EXPECT_EQ(LTPLIST_isActive(), 1);
    EXPECT_EQ(LTPLIST_purge(), 0);
    EXPECT_EQ(LTPLIST_purge(), -1) << "already inactive";
    // Started again so that the purge in TearDown finds it active, as after the other tests.
    LTPLIST_init();
}

std::string gReports;
void recordReport(int32_t, const char *text) { gReports += text; }

// Overfills the format codes, the raw rows and the values in one command list. The counts must
// stop at their limits, and each overflow must leave its own report.
TEST_F(ListProvider, CapacitiesAreKeptWithAReport) {
    ASSERT_TRUE(bind(listDatabase()));
    gReports.clear();
    // The channel state is shared with other tests, so it is saved here and put back once the
    // reports have been checked.
    const int32_t alertState = PRINT_getchannelstate(PRINT_ALERT);
    PRINT_setdevicename(7, "reports", recordReport);
    PRINT_setdevicestate(7, 1);
    PRINT_setchannelstate(PRINT_ALERT, 1);
    std::vector<LTPLISTCMD> commands = {{0, 0}};
    for (int32_t i = 0; i < 600; ++i) commands.push_back({LTPCMD_FORMAT, 72});
    std::vector<uint32_t> ids(300, 101);
    // The end mark is added before data() is taken, because push_back may move the vector's
    // storage and leave the command with a stale address.
    ids.push_back(0);
    commands.push_back({LTPCMD_TEAMS, reinterpret_cast<uintptr_t>(ids.data())});
    std::vector<uint16_t> words(600, 9);
    words.push_back(0);
    commands.push_back({LTPCMD_VALUES, reinterpret_cast<uintptr_t>(words.data())});
    commands.push_back({LTPCMD_END, 0});
    LTPLIST_create(0, LTPKIND_TEAM, 1);
    LTPLIST_setCommandList(0, 0, commands.data());
    const LTPLISTDATA *l = LTPLIST_get(0, 0);
    EXPECT_EQ(l->formatCount, LTPLIST_FORMATMAX);
    EXPECT_EQ(l->raw->count, LTPLIST_RAWMAX);
    EXPECT_EQ(l->out->count, LTPLIST_RAWMAX);
    EXPECT_NE(gReports.find("format codes"), std::string::npos) << gReports;
    EXPECT_NE(gReports.find("raw input list full"), std::string::npos);
    EXPECT_NE(gReports.find("values"), std::string::npos);
    PRINT_setdevicestate(7, 0);
    // Detaches recordReport, so later output on this device no longer adds to gReports.
    PRINT_setdevicename(7, "", nullptr);
    PRINT_setchannelstate(PRINT_ALERT, alertState);

    // An id list may end with another terminator, also through a pointer.
    const uint32_t players[] = {1002, 1003, 0xFFFFFFFFu};
    const uint32_t *ref = players;
    // The terminator comes before the id list it applies to. LTPCMD_PLAYERSREF takes the address
    // of a pointer to the ids, so ref must still exist when the list is resolved.
    const LTPLISTCMD playerCommands[] = {{0, 0}, {LTPCMD_TERMINATOR, 0xFFFFFFFFu},
                                         {LTPCMD_PLAYERSREF, reinterpret_cast<uintptr_t>(&ref)}, {LTPCMD_END, 0}};
    LTPLIST_create(1, LTPKIND_PLAYER, 1);
    LTPLIST_setCommandList(1, 0, playerCommands);
    // No team is given, so the upper 16 bits are 0 and the rows equal the plain player ids.
    EXPECT_EQ(values(1), (std::vector<uint32_t>{1002, 1003}));
    const LTPLISTRAWDATA *d = LTPLIST_makeDataList(players, 0xFFFFFFFFu);
    EXPECT_EQ(d->count, 2);

    // A text longer than the line buffer is cut to it.
    std::vector<uint16_t> name(2000, 'n');
    name.push_back(0);
    const uintptr_t texts[] = {reinterpret_cast<uintptr_t>(name.data()), 0};
    const LTPLISTCMD longLine[] = {{0, 0}, {LTPCMD_TEAM, 101}, {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, LIST1},
                                   {LTPCMD_FORMAT, 54}, {LTPCMD_FORMAT, 72}, {LTPCMD_END, 0}};
    LTPLIST_create(2, LTPKIND_TEAM, 1);
    LTPLIST_addCustomDataList(2, 0, LTPCUSTOM_TEXT, texts, 0);
    LTPLIST_setCommandList(2, 0, longLine);
    ASSERT_EQ(lines(LIST1).size(), 1u);
    // One place of the buffer is kept for the closing 0. The text already fills the rest, so the
    // space of code 72 finds no room.
    EXPECT_EQ(lines(LIST1)[0], std::u16string(LTPLIST_LINECHARS - 1, u'n'));
}

// Four leagues of 50 teams give more rows than the database's sort list
// takes: the rows beyond it follow the sorted ones instead of being lost.
TEST_F(ListProvider, TeamSortKeepsRowsBeyondTheSortList) {
    DBWDATABASE db;
    DBWSTRINGS names{"eng", {}, {}, {}};
    for (uint16_t g = 0; g < 4; ++g) {
        DBWGROUP group{static_cast<uint16_t>(20 + g), 0, false, true, {}};
        // The leagues hold consecutive ids: 100 to 149, 150 to 199, 200 to 249 and 250 to 299.
        // Unsorted, row i is therefore team 100 + i.
        for (uint16_t i = 0; i < 50; ++i) group.members.push_back(static_cast<uint16_t>(100 + 50 * g + i));
        db.groups.push_back(group);
        names.groups.push_back(u"League");
    }
    for (uint16_t t = 0; t < 200; ++t) {
        DBWTEAM team;
        team.id = static_cast<uint16_t>(100 + t);
        db.teams.push_back(team);
        // Names in reverse of the ids.
        const std::u16string name = u"Team " + std::u16string(1, static_cast<char16_t>(u'A' + (199 - t) / 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'A' + (199 - t) % 26));
        names.teams.push_back({u"T", u"T", name, name});
    }
    db.languages = {names};
    ASSERT_TRUE(bind(db));
    const uint32_t leagues[] = {20, 21, 22, 23, 0};
    const LTPLISTCMD commands[] = {{0, 0}, {LTPCMD_LEAGUES, reinterpret_cast<uintptr_t>(leagues)}, {LTPCMD_END, 0}};
    LTPLIST_create(0, LTPKIND_TEAM, 1);
    LTPLIST_setListSortFunction(0, 0, LTPLIST_sortTeamsByName);
    LTPLIST_setCommandList(0, 0, commands);
    std::vector<uint32_t> rows = values(0);
    ASSERT_EQ(rows.size(), 200u);
    const size_t room = static_cast<size_t>(DBLists[DB_SORTTEAM].capacity);
    // Makes sure the sort list really is too small; otherwise the second loop would check nothing.
    ASSERT_LT(room, 200u);
    // Only the first rows, as many as fit, are sorted among themselves. If 100 fitted, row 0 would
    // be team 199 and row 99 team 100, and row 100 would still be team 200.
    for (size_t i = 0; i < room; ++i) EXPECT_EQ(rows[i], 100u + room - 1 - i) << i;  // sorted by name
    for (size_t i = room; i < 200; ++i) EXPECT_EQ(rows[i], 100u + i) << i;        // in their order
}

// A chart over every team of a competition: 96 teams of 40 players, more
// rows than a list holds; the goals sort keeps the 50 leading scorers.
TEST_F(ListProvider, ChartOverAWholeCompetitionKeepsFiftyRows) {
    DBWDATABASE db;
    DBWSTRINGS names{"eng", {u"League"}, {}, {}};
    db.groups = {{20, 0, false, true, {}}};
    uint16_t player = 1;
    for (uint16_t t = 0; t < TOURN_TOTALTEAMS; ++t) {
        DBWTEAM team;
        team.id = static_cast<uint16_t>(100 + t);
        for (int32_t i = 0; i < 40; ++i) {
            team.squad.push_back({player, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i < 11 ? i : 32)});
            DBWPLAYER p;
            // The id goes up only here, after the squad entry above has used it, so both name the
            // same player. Team t ends with player 40 * t + 40.
            p.id = player++;
            db.players.push_back(p);
            names.players.push_back({u"F", u"S"});
        }
        db.teams.push_back(team);
        names.teams.push_back({u"T", u"Team", u"Team", u"Team"});
    }
    db.languages = {names};
    ASSERT_TRUE(bind(db));
    // Goals for the last player of every team, more for later teams; the
    // leaders are therefore the last 50 teams' players, beyond row 2,048.
    for (uint16_t t = 0; t < TOURN_TOTALTEAMS; ++t) {
        VZDBPLAYERSTATS s{};
        s.goals = static_cast<uint16_t>(t + 1);
        // Only one player of each team scores, t + 1 goals, so the 50 leaders have no ties and
        // their order is fixed.
        ASSERT_EQ(VZDB_writePlayerStats(&s, 100u + t, 40u * t + 40u, -1, 0), 1);
    }
    // The season is global and is filled by hand here, giving competition 1 its teams.
    gSeason.gameMode = 0;
    gSeason.comp.totalTeamCount = TOURN_TOTALTEAMS;
    for (uint16_t t = 0; t < TOURN_TOTALTEAMS; ++t) gSeason.comp.totalTeams[t] = static_cast<uint16_t>(100 + t);
    const LTPLISTCMD chart[] = {{0, 0}, {LTPCMD_COMPETITION, 1}, {LTPCMD_FORMAT, 30}, {LTPCMD_END, 0}};
    // No cards are written, so the order of the cards sort is not fixed and only its number of
    // rows is checked.
    for (LTPLISTSORTFN sort : {LTPLIST_sortPlayersByGoals, LTPLIST_sortPlayersByCards}) {
        LTPLIST_create(0, LTPKIND_PLAYER, 1);
        LTPLIST_setListSortFunction(0, 0, sort);
        LTPLIST_setCommandList(0, 0, chart);
        const std::vector<uint32_t> rows = values(0);
        ASSERT_EQ(rows.size(), static_cast<size_t>(LTPLIST_CHARTROWS));
        if (sort == LTPLIST_sortPlayersByGoals)
            for (size_t i = 0; i < rows.size(); ++i) {
                // Rank 1 is i = 0, t = 95: team 195 and player 3840 with 96 goals. Rank 50 is t =
                // 46: team 146 and player 1880 with 47 goals.
                const uint32_t t = TOURN_TOTALTEAMS - 1 - static_cast<uint32_t>(i);
                EXPECT_EQ(rows[i], (100u + t) << 16 | (40u * t + 40u)) << "rank " << i + 1;
            }
        LTPLIST_remove(0);
    }
    // A competition row of a kind-0 list.
    LTPLIST_create(0, LTPKIND_COMPETITION, 1);
    // The same commands now give the competition itself as a row, with its id 1 as the value.
    LTPLIST_setCommandList(0, 0, chart);
    uint32_t type = 0;
    EXPECT_EQ(LTPLIST_getSelection(0, &type), 1u);
    EXPECT_EQ(type, static_cast<uint32_t>(LTPROW_COMPETITION));
    // Emptied again, because the season outlives this test and its team ids belong to this
    // database only.
    gSeason.comp.totalTeamCount = 0;
}

}  // namespace
