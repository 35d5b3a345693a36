/*
 * Checks how screen layouts are read into a list of objects. Tests describe a layout as records,
 * BLYWRITER_build turns them into bytes, and the bytes go into the fake loader's map under the
 * name the reader will ask for. The fixture's read helper then runs the count, open, interpret and
 * remap steps and hands back the objects in list order. The open layout, the screen-wide values,
 * the loaded files, the match flag and the language are shared by the whole process, so a test
 * that reads several screens closes and purges between them.
 */
#include "cmn/src/feeng/engine/layman.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "tests/support/fe/feart.h"
#include "tests/support/ramclass.h"
#include "tools/lib/blywriter.h"

namespace {

class Layman : public testing::Test {
protected:
    // The load and exist hooks go in before FERES_init, so the resource manager never runs here
    // without them. The file map is emptied as well, because it outlives a test and would still
    // serve the previous test's layouts.
    void SetUp() override {
        TESTRAM_init();
        FAKELOADER_files().clear();
        FEENGINE_setIngame(0);
        OPTIONS_setLocalInstalledLanguage(0);
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(FEART_exists);
        FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
        FERES_initFEMemory(512000);
    }
    // The layout is closed while the resource manager is still up. The hooks and the language are
    // global, so they are put back for whatever test runs next in the same process.
    void TearDown() override {
        LAYMANclose();
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
        OPTIONS_setLocalInstalledLanguage(0);
    }
    // The key's prefix must match the second directory given to FERES_init. ASSERT_EQ leaves only
    // this helper: after a failed build the file is not served, but the calling test carries on.
    static void serve(const std::string &name, const BLYFILE &file) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(BLYWRITER_build(file, bytes), 1) << name;
        FAKELOADER_files()["data\\feart\\" + name] = bytes;
    }
    // Reads a screen layout as a screen build does (the console step in a
    // match when asked); the objects read.
    static std::vector<LAYMANOBJ *> read(const char *name, int32_t remapInMatch = 0) {
        // The screen has to be registered and loaded before the count, and the count comes before
        // LAYMANopen, which takes it as the number of objects to make room for. The reading pass
        // therefore has to meet the same objects as the counting pass, groups included.
        FERES_registerScreen(name);
        FERES_loadScreen(name, "");
        const int32_t count = LAYMANcountBlyObjects(name, "");
        LAYMANopen(count, 1);
        LAYMANinterpretBly(name, "", nullptr);
        // The match flag is raised for the remap step alone; counting and interpreting run with it
        // at 0. The returned pointers refer to the open layout's own objects, so callers finish
        // with them before LAYMANclose.
        FEENGINE_setIngame(remapInMatch);
        LAYMANremapDirectButtons();
        FEENGINE_setIngame(0);
        std::vector<LAYMANOBJ *> out;
        for (LAYMANOBJ *o = LAYMANfirst(); o; o = o->next) out.push_back(o);
        return out;
    }
    // The object record comes first because properties apply to the object before them; placed
    // ahead of it they would be read as screen-wide values.
    static BLYFILE oneObject(std::vector<BLYRECORD> records) {
        BLYFILE f;
        f.artDir = "COMMON";
        f.records.push_back(BLY_object(2));
        for (BLYRECORD &r : records) f.records.push_back(r);
        return f;
    }
};

// Record values are unsigned, and a braced list rejects a negative constant as narrowing. The cast
// wraps it, so -20 is stored as 0xFFFFFFEC and must read back as -20 from a signed field.
uint32_t neg(int32_t v) { return static_cast<uint32_t>(v); }

TEST_F(Layman, PropertiesReadBackIntoTheirFields) {
    using CHECK = std::function<bool(const LAYMANOBJ &)>;
    // Several rows pin what is dropped on the way in. Clip value 0x10003 reads back as 3, colour
    // 0x13 as 3, 0x1FFF as 0xFFF and font slot 7 as 3, so the high bits are lost; alpha 250
    // becomes 100 instead. A route of 7 values leaves w[7] and w[8] at 0xFFFFFFFF, and one of 8
    // leaves only w[8]. In the forwarded row height ends at 33, not 99: a forward inside a forward
    // is not carried out.
    const struct {
        const char *what;
        std::vector<BLYRECORD> records;
        CHECK check;
    } cases[] = {
        {"defaults", {}, [](const LAYMANOBJ &o) { return o.alpha == 100 && o.clip[2] == 640 && o.clip[3] == 480 && o.buttonUpSound == 0xFFFFFFFF; }},
        {"alpha capped", {BLY_prop(5, {250})}, [](const LAYMANOBJ &o) { return o.alpha == 100; }},
        {"alpha 0", {BLY_prop(5, {0})}, [](const LAYMANOBJ &o) { return o.alpha == 0; }},
        {"clip", {BLY_prop(7, {1, 2, 0x10003, 4})}, [](const LAYMANOBJ &o) { return o.clip[0] == 1 && o.clip[2] == 3 && o.clip[3] == 4; }},
        {"text id", {BLY_prop(27, {77})}, [](const LAYMANOBJ &o) { return o.textId == 77 && !(o.layoutFlags & LAYMANF_TEXTID2); }},
        {"text id pair", {BLY_prop(27, {77, 1})}, [](const LAYMANOBJ &o) { return o.layoutFlags & LAYMANF_TEXTID2; }},
        {"text offset", {BLY_prop(30, {5, 6, 2})}, [](const LAYMANOBJ &o) { return o.textOffset[1] == 6 && o.alignment == 2; }},
        {"position", {BLY_prop(34, {neg(-20)}), BLY_prop(35, {40})}, [](const LAYMANOBJ &o) { return o.x == -20 && o.y == 40; }},
        {"colour", {BLY_prop(72, {0x13})}, [](const LAYMANOBJ &o) { return o.normalColour == 3 && (o.layoutFlags & LAYMANF_TEXTCOLOUR); }},
        {"colours", {BLY_prop(111, {0xFF00FF00}), BLY_prop(138, {7})},
         [](const LAYMANOBJ &o) { return o.colour0 == 0xFF00FF00 && o.colours[1] == 7 && o.layoutFlags == (LAYMANF_COLOUR0 | LAYMANF_COLOUR2); }},
        {"route of 7", {BLY_prop(208, {1, 2, 3, BLY_id("TARG"), 5, 6, 7})},
         [](const LAYMANOBJ &o) { return o.routeCount == 1 && o.routes[0].w[3] == BLY_id("TARG") && o.routes[0].w[7] == 0xFFFFFFFF && o.routes[0].w[8] == 0xFFFFFFFF; }},
        {"route of 8", {BLY_prop(208, {1, 2, 3, 4, 5, 6, 7, 2}), BLY_prop(208, {9, 2, 3, 4, 5, 6, 7, 2, 3})},
         [](const LAYMANOBJ &o) { return o.routeCount == 2 && o.routes[0].w[7] == 2 && o.routes[0].w[8] == 0xFFFFFFFF && o.routes[1].w[0] == 9 && o.routes[1].w[8] == 3; }},
        {"frame lists", {BLY_prop(69, {3, neg(-3), neg(-2000), 1, 10, 11, 12, 50, 60})},
         [](const LAYMANOBJ &o) {
             // The five values after the 1 land in list in file order, 10, 11, 12, 50, 60 at
             // indices 0 to 4. The count keeps its sign, and a time of -2000 reads back as -2. The
             // null test comes first because an object without frame lists may have no anim.
             const LAYMANANIM *a = o.looks[LAYMAN_NORMAL].anim;
             return a && a->frameCount == -3 && a->frameTime == -2 && a->list[0] == 10 && a->list[2] == 12 && a->list[4] == 60;
         }},
        {"frame time", {BLY_prop(59, {0, 4, 125, 0})}, [](const LAYMANOBJ &o) { return o.looks[LAYMAN_HILITED].anim->frameTime == 12; }},
        {"bits", {BLY_prop(74, {0x1FFF}), BLY_prop(212, {3}), BLY_prop(57, {7})},
         [](const LAYMANOBJ &o) { return o.v74 == 0xFFF && LAYMAN_bit(&o, 212) == 1 && o.fontSlot == 3 && LAYMAN_seen(&o, 212); }},
        {"sets", {BLY_prop(71, {BLY_id("nrm0")}), BLY_text(9, "b.ssh"), BLY_prop(61, {BLY_id("hil1")})},
         [](const LAYMANOBJ &o) {
             // The file name opens a second set: nrm0, read before it, stays in set 0, which has
             // no file, and hil1, read after it, goes to set 1. Testing setCount first keeps
             // std::string from being built on a missing name.
             return o.setCount == 2 && o.looks[LAYMAN_NORMAL].setShapes[0] == BLY_id("nrm0") && !o.shapeFiles[0] && std::string(o.shapeFiles[1]) == "b.ssh" &&
                    o.looks[LAYMAN_HILITED].setShapes[1] == BLY_id("hil1");
         }},
        {"strings", {BLY_text(58, "%s"), BLY_text(32, "..\\DUM\\"), BLY_text(143, "list.ssh")},
         [](const LAYMANOBJ &o) { return std::string(o.text) == "%s" && !o.shapeDir && std::string(o.listShapeFile) == "list.ssh"; }},
        {"inline string between", {BLY_inline("note"), BLY_prop(18, {BLY_id("AFTR")})}, [](const LAYMANOBJ &o) { return o.id == BLY_id("AFTR"); }},
        {"forwarded", {BLY_prop(18, {BLY_id("SELF")}), BLY_prop(6, {BLY_id("SELF"), 15, 33}), BLY_prop(6, {BLY_id("SELF"), 6, BLY_id("SELF"), 15, 99})},
         [](const LAYMANOBJ &o) { return o.height == 33 && LAYMAN_seen(&o, 15); }},
    };
    int n = 0;
    for (const auto &c : cases) {
        // A name per case: the resource manager caches files by name.
        const std::string name = "props" + std::to_string(n++);
        serve(name + ".bly", oneObject(c.records));
        const std::vector<LAYMANOBJ *> objects = read(name.c_str());
        ASSERT_EQ(objects.size(), 1u) << c.what;
        EXPECT_TRUE(c.check(*objects[0])) << c.what;
        EXPECT_EQ(objects[0]->type, 2) << c.what;
        // Close, then purge, so that the next case starts with neither this case's objects nor its
        // files.
        LAYMANclose();
        FERES_purgeScreen();
    }
}

// A group object includes the layout of "common" named by its id after
// itself; both passes see the same objects, and the screen-wide state
// carries across files.
TEST_F(Layman, GroupsAreCountedAndReadAndScreenStateCarriesOver) {
    // Properties 17 and 85 stand before the first object here, so they belong to the screen.
    // Property 17 appears three times across the two files, as 0, GOBJ and BUTN, to show which one
    // is kept.
    BLYFILE main;
    main.artDir = "COMMON";
    main.records = {BLY_prop(17, {0}),     BLY_prop(85, {7}),   BLY_object('g'), BLY_prop(18, {BLY_id("GRPA")}),
                    BLY_prop(34, {100}),   BLY_prop(35, {50}),  BLY_object(2),   BLY_prop(18, {BLY_id("BUTN")}),
                    BLY_prop(17, {BLY_id("BUTN")})};
    BLYFILE group;
    group.artDir = "COMMON";
    // GOBJ gives no clip and so keeps the default of 640 by 480, while SMAL narrows its own to 100
    // by 100. That difference alone decides the full-screen flag checked below.
    group.records = {BLY_prop(17, {BLY_id("GOBJ")}), BLY_object(0), BLY_prop(18, {BLY_id("GOBJ")}), BLY_object(0),
                     BLY_prop(7, {0, 0, 100, 100}),   BLY_prop(18, {BLY_id("SMAL")})};
    serve("main.bly", main);
    serve("common\\GRPA.bly", group);

    const std::vector<LAYMANOBJ *> objects = read("main");
    // List order is reading order: the group object, GOBJ and SMAL from its file, then BUTN from
    // the main file.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->type, 'g');
    EXPECT_EQ(objects[1]->id, BLY_id("GOBJ"));
    EXPECT_EQ(objects[1]->parent, objects[0]);
    EXPECT_TRUE(objects[1]->layoutFlags & LAYMANF_FULLSCREEN);
    EXPECT_FALSE(objects[2]->layoutFlags & LAYMANF_FULLSCREEN);
    EXPECT_EQ(objects[3]->id, BLY_id("BUTN"));
    EXPECT_EQ(objects[3]->parent, nullptr);
    EXPECT_FALSE(objects[3]->layoutFlags & LAYMANF_FULLSCREEN) << "not from a group";
    // The leading 0 does not count as a choice, and BUTN comes too late because the group's file
    // is read at the point where the group object ends, ahead of the main file's last record.
    EXPECT_EQ(LAYMANgetInitialHiliteId(), BLY_id("GOBJ")) << "the first non-zero one";
    EXPECT_EQ(LAYMANfind(BLY_id("SMAL")), objects[2]);
    EXPECT_EQ(LAYMANfind(BLY_id("NONE")), nullptr);
    LAYMANclose();
    FERES_purgeScreen();

    // A second screen without a transition keeps the first one's.
    serve("plain.bly", oneObject({}));
    // This layout sets nothing screen-wide, so the 7 and the seen mark of property 85 can only
    // come from the screen before. Passing a null object to LAYMAN_seen asks about the screen-wide
    // properties.
    read("plain");
    EXPECT_EQ(LAYMANscreen()->transition, 7u);
    EXPECT_TRUE(LAYMAN_seen(nullptr, 85));
    EXPECT_EQ(LAYMANgetInitialHiliteId(), 0u) << "reset for every screen";
}

TEST_F(Layman, ConsoleButtonsTakeTheirIconsAndExchangeForSomeLanguages) {
    // With language 0 outside a match, an empty BUTB takes text 9 from EXIT and is moved to x
    // -3000; in a match it stays 0 but is moved as well. Text 8259 is kept and its button moved.
    // Languages 11 and 12 rotate the buttons: A takes B's text and x, B takes C's, C takes A's
    // text. So 1, 2, 3 becomes 2, 3, 1 with x 20 and 30, and in the last row B receives C's 0 and
    // ends at -3000.
    const struct {
        int32_t ingame, language;
        uint16_t a, b, c;                  // text ids of BUTA, BUTB, BUTC
        uint16_t wantA, wantB, wantC;      // afterwards
        int16_t xA, xB;                    // x of BUTA, BUTB afterwards
        bool exitMoved;
    } cases[] = {
        {0, 0, 1, 0, 3, 1, 9, 3, 10, -3000, true},
        {0, 0, 8259, 2, 3, 8259, 2, 3, -3000, 20, true},
        {1, 0, 1, 0, 3, 1, 0, 3, 10, -3000, false},
        {0, 11, 1, 2, 3, 2, 3, 1, 20, 30, true},
        {0, 12, 1, 2, 0, 2, 0, 1, 20, -3000, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Set before the read, since the remap step inside it depends on the language.
        OPTIONS_setLocalInstalledLanguage(c.language);
        BLYFILE f;
        f.artDir = "COMMON";
        f.records.push_back(BLY_prop(219, {1, BLY_id("EXIT"), BLY_id("HILT")}));
        const char *names[] = {"BUTA", "BUTB", "BUTC"};
        const uint16_t ids[] = {c.a, c.b, c.c};
        // The buttons get x 10, 20 and 30, all different, so an exchange of positions shows up in
        // the checks.
        for (int i = 0; i < 3; ++i)
            for (const BLYRECORD &r : {BLY_object(2), BLY_prop(18, {BLY_id(names[i])}), BLY_prop(27, {ids[i]}),
                                       BLY_prop(34, {static_cast<uint32_t>(10 * (i + 1))})})
                f.records.push_back(r);
        for (const BLYRECORD &r : {BLY_object(8), BLY_prop(18, {BLY_id("EXIT")}), BLY_prop(27, {9}), BLY_object(8),
                                   BLY_prop(18, {BLY_id("HILT")})})
            f.records.push_back(r);
        const std::string name = "cons" + std::to_string(n++);
        serve(name + ".bly", f);
        read(name.c_str(), c.ingame);
        const LAYMANOBJ *a = LAYMANfind(BLY_id("BUTA")), *b = LAYMANfind(BLY_id("BUTB")), *cc = LAYMANfind(BLY_id("BUTC"));
        ASSERT_TRUE(a && b && cc);
        EXPECT_EQ(a->textId, c.wantA) << c.language << " " << c.a;
        EXPECT_EQ(b->textId, c.wantB) << c.language << " " << c.b;
        EXPECT_EQ(cc->textId, c.wantC) << c.language << " " << c.c;
        EXPECT_EQ(a->x, c.xA) << c.language << " " << c.a;
        EXPECT_EQ(b->x, c.xB) << c.language << " " << c.b;
        const LAYMANOBJ *exit = LAYMANfind(BLY_id("EXIT")), *hilt = LAYMANfind(BLY_id("HILT"));
        EXPECT_EQ(exit->x == -3000, c.exitMoved);
        EXPECT_EQ(LAYMANscreen()->directIds[1], BLY_id("EXIT"));
        EXPECT_EQ(LAYMANscreen()->iconCount, 1);
        // The same variable goes through three calls. EXIT sets it to 1 and the refused calls must
        // bring it back to 0, so a caller cannot be left with an icon from an earlier object. HILT
        // is refused although property 219 names it too.
        int32_t icon = 0;
        EXPECT_EQ(LAYMANisNotNeededIcon(exit, &icon), 1);
        EXPECT_EQ(icon, 1);
        EXPECT_EQ(LAYMANisNotNeededIcon(hilt, &icon), 0);
        EXPECT_EQ(LAYMANisNotNeededIcon(a, &icon), 0);
        EXPECT_EQ(icon, 0);
        LAYMANclose();
        FERES_purgeScreen();
    }
}

// Damaged layouts end their stream where they go wrong and keep the objects
// read up to there; none reads outside its file or loops.
TEST_F(Layman, DamagedLayoutsKeepWhatWasReadBeforeTheDamage) {
    // Ids hold their last character in the low byte, so adding i gives OBJ0, OBJ1, OBJ2.
    const auto objects = [](int n) {
        std::vector<BLYRECORD> r;
        for (int i = 0; i < n; ++i) {
            r.push_back(BLY_object(2));
            r.push_back(BLY_prop(18, {BLY_id("OBJ0") + static_cast<uint32_t>(i)}));
        }
        return r;
    };
    // Both lists overrun a limit inside a single object. The object itself must survive with the
    // entries that fit: 8 sets, or LAYMAN_MAXROUTES routes.
    std::vector<BLYRECORD> nineFiles = objects(1), manyRoutes = objects(1);
    for (int i = 0; i < 9; ++i) nineFiles.push_back(BLY_text(9, "f" + std::to_string(i) + ".ssh"));
    for (int i = 0; i < 64; ++i) manyRoutes.push_back(BLY_prop(208, {static_cast<uint32_t>(i), 0, 0, 0, 0, 0, 0}));
    std::vector<BLYRECORD> negative = objects(2);
    // The bad count sits on the second object's id, after its object record, so that object is
    // still expected in the result.
    negative.back().rawCount = true;
    negative.back().count = -1;
    std::vector<BLYRECORD> unterminated = objects(2);
    unterminated.push_back(BLY_inline("cut"));
    // The file is also served as the group layout LOOP, so each reading includes itself again. One
    // object comes from the outer file and one from each nested level until LAYMAN_MAXDEPTH stops
    // it, hence the expected 1 + LAYMAN_MAXDEPTH.
    std::vector<BLYRECORD> selfInclude = {BLY_object('g'), BLY_prop(18, {BLY_id("LOOP")}), BLY_prop(35, {0})};
    const struct {
        const char *what;
        std::vector<BLYRECORD> records;
        // Changes the description before the file is built, for damage the writer can produce
        // itself.
        std::function<void(BLYFILE &)> damage;
        size_t expected;
        // Changes the finished bytes, for damage the writer cannot be asked for. The default does
        // nothing, so most rows leave it out.
        std::function<void(std::vector<uint8_t> &)> post = [](std::vector<uint8_t> &) {};
    } cases[] = {
        {"truncated header", objects(2), [](BLYFILE &f) { f.truncateTo = 20; }, 0},
        {"data offset past the end", objects(2), [](BLYFILE &f) { f.dataOffset = 100000; }, 0},
        {"data cut short", objects(3), [](BLYFILE &f) { f.truncateTo = 48 + 16; }, 2},
        {"string without 253", unterminated, [](BLYFILE &) {}, 2,
         [](std::vector<uint8_t> &b) {
             // The first 32 bytes are left alone; beyond them every 253 is replaced, so the inline
             // string has no terminator before the end of the file.
             for (size_t i = 32; i < b.size(); ++i)
                 if (b[i] == 253) b[i] = 'x';
         }},
        {"no end tag", objects(2), [](BLYFILE &f) { f.endTag = false; }, 2},
        {"negative count", negative, [](BLYFILE &) {}, 2},
        {"more objects than counted", objects(3), [](BLYFILE &f) { f.objectCount = 1; }, 1},
        {"a ninth shape file", nineFiles, [](BLYFILE &) {}, 1},
        {"a 64th route", manyRoutes, [](BLYFILE &) {}, 1},
        {"self include", selfInclude, [](BLYFILE &) {}, 1 + LAYMAN_MAXDEPTH},
    };
    int n = 0;
    for (const auto &c : cases) {
        BLYFILE f;
        f.artDir = "COMMON";
        f.records = c.records;
        c.damage(f);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(BLYWRITER_build(f, bytes), 1) << c.what;
        c.post(bytes);
        const std::string name = "dmg" + std::to_string(n++);
        FAKELOADER_files()["data\\feart\\" + name + ".bly"] = bytes;
        // Overwritten for every case, but only the self include case has a group object that loads
        // it, so a cached copy from an earlier case cannot get in the way.
        FAKELOADER_files()["data\\feart\\common\\LOOP.bly"] = bytes;
        const std::vector<LAYMANOBJ *> got = read(name.c_str());
        EXPECT_EQ(got.size(), c.expected) << c.what;
        if (std::string(c.what) == "a ninth shape file") { EXPECT_EQ(got[0]->setCount, 8); }
        if (std::string(c.what) == "a 64th route") { EXPECT_EQ(got[0]->routeCount, LAYMAN_MAXROUTES); }
        LAYMANclose();
        FERES_purgeScreen();
    }
    // A layout that is not loaded reads as an empty screen.
    LAYMANopen(4, 1);
    // The layout was opened with room for four objects; the call still returns 1 and leaves the
    // list empty.
    EXPECT_EQ(LAYMANinterpretBly("absent", "", nullptr), 1);
    EXPECT_EQ(LAYMANfirst(), nullptr);
}

// An id packs four characters with the first in the highest byte. Shorter text is filled with zero
// bytes, so "AB" (0x41, 0x42) gives 0x41420000. No layout or resource manager is needed, hence no
// fixture.
TEST(LaymanIds, TextAndIdsConvert) {
    EXPECT_STREQ(LAYMANidToStr(BLY_id("BUTA")), "BUTA");
    EXPECT_EQ(LAYMANstrToId("EXIT"), BLY_id("EXIT"));
    EXPECT_EQ(LAYMANstrToId("AB"), 0x41420000u);
}

}  // namespace
