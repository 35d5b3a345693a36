// A league season of the demo's script on the real front end, brought to
// the central hub: the fixture of the competition screens' tests.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/demodb.h"
#include "tools/lib/trmwriter.h"

// Starts a league season through the real mode flow and leaves it on screen 23, where derived
// tests take over. A test calls startSeason itself: SetUp only installs the demo database, which
// has to be in place before the mode boots. From there the driver's messages move the flow, and
// the static helpers look up objects on whatever screen is active at the time of the call. They
// hold no pointers between calls, so they stay usable after a screen change.
class CompetitionScreens : public LoopTest {
protected:
    enum : int32_t { LEAGUE = 80, MODE = 13, USER = 1341, LEAGUESIZE = 10 };
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        FLOWDRIVER::database() = DEMODB_database();
    }
    void TearDown() override {
        fe.shutdown();
        gTournamentMode = 0;
        LoopTest::TearDown();
    }
    // Keeps the low byte of each 16-bit character, so text beyond code 255 would compare wrongly;
    // null gives an empty string.
    static std::string plain(const uint16_t *s) {
        std::string out;
        for (; s && *s; ++s) out += static_cast<char>(*s);
        return out;
    }
    static FESCREENREC *screen() { return FESCREEN_getActiveScreen(); }
    static FEOBJECT *object(FEOBJID id) { return screen() ? FEOBJ_findObj(screen(), id) : nullptr; }
    // A missing object also answers false, so a false result alone does not show that the object
    // is on the screen.
    static bool hidden(FEOBJID id) {
        const FEOBJECT *o = object(id);
        return o && FEOBJ_isHidden(o);
    }
    // The cast is unchecked: the id must belong to a list object.
    static FEOBJ_LIST *list(FEOBJID id) { return reinterpret_cast<FEOBJ_LIST *>(object(id)); }
    // Item i of a list as the line it was given: its cells joined by ";",
    // each with its colour mark.
    static std::string item(FEOBJID id, int32_t i) {
        const FEOBJ_LIST *l = list(id);
        if (!l || !l->cells || i < 0 || i >= l->itemCount) return "";
        std::string out;
        for (int32_t c = 0; c < l->columnCount; ++c) {
            // Cells lie row by row: with 3 columns, item 2's column 1 is cell 2 * 3 + 1 = 7.
            const FEOLISTCELL &cell = l->cells[i * l->columnCount + c];
            uint16_t text[256];
            FEOLIST_getItemCell(l->cells, i, c, l->columnCount, text, 256);
            if (c) out += ";";
            if (cell.flags & 1) out += "{c" + std::to_string(cell.colour) + "}";
            out += plain(text);
        }
        return out;
    }
    // The season, on the central hub (the hub's season dialogs closed).
    void startSeason() {
        fe.boot("season");
        fe.run(4);
        // The script has to be on disk before the forward message below, which starts the
        // competition.
        const std::vector<uint8_t> trm = TRMWRITER_demoSeason(MODE, LEAGUESIZE, 3);
        std::FILE *out = std::fopen((FLOWDRIVER::dataRoot() + "/data/cmn/fe/austria.trm").c_str(), "wb");
        // A failed assertion here returns from startSeason alone; the calling test carries on
        // unless it checks for a fatal failure.
        ASSERT_NE(out, nullptr);
        std::fwrite(trm.data(), 1, trm.size(), out);
        std::fclose(out);
        FEDB_setNumberOfUserTeams(1);
        FEDB_setSelectedLeague(0, LEAGUE);
        FEDB_setSelectedTeam(0, USER);
        fe.send(FEMODE_FORWARD);
        fe.run(4);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 22);
        for (int32_t i = 0; i < 4 && (FEMODE_getActiveScreenID() == 66 || FEMODE_getActiveScreenID() == 67); ++i) {
            fe.send(10016);
            fe.run(3);
        }
        fe.send(10017);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 23);
    }
};
