// The command stream: the bytes of stored records, the order and effect of
// their execution at the end of a frame, the full buffer, and the life cycle
// of its buffer.
#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/input/inputsel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ctl/control.h"
#include "cmn/src/ctl/ctl.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/mem.h"
#include "core/random.h"
#include "tests/cmn/calllogview.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes stored() { return Bytes(CmdState.bufferStart, CmdState.writePos); }

// 96 bytes of a pad command: both frames, each byte tagged.
Bytes padFrames(uint8_t tag) {
    Bytes b(AICMD_PADFRAMEBYTES);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(tag + i);
    return b;
}

Bytes words(std::initializer_list<uint32_t> ws) {
    Bytes b;
    for (uint32_t w : ws)
        for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>(w >> s));
    return b;
}

void send(int32_t code, const Bytes &data) { AICMD_send(code, data.data(), static_cast<int32_t>(data.size())); }
void endFrame() { AICMD_send(AICMD_END_FRAME, nullptr, 0); }

Bytes padBytes(int32_t pad) {
    const uint8_t *p = reinterpret_cast<const uint8_t *>(AIPAD_getPad(pad)->frames);
    return Bytes(p, p + AICMD_PADFRAMEBYTES);
}

// The generators' next draws after seeding with seed.
struct Draws {
    uint32_t sim, core;
    bool operator==(const Draws &) const = default;
};
Draws drawsAfterSeed(uint32_t seed) {
    seedsimrand(seed);
    seedrandom(seed);
    return {simrand(), random()};
}
Draws nextDraws() { return {simrand(), random()}; }

int32_t recordEvent(int32_t id, void *) {
    CALLLOG_add("EVENT %d", static_cast<int>(id));
    return 0;
}

class CommandStream : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CmdState = CMDSTATE{};
        AICMD_preAlloc();
        AICMD_init();
        AIPAD_init();
        EVENTMGR_purge();
        EVENTMGR_registerEvent(34, 0, recordEvent);
        EVENTMGR_registerEvent(199, 0, recordEvent);
        FEteaminfo[0].managementWord = 5;
        FEteaminfo[1].managementWord = 6;
        CALLLOG_clear();
        PRINTLINES_start();
    }
    void TearDown() override {
        AICMD_purge();
        AICMD_deAlloc();
        EVENTMGR_purge();
    }
};

TEST_F(CommandStream, RecordBytesOfEachKindOfCode) {
    struct Row {
        const char *what;
        int32_t code;
        Bytes data;
        int32_t length;  // -1: the data's size
        Bytes record;    // empty: nothing stored
    };
    const Bytes seed = {0x78, 0x56, 0x34, 0x12};
    const Row rows[] = {
        {"data code", 12, seed, -1, {0x0C, 0x04, 0x00, 0x78, 0x56, 0x34, 0x12}},
        {"the sender's length is stored, not the size", 9, {1, 2, 3}, -1, {0x09, 0x03, 0x00, 1, 2, 3}},
        {"length taken as 16 bits", 20, {7, 8, 9}, 0x10002, {0x14, 0x02, 0x00, 7, 8}},
        {"data code with no data", 21, {}, 0, {0x15, 0x00, 0x00}},
        {"code without data ignores what is passed", 10, seed, -1, {0x0A}},
        {"code above 32", 40, seed, -1, {0x28}},
        {"code taken as 8 bits", 0x10C, seed, -1, {0x0C, 0x04, 0x00, 0x78, 0x56, 0x34, 0x12}},
        {"options: never stored", 13, Bytes(956, 1), -1, {}},
        {"annotation: never stored", 16, seed, -1, {}},
        {"debug ball position: never stored", 17, Bytes(12, 1), -1, {}},
        {"debug frame number: never stored", 18, seed, -1, {}},
        {"debug frame time: never stored", 19, seed, -1, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        aicmd_playbackQuery();
        const Bytes before(gFrameBuf, gFrameBuf + AICMD_FRAMEBYTES);
        AICMD_send(r.code, r.data.data(), r.length < 0 ? static_cast<int32_t>(r.data.size()) : r.length);
        EXPECT_EQ(stored(), r.record);
        EXPECT_EQ(CmdState.pending, r.record.empty() ? 0 : 1);
        // Nothing acts before the end of the frame.
        EXPECT_EQ(CALLLOG_count(), 0);
        if (r.record.empty()) {
            EXPECT_EQ(Bytes(gFrameBuf, gFrameBuf + AICMD_FRAMEBYTES), before);
        }
    }
}

TEST_F(CommandStream, EndOfFrameExecutesInSendOrder) {
    const Bytes a = padFrames(0x10), b = padFrames(0x80);
    AIPAD *pad = AIPAD_getPad(3);
    ASSERT_EQ(pad->current, 0);

    // One frame flips the buffers once; two flip them back and the second
    // copy wins.  Nothing changes before the end of the frame.
    send(3, a);
    EXPECT_EQ(pad->current, 0);
    endFrame();
    EXPECT_EQ(pad->current, 1);
    EXPECT_EQ(CONTROL_getBackBuffer(3), &pad->frames[0]);
    EXPECT_EQ(padBytes(3), a);
    send(3, a);
    send(3, b);
    endFrame();
    EXPECT_EQ(pad->current, 1);
    EXPECT_EQ(padBytes(3), b);
    EXPECT_EQ(CmdState.pending, 0);
    EXPECT_EQ(CmdState.writePos, CmdState.bufferStart);

    // A seed acts at the end of the frame, before any later draw.
    const Draws want = drawsAfterSeed(0xC0FFEE);
    seedsimrand(1);
    seedrandom(1);
    uint32_t before[6];
    std::memcpy(before, simseed, sizeof before);
    send(AICMD_RANDOMSEED, words({0xC0FFEE}));
    EXPECT_EQ(std::memcmp(before, simseed, sizeof before), 0);
    endFrame();
    EXPECT_EQ(nextDraws(), want);

    // The actions of the binding, slot, event and substitution codes, in
    // send order; the codes without an action do nothing.
    CALLLOG_clear();
    Game.flags = 0;
    AIPAD_setModeIndex(AIPAD_getPad(3), 5);
    AIPAD_getPad(3)->frames[1].words[6] = 9;
    send(AICMD_CONTROLLER_SELECT, words({3, 1, 0, 0}));
    send(AICMD_CONTROLLER_SLOT, words({2, 0xFFFFFFFFu}));
    AICMD_send(AICMD_CONTROLLER_SKIP, nullptr, 0);
    AICMD_send(AICMD_CONTROLLER_CHANGED, nullptr, 0);
    // The substitution reaches the database: team 1318 starts player 7
    // and has player 265 on its bench.
    DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(18));
    db.teams[0].id = 1318;
    db.groups[0].members[0] = 1318;
    db.players[11].id = 265;
    db.teams[0].squad[11].player = 265;
    std::vector<uint8_t> main, strings;
    ASSERT_GT(VZDB_initDatabaseMemory(), 0);
    ASSERT_TRUE(DBWRITER_buildMain(db, main) && DBWRITER_buildStrings(db, 0, strings));
    ASSERT_EQ(VZDB_initDatabase(main.data(), static_cast<uint32_t>(main.size())), 1);
    ASSERT_EQ(VZDB_initDatabaseData(main.data(), static_cast<uint32_t>(main.size())), 1);
    ASSERT_EQ(VZDB_initDatabaseStrings(strings.data(), static_cast<uint32_t>(strings.size())), 1);
    DBTEST_loadFormations(FORMWRITER_demo());
    VZDB_clearSubRequests();
    send(AICMD_SUBSTITUTION, {0x26, 0x05, 0, 0, 7, 0, 0x09, 0x01});
    for (int32_t code : {15, 20, 21, 22, 30, 33, 255}) send(code, Bytes(16, 0xEE));
    endFrame();
    // The binding is the pad set-up of pad 3: its button mode, handlers and
    // frames reset, the controller-change flag raised.
    EXPECT_EQ(AIPAD_getModeIndex(AIPAD_getPad(3)), 0);
    EXPECT_EQ(AIPAD_getPad(3)->frames[1].words[6], 0);
    EXPECT_EQ(gController[3].count, 8);
    EXPECT_EQ(CALLLOGVIEW_entries(), (std::vector<std::string>{"EVENT 34", "EVENT 199"}));
    // The slot command names slot records by index: -1 names none.
    EXPECT_EQ(INPUTSEL_getPadInfoFromPadID(2), nullptr);
    EXPECT_NE(Game.flags & 0x4u, 0u);
    const VZDBSUBREQUEST *request = VZDB_getSubRequest(0);
    EXPECT_EQ(request->teamId, 1318u);
    EXPECT_EQ(request->comingOn, 265);
    EXPECT_EQ(request->goingOff, 7);
    EXPECT_EQ(VZDB_getNumSubRequests(), 1);
    VZDB_clearSubRequests();
    DBTEST_unloadFormations();
    VZDB_purgeDatabaseMemory();
}

TEST_F(CommandStream, EndOfFileDiscardsWhatFollowsIt) {
    // Sent: the stored records run, then the stream is re-initialised.
    send(5, padFrames(1));
    AICMD_send(AICMD_END_FILE, nullptr, 0);
    EXPECT_EQ(padBytes(5), padFrames(1));
    EXPECT_EQ(AICMD_isInitialised(), 1);
    EXPECT_EQ(CmdState.pending, 0);
    EXPECT_EQ(CmdState.writePos, gFrameBuf);

    // Mid-run: the records after it are not executed and are not counted
    // as consumed.
    const Draws first = drawsAfterSeed(11);
    Bytes run = {AICMD_RANDOMSEED, 4, 0, 11, 0, 0, 0, AICMD_END_FILE, AICMD_RANDOMSEED, 4, 0, 22, 0, 0, 0,
                 AICMD_END_FRAME};
    seedsimrand(0);
    seedrandom(0);
    EXPECT_EQ(aicmd_execute(run.data(), 4), 8);
    EXPECT_EQ(nextDraws(), first);
}

TEST_F(CommandStream, RecordsShorterThanTheirCommandAreSkipped) {
    const Bytes frames = padFrames(0x40);
    AIPAD *pad = AIPAD_getPad(0);
    const int32_t current = pad->current;
    const Bytes untouched = padBytes(0);
    seedsimrand(3);
    seedrandom(3);
    const Draws unseeded = {simrand(), random()};
    seedsimrand(3);
    seedrandom(3);

    send(0, Bytes(frames.begin(), frames.end() - 1));
    send(AICMD_RANDOMSEED, {1, 2, 3});
    send(AICMD_CONTROLLER_SELECT, Bytes(15, 0));
    send(AICMD_CONTROLLER_SLOT, Bytes(7, 0));
    send(AICMD_SUBSTITUTION, Bytes(7, 0));
    endFrame();
    EXPECT_EQ(pad->current, current);
    EXPECT_EQ(padBytes(0), untouched);
    EXPECT_EQ(nextDraws(), unseeded);
    EXPECT_EQ(CALLLOG_count(), 0);

    // A longer record copies exactly one command's worth and the next
    // record is still found.
    Bytes longer = frames;
    longer.insert(longer.end(), 20, 0xAB);
    const Draws want = drawsAfterSeed(99);
    send(0, longer);
    send(AICMD_RANDOMSEED, words({99}));
    endFrame();
    EXPECT_EQ(padBytes(0), frames);
    EXPECT_EQ(nextDraws(), want);
}

TEST_F(CommandStream, FullBufferDropsRecordsWithAReportYetStillExecutes) {
    // 12,284 data bytes make a record of 12,287: it fits, and the buffer is
    // then full even for the one-byte end of frame.
    struct Row {
        int32_t filler;  // data bytes of a leading formation record
        int32_t pending;
    };
    for (const Row &r : {Row{12284, 1}, Row{12285, 0}}) {
        SCOPED_TRACE(r.filler);
        aicmd_playbackQuery();
        send(15, Bytes(static_cast<size_t>(r.filler), 0));
        EXPECT_EQ(CmdState.pending, r.pending);
    }

    // Room for exactly one more pad frame: the second is lost, the end of
    // frame does not fit either and still runs the stored ones.
    aicmd_playbackQuery();
    PRINTLINES_start();
    send(15, Bytes(AICMD_FRAMEBYTES - 1 - 3 - (AICMD_PADFRAMEBYTES + 3), 0));
    send(2, padFrames(1));
    send(2, padFrames(2));
    EXPECT_EQ(CmdState.pending, 2);
    EXPECT_EQ(CmdState.writePos - CmdState.bufferStart, AICMD_FRAMEBYTES - 1);
    endFrame();
    EXPECT_EQ(padBytes(2), padFrames(1));
    EXPECT_EQ(CmdState.pending, 0);
    EXPECT_EQ(CmdState.writePos, CmdState.bufferStart);
    EXPECT_EQ(PRINTLINES_starting("AICMD: no room").size(), 2u);
}

TEST_F(CommandStream, LifeCycle) {
    EXPECT_GE(MEM_size(gFrameBuf), AICMD_FRAMEBYTES);

    // Initialising again keeps what is stored; after a purge it empties
    // and clears the buffer.
    send(AICMD_RANDOMSEED, words({1}));
    AICMD_init();
    EXPECT_EQ(CmdState.pending, 1);
    AICMD_purge();
    EXPECT_EQ(AICMD_isInitialised(), 0);
    AICMD_init();
    EXPECT_EQ(AICMD_isInitialised(), 1);
    EXPECT_EQ(CmdState.pending, 0);
    EXPECT_EQ(CmdState.writePos, gFrameBuf);
    EXPECT_EQ(gFrameBuf[0], 0);

    // Without a buffer every record is dropped with a report.
    AICMD_deAlloc();
    EXPECT_EQ(gFrameBuf, nullptr);
    EXPECT_EQ(AICMD_isInitialised(), 0);
    send(AICMD_RANDOMSEED, words({1}));
    endFrame();
    EXPECT_EQ(CmdState.pending, 0);
    EXPECT_EQ(PRINTLINES_starting("AICMD: no room").size(), 2u);
}

}  // namespace
