// The ball tables: the rebuild by test kicks, the flight-time lookup, and
// the load mode with its image file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include "cmn/src/ai/ball/balltables.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ball/ballenv.h"

namespace {

std::vector<uint8_t> image() {
    const uint8_t *p = reinterpret_cast<const uint8_t *>(&BallTables);
    return {p, p + BALLTABLES_BYTES};
}

std::vector<uint8_t> readFile(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

class BallTablesTest : public BallTest {
protected:
    void TearDown() override { BALL_forgetLoadedTables(); }
    std::string imagePath() const { return runner.root() + "/data/cmn/be/balltab.bin"; }
};

TEST_F(BallTablesTest, RebuildGivesTheFixedEntriesAndFilledPassTables) {
    const BALLTABLES &t = BallTables;
    EXPECT_EQ(t.distance[0], 0xFFFF);
    EXPECT_EQ(t.distance[1], 65535);
    EXPECT_EQ(t.offset[0], 0);
    for (int32_t i = 2; i < BALLTABLE_TICKS; ++i) ASSERT_LE(t.distance[i], t.distance[i - 1]) << i;
    EXPECT_LT(t.distance[479], t.distance[2]);
    for (int32_t n = 0; n < BALLTABLE_PASSES; ++n) {
        const BALLPASSENTRY *pass = t.pass[n];
        int32_t first = 0;
        while (first < BALLTABLE_PASSENTRIES && pass[first].key < 0) ++first;
        ASSERT_LT(first, BALLTABLE_PASSENTRIES) << "table " << n << " is empty";
        EXPECT_GT(first, 0) << n;  // no flight starts rolling or bounces at once
        int32_t last = first;
        while (last + 1 < BALLTABLE_PASSENTRIES && pass[last + 1].key >= 0) ++last;
        for (int32_t i = last + 1; i < BALLTABLE_PASSENTRIES; ++i) EXPECT_EQ(pass[i].key, -1) << n << " " << i;
        for (int32_t i = first; i <= last; ++i) {
            ASSERT_EQ(pass[i].key, i) << n;
            if (i > first) { EXPECT_GE(pass[i].launch, pass[i - 1].launch) << n << " " << i; }
        }
        // The flat part of the first bounce's flight and its curl.
        EXPECT_GT(pass[first].straight, 0) << n;
        EXPECT_NE(pass[first].curlAngle, 0) << n;
        if (n == 0) { EXPECT_EQ(last, BALLTABLE_PASSENTRIES - 1); }  // ground table gaps run to its end
    }
    // The rebuild leaves the ball at the origin.
    EXPECT_EQ(Ball.pos[0], 0);
    EXPECT_EQ(Ball.pos[2], 0);
}

TEST_F(BallTablesTest, RebuildIsRepeatable) {
    BALL_calculateTables();
    const std::vector<uint8_t> first = image();
    std::memset(&BallTables, 0x5A, sizeof BallTables);
    Ball.forecast.ring[7].x = 12345;  // whatever the ball did before
    BALL_calculateTables();
    EXPECT_EQ(image(), first);
}

TEST_F(BallTablesTest, TargetTimeLookup) {
    const uint16_t *d = BallTables.distance;
    const int32_t distance = 1000 * FX;
    // The speed whose quotient by the distance is exactly entry t.
    auto speedFor = [&](int32_t q) { return static_cast<int32_t>((static_cast<int64_t>(q) * distance) >> 16); };
    EXPECT_EQ(BALL_calcTargetTime(distance, 2000 * FX), 1);
    EXPECT_EQ(BALL_calcTargetTime(distance, 1), 479);
    EXPECT_EQ(BALL_calcTargetTime(0, 5 * FX), 1);  // the ball's own spot
    for (int32_t t : {1, 2, 17, 90, 240, 301, 478, 479}) {
        const int32_t s = speedFor(d[t]);
        // On a run of equal entries the search may stop on any of them.
        const bool unique = d[t - 1] != d[t] && (t == 479 || d[t + 1] != d[t]);
        ASSERT_EQ(fixeddiv(s, distance), d[t]);
        const int32_t got = BALL_calcTargetTime(distance, s);
        if (unique) { EXPECT_EQ(got, t); }
        else EXPECT_EQ(d[got], d[t]) << t;
    }
}

TEST_F(BallTablesTest, LoadModeReadsTheImageOnceWhateverTheWeather) {
    std::vector<uint8_t> stored = image();
    stored[100] ^= 0xFF;  // recognisably the file's
    writeFile(imagePath(), stored);
    VAR_setInt("REBUILD_BALL_TABLES", 0);
    BALL_calculateTables();
    EXPECT_EQ(image(), stored);
    Ball.airResXZ = 0.02f;
    BALL_resetWeather(&Ball, 1);
    EXPECT_EQ(image(), stored);
}

TEST_F(BallTablesTest, LoadModeComputesWhenTheImageHasTheWrongSize) {
    BALL_calculateTables();
    const std::vector<uint8_t> computed = image();
    for (int32_t size : {BALLTABLES_BYTES - 1, BALLTABLES_BYTES + 4, 16}) {
        writeFile(imagePath(), std::vector<uint8_t>(static_cast<size_t>(size), 0xEE));
        std::memset(&BallTables, 0, sizeof BallTables);
        VAR_setInt("REBUILD_BALL_TABLES", -1);
        BALL_calculateTables();
        EXPECT_EQ(image(), computed) << size;
    }
}

TEST_F(BallTablesTest, DeveloperRebuildWritesAnImageThatLoadsBack) {
    VAR_setInt("REBUILD_BALL_TABLES", 2);
    BALL_calculateTables();  // no output folder: nothing is written anywhere
    EXPECT_TRUE(readFile(imagePath()).empty());
    mkdir((runner.root() + "/devout").c_str(), 0777);
    VAR_setString("BALL_TABLES_OUTPUT_FOLDER", "host0:devout");
    BALL_calculateTables();
    const std::vector<uint8_t> written = readFile(runner.root() + "/devout/balltab.bin");
    EXPECT_EQ(written, image());
    EXPECT_TRUE(readFile(imagePath()).empty());
    // That file as the game's image loads bit for bit.
    writeFile(imagePath(), written);
    std::memset(&BallTables, 0, sizeof BallTables);
    VAR_setInt("REBUILD_BALL_TABLES", 0);
    BALL_calculateTables();
    EXPECT_EQ(image(), written);
}
