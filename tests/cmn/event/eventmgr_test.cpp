/*
 * Checks a global table of event subscriptions through its public calls and by reading its entries
 * directly. Numbered handlers append their number, the event id and the payload pointer to a
 * shared log, and the tests compare that log with the expected order of calls. The fixture empties
 * the table and the log before each test, so slot positions and call counts start from nothing.
 * The later tests cover payload sizes, ids outside the table, the audio send and the standard set
 * of listeners.
 */
#include "cmn/src/event/eventmgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/event/conman.h"
#include "core/calllog.h"

namespace {

// The defaulted equality lets whole logs be compared as vectors. Payloads compare by address, not
// by the bytes they point to.
struct Call {
    int handler;
    int32_t id;
    void *payload;
    bool operator==(const Call &) const = default;
};
std::vector<Call> calls;
std::vector<uint8_t> seen;  // first payload bytes the last handler saw

// Each N gives a separate function, so several can subscribe to one event without counting as
// duplicates. A payload that is not null must have at least 8 readable bytes, whatever size was
// declared.
template <int N>
int32_t handler(int32_t id, void *payload) {
    calls.push_back({N, id, payload});
    if (payload) seen.assign(static_cast<uint8_t *>(payload), static_cast<uint8_t *>(payload) + 8);
    return 0;
}

// Logs itself before it sends event 2, so the log shows where the inner send begins. Subscribing
// it to event 2 would make it call itself without end.
int32_t nestingHandler(int32_t id, void *payload) {
    calls.push_back({100, id, payload});
    EVENTMGR_sendEvent(2, nullptr);
    return 0;
}

class EventMgr : public ::testing::Test {
protected:
    void SetUp() override {
        EVENTMGR_purge();
        calls.clear();
        seen.clear();
    }
    // The table outlives the fixture, so it is emptied here too and no test handler stays
    // subscribed afterwards.
    void TearDown() override { EVENTMGR_purge(); }
};

TEST_F(EventMgr, HandlersRunInOrderAndASixthIsRefused) {
    EVENTHANDLER hs[] = {handler<1>, handler<2>, handler<3>, handler<4>, handler<5>};
    for (EVENTHANDLER h : hs) EXPECT_EQ(EVENTMGR_registerEvent(7, 0, h), 1);
    // All five slots are taken by now, so a result of 1 shows that a repeat is recognised before
    // the entry is refused as full.
    EXPECT_EQ(EVENTMGR_registerEvent(7, 0, handler<2>), 1);  // already subscribed
    CALLLOG_clear();
    EXPECT_EQ(EVENTMGR_registerEvent(7, 0, handler<6>), 0);
    EXPECT_EQ(CALLLOG_countOf("EVENTMGR_registerEvent(7) refused"), 1);  // kept for the tests to see
    EXPECT_EQ(EVENTMGR_table[7].id, 7);
    EVENTMGR_sendEvent(7, nullptr);
    EXPECT_EQ(calls, (std::vector<Call>{{1, 7, nullptr}, {2, 7, nullptr}, {3, 7, nullptr}, {4, 7, nullptr},
                                        {5, 7, nullptr}}));
}

TEST_F(EventMgr, DuplicateSubscriptionTakesOneSlot) {
    EXPECT_EQ(EVENTMGR_registerEvent(3, 0, handler<1>), 1);
    EXPECT_EQ(EVENTMGR_registerEvent(3, 0, handler<1>), 1);
    // Both registrations return 1, so only the empty second slot and the single call below show
    // that the repeat was not stored.
    EXPECT_EQ(EVENTMGR_table[3].handlers[1], nullptr);
    EVENTMGR_sendEvent(3, nullptr);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventMgr, PayloadSizeIsTheLargestDeclaredCappedAt100) {
    EVENTMGR_registerEvent(10, 4, handler<1>);
    // The largest size comes between 4 and 8, so a rule that kept the first or the last declared
    // size would fail.
    EVENTMGR_registerEvent(10, 32, handler<2>);
    EVENTMGR_registerEvent(10, 8, handler<3>);
    EXPECT_EQ(EVENTMGR_payloadSize(10), 32);
    EVENTMGR_registerEvent(11, 150, handler<1>);
    EXPECT_EQ(EVENTMGR_payloadSize(11), 100);
}

TEST_F(EventMgr, HandlersGetTheSendersPointerOrTheSharedBuffer) {
    EVENTMGR_registerEvent(20, 8, handler<1>);
    EVENTMGR_registerEvent(21, 8, handler<2>);
    EVENTMGR_registerEvent(22, 0, handler<3>);
    uint8_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // This send must come first: it leaves the 8 bytes in the shared buffer that the send of event
    // 21 reads back.
    EVENTMGR_sendEvent(20, record);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].payload, record);  // the original, not the copy
    // A send without data hands over the shared buffer, which still holds
    // the last payload sent with data, of any id.
    seen.clear();
    EVENTMGR_sendEvent(21, nullptr);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[1].payload, nullptr);
    EXPECT_NE(calls[1].payload, record);
    EXPECT_EQ(seen, std::vector<uint8_t>(record, record + 8));
    // An id without a payload passes the pointer as it is.
    EVENTMGR_sendEvent(22, nullptr);
    EXPECT_EQ(calls[2].payload, nullptr);
}

TEST_F(EventMgr, NestedSendsRunToCompletion) {
    EVENTMGR_registerEvent(1, 0, handler<1>);
    EVENTMGR_registerEvent(1, 0, nestingHandler);
    EVENTMGR_registerEvent(1, 0, handler<3>);
    EVENTMGR_registerEvent(2, 0, handler<2>);
    EVENTMGR_sendEvent(1, nullptr);
    // Handler 2 appears between 100 and 3: the inner send of event 2 finishes before event 1 goes
    // on to its third handler.
    EXPECT_EQ(calls, (std::vector<Call>{{1, 1, nullptr}, {100, 1, nullptr}, {2, 2, nullptr}, {3, 1, nullptr}}));
}

TEST_F(EventMgr, PurgeEmptiesTheTable) {
    EVENTMGR_registerEvent(5, 32, handler<1>);
    EVENTMGR_registerEvent(218, 12, handler<2>);
    EVENTMGR_purge();
    uint8_t record[32] = {};
    EVENTMGR_sendEvent(5, record);
    EVENTMGR_sendAudio(1, 2, 3);
    EXPECT_TRUE(calls.empty());
    for (const EVENTENTRY &e : EVENTMGR_table) {
        // An assertion stops at the first bad entry instead of reporting every slot of the table.
        ASSERT_EQ(e.id, -1);
        ASSERT_EQ(e.size, 0);
        for (EVENTHANDLER h : e.handlers) ASSERT_EQ(h, nullptr);
    }
}

TEST_F(EventMgr, IdsOutsideTheTableAreRefused) {
    EXPECT_EQ(EVENTMGR_registerEvent(-1, 0, handler<1>), 0);
    // 218 is a usable id, as other tests show, so 219 is the first one past the end. On the low
    // side, -1 is also the id that marks an empty entry.
    EXPECT_EQ(EVENTMGR_registerEvent(219, 0, handler<1>), 0);
    EVENTMGR_sendEvent(-1, nullptr);
    EVENTMGR_sendEvent(219, nullptr);
    EVENTMGR_sendEvent(100000, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EVENTMGR_payloadSize(219), 0);
}

int32_t audioWords[3];
// Copies 12 bytes without a null check, so it suits only events that always carry three words.
int32_t audioHandler(int32_t, void *payload) {
    memcpy(audioWords, payload, sizeof audioWords);
    return 0;
}

TEST_F(EventMgr, SendAudioCarriesThreeWords) {
    // Even a subscriber declaring the largest size reads only the sender's
    // own (padded) record.
    EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, 100, audioHandler);
    EVENTMGR_sendAudio(7, -8, 9);
    EXPECT_EQ(audioWords[0], 7);
    EXPECT_EQ(audioWords[1], -8);
    EXPECT_EQ(audioWords[2], 9);
}

TEST_F(EventMgr, InitSubscribesTheStandardListenersInOrder) {
    EVENTMGR_init();
    // Ball contacts: the audio director first, then the context manager.
    EXPECT_EQ(EVENTMGR_table[84].handlers[0], AiAUDIO_ballCollisionEventHandler);
    EXPECT_EQ(EVENTMGR_table[84].handlers[1], CONMAN_ballCollisionEventHandler);
    // The empty third slot proves that these two are the only listeners, not just the first ones.
    EXPECT_EQ(EVENTMGR_table[84].handlers[2], nullptr);
    EXPECT_EQ(EVENTMGR_table[218].handlers[0], AiAUDIO_AISpeechEventHandler);
    // The context manager before the rules, the linesmen on their own.
    EXPECT_EQ(EVENTMGR_table[72].handlers[0], CONMAN_eventHandler);
    EXPECT_EQ(EVENTMGR_table[72].handlers[1], RULES_evaluateRule);
    // Restart of play: the director's general handler, then the linesmen.
    EXPECT_EQ(EVENTMGR_table[19].handlers[0], AiAUDIO_genericEventHandler);
    EXPECT_EQ(EVENTMGR_table[19].handlers[1], LINESMAN_ProcessEvent);
    EXPECT_EQ(EVENTMGR_table[19].handlers[2], nullptr);
    // Each expected size is the largest that any listener of that id declared; 0 means that none
    // of them declared a payload.
    struct Size {
        int32_t id, bytes;
    } sizes[] = {{218, 12}, {130, 68}, {72, 28}, {15, 28}, {74, 68}, {192, 9}, {44, 0}, {19, 0}, {50, 32}};
    for (const Size &s : sizes) EXPECT_EQ(EVENTMGR_payloadSize(s.id), s.bytes) << s.id;
    // Subscribing the same listeners again adds no slot.
    EVENTMGR_init();
    // Had the second pass stored its listeners again, this slot would hold the audio director's
    // handler.
    EXPECT_EQ(EVENTMGR_table[84].handlers[2], nullptr);
}

}  // namespace
