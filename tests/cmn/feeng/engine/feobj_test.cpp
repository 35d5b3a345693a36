// Object ids, the type registry, routing rows and the default handler.
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/objects/feobjects.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/src/feeng/engine/fesub.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/fescreens.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

// Checks how objects take messages: ids are packed and looked up, routing rows turn one message
// into others, and the default handler acts on what it knows. Each fixture test starts with a
// fresh screen holding three objects, gives some of them rows through route(), sends or delivers a
// message, and reads what to() finds in the shared message log. That log also holds the message
// first sent, so tests look at the target object and clear the log between steps. Sounds are
// checked in the separate call log.
class FeObjects : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        FETEST_start();
        screen = FETEST_pushScreen("test");
        a = FEOBJ_findObj(screen, FE_ID("OBJ1"));
        b = FETEST_addObject(screen, FE_ID("OBJB"));
        c = FETEST_addObject(screen, FE_ID("OBJC"));
        gFeTestMsgs.clear();
    }
    void TearDown() override {
        // The lock is not tied to a screen, so it is released here to keep it out of the next
        // test.
        FESCREEN_unlockHilite();
        FEENGINE_purge();
    }
    // Gives the object its routing rows (freed with the screen).
    void route(FEOBJECT *o, std::initializer_list<FEROUTE> rows) {
        // Meant to be called once per object: a second call would overwrite the pointer to the
        // first block. The count is a byte, so at most 255 rows fit.
        o->routes = static_cast<FEROUTE *>(MEM_alloc("routes", static_cast<int32_t>(rows.size() * sizeof(FEROUTE)), 0));
        int32_t n = 0;
        for (const FEROUTE &r : rows) o->routes[n++] = r;
        o->routeCount = static_cast<uint8_t>(n);
    }
    std::vector<FETESTMSG> to(FEOBJECT *o) {
        std::vector<FETESTMSG> out;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == o->id) out.push_back(m);
        return out;
    }
    FESCREENREC *screen = nullptr;
    FEOBJECT *a = nullptr, *b = nullptr, *c = nullptr;
};

FEROUTE row(int8_t state, uint16_t message, uint32_t p2, FEOBJID target, uint16_t out, uint32_t outP2 = 0,
            int8_t sound = -1) {
    // The sound comes second in the record but last in the parameters. A state of -1 matches
    // whatever state the object is in.
    return FEROUTE{state, sound, message, 0, p2, target, out, 0, outP2};
}

TEST(FeObjectIds, PackAndRoundTrip) {
    struct Case {
        const char *text;
        FEOBJID id;
        const char *back;
    };
    const Case cases[] = {
        {"", 0, nullptr},
        {"0", 0, nullptr},
        {"A", 0x41202020u, "A   "},
        {"AB", 0x41422020u, "AB  "},
        {"ABC", 0x41424320u, "ABC "},
        {"HELP", 0x48454C50u, "HELP"},
        {"ABCDE", 0x41424344u, "ABCD"},
        {"00", 0x30302020u, "00  "},
    };
    // The first character takes the top byte, spaces (0x20) fill the rest and a fifth character is
    // dropped. Empty text and a lone "0" both give id 0, which has no text to return to, while
    // "00" is an ordinary id.
    for (const Case &k : cases) {
        EXPECT_EQ(FEOBJ_strToID(k.text), k.id) << k.text;
        EXPECT_EQ(FESUB_strToID(k.text), k.id) << k.text;
        if (!k.back) continue;
        char text[5];
        FESUB_idToStr(k.id, text);
        EXPECT_STREQ(text, k.back);
        // The padded text packs to the same id as the short one, "A   " like "A".
        EXPECT_EQ(FEOBJ_strToID(text), k.id);
    }
    EXPECT_EQ(FEOBJ_intToID(7), FE_ID("0007"));
    // More digits than the id holds: cut to four, and nothing overruns.
    EXPECT_EQ(FEOBJ_intToID(-2000000000), FE_ID("-200"));
}

int32_t nullHandler(FEOBJECT *, int32_t, uint32_t, uint32_t) { return 0; }
// The registry test only compares the addresses of these two handlers.
int32_t otherHandler(FEOBJECT *, int32_t, uint32_t, uint32_t) { return 1; }

TEST(FeObjectRegistry, HoldsThirtyTwoAndFindsTheFirst) {
    TESTRAM_init();
    // Removes a table an earlier test may have left, so that the first registration meets none.
    FEOBJ_purgeModule();
    EXPECT_EQ(FEOBJ_registerObj(1, nullHandler), 0);  // no table yet: refused
    ASSERT_EQ(FEOBJ_initModule(32), 1);
    EXPECT_EQ(FEOBJ_registerObj(5, nullHandler), 1);
    EXPECT_EQ(FEOBJ_registerObj(5, otherHandler), 1);
    // Types 42 to 71, 30 entries; with the two for type 5 the table is full at 32, so a duplicate
    // type uses up a slot.
    for (int32_t i = 2; i < 32; ++i) EXPECT_EQ(FEOBJ_registerObj(static_cast<uint8_t>(40 + i), otherHandler), 1);
    EXPECT_EQ(FEOBJ_registerObj(99, otherHandler), 0);  // the 33rd
    EXPECT_EQ(FEOBJ_findObjCreator(5), nullHandler);
    EXPECT_EQ(FEOBJ_findObjCreator(99), nullptr);
    EXPECT_EQ(FEOBJ_findObjCreator(3), nullptr);
    FEOBJ_purgeModule();
}

TEST_F(FeObjects, IndexFindsIdsWithHighBytes) {
    // Ids whose top bytes are 0x80 and above are negative as signed values;
    // the index must still find every one.
    const FEOBJID ids[] = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xE9202020u, 1u};
    // Added in neither signed nor unsigned order, so the lookup cannot lean on the order of
    // adding.
    for (FEOBJID id : ids) FETEST_addObject(screen, id);
    for (FEOBJID id : ids) {
        FEOBJECT *o = FEOBJ_findObj(screen, id);
        ASSERT_NE(o, nullptr) << std::hex << id;
        EXPECT_EQ(o->id, id);
    }
    EXPECT_EQ(FEOBJ_findObj(screen, FE_ID("NONE")), nullptr);
    EXPECT_EQ(FEOBJ_findObj(nullptr, FE_ID("OBJ1")), nullptr);
}

TEST_F(FeObjects, RoutingRereadsTheStateAfterEveryDelivery) {
    // a's first row wakes b, whose row sets a's state to 1: a's second row,
    // filtered on state 1, then fires in the same search.
    route(a, {row(-1, 297, 0, FE_ID("OBJB"), 297), row(1, 297, 0, FE_ID("OBJC"), 272), row(0, 297, 0, FE_ID("OBJC"), 273)});
    route(b, {row(-1, 297, 0, FE_ID("OBJ1"), 280, 1)});
    FEOBJ_deliverMessage(a, 297, 0, 0);
    EXPECT_EQ(a->state, 1);
    // Message 273 is absent: its row asks for state 0, which held when the search began, but b's
    // reply had set the state to 1 by the time that row was reached.
    EXPECT_EQ(to(c), (std::vector<FETESTMSG>{{FE_ID("OBJC"), 272, 0, 0}}));
    // p2 must match too.
    gFeTestMsgs.clear();
    FEOBJ_deliverMessage(a, 297, 0, 5);
    EXPECT_TRUE(to(b).empty());
}

TEST_F(FeObjects, ButtonUpToHiliteIsHeldWhileTheHiliteIsLocked) {
    route(a, {row(-1, 265, FEBTN_DOWN, FE_ID("OBJB"), 268, 0, 3)});
    FESCREEN_lockHilite();
    FEOBJ_deliverMessage(a, 265, 0, FEBTN_DOWN);
    EXPECT_TRUE(to(b).empty());
    // 1329744433 is 0x4F424A31, the packed id of OBJ1, the object whose row fired.
    EXPECT_EQ(CALLLOG_countOf("FEOSND_play(1329744433,3,1)"), 1);  // the row's sound still plays
    FESCREEN_unlockHilite();
    FEOBJ_deliverMessage(a, 265, 0, FEBTN_DOWN);
    ASSERT_FALSE(to(b).empty());
    // The row's own p2 is 0, yet the hilite arrives with the button that caused it.
    EXPECT_EQ(to(b)[0], (FETESTMSG{FE_ID("OBJB"), 268, 0, FEBTN_DOWN}));
    EXPECT_TRUE(FEOBJ_isHilited(b));
}

TEST_F(FeObjects, ButtonWordsAreDeliveredHighHalfFirst) {
    // The row for the low half stands first, so receiving 1 before 2 shows that the order comes
    // from the halves of the word and not from the rows.
    route(a, {row(-1, 264, 0x40, FE_ID("OBJB"), 700, 2), row(-1, 264, 0x00400000, FE_ID("OBJB"), 700, 1)});
    FEOBJ_sendMessage(a, 264, 0, 0x00400040);
    EXPECT_EQ(to(b), (std::vector<FETESTMSG>{{FE_ID("OBJB"), 700, 0, 1}, {FE_ID("OBJB"), 700, 0, 2}}));
    // A disabled object takes no button.
    gFeTestMsgs.clear();
    a->flags |= FEOBJ_DISABLED;
    FEOBJ_sendMessage(a, 264, 0, 0x00400040);
    EXPECT_TRUE(to(b).empty());
}

TEST_F(FeObjects, TargetZeroGoesToTheScreenAndMissingTargetsStillSound) {
    route(a, {row(-1, 297, 0, 0, 22, 9, 2), row(-1, 297, 0, FE_ID("GONE"), 272, 0, 6)});
    FEOBJ_deliverMessage(a, 297, 0, 0);
    // The screen's message is recorded with object 0 and carries the sending object in p1 and the
    // row's 9 in p2.
    EXPECT_EQ(FETEST_messages(22), (std::vector<FETESTMSG>{{0, 22, FE_WORD(a), 9}}));
    EXPECT_EQ(CALLLOGVIEW_calls("FEOSND_play"),
              (std::vector<std::string>{"FEOSND_play(1329744433,2,1)", "FEOSND_play(1329744433,6,1)"}));
}

TEST_F(FeObjects, DefaultHandlerRows) {
    FEOBJECT *help = FETEST_addObject(screen, FE_ID("HELP"));
    a->helpCount = 3;
    a->help[0] = 10, a->help[1] = 11, a->help[2] = 12;
    auto helpTexts = [&] {
        std::vector<uint32_t> out;
        for (const FETESTMSG &m : to(help))
            if (m.message == 600) out.push_back(m.p2);
        return out;
    };
    for (int i = 0; i < 3; ++i) FEOBJ_sendMessage(a, 291, 0, 0);
    // Message 291 steps forward before it shows a text: from index 0 it gives 11 and 12, then
    // wraps to 10.
    EXPECT_EQ(helpTexts(), (std::vector<uint32_t>{11, 12, 10}));
    gFeTestMsgs.clear();
    for (int i = 0; i < 3; ++i) FEOBJ_sendMessage(a, 290, 0, 0);
    // Message 290 steps back from index 0, where the last loop ended, so it wraps to 12 first.
    EXPECT_EQ(helpTexts(), (std::vector<uint32_t>{12, 11, 10}));

    FEOBJ_sendMessage(a, 300, 0, 50);
    // The value is a percentage: 50 becomes 0.5.
    EXPECT_FLOAT_EQ(a->alpha, 0.5f);
    FEOBJ_sendMessage(a, 280, 0, 1);
    EXPECT_EQ(FEOBJ_sendMessage(a, 281, 0, 0), 1);
    FEOBJ_sendMessage(a, 270, 0, 0);
    EXPECT_TRUE(FEOBJ_isDisabled(a));
    // Disabling also put the state back from 1 to 0.
    EXPECT_EQ(a->state, 0);
    // Hiliting a disabled object passes on only the direction that led to it.
    gFeTestMsgs.clear();
    route(a, {row(-1, 265, FEBTN_LEFT, FE_ID("OBJB"), 700)});
    // The object is still disabled from message 270 above.
    FEOBJ_sendMessage(a, 268, 0, FEBTN_LEFT | FEBTN_FORWARD);
    EXPECT_FALSE(FEOBJ_isHilited(a));
    EXPECT_EQ(to(b).size(), 1u);

    // Sound messages go to the default screen's "SOND", never back to it.
    FEOBJECT *sound = FEOBJ_findObj(FESCREEN_getDefaultScreen(), FE_ID("SOND"));
    ASSERT_NE(sound, nullptr);
    gFeTestMsgs.clear();
    FEOBJ_sendMessage(a, 1700, 4, 1);
    // Both parameters arrive unchanged.
    EXPECT_EQ(to(sound), (std::vector<FETESTMSG>{{FE_ID("SOND"), 1700, 4, 1}}));
    gFeTestMsgs.clear();
    FEOBJ_sendMessage(sound, 1701, 0, 0);
    EXPECT_EQ(to(sound).size(), 1u);  // only the message itself
}

TEST_F(FeObjects, ProgramWideEntryRoutesByNumber) {
    FEOBJECT *group = FEOBJ_findObj(FESCREEN_getDefaultScreen(), FE_ID("GRP2"));
    ASSERT_NE(group, nullptr);
    // The group forgets its member on 259, reached by its id as a number.
    auto *g = reinterpret_cast<FEOBJ_GROUP *>(group);
    // Any non-null member would do; it lets the null below show that the message arrived.
    g->member = group;
    FEMESSAGE_sendMessage(static_cast<int32_t>(FE_ID("GRP2")), 259, nullptr, 0);
    EXPECT_EQ(g->member, nullptr);
    // Without an object the send returns 0.
    EXPECT_EQ(FEOBJ_sendMessage(nullptr, 281, 0, 0), 0);
}

}  // namespace
