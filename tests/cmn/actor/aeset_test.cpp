// Fall selection: how each request narrows the fall table, and how many
// random draws the choice costs.
#include "cmn/src/actor/aeset.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/anim/animfixture.h"

namespace {

// Checks how a fall request is narrowed to a set of rows and how one row is then drawn from that
// set. The fixture loads one sequence per name in aGrpAllFalls, and select() turns the id that
// comes back into a row number and counts the random draws by replaying the generator from the
// same seed. The draw count is tested as strictly as the row, since an extra draw would shift the
// simrand stream for whatever reads it next. The last test exercises the set helpers directly and
// loads no sequences.
class FallSelection : public SequenceTableTest {
protected:
    void SetUp() override {
        SequenceTableTest::SetUp();
        // A standing sequence takes id 0, so that no fall has the id that
        // means "nothing chosen".
        ANIMLIST list;
        list.typeCount = 1;
        list.seqs.push_back(ANIMFIXTURE_seq("M_STAND", 0, {ANIMFIXTURE_anim("STAND", 0, 8)}));
        for (const char *name : aGrpAllFalls) list.seqs.push_back(ANIMFIXTURE_seq(name, 0, {ANIMFIXTURE_anim("FALL", 0, 8)}));
        ASSERT_EQ(load(list), 1);
    }
    // The row chosen for the request (-1: none) and the simrand draws it took.
    static std::pair<int32_t, int32_t> select(uint32_t request, uint32_t seed) {
        seedsimrand(seed);
        const int32_t id = AE_selectFall(request);
        uint32_t after[6];
        simrand_getState(after);
        int32_t draws = 0;
        seedsimrand(seed);
        // Steps the reseeded generator until its six state words equal those AE_selectFall left
        // behind. The state is read before each comparison, so a choice that drew nothing gives 0
        // without a simrand call.
        for (uint32_t now[6]; simrand_getState(now), !std::equal(now, now + 6, after); ++draws) {
            // Ends the replay if the states never meet; no case expects -1 draws, so the test then
            // fails.
            if (draws > 64) return {-2, -1};
            simrand();
        }
        if (id == 0) return {-1, draws};
        for (int32_t row = 0; row < AE_FALLCOUNT; ++row)
            if (ANIMSEQUENCE_getSequenceIDFromName(aGrpAllFalls[row]) == id) return {row, draws};
        return {-2, draws};
    }
};

TEST_F(FallSelection, RequestsNarrowInOrderAndDrawOncePerRowLeft) {
    // With several rows left the draws equal their number, 11 for plain ground and 2 for rows 4
    // and 5, while a single remaining row is taken without a draw.
    const struct {
        const char *what;
        uint32_t request;
        std::set<int32_t> rows;  // the rows the choice may be
        int32_t draws;
    } cases[] = {
        {"ground, nothing else", AE_GROUND, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}, 11},
        {"air fall from the front", AE_AIR | AE_FALL | AE_FRONT, {10}, 0},
        {"ground stumble from behind, left", AE_GROUND | AE_STUMBLE | AE_BACK | AE_LEFT, {19}, 0},
        {"... right", AE_GROUND | AE_STUMBLE | AE_BACK | AE_RIGHT, {19}, 0},
        {"ground fall from the side, left", AE_GROUND | AE_FALL | AE_SIDE | AE_LEFT, {5}, 0},
        {"... right", AE_GROUND | AE_FALL | AE_SIDE | AE_RIGHT, {4}, 0},
        {"... neither side", AE_GROUND | AE_FALL | AE_SIDE, {4, 5}, 2},
        {"... middle", AE_GROUND | AE_FALL | AE_SIDE | AE_MIDDLE, {4, 5}, 2},
        {"heights never narrow", AE_GROUND | AE_FALL | AE_SIDE | AE_HIGH | AE_LOW | AE_TOP | AE_BOTTOM, {4, 5}, 2},
        {"ground wins over air", AE_GROUND | AE_AIR | AE_FALL | AE_BACK, {3}, 0},
        {"fall wins over stumble", AE_AIR | AE_FALL | AE_STUMBLE | AE_BACK, {13}, 0},
        {"front wins over back", AE_AIR | AE_STUMBLE | AE_FRONT | AE_BACK, {16}, 0},
        {"an empty narrowing keeps the set", AE_AIR | AE_FALL | AE_FRONT | AE_LEFT, {10}, 0},
        {"air stumble from behind, right", AE_AIR | AE_STUMBLE | AE_BACK | AE_RIGHT, {15}, 0},
        {"air stumble from the side", AE_AIR | AE_STUMBLE | AE_SIDE, {14, 15, 17, 18}, 4},
        {"neither ground nor air", AE_FALL | AE_FRONT | AE_LEFT, {-1}, 0},
    };
    for (const auto &c : cases) {
        std::set<int32_t> seen;
        for (uint32_t seed = 0; seed < 400; ++seed) {
            const auto [row, draws] = select(c.request, seed * 7919u);
            EXPECT_EQ(draws, c.draws) << c.what << " seed " << seed;
            seen.insert(row);
        }
        // Every candidate turns up over the seeds, and nothing else.
        EXPECT_EQ(seen, c.rows) << c.what;
    }
}

TEST_F(FallSelection, TheRandomMemberIsUniform) {
    // Eleven ground rows over 11,000 draws: each near 1,000.
    int32_t counts[AE_FALLCOUNT] = {};
    for (uint32_t seed = 0; seed < 11000; ++seed) {
        seedsimrand(seed * 7919u);
        int32_t index = -5;
        // 0x803FF is bits 0 to 9 plus bit 19, the eleven rows that a plain ground request leaves.
        _AE_setGetRandom(0x803FF, aGrpAllFalls, AE_FALLCOUNT, &index);
        ASSERT_GE(index, 0);
        ++counts[index];
    }
    for (int32_t row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}) {
        // A count's standard deviation is about 30, the root of 11,000 x 1/11 x 10/11, so the
        // margin of 150 is some five of them.
        EXPECT_GT(counts[row], 850) << row;
        EXPECT_LT(counts[row], 1150) << row;
    }
}

TEST(EventSets, SetOperationsAndMembersBelowTheLimit) {
    EXPECT_EQ(_AE_setIntersection(0b1100, 0b0110), 0b0100u);
    EXPECT_EQ(_AE_setRemove(0b1100, 0b0110), 0b1000u);
    // The empty set passes too: the test is for at most one bit.
    EXPECT_TRUE(_AE_setUnarySet(0));
    EXPECT_TRUE(_AE_setUnarySet(0x80000000u));
    EXPECT_FALSE(_AE_setUnarySet(0b101));
    // Bits 1 and 3 are set, and the lowest wins.
    EXPECT_STREQ(_AE_setGetMember(0b1010, aGrpAllFalls, AE_FALLCOUNT), aGrpAllFalls[1]);
    // Members at or above n do not count.
    EXPECT_EQ(_AE_setGetMember(1u << 12, aGrpAllFalls, 12), nullptr);
    EXPECT_EQ(_AE_setGetMember(0, aGrpAllFalls, AE_FALLCOUNT), nullptr);
    seedsimrand(1);
    // Starts at 7 so that the -1 below must have been written by the call.
    int32_t index = 7;
    EXPECT_EQ(_AE_setGetRandom(1u << 12, aGrpAllFalls, 12, &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_STREQ(_AE_setGetRandom(1u << 12 | 1u << 3, aGrpAllFalls, 12, &index), aGrpAllFalls[3]);
    EXPECT_EQ(index, 3);
}

}  // namespace
