// The player indicators: markers by case, edge arrows (also behind the
// camera and on the camera plane), stamina bars per team, the power bar
// over a sequence of frames, name-plate widths, the demonstration caption's
// blinking and the fades of timed entries.
#include "cmn/src/rm/rmindicator.h"

#include <cmath>

#include "cmn/src/be/betime.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/options/options.h"
#include "cmn/src/wv/wvlooks.h"
#include "tests/cmn/rm/rmindfixture.h"

namespace {

// Natural sizes of the test page: the name plate 120 x 20, bar pieces of a
// few pixels, the rest 24 x 20.
const std::vector<PAGEIMAGE> &indcImages() {
    static const std::vector<PAGEIMAGE> images = {
        {"plyr", 24, 20}, {"poss", 24, 20}, {"back", 24, 20}, {"spos", 24, 24}, {"sply", 28, 28}, {"sbac", 24, 24},
        {"inju", 24, 20}, {"offw", 30, 20}, {"offc", 30, 20}, {"name", 120, 20}, {"pasl", 8, 6}, {"pasr", 8, 6},
        {"pasw", 8, 6},   {"sprl", 4, 8},   {"sprr", 4, 8},   {"sprw", 6, 8},   {"sprb", 6, 8},   {"shlt", 4, 4},
        {"shrt", 4, 4},   {"shbt", 5, 3},   {"shmd", 5, 10},  {"shtp", 5, 3},   {"shcl", 4, 10},  {"clck", 154, 42},
        {"rpit", 144, 80}, {"rdot", 8, 8},
    };
    return images;
}

class RmIndicator : public IndicatorFixture {
protected:
    void SetUp() override {
        IndicatorFixture::SetUp();
        addPage("indc", indcImages());
        gWVWorld.overlay.bIndicators = 1;
        gWVWorld.overlay.bPlayerIndicators = 1;
    }
    void TearDown() override {
        RMINDICATOR_purge();
        IndicatorFixture::TearDown();
    }
    void init() { RMINDICATOR_init(&object); }
    std::vector<QUAD> frame() {
        SGR_beginFrame(1);
        RMINDICATOR_render();
        SGR_endFrame();
        return quadsOf(gIndicatorDA);
    }
    static uint32_t padDA(int32_t pad) {
        const uint32_t c = WV_getARGB(WV_getPadColour(pad));
        return (c >> 25) << 24 | (c & 0xFF) >> 1 << 16 | (c >> 9 & 0x7F) << 8 | (c >> 17 & 0x7F);
    }
};

TEST_F(RmIndicator, LayoutComesFromTheNaturalSizes) {
    init();
    ASSERT_NE(gIndicatorDA.drawArray, nullptr);
    EXPECT_EQ(gIndicatorDA.capacity, 440);
    EXPECT_EQ(gNameBarWidth, 120);
    EXPECT_EQ(gNameBarHeight, 20);
    EXPECT_EQ(gFatigueBarElements, 17);  // (120 - 4 - 4) / 6 - 1
    EXPECT_EQ(gFatigueBarXOffs, 6);      // (120 - (8 + 6 x 17)) / 2 + 1
    EXPECT_EQ(gPassBarElements, 15);
    EXPECT_EQ(gPassBarXOffs, 1);
    EXPECT_EQ(gShotBarXOffs, 9);  // (120 - 6 x 17 - 4) / 2 + 2
    EXPECT_EQ(gShotBars[0].player, 0);
    EXPECT_EQ(gShotBars[1].player, 11);
    EXPECT_EQ(gShotBars[1].source, &gWVWorld.overlay.shot[2].nPower);
}

TEST_F(RmIndicator, MarkersByCase) {
    init();
    static VZDBPLAYER ordinary{}, star{};
    ordinary.rating = 80;
    star.rating = 120;
    static const struct {
        int32_t kind;
        bool star;
        int32_t icon, iw, ih, backing, bw, bh;
    } rows[] = {
        {2, false, RMIND_PLYR, 24, 20, RMIND_BACK, 24, 20},
        {2, true, RMIND_SPLY, 28, 28, RMIND_SBAC, 24, 24},
        {3, false, RMIND_POSS, 24, 20, RMIND_BACK, 24, 20},
        {3, true, RMIND_SPOS, 24, 24, RMIND_SBAC, 26, 26},
    };
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    person(4, 0, 0, -1000);
    for (const auto &r : rows) {
        players[0][4].dbPlayer = r.star ? &star : &ordinary;
        for (INDICATOR &e : IND_index) e = INDICATOR{};
        entry(0, 4, r.kind, 3);
        const std::vector<QUAD> q = frame();
        ASSERT_EQ(q.size(), 2u) << r.kind << r.star;
        EXPECT_EQ(q[0].image, r.icon);
        EXPECT_EQ(q[0].colour, gWhite100);
        EXPECT_FLOAT_EQ(q[0].width(), static_cast<float>(r.iw));
        EXPECT_FLOAT_EQ(q[0].height(), static_cast<float>(r.ih));
        EXPECT_FLOAT_EQ(q[0].midX(), W / 2);
        EXPECT_FLOAT_EQ(q[0].midY(), H / 2);
        EXPECT_EQ(q[1].image, r.backing);
        EXPECT_EQ(q[1].colour, padDA(3));
        EXPECT_FLOAT_EQ(q[1].width(), static_cast<float>(r.bw));
        EXPECT_FLOAT_EQ(q[1].height(), static_cast<float>(r.bh));
        EXPECT_EQ(gCurrentPlayer, r.kind == 3 ? 4 : -1);
    }
    // The injury marker; an index outside the people, none and a kind left
    // to the pitch module draw nothing.
    for (INDICATOR &e : IND_index) e = INDICATOR{};
    entry(0, 4, 6);
    entry(1, 25, 2);
    entry(2, 100, 3);
    entry(3, -1, 2);
    entry(4, 4, 21);
    const std::vector<QUAD> q = frame();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].image, RMIND_INJU);
    EXPECT_FLOAT_EQ(q[0].width(), 24.0f);
    EXPECT_EQ(gCurrentPlayer, -1);
    for (const INDICATOR &e : IND_index) EXPECT_EQ(e.masked, 0);
}

TEST_F(RmIndicator, OffScreenArrowsSitFortyPixelsInsideTheEdgeAndPointAtThePlayer) {
    init();
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    static const struct {
        const char *what;
        float x, y, z;
        int32_t visible;
        float ex, ey;  // where the arrow's middle must be (NAN: anywhere on that edge)
        float dx, dy;  // the direction it must point, screen y down
    } rows[] = {
        {"left", -8000, 0, -1000, 0, 40, NAN, -1, 0},
        {"right", 8000, 0, -1000, 0, NAN, NAN, 1, 0},
        {"above", 0, 8000, -1000, 0, NAN, 40, 0, -1},
        {"behind, right", 3000, 0, 1000, 0, NAN, NAN, 1, 0},
        {"behind, left and below", -3000, -3000, 1000, 0, NAN, NAN, -1, 1},
        {"on the camera plane", 500, 0, 0, 1, NAN, NAN, 1, 0},
    };
    person(2, 0, 0, -1000);
    for (const auto &r : rows) {
        person(2, r.x, r.y, r.z, r.visible);
        entry(0, 2, 2, 1);
        const std::vector<QUAD> q = frame();
        ASSERT_EQ(q.size(), 2u) << r.what;
        EXPECT_EQ(q[0].image, RMIND_OFFW) << r.what;
        EXPECT_EQ(q[0].colour, 0x737F7F7Fu);
        EXPECT_EQ(q[1].image, RMIND_OFFC);
        EXPECT_EQ(q[1].colour, (padDA(1) & 0xFFFFFF) | 0x73000000u);
        const float mx = q[0].midX(), my = q[0].midY();
        ASSERT_TRUE(std::isfinite(mx) && std::isfinite(my)) << r.what;
        // On the inset rectangle, on the side the player is.
        const bool onEdge = std::fabs(mx - 40) < 0.01f || std::fabs(mx - (W - 40)) < 0.01f ||
                            std::fabs(my - 40) < 0.01f || std::fabs(my - (H - 40)) < 0.01f;
        EXPECT_TRUE(onEdge) << r.what << " " << mx << "," << my;
        if (!std::isnan(r.ex)) { EXPECT_NEAR(mx, r.ex, 0.01f) << r.what; }
        if (!std::isnan(r.ey)) { EXPECT_NEAR(my, r.ey, 0.01f) << r.what; }
        if (r.dx > 0) { EXPECT_NEAR(mx, W - 40, 0.01f) << r.what; }
        if (r.dx < 0 && r.dy == 0) { EXPECT_NEAR(mx, 40, 0.01f) << r.what; }
        // The image's +x axis (top-left to top-right) points at the player,
        // at 0.8 of its natural length (30 -> 24).
        const float ax = q[0].b.x - q[0].a.x, ay = q[0].b.y - q[0].a.y, len = std::sqrt(ax * ax + ay * ay);
        EXPECT_NEAR(len, 24.0f, 0.01f) << r.what;
        const float dl = std::sqrt(r.dx * r.dx + r.dy * r.dy);
        EXPECT_GT((ax * r.dx + ay * r.dy) / (len * dl), 0.7f) << r.what << " points " << ax << "," << ay;
        // The middle lies on the line from the screen's middle along that
        // direction.
        const float cx = mx - W / 2, cy = my - H / 2;
        EXPECT_LT(std::fabs(cx * ay - cy * ax) / len, 0.5f + 0.01f * std::sqrt(cx * cx + cy * cy)) << r.what;
    }
}

TEST_F(RmIndicator, OneStaminaBarPerTeamAndTheBallHoldersWhileHisTeamHasTheBall) {
    init();
    person(3, 0, 0, -1000);
    person(5, 100, 0, -1000);
    person(14, 0, 0, -1000);
    gWVWorld.player[3].name[0] = 'A';
    gWVWorld.player[5].name[0] = 'B';
    static const struct {
        const char *what;
        PLAYER *holder;
        int32_t homeBar;  // person whose name the home plate shows, -1 none
    } rows[] = {
        {"nobody on the ball", nullptr, 3},
        {"the second controlled player holds it", &players[0][5], 5},
        {"another away player holds it", &players[1][5], 3},
    };
    for (const auto &r : rows) {
        Ball.possessor = r.holder;
        entry(0, 3, 0, 50);
        entry(1, 5, 0, 50);
        entry(2, 14, 0, 50);
        const std::vector<QUAD> q = frame();
        EXPECT_EQ(gDrawnHomeFatigue, 1) << r.what;
        EXPECT_EQ(gDrawnAwayFatigue, r.holder == &players[1][5] ? 0 : 1) << r.what;
        EXPECT_EQ(gNames[0].text, gWVWorld.player[r.homeBar].name) << r.what;
        EXPECT_EQ(countImage(q, RMIND_SPRL), gDrawnHomeFatigue + gDrawnAwayFatigue) << r.what;
        EXPECT_EQ(countImage(q, RMIND_NAME), gDrawnHomeFatigue + gDrawnAwayFatigue) << r.what;
    }
    // Lit elements: energy 0 still lights element 0, 100 lights all.
    Ball.possessor = nullptr;
    for (INDICATOR &e : IND_index) e = INDICATOR{};
    static const struct {
        float energy;
        int32_t lit;
    } energies[] = {{0, 1}, {50, 10}, {100, 17}, {150, 17}, {-5, 1}};
    for (const auto &r : energies) {
        entry(0, 3, 0, r.energy);
        const std::vector<QUAD> q = frame();
        EXPECT_EQ(countImage(q, RMIND_SPRW), r.lit) << r.energy;
        EXPECT_EQ(countImage(q, RMIND_SPRB), 17 - r.lit) << r.energy;
        // The bar starts at the plate's x + 6 and sits across its bottom edge.
        const float *safe = RM_getTitleSafe();
        const int32_t px = static_cast<int32_t>(safe[0] + 30), py = static_cast<int32_t>(safe[1] + safe[3] - 20 - 4);
        EXPECT_FLOAT_EQ(q[0].a.x, static_cast<float>(px + 6));
        EXPECT_FLOAT_EQ(q[0].a.y, static_cast<float>(py + 20 - 4));
    }
}

TEST_F(RmIndicator, PowerBarRisesLatchesFadesAndResets) {
    VAR_setInt("FK_MAX_SHOT_RANGE", 30);
    init();
    person(3, 0, 0, -1000);
    auto &mirror = gWVWorld.overlay.shot[1];
    auto columns = [](const std::vector<QUAD> &q) {
        std::vector<uint32_t> tops;
        for (const QUAD &x : q)
            if (x.image == RMIND_SHTP) tops.push_back(x.colour);
        return tops;
    };
    auto step = [&](int32_t power, int32_t type, bool possessor = true) {
        for (INDICATOR &e : IND_index) e = INDICATOR{};
        entry(0, 3, 0, 100);
        if (possessor) entry(1, 3, 3, 0);
        mirror.nPower = power;
        mirror.nType = type;
        return frame();
    };
    // Nothing while nothing is powered.
    EXPECT_EQ(columns(step(0, 0)).size(), 0u);
    // A shot at half power: 9 of 18 lit; the red limit of a shooting
    // rating 0 (0.48 -> column 9): columns 1-8 green, 9-17 red.
    std::vector<uint32_t> c = columns(step(32768, 4));
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(gShotBars[0].lit, 9);
    EXPECT_EQ(gShotBars[0].alpha, 255);
    for (int32_t i = 1; i < 18; ++i) {
        const uint32_t alpha = i < 9 ? 128u : 32u;  // unlit at a quarter of the bar's alpha
        EXPECT_EQ(c[i - 1], alpha << 24 | (i < 9 ? 0x016E19u : 0x1E2270u)) << i;
    }
    // Full power lights every column.
    c = columns(step(65535, 4));
    EXPECT_EQ(gShotBars[0].lit, 18);
    for (uint32_t v : c) EXPECT_EQ(v >> 24, 128u);
    // Released: the bar keeps its last state and fades by 10 a frame.
    for (int32_t k = 1; k <= 3; ++k) {
        c = columns(step(0, 4));
        ASSERT_EQ(c.size(), 17u) << k;
        EXPECT_EQ(gShotBars[0].alpha, 255 - 10 * (k - 1)) << k;  // the first frame sets the target
        EXPECT_EQ(c[0] >> 24, static_cast<uint32_t>((gShotBars[0].alpha + 1) / 2)) << k;
    }
    // Close to the attacked goal the bar latches as an empty shot bar and
    // rises from 1; it does not fade while latched.
    Team[0].end = 0;
    Ball.pos[2] = 5000;  // 250 from the +z goal line, inside 30 yards
    for (INDICATOR &e : IND_index) e = INDICATOR{};
    gShotBars[0] = RMPOWERBAR{0, 0, 0, 0, 0, 0, 0, &mirror.nPower};
    step(0, 0);
    EXPECT_EQ(gShotBars[0].latched, 1);
    EXPECT_EQ(gShotBars[0].kind, 4);
    EXPECT_EQ(gShotBars[0].alpha, 1);
    EXPECT_EQ(gShotBars[0].targetAlpha, 255);
    c = columns(step(0, 0));
    EXPECT_EQ(gShotBars[0].alpha, 11);
    ASSERT_EQ(c.size(), 17u);
    // A frame without a kind-3 entry resets and hides the bar.
    c = columns(step(20000, 4, false));
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(gShotBars[0].latched, 0);
    EXPECT_EQ(gShotBars[0].targetAlpha, 0);
    // A pass bar: lit elements of 15 by the power, white.
    Ball.pos[2] = 0;
    gShotBars[0] = RMPOWERBAR{0, 0, 0, 0, 0, 0, 0, &mirror.nPower};
    const std::vector<QUAD> q = step(65535 / 3, 1);
    EXPECT_EQ(countImage(q, RMIND_PASL) + countImage(q, RMIND_PASW) + countImage(q, RMIND_PASR), 5);
    EXPECT_EQ(countImage(q, RMIND_SHTP), 0);
}

TEST_F(RmIndicator, NamePlateWidensAboutItsMiddleForLanguagesElevenAndTwelve) {
    static const struct {
        int32_t language;
        float width, shift;
    } rows[] = {{0, 120, 0}, {11, 139, 9}, {12, 139, 9}};
    person(3, 0, 0, -1000);
    for (const auto &r : rows) {
        VAR_setInt("LANGUAGE_ID", r.language);
        init();
        entry(0, 3, 0, 100);
        const std::vector<QUAD> q = frame();
        const QUAD *plate = nullptr;
        for (const QUAD &x : q)
            if (x.image == RMIND_NAME) plate = &x;
        ASSERT_NE(plate, nullptr) << r.language;
        EXPECT_FLOAT_EQ(plate->width(), r.width) << r.language;
        EXPECT_FLOAT_EQ(plate->a.x, static_cast<float>(gNames[0].plateX) - r.shift) << r.language;
        EXPECT_FLOAT_EQ(plate->height(), 20.0f);
        EXPECT_EQ(plate->colour, gWhite70);
    }
}

TEST_F(RmIndicator, DemonstrationCaptionShowsSixtyTicksAndHidesThirtyOne) {
    init();
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 1);
    betime.localElapsed = 1;
    nTimer = 0;
    std::string pattern;
    for (int32_t tick = 1; tick <= 200; ++tick) {
        CALLLOG_clear();
        frame();
        pattern += calllogtest::entriesOf({"RMFONT_drawTextW("}).empty() ? '.' : '#';
    }
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
    betime.localElapsed = 0;
    const std::string want = std::string(30, '.') + std::string(60, '#') + std::string(31, '.') +
                             std::string(60, '#') + std::string(19, '.');
    EXPECT_EQ(pattern, want);
}

TEST_F(RmIndicator, FadesOfTimedEntriesLeaveTheListAlone) {
    // Life 240 from d = 0: a rise over the first 20 frames, 1, then a fall
    // over the last 20.
    INDICATOR &e = entry(7, -1, 29, 0, 0, 0, 0, 240);
    EXPECT_FLOAT_EQ(RMINDICATOR_figureOutFading(&e, 20, 20), 0.0f);
    e.life = 230;
    EXPECT_FLOAT_EQ(RMINDICATOR_figureOutFading(&e, 20, 20), 0.5f);
    e.life = 100;
    EXPECT_FLOAT_EQ(RMINDICATOR_figureOutFading(&e, 20, 20), 1.0f);
    e.life = 5;
    EXPECT_FLOAT_EQ(RMINDICATOR_figureOutFading(&e, 20, 20), 0.25f);
    EXPECT_EQ(e.param[3], 0.0f);
    // A new entry in the slot starts its own fade.
    entry(7, -1, 30, 0, 0, 0, 0, 60);
    EXPECT_FLOAT_EQ(RMINDICATOR_figureOutFading(&IND_index[7], 20, 20), 0.0f);
    EXPECT_FLOAT_EQ(RMINDICATOR_figureOutFading(nullptr, 20, 20), 1.0f);
    // A point on the camera plane has no screen position.
    COORD4 out;
    const COORD3 plane = {10, 0, 0}, ahead = {0, 0, -100};
    SGR_beginFrame(1);
    EXPECT_EQ(transformProjectWorldPoint(&plane, &out), 0);
    EXPECT_EQ(transformProjectWorldPoint(&ahead, &out), 1);
    SGR_endFrame();
    EXPECT_FLOAT_EQ(out.x, SGR_getWindowWidth() / 2);
}

}  // namespace
