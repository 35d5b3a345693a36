// Camera curves: the runner over a three-piece curve of the script writer
// (piece p of 20 ticks: x = 100 t + 10 p, y = 200 t + 10 p, z = 300 t + 10 p).
#include "cmn/src/camera/camcurv.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "tools/lib/scriptwriter.h"

namespace {

// Runners made by start() point into blob, so blob has to outlive them, and a new runner has to be
// started once blob is replaced.
class Curve : public testing::Test {
protected:
    void SetUp() override {
        SCRIPTDESC desc;
        desc.cameras.push_back(SCRIPTCAMDESC{3, 60.0f, 7, 2.5f});
        blob = SCRIPTWRITER_blob(desc);
        ASSERT_FALSE(blob.empty());
        ASSERT_EQ(SCRIPT_fixPointersInScript(blob.data(), static_cast<int32_t>(blob.size())), SCRIPTBLOB_RESOLVED);
        // ScriptControl is a global, and an earlier test may have left it mirrored.
        mirror(1, 1);
    }
    static void mirror(int16_t x, int16_t z) {
        ScriptControl.mirrorX = x;
        ScriptControl.mirrorZ = z;
    }
    CAMBZ_RUNNER start() {
        CAMBZ_RUNNER r{};
        r.block = SCRIPTBLOB_pointer(blob.data(), SCRIPTBLOB_PCAMBLOCKS);
        // The origin goes in as 16.16 fixed point; the runner's positions come out as floats in
        // whole units.
        const int32_t origin[3] = {1000 << 16, 50 << 16, -2000 << 16};
        CAMBZ_initCurve(origin, &r);
        return r;
    }
    std::vector<uint8_t> blob;
};

TEST_F(Curve, AZeroFirstStepReportsZeroAtTheFirstPiecesStart) {
    mirror(-1, -1);
    CAMBZ_RUNNER r = start();
    EXPECT_EQ(r.duration, 60.0f);
    EXPECT_EQ(r.blockWord, 7.0f);
    EXPECT_EQ(r.blockValue, 2.5f);
    EXPECT_EQ(CAMBZ_updateCurve(&r, 0.0f), 0);
    EXPECT_EQ(r.piece, 0);
    EXPECT_FLOAT_EQ(r.position[0], 1000.0f);
    EXPECT_FLOAT_EQ(r.position[1], 50.0f);
    EXPECT_FLOAT_EQ(r.position[2], -2000.0f);
    EXPECT_EQ(CAMBZ_updateCurve(&r, 10.0f), 1);  // half of piece 0, mirrored
    // At t = 10 / 20 = 0.5 the offsets 50 in x and 150 in z are subtracted from the origin, while
    // the height still rises by 100.
    EXPECT_FLOAT_EQ(r.position[0], 950.0f);
    EXPECT_FLOAT_EQ(r.position[1], 150.0f);
    EXPECT_FLOAT_EQ(r.position[2], -2150.0f);
}

// An update moves on by one piece at most. After 45 ticks the runner is in piece 1 with 45 - 20 =
// 25 local ticks, so t = 1.25 lies beyond the piece's end; the next tick brings piece 2 with 26 -
// 20 = 6 and t = 0.3.
TEST_F(Curve, AStepOverTwoBoundariesPassesOnePieceAndExtrapolates) {
    CAMBZ_RUNNER r = start();
    CAMBZ_updateCurve(&r, 45.0f);
    EXPECT_EQ(r.piece, 1);
    EXPECT_FLOAT_EQ(r.localTime, 25.0f);
    EXPECT_FLOAT_EQ(r.position[0], 1000.0f + 125.0f + 10.0f);  // t = 1.25
    CAMBZ_updateCurve(&r, 1.0f);
    EXPECT_EQ(r.piece, 2);
    EXPECT_FLOAT_EQ(r.position[0], 1000.0f + 30.0f + 20.0f);  // t = 0.3
}

TEST_F(Curve, ElapsedTimeStopsAtTheTotalOnTheLastPiecesEnd) {
    CAMBZ_RUNNER r = start();
    // Two steps, because a single one of 60 would pass one boundary and stay in piece 1.
    CAMBZ_updateCurve(&r, 30.0f);
    CAMBZ_updateCurve(&r, 30.0f);
    for (int i = 0; i < 3; ++i) CAMBZ_updateCurve(&r, 50.0f);
    EXPECT_EQ(r.elapsed, 60.0f);
    EXPECT_EQ(r.piece, 2);
    EXPECT_FLOAT_EQ(r.position[0], 1000.0f + 100.0f + 20.0f);
    EXPECT_FLOAT_EQ(r.position[1], 50.0f + 200.0f + 20.0f);
}

TEST_F(Curve, MirroringBothAxesTurnsThePathHalfATurnWithHeightsKept) {
    CAMBZ_RUNNER plain = start();
    mirror(-1, -1);
    CAMBZ_RUNNER turned = start();
    for (float step : {5.0f, 17.0f, 9.0f, 30.0f}) {
        // Both runners share the one global mirror, so it is set before each of the two updates.
        mirror(1, 1);
        CAMBZ_updateCurve(&plain, step);
        mirror(-1, -1);
        CAMBZ_updateCurve(&turned, step);
        EXPECT_FLOAT_EQ(turned.position[0] - 1000.0f, -(plain.position[0] - 1000.0f));
        EXPECT_FLOAT_EQ(turned.position[1], plain.position[1]);
        EXPECT_FLOAT_EQ(turned.position[2] + 2000.0f, -(plain.position[2] + 2000.0f));
    }
}

TEST_F(Curve, ABlockWithoutPiecesStaysAtTheOrigin) {
    SCRIPTDESC desc;
    desc.cameras.push_back(SCRIPTCAMDESC{0, 60.0f, 0, 0.0f});
    blob = SCRIPTWRITER_blob(desc);
    ASSERT_EQ(SCRIPT_fixPointersInScript(blob.data(), static_cast<int32_t>(blob.size())), SCRIPTBLOB_RESOLVED);
    CAMBZ_RUNNER r = start();
    // The result is 1 although the position stays put, so it does not tell whether the block has a
    // curve.
    EXPECT_EQ(CAMBZ_updateCurve(&r, 20.0f), 1);
    EXPECT_EQ(r.position[0], 1000.0f);
    EXPECT_EQ(r.position[2], -2000.0f);
}

}  // namespace
