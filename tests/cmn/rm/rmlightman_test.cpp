// Match lighting: the irradiance text parser, the files chosen by lighting
// type and baked lighting, the rim column of the night types, and the
// coverage-map lookup at, inside and beyond the map's edges.
#include "cmn/src/rm/rmlightman.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/shape.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr_light.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tools/lib/lightingwriter.h"
#include "tools/lib/shapewriter.h"

namespace {

using Rows = std::array<std::array<float, 4>, 10>;

// Writes small lighting files, runs the module's init and compares what it holds with the numbers
// written. The parser is tested alone on strings; the remaining tests go through the fixture,
// which removes the files beforehand so that a test sees only its own. Init is run repeatedly
// within a test, so values from an earlier load must give way to the new file or to the defaults.
// Coverage tests then look up shadow values, where 0 is full light and 1 the darkest pixel.
Rows rowsFrom(float base) {
    Rows r{};
    // Each number tells its row and column: with base 1, row 2 is 3, 3.25, 3.5, 3.75. Quarters are
    // exact in binary, so they survive the trip through text.
    for (int32_t i = 0; i < 10; ++i) r[i] = {base + i, base + i + 0.25f, base + i + 0.5f, base + i + 0.75f};
    return r;
}

// Fills the whole block with one marker value, so that a cell the parser did not write can be
// recognised.
VEXO::Irradiance filled(float v) {
    VEXO::Irradiance out;
    for (auto &row : out.mRows)
        for (float &x : row) x = v;
    return out;
}

TEST(RmLightmanParse, LinesOfThreeOrFourNumbersAndTheStopAtAMissingSuffix) {
    const Rows rows = rowsFrom(1.0f);
    struct Case {
        const char *what;
        std::string text;
        int32_t rowsRead;
        std::array<float, 4> row2;  // expected row 2 after the parse
        float row9red;
    };
    // The last argument selects whether the fourth number of each row is written.
    const std::string four = LIGHTINGWRITER_irradiance(rows, 1), three = LIGHTINGWRITER_irradiance(rows, 0);
    // Row 2 written without the suffixes: its first number is taken, the rest
    // of it and the rows after keep what they held (9).
    std::string unsuffixed = four;
    {
        size_t line2 = 0;
        // Each pass moves just past the next newline, so two passes reach the start of row 2.
        for (int n = 0; n < 2; ++n) line2 = unsuffixed.find('\n', line2) + 1;
        const size_t end = unsuffixed.find('\n', line2);
        // The newline at end is left in place, so the rows after it remain separate lines.
        unsuffixed.replace(line2, end - line2, "-1.5, 2.5, 3.5,");
    }
    const Case cases[] = {
        {"four numbers", four, 10, {3.0f, 3.25f, 3.5f, 3.75f}, 10.0f},
        {"three numbers: the fourth is 0", three, 10, {3.0f, 3.25f, 3.5f, 0.0f}, 10.0f},
        {"no f suffix", unsuffixed, 2, {-1.5f, 9.0f, 9.0f, 9.0f}, 9.0f},
        {"two numbers", "1f, 2f,\n", 0, {9.0f, 9.0f, 9.0f, 9.0f}, 9.0f},
        {"empty", "", 0, {9.0f, 9.0f, 9.0f, 9.0f}, 9.0f},
    };
    for (const Case &c : cases) {
        // A fresh block for each case, or numbers from the previous text would pass for parsed
        // ones.
        VEXO::Irradiance out = filled(9.0f);
        // The count covers complete rows only: the unsuffixed text returns 2 although the first
        // number of row 2 was already stored.
        EXPECT_EQ(RMLIGHTMAN_parseIrradianceText(c.text.data(), static_cast<int32_t>(c.text.size()), &out), c.rowsRead)
            << c.what;
        for (int32_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(out.mRows[2][k], c.row2[k]) << c.what << " column " << k;
        EXPECT_FLOAT_EQ(out.mRows[9][0], c.row9red) << c.what;
    }
}

class RmLightman : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        gWVWorld = WVWORLD{};
        // Stadium 3 selects covmap03.fsh, the file that writeMap() writes.
        gWVWorld.stadium.nWhichStadium = 3;
        // The flag's x and z set the extent of the coverage map; the lookups below rely on 100 and
        // 400.
        gWVWorld.cornerFlags[0].position = {100.0f, 0.0f, 400.0f, 1.0f};
        SGR_enableBakedLighting(0);
        for (const char *f : {"data/baked.ini", "data/direct_od.ini", "data/direct_cn.ini", "data/irad_od0.dat",
                              "data/irad_od1.dat", "data/irad_cn0.dat", "data/irad_rn0.dat", "data/irad_rd0.dat",
                              "data/cmn/be/covmap03.fsh"})
            rmtest::removeFile(f);
    }
    void TearDown() override {
        RMLIGHTMAN_purge();
        // The switch belongs to the render layer and outlives the test, so it is turned off again
        // here.
        SGR_enableBakedLighting(0);
    }
    // Gives both sets the same grey, with red used for all three channels. The first direction has
    // length 5 on purpose, so that normalising it visibly yields 0.6 and 0.8; the other two are
    // already unit vectors.
    static std::string ini(float red) {
        LIGHTSET sets[2] = {};
        for (auto &s : sets) {
            for (auto &c : s.colour) c[0] = c[1] = c[2] = red;
            s.direction[0][0] = 3.0f;
            s.direction[0][1] = 4.0f;
            s.direction[1][1] = 1.0f;
            s.direction[2][2] = 1.0f;
        }
        return LIGHTINGWRITER_directional(sets);
    }
    void writeMap(int32_t w, int32_t h, const std::vector<uint8_t> &pixels) {
        std::vector<uint8_t> bytes;
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(LIGHTINGWRITER_coverageMap(w, h, pixels, bytes), 1);
        rmtest::writeFile("data/cmn/be/covmap03.fsh", std::string(bytes.begin(), bytes.end()));
    }
    // Looks up the shadow value at a ground point; the height is fixed at 0.
    static float at(float x, float z) {
        const COORD3 p = {x, 0.0f, z};
        return RMLIGHTMAN_interpLightShadowFromLightmap(&p);
    }
};

TEST_F(RmLightman, MissingFilesLeaveTheBuiltInDefaults) {
    RMLIGHTMAN_init();
    const RMLIGHTMAN &l = gRMLightman;
    EXPECT_FLOAT_EQ(l.irradiance[0].mRows[0][0], 1.083373f);
    EXPECT_FLOAT_EQ(l.irradiance[1].mRows[9][2], 0.75345f);
    EXPECT_FLOAT_EQ(l.colours[0][1].y, 1.0f);
    EXPECT_FLOAT_EQ(l.colours[1][3].x, 0.1f);
    EXPECT_FLOAT_EQ(l.directions[1][2].z, 1.0f);
    EXPECT_FLOAT_EQ(l.rimIrradiance[9], 0.375f);
    EXPECT_EQ(l.pCoverageMap, nullptr);
    // The sets reach the render layer's light model.
    EXPECT_FLOAT_EQ(gLightModel.irradiance[0].mRows[0][0], 1.083373f);
    EXPECT_FLOAT_EQ(gLightModel.directional[0].colour[0][0], 1.0f);
    // The fourth colour of a set arrives in the light model as its ambient term, hence the same
    // 0.1 as colours[1][3].
    EXPECT_FLOAT_EQ(gLightModel.directional[1].ambient[0], 0.1f);
}

TEST_F(RmLightman, BakedLightingReplacesTheDirectionalFileButNotTheIrradiance) {
    gWVWorld.nLightingType = 0;
    rmtest::writeFile("data/direct_od.ini", ini(0.25f));
    rmtest::writeFile("data/baked.ini", ini(0.75f));
    rmtest::writeFile("data/irad_od0.dat", LIGHTINGWRITER_irradiance(rowsFrom(5.0f), 0));
    // Both directional files exist in both passes, so the switch alone decides between 0.25 and
    // 0.75. The irradiance row stays at 5 + 1 = 6 either way.
    for (int32_t baked : {0, 1}) {
        SGR_enableBakedLighting(baked);
        RMLIGHTMAN_init();
        EXPECT_FLOAT_EQ(gRMLightman.colours[0][2].y, baked ? 0.75f : 0.25f);
        EXPECT_FLOAT_EQ(gRMLightman.colours[1][3].w, 1.0f);
        // Directions are normalised after reading.
        EXPECT_FLOAT_EQ(gRMLightman.directions[0][0].x, 0.6f);
        EXPECT_FLOAT_EQ(gRMLightman.directions[0][0].y, 0.8f);
        EXPECT_FLOAT_EQ(gRMLightman.irradiance[0].mRows[1][0], 6.0f) << "baked " << baked;
    }
}

// Types 3 and 5 empty the fourth column into rimIrradiance; type 2 keeps it in the matrix.
TEST_F(RmLightman, TheNightTypesMoveTheFourthColumnIntoTheRimIrradiance) {
    const struct {
        int32_t type;
        const char *file;
        bool rim;
    } cases[] = {{3, "data/irad_cn0.dat", true}, {5, "data/irad_rn0.dat", true}, {2, "data/irad_rd0.dat", false}};
    const Rows rows = rowsFrom(1.0f);
    for (const auto &c : cases) {
        gWVWorld.nLightingType = c.type;
        rmtest::writeFile(c.file, LIGHTINGWRITER_irradiance(rows, 1));
        RMLIGHTMAN_init();
        for (int32_t r = 0; r < 10; ++r) {
            EXPECT_FLOAT_EQ(gRMLightman.irradiance[0].mRows[r][3], c.rim ? 0.0f : rows[r][3]) << c.type;
            // Type 2 runs last, after two loads that filled the rim values, so it also shows that
            // init puts the defaults back: 0 except for 0.375 in row 9.
            const float rim = c.rim ? rows[r][3] : (r == 9 ? 0.375f : 0.0f);
            EXPECT_FLOAT_EQ(gRMLightman.rimIrradiance[r], rim) << c.type << " row " << r;
        }
        EXPECT_EQ(gLightModel.extraPresent[0], c.rim ? 1 : 0);
        // Only the file for set 0 is written, so set 1 has no rim data of its own.
        EXPECT_EQ(gLightModel.extraPresent[1], 0);
    }
}

TEST_F(RmLightman, CoverageInsideAndBeyondTheMapsEdges) {
    // Pixel (column c, row r) = 16 (4r + c): darkest 0 at (0, 0), brightest 240.
    std::vector<uint8_t> pixels(16);
    for (int32_t i = 0; i < 16; ++i) pixels[i] = static_cast<uint8_t>(16 * i);
    writeMap(4, 4, pixels);
    RMLIGHTMAN_init();
    ASSERT_NE(gRMLightman.pCoverageMap, nullptr);
    EXPECT_EQ(gRMLightman.nCoverageMin, 0);
    EXPECT_EQ(gRMLightman.nCoverageMax, 240);
    // Half-width 100 + 300, half-length 400: z = 100 is column 1, x = 100 row 2.
    auto shadow = [](int32_t column, int32_t row) { return 1.0f - 16.0f * (4 * row + column) / 240.0f; };
    const struct {
        float x, z;
        int32_t column, row;
    } cases[] = {
        {100.0f, 100.0f, 1, 2},    // inside
        {100.0f, 9000.0f, 0, 2},   // beyond the +z end: first column
        {100.0f, -9000.0f, 3, 2},  // beyond the -z end: last column
        {-9000.0f, 100.0f, 1, 0},  // beyond -x: first row
        {9000.0f, 100.0f, 1, 3},   // beyond +x: last row
        {9000.0f, -9000.0f, 3, 3},
    };
    for (const auto &c : cases) EXPECT_FLOAT_EQ(at(c.x, c.z), shadow(c.column, c.row)) << c.x << ", " << c.z;

    // The light-tuning sphere turns a tenth a call and reads its position.
    auto &sphere = gWVWorld.lighting.lightTuneSphere;
    // Starting from zeros, the scale of 20 found below can only come from the update; elements 12
    // and 14 are the x and z it must keep.
    sphere.transform = MATRIX4{};
    sphere.transform[12] = 100.0f;
    sphere.transform[14] = 100.0f;
    RMLIGHTMAN_updateSphere(nullptr);
    EXPECT_FLOAT_EQ(sphere.fLightInterpolateValue, shadow(1, 2));
    // A tenth of a turn is 36 degrees, so this element is about 16.18. The turn is about the y
    // axis, which leaves element 5 at the plain scale.
    EXPECT_NEAR(sphere.transform[0], 20.0f * std::cos(2.0f * 3.14159265f * 0.1f), 1e-3f);
    EXPECT_FLOAT_EQ(sphere.transform[5], 20.0f);
    EXPECT_FLOAT_EQ(sphere.transform[12], 100.0f);
    EXPECT_FLOAT_EQ(sphere.transform[14], 100.0f);
}

TEST_F(RmLightman, MapsThatCannotGiveAShadowValueGiveFullLight) {
    // No map for the stadium.
    RMLIGHTMAN_init();
    EXPECT_EQ(at(0.0f, 0.0f), 0.0f);
    // A flat map has no range.
    writeMap(4, 4, std::vector<uint8_t>(16, 77));
    RMLIGHTMAN_init();
    // The map did load, so the zeros below come from its missing range: lowest and highest are
    // both 77, and dividing by their difference would fail.
    ASSERT_NE(gRMLightman.pCoverageMap, nullptr);
    EXPECT_EQ(at(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(at(-500.0f, 700.0f), 0.0f);
    // A 32-bit map is not read as one.
    SHAPEFILEDESC file;
    SHAPEIMAGE image;
    image.name = "cov";
    image.type = 5;
    image.w = image.h = 4;
    // Four bytes for each of the 16 pixels.
    for (int32_t i = 0; i < 64; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 4));
    file.shapes.push_back(image);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SHAPEWRITER_build(file, bytes), 1);
    rmtest::writeFile("data/cmn/be/covmap03.fsh", std::string(bytes.begin(), bytes.end()));
    RMLIGHTMAN_init();
    // The flat map was loaded just before, so init must also drop the old pointer when the new
    // file is refused.
    EXPECT_EQ(gRMLightman.pCoverageMap, nullptr);
    EXPECT_EQ(at(0.0f, 0.0f), 0.0f);
    // A damaged file neither.
    rmtest::writeFile("data/cmn/be/covmap03.fsh", std::string(bytes.begin(), bytes.begin() + 30));
    RMLIGHTMAN_init();
    EXPECT_EQ(gRMLightman.pCoverageMap, nullptr);
}

}  // namespace
