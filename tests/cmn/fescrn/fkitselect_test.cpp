// The kit selection screen on the single match's road over the real front
// end, the demo's kit archive and layouts and the scripted pad: which kit
// each picture shows, where the arrows lead, the kits stored for the match
// and the kept choices.
#include "cmn/src/fescrn/fkitselect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/demodb.h"

namespace {

enum : uint16_t { FORWARD = PADSTATE_CROSS, BACK = PADSTATE_TRIANGLE, LEFT = PADSTATE_LEFT, RIGHT = PADSTATE_RIGHT };
enum : int32_t { THREE = 1322, TWO = 1320, ONE = 1318, SPECIAL = 1325, PACKAGE = 5001 };

// The demo database with a two-kit and a one-kit team, team 1325 and a
// one-kit team of the companion package.
DBWDATABASE kitDatabase() {
    DBWDATABASE db = DEMODB_database();
    for (DBWTEAM &t : db.teams) {
        if (t.id == TWO) t.kits[2].missing = 1;
        if (t.id == ONE) t.kits[1].missing = 1;
    }
    for (uint16_t id : {uint16_t{SPECIAL}, uint16_t{PACKAGE}}) {
        DBWTEAM t = db.teams[2];
        t.id = t.reference = id;
        t.squad.clear();
        if (id == PACKAGE) t.kits[1].missing = 1;
        db.teams.push_back(t);
        for (DBWSTRINGS &s : db.languages) s.teams.push_back(s.teams[2]);
    }
    return db;
}

class KitRoad : public LoopTest {
protected:
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        FLOWDRIVER::database() = kitDatabase();
    }
    void TearDown() override {
        fe.shutdown();
        LoopTest::TearDown();
    }
    // The friendly road from the team screen, left with these two teams, to
    // the kit screen.
    void toKits(int32_t home, int32_t away) {
        FLOWDRIVER::answer(7, {});
        fe.boot("friendly");
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), FEGAMEMODE_FRIENDLY);
        fe.run(4);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
        FEDB_setSelectedTeam(0, home);
        FEDB_setSelectedTeam(1, away);
        fe.send(FEMODE_FORWARD);
        fe.run(4);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 9);
    }
    static FEOBJECT *object(FEOBJID id) {
        const FESCREENREC *screen = FESCREEN_getActiveScreen();
        return screen ? FEOBJ_findObj(screen, id) : nullptr;
    }
    // The kit shapes the pictures of a side show ("-" for an empty picture).
    static std::string pictures(int32_t side) {
        std::string out;
        for (int32_t k = 0; k < 3; ++k) {
            const char id[5] = {'J', 'S', 'Y', static_cast<char>('1' + 3 * side + k), 0};
            const auto *p = reinterpret_cast<const FEOBJ_PICTURE *>(object(FEOBJ_strToID(id)));
            const FEOBJID shape = p && p->table && p->count > 0 && p->table[0].texture ? p->table[0].texture->shapeId : 0;
            if (!out.empty()) out += ' ';
            out += shape ? std::string{char(shape >> 24), char(shape >> 16), char(shape >> 8), char(shape)} : "-";
        }
        return out;
    }
    static bool hidden(const char (&id)[5]) {
        const FEOBJECT *o = object(FE_ID(id));
        return o && FEOBJ_isHidden(o);
    }
    // The kit indexes the match will dress each side in.
    static std::pair<uint32_t, uint32_t> kitsWorn() {
        static VZDBTEAM home, away;
        VZDB_readTeam(&home, static_cast<uint32_t>(FEDB_getSelectedTeam(0)), 0);
        VZDB_readTeam(&away, static_cast<uint32_t>(FEDB_getSelectedTeam(1)), 0);
        uint32_t homeKit[VZKIT_WORDS] = {}, awayKit[VZKIT_WORDS] = {};
        VZKIT_resolvePlayerKitColours(0, &home, &away, homeKit, awayKit);
        return {homeKit[0], awayKit[0]};
    }
};

// Each row goes down the road afresh: the pictures of both sides after the
// presses, the kits kept and (after a forward at the away side) stored.
TEST_F(KitRoad, PicturesFollowTheKitCountAndTheArrowsStepThroughTheKits) {
    const struct {
        const char *what;
        int32_t home, away;
        std::vector<uint16_t> presses;
        const char *homePictures, *awayPictures;
        int32_t homeKit, awayKit, level;
    } rows[] = {
        {"three kits at kit 0", THREE, THREE, {}, "EXTR HOME AWAY", "- - -", 0, 1, 0},
        {"right leads to kit 1", THREE, THREE, {RIGHT}, "HOME AWAY EXTR", "- - -", 1, 1, 0},
        {"left from kit 0 to the third", THREE, THREE, {LEFT}, "AWAY EXTR HOME", "- - -", 2, 1, 0},
        {"two kits: no left picture", TWO, THREE, {}, "- HOME AWAY", "- - -", 0, 1, 0},
        {"two kits: right toggles", TWO, THREE, {RIGHT}, "- AWAY HOME", "- - -", 1, 1, 0},
        {"two kits: both arrows toggle back", TWO, THREE, {RIGHT, LEFT}, "- HOME AWAY", "- - -", 0, 1, 0},
        {"away side of three kits starts at kit 1", THREE, THREE, {FORWARD}, "EXTR HOME AWAY", "HOME AWAY EXTR", 0, 1, 1},
        {"one-kit away side: kit 0 whatever", THREE, ONE, {FORWARD, RIGHT}, "EXTR HOME AWAY", "- HOME -", 0, 0, 1},
        {"package team: three kits for the arrows", THREE, PACKAGE, {FORWARD, RIGHT}, "EXTR HOME AWAY", "- - -", 0, 1, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        KITSELECT_resetMenuLevel();
        toKits(r.home, r.away);
        fe.run(2);
        for (uint16_t p : r.presses) fe.press(p);
        EXPECT_EQ(KITSELECT_currentKit(0), r.homeKit);
        EXPECT_EQ(KITSELECT_currentKit(1), r.awayKit);
        EXPECT_EQ(KITSELECT_menuLevel(), r.level);
        if (r.away != PACKAGE) {  // the package team has no kit file
            EXPECT_EQ(pictures(0), r.homePictures);
            if (r.level == 1) { EXPECT_EQ(pictures(1), r.awayPictures); }
        }
        fe.shutdown();
    }
}

TEST_F(KitRoad, TheLevelsShowTheirSideAndForwardAtTheAwaySideStoresBothKits) {
    KITSELECT_resetMenuLevel();
    toKits(THREE, TWO);
    fe.run(2);
    EXPECT_TRUE(hidden("JSY5")) << "the away side is not visited yet";
    EXPECT_TRUE(hidden("TXT4"));
    EXPECT_TRUE(hidden("ARL4"));
    EXPECT_FALSE(hidden("JSY1"));
    EXPECT_FLOAT_EQ(object(FE_ID("JSY1"))->alpha, 3.33f) << "the outer pictures' alpha value";
    fe.press(RIGHT);
    fe.press(FORWARD);
    EXPECT_TRUE(hidden("JSY1"));
    EXPECT_FALSE(hidden("JSY2")) << "the chosen home kit stays in view";
    EXPECT_FALSE(hidden("JSY4"));
    EXPECT_FALSE(hidden("TIT2"));
    fe.press(LEFT);
    FLOWDRIVER::answer(10, {});
    fe.press(FORWARD);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 10) << "forward at the away side leaves for the stadium";
    EXPECT_EQ(kitsWorn(), std::make_pair(1u, 0u));
    // Coming back keeps both choices and the away level.
    fe.send(FEMODE_BACK);
    fe.run(4);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 9);
    EXPECT_EQ(KITSELECT_currentKit(0), 1);
    EXPECT_EQ(KITSELECT_currentKit(1), 0);
    EXPECT_EQ(KITSELECT_menuLevel(), 1);
    EXPECT_EQ(pictures(1), "- HOME AWAY");
    // Back to the home side, then back once more: the kits are reset and
    // the screen goes back to the team selection.
    fe.press(BACK);
    EXPECT_EQ(KITSELECT_menuLevel(), 0);
    EXPECT_EQ(KITSELECT_currentKit(0), 1) << "back to the home side keeps the kits";
    fe.press(BACK);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 7);
    EXPECT_EQ(KITSELECT_currentKit(0), 0);
    EXPECT_EQ(KITSELECT_currentKit(1), 1);
    EXPECT_FALSE(fe.calls("FEMESSAGE_sendMessage(0,10015)").empty());
}

// A kept kit the new team does not have (the third kit of a two-kit team)
// is its first kit, never a row past the two-kit table.
TEST_F(KitRoad, AKeptKitBeyondTheNewTeamsKitsBecomesItsFirst) {
    KITSELECT_resetMenuLevel();
    toKits(THREE, THREE);
    fe.run(2);
    fe.press(LEFT);
    ASSERT_EQ(KITSELECT_currentKit(0), 2);
    fe.send(FEMODE_BACK);  // the flow back to the teams, past the screen's own reset
    fe.run(4);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
    FEDB_setSelectedTeam(0, TWO);
    fe.send(FEMODE_FORWARD);
    fe.run(6);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 9);
    EXPECT_EQ(KITSELECT_currentKit(0), 0);
    EXPECT_EQ(pictures(0), "- HOME AWAY");
    fe.press(RIGHT);
    EXPECT_EQ(KITSELECT_currentKit(0), 1);
}

TEST_F(KitRoad, SpecialKitsComeFromTheFileOfNumber9999) {
    for (int32_t special : {0, 1}) {
        SCOPED_TRACE(special);
        VAR_setInt("SPECIAL_BELGIUM_KITS", special);
        KITSELECT_resetMenuLevel();
        toKits(SPECIAL, THREE);
        fe.run(2);
        std::string file;
        for (int32_t b = 0; b < AFLAG_BINDINGS; ++b)
            if (const AFLAGBINDING *binding = AFLAG_getBinding(b); binding && binding->object == FE_ID("JSY2"))
                file = AFLAG_getFileDesc(b)->name;
        // The demo holds no file of team 1325 itself: without the switch
        // its pictures stay empty.
        EXPECT_EQ(file, special ? "|kits_9999.ssh" : "");
        EXPECT_EQ(pictures(0), special ? "EXTR HOME AWAY" : "- - -");
        fe.shutdown();
    }
    VAR_setInt("SPECIAL_BELGIUM_KITS", 0);
}

}  // namespace
