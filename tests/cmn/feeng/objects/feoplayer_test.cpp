// The 3D player widget: its callback slots and what each message hands on.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// Filled in call order by the callbacks below. It is a global, so the test empties it before its
// first check.
std::vector<std::string> seen;

// Turns one call into a string such as "tick 1 2": the callback's name, 1 if its argument is not
// null, and the value. An address would differ between runs, so just its presence is kept. The
// answer 7 differs from the 0 of an empty slot, which shows that the widget passes a callback's
// result back to the sender.
int32_t record(const char *what, void *argument, uint32_t value) {
    seen.push_back(std::string(what) + " " + std::to_string(FE_WORD(argument) != 0) + " " + std::to_string(value));
    return 7;
}
int32_t onInit(void *a, uint32_t v) { return record("init", a, v); }
int32_t onPurge(void *a, uint32_t v) { return record("purge", a, v); }
int32_t onTick(void *a, uint32_t v) { return record("tick", a, v); }
int32_t onDraw(void *a, uint32_t v) { return record("draw", a, v); }
int32_t onAttribute(void *a, uint32_t v) { return record("attribute", a, v); }
int32_t onStar(void *a, uint32_t v) { return record("star", a, v); }
int32_t onKit(void *a, uint32_t v) { return record("kit", a, v); }

TEST(Player3D, CallbacksInTheirSlotsAnswerTheirMessages) {
    FESCREENREC *screen = FEWT_start();
    auto *p = FEWT_add<FEOBJ_PLAYER>(screen, 19, FE_ID("PLAY"), 0, 0, 100, 100);
    seen.clear();
    // Without callbacks every message does nothing and the queries answer 0.
    FEOBJ_sendMessage(&p->h, 259, 0, 1);
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    EXPECT_EQ(FEOBJ_sendMessage(&p->h, 2002, 0, 3), 0);
    EXPECT_EQ(FEOBJ_sendMessage(&p->h, 2003, 0, 3), 0);
    EXPECT_TRUE(seen.empty());
    // Slots 4 and 9 store nothing.
    FEOBJ_sendMessage(&p->h, 2001, FE_WORD(reinterpret_cast<void *>(onStar)), 4);
    FEOBJ_sendMessage(&p->h, 2001, FE_WORD(reinterpret_cast<void *>(onStar)), 9);
    for (FEOPLAYERCB cb : p->callbacks) EXPECT_EQ(cb, nullptr);
    // The index is the slot number. Slot 4 stays null because the widget keeps nothing there, and
    // the loop skips it.
    const FEOPLAYERCB callbacks[8] = {onInit, onPurge, onTick, onDraw, nullptr, onAttribute, onStar, onKit};
    for (uint32_t slot = 0; slot < 8; ++slot)
        if (callbacks[slot]) FEOBJ_sendMessage(&p->h, 2001, FE_WORD(reinterpret_cast<void *>(callbacks[slot])), slot);
    uint8_t attributes[FEOPLAYER_ATTRBYTES];
    // Neighbouring bytes differ, so a shifted or short copy fails the memcmp at the end.
    for (int i = 0; i < FEOPLAYER_ATTRBYTES; ++i) attributes[i] = static_cast<uint8_t>(i);
    FEOBJ_sendMessage(&p->h, 259, 0, 1);
    FEOBJ_sendMessage(&p->h, 263, 0, 2);
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    FEOBJ_sendMessage(&p->h, 2000, FE_WORD(attributes), 0);
    EXPECT_EQ(FEOBJ_sendMessage(&p->h, 2002, 0, 3), 7);
    EXPECT_EQ(FEOBJ_sendMessage(&p->h, 2003, 0, 4), 7);
    FEOBJ_sendMessage(&p->h, FEMSG_HIDE, 0, 0);  // hidden: no draw
    FEOBJ_sendMessage(&p->h, 262, 0, 0);
    FEOBJ_sendMessage(&p->h, 260, 0, 0);
    // Nine messages leave seven entries: hiding calls no callback, and neither does the draw sent
    // while hidden. Purge still reaches its callback on a hidden widget.
    EXPECT_EQ(seen, (std::vector<std::string>{"init 1 1", "tick 1 2", "draw 1 0", "attribute 1 0", "star 1 3",
                                              "kit 1 4", "purge 1 0"}));
    EXPECT_EQ(std::memcmp(p->attributes, attributes, sizeof attributes), 0);
    FEWT_stop();
}

}  // namespace
