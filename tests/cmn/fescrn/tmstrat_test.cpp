// The strategy page's formation index of the line-up record, both ways.
#include "cmn/src/fescrn/tmstrat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StrategyIndex, PairsAndIndexes) {
    const struct {
        int32_t formation, style, index;
    } written[] = {{0, 1, 3},  {1, 2, 4},  {1, 0, 5},  {1, 1, 9},  {2, 1, 13}, {3, 1, 18}, {4, 2, 19}, {4, 0, 20},
                   {4, 1, 24}, {5, 1, 25}, {6, 0, 30}, {6, 1, 30}, {7, 1, 34}, {8, 1, 38}, {0, 0, -1}, {6, 2, -1},
                   {9, 1, -1}, {-1, 1, -1}};
    for (const auto &r : written)
        EXPECT_EQ(_getDBIndexFromFormationAndPlayingStyle(r.formation, r.style), r.index)
            << r.formation << "/" << r.style;
    const struct {
        int32_t index, formation, style;
    } read[] = {{3, 0, 1}, {4, 1, 2}, {5, 1, 0}, {9, 1, 1}, {19, 4, 2}, {20, 4, 0}, {24, 4, 1}, {26, 6, 1}, {30, 6, 1},
                {38, 8, 1}};
    for (const auto &r : read) {
        int32_t formation = -5, style = -5;
        _setFormationAndPlayingStyleGivenDBIndex(r.index, &formation, &style);
        EXPECT_EQ(formation, r.formation) << r.index;
        EXPECT_EQ(style, r.style) << r.index;
    }
    // 26 reads as "5-3-2" normal and is written back as 30.
    int32_t formation = 0, style = 0;
    _setFormationAndPlayingStyleGivenDBIndex(26, &formation, &style);
    EXPECT_EQ(_getDBIndexFromFormationAndPlayingStyle(formation, style), 30);
    // An index the table does not know leaves the pair alone.
    formation = 4;
    style = 2;
    for (int32_t index : {99, 0, -1, 6}) {
        _setFormationAndPlayingStyleGivenDBIndex(index, &formation, &style);
        EXPECT_EQ(formation, 4) << index;
        EXPECT_EQ(style, 2) << index;
    }
}

TEST(StrategyIndex, NamesAndStyles) {
    EXPECT_EQ(std::string(TMSTRAT_listName(0)), "2-5-3");
    EXPECT_EQ(std::string(TMSTRAT_formationName(0)), "2-3-5");
    EXPECT_EQ(std::string(TMSTRAT_listName(4)), "4-4-2");
    EXPECT_EQ(std::string(TMSTRAT_formationName(9)), "");
    for (int32_t f = 0; f < TMSTRAT_FORMATIONS; ++f) EXPECT_EQ(TMSTRAT_hasStyles(f), f == 1 || f == 4 ? 1 : 0) << f;
}

}  // namespace
