/*
 * Builds screen layouts from records, feeds them to the loader through an in-memory file table,
 * and checks the objects that come out. The fixture's build function does the whole round for one
 * layout: encode the records, store them as a file, load it as a screen resource, create the
 * objects and collect them in list order. The tests go from the general to the particular: which
 * type codes make objects, where icons are placed, the fields shared by all objects, groups and
 * animations, and then the fields of single widget types. The last test takes the route through
 * FESCREEN_gotoScreen instead of build.
 */
#include "cmn/src/feeng/engine/felay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "tests/support/fe/feart.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/ramclass.h"
#include "tools/lib/blywriter.h"

namespace {

std::vector<FETESTMSG> procMessages;

// Notes the message and then passes it to the default procedure, so the screen behaves as usual
// while the tests can look at what it was sent.
int32_t recordProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    procMessages.push_back(FETESTMSG{0, message, p1, p2});
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

class Felay : public testing::Test {
protected:
    // Value-initialised for every test, so the object list and count start out empty before build
    // fills them.
    FESCREENREC screen{};
    void SetUp() override {
        TESTRAM_init();
        FAKELOADER_files().clear();
        FEENGINE_setIngame(0);
        OPTIONS_setLocalInstalledLanguage(0);
        // Both load functions lead to the same in-memory table, and the exist function is replaced
        // as well, so a layout is found when its path has been put into that table.
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(FEART_exists);
        FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
        FERES_initFEMemory(512000);
        // Screen-wide layout state lasts for the program: start each test clean.
        std::memset(LAYMANscreen(), 0, sizeof(LAYMANSCREEN));
        procMessages.clear();
        screen.procedure = recordProc;
    }
    void TearDown() override {
        // Sent straight to the default procedure, so it is not recorded, and before FERES_exit,
        // while the resource system is still running.
        FESCREEN_defMessageProc(&screen, FESMSG_UNINIT, 0, 0);
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
    }
    // Builds the screen from a layout of these records.
    std::vector<FEOBJECT *> build(const std::string &name, const std::vector<BLYRECORD> &records) {
        BLYFILE f;
        f.artDir = "COMMON";
        f.records = records;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(BLYWRITER_build(f, bytes), 1);
        // The key has to match the path the loader puts together: the art folder given to
        // FERES_init, the screen's name and the ending.
        FAKELOADER_files()["data\\feart\\" + name + ".bly"] = bytes;
        FERES_registerScreen(name.c_str());
        FERES_loadScreen(name.c_str(), "");
        EXPECT_EQ(FELAY_loadLayout(name.c_str(), "", &screen), 1);
        // The screen's resources are released before the objects are returned, so everything the
        // tests read afterwards must live in the objects and not in the loaded file.
        FERES_purgeScreen();
        std::vector<FEOBJECT *> out;
        for (FEOBJECT *o = screen.objects; o; o = o->next) out.push_back(o);
        // The linked list and the screen's own count have to agree.
        EXPECT_EQ(out.size(), screen.count);
        return out;
    }
};

uint32_t id(const char *four) { return BLY_id(four); }

TEST_F(Felay, EveryTypeCodeBuildsOrIsPassedOver) {
    std::vector<BLYRECORD> records;
    std::vector<uint8_t> made;
    for (int code = 0; code <= 110; ++code) {
        records.push_back(BLY_object(static_cast<uint8_t>(code)));
        // The id carries the type code in its low byte, so each object found later can be traced
        // back to its record. Codes with a record size of 0 are left out of made and must produce
        // no object.
        records.push_back(BLY_prop(18, {static_cast<uint32_t>(0x54000000 + code)}));
        if (FELAY_recordSize(static_cast<uint8_t>(code))) made.push_back(static_cast<uint8_t>(code));
    }
    for (const BLYRECORD &r : {BLY_object(2), BLY_prop(18, {id("NULL")}), BLY_object(200), BLY_prop(18, {id("FIST")})})
        records.push_back(r);
    const std::vector<FEOBJECT *> objects = build("types", records);
    ASSERT_EQ(objects.size(), made.size() + 1) << "NULL makes nothing; FIST a fiesta whatever its type";
    EXPECT_EQ(made.size(), 23u);
    for (size_t i = 0; i < made.size(); ++i) {
        const uint8_t code = made[i];
        EXPECT_EQ(objects[i]->id, 0x54000000u + code);
        EXPECT_EQ(objects[i]->size, FELAY_recordSize(code)) << int(code);
        // Type 22 is the exception: it has a record size of its own but the finished object
        // reports type 1.
        EXPECT_EQ(objects[i]->type, code == 22 ? 1 : code) << int(code);
        EXPECT_EQ(objects[i]->screen, &screen);
        EXPECT_EQ(objects[i]->prev, i ? objects[i - 1] : nullptr);
    }
    // The last record was written with type 200, and its id alone turned it into an object of type
    // 31.
    EXPECT_EQ(objects.back()->type, 31);
    EXPECT_EQ(objects.back()->size, 184);
    for (uint8_t code : {3, 10, 11, 16, 20, 21, 23, 26, 30, 32, 103, 104, 105}) EXPECT_EQ(FELAY_recordSize(code), 0) << int(code);
    EXPECT_STREQ(FELAY_recordTag(8), "FEOBJ_animbutton");
    EXPECT_EQ(screen.ownsObjects, 1u);
}

TEST_F(Felay, IconsShadowsAndTheIconLineArePlaced) {
    // Two needed icons, three shadows (one more than icons placed so far),
    // a third needed icon, an icon the screen does not show, the icon line.
    std::vector<BLYRECORD> r = {BLY_prop(219, {id("FRWD"), id("EXIT"), id("HILT")})};
    const auto icon = [&](const char *name) {
        for (const BLYRECORD &x : {BLY_object(8), BLY_prop(18, {id(name)})}) r.push_back(x);
    };
    icon("FRWD");
    icon("EXIT");
    for (int i = 0; i < 3; ++i)
        for (const BLYRECORD &x : {BLY_object(0), BLY_prop(18, {id("SHD0") + static_cast<uint32_t>(i)}), BLY_prop(200, {id("ICSH")})})
            r.push_back(x);
    icon("HILT");
    icon("SAVE");
    for (const BLYRECORD &x : {BLY_object(12), BLY_prop(18, {id("LINA")}), BLY_prop(34, {300})}) r.push_back(x);
    const std::vector<FEOBJECT *> objects = build("icons", r);
    ASSERT_EQ(objects.size(), 6u);
    // Icons are placed from right to left, 50 apart: 535, 485, 435. A shadow lies 12 to the right
    // of the icon with the same position in order, so 535 gives 547 and 485 gives 497. The third
    // shadow has no icon yet when it is read and is dropped, which leaves six objects from eight
    // records.
    const float xs[] = {535, 485, 547, 497, 435};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(objects[static_cast<size_t>(i)]->x, xs[i]) << i;
        EXPECT_EQ(objects[static_cast<size_t>(i)]->homeX, xs[i]) << i;
    }
    EXPECT_EQ(objects[2]->id, id("SHD0"));
    EXPECT_EQ(objects[4]->id, id("HILT"));
    EXPECT_EQ(objects[5]->id, id("LINA"));
    // The record gives the line only an id and an x of 300; its width is worked out while the
    // layout is built.
    EXPECT_EQ(objects[5]->width, 147.0f);
}

TEST_F(Felay, TheHeaderComesFromTheLayout) {
    const std::vector<FEOBJECT *> objects = build(
        "header", {BLY_prop(17, {id("BUTB")}), BLY_prop(85, {4}), BLY_prop(90, {500}),
                   BLY_object('g'), BLY_prop(18, {id("GRPX")}), BLY_prop(34, {100}), BLY_prop(35, {50}),
                   BLY_object(2), BLY_prop(18, {id("BUTB")}), BLY_prop(34, {10}), BLY_prop(35, {20}),
                   BLY_prop(5, {50}), BLY_prop(7, {1, 2, 300, 400}), BLY_prop(93, {3}), BLY_prop(33, {64}),
                   BLY_prop(15, {32}), BLY_prop(16, {901}), BLY_prop(201, {10}), BLY_prop(204, {4}),
                   BLY_prop(200, {id("GRP1")}), BLY_prop(208, {265, 1, 2, id("TARG"), 10006, 5, 6, 2, 3}),
                   BLY_object(1), BLY_prop(18, {id("TXT1")}), BLY_prop(86, {0}), BLY_prop(201, {3}), BLY_prop(52, {1}),
                   BLY_object(1), BLY_prop(18, {id("TXT2")}), BLY_prop(213, {1}), BLY_prop(112, {1})});
    ASSERT_EQ(objects.size(), 3u);
    const FEOBJECT *b = objects[0];
    EXPECT_EQ(b->id, id("BUTB"));
    EXPECT_EQ(b->x, -3000.0f) << "a console button without text leaves the screen";
    // The group record before the button stands at 100, 50, yet y is 20 and not 70: a group's
    // position does not shift the records that follow it in the same layout.
    EXPECT_EQ(b->y, 20.0f);
    EXPECT_EQ(b->z, 3.0f);
    EXPECT_EQ(b->width, 64.0f);
    EXPECT_EQ(b->height, 32.0f);
    // The layout gives alpha in percent, so 50 becomes 0.5.
    EXPECT_EQ(b->alpha, 0.5f);
    EXPECT_EQ(b->clip[2], 300.0f);
    EXPECT_EQ(b->flags & (FEOBJ_FROMLAYOUT | FEOBJ_HASCLIP | FEOBJ_DISABLED | FEOBJ_HILITABLE),
              FEOBJ_FROMLAYOUT | FEOBJ_HASCLIP | FEOBJ_DISABLED)
        << "and is disabled and not hilitable";
    // 137 is 0x89, and clearing the bits of 0x888 leaves 1.
    EXPECT_EQ(b->flags2, 137u & ~0x888u);
    EXPECT_EQ(b->soundMask, 0xFF);
    EXPECT_EQ(b->sound, 4);
    EXPECT_EQ(b->group, id("GRP1"));
    ASSERT_EQ(b->helpCount, 1);
    EXPECT_EQ(b->help[0], 901);
    // Of the nine numbers in property 208, the first is the message, the fourth the target, the
    // fifth the message sent on, and the last two are the state filter and the sound.
    ASSERT_EQ(b->routeCount, 1);
    EXPECT_EQ(b->routes[0].message, 265);
    EXPECT_EQ(b->routes[0].target, id("TARG"));
    EXPECT_EQ(b->routes[0].outMessage, 10006);
    EXPECT_EQ(b->routes[0].stateFilter, 2);
    EXPECT_EQ(b->routes[0].sound, 3);
    const FEOBJECT *t1 = objects[1], *t2 = objects[2];
    // Apart from their ids the two texts share no property, yet both must end up hidden. The first
    // also shows the sound value of -1 for an object without property 204.
    EXPECT_TRUE(t1->flags & FEOBJ_HIDDEN);
    EXPECT_EQ(t1->soundMask, 0);
    EXPECT_EQ(t1->sound, -1);
    EXPECT_FALSE(t1->flags & FEOBJ_HILITABLE);
    EXPECT_TRUE(t2->flags & FEOBJ_HIDDEN);
    EXPECT_TRUE(t2->flags & FEOBJ_AUTOREPEATMOUSE);

    EXPECT_EQ(screen.transitionType, 4u);
    // Times in the layout are in thousandths: 500 becomes 0.5.
    EXPECT_FLOAT_EQ(screen.transitionTime, 0.5f);
    EXPECT_FLOAT_EQ(screen.transitionDelay, 0.2f) << "not given: the default";
    ASSERT_FALSE(procMessages.empty());
    // The starting object is announced to the screen procedure as the last message of the load,
    // with its id in the second parameter. It is sent even though this button ended up disabled.
    EXPECT_EQ(procMessages.back(), (FETESTMSG{0, FESMSG_INITIALHILITE, 0, id("BUTB")}));
}

TEST_F(Felay, GroupMembersMoveWithTheirGroupAndAnimationsTakeTheirLists) {
    BLYFILE group;
    group.artDir = "COMMON";
    group.records = {BLY_object(1), BLY_prop(18, {id("INNR")}), BLY_prop(34, {10}), BLY_prop(35, {20}), BLY_prop(212, {1}),
                     BLY_prop(69, {2, static_cast<uint32_t>(-3), static_cast<uint32_t>(-2000), 1, 7, 8, 9, 40, 50})};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(BLYWRITER_build(group, bytes), 1);
    // The group's layout is a file of its own in the common folder, named after the id of the
    // group object that pulls it in.
    FAKELOADER_files()["data\\feart\\common\\GRPA.bly"] = bytes;
    const std::vector<FEOBJECT *> objects = build(
        "grp", {BLY_object('g'), BLY_prop(18, {id("GRPA")}), BLY_prop(34, {100}), BLY_prop(35, {50})});
    ASSERT_EQ(objects.size(), 1u);
    // The group object itself does not appear in the list; its member does, moved by the group's
    // position: 10 + 100 and 20 + 50. The home position keeps the member's own 10, 20.
    EXPECT_EQ(objects[0]->x, 110.0f);
    EXPECT_EQ(objects[0]->y, 70.0f);
    EXPECT_EQ(objects[0]->homeX, 10.0f);
    EXPECT_EQ(objects[0]->homeY, 20.0f);

    // The animation description of the same layout, into a timer.
    FERES_registerScreen("GRPA");
    FERES_loadScreen("GRPA", "common");
    // The layout manager is opened with room for exactly as many objects as the file contains, so
    // counting must come before interpreting.
    LAYMANopen(LAYMANcountBlyObjects("GRPA", "common"), 1);
    LAYMANinterpretBly("GRPA", "common", nullptr);
    FEANIM anim{};
    FELAY_setAnim(&anim, LAYMANfirst()->looks[LAYMAN_NORMAL].anim);
    // Closed before the animation is examined, so the frame and delay lists must belong to anim by
    // now. FEANIM_purge at the end gives them back.
    LAYMANclose();
    FERES_purgeScreen();
    EXPECT_EQ(anim.firstFrame, 2);
    // The list was written as 2, -3, -2000, 1, 7, 8, 9, 40, 50. The count of -3 comes out as 3
    // frames, 7, 8 and 9, and -2000 as a default delay of 2; the numbers after the frames are
    // delays.
    EXPECT_EQ(anim.frameCount, 3);
    EXPECT_EQ(anim.defaultDelay, 2);
    ASSERT_TRUE(anim.frames && anim.delays);
    EXPECT_EQ(anim.frames[2], 9);
    EXPECT_EQ(anim.delays[1], 50);
    FEANIM_purge(&anim);

    char file[FELAY_SHAPEFILENAME];
    // The folder argument does not show up in the result, and the name null.ssh gives an empty
    // string, meaning no shape file.
    FELAY_FEOBJC_setShapeFilename(file, "dir", "buttons.ssh");
    EXPECT_STREQ(file, "buttons.ssh");
    FELAY_FEOBJC_setShapeFilename(file, "dir", "null.ssh");
    EXPECT_STREQ(file, "");
}

// Each widget type takes its own fields from the layout, over its defaults.
TEST_F(Felay, WidgetsTakeTheirFieldsFromTheLayout) {
    FEOBJ_initModule(32);
    FEOBJ_initObjects();
    const std::vector<FEOBJECT *> o = build(
        "WIDG",
        {BLY_object(2), BLY_prop(18, {id("BUTN")}), BLY_text(9, "a.ssh"), BLY_prop(23, {id("main")}),
         BLY_prop(61, {id("hil0")}), BLY_text(9, "b.ssh"), BLY_prop(71, {id("nrm1")}), BLY_prop(27, {44}),
         BLY_prop(30, {5, 6, 1}), BLY_prop(62, {7}), BLY_prop(115, {0x0C000000}),
         BLY_object(1), BLY_prop(18, {id("TEXT")}), BLY_prop(27, {45}), BLY_prop(4, {2}), BLY_prop(49, {1}),
         BLY_prop(28, {9}),
         BLY_object(9), BLY_prop(18, {id("SLID")}), BLY_prop(23, {id("trak")}), BLY_prop(89, {id("thmb")}),
         BLY_prop(79, {3, 4}), BLY_prop(80, {2}),
         BLY_object(22), BLY_prop(18, {id("FADE")}), BLY_prop(141, {12}),
         BLY_object(12), BLY_prop(18, {id("RECT")}), BLY_prop(111, {0x80112233u}), BLY_prop(138, {0x01020304u}),
         BLY_object(0), BLY_prop(18, {id("PICT")}), BLY_text(9, "NULL"), BLY_prop(23, {id("pict")}),
         BLY_prop(113, {1}), BLY_prop(66, {1}),
         BLY_object(5), BLY_prop(18, {id("BAR ")}), BLY_prop(67, {50}), BLY_prop(132, {1})});
    ASSERT_EQ(o.size(), 7u);
    // The casts rely on list order matching record order. The button names two shape files and
    // therefore gets two states, each with its own ids.
    auto *b = reinterpret_cast<FEOBJ_BUTTON *>(o[0]);
    ASSERT_EQ(b->stateCount, 2);
    EXPECT_STREQ(b->states[0].shapeFile, "a.ssh");
    EXPECT_STREQ(b->states[1].shapeFile, "b.ssh");
    EXPECT_EQ(b->states[0].ids[0], id("main")) << "the main shape for a first state without its own";
    EXPECT_EQ(b->states[0].ids[1], id("hil0"));
    EXPECT_EQ(b->states[1].ids[0], id("nrm1"));
    EXPECT_EQ(b->textId, 44);
    EXPECT_EQ(b->alignment, 1);
    EXPECT_EQ(b->textOffset[1], 6.0f);
    // Property 62 sets only the second colour; the others keep the button's defaults.
    EXPECT_EQ((std::vector<int>{b->colours[0], b->colours[1], b->colours[2], b->colours[3]}),
              (std::vector<int>{0, 7, 3, 4}));
    EXPECT_EQ(o[0]->navigation, 0x0C000000u);

    auto *t = reinterpret_cast<FEOBJ_TEXT *>(o[1]);
    EXPECT_EQ(t->textId, 45);
    // Two properties meet in one field: the value 2 from property 4, and the wrap bit added by
    // property 49.
    EXPECT_EQ(t->layout, 2 | FEOTEXT_WRAP);
    EXPECT_EQ(t->colour, 9);

    auto *s = reinterpret_cast<FEOBJ_SLIDE *>(o[2]);
    EXPECT_EQ(s->ids[0], id("trak"));
    EXPECT_EQ(s->ids[4], id("thmb"));
    EXPECT_EQ(s->trackOffset[1], 4.0f);
    EXPECT_EQ(s->travelStart, 2.0f);
    EXPECT_EQ(s->travelEnd, 0.0f) << "without tag 81";
    EXPECT_EQ(s->maximum, 0) << "without tag 67";

    auto *f = reinterpret_cast<FEOBJ_FADETEXT *>(o[3]);
    EXPECT_EQ(o[3]->type, 1);
    // The type number is that of a plain text, so the handler is what still tells a fade text
    // apart.
    EXPECT_EQ(o[3]->handler, FEOBJ_FADETEXT_message);
    EXPECT_EQ(f->length, 0) << "no fade length given";
    EXPECT_EQ(f->lineSpacing, 12);
    EXPECT_EQ(f->alignment, 1);

    auto *r = reinterpret_cast<FEOBJ_RECT *>(o[4]);
    // Property 111 colours all four corners, and 138 then replaces the third.
    EXPECT_EQ((std::vector<uint32_t>(r->colours, r->colours + 4)),
              (std::vector<uint32_t>{0x80112233u, 0x80112233u, 0x01020304u, 0x80112233u}));
    EXPECT_TRUE(o[4]->flags2 & 2);

    auto *p = reinterpret_cast<FEOBJ_PICTURE *>(o[5]);
    EXPECT_STREQ(p->shapeFile, "");
    ASSERT_EQ(p->count, 2);
    EXPECT_EQ(p->table[0].id, id("pict"));
    // The first entry is found by its shape id and has no number, which is stored as -1.
    EXPECT_EQ(p->table[0].number, -1);
    EXPECT_EQ(p->table[1].number, 1);
    EXPECT_EQ(p->flags, FEOPICT_ALLSHAPES);

    auto *bar = reinterpret_cast<FEOBJ_BAR *>(o[6]);
    EXPECT_EQ(bar->maximum, 50);
    // The starting value stays at 100 although the maximum is 50: loading does not clamp one to
    // the other.
    EXPECT_EQ(bar->value, 100);
    EXPECT_EQ(bar->direction, 1);
    FEOBJ_purgeModule();
}

TEST_F(Felay, FieldTreeAndPlayerTakeTheirLayoutWords) {
    FEOBJ_initModule(32);
    FEOBJ_initObjects();
    const std::vector<FEOBJECT *> o = build(
        "FLDS",
        {BLY_object(15), BLY_prop(18, {id("FLD ")}), BLY_text(9, "fld.ssh"), BLY_prop(155, {id("fld0")}),
         BLY_prop(156, {id("mark")}), BLY_prop(161, {id("fld5")}), BLY_prop(178, {id("fld6")}),
         BLY_prop(194, {3, 4}),
         BLY_object(17), BLY_prop(18, {id("TREE")}), BLY_text(9, "tree.ssh"), BLY_prop(23, {id("secd")}),
         BLY_prop(126, {id("trop")}), BLY_prop(127, {id("tie ")}), BLY_prop(121, {1}), BLY_prop(120, {100, 20}),
         BLY_prop(125, {0xFFFFFFF0u, 8}),
         BLY_object(19), BLY_prop(18, {id("PLAY")})});
    ASSERT_EQ(o.size(), 3u);
    auto *f = reinterpret_cast<FEOBJ_FIELD *>(o[0]);
    EXPECT_STREQ(f->shapeFile, "fld.ssh");
    // The property numbers do not follow the index in even steps: 155 and 156 fill places 0 and 1,
    // but 161 fills 5 and 178 fills 6. Places without a property stay 0.
    EXPECT_EQ((std::vector<uint32_t>{f->ids[0], f->ids[1], f->ids[2], f->ids[5], f->ids[6]}),
              (std::vector<uint32_t>{id("fld0"), id("mark"), 0, id("fld5"), id("fld6")}));
    EXPECT_EQ((std::vector<float>{f->pairs[0][0], f->pairs[0][1]}), (std::vector<float>{3, 4}));
    EXPECT_EQ(o[0]->handler, FEOBJ_FIELD_message);

    auto *t = reinterpret_cast<FEOBJ_TREE *>(o[1]);
    EXPECT_EQ((std::vector<uint32_t>(t->ids, t->ids + 3)),
              (std::vector<uint32_t>{id("secd"), id("trop"), id("tie ")}));
    EXPECT_EQ(t->treeFlags, 1u);
    // Given pairs replace the defaults, the last one read as signed.
    EXPECT_EQ((std::vector<float>{t->cellWidth, t->cellHeight, t->gapX, t->gapY, t->awayName[1], t->homeScore[0]}),
              (std::vector<float>{100, 20, 32, 16, 16, 100}));
    // Only the last pair was given. 0xFFFFFFF0 is read as a signed number and becomes -16; the
    // rest are defaults.
    EXPECT_EQ((std::vector<float>(t->finals, t->finals + 8)), (std::vector<float>{32, 64, 0, 0, 0, 0, -16, 8}));

    auto *p = reinterpret_cast<FEOBJ_PLAYER *>(o[2]);
    float attribute[4];
    // The attributes are raw bytes, so the floats are copied out instead of being read through a
    // cast pointer. The layout names only an id for this player, so the 1000 at 48 and the three
    // ones from 64 on are its starting values.
    std::memcpy(&attribute[0], p->attributes + 48, 4);
    std::memcpy(&attribute[1], p->attributes + 64, 12);
    EXPECT_EQ((std::vector<float>(attribute, attribute + 4)), (std::vector<float>{1000, 1, 1, 1}));
    EXPECT_EQ(p->attributes[0], 0);
    FEOBJ_purgeModule();
}

// Going to a screen loads its layout through the resources and builds its
// objects; leaving it frees them.
TEST_F(Felay, GoingToAScreenBuildsItsLayout) {
    BLYFILE f;
    f.artDir = "COMMON";
    f.records = {BLY_prop(17, {id("SECN")}), BLY_object(2), BLY_prop(18, {id("FRST")}), BLY_prop(27, {5}),
                 BLY_object(2), BLY_prop(18, {id("SECN")}), BLY_prop(27, {6})};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(BLYWRITER_build(f, bytes), 1);
    FAKELOADER_files()["data\\feart\\menu.bly"] = bytes;
    FETEST_start();
    // Procedure 3 has to be registered before the screen that asks for it is opened.
    FESCREEN_registerScreenMsgProc(3, 0, FETEST_screenProc);
    FESCREENREC *s = FESCREEN_gotoScreen("menu", 3);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->count, 2);
    EXPECT_EQ(s->objects->id, id("FRST"));
    // Property 17 decides the starting object, not the order in the file, where FRST comes first.
    EXPECT_EQ(s->initialHilite, id("SECN"));
    EXPECT_NE(FEOBJ_findObj(s, id("SECN")), nullptr);
    // The screens are cleared while the engine they were made in still exists.
    FETEST_clearScreens();
    FEENGINE_purge();
}

}  // namespace
