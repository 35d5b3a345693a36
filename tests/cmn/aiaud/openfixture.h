// Shared set-up of the open-play commentary tests: the commentary fixture
// with a bank that also holds the kick, pass, tackle, possession, woodwork
// and colour lines; players with actors (so they have a speed); the ball's
// forecast ring with no events; and helpers to place a landing point.
#pragma once
#include <array>

#include "cmn/src/actor/actor.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace opentest {

using Rows = std::vector<std::string>;
enum : int32_t { FX = 1 << 16 };

inline std::vector<cmt::BANKPHRASE> openPhrases() {
    std::vector<cmt::BANKPHRASE> out = cmttest::bankPhrases();
    const std::pair<uint32_t, uint32_t> ranges[] = {
        {15, 16},     {204, 210},   {621, 651},   {674, 705},   {744, 744},   {781, 951},   {984, 1043},
        {1197, 1197}, {1409, 1411}, {1557, 1563}, {1574, 1591}, {2139, 2139}, {2277, 2301}, {2342, 2384},
        {2406, 2471}, {2489, 2489}, {2509, 2568}, {2575, 2581}, {2615, 2615}, {2652, 2683}, {2705, 2705},
        {3135, 3162}, {3165, 3285},
    };
    for (const auto &[lo, hi] : ranges)
        for (uint32_t id = lo; id <= hi; ++id)
            if (std::none_of(out.begin(), out.end(), [id](const cmt::BANKPHRASE &p) { return p.id == id; }))
                out.push_back({id, 1});
    return out;
}

class Open : public audtest::Audio {
protected:
    cmt::BANK bank;
    std::array<ACTOR, MEM_PLAYERCOUNT> actors{};
    void SetUp() override {
        audtest::Audio::SetUp();
        ASSERT_TRUE(cmt::buildBank(openPhrases(), bank, [](const std::string &n, const std::vector<uint8_t> &d) {
            audtest::writeFile(n, d);
        }));
        AUDSPC_init();
        ASSERT_EQ(AUDSPC_isActive(), 1);
        EVENTMGR_purge();
        AiAUDIO_registerEvents();
        AiAUDIO_purgeSystemResources();
        AiAUDIO_setSFXMix(0);
        AiAUDIO_allocSystemResources(nullptr);
        matchFixture();
        CALLLOG_clear();
    }
    void TearDown() override {
        AiAUDIO_purgeSystemResources();
        EVENTMGR_purge();
        audtest::Audio::TearDown();
    }
    // The match of the commentary fixture, every player with an actor at
    // his place, a forecast without events, a 45-minute period.
    void matchFixture() {
        cmt::setupMatch();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            actors[i] = ACTOR{};
            for (int32_t k = 0; k < 3; ++k) actors[i].pos[k] = MEM_Players[i].pos[k];
            MEM_Players[i].actor = &actors[i];
        }
        BALLFORECAST &f = Ball.forecast;
        f.vxFlipOffset = f.vzFlipOffset = f.restOffset = f.firstBounceOffset = f.firstOutOffset = f.goalOffset = -1;
        f.start = 0;
        f.nextOffset = 300;
        f.count = 300;
        GameTime.periodSecs = 2700;
        GameTime.clockSecs = 600;
    }
    static PLAYER *p(int32_t i) { return cmt::player(i); }
    // Moves a player (and his actor).
    void place(int32_t i, int32_t x, int32_t z) {
        MEM_Players[i].pos[0] = actors[i].pos[0] = x;
        MEM_Players[i].pos[2] = actors[i].pos[2] = z;
    }
    void move(int32_t i, int32_t vx, int32_t vz) {
        actors[i].velX = vx;
        actors[i].velZ = vz;
        actors[i].speed = std::abs(vx) > std::abs(vz) ? std::abs(vx) : std::abs(vz);
    }
    // The ball comes down first at (x, z), `tick` ticks ahead.
    static void landAt(int32_t x, int32_t z, int32_t tick = 40) {
        Ball.forecast.firstBounceOffset = static_cast<int16_t>(tick);
        Ball.forecast.ring[tick].x = x * FX;
        Ball.forecast.ring[tick].z = z * FX;
    }
    static void forecastOut(int32_t tick = 60) { Ball.forecast.firstOutOffset = static_cast<int16_t>(tick); }
    static void forecastGoal(int32_t tick = 60) { Ball.forecast.goalOffset = static_cast<int16_t>(tick); }
    cmt::RESULT play(const std::string &scenario, const cmt::ACTIONS &actions = {}) {
        return cmt::run(scenario, bank, actions);
    }
    void expectRows(const std::string &scenario, const Rows &want, const cmt::ACTIONS &actions = {}) {
        const cmt::RESULT r = play(scenario, actions);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.rows, want) << cmt::difference(r.rows, want);
    }
    // The phrases of speak rows, in order.
    static std::vector<int32_t> spoken(const cmt::RESULT &r) {
        std::vector<int32_t> out;
        for (const std::string &row : r.rows)
            if (row.find(" speak ") != std::string::npos)
                out.push_back(std::stoi(row.substr(row.find(" speak ") + 7)));
        return out;
    }
    static std::vector<int32_t> list(int32_t n) {
        const AIAUDIOPHRASES &ph = AiAudio.phrases;
        return std::vector<int32_t>(ph.phraseList[n - 1], ph.phraseList[n - 1] + ph.phraseListCount[n - 1]);
    }
};

}  // namespace opentest
