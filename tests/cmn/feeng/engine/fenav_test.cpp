// Screen navigation: the table of navigable objects and the move of the
// hilite by a direction.
#include "cmn/src/feeng/engine/fenav.h"

#include <gtest/gtest.h>

#include "tests/support/fe/fewidgets.h"

namespace {

// Drives the hilite over a screen filled with plain objects and checks which one receives it. A
// test places objects with at(), then either press() builds the navigation table and moves, or the
// test builds the table itself, edits it and calls move(), which leaves the table as it is. The
// object reached is read back from the recorded hilite message rather than from the screen. Order
// of creation matters, because it becomes table order and decides ties.
constexpr uint32_t UP = FEBTN_UP, DOWN = FEBTN_DOWN, LEFT = FEBTN_LEFT, RIGHT = FEBTN_RIGHT;
constexpr uint32_t ALL = UP | DOWN | LEFT | RIGHT;

class Nav : public testing::Test {
protected:
    FESCREENREC *screen = nullptr;
    int next = 0;
    void SetUp() override { screen = FEWT_start(); }
    void TearDown() override { FEWT_stop(); }
    // A navigable button with its midpoint at (x, y).
    FEOBJECT *at(float x, float y, uint32_t navigation = ALL, FEOBJID group = FE_ID("GRPA"), uint8_t type = 2) {
        char id[5];
        // Ids must be unique, since move() finds its result by id; three digits cover the 300
        // objects of the largest test and fill the buffer exactly.
        std::snprintf(id, sizeof id, "N%03d", next++);
        FEOBJECT *o = FETEST_addObject(screen, FEOBJ_strToID(id), FEOBJ_HILITABLE, type);
        o->x = x;
        o->y = y;
        o->navigation = navigation;
        o->group = group;
        return o;
    }
    // Builds the table, hilites from and presses buttons: the object that
    // got the hilite, or null.
    FEOBJECT *press(FEOBJECT *from, uint32_t buttons) {
        // Building again picks up positions and flags changed since the last press; a test that
        // sets a status by hand calls move() instead.
        FESCREEN_getNavigationTable(screen);
        return move(from, buttons);
    }
    FEOBJECT *move(FEOBJECT *from, uint32_t buttons) {
        FESCREEN_changeHilitedObject(screen, from);
        // Hiliting the starting object may itself be recorded, so the log is emptied before the
        // move.
        gFeTestMsgs.clear();
        const int32_t moved = FESCREEN_defaultNavigation(screen, buttons);
        std::vector<FETESTMSG> hilites = FETEST_messages(FEMSG_HILITE);
        // The return value must be 1 exactly when a hilite message went out.
        EXPECT_EQ(moved, hilites.empty() ? 0 : 1);
        return hilites.empty() ? nullptr : FEOBJ_findObj(screen, hilites[0].object);
    }
};

TEST_F(Nav, TableListsNavigableTypesWithTruncatedMidpoints) {
    FEOBJECT *button = at(10.9f, 20.9f);
    button->width = 5.9f;
    button->height = 7.9f;
    at(0, 0, ALL, 0, 4);
    at(0, 0, ALL, 0, 8);
    at(0, 0, ALL, 0, 9);
    at(0, 0, ALL, 0, 14);
    at(0, 0, ALL, 0, 0);    // a picture: not navigable
    at(0, 0, 0, 0, 2);      // no navigation word
    FENAVTABLE *t = FESCREEN_getNavigationTable(screen);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->count, 5);
    EXPECT_EQ(t->lastIndex, 0xFFFF);
    const FENAVENTRY &e = t->entries[0];
    // Position and size lose their fractions before they are combined: 10 + 5 / 2 = 12, where 10.9
    // + 2.95 would give 13. Likewise 20 + 7 / 2 = 23.
    EXPECT_EQ(e.midX, 12);
    EXPECT_EQ(e.midY, 23);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.position, 1) << "the recording object OBJ1 comes first";
    EXPECT_EQ(e.navigation, ALL + 0x40000);
    // The build writes the added 0x40000 back to the object too, so a second build must not add it
    // again.
    EXPECT_EQ(button->navigation, ALL + 0x40000);
    FESCREEN_getNavigationTable(screen);  // shown again: the word is unchanged
    EXPECT_EQ(button->navigation, ALL + 0x40000);
    t = FESCREEN_getNavigationTable(screen);
    EXPECT_EQ(t->entries[4].type, 14);
    EXPECT_EQ(FESCREEN_setNavTableObjStatus(button->id, 0), &t->entries[0]);
    EXPECT_EQ(t->entries[0].status, 0);
    EXPECT_EQ(FESCREEN_setNavTableObjStatus(FE_ID("none"), 0), nullptr);
}

TEST_F(Nav, CountStopsAtTwoHundredFiftyFive) {
    for (int i = 0; i < 300; ++i) at(static_cast<float>(i), 0);
    FENAVTABLE *t = FESCREEN_getNavigationTable(screen);
    EXPECT_EQ(t->count, 255);
    // Entry 254 is the object at x 254: the first 255 are kept and the later 45 dropped.
    EXPECT_EQ(t->entries[254].midX, 254);
}

TEST_F(Nav, MovesBySmallestProjectionAlongTheAxis) {
    FEOBJECT *from = at(100, 100);
    FEOBJECT *far = at(300, 100);
    FEOBJECT *near = at(200, 400);
    // Only the distance along x counts: near is 100 away and far 200, although near lies 300
    // lower.
    EXPECT_EQ(press(from, RIGHT), near);
    FENAVTABLE *t = FESCREEN_getNavigationTable(screen);
    move(from, RIGHT);
    EXPECT_EQ(t->lastIndex, 2);
    EXPECT_EQ(move(from, LEFT), nullptr);
    from->navigation = LEFT;  // right is not allowed from here
    EXPECT_EQ(press(from, RIGHT), nullptr);
    // Right wins over up when both are pressed and allowed.
    from->navigation = ALL;
    // Straight above from, so up alone would have a target here.
    at(100, 50);
    EXPECT_EQ(press(from, RIGHT | UP), near);
    (void)far;
}

TEST_F(Nav, CandidatesMustBeEnabledVisibleListedAndOfTheGroup) {
    FEOBJECT *from = at(100, 100);
    FEOBJECT *disabled = at(110, 100);
    FEOBJECT *hidden = at(120, 100);
    FEOBJECT *other = at(130, 100, ALL, FE_ID("GRPB"));
    FEOBJECT *off = at(140, 100);
    // The farthest candidate, 50 away; the four nearer ones each break one rule, so reaching it
    // shows that all four were passed over.
    FEOBJECT *last = at(150, 100);
    disabled->flags |= FEOBJ_DISABLED;
    hidden->flags |= FEOBJ_HIDDEN;
    FESCREEN_getNavigationTable(screen);
    // Set after the build, as a fresh table starts its entries with status 1.
    FESCREEN_setNavTableObjStatus(off->id, 0);
    EXPECT_EQ(move(from, RIGHT), last);
    FESCREEN_setNavTableObjStatus(last->id, 0);
    EXPECT_EQ(move(from, RIGHT), nullptr) << "status 0, even alone";
    (void)other;
}

TEST_F(Nav, FarMidpointsAreNeverReached) {
    FEOBJECT *from = at(-70000, 100);
    FEOBJECT *target = at(29999, 100);  // 99,999 along the axis
    EXPECT_EQ(press(from, RIGHT), nullptr);
    // Now 29998 + 70000 = 99,998, just under the limit.
    target->x = 29998;
    EXPECT_EQ(press(from, RIGHT), target);
}

TEST_F(Nav, UpAndDownWrapWithinTheColumnGroup) {
    FEOBJECT *top = at(100, 100);
    at(100, 200);
    at(100, 300);
    FEOBJECT *lowB = at(300, 300);
    at(100, 900, ALL, FE_ID("GRPB"));  // another group, lower still
    at(500, 350, UP | LEFT | RIGHT);   // lowest, but it does not allow down
    FEOBJECT *upOnly = at(700, 100, UP, FE_ID("GRPC"));
    at(700, 300, ALL, FE_ID("GRPC"));
    FESCREEN_getNavigationTable(screen);
    // Nothing lies above top, so the move wraps to the bottom of its group. The objects at y 900
    // and 350 do not qualify, which leaves two at y 300, and x plays no part between them.
    EXPECT_EQ(move(top, UP), lowB) << "up: the later of a tie";
    EXPECT_EQ(move(upOnly, UP), nullptr) << "an up-only object does not wrap";
}

TEST_F(Nav, DownWrapPrefersTheEarlierOfATie) {
    FEOBJECT *a = at(100, 100);
    FEOBJECT *b = at(300, 100);
    FEOBJECT *bottom = at(100, 300);
    (void)b;
    // Both a and b lie at y 100, and a was created first.
    EXPECT_EQ(press(bottom, DOWN), a);
}

TEST_F(Nav, GridWalksInEveryDirection) {
    FEOBJECT *grid[3][3];
    // Filled row by row, so the entry index is 3 * r + c; the ties below depend on it.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid[r][c] = at(100.0f + 100 * c, 100.0f + 100 * r);
    FESCREEN_getNavigationTable(screen);
    // The smallest projection wins and ties keep table order: the first
    // entry of the next column or row.
    EXPECT_EQ(move(grid[1][1], RIGHT), grid[0][2]);
    EXPECT_EQ(move(grid[1][1], LEFT), grid[0][0]);
    EXPECT_EQ(move(grid[1][1], DOWN), grid[2][0]);
    EXPECT_EQ(move(grid[1][1], UP), grid[0][0]);
    // Left and right stop at the edge, unlike up and down.
    EXPECT_EQ(move(grid[0][2], RIGHT), nullptr);
    EXPECT_EQ(move(grid[0][0], LEFT), nullptr);
    EXPECT_EQ(move(grid[0][1], UP), grid[2][2]) << "wraps to the last of the bottom row";
    EXPECT_EQ(move(grid[2][1], DOWN), grid[0][0]) << "wraps to the first of the top row";
}

}  // namespace
