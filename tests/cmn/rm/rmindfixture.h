// Shared set-up of the indicator and kick-meter tests: the render layer
// (real matrices: model-view identity, so the camera looks along -z), a
// fresh configuration table, cleared match records, and texture pages with
// named sub-images given to a render object as its texture set.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "core/calllog.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmda.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/support/calllogread.h"
#include "tests/lib/sgr/sgrfixture.h"

struct PAGEIMAGE {
    const char *name;
    int32_t w, h;
};

class IndicatorFixture : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        CALLLOG_clear();
        RM_initTitleSafe();
        gWVWorld = WVWORLD{};
        for (INDICATOR &e : IND_index) e = INDICATOR{};
        savedField = Field;
        Field.width = 6800;
        Field.length = 10500;
        Field.halfWidth = 3400;
        Field.halfLength = 5250;
        Ball.possessor = Ball.nextPossessor = nullptr;
        Ball.pos[0] = Ball.pos[1] = Ball.pos[2] = 0;
        Game.state = 9;
        Game.restartTaker = nullptr;
        for (int32_t side = 0; side < 2; ++side) {
            Team[side].end = side;
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER &p = players[side][i];
                p = PLAYER{};
                p.team = side;
                p.slot = i;
                p.side = &Team[side];
                savedRoster[side][i] = Team[side].roster[i];
                Team[side].roster[i] = &p;
            }
        }
        RMEFFECTSMATH_init();
        RMFONT_init();
        RMFONT_loadFont(nullptr, 0);
    }
    void TearDown() override {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) Team[side].roster[i] = savedRoster[side][i];
        Field = savedField;
        RMFONT_purge();
        for (SGR_Texture *t : pages) delete t;
        pages.clear();
        SgrFixture::TearDown();
    }
    // A page of the images laid out in rows, as the first texture set of
    // object.
    void addPage(const char *id, const std::vector<PAGEIMAGE> &images) {
        std::vector<std::array<uint32_t, 5>> rects;
        int32_t x = 0, y = 0, rowH = 0;
        for (const PAGEIMAGE &im : images) {
            if (x + im.w > 256) x = 0, y += rowH, rowH = 0;
            rects.push_back({code(im.name), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                             static_cast<uint32_t>(im.w), static_cast<uint32_t>(im.h)});
            x += im.w;
            rowH = std::max(rowH, im.h);
        }
        const std::vector<uint8_t> bytes = pageWithHotspots(256, 256, rects);
        void *block = MEM_allocalign("indicator page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(block, bytes.data(), bytes.size());
        files.push_back(block);
        SGR_Texture *t = new SGR_Texture{};
        t->image = static_cast<SHAPE *>(block);
        t->pageId = code(id);
        t->inUse = 1;
        pages.push_back(t);
        set.pages[set.count++] = t;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
    }
    // Entry k of the list.
    static INDICATOR &entry(int32_t k, int32_t player, int32_t kind, float a = 0, float b = 0, float c = 0,
                            float d = 0, int32_t life = 10) {
        INDICATOR &e = IND_index[k];
        e = INDICATOR{static_cast<int8_t>(player), 0, static_cast<int16_t>(life), kind, {a, b, c, d}};
        return e;
    }
    // A visible person standing so that his marker anchor (140 above his
    // feet) lies at (x, y, z) in view space.
    static WVPLAYER &person(int32_t i, float x, float y, float z, int32_t visible = 1) {
        WVPLAYER &p = gWVWorld.player[i];
        p.position = {x, y - 140.0f, z};
        p.bVisible = visible;
        p.nTeam = i < 11 ? 0 : i < 22 ? 1 : 2;
        p.nIndex = i % 11;
        return p;
    }
    PLAYER players[2][TEAM_PLAYERS];
    PLAYER *savedRoster[2][TEAM_PLAYERS];
    FIELD savedField{};
    std::vector<SGR_Texture *> pages;
    SGR_TexObj set{};
    SGR_Obj object{};
};

// The quads of a textured batch: which sub-image each shows (by its
// texture coordinates), its corners and colour.
struct QUAD {
    int32_t image;
    COORD4 a, b, c, d;  // top-left, top-right, bottom-left, bottom-right
    uint32_t colour;
    float width() const { return b.x - a.x; }
    float height() const { return c.y - a.y; }
    float midX() const { return (a.x + d.x) / 2; }
    float midY() const { return (a.y + d.y) / 2; }
};

inline std::vector<QUAD> quadsOf(const RMDA &da) {
    std::vector<QUAD> out;
    for (int32_t t = 0; t + 1 < da.count; t += 2) {
        const int32_t v = t * 3;
        QUAD q{-1, da.coords[v], da.coords[v + 4], da.coords[v + 2], da.coords[v + 1], da.colours[v]};
        for (int32_t i = 0; i < da.texCount; ++i)
            if (da.texList[i].width > 0 && da.uvs[v].x == da.texList[i].u && da.uvs[v].y == da.texList[i].v) q.image = i;
        out.push_back(q);
    }
    return out;
}

inline int32_t countImage(const std::vector<QUAD> &quads, int32_t image) {
    int32_t n = 0;
    for (const QUAD &q : quads) n += q.image == image;
    return n;
}
