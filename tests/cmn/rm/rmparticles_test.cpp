// Particle effects: the .pfx reader against malformed texts, sharing of a
// file loaded twice, the page groups, the emit-rate limit, colour keys,
// motion under gravity and the drifters, and an effect that goes off
// screen and comes back.
#include "cmn/src/rm/rmparticles.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cmn/src/rm/rmeffectsmath.h"
#include "lib/sgr/sgr_da.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tools/lib/pfxwriter.h"

namespace {

// The well-formed layer that the tests vary. Its life of 50 s far outlasts the 0.1 s steps, so
// particles expire only where a test shortens it, and a rate of 0 leaves the pool empty for a test
// to place its own particle.
PFXLAYER layer(float rate = 1.0f, float particles = 8.0f) {
    PFXLAYER l;
    l.name = "core";
    l.settings = {{"bRender", 1}, {"fEmitRate", rate}, {"fncBlendFunc", 1}, {"nParticle", particles},
                  {"fVisibility", 1}, {"fSize", 100}, {"fLife", 50}, {"fWeight", 0}, {"fAngle", 90}};
    l.position[1] = 5.0f;
    l.direction[1] = 10.0f;
    // Colours are written as 0xRRGGBB, at life fractions from 0 to 1.
    l.colours = {{"a", 0.0f, 0xFF0000}, {"b", 0.5f, 0x0000FF}, {"c", 1.0f, 0x00FF00}};
    // The reader keeps the four characters before ".tga" as the page code, so a usable name has at
    // least 4 + 4 = 8 characters.
    l.textures = {"fx/smoke_par1.tga", "fx/puf2.tga"};
    l.variances = {{"fLifeVar", 0.0f}};
    return l;
}

std::string text(const std::vector<PFXLAYER> &layers) {
    PFXEFFECT e;
    e.layers = layers;
    return PFXWRITER_text(e);
}

// Changes the first occurrence only. The text must contain the pattern: otherwise a change in the
// writer's format would leave the text intact and a malformed case would quietly test the good
// one.
std::string replaced(std::string s, const std::string &from, const std::string &to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT does not stop the function, and replacing at npos would throw.
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Owns six effect slots and the particle module's lifetime around each test. Tests load generated
// text into a slot, then either step it or place a particle by hand and render once.
class RmParticles : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        RMEFFECTSMATH_init();
        RMPARTICLE_init();
        // Everything in view: the world is the screen, centred at (320, 224).
        std::memset(&g_mWorld2Screen, 0, sizeof g_mWorld2Screen);
        std::memset(&g_mWorld2View, 0, sizeof g_mWorld2View);
        // Element 10 is left at 0 in both matrices and set to 1 again for the view below: the view
        // is the identity, while the screen matrix drops z.
        for (int32_t i : {0, 5, 10, 15}) g_mWorld2Screen[i] = g_mWorld2View[i] = i == 10 ? 0.0f : 1.0f;
        g_mWorld2View[10] = 1.0f;
        g_scrCenter[0] = 320.0f;
        g_scrCenter[1] = 224.0f;
    }
    void TearDown() override {
        // Emitters go before the module, since each effect points at a group the module keeps.
        // This also runs on slots that were never loaded or are already purged, so the purge has
        // to accept both.
        for (RMPARTICLEEFFECT &e : effects) RMPARTICLE_purgeEmitter(&e);
        RMPARTICLE_purge();
        sgrda_purge();
    }
    // Loads text from a file of its own; the load's result.
    int32_t load(const std::string &body, int32_t slot = 0, const char *page = "par1") {
        // A fresh name for each load matters: until DoneLoading, a repeated name is served as a
        // copy of the first load and the new text would never be read.
        const std::string name = "data/fx" + std::to_string(files++) + ".pfx";
        rmtest::writeFile(name, body);
        // Nothing here empties the slot first; a test that reuses one must purge it before loading
        // again.
        return RMPARTICLE_loadEmitter(nullptr, name.c_str(), page, &effects[slot]);
    }
    // Steps update-only passes of 0.1 s.
    void steps(RMPARTICLEEFFECT &e, int32_t n) {
        // The timer moves first, so that each pass works with the time of its own step. The last
        // argument of 1 asks for the update without drawing.
        for (int32_t i = 0; i < n; ++i) {
            RMPARTICLE_updateTimer(1);
            RMPARTICLE_renderEmitter(nullptr, &e, 1);
        }
    }
    RMPARTICLEEFFECT effects[6]{};
    int32_t files = 0;
};

TEST_F(RmParticles, MalformedTextsLoadSafely) {
    const std::string good = text({layer()});
    const std::string longName(300, 'n');
    // The result and the layer count are separate columns because a load may succeed and still
    // yield no layers, as for an empty file; only the short vectors make it fail.
    struct Case {
        const char *what;
        std::string body;
        int32_t result, layers, textures, particles, colours;
    } cases[] = {
        {"well formed", good, 1, 1, 2, 8, 3},
        {"time -1 first", "\t{ time }: -1.0\n" + good, 1, 0, 0, 0, 0},
        {"LAYERS[0], then a good header", replaced(good, "\tLAYERS[1]", "\tLAYERS[0]\n\tLAYERS[1]"), 1, 1, 2, 8, 3},
        {"LAYERS[100]", replaced(good, "LAYERS[1]", "LAYERS[100]"), 1, 0, 0, 0, 0},
        {"TEXTURES_BEGIN[0]", replaced(good, "TEXTURES_BEGIN[2]", "TEXTURES_BEGIN[0]"), 1, 1, 0, 8, 3},
        {"short vPosition", replaced(good, "{ vPosition }: 0.000000,5.000000,0.000000", "{ vPosition }: 1,2"), 0, 0, 0,
         0, 0},
        {"short vDirection", replaced(good, "{ vDirection }: 0.000000,10.000000,0.000000", "{ vDirection }:"), 0, 0, 0,
         0, 0},
        {"name under 8 characters", replaced(good, "fx/puf2.tga", "a.tga"), 1, 1, 0, 8, 3},
        {"overlong name", replaced(good, "fx/puf2.tga", longName), 1, 1, 0, 8, 3},
        {"negative nParticle", replaced(good, "{ nParticle }: 8.000000", "{ nParticle }: -5"), 1, 1, 2, 0, 3},
        {"huge nParticle", replaced(good, "{ nParticle }: 8.000000", "{ nParticle }: 1e12"), 1, 1, 2, 500, 3},
        {"negative COLOURS_BEGIN", replaced(good, "COLOURS_BEGIN[3]", "COLOURS_BEGIN[-4]"), 1, 1, 2, 8, 0},
        {"huge COLOURS_BEGIN", replaced(good, "COLOURS_BEGIN[3]", "COLOURS_BEGIN[2000000000]"), 1, 1, 2, 8, 3},
        {"fewer keys declared", replaced(good, "COLOURS_BEGIN[3]", "COLOURS_BEGIN[2]"), 1, 1, 2, 8, 2},
        {"empty file", "", 1, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.body), c.result);
        const RMPARTICLEEFFECT &e = effects[0];
        // Fatal, because the checks below index the first emitter. When no layers are expected,
        // the remaining columns are not looked at.
        ASSERT_EQ(e.emitterCount, c.layers);
        if (c.layers) {
            // One bad name costs the layer all its textures: the good first name does not survive
            // beside "a.tga", so the count is 0, not 1.
            EXPECT_EQ(e.emitters[0].texCount, c.textures);
            // Counts are clamped to 0..500: -5 becomes 0 and 1e12 becomes 500.
            EXPECT_EQ(e.emitters[0].nParticle, c.particles);
            // The smaller of the declared and the present keys counts: 2000000000 declared with 3
            // written gives 3, and 2 declared gives 2.
            EXPECT_EQ(e.emitters[0].colourCount, c.colours);
        }
        // Every case loads into slot 0, so it is emptied for the next one.
        RMPARTICLE_purgeEmitter(&effects[0]);
    }
}

TEST_F(RmParticles, TheReaderTakesSettingsCodesAndLayersAsWritten) {
    // The middle layer differs from both neighbours, so a value read into the wrong layer would
    // show.
    PFXLAYER second = layer(0.25f, 3.0f);
    second.settings.push_back({"fSpin", 45.0f});
    // An unknown setting must be passed over without failing the load or disturbing the settings
    // around it.
    second.settings.push_back({"bogus", 7.0f});
    second.variances = {{"fSizeVar", 2.5f}, {"fBrightnessVar", 0.5f}};
    second.position[0] = -3.0f;
    ASSERT_EQ(load(text({layer(), second, layer()})), 1);
    const RMPARTICLEEFFECT &e = effects[0];
    ASSERT_EQ(e.emitterCount, 3);
    const RMPARTICLEEMITTER &b = e.emitters[1];
    EXPECT_EQ(std::string(e.emitters[0].texCodes[0]), "par1");  // "...smoke_par1.tga"
    EXPECT_EQ(std::string(e.emitters[0].texCodes[1]), "puf2");
    EXPECT_FLOAT_EQ(b.fEmitRate, 0.25f);
    EXPECT_EQ(b.nParticle, 3);
    EXPECT_FLOAT_EQ(b.fSpin, 45.0f);
    EXPECT_FLOAT_EQ(b.fSizeVar, 2.5f);
    EXPECT_FLOAT_EQ(b.fBrightnessVar, 0.5f);
    EXPECT_FLOAT_EQ(b.vPosition.x, -3.0f);
    EXPECT_EQ(b.colours[1].colour, 0x0000FFu);
    EXPECT_FLOAT_EQ(b.colours[1].life, 0.5f);
    // Blocks beyond the declared count are not read.
    RMPARTICLE_purgeEmitter(&effects[0]);
    // Two blocks are written but one is declared, so the second must be ignored.
    ASSERT_EQ(load(replaced(text({layer(), second}), "LAYERS[2]", "LAYERS[1]")), 1);
    EXPECT_EQ(effects[0].emitterCount, 1);
}

TEST_F(RmParticles, ASecondLoadBeforeDoneLoadingCopiesTheFirst) {
    rmtest::writeFile("data/shared.pfx", text({layer()}));
    ASSERT_EQ(RMPARTICLE_loadEmitter(nullptr, "data/shared.pfx", "par1", &effects[0]), 1);
    rmtest::removeFile("data/shared.pfx");  // the copy must not read the file
    ASSERT_EQ(RMPARTICLE_loadEmitter(nullptr, "data/shared.pfx", "par1", &effects[1]), 1);
    const RMPARTICLEEFFECT &a = effects[0], &b = effects[1];
    ASSERT_EQ(b.emitterCount, 1);
    // Both use page "par1" and so draw through one group, but the arrays below must be separate:
    // each effect moves its own particles and is purged on its own.
    EXPECT_EQ(b.group, a.group);
    EXPECT_NE(b.emitters, a.emitters);
    EXPECT_NE(b.emitters[0].particles, a.emitters[0].particles);
    EXPECT_NE(b.emitters[0].colours, a.emitters[0].colours);
    EXPECT_EQ(std::string(b.emitters[0].texCodes[1]), "puf2");
    // After DoneLoading nothing is shared: the missing file fails.
    RMPARTICLE_DoneLoading();
    EXPECT_EQ(RMPARTICLE_loadEmitter(nullptr, "data/shared.pfx", "par1", &effects[2]), 0);
    // A failed load leaves the slot empty, so TearDown can purge it like the rest.
    EXPECT_EQ(effects[2].emitterCount, 0);
}

TEST_F(RmParticles, GroupsByPageCodeGrowAndRefuseAFifthCode) {
    ASSERT_EQ(load(text({layer(1.0f, 100.0f)}), 0, "pg01"), 1);
    RMPARTICLEGROUP *g = effects[0].group;
    ASSERT_NE(g, nullptr);
    // 100 particles do not set the capacity; a new group starts at the fixed size.
    EXPECT_EQ(g->capacity, RMPARTICLE_NEWGROUP);
    // A later effect of the same page raises the capacity, and the arrays
    // grow with it.
    ASSERT_EQ(load(text({layer(1.0f, 450.0f)}), 1, "pg01"), 1);
    // The group keeps its address while its arrays grow, so the first effect's pointer stays
    // valid.
    EXPECT_EQ(effects[1].group, g);
    // The capacity follows the largest layer, not the sum: 450, not 100 + 450 = 550.
    EXPECT_EQ(g->capacity, 450);
    EXPECT_GE(g->allocated, g->capacity);
    ASSERT_EQ(load(text({layer()}), 2, "pg02"), 1);
    ASSERT_EQ(load(text({layer()}), 3, "pg03"), 1);
    ASSERT_EQ(load(text({layer()}), 4, nullptr), 1);  // the untextured group
    EXPECT_EQ(effects[4].group->pageCode, RMPARTICLE_UNTEXTURED);
    // pg01, pg02, pg03 and the untextured group take up the four places, so a fifth code is
    // refused and its slot stays empty.
    EXPECT_EQ(load(text({layer()}), 5, "pg05"), 0);
    EXPECT_EQ(effects[5].emitterCount, 0);
    EXPECT_EQ(g_nNumDA, 4);
    // A full pool of 450 draws in batches that stay inside the arrays.
    RMPARTICLEEFFECT &big = effects[1];
    // At rate 1 the whole pool fills within two steps, and 0.2 s is too short for any particle to
    // die.
    steps(big, 2);
    EXPECT_EQ(big.emitters[0].alive, 450);
    CALLLOG_clear();
    // Tracing covers the one drawing pass alone, so calls made while stepping are not counted.
    CALLLOG_setTrace(1);
    RMPARTICLE_renderEmitter(nullptr, &big, 0);
    CALLLOG_setTrace(0);
    // 900 matches two triangles for each of the 450 sprites, and one call must carry them all.
    EXPECT_EQ(CALLLOG_countOf("SGRDA_render(900)"), 1);
}

TEST_F(RmParticles, TheEmitRateBoundsTheParticlesAlive) {
    // Rate 0.5 over 9 slots: at most 5 alive at any time.
    PFXLAYER l = layer(0.5f, 9.0f);
    // The layer already holds fLife 50, so the test relies on the later entry taking effect.
    l.settings.push_back({"fLife", 0.35f});  // a short life, so that slots free up
    l.variances = {{"fLifeVar", 0.3f}};
    ASSERT_EQ(load(text({l})), 1);
    RMPARTICLEEMITTER &e = effects[0].emitters[0];
    int32_t most = 0;
    // 100 steps are 10 s, many times the life of about 0.35 s, so slots are freed and refilled
    // over and over.
    for (int32_t i = 0; i < 100; ++i) {
        steps(effects[0], 1);
        int32_t live = 0;
        // Counted afresh from the particles, because the emitter keeps its own tally of births and
        // deaths, which could drift from them.
        for (int32_t k = 0; k < e.nParticle; ++k) live += e.particles[k].life > 0.0f;
        EXPECT_EQ(live, e.alive) << "step " << i;
        most = std::max(most, e.alive);
    }
    // 0.5 x 9 = 4.5, and the fraction allows one more particle. Equality also proves that the
    // limit is reached, not merely respected.
    EXPECT_EQ(most, 5);
    // A layer without textures never emits.
    ASSERT_EQ(load(replaced(text({layer()}), "TEXTURES_BEGIN[2]", "TEXTURES_BEGIN[0]"), 1), 1);
    steps(effects[1], 10);
    EXPECT_EQ(effects[1].emitters[0].alive, 0);
}

TEST_F(RmParticles, ColoursFollowTheKeysByLifeFraction) {
    PFXLAYER l = layer(0.0f, 1.0f);  // nothing emitted: the test places the particle
    ASSERT_EQ(load(text({l})), 1);
    RMPARTICLEEFFECT &e = effects[0];
    RMPARTICLEGROUP *g = e.group;
    // Expected colours hold alpha in the top byte, then blue, green and red. At 0.25 the remaining
    // life gives 0.75 x 255 = 191, then (191 + 1) / 2 = 96 = 0x60, and each colour 127 / 2 = 63 =
    // 0x3F.
    const struct {
        float t;
        uint32_t colour;  // 0 for no sprite
    } cases[] = {
        // Halfway from red to blue: 127 each, halved; alpha (191 + 1) / 2.
        {0.25f, 0x603F003Fu},
        {0.75f, 0x203F3F00u},  // halfway from blue to green; alpha (63 + 1) / 2
        {0.0f, 0},             // no key below the start
        {0.5f, 0},             // on a key: the pair below it has reached its end
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        RMPARTICLE &p = e.emitters[0].particles[0];
        p = RMPARTICLE{};
        p.life = 2.0f;
        p.size = 100.0f;
        p.brightness = 1.0f;
        g_fGlobalTime = 10.0f;
        // With no time elapsed, the drawing pass cannot move the particle.
        g_fElasped = 0.0f;
        // Sets the age to the wanted fraction: for 0.25 and a life of 2, birth is 9.5 and the age
        // 0.5.
        p.birth = g_fGlobalTime - c.t * p.life;
        // A marker in the six vertices of the first sprite; if it survives the pass, no sprite was
        // written.
        for (int32_t v = 0; v < 6; ++v) g->colours[v] = 0xDEADBEEFu;
        RMPARTICLE_renderEmitter(nullptr, &e, 0);
        const uint32_t want = c.colour ? c.colour : 0xDEADBEEFu;
        for (int32_t v = 0; v < 6; ++v) EXPECT_EQ(g->colours[v], want) << std::hex << g->colours[v];
    }
    // Beyond the last key: keys ending at 0.8, the particle at 0.9.
    e.emitters[0].colours[2].life = 0.8f;
    RMPARTICLE &p = e.emitters[0].particles[0];
    // An age of 1.8 out of 2 lies past the last key, so no pair of keys encloses it and nothing
    // may be drawn.
    p.birth = g_fGlobalTime - 0.9f * p.life;
    g->colours[0] = 0xDEADBEEFu;
    RMPARTICLE_renderEmitter(nullptr, &e, 0);
    EXPECT_EQ(g->colours[0], 0xDEADBEEFu);
    // A drawn sprite: a square of half side size / 10 about the particle.
    p.birth = g_fGlobalTime - 0.25f * p.life;
    p.position = {30.0f, 40.0f, 0.5f};
    RMPARTICLE_renderEmitter(nullptr, &e, 0);
    // Size 100 gives a half side of 10, so the corners lie at (20, 50) and (40, 30).
    EXPECT_NEAR(g->coords[0].x, 30.0f - 10.0f, 1e-3f);  // c0 = (-1, 1)
    EXPECT_NEAR(g->coords[0].y, 40.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(g->coords[4].x, 30.0f + 10.0f, 1e-3f);  // c2 = (1, -1)
    EXPECT_NEAR(g->coords[4].y, 40.0f - 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(g->coords[0].z, 0.5f);
}

TEST_F(RmParticles, GravityAndDriftersMoveByHalfADtSquared) {
    ASSERT_EQ(load(text({layer(0.0f, 1.0f)})), 1);
    RMPARTICLEEFFECT &e = effects[0];
    // A drifter box whose face the particle touches (bounds are inclusive).
    const COORD3 lo = {10.0f, 0.0f, 0.0f}, hi = {100.0f, 100.0f, 100.0f}, push = {1.0f, 0.5f, -2.0f};
    // The box begins at x = 10, exactly where the particle is placed.
    RMENVIRONMENT_AddDrifterVolume(&lo, &hi, &push);
    RMPARTICLE &p = e.emitters[0].particles[0];
    p = RMPARTICLE{};
    p.life = 100.0f;
    p.weight = 2.0f;
    p.velocity = {1.0f, 2.0f, 3.0f};
    p.position = {10.0f, 20.0f, 30.0f};
    // The emitter never ran, so its tally is set by hand to agree with the placed particle.
    e.emitters[0].alive = 1;
    steps(e, 1);
    // Weight scales gravity but not the push: ay = -19.6 + 0.5 = -19.1, while ax and az are the
    // bare push.
    const float dt = 0.1f, ax = 1.0f, ay = -9.8f * 2.0f + 0.5f, az = -2.0f;
    EXPECT_NEAR(p.position.x, 10.0f + 1.0f * dt + 0.5f * ax * dt * dt, 1e-5f);
    // The position uses the velocity from before the step: 20 + 0.2 - 0.0955 = 20.1045. Updating
    // the velocity first, to 0.09, would give another result.
    EXPECT_NEAR(p.position.y, 20.0f + 2.0f * dt + 0.5f * ay * dt * dt, 1e-5f);
    EXPECT_NEAR(p.position.z, 30.0f + 3.0f * dt + 0.5f * az * dt * dt, 1e-5f);
    EXPECT_NEAR(p.velocity.x, 1.0f + ax * dt, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 2.0f + ay * dt, 1e-5f);
    EXPECT_NEAR(p.velocity.z, 3.0f + az * dt, 1e-5f);
    // The drifter table is full at six.
    for (int32_t i = 0; i < 8; ++i) RMENVIRONMENT_AddDrifterVolume(&lo, &hi, &push);
    EXPECT_EQ(RMENVIRONMENT_drifterCount(), RMPARTICLE_MAXDRIFTERS);
}

TEST_F(RmParticles, AHiddenEffectFreezesAndGetsItsTimeBack) {
    ASSERT_EQ(load(text({layer(0.0f, 1.0f)})), 1);
    RMPARTICLEEFFECT &e = effects[0];
    RMPARTICLE &p = e.emitters[0].particles[0];
    p = RMPARTICLE{};
    p.life = 100.0f;
    p.weight = 1.0f;
    p.brightness = 1.0f;
    e.emitters[0].alive = 1;
    g_fGlobalTime = 1.0f;
    p.birth = 0.5f;
    RMPARTICLE_move(&e, -1, 5000.0f, 0.0f, 0.0f);  // far off the screen
    RMPARTICLE_updateTimer(1);
    RMPARTICLE_renderEmitter(nullptr, &e, 0);
    // The hiding time is the clock of the first pass that found the effect off screen: 1.0 + 0.1.
    EXPECT_FLOAT_EQ(e.emitters[0].hiddenSince, 1.1f);
    // The clock runs on to 3.1 while the effect stays hidden.
    for (int32_t i = 0; i < 20; ++i) {
        RMPARTICLE_updateTimer(1);
        RMPARTICLE_renderEmitter(nullptr, &e, 0);
    }
    // Exact equality is meant: with weight 1, a single update would already have pulled the
    // particle below 0.
    EXPECT_EQ(p.position.y, 0.0f) << "frozen while hidden";
    RMPARTICLE_move(&e, -1, 0.0f, 0.0f, 0.0f);
    // The clock has not moved since the last hidden pass, so the effect was away for 3.1 - 1.1 = 2
    // s.
    RMPARTICLE_renderEmitter(nullptr, &e, 0);
    // Zero marks the emitter as visible again.
    EXPECT_FLOAT_EQ(e.emitters[0].hiddenSince, 0.0f);
    // Birth moves from 0.5 to 2.5, so the age is 0.6 as when it was hidden; otherwise particles
    // would age or expire out of sight.
    EXPECT_NEAR(p.birth, 0.5f + (g_fGlobalTime - 1.1f), 1e-4f);
    EXPECT_NEAR(e.emitters[0].fStartTime, g_fGlobalTime - 1.1f, 1e-4f);
    // The pass that shows the effect again also updates it.
    EXPECT_LT(p.position.y, 0.0f) << "moving again";
}

}  // namespace
