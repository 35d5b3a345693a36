// Effect placements (.dnt reading, runs of kinds, bad lines and counts) and
// effect maths (table sine, the screen projection, the random sequence).
#include "cmn/src/rm/rmeffects.h"

#include <cmath>
#include <string>
#include <vector>

#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tools/lib/effectswriter.h"

namespace {

// Only the kind, the name and the first coordinate differ between records. The other values count
// up from 2 to 13, so a value read into the wrong field shows: A[0] comes back as x and D[3] as
// 13.
EFFECTLINE line(const std::string &kind, const std::string &name, float x) {
    return EFFECTLINE{kind, name, {x, 2.0f, 3.0f}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12, 13}};
}

// Parsed records live in the globals gnNumEffects and gpEffects, so TearDown deletes them before
// the next test parses its own.
class RmEffects : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        RMEFFECTSMATH_init();
    }
    void TearDown() override { RMEFFECTS_deleteEffects(); }
    void parse(const std::string &text) { RMEFFECTS_parseEffectsData(text.data(), static_cast<int32_t>(text.size())); }
};

TEST_F(RmEffects, KindsAreReadAsOneRunFromTheCursor) {
    // The order flash, flash, smoke, flash leaves one flash outside the first run, which is what
    // tells a run from a count over the whole table.
    parse(EFFECTSWRITER_text({line("flash", "crowd", 1), line("flash", "sideline", 2), line("smoke", "x", 3),
                              line("flash", "neutral", 4)}));
    ASSERT_EQ(gnNumEffects, 4);
    EXPECT_STREQ(gpEffects[1].name, "sideline");
    EXPECT_FLOAT_EQ(gpEffects[3].A[0], 4.0f);
    EXPECT_FLOAT_EQ(gpEffects[0].D[3], 13.0f);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_GE(gpEffects[i].random, 0.0f);
        EXPECT_LT(gpEffects[i].random, 1.0f);
    }
    int32_t cursor = -1;
    RMEFFECTS_initCursor("flash", &cursor);
    EXPECT_EQ(cursor, 0);
    // Counts the run from the cursor, 2 and not the 3 flashes in the table, and leaves the cursor
    // at 0, as the next call still returns record 0.
    EXPECT_EQ(RMEFFECTS_getNumEffect("flash", &cursor), 2);
    EXPECT_EQ(RMEFFECTS_getNext("flash", &cursor), &gpEffects[0]);
    EXPECT_EQ(RMEFFECTS_getNext("flash", &cursor), &gpEffects[1]);
    // The smoke record ends the run, though a flash follows it.
    EXPECT_EQ(RMEFFECTS_getNext("flash", &cursor), nullptr);
    EXPECT_EQ(cursor, 2);
    RMEFFECTS_initCursor("smoke", &cursor);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(RMEFFECTS_getNext("smoke", &cursor), &gpEffects[2]);
    // A kind the file lacks starts at 0 and finds nothing there.
    RMEFFECTS_initCursor("godray", &cursor);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(RMEFFECTS_getNext("godray", &cursor), nullptr);
    // A negative cursor is taken as the start of the table rather than used as an index. A null
    // cursor counts nothing.
    cursor = -7;
    EXPECT_EQ(RMEFFECTS_getNext("flash", &cursor), &gpEffects[0]);
    EXPECT_EQ(RMEFFECTS_getNumEffect("flash", nullptr), 0);
    // Once loading is done the table is empty, so a cursor kept from before finds nothing instead
    // of reaching into old records.
    RMEFFECTS_doneLoading();
    EXPECT_EQ(gnNumEffects, 0);
    EXPECT_EQ(RMEFFECTS_getNext("flash", &cursor), nullptr);
}

TEST_F(RmEffects, BadLinesAreSkippedAndTheCountNeverPassesTheLinesRead) {
    // These lie on both sides of each length limit: a kind of 24 characters and a name of 26 are
    // kept, while 25 and 27 drop the line.
    const std::string kind25(25, 'k'), name27(27, 'n'), kind24(24, 'k'), name26(26, 'n');
    std::string text = EFFECTSWRITER_text(
        {line(kind25, "crowd", 1), line("flash", name27, 2), line(kind24, name26, 3), line("smoke", "a", 4)}, 1000000);
    // A line short of one value.
    text.insert(text.find("3. smoke"), "9. flag => x {1,2,3} {4,5,6} {7,8,9} {1,2,3}\n");
    parse(text);
    // Of five lines three drop out: the long kind, the long name and the one whose last group has
    // three values. The kept records close up, so smoke is record 1.
    ASSERT_EQ(gnNumEffects, 2);
    EXPECT_EQ(std::string(gpEffects[0].kind), kind24);
    EXPECT_EQ(std::string(gpEffects[0].name), name26);
    EXPECT_STREQ(gpEffects[1].kind, "smoke");

    // Fewer records are read than the lines hold when the count says so.
    parse(EFFECTSWRITER_text({line("flag", "a", 1), line("flag", "b", 2), line("flag", "c", 3)}, 2));
    EXPECT_EQ(gnNumEffects, 2);
    // Without the count line, or with a count of 0, nothing.
    for (const std::string &t : {std::string("effectsArray => (\n0. flag => a {1,2,3} {4,5,6} {7,8,9} {1,2,3,4}\n"),
                                 EFFECTSWRITER_text({line("flag", "a", 1)}, 0), std::string()}) {
        // Two records are still loaded when the first of these texts is parsed, so this also shows
        // that a parse without result discards the old table and leaves gpEffects null.
        parse(t);
        EXPECT_EQ(gnNumEffects, 0);
        EXPECT_EQ(gpEffects, nullptr);
    }
}

TEST_F(RmEffects, TheStadiumsFileIsLoadedByItsNumber) {
    gWVWorld = WVWORLD{};
    // Stadium 3 selects effcts03.dnt, with the number padded to two digits.
    gWVWorld.stadium.nWhichStadium = 3;
    rmtest::writeFile("data/effcts03.dnt", EFFECTSWRITER_text({line("godray", "a", 5), line("lightglow", "b", 6)}));
    RMEFFECTS_loadEffectsData();
    ASSERT_EQ(gnNumEffects, 2);
    EXPECT_STREQ(gpEffects[1].kind, "lightglow");
    // No file is written for stadium 4, and loading it must leave no record of stadium 3 behind.
    gWVWorld.stadium.nWhichStadium = 4;
    RMEFFECTS_loadEffectsData();
    EXPECT_EQ(gnNumEffects, 0);
}

TEST_F(RmEffects, TableSineAndCosine) {
    const float pi = 3.14159265f;
    // A quarter turn back wraps to three quarters of the table: 3072 = 0.75 * 4096, so one step is
    // 2 * pi / 4096, about 0.0015 radians.
    EXPECT_EQ(RMEFFECTSMATH_index(-pi / 2), 3072);
    EXPECT_FLOAT_EQ(RMEFFECTSMATH_fSin(-pi / 2), -1.0f);
    EXPECT_FLOAT_EQ(RMEFFECTSMATH_fSin(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(RMEFFECTSMATH_fSin(pi / 2), 1.0f);
    EXPECT_FLOAT_EQ(RMEFFECTSMATH_fCos(0.0f), 1.0f);
    EXPECT_NEAR(RMEFFECTSMATH_fCos(pi), -1.0f, 1e-6f);
    // An angle between two table entries can be off by up to one step, about 0.0015, hence the
    // tolerance of 2e-3.
    EXPECT_NEAR(RMEFFECTSMATH_fSin(2 * pi + 0.5f), std::sin(0.5f), 2e-3f);
    // Angles beyond the int range are reduced, not undefined.
    EXPECT_GE(RMEFFECTSMATH_index(1e30f), 0);
    // NaN fails every ordered comparison, so it needs a defined index of its own.
    EXPECT_EQ(RMEFFECTSMATH_index(NAN), 0);
}

TEST_F(RmEffects, TheProjectionAcceptsOnlyPointsInFrontAndNearTheScreen) {
    const float centre[2] = {320.0f, 224.0f};
    const COORD3 point = {0.0f, 0.0f, 0.5f};
    struct Case {
        const char *what;
        float w;  // the matrix's weight term
        float x;  // the point's x
        int32_t inView;
        float sx;
    } cases[] = {
        {"centre, depth 0.5", 1.0f, 0.0f, 1, 320.0f},
        {"behind the camera", -1.0f, 0.0f, 0, 320.0f},
        {"w = 0", 0.0f, 0.0f, 0, 320.0f},
        {"inside the right margin", 1.0f, 1.41f, 1, 320.0f * 2.41f},
        {"beyond the right margin", 1.0f, 1.43f, 0, 320.0f * 2.43f},
        {"inside the left margin", 1.0f, -1.21f, 1, 320.0f * -0.21f},
        {"beyond the left margin", 1.0f, -1.23f, 0, 320.0f * -0.23f},
    };
    // With w = 1 the screen x is 320 * (1 + x): x = 1.41 gives 771.2 and is in view, 1.43 gives
    // 777.6 and is not. On the left the limit lies between -67.2 and -73.6, so the two margins
    // differ.
    for (const Case &c : cases) {
        MATRIX4 m = identitymatrix4;
        // The other weight terms of the identity are zero, so m[15] alone is w for each point.
        m[15] = c.w;
        float out[2] = {-1.0f, -1.0f};
        const COORD3 p = {c.x, point.y, point.z};
        EXPECT_EQ(RMEFFECTSMATH_convert3DtoScr(&m, centre, &p, out), c.inView) << c.what;
        // The output is written for rejected points too, and for w = 0 it is the centre instead of
        // an infinity or NaN.
        EXPECT_NEAR(out[0], c.sx, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(out[1], 224.0f) << c.what;
    }
}

TEST_F(RmEffects, TheRandomSequenceRepeatsEveryHundredCalls) {
    // The sequence goes on from wherever earlier calls left it, so two full rounds are compared
    // instead of fixed values.
    std::vector<float> first;
    for (int32_t i = 0; i < 100; ++i) first.push_back(RMEFFECTSMATH_randomize());
    for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(RMEFFECTSMATH_randomize(), first[i]) << i;
    for (float v : first) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    // A constant would pass all the checks above.
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
