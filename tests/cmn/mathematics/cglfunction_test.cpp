/*
 * Checks curves that are parsed from a configuration text, stored as a fixed-size block in the
 * variable table, and then evaluated or printed by key. The tests go in either directly through
 * CGLFUNCTION_newFunction or through VAR_setFromString, and read the stored block to compare its
 * points. The variable table is global state, so the fixture gives it fresh memory before each
 * test and empties it afterwards. The last test feeds in thousands of damaged texts and requires
 * that whatever gets accepted is still a valid curve.
 */
#include "cmn/src/mathematics/cglfunction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cmn/src/util/var.h"

namespace {

// Owns the memory behind the variable table. GoogleTest builds a new fixture for each test, so the
// table must be purged before this object goes away, or it would be left pointing into freed
// memory.
class Curve : public ::testing::Test {
protected:
    alignas(4) uint8_t mem[32768];
    void SetUp() override { reset(); }
    // An empty table.
    void reset() {
        // Also called in the middle of a test, so the old table is dropped before the same memory
        // is set up again. Pointers obtained from block() must not be used after this. A failed
        // ASSERT here leaves only reset(), not the calling test.
        VAR_purge();
        ASSERT_NE(VAR_initAt(50, mem, sizeof mem), nullptr);
    }
    void TearDown() override { VAR_purge(); }

    // Casts without looking at tag or size, so a curve must already be stored under the key.
    static const CGLFUNCTIONBLOCK *block(const char *key) {
        return static_cast<const CGLFUNCTIONBLOCK *>(VAR_getBlockData(key));
    }
    // The odd starting value makes a failed evaluation stand out in the comparison. EXPECT is used
    // because ASSERT can't be used in a function that returns a value.
    static float at(const char *key, float x) {
        float y = -12345.0f;
        EXPECT_EQ(CGLFUNCTION_evaluate1D1D(key, &y, x), 1) << key << " at " << x;
        return y;
    }
};

TEST_F(Curve, ParseAndEvaluate) {
    // The scalars are low x, high x, low y, high y, and a data value d becomes low + d * (high -
    // low). With [10 20 -1 1] the pair 0.5 1 is stored as x = 10 + 0.5 * 10 = 15 and y = -1 + 1 *
    // 2 = 1.
    struct {
        const char *what;
        const char *text;
        int32_t kind;
        std::vector<float> xs, ys;                // the stored points
        std::vector<std::pair<float, float>> at;  // evaluations
    } table[] = {
        {"two-point linear",
         "interpolation=Linear numpoints=2 scalars=[0 10 0 100] data=[0 0 1 1]",
         CGLFUNCTION_LINEAR,
         {0, 10},
         {0, 100},
         // Below the first point the first segment extends; beyond the
         // last the value holds.
         {{5, 50}, {10, 100}, {-5, -50}, {0, 0}, {25, 100}}},
        {"keys in another order",
         "data=[0 0 1 1] scalars=[0 10 0 100] numpoints=2 interpolation=Linear",
         CGLFUNCTION_LINEAR,
         {0, 10},
         {0, 100},
         {{5, 50}}},
        {"pairs with commas, scaled",
         "interpolation=Linear numpoints=3 scalars=[0 100 0 1] data=[0 0, 0.5 1, 1 0.5]",
         CGLFUNCTION_LINEAR,
         {0, 50, 100},
         {0, 1, 0.5f},
         {{25, 0.5f}, {50, 1}, {75, 0.75f}, {100, 0.5f}}},
        {"offset scalars",
         "interpolation=Linear numpoints=3 scalars=[10 20 -1 1] data=[0 0 0.5 1 1 0.5]",
         CGLFUNCTION_LINEAR,
         {10, 15, 20},
         {-1, 1, 0},
         {{12.5f, 0}, {17.5f, 0.5f}}},
        // c1 = -1.5: b0 = 1.5, d0 = -0.5; b1 = 0, d1 = 0.5.  At 0.5:
        // 0.5 (1.5 + 0.5 (0 - 0.25)) = 0.6875; at 1.5: 1 + 0.5 (0 + 0.5
        // (-1.5 + 0.25)) = 0.6875.
        {"natural spline",
         "interpolation=CSpline numpoints=3 scalars=[0 1 0 1] data=[0 0 1 1 2 0]",
         CGLFUNCTION_CSPLINE,
         {0, 1, 2},
         {0, 1, 0},
         {{0, 0}, {1, 1}, {2, 0}, {0.5f, 0.6875f}, {1.5f, 0.6875f}}},
        // Two points: no interior row, every c is 0: the straight line.
        {"two-point spline",
         "interpolation=CSpline numpoints=2 scalars=[0 1 0 1] data=[0 1 4 3]",
         CGLFUNCTION_CSPLINE,
         {0, 4},
         {1, 3},
         {{2, 2}, {-2, 0}}},
    };
    for (auto &c : table) {
        // Each row reuses the same key, so a curve left from the row before must not be able to
        // pass for this one.
        reset();
        ASSERT_EQ(CGLFUNCTION_newFunction("SHOT_POWER", c.text), 1) << c.what;
        // The block has the same size whatever the number of points; count tells how many are in
        // use.
        ASSERT_EQ(VAR_getBlockDataSize("SHOT_POWER"), CGLFUNCTION_BLOCKBYTES) << c.what;
        const CGLFUNCTIONBLOCK *b = block("SHOT_POWER");
        EXPECT_EQ(b->tag, CGLFUNCTION_TAG) << c.what;
        EXPECT_EQ(b->kind, c.kind) << c.what;
        // Fatal, because the loop below indexes the stored points by the expected count.
        ASSERT_EQ(b->count, static_cast<int32_t>(c.xs.size())) << c.what;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_FLOAT_EQ(b->points[i].x, c.xs[i]) << c.what << " point " << i;
            EXPECT_FLOAT_EQ(b->points[i].y, c.ys[i]) << c.what << " point " << i;
        }
        for (auto [x, y] : c.at) EXPECT_NEAR(at("SHOT_POWER", x), y, 1e-5f) << c.what << " at " << x;
    }
    // The spline's second coefficients: 0 at both ends, -1.5 inside.
    CGLFUNCTION_newFunction("S", "interpolation=CSpline numpoints=3 scalars=[0 1 0 1] data=[0 0 1 1 2 0]");
    // Both intervals are 1 wide, so the single interior equation is 4 c1 = 3 ((0 - 1) - (1 - 0)) =
    // -6, which gives c1 = -1.5.
    EXPECT_FLOAT_EQ(block("S")->points[0].c, 0.0f);
    EXPECT_FLOAT_EQ(block("S")->points[1].c, -1.5f);
    EXPECT_FLOAT_EQ(block("S")->points[2].c, 0.0f);
}

TEST_F(Curve, Rejected) {
    // The last two texts hold finite numbers only: 1e10 scaled by 1e30 is 1e40, beyond a float,
    // and from -3e38 to 3e38 the difference of 6e38 overflows although both ends fit.
    const char *texts[] = {
        "interpolation=Cubic numpoints=2 scalars=[0 1 0 1] data=[0 0 1 1]",
        "interpolation=Linearly numpoints=2 scalars=[0 1 0 1] data=[0 0 1 1]",
        // Not a curve without all four keys.
        "interpolation=Linear numpoints=2 data=[0 0 1 1]",
        "interpolation=Linear numpoints=1 scalars=[0 1 0 1] data=[0 0]",
        "interpolation=Linear numpoints=x scalars=[0 1 0 1] data=[0 0 1 1]",
        "interpolation=Linear numpoints=3 scalars=[0 1 0 1] data=[0 0 1 1]",
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1] data=[0 0 1]",
        "interpolation=Linear numpoints=16 scalars=[0 1 0 1] data=[0 0 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 "
        "11 11 12 12 13 13 14 14 15 15]",
        // x must increase: repeated, falling, or flipped by the scalars.
        "interpolation=CSpline numpoints=3 scalars=[0 1 0 1] data=[0 0 1 1 1 2]",
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1] data=[1 0 0 1]",
        "interpolation=Linear numpoints=2 scalars=[10 0 0 1] data=[0 0 1 1]",
        "interpolation=Linear numpoints=2 scalars=[0 0 0 1] data=[0 0 1 1]",
        // Values that are not finite numbers, as read or once scaled.
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1] data=[0 nan 1 1]",
        "interpolation=CSpline numpoints=3 scalars=[0 1 0 1] data=[0 0 1 inf 2 0]",
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1] data=[0 0 1 -infinity]",
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1] data=[0 0 inf 1]",
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1e30] data=[0 0 1 1e10]",
        "interpolation=Linear numpoints=2 scalars=[0 1 0 1] data=[0 -3e38 1 3e38]",
    };
    for (const char *text : texts) {
        EXPECT_EQ(CGLFUNCTION_newFunction("CPUSHOT_ACCURACY", text), 0) << text;
        // A rejected text must leave no variable behind, not even a partly filled block.
        EXPECT_EQ(VAR_exists("CPUSHOT_ACCURACY"), 0) << text;
    }
    // Fifteen points fit.
    EXPECT_EQ(CGLFUNCTION_newFunction("CPUSHOT_ACCURACY",
                                      "interpolation=Linear numpoints=15 scalars=[0 1 0 1] data=[0 0 1 1 2 2 3 3 4 4 "
                                      "5 5 6 6 7 7 8 8 9 9 10 10 11 11 12 12 13 13 14 14]"),
              1);
    EXPECT_FLOAT_EQ(at("CPUSHOT_ACCURACY", 13.5f), 13.5f);

    // No curve under the key: 0 and y untouched.
    VAR_setInt("NUMBER", 5);
    // Begins like a curve but is stored as a plain string, so the variable's type has to decide
    // and not its contents.
    VAR_setString("TEXT", "interpolation=");
    const char junk[CGLFUNCTION_BLOCKBYTES] = {0x1D, 0x1D};  // tag right, size wrong
    // Four bytes short of a full block: a matching tag alone must not be enough, since reading the
    // points would run past the stored data.
    VAR_setBlockData("SHORT", junk, sizeof junk - 4);
    for (const char *key : {"MISSING", "NUMBER", "TEXT", "SHORT"}) {
        float y = 7.0f;
        EXPECT_EQ(CGLFUNCTION_evaluate1D1D(key, &y, 1.0f), 0) << key;
        EXPECT_EQ(y, 7.0f) << key;
        // Unlike evaluation, which leaves y alone on failure, printing empties the buffer, so the
        // "x" must disappear.
        char out[16] = "x";
        EXPECT_EQ(CGLFUNCTION_getFunction(key, out), 0) << key;
        EXPECT_STREQ(out, "") << key;
    }
}

TEST_F(Curve, PrintsScaledPointsThroughTheConfiguration) {
    VAR_setFromString("SHOT_ATTRIB_POWER", "interpolation=Linear numpoints=2 scalars=[0 10 0 100] data=[0 0 1 1]");
    EXPECT_EQ(VAR_getType("SHOT_ATTRIB_POWER"), VARTYPE_BLOCK);
    const std::string printed =
        "interpolation=Linear numpoints=2 scalars=[0.000000 10.000000 0.000000 100.000000 ] "
        "data=[0.000000 0.000000 10.000000 100.000000 ]";
    char out[4096];
    VAR_getAsString("SHOT_ATTRIB_POWER", out, sizeof out);
    EXPECT_EQ(out, printed);
    // Parsing the printed text scales the points a second time.
    VAR_setFromString("SHOT_ATTRIB_POWER", out);
    // The text now holds the point 10 100 next to the same scalars, so x becomes 0 + 10 * 10 = 100
    // and y becomes 0 + 100 * 100 = 10000.
    EXPECT_FLOAT_EQ(block("SHOT_ATTRIB_POWER")->points[1].x, 100.0f);
    EXPECT_FLOAT_EQ(block("SHOT_ATTRIB_POWER")->points[1].y, 10000.0f);

    VAR_setFromString("SPLINE", "interpolation=CSpline numpoints=3 scalars=[0 1 0 1] data=[0 0 1 1 2 0]");
    VAR_getAsString("SPLINE", out, sizeof out);
    EXPECT_STREQ(out,
                 "interpolation=CSpline numpoints=3 scalars=[0.000000 1.000000 0.000000 1.000000 ] "
                 "data=[0.000000 0.000000 1.000000 1.000000 2.000000 0.000000 ]");

    // The widest curve: fifteen points of about 39 digits each still fit.
    std::string wide = "interpolation=Linear numpoints=15 scalars=[-1.7e38 1.7e38 -3.4e38 0] data=[";
    // The x data climbs from 0 to 1 in steps of 1/14, which keeps the points increasing. The y
    // data is 0 throughout, so each y is the low bound -3.4e38, a sign and 39 digits before the
    // decimal point.
    for (int i = 0; i < 15; ++i) wide += std::to_string(i / 14.0) + " 0 ";
    wide += "]";
    VAR_setFromString("WIDE", wide.c_str());
    ASSERT_EQ(VAR_getType("WIDE"), VARTYPE_BLOCK);
    VAR_getAsString("WIDE", out, sizeof out);
    size_t len = strlen(out);
    EXPECT_GT(len, 1400u);
    EXPECT_EQ(out[len - 1], ']') << "printed whole";
}

// Damaged texts, from configuration files and the command line: every prefix
// of a curve text and random byte changes.  Nothing may read or write out of
// bounds (the sanitizer build checks), and whatever is stored must be a
// readable curve.
TEST_F(Curve, DamagedTexts) {
    const std::string good = "interpolation=CSpline numpoints=4 scalars=[0 50 0 1] data=[0 0 0.25 0.5 0.75 0.5 1 1]";
    std::vector<std::string> texts;
    // Runs from the empty text to the whole one, so the parser meets the end of input at each
    // position.
    for (size_t n = 0; n <= good.size(); ++n) texts.push_back(good.substr(0, n));
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 gen(77);
    // Mostly characters that mean something to the parser, so that many changes get past the first
    // checks. The - 1 at its uses leaves out the terminating zero.
    const char alphabet[] = " []=.-0123456789eLinarCSpl";
    for (int i = 0; i < 5000; ++i) {
        std::string t = good;
        // k starts at 0 to 3 and counts down through 0, so each text gets one to four changes.
        for (int k = gen() % 4; k >= 0; --k) {
            size_t at = gen() % t.size();
            switch (gen() % 3) {
            case 0: t[at] = alphabet[gen() % (sizeof alphabet - 1)]; break;
            case 1: t.erase(at, 1 + gen() % 5); break;
            default: t.insert(at, 1, alphabet[gen() % (sizeof alphabet - 1)]); break;
            }
            // An empty text would make the next gen() % t.size() divide by zero.
            if (t.empty()) t = "x";
        }
        texts.push_back(t);
    }
    char out[CGLFUNCTION_TEXTBYTES];
    for (const std::string &t : texts) {
        // A fresh, exactly sized copy so that a read past the end shows.
        std::vector<char> text(t.begin(), t.end());
        text.push_back(0);
        // Rejection is a fine outcome. Skipping the reset below is right because a rejected text
        // stores nothing.
        if (!CGLFUNCTION_newFunction("K", text.data())) continue;
        const CGLFUNCTIONBLOCK *b = block("K");
        ASSERT_GE(b->count, 2) << t;
        ASSERT_LE(b->count, CGLFUNCTION_MAXPOINTS) << t;
        // Strictly rising x gives each segment a width above zero, without which it would have no
        // slope.
        for (int32_t i = 0; i + 1 < b->count; ++i) ASSERT_LT(b->points[i].x, b->points[i + 1].x) << t;
        float y;
        EXPECT_EQ(CGLFUNCTION_evaluate1D1D("K", &y, 20.0f), 1) << t;
        EXPECT_EQ(CGLFUNCTION_getFunction("K", out), 1) << t;
        EXPECT_LT(strlen(out), sizeof out) << t;
        reset();
    }
}

}  // namespace
