// Test support for the receiving tasks: the match fixture with every
// outfield player in his own side's row near his goal, everyone
// positioning (task 4), at match tick 500.
#pragma once
#include "tests/cmn/ai/matchfixture.h"

class ReceiveFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) MEM_Players[i].task = 4;
        GameTime.ticks = 500;
    }
    // A fresh fixture within a test (a table's next row).
    void reset() {
        TearDown();
        SetUp();
    }
};
