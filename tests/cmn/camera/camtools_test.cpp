// The camera library and scripts: files from the camera writer, name
// variants and the cache, the library cameras' views, the spline player,
// the shake, and files that do not hold what they claim.
#include "cmn/src/camera/camtools.h"

#include <cmath>
#include <cstring>
#include <string>

#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/camera/camfixture.h"
#include "tests/support/printlines.h"

namespace {

using P3 = std::array<float, 3>;

// Copies a view's C array into a std::array, so that EXPECT_EQ compares three components by value
// where plain arrays would compare as addresses.
P3 pos(const CAM_VIEW *v) { return {v->pos[0], v->pos[1], v->pos[2]}; }
P3 tgt(const CAM_VIEW *v) { return {v->target[0], v->target[1], v->target[2]}; }

// A 2 x 2 grid over x 0..100, z 0..200: record (x, z) holds position
// (10 + x, 20 + z, 30), target (x, 0, z), field of view 8192 (pi / 4) and
// roll 0.
CAMW_CAMERA grid(uint32_t absolute) {
    CAMW_CAMERA c;
    c.name = "Grid";
    c.type = 2;
    c.pitchLoD = -60;
    c.data.absolute = absolute;
    c.data.tableCount = 2;
    c.data.xs = {0, 100};
    c.data.zs = {0, 200};
    // The outer loop runs over z, so records lie row by row: (x 0, z 0), (100, 0), (0, 200), (100,
    // 200). The index of a record is 2 * zi + xi, and swapping the loops would exchange the second
    // and third records.
    for (int16_t z : {0, 200})
        for (int16_t x : {0, 100})
            c.data.grid.push_back({static_cast<int16_t>(10 + x), static_cast<int16_t>(20 + z), 30, x, 0, z, 8192, 0});
    return c;
}

CAMW_CAMERA named(const char *name) { return CAMFIX_fixed(name, {0, 100, -500}); }

// Adds capture of printed lines to the camera fixture, so that a test can check the warnings as
// well as the return values.
class Tools : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        PRINTLINES_start();
    }
    // Looks the name up and evaluates that camera for the focus. The pointer leads to a result
    // that later calls reuse, so read what you need from one view before asking for the next.
    static const CAM_VIEW *at(const char *name, P3 focus) {
        return CAMTOOLS_getLibraryPosition(CAMTOOLS_getLibraryIndex(name), focus.data());
    }
    // Searches the captured lines that start with "CAMERA:" for a fragment, so a test depends on a
    // few words of a warning and not on its full wording.
    static bool warned(const char *text) {
        for (const std::string &line : PRINTLINES_starting("CAMERA:"))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Tools, AWrittenLibraryHoldsEveryRecordKind) {
    CAMW_CAMERA cinema;
    cinema.name = "Cinema";
    cinema.type = 1;
    cinema.pitchLoD = -20;
    cinema.cinema.position = {0, 0, -400};
    cinema.cinema.fixedSize = 1;
    cinema.cinema.size = 400;
    cinema.cinema.vertical = cinema.cinema.horizontal = -1;  // centred
    useLibrary({CAMFIX_fixed("Fixed", {}, 0, 0.5f, -40), cinema, grid(1)});
    EXPECT_EQ(CAMTOOLS_getLibraryCount(), 3);
    EXPECT_STREQ(CAMTOOLS_getLibraryName(2), "Grid");
    EXPECT_EQ(CAMTOOLS_getLibraryName(3), nullptr);
    EXPECT_EQ(CAMTOOLS_getLibraryPitchLoD(1), -20);
    // The indices just outside 0..2 on both sides give the default of -130, a value that none of
    // the three cameras uses.
    EXPECT_EQ(CAMTOOLS_getLibraryPitchLoD(-1), -130);
    EXPECT_EQ(CAMTOOLS_getLibraryPitchLoD(3), -130);
    // A fixed camera with both flags clear and no offset sits on the focus.
    const CAM_VIEW *v = at("Fixed", {5, 6, 7});
    EXPECT_EQ(pos(v), (P3{5, 6, 7}));
    EXPECT_EQ(tgt(v), (P3{5, 6, 7}));
    EXPECT_EQ(v->heading, 0.0f);
    // Position and target coincide here, so there is no direction to derive angles from; the
    // expected answer is heading 0 and a pitch of pi / 2, not a NaN.
    EXPECT_FLOAT_EQ(v->pitch, 1.5707964f);
    // A cinema camera frames a subject of 400 at 400 units in 2 atan(1/2).
    v = at("Cinema", {0, 0, 0});
    // Half the subject is 200 at a depth of 400, which gives atan(200 / 400) for each half of the
    // angle, about 0.927 in all.
    EXPECT_NEAR(v->fov, 2 * std::atan(0.5f), 1e-5f);
    EXPECT_NEAR(v->target[2], 0.0f, 1e-3f);
    // An unknown name leaves the last result in place.
    EXPECT_EQ(at("Nobody", {1, 1, 1}), v);
    EXPECT_NEAR(v->fov, 2 * std::atan(0.5f), 1e-5f);
}

TEST_F(Tools, TheDataDrivenGridInterpolatesBilinearlyAndClampsAtItsEdges) {
    useLibrary({grid(1)});
    // At (50, 100) the four records weigh a quarter each, giving x = (10 + 110) / 2 = 60 and y =
    // (20 + 220) / 2 = 120. At (25, 0) the weights along x are 3/4 and 1/4, so x = 7.5 + 27.5 =
    // 35.
    const struct {
        P3 focus, position, target;
    } rows[] = {
        {{0, 0, 0}, {10, 20, 30}, {0, 0, 0}},
        {{100, 0, 200}, {110, 220, 30}, {100, 0, 200}},
        {{50, 0, 100}, {60, 120, 30}, {50, 0, 100}},
        {{25, 0, 0}, {35, 20, 30}, {25, 0, 0}},
        {{-10, 0, 500}, {10, 220, 30}, {0, 0, 200}},  // outside: one record alone
        {{-10, 228, 500}, {10, 220, 30}, {0, 30, 200}},  // a high focus raises the target
    };
    for (const auto &r : rows) {
        const CAM_VIEW *v = at("Grid", r.focus);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v->pos[i], r.position[i], 1e-3f) << r.focus[0] << "," << r.focus[2];
            EXPECT_NEAR(v->target[i], r.target[i], 1e-3f) << r.focus[0] << "," << r.focus[2];
        }
        // The four records share one field of view, so interpolation has to return it unchanged at
        // each focus, inside the grid or outside.
        EXPECT_NEAR(v->fov, 3.1415927f / 4, 1e-6f);
    }
    // Relative grids add the focus's x and z, not its height.
    useLibrary({grid(0)});
    const CAM_VIEW *v = at("Grid", {0, 50, 0});
    EXPECT_EQ(pos(v), (P3{10, 20, 30}));
    // The record at this corner holds (110, 220, 30). Adding the focus's x of 100 and z of 200
    // gives (210, 220, 230); y would be 270 if the focus's height of 50 were added too.
    v = at("Grid", {100, 50, 200});
    EXPECT_EQ(pos(v), (P3{210, 220, 230}));
}

TEST_F(Tools, NamesTakeTheirStadiumVariant) {
    useLibrary({named("Player Pos"), named("Player Pos SS"), named("Player Pos WF"), named("End Dynamic Pos"),
                named("End Dynamic Pos GSO"), named("R Cam04a ES"), named("R Cam04a ES WF")});
    // The expected suffixes are SS for stadiums 9 and 10, WF for 17 and GSO for 18 and 54. Where
    // the library has no such variant the plain name answers, as for "R Cam04a ES" in stadium 9.
    const struct {
        int32_t stadium;
        const char *name;
        int32_t index;
    } rows[] = {{9, "Player Pos", 1},      {10, "Player Pos", 1},      {17, "Player Pos", 2},
                {3, "Player Pos", 0},      {18, "End Dynamic Pos", 4}, {54, "End Dynamic Pos", 4},
                {3, "End Dynamic Pos", 3}, {17, "R Cam04a ES", 6},     {9, "R Cam04a ES", 5}};
    for (const auto &r : rows) {
        gWVWorld.stadium.nWhichStadium = r.stadium;
        // "Player Pos" is asked for under several stadiums with the same library loaded, so an
        // answer remembered for one stadium must not be given for another.
        EXPECT_EQ(CAMTOOLS_getLibraryIndex(r.name), r.index) << r.stadium << " " << r.name;
    }
    // The stadium is a global that outlives the test, so it goes back to 0.
    gWVWorld.stadium.nWhichStadium = 0;
    EXPECT_EQ(CAMTOOLS_getLibraryIndex(nullptr), -1);
}

TEST_F(Tools, TheNameCacheOnlySavesLookups) {
    useLibrary({named("A"), named("B"), named("C")});
    // The first round fills the cache and the later ones may be answered from it. Hits and the
    // miss on "D" must read the same in each round.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(CAMTOOLS_getLibraryIndex("A"), 0);
        EXPECT_EQ(CAMTOOLS_getLibraryIndex("B"), 1);
        EXPECT_EQ(CAMTOOLS_getLibraryIndex("C"), 2);
        EXPECT_EQ(CAMTOOLS_getLibraryIndex("D"), -1);
    }
    // A name longer than a cache slot is answered without being cached.
    const std::string longName(200, 'x');
    EXPECT_EQ(CAMTOOLS_getLibraryIndex(longName.c_str()), -1);
    // Asked again after the overlong name, to show that the lookup left the entries for short
    // names intact.
    EXPECT_EQ(CAMTOOLS_getLibraryIndex("A"), 0);
}

// Byte surgery on written images that claim more than they hold.
TEST_F(Tools, FilesThatDoNotHoldWhatTheyClaimAreRefused) {
    const std::vector<uint8_t> good = CAMWRITER_buildLibrary({named("A"), grid(1)});
    const std::vector<uint8_t> scripts = CAMWRITER_buildScripts({{"DEFAULT", 1, 0, 0, {{0, 1, {}}}}});
    // Takes the image by value and overwrites four bytes at an offset, lowest byte first, so each
    // row damages its own copy and the good image stays whole.
    auto put = [](std::vector<uint8_t> img, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) img[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return img;
    };
    // A 16-byte header comes first, then camera A with an 80-byte head and a 40-byte tail, so the
    // grid's head starts at 136 and its tail at 216. The patch offsets below rest on these sizes.
    const size_t second = 16 + 80 + 40, gridTail = second + 80;
    std::vector<uint8_t> longName = good;
    // Fills the whole 64-byte name field of the first record, leaving no terminating zero within
    // it.
    std::memset(longName.data() + 16, 'n', 64);
    // Each row breaks one thing and names the warning expected for it. The roll value is finite,
    // about 1.7e38, so a test for NaN and infinity alone would let it through; the range has to be
    // checked as well.
    const struct {
        const char *what;
        std::vector<uint8_t> image;
        bool library;
        const char *message;
    } rows[] = {
        {"truncated record", std::vector<uint8_t>(good.begin(), good.end() - 20), true, "past the end"},
        {"cut head", std::vector<uint8_t>(good.begin(), good.begin() + second + 30), true, "cut short"},
        {"count", put(good, 8, 100000), true, "more than it can hold"},
        {"header", put(good, 0, 200), true, "header"},
        {"grid past its tail", put(good, gridTail + 16, 5000), true, "does not hold it"},
        {"no grid", put(good, gridTail + 20, 0), true, "does not hold it"},
        {"short fixed tail", put(good, 16 + 68, 8), true, "does not hold it"},
        {"long name", longName, true, "without an end"},
        {"script steps", put(scripts, 16 + 8, 7), false, "past the end"},
        {"script name", put(scripts, 16, 4000), false, "does not hold a name"},
        {"empty", {}, true, "too short"},
        // Values the trigonometry cannot take (found by fuzzing).
        {"fov not a number", put(good, 16 + 80 + 36, 0x7FC00000u), true, "out of range"},
        {"huge roll", put(good, 16 + 80 + 32, 0x7F000000u), true, "out of range"},
        {"script value", put(scripts, 16 + 28 + 8 + 8 + 24, 0x7F800000u), false, "out of range"},
    };
    for (const auto &r : rows) {
        // Capture starts afresh for each row, because several rows expect the same message and an
        // earlier warning must not count for a later row.
        PRINTLINES_start();
        const int32_t size = static_cast<int32_t>(r.image.size());
        if (r.library) {
            EXPECT_EQ(CAMTOOLS_setLibraryImage(r.image.data(), size), 0) << r.what;
            // A refused image must leave a count of 0, not the records that were read before the
            // bad one.
            EXPECT_EQ(CAMTOOLS_getLibraryCount(), 0) << r.what;
        } else {
            EXPECT_EQ(CAMTOOLS_setScriptImage(r.image.data(), size), 0) << r.what;
            EXPECT_EQ(CAMTOOLS_getScriptCount(), 0) << r.what;
        }
        EXPECT_TRUE(warned(r.message)) << r.what;
    }
    // The unpatched images load, which shows that the rows above fail through their patches and
    // that a refusal does not block a later load.
    EXPECT_EQ(CAMTOOLS_setLibraryImage(good.data(), static_cast<int32_t>(good.size())), 1);
    EXPECT_EQ(CAMTOOLS_setScriptImage(scripts.data(), static_cast<int32_t>(scripts.size())), 1);
}

// Channel c keyed alone: value[c] = v.
CAMW_STEP key(float t, int channel, float v) {
    CAMW_STEP s;
    s.time = t;
    // The mask says which channels a step keys, one bit each, so channel 8 gives 0x100. Channels
    // whose bit is clear get no key from this step, whatever their value holds.
    s.mask = 1u << channel;
    s.value[channel] = v;
    return s;
}

TEST_F(Tools, ScriptsResolveByNameAndFallBackToDefault) {
    CAMW_STEP first;
    // Channels 0 and 2 hold the same pair as 3 and 5, so position and target coincide and the
    // script has no direction of its own.
    first.mask = 0x2D;  // channels 0, 2, 3, 5
    first.value = {10, 0, 20, 10, 0, 20, 0, 0, 0};
    CAMW_STEP apart;
    apart.mask = 0x2D;
    apart.value = {10, 0, 20, 0, 0, 0, 0, 0, 0};
    // "Apart" starts with the step that has a direction and follows with the one that has none, so
    // a heading taken from the wrong step would show.
    useScripts({{"DEFAULT", 2, 0, 0, {first}}, {"Apart", 3, 0, 0, {apart, first}}});
    EXPECT_EQ(CAMTOOLS_getScriptCount(), 2);
    EXPECT_EQ(CAMTOOLS_scriptExists("Apart"), 1);
    EXPECT_EQ(CAMTOOLS_scriptExists("Missing"), 0);
    // The lookup falls back to DEFAULT for an unknown name, so a returned script does not prove
    // that the name exists; scriptExists tells the two apart.
    EXPECT_STREQ(CAMTOOLS_getSplineScript("Missing")->name, "DEFAULT");
    EXPECT_STREQ(CAMTOOLS_getScriptName(1), "Apart");
    float heading = 0, duration = 0;
    CAMTOOLS_getInitialScriptDetails("DEFAULT", 0, &heading, &duration, 0.5f);
    // Without a direction the heading is the base heading of 0.5 plus half a turn.
    EXPECT_FLOAT_EQ(heading, 0.5f + 3.1415927f);
    EXPECT_EQ(duration, 2.0f);
    CAMTOOLS_getInitialScriptDetails("Apart", 0, &heading, &duration, 0.5f);
    // From position to target channel 0 falls by 10 and channel 2 by 20, and the angle is
    // atan2(20, -10), about 2.034, so the heading is about -1.534. The mirrored call below flips
    // the sign of the 20.
    EXPECT_NEAR(heading, 0.5f - std::atan2(20.0f, -10.0f), 1e-5f);
    EXPECT_EQ(duration, 3.0f);
    CAMTOOLS_getInitialScriptDetails("Apart", 1, &heading, nullptr, 0.0f);
    EXPECT_NEAR(heading, -std::atan2(-20.0f, -10.0f), 1e-5f);
}

// Height channel 1 at t, heading 0, origin 0.
float height(float t) { return CAMTOOLS_getScriptPosition(nullptr, nullptr, nullptr, t)->pos[1]; }

TEST_F(Tools, TheSplinePassesItsKeysSmoothlyAndHoldsAfterTheEnd) {
    const float times[] = {0, 1, 2, 3}, values[] = {10, 30, 20, 50};
    CAMW_SCRIPT s{"Climb", 3, 0, 1, {}};
    for (int i = 0; i < 4; ++i) s.steps.push_back(key(times[i], 1, values[i]));
    // Time steps back from 3 to 0 here. That is allowed because keys need rising times within
    // their own channel, not across the whole script.
    s.steps.push_back(key(0, 2, 40));
    s.steps.push_back(key(3, 8, 0.5f));
    useScripts({s});
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(CAMTOOLS_loadScript("Climb", origin, 0, 0, 0, 0, 0, 1), 3.0f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(height(times[i]), values[i], 1e-3f) << times[i];
    // Second differences meet at the inner knots.
    const float h = 0.02f;
    for (float k : {1.0f, 2.0f}) {
        // Both estimates use points on one side of the knot only, so a jump in curvature would
        // show. Dividing by h * h magnifies rounding 2500 times and the estimates are centred 2h
        // apart, hence the loose tolerance.
        const float left = (height(k) - 2 * height(k - h) + height(k - 2 * h)) / (h * h);
        const float right = (height(k + 2 * h) - 2 * height(k + h) + height(k)) / (h * h);
        EXPECT_NEAR(left, right, 0.05f * std::fabs(left) + 2.0f) << k;
    }
    EXPECT_EQ(height(5), height(3));
    float rate = 0;
    // Channel 8 comes back as the rate, and its single key at time 3 supplies the 0.5.
    CAMTOOLS_getScriptPosition(&rate, nullptr, nullptr, 3);
    EXPECT_FLOAT_EQ(rate, 0.5f);
    // Channel 2 lays the position along -x; mirrored it is negated.
    EXPECT_FLOAT_EQ(CAMTOOLS_getScriptPosition(nullptr, nullptr, nullptr, 1)->pos[0], -40);
    CAMTOOLS_loadScript("Climb", origin, 1, 0, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(CAMTOOLS_getScriptPosition(nullptr, nullptr, nullptr, 1)->pos[0], 40);
    // A channel without keys is 0; the height scale applies to channel 1.
    CAMTOOLS_loadScript("Climb", origin, 0, 0, 0, 0, 0, 2);
    EXPECT_NEAR(height(1), 60, 1e-3f);
    EXPECT_EQ(CAMTOOLS_getScriptPosition(nullptr, nullptr, nullptr, 1)->pos[2], 0.0f);
}

TEST_F(Tools, KeysOfEqualTimeAndATenthKeyAreDroppedWithAWarning) {
    // Two keys share time 1, which would make a segment of zero length. The first of them stays,
    // so the height there is 9 and not 70.
    CAMW_SCRIPT twice{"Twice", 2, 0, 1, {key(0, 1, 5), key(1, 1, 9), key(1, 1, 70), key(2, 1, 5)}};
    CAMW_SCRIPT many{"Many", 10, 0, 1, {}};
    for (int i = 0; i < 10; ++i) many.steps.push_back(key(static_cast<float>(i), 1, static_cast<float>(i * i)));
    useScripts({twice, many});
    const float origin[3] = {0, 0, 0};
    CAMTOOLS_loadScript("Twice", origin, 0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(warned("not after the one before"));
    for (float t : {0.5f, 1.0f, 1.5f}) EXPECT_TRUE(std::isfinite(height(t))) << t;
    EXPECT_NEAR(height(1), 9, 1e-3f);
    CAMTOOLS_loadScript("Many", origin, 0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(warned("more than 9 keys"));
    // The ninth key, at time 8 with 8 * 8 = 64, is the last one kept; the one at time 9 is
    // dropped.
    EXPECT_NEAR(height(8), 64, 1e-3f);
}

TEST_F(Tools, TheBlendCubicLeavesTheCameraFlatAndMeetsTheSpline) {
    CAMW_SCRIPT s{"Rise", 2, 40, 0, {key(0, 1, 100), key(1, 1, 200), key(2, 1, 150)}};
    useScripts({s});
    // The blend starts from the camera's present view, so this is filled in before the script is
    // loaded. At time 10 the height is then 20 and not the first key's 100.
    camData.positionView = CAM_VIEW{};
    camData.positionView.pos[1] = 20;
    camData.positionView.fov = 0.7f;
    const float origin[3] = {0, 0, 0};
    CAMTOOLS_loadScript("Rise", origin, 0, 1, 10, 0, 0, 1);
    // Both start at -1, so that the zeros checked below prove the call wrote them.
    int32_t shake = -1;
    float blend = -1;
    const CAM_VIEW *v = CAMTOOLS_getScriptPosition(nullptr, &shake, &blend, 10);
    EXPECT_FLOAT_EQ(v->pos[1], 20);
    EXPECT_FLOAT_EQ(v->fov, 0.7f);
    EXPECT_EQ(shake, 0);
    EXPECT_EQ(blend, 0.0f);
    // Slope 0 at the start: the rise grows with the square of the time.
    const float e = 0.01f;
    // For a rise of c * t * t, doubling the time gives (2e)^2 / e^2 = 4, while a start with a
    // slope would give about 2. The tolerance leaves room for the cubic term.
    EXPECT_NEAR((height(10 + 2 * e) - height(10)) / (height(10 + e) - height(10)), 4.0f, 0.3f);
    // Value and slope meet the spline's where the height's blend ends.
    const float T = 10.3f, f = 1e-4f;
    EXPECT_NEAR(height(T - f), height(T + f), 0.05f);
    // Each slope is measured wholly on its own side of T. Floats near 10.3 are about 1e-6 apart, a
    // hundredth of f, so the slopes are coarse and the tolerance is wide.
    const float before = (height(T - f) - height(T - 2 * f)) / f, after = (height(T + 2 * f) - height(T + f)) / f;
    EXPECT_NEAR(before, after, 1.5f);
    CAMTOOLS_getScriptPosition(nullptr, &shake, &blend, 10.15f);
    // The shake grows with the blend: half of the script's 40 is 20 when the blend stands at 0.5.
    EXPECT_NEAR(shake, 20, 1);
    EXPECT_NEAR(blend, 0.5f, 1e-4f);
}

TEST_F(Tools, MadeSplinesPassTheirViews) {
    CAM_VIEW views[3] = {};
    for (int i = 0; i < 3; ++i) {
        views[i].pos[0] = 100.0f * static_cast<float>(i);
        views[i].pos[1] = 50;
        views[i].pos[2] = -30.0f * static_cast<float>(i);
        views[i].fov = 0.5f;
    }
    const int32_t times[3] = {0, 2, 4};
    CAMTOOLS_makeSpline(views, times, 3);
    const CAM_VIEW *v = CAMTOOLS_getPointOnSpline(2);
    EXPECT_NEAR(v->pos[0], 100, 1e-3f);
    EXPECT_NEAR(v->pos[2], -30, 1e-3f);
    // Time 9 lies past the last view's time of 4, so the spline holds the last view, whose x is
    // 200.
    EXPECT_NEAR(CAMTOOLS_getPointOnSpline(9)->pos[0], 200, 1e-3f);
}

TEST_F(Tools, TheFreeMoverKeepsItsLimits) {
    CAMX_moveFree(0, 20000, -20000);
    // The steps are large enough to run past each end of the ranges, so the results are the limits
    // themselves: 1000 to 16383 for setting 22 and 1450 to 16384 for setting 23.
    EXPECT_EQ(CAM_getSetting(22), 16383);
    EXPECT_EQ(CAM_getSetting(23), 1450);
    CAMX_moveFree(5, -40000, 40000);
    EXPECT_EQ(CAM_getSetting(21), 5);
    EXPECT_EQ(CAM_getSetting(22), 1000);
    EXPECT_EQ(CAM_getSetting(23), 16384);
}

TEST_F(Tools, FocalDistancesAreDepthsInFrontOfTheCamera) {
    const float behind[3] = {1, 2, -7};
    // Only the z part counts, with its sign dropped; the straight distance of this point from the
    // origin would be about 7.35.
    EXPECT_EQ(CAMX_getFocalDistance(behind), 7.0f);  // the depth's size
    EXPECT_EQ(CAMX_getFocalDistancePlayer(nullptr), 0.0f);
}

TEST_F(Tools, TheShakeIsRepeatableAndLeavesTheSimulationsSourceAlone) {
    uint32_t before[6], after[6];
    seedsimrand(99);
    simrand_getState(before);
    auto shaken = [](uint32_t seed) {
        CAM_seedRandom(seed);
        // The shake carries state from call to call, so the seed, this state and the field of view
        // are all set again. Otherwise the second run would start where the first one ended.
        std::memset(camData.shake, 0, sizeof camData.shake);
        camData.positionView.fov = 0.6f;
        CAM_VIEW v{{0, 100, -500}, {0, 0, 0}, 0.6f, 0, 0, 0};
        CAMTOOLS_fillHeadingPitch(&v);
        // The flag is set on the first of the 30 calls only, and each call works on the view the
        // previous one left.
        for (int i = 0; i < 30; ++i) CAMTOOLS_applyDrunkenFactor(&v, i == 0, 50);
        return v;
    };
    const CAM_VIEW a = shaken(7), b = shaken(7);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // The unshaken view looks along +z with a heading of pi. Without this check two runs that
    // shook nothing would also compare equal.
    EXPECT_NE(a.heading, 3.1415927f);
    // The target stays at its distance.
    const float dx = a.target[0] - a.pos[0], dy = a.target[1] - a.pos[1], dz = a.target[2] - a.pos[2];
    // The shake may turn the view but not stretch it: after 30 steps the distance is still about
    // 509.9, within what rounding adds up to.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), std::sqrt(100.0f * 100 + 500 * 500), 0.05f);
    simrand_getState(after);
    // The six words of the simulation's generator are unchanged after both runs, so the shake
    // draws from a source of its own and cannot alter the course of a match.
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

}  // namespace
