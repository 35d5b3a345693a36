// The front end's sound object: the highest-priority request of a frame
// plays at the object's tick, as the audio layer's effect number.
#include "cmn/src/feeng/objects/feosnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/arch/fevar.h"
#include "cmn/src/audio/audfe.h"
#include "core/calllog.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/ramclass.h"

namespace {

// One log for each callback below. They are globals that outlive a test, so SetUp empties them.
std::vector<int32_t> gPlayed, gVolumes, gInits;
int32_t play(int32_t effect) {
    gPlayed.push_back(effect);
    return 0;
}
int32_t volume(int32_t v) {
    gVolumes.push_back(v);
    return 0;
}
int32_t init(int32_t word) {
    gInits.push_back(word);
    return 0;
}

// Runs the engine's own sound object with a recording play callback, so a test reads in gPlayed
// what would have reached the audio layer.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        // Sound 4 plays differently in a match, so a setting left on by an earlier test would
        // change the results.
        FEENGINE_setIngame(0);
        FEENGINE_init();  // the real sound object on the default screen
        screen = FESCREEN_addScreen(0, "menu");
        requester = FETEST_addObject(screen, FE_ID("REQ1"));
        sound = FEOSND_defaultObject();
        // A fatal failure in SetUp makes the test framework skip the test body, which would
        // otherwise use a null object.
        ASSERT_NE(sound, nullptr);
        FEOBJ_sendMessage(sound, 1703, FE_WORD(reinterpret_cast<void *>(play)), FEOSND_SLOT_PLAY);
        gPlayed.clear();
        gVolumes.clear();
        gInits.clear();
    }
    void TearDown() override {
        FEENGINE_setIngame(0);
        FEENGINE_purge();
    }
    FESCREENREC *screen = nullptr;
    FEOBJECT *requester = nullptr;
    FEOBJECT *sound = nullptr;
};

TEST_F(Sound, OneRequestOfAFramePlays) {
    struct Request {
        int32_t sound, priority;
        bool fromObject;  // else no requester
    };
    struct Row {
        const char *what;
        std::vector<Request> requests;
        uint8_t mask;
        uint32_t requesterFlags;
        int32_t ingame;
        bool enabled;
        std::vector<int32_t> played;
    };
    // The played number is not the requested one: 9 plays as 6 and 8 as 5. Sound 10 plays nothing,
    // yet it takes the queue by priority and so holds back a later 7. In the row where the mask
    // stops 10, the queue is still free for 3, which plays as 18. Sound 11 never enters the queue,
    // or its priority 2 would keep out the 8.
    const Row rows[] = {
        {"higher priority first", {{9, 2, false}, {7, 0, false}}, 0, 0, 0, true, {6}},
        {"the last of equals", {{7, 2, false}, {9, 2, false}}, 0, 0, 0, true, {6}},
        {"4 in a match", {{4, 0, false}}, 0, 0, 1, true, {3}},
        {"4 in the front end", {{4, 0, false}}, 0, 0, 0, true, {7}},
        {"mask 0x80 passes 6", {{6, 0, true}}, 0x80, 0, 0, true, {10}},
        {"mask 0x80 stops 7", {{7, 0, true}}, 0x80, 0, 0, true, {}},
        {"mask 0x80 stops 10", {{10, 2, true}, {3, 0, false}}, 0x80, 0, 0, true, {18}},
        {"mask bit 2", {{2, 0, true}, {1, 0, true}}, 0x04, 0, 0, true, {1}},
        {"10 silences a later 7", {{10, 2, false}, {7, 0, false}}, 0, 0, 0, true, {}},
        {"above 10 refused", {{11, 2, false}, {8, 0, false}}, 0, 0, 0, true, {5}},
        {"disabled object", {{5, 2, false}}, 0, 0, 0, false, {}},
        {"disabled requester", {{5, 2, true}}, 0, FEOBJ_DISABLED, 0, true, {}},
    };
    for (const Row &r : rows) {
        gPlayed.clear();
        FEENGINE_setIngame(r.ingame);
        requester->soundMask = r.mask;
        // The flags are assigned as a whole, so nothing set for an earlier row carries over.
        requester->flags = FEOBJ_HILITABLE | r.requesterFlags;
        // Sent for each row, because the sound object would stay disabled after the row that
        // disables it.
        FEOBJ_sendMessage(sound, r.enabled ? FEMSG_ENABLE : FEMSG_DISABLE, 0, 0);
        // All requests of a row come before the first tick, which makes them compete as one frame.
        for (const Request &q : r.requests) FEOSND_play(q.fromObject ? requester : nullptr, q.sound, q.priority);
        FEOBJ_sendMessage(sound, FEMSG_TICK, 0, 0);
        FEOBJ_sendMessage(sound, FEMSG_TICK, 0, 0);  // the queue was emptied
        EXPECT_EQ(gPlayed, r.played) << r.what;
    }
}

TEST_F(Sound, MessagesAndCallbackSlots) {
    auto *s = reinterpret_cast<FEOBJ_SOUND *>(sound);
    EXPECT_EQ(s->h.type, 23);
    // 255 marks an empty queue. 0 could not, since it is a sound that can be requested, as the end
    // of this test does.
    EXPECT_EQ(s->queuedSound, 255);
    EXPECT_EQ(FEOBJ_sendMessage(sound, 261, FE_WORD("POSITION"), 0), 1);
    EXPECT_EQ(FEOBJ_sendMessage(sound, 261, FE_WORD("SIZE"), 0), 0);
    // Any object's sound messages reach "SOND" through the default handler.
    FEOBJ_sendMessage(requester, 1700, 8, 1);
    EXPECT_EQ(s->queuedSound, 8);
    EXPECT_EQ(FEOSND_reset(), -1);
    EXPECT_EQ(s->queuedSound, 255);
    EXPECT_EQ(s->queuedPriority, 0);
    // Slots 0 to 4 only; the volume callback gets the volume alone.
    FEOBJ_sendMessage(requester, 1703, FE_WORD(reinterpret_cast<void *>(volume)), FEOSND_SLOT_VOLUME);
    // The first number past the last slot, then one that would be -1 if read as signed. Had either
    // been taken as a valid slot, a pointer would be written outside the table.
    FEOBJ_sendMessage(sound, 1703, FE_WORD(reinterpret_cast<void *>(volume)), 5);
    FEOBJ_sendMessage(sound, 1703, FE_WORD(reinterpret_cast<void *>(volume)), 0xFFFFFFFFu);
    FEOBJ_sendMessage(requester, 1702, 0, 70);
    EXPECT_EQ(gVolumes, (std::vector<int32_t>{70}));
    // With no object given, the callback still lands in the sound object, as the init message
    // below shows.
    FEOSND_setCallBack(nullptr, FEOSND_SLOT_INIT, init);
    FEOBJ_sendMessage(sound, FEMSG_INIT, 3, 0);
    EXPECT_EQ(gInits, (std::vector<int32_t>{3}));
    // The default screen's tick plays the queue.
    FEOSND_play(nullptr, 0, 0);
    // The waiting request has priority 0, the same as an empty queue, so an equal priority is
    // enough to get in.
    FESCREEN_defMessageProc(FESCREEN_getDefaultScreen(), FESMSG_TICK, 0, 0);
    EXPECT_EQ(gPlayed, (std::vector<int32_t>{0}));
}

// The loops' audio hooks land in the object's slots: the front end's in
// slots 0, 1 and 2.
TEST_F(Sound, TheFrontEndInstallsTheAudioHooks) {
    fe_setAudioCallbacks();
    auto *s = reinterpret_cast<FEOBJ_SOUND *>(sound);
    EXPECT_EQ(s->callbacks[FEOSND_SLOT_INIT], AUDFE_init);
    EXPECT_EQ(s->callbacks[FEOSND_SLOT_PURGE], AUDFE_purge);
    EXPECT_EQ(s->callbacks[FEOSND_SLOT_PLAY], AUDFE_playSfx);
    EXPECT_EQ(s->callbacks[3], nullptr);
    EXPECT_EQ(s->callbacks[FEOSND_SLOT_VOLUME], nullptr);
    CALLLOG_clear();
    // The installed hooks have replaced the recording callback in the play slot, so the result is
    // read from the call log. Outside a match sound 4 becomes effect 7.
    FEOSND_play(nullptr, 4, 0);
    FEOSND_tick(nullptr);
    EXPECT_EQ(CALLLOG_countOf("AUDFE_playSfx(7)"), 1);
}

}  // namespace
