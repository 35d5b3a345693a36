/*
 * Feeds AUDCHT small offset lists built in memory and on disk, then reads back what it puts on its
 * stream. AUDCHT_init takes the lists from an archive image, and AUDCHT_initAnnouncer reads a
 * group file chosen by the stadium. AUDCHT_play turns a chant type and index into a list, picks an
 * offset from it and queues the matching .str file at that offset. The tests look at the first
 * queue entry, so they empty the stream before a play whose result they want to see. Further tests
 * cover damaged files, the parsers' limits and the front end's repeating crowd loop.
 */
#include "cmn/src/audio/audcht.h"

#include <algorithm>
#include <set>

#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/audio/audfixture.h"
#include "tests/support/printlines.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/chantwriter.h"

namespace {

using audtest::Audio;

// Twenty offsets, 0 to 1900 in steps of 100, so a queued offset names the entry it came from: 400
// is entry 4.
std::vector<uint32_t> generic() {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 20; ++i) v.push_back(100 * i);
    return v;
}

class Chants : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        gAudSys.active = 1;
        // The state is global, and a test can leave flags such as the chant block set, so it is
        // wiped before init.
        gAudCht = AUDCHTSTATE{};
        // The home side shares the chants of 9999; the away side has only its anthem.
        VZDB_setIngameTeams(1369, 40);
        // Player 77 has a list in the image and player 12 has none, which gives the player chant
        // both a direct hit and a fallback.
        FEteaminfo[0].playerId[0] = 77;
        FEteaminfo[1].playerId[0] = 12;
        // Each list uses its own range of offsets, so a queued offset also tells which list it was
        // taken from: 5000s for 9999, 7000 for 40, 9000s for 9996, 3000 for the player.
        const std::vector<BIGMEMBER> members = {
            {"CHNTGNRC.off", CHANTWRITER_offsets(generic())},
            {"CT_9999.off", CHANTWRITER_offsets({5000, 5100, 5200})},
            {"CT_40.off", CHANTWRITER_offsets({7000})},
            {"CT_9996.off", CHANTWRITER_offsets({9000, 9100})},
            {"CP_77.off", CHANTWRITER_offsets({3000})},
            {"ANTHEM.off", CHANTWRITER_groups({{40, {1}}, {1369, {2}}})},
        };
        ASSERT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, image), 1);
        audtest::writeFile("data/audio/sndmisc/SAENG.off",
                           CHANTWRITER_groups({{9, {1}}, {3, {4444}}, {1, {10, 20}}}));
        // Must be set before AUDCHT_initAnnouncer, which goes by the stadium to choose the file;
        // 15 leads to SAENG.off, written just above.
        OPTIONS_getCurrActiveOptions()->Stadium = 15;
        AUDCHT_init(image.data());
        AUDCHT_initAnnouncer();
        ASSERT_EQ(AUDCHT_isActive(), 1);
    }
    void TearDown() override {
        AUDCHT_purge();
        FEteaminfo[0].playerId[0] = FEteaminfo[1].playerId[0] = 0;
        VZDB_setIngameTeams(0, 0);
        Audio::TearDown();
    }
    // Repeats the stop until no request is left, since a request still waiting would make the next
    // play drop its own.
    static void clearStream() {
        while (AUDSTRM_totalRequests(gAudCht.stream) > 0) AUDSTRM_stop(gAudCht.stream);
    }
    // A member and not a local of SetUp, so the bytes stay in place for the whole test and can be
    // reused to write archives or start again.
    std::vector<uint8_t> image;
};

TEST_F(Chants, EachKindQueuesItsFileAndOffsetOrNothing) {
    const std::string gen = "data/audio/sndmisc/CHNTGNRC.str";
    const std::vector<uint32_t> all = generic();
    std::set<uint32_t> anyGeneric(all.begin(), all.end()), celebration;
    // Celebrations draw on these eight entries of the generic list only, so an offset such as 200
    // would fail.
    for (uint32_t n : {1, 4, 11, 15, 17, 18, 19, 13}) celebration.insert(100 * n);
    // The index means a different thing for each type: a list position for special chants, a
    // player id or -1 for player chants, a group number for announcements. In a team list the
    // first entry is the anthem. The home list 5000, 5100, 5200 thus gives 5000 as anthem and the
    // other two as chants, while the away list holds only its anthem and its team chant falls back
    // to the generic list.
    const struct Row {
        const char *what;
        int32_t type, index;
        bool paused, busy;
        std::string file;  // "" nothing queued
        // A set, because a list with several entries may give a different one on each play; any
        // member passes.
        std::set<uint32_t> offsets;
    } rows[] = {
        {"home team chant skips the anthem", AUDCHT_HOME, 0, false, false, "|CT_9999.str", {5100, 5200}},
        {"one entry only: generic instead", AUDCHT_AWAY, 0, false, false, gen, anyGeneric},
        {"home anthem", AUDCHT_HOMEANTHEM, 0, false, false, "|CT_9999.str", {5000}},
        {"away anthem", AUDCHT_AWAYANTHEM, 0, false, false, "|CT_40.str", {7000}},
        {"no penalty list: generic", AUDCHT_PENALTY, 0, false, false, gen, anyGeneric},
        {"special chant", AUDCHT_SPECIAL, 1, false, false, "|CT_9996.str", {9100}},
        {"special chant past the list", AUDCHT_SPECIAL, 2, false, false, "", {}},
        {"player chant", AUDCHT_PLAYER, 77, false, false, "|CP_77.str", {3000}},
        {"away player without chants: home chant", AUDCHT_PLAYER, 12, false, false, "|CT_9999.str", {5100, 5200}},
        {"any player with chants", AUDCHT_PLAYER, -1, false, false, "|CP_77.str", {3000}},
        {"celebration", AUDCHT_CELEBRATION, 0, false, false, gen, celebration},
        {"announcement", AUDCHT_ANNOUNCER, 3, false, false, "data/audio/sndmisc/SAENG.str", {4444}},
        {"announcement number out of range", AUDCHT_ANNOUNCER, 9, false, false, "", {}},
        {"paused: no team chant", AUDCHT_HOME, 0, true, false, "", {}},
        {"paused: anthems pass", AUDCHT_AWAYANTHEM, 0, true, false, "|CT_40.str", {7000}},
        {"busy stream drops the request", AUDCHT_GENERIC, 0, false, true, "", {}},
        {"unknown type", 12, 0, false, false, "", {}},
    };
    for (const Row &r : rows) {
        clearStream();
        gAudCht.paused = r.paused;
        if (r.busy) {
            // Queued once, outside the repeat loop, and not cleared in it: the same request has to
            // survive all eight plays.
            AUDSTRMITEM busy;
            ASSERT_EQ(AUDSTRM_initItem(&busy, AUDSTRM_MODE_APPEND, 50, "busy.str", 0), 1);
            ASSERT_EQ(AUDSTRM_queue(gAudCht.stream, &busy), 1);
        }
        // The pick can vary from play to play, so each row is tried eight times to give a wrong
        // entry more chances to show.
        for (int repeat = 0; repeat < 8; ++repeat) {
            if (!r.busy) clearStream();
            AUDCHT_play(r.type, 0, 0, 0, 80, AUDSTRM_MODE_APPEND, r.index);
            const int32_t n = AUDSTRM_totalRequests(gAudCht.stream);
            if (r.file.empty() || r.busy) {
                EXPECT_EQ(n, r.busy ? 1 : 0) << r.what;
                if (r.busy) { EXPECT_STREQ(gAudCht.stream->queue[0].name, "busy.str") << r.what; }
                // Nothing new was queued, so there is no name or offset to compare.
                continue;
            }
            ASSERT_EQ(n, 1) << r.what;
            EXPECT_EQ(gAudCht.stream->queue[0].name, r.file) << r.what;
            EXPECT_TRUE(r.offsets.count(static_cast<uint32_t>(gAudCht.stream->queue[0].offset))) << r.what;
        }
    }
    gAudCht.paused = 0;
    // With no player slot holding chants, a chant for any player is the
    // home side's team chant.
    for (AUDCHTPLAYER &p : gAudCht.players) p.list.count = 0;
    clearStream();
    AUDCHT_play(AUDCHT_PLAYER, 0, 0, 0, 80, AUDSTRM_MODE_APPEND, -1);
    ASSERT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 1);
    EXPECT_STREQ(gAudCht.stream->queue[0].name, "|CT_9999.str");
    // Blocked chants play nothing at all.
    clearStream();
    AUDCHT_setBlock(1);
    // An anthem is the stricter check here, as it is a type that still plays while chants are
    // paused; the block stops it too.
    AUDCHT_play(AUDCHT_HOMEANTHEM, 0, 0, 0, 80, AUDSTRM_MODE_APPEND, 0);
    EXPECT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 0);
}

// The chant archives are mounted when they exist; one that is no archive
// (its header zeroed) is reported by its name and left unmounted.
TEST_F(Chants, AnArchiveThatCannotBeMountedIsReportedByName) {
    // Unmounts first, so the flags checked below come from this load alone.
    AUDCHT_purgeBigFiles();
    std::vector<uint8_t> damaged = image;
    std::fill(damaged.begin(), damaged.begin() + 64, uint8_t{0});
    audtest::writeFile("data/audio/sndmisc/CT.viv", image);
    audtest::writeFile("data/audio/sndmisc/CP.viv", damaged);
    PRINTLINES_start();
    AUDCHT_loadBigFiles();
    EXPECT_EQ(gAudCht.mounted[0], 1);
    EXPECT_EQ(gAudCht.mounted[1], 0);
    // One "AUD: " line in total, and the next check shows that it is the one naming CP.viv, so the
    // good CT.viv was mounted without a message.
    EXPECT_EQ(PRINTLINES_starting("AUD: ").size(), 1u);
    EXPECT_EQ(PRINTLINES_starting("AUD: data\\audio\\sndmisc\\CP.viv cannot be read").size(), 1u);
    AUDCHT_purgeBigFiles();
}

// Lists and group files whose counts do not match their sizes are read as
// far as they go, and named; whole ones say nothing.
TEST_F(Chants, ListsThatDoNotFillTheirFilesAreNamed) {
    const std::vector<uint8_t> saeng = CHANTWRITER_groups({{9, {1}}, {3, {4444}}, {1, {10, 20}}});
    // Keeps the first half of the bytes, so the counts inside promise more than the file still
    // holds.
    std::vector<uint8_t> cut(saeng.begin(), saeng.begin() + static_cast<long>(saeng.size() / 2));
    std::vector<uint8_t> zeroed = saeng;
    // The first four bytes are the group count. At zero, the three groups after it are left over,
    // and that mismatch is reported as well.
    std::fill(zeroed.begin(), zeroed.begin() + 4, uint8_t{0});
    std::vector<uint8_t> longer = CHANTWRITER_offsets(generic());
    // Eight more bytes are room for two more offsets: the count says 20 while the size fits 22.
    longer.resize(longer.size() + 8, 0);
    std::vector<uint8_t> archive;
    ASSERT_EQ(BIGWRITER_build({{"CHNTGNRC.off", longer}}, BIGWRITEROPTIONS{}, archive), 1);
    const struct {
        const char *what;
        const std::vector<uint8_t> *announcer;
        const std::vector<uint8_t> *image;
        const char *told;  // null: nothing
    } rows[] = {
        {"whole", &saeng, &image, nullptr},
        {"announcer cut", &cut, &image, "AUDCHT: data/audio/sndmisc/SAENG.off is damaged: "},
        {"announcer count zeroed", &zeroed, &image, "AUDCHT: data/audio/sndmisc/SAENG.off is damaged: "},
        {"list longer than its count", &saeng, &archive, "AUDCHT: CHNTGNRC.off is damaged: "},
    };
    for (const auto &r : rows) {
        audtest::writeFile("data/audio/sndmisc/SAENG.off", *r.announcer);
        PRINTLINES_start();
        AUDCHT_init(r.image->data());
        AUDCHT_initAnnouncer();
        // Counts all AUDCHT lines first, so a second message about the same damage would fail as
        // well as a missing one.
        EXPECT_EQ(PRINTLINES_starting("AUDCHT: ").size(), r.told ? 1u : 0u) << r.what;
        if (r.told) EXPECT_EQ(PRINTLINES_starting(r.told).size(), 1u) << r.what;
    }
    // The last row leaves the overlong list loaded. Its 20 counted entries are kept and the eight
    // extra bytes are ignored.
    EXPECT_EQ(gAudCht.generic.count, 20u) << "a damaged list is still read as far as it goes";
}

TEST_F(Chants, ListsAreBoundedByTheirFilesAndByFortyFive) {
    std::vector<uint32_t> fifty(50, 7);
    // The bytes are a little-endian count followed by four-byte offsets. E8 03 is 1000, but the 12
    // bytes hold (12 - 4) / 4 = 2. A count of 0xFFFFFFFF needs a check that does not wrap, since 4
    // + 4 * count comes to 0 in 32 bits. Three bytes cannot even hold the count, so the parse is
    // refused.
    const struct {
        std::vector<uint8_t> bytes;
        int32_t ok;
        uint32_t count;
    } rows[] = {
        {CHANTWRITER_offsets({1, 2, 3}), 1, 3},
        {CHANTWRITER_offsets(fifty), 1, 45},
        {{0xE8, 0x03, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, 1, 2},  // says 1000, holds 2
        {{0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0}, 1, 1},
        {{3, 0, 0}, 0, 0},
    };
    for (const auto &r : rows) {
        AUDCHTLIST l;
        EXPECT_EQ(AUDCHT_parseOffsets(r.bytes.data(), static_cast<uint32_t>(r.bytes.size()), &l), r.ok);
        // Checked for the refused row too: a failed parse must leave an empty list.
        EXPECT_EQ(l.count, r.count);
    }
    // Announcer groups: numbers above 6 are skipped, a count past the file
    // is cut to what it holds.
    std::vector<uint8_t> groups = CHANTWRITER_groups({{7, {1, 2}}, {2, {11, 12}}, {5, {21, 22, 23}}});
    // Cuts off the last offset, 23, so group 5 still says three entries but holds two.
    groups.resize(groups.size() - 4);
    AUDCHTLIST a[AUDCHT_ANNOUNCEMENTS];
    ASSERT_EQ(AUDCHT_parseAnnouncer(groups.data(), static_cast<uint32_t>(groups.size()), a), 1);
    // Group 7 stands first in the file and is skipped, yet its two offsets must be stepped over or
    // group 2 would be read from the wrong place.
    EXPECT_EQ(a[2].count, 2u);
    EXPECT_EQ(a[2].offsets[1], 12u);
    EXPECT_EQ(a[5].count, 2u);
    // Anthems of the two sides, whatever the order.
    const std::vector<uint8_t> anthems = CHANTWRITER_groups({{5, {50}}, {8, {80, 81}}, {3, {30}}});
    AUDCHTLIST both[2];
    ASSERT_EQ(AUDCHT_parseAnthems(anthems.data(), static_cast<uint32_t>(anthems.size()), 3, 8, both), 1);
    // Results follow the order of the ids passed in, 3 then 8, although the file lists 5, 8, 3;
    // group 5 belongs to neither side and is left out.
    EXPECT_EQ(both[0].count, 1u);
    EXPECT_EQ(both[0].offsets[0], 30u);
    EXPECT_EQ(both[1].count, 2u);

    // Two pairs of teams share a chant id. Others keep their own, such as 1370, which lies between
    // two mapped ids, so the mapping is not a range.
    const struct {
        int32_t id, chantId;
    } ids[] = {{1369, 9999}, {1386, 9999}, {1391, 9998}, {1667, 9998}, {1370, 1370}, {40, 40}};
    for (const auto &r : ids) EXPECT_EQ(AUDCHT_getChantTeamID(r.id), r.chantId);
    // Stadiums 15 and 0 both give SAENG.
    const struct {
        int32_t stadium;
        const char *language;
    } stadiums[] = {{15, "SAENG"}, {3, "SAGER"}, {6, "SASPA"}, {20, "SAFRE"}, {11, "SAITA"}, {22, "SAJAP"}, {23, "SAKOR"}, {0, "SAENG"}};
    for (const auto &r : stadiums) EXPECT_STREQ(AUDCHT_announcerLanguage(r.stadium), r.language);
    // The fixture's file gives group 3 the single offset 4444, hence the count of 1.
    EXPECT_EQ(gAudCht.announcements[3].count, 1u) << "stadium 15 read the SAENG file";
}

TEST_F(Chants, TheFrontEndsCrowdLoopRequeuesWhileItRuns) {
    // Sets up the volume checked below: 60 / 5 = 12.
    gAudSys.relVol[AUDVOL_MUSIC] = 60;
    AUDCHT_update();
    EXPECT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 0) << "not started";
    AUDCHT_startFERandomChantsCallback();
    AUDCHT_update();
    ASSERT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 1);
    EXPECT_STREQ(gAudCht.stream->queue[0].name, "data/audio/sndmisc/strloop/strcdeng.str");
    EXPECT_EQ(gAudCht.stream->queue[0].volume, 12) << "a fifth of the music group";
    AUDCHT_update();
    EXPECT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 1) << "queued only into an empty stream";
    // Generic chants fade in and hold the channel while it runs.
    clearStream();
    // Played while the loop is still on, since that is what adds the hold flag and the fade-in.
    AUDCHT_play(AUDCHT_GENERIC, 0, 0, 0, 80, AUDSTRM_MODE_APPEND, 0);
    ASSERT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 1);
    EXPECT_EQ(gAudCht.stream->queue[0].flags, static_cast<uint32_t>(AUDSTRM_HOLDFLAG));
    EXPECT_GT(gAudCht.stream->queue[0].fadeIn, 0);
    AUDCHT_stopFERandomChantsCallback();
    EXPECT_EQ(gAudCht.feChants, 0);
    // The update only queues into an empty stream, so it is emptied first; otherwise the last
    // check would pass even with the loop still running.
    clearStream();
    AUDCHT_update();
    EXPECT_EQ(AUDSTRM_totalRequests(gAudCht.stream), 0);
}

}  // namespace
