// The stadium selection screen on the single match's road over the real
// front end, the demo's layouts, stadium pictures and club facts: the
// starting stadium, wrapping, locked stadiums, the stadium stored, and facts
// files that lack a club, hold a wrong item or are not 16-bit text.
#include "cmn/src/fescrn/fstadiumselect.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/options/options.h"
#include "cmn/src/unlock/unlock.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/democlubs.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/unidatawriter.h"

namespace {

enum : uint16_t { FORWARD = PADSTATE_CROSS, LEFT = PADSTATE_LEFT, RIGHT = PADSTATE_RIGHT };

// An empty vector stands for a missing file, the case the last test uses.
std::vector<uint8_t> gClubs;  // the club facts file the loader serves

// Serves a fresh heap copy per call, so a later assignment to gClubs cannot disturb an image
// already handed out. The copy goes back through unloadClubs, whose delete[] matches the new[]
// here.
void *loadClubs(const char *name, uint32_t, int32_t *size) {
    // Only this exact name, backslashes included, is served; a request for another name gets null,
    // just as for an absent file.
    if (std::string(name) != "data\\cmn\\fe\\engClubs.csv" || gClubs.empty()) return nullptr;
    auto *image = new uint8_t[gClubs.size()];
    std::copy(gClubs.begin(), gClubs.end(), image);
    *size = static_cast<int32_t>(gClubs.size());
    return image;
}
void unloadClubs(void *image) { delete[] static_cast<uint8_t *>(image); }

class StadiumRoad : public LoopTest {
protected:
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        FLOWDRIVER::database() = DEMODB_database();
        // Set again for each test, because the facts-file test replaces the contents.
        gClubs = DEMOCLUBS_file();
        UNIDATA_setFileLoader(loadClubs, unloadClubs);
    }
    void TearDown() override {
        // The front end closes while the loader pair is still installed, so an image released
        // during shutdown would still reach unloadClubs.
        fe.shutdown();
        UNIDATA_setFileLoader(nullptr, nullptr);
        LoopTest::TearDown();
    }
    // The friendly road with this home team to the stadium screen (the kit
    // screen passed by a forward), the stadium pictures in the menus' art.
    void toStadium(int32_t home) {
        // The answers are in place before the boot. Screen 7 gets none, so the flow waits there
        // for the teams to be set; screen 9 is answered with a forward and passes by itself.
        FLOWDRIVER::answer(7, {});
        FLOWDRIVER::answer(9, {{FEMODE_FORWARD}});
        fe.boot("friendly");
        writeArt();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), FEGAMEMODE_FRIENDLY);
        fe.run(4);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
        // Both teams are set while the team screen is still active, before the forward. The away
        // side is the same for every row, so only the home team varies the starting stadium.
        FEDB_setSelectedTeam(0, home);
        FEDB_setSelectedTeam(1, 1335);
        fe.send(FEMODE_FORWARD);
        fe.run(6);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 10);
    }
    // The driver serves no menu art: written once, and the global art the
    // engine read at its start read again.
    static void writeArt() {
        // Static, so it holds for the whole test process: later calls neither write the files nor
        // reload the global art.
        static bool written = false;
        if (written) return;
        written = true;
        for (const DEMOFEARTFILE &f : DEMOFEART_files()) {
            const std::string path = FLOWDRIVER::dataRoot() + "/" + f.path;
            // Makes each parent directory in turn, since fopen creates none. The search starts
            // past the root's own slash; for root/a/b/c it makes root/a, then root/a/b, and the
            // last part is left to fopen. mkdir failing on an existing directory is harmless and
            // ignored.
            for (size_t slash = path.find('/', FLOWDRIVER::dataRoot().size() + 1); slash != std::string::npos;
                 slash = path.find('/', slash + 1))
                mkdir(path.substr(0, slash).c_str(), 0777);
            if (FILE *out = std::fopen(path.c_str(), "wb")) {
                std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
                std::fclose(out);
            }
        }
        FERES_loadPath("global");
    }
    static FEOBJECT *object(const char *id) {
        const FESCREENREC *screen = FESCREEN_getActiveScreen();
        return screen ? FEOBJ_findObj(screen, FEOBJ_strToID(id)) : nullptr;
    }
    // Keeps the low byte of each 16-bit unit, enough for the ASCII texts compared here. Null gives
    // an empty string.
    static std::string plain(const uint16_t *t) {
        std::string out;
        for (; t && *t; ++t) out += static_cast<char>(*t);
        return out;
    }
    static std::string text(const char *id) {
        const auto *t = reinterpret_cast<const FEOBJ_TEXT *>(object(id));
        return t ? plain(t->text) : "";
    }
    // "capacity/opened/home club".
    static std::string facts() { return text("CAP1") + "/" + text("BUI1") + "/" + text("HOM1"); }
    // The pictures of the previous, current and next stadium.
    static std::string pictures() {
        std::string out;
        for (const char *id : {"STD1", "STD2", "STD3"}) {
            const auto *p = reinterpret_cast<const FEOBJ_PICTURE *>(object(id));
            // A missing object, a picture without a table or an index outside it all give id 0,
            // printed as "-".
            const FEOBJID s = p && p->table && p->current >= 0 && p->current < p->count ? p->table[p->current].id : 0;
            if (!out.empty()) out += ' ';
            // An id packs four characters, the first in the highest byte: 0x30303132 prints as
            // "0012".
            out += s ? std::string{char(s >> 24), char(s >> 16), char(s >> 8), char(s)} : "-";
        }
        return out;
    }
    static std::string listRow(int32_t row) {
        // The rows lie end to end in one buffer, itemLength units apart, so row 2 starts at items
        // + 2 * itemLength. A row past the end gives an empty string.
        const auto *l = reinterpret_cast<const FEOBJ_LIST *>(object("TXT2"));
        return l && l->items && row < l->itemCount ? plain(l->items + row * l->itemLength) : "";
    }
    static std::string teamName(int32_t team) {
        static VZDBTEAM t;
        return VZDB_readTeam(&t, static_cast<uint32_t>(team), 0) ? plain(t.longName) : "?";
    }
};

// Grounds are numbered 0 to 24. Club 325 starts on 0, so LEFT lands on 24 and a further RIGHT
// returns to 0. Club 243 starts on 16, so RIGHT reaches the locked 17; its picture and that of 18,
// also locked, are both 9999.
TEST_F(StadiumRoad, TheHomeTeamsGroundComesFirstWithItsFactsAndTheArrowsWrap) {
    const struct {
        const char *what;
        int32_t home;
        std::vector<uint16_t> presses;
        int32_t index;
        const char *pictures;
        std::string facts;  // "@" the home club's name
    } rows[] = {
        {"a club with facts", 241, {}, 4, "0012 0006 0025", "52000/1911/@"},
        {"a club without a group", 11, {}, 10, "0004 0001 0003", "-/-/-"},
        {"no ground of its own", 1318, {}, 5, "0006 0025 0017", "-/-/-"},
        {"left from the first wraps to the last", 325, {LEFT}, 24, "0009 0023 0018", "-/-/-"},
        {"right from the last wraps to the first", 325, {LEFT, RIGHT}, 0, "0023 0018 0015", "-/-/-"},
        {"a locked ground", 243, {RIGHT}, 17, "0002 9999 9999", "LOCKED/LOCKED/LOCKED"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        toStadium(r.home);
        for (uint16_t p : r.presses) fe.press(p);
        fe.run(1);
        EXPECT_EQ(FSTADIUM_current(), r.index);
        EXPECT_EQ(pictures(), r.pictures);
        std::string expected = r.facts;
        // "52000/1911/@" becomes "52000/1911/" followed by the name read from the database, so the
        // table needs no club names.
        if (expected.back() == '@') expected = expected.substr(0, expected.size() - 1) + teamName(r.home);
        EXPECT_EQ(facts(), expected);
        // Each row boots afresh, so the starting ground comes from its own home team and not from
        // the previous row's presses.
        fe.shutdown();
    }
}

TEST_F(StadiumRoad, ALockedGroundCannotBeChosenAndUnlockedOnesStoreTheirOptionsStadium) {
    toStadium(243);
    EXPECT_EQ(listRow(16), "Kestrel Meadow");
    EXPECT_EQ(listRow(17), "LOCKED");
    EXPECT_EQ(listRow(18), "LOCKED");
    fe.press(RIGHT);
    ASSERT_EQ(FSTADIUM_current(), 17);
    // A known value set beforehand: had the refused forward stored anything else, the check for 3
    // below would fail.
    OPTIONS_setStadium(OPTIONS_getCurrActiveOptions(), 3);
    fe.press(FORWARD);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 10) << "the screen stays";
    EXPECT_EQ(OPTIONS_getStadium(), 3) << "nothing stored";
    EXPECT_FALSE(fe.calls("FEOSND_play(0,9,2)").empty()) << "the refusal sound";
    fe.shutdown();

    // Unlocked, ground 17 shows picture 22 and stores stadium 23; ground 24
    // the other way round.
    UNLOCK_setUnlockedItemStatus(1, 1, 1);
    const struct {
        int32_t home;
        uint16_t press;
        int32_t stored;
        const char *pictures;
    } rows[] = {{243, RIGHT, 23, "0002 0022 9999"}, {325, LEFT, 22, "0009 0023 0018"}};
    // Club 243 goes from 16 to 17, with 18 still locked beside it; club 325 wraps from 0 to 24.
    for (const auto &r : rows) {
        toStadium(r.home);
        EXPECT_EQ(listRow(17), "Night Dome");
        fe.press(r.press);
        EXPECT_EQ(pictures(), r.pictures);
        // Without an answer the flow stops on screen 8, where it can be checked.
        FLOWDRIVER::answer(8, {});
        fe.press(FORWARD);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 8) << "on to the controller sides";
        EXPECT_EQ(OPTIONS_getStadium(), r.stored);
        fe.shutdown();
    }
    // Locked again, as the unlock state outlives the front end and other tests expect ground 17 to
    // be locked.
    UNLOCK_setUnlockedItemStatus(1, 1, 0);
}

// Facts files with faults: the club's row and items must come from the
// file's own group, never from past it.
TEST_F(StadiumRoad, AFactsFileWithAWrongItemOrInAnotherEncodingShowsNoFacts) {
    std::vector<uint8_t> wrongItem, bigEndian;
    // Group 241 exists, so the club name still shows; its capacity is not a number and its opening
    // year is absent, so both show "-".
    ASSERT_TRUE(UNIDATAWRITER_build({{u"241", {{u"Stadium Capacity", u"very large"}}}, {u"9", {}}}, wrongItem));
    ASSERT_TRUE(UNIDATAWRITER_build({{u"241", {{u"Stadium Capacity", u"52000"}, {u"Stadium_established", u"1911"}}}},
                                    bigEndian));
    // Swaps the two bytes of every unit. The facts themselves are valid, so the dashes, the club
    // name's included, come from the byte order alone.
    for (size_t i = 0; i + 1 < bigEndian.size(); i += 2) std::swap(bigEndian[i], bigEndian[i + 1]);
    const struct {
        const char *what;
        std::vector<uint8_t> file;
        std::string facts;
    } rows[] = {
        {"a text where a number belongs, a missing item", wrongItem, "-/-/@"},
        {"big-endian units", bigEndian, "-/-/-"},
        {"no file", {}, "-/-/-"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Replaced before the boot, so the screen opens on this row's file.
        gClubs = r.file;
        toStadium(241);
        std::string expected = r.facts;
        if (expected.back() == '@') expected = expected.substr(0, expected.size() - 1) + teamName(241);
        EXPECT_EQ(facts(), expected);
        fe.shutdown();
    }
}

}  // namespace
