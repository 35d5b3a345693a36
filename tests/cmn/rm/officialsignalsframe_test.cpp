// The officials' props as the poses play them: a seeded headless match of
// four-minute halves played to the tick at which a linesman's signal has
// his arm at its highest, and on to the referee's first signal at its
// highest, their poses taken from it; then the demo's officials' figure
// posed so through the player models' module, its props switched from the
// person records as the scene switches them, the hands' states from the
// poses' status words: both linesmen carrying the flag in the left hand,
// the signaller's in his right as his signal raises it, the other's still
// in his left; the referee with a yellow card in the hand he raises.  Each prop lies in the hand
// that holds it, the raised flag above the signaller's head; the three are
// drawn side by side and compared with their golden picture
// (QURO_GOLDEN_REWRITE=1 writes it after a deliberate change: look at it
// before committing it).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "lib/sgr/sgr_im.h"
#include "tests/cmn/rm/figureframe.h"
#include "tests/cmn/rm/rmframe.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tests/support/democonfig.h"
#include "tests/support/golden.h"
#include "tests/support/simrunner.h"
#include "tools/lib/figurewriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {

constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
using V3 = std::array<float, 3>;

// An official's pose at a moment of the match, its status word (the AI
// flags, with the hands' states) and which way he faced.
struct MOMENT {
    bool found = false;
    MOPOSE_BUFFER pose{};
    int32_t status = 0;
    int32_t facing = 0;
};
// The signalling linesman, the other linesman at that tick, the referee.
MOMENT gSignal, gOther, gReferee;
const MOPOSE_BUFFER *gPoses[3] = {&gSignal.pose, &gOther.pose, &gReferee.pose};
int32_t gPosing = 0;
const void *posing(int32_t) { return gPoses[gPosing]; }

void take(MOMENT &m, ACTOR *a) {
    m.found = true;
    // The bones the motion leaves alone keep their bind pose, as the world
    // view's pose buffers start.
    MO_resetPose(&m.pose);
    MOSTATE_getPose(a->mostate, &m.pose);
    m.status = MOSTATE_getAIFlags(a->mostate);
    m.facing = a->facing;
}

// The signals' animations keep the arm up for 24 ticks, highest at their
// 12th; the moments are taken there.
constexpr int32_t HIGHEST = 12;

// The match of seed 3240 (four-minute halves), played to the first
// linesman's signal and the referee's first signal (a foul, advantage or
// the half's whistle: each raises his arm as he would to show a card) at
// their highest.
void playToTheSignals() {
    constexpr int32_t FOUR_MINUTE_HALVES = 1;
    const std::vector<SIMCOMMAND> log = {{-1, 12, simrunner_detail::word(3240)}, {-1, 31, {}}};
    SIMRUNNER runner;
    runner.start(log, DEMOCONFIG_sim(FOUR_MINUTE_HALVES));
    int32_t signals[3];
    int32_t n = 0;
    for (const char *name : {"LN_POINT_LT", "LN_SWITCH_HAND_POINT_RT", "LN_FLAG_UP_FROM_LT"})
        signals[n++] = ANIMSEQUENCE_getSequenceIDFromName(name);
    int32_t calls[3];
    n = 0;
    for (const char *name : {"REF_FOULCALL", "REF_ADVANTAGE", "REF_WHISTLEHALF"})
        calls[n++] = ANIMSEQUENCE_getSequenceIDFromName(name);
    int32_t held[3] = {0, 0, 0};  // ticks in the signal: linesmen 0 and 1, the referee
    const auto playing = [](const ACTOR *a, const int32_t *ids, int32_t count) {
        if (!a || !a->sequence) return false;
        return std::find(ids, ids + count, a->sequence->id) != ids + count;
    };
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 80000 && !(gSignal.found && gReferee.found)) {
        runner.tick(log);
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        for (int32_t i = 0; i < 2; ++i) {
            ACTOR *a = LinesMan[i].actor;
            held[i] = playing(a, signals, 3) ? held[i] + 1 : 0;
            if (held[i] == HIGHEST && !gSignal.found) {
                take(gSignal, a);
                take(gOther, LinesMan[1 - i].actor);
            }
        }
        ACTOR *ref = Referee.actor;
        held[2] = playing(ref, calls, 3) ? held[2] + 1 : 0;
        if (held[2] == HIGHEST && !gReferee.found) take(gReferee, ref);
    }
}

class OfficialSignalsFrame : public figureframe::Fixture {
protected:
    // The match is played before the render layer's machine is started on
    // the console memory the match leaves.
    static void SetUpTestSuite() {
        playToTheSignals();
        SgrFixture::SetUpTestSuite();
    }
    void TearDown() override {
        ScriptControl.cardToShow = 0;
        figureframe::Fixture::TearDown();
    }
};

// One official on the pitch: his record, his figure's object and model.
struct OFFICIAL {
    WVPLAYER *record;
    SGR_Obj *object;
    SGR_Model *model;
};

// Where a figure's vertex stands once posed: skinned by its bone's matrix,
// then placed by the record's transform.
V3 posed(const WVPLAYER &p, const MODELASSETVERTEX &v) {
    const MATRIX4 &m = p.pose[v.bones[0]];
    V3 local;
    for (int32_t r = 0; r < 3; ++r) {
        local[r] = m.m[12 + r];
        for (int32_t c = 0; c < 3; ++c) local[r] += m.m[4 * c + r] * v.pos[c];
    }
    V3 at;
    for (int32_t r = 0; r < 3; ++r) {
        at[r] = p.transform.m[12 + r];
        for (int32_t c = 0; c < 3; ++c) at[r] += p.transform.m[4 * c + r] * local[c];
    }
    return at;
}

float distance(const V3 &a, const V3 &b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The posed places of every vertex of the model's primitives [from, to).
std::vector<V3> placesOf(const WVPLAYER &p, const MODELASSETMODEL &m, size_t from, size_t to) {
    std::vector<V3> out;
    for (size_t k = from; k < to && k < m.prims.size(); ++k)
        for (const MODELASSETVERTEX &v : m.prims[k].vertices) out.push_back(posed(p, v));
    return out;
}

// The middle of a posed hand: the body's vertices that follow its wrist's
// bone alone (the props excluded).
V3 palm(const WVPLAYER &p, const MODELASSETMODEL &m, int16_t wrist) {
    V3 sum = {0, 0, 0};
    int32_t n = 0;
    for (size_t k = FIGURE_PROPS; k < m.prims.size(); ++k)
        for (const MODELASSETVERTEX &v : m.prims[k].vertices)
            if (v.bones[0] == wrist && v.bones[1] < 0) {
                const V3 at = posed(p, v);
                for (int32_t c = 0; c < 3; ++c) sum[c] += at[c];
                ++n;
            }
    EXPECT_GT(n, 0);
    for (float &c : sum) c /= static_cast<float>(n > 0 ? n : 1);
    return sum;
}

// How near a prop comes to a point.
float nearest(const std::vector<V3> &prop, const V3 &at) {
    float best = 1e9f;
    for (const V3 &v : prop) best = std::min(best, distance(v, at));
    return best;
}

TEST_F(OfficialSignalsFrame, TheLinesmansFlagGoesUpInHisHandAndTheRefereesCardShowsInHis) {
    ASSERT_TRUE(gSignal.found) << "no linesman signalled";
    ASSERT_TRUE(gReferee.found) << "the referee never signalled";
    // The demo's officials' figure, black with the props in hand.
    FIGUREPARAMS look;
    look.shirt = look.sleeves = look.shorts = 0x80181818u;
    look.socks = 0x80181818u;
    look.props = true;
    MODELASSET asset;
    asset.models.push_back(FIGURE_model("ref", look, 0));
    asset.bones = FIGURE_skeleton(look);
    const MODELASSETMODEL &figure = asset.models[0];
    ASSERT_EQ(figure.geometryNames.size(), static_cast<size_t>(FIGURE_PROPS));
    // Side by side across the pitch, each turned to face the camera (+z):
    // the signalling linesman on the left, the referee in the middle, the
    // other linesman on the right.
    const MOMENT *moments[3] = {&gSignal, &gReferee, &gOther};
    const int32_t people[3] = {23, 22, 24};
    const float across[3] = {-64.0f, 0.0f, 64.0f};
    OFFICIAL official[3];
    for (int32_t k = 0; k < 3; ++k) {
        WVPLAYER &p = gWVWorld.player[people[k]];
        p.nTeam = 2;
        p.nIndex = people[k] - 22;
        p.nHeight = 178;
        const float a = -static_cast<float>(moments[k]->facing) * 3.14159265f / 512.0f;
        p.transform = identitymatrix4;
        p.transform.m[0] = p.transform.m[10] = std::cos(a);
        p.transform.m[8] = std::sin(a), p.transform.m[2] = -std::sin(a);
        p.transform.m[12] = across[k];
        p.position = {across[k], 0.0f, 0.0f};
        const std::string name = "of" + std::to_string(k);
        official[k].record = &p;
        official[k].object = SGR_createObject(name.c_str());
        // Each his own copy of the figure, as the scene loads it.
        const File f = file(asset);
        official[k].model = SGR_createModel(official[k].object, 0, 0, f.data, f.size, nullptr, "ref", 0);
        ASSERT_NE(official[k].model, nullptr);
        const COORD3 centre = {0.0f, 42.0f, 0.0f};
        SGR_setObjectBSphere(official[k].object, &centre, 86.0f);
        SGR_setModelMatrix(official[k].model, &p.transform);
        SGR_setObjectModelMatrix(official[k].object, &p.transform);
        SGR_optimiseObject(official[k].object);
        RMPLAYER_init(official[k].object, &p);
    }
    // Both linesmen carry the flag in the left hand, as about one match in
    // ten gives it them.
    WV_setLinesmanFlagHand(&gWVWorld.player[23], 1);
    WV_setLinesmanFlagHand(&gWVWorld.player[24], 1);
    WV_setUserGetPose(posing);
    const float eye[3] = {0.0f, 70.0f, 420.0f}, middle[3] = {0.0f, 58.0f, 0.0f};
    const MATRIX4 view = figureframe::lookAt(eye, middle);
    SGR_setBackgroundColour(0.55f, 0.70f, 0.85f);
    SGR_setPerspectiveMatrix(30.0f, 20.0f, 8000.0f);
    for (int32_t frame = 0; frame < 4; ++frame) {
        SGR_beginFrame(1);
        SGR_setModelViewMatrix(&view);
        rmframe::pitch(0xFF2E8B3Au);
        for (int32_t k = 0; k < 3; ++k) {
            OFFICIAL &o = official[k];
            gPosing = k == 0 ? 0 : k == 1 ? 2 : 1;
            SGR_calcObjectLOD(o.object);
            RMPLAYER_render(o.object, o.record);
            if (k == 1) {
                // The referee books: his pose's status shows a yellow card
                // in the hand he raises (the higher wrist).
                const V3 right = palm(*o.record, figure, 8), left = palm(*o.record, figure, 12);
                ScriptControl.cardToShow = 1;
                WV_setHandStates(o.record, right[1] >= left[1] ? 4 << 6 : 4 << 3);
            } else {
                // The linesmen's hands as their poses in the match had them.
                WV_setHandStates(o.record, moments[k]->status);
            }
            // The props shown as the scene switches them from the record.
            const int32_t shown[FIGURE_PROPS] = {o.record->bFlagRight,       o.record->bFlagLeft,
                                                 o.record->bYellowCardRight, o.record->bYellowCardLeft,
                                                 o.record->bRedCardRight,    o.record->bRedCardLeft};
            for (int32_t g = 0; g < FIGURE_PROPS; ++g) SGR_enableModelGeo(o.model, FIGURE_propNames[g], shown[g]);
            if (o.record->bVisible) SGR_renderObject(o.object, 0);
        }
        SGR_endFrame();
    }
    for (const OFFICIAL &o : official) ASSERT_EQ(o.record->bVisible, 1);

    // The signaller's flag is in his right fist, and stands above his head.
    const WVPLAYER &signaller = *official[0].record;
    EXPECT_EQ(signaller.bFlagRight, 1) << "his signal's pose moves the flag to the hand it raises";
    EXPECT_EQ(signaller.bFlagLeft, 0);
    const std::vector<V3> flag = placesOf(signaller, figure, 0, 1);
    const V3 fist = palm(signaller, figure, 8);
    EXPECT_LT(nearest(flag, fist), 1.5f);
    float head = -1e9f, top = -1e9f, lowest = 1e9f;
    for (size_t k = FIGURE_PROPS; k < figure.prims.size(); ++k)
        for (const MODELASSETVERTEX &v : figure.prims[k].vertices)
            if (v.bones[0] == 4) head = std::max(head, posed(signaller, v)[1]);
    for (const V3 &v : flag) top = std::max(top, v[1]), lowest = std::min(lowest, v[1]);
    EXPECT_GT(top, head + 20.0f) << "the flag up with the signal";
    EXPECT_GT(lowest, fist[1] - 5.0f) << "the whole flag above the fist";
    // The other's flag is in his left fist, nowhere near his right.
    const WVPLAYER &other = *official[2].record;
    EXPECT_EQ(other.bFlagLeft, 1);
    EXPECT_EQ(other.bFlagRight, 0);
    const std::vector<V3> leftFlag = placesOf(other, figure, 1, 2);
    EXPECT_LT(nearest(leftFlag, palm(other, figure, 12)), 1.5f);
    EXPECT_GT(nearest(leftFlag, palm(other, figure, 8)), 10.0f);
    // The referee's card is in the fist he raises, held up above it.
    const WVPLAYER &referee = *official[1].record;
    const bool right = referee.bYellowCardRight == 1;
    EXPECT_NE(referee.bYellowCardRight, referee.bYellowCardLeft);
    EXPECT_EQ(referee.bRedCardRight + referee.bRedCardLeft, 0);
    const std::vector<V3> card = placesOf(referee, figure, right ? 2 : 3, right ? 3 : 4);
    const V3 cardFist = palm(referee, figure, right ? 8 : 12);
    EXPECT_LT(nearest(card, cardFist), 3.0f);
    V3 middleOfCard = {0, 0, 0};
    for (const V3 &v : card)
        for (int32_t c = 0; c < 3; ++c) middleOfCard[c] += v[c] / static_cast<float>(card.size());
    EXPECT_GT(middleOfCard[1], cardFist[1] + 2.0f) << "the card held up";

    figureframe::matchesGolden("officialsignals.png", "tests/golden/officials/signals.png");
}

}  // namespace
