// Player models: bone counts by level of detail, the pose written into the
// person record (arms widened, feet found), culled people, and the shirt
// textures (fitted font heights, decal slots, officials, capitals).
#include "cmn/src/rm/rmplayer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "cmn/src/mo/mopose.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "core/matrix.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/display/display.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {

// Each test starts from value-initialised gWVWorld and gRMPlayer. Both are globals, so people,
// bone counts and fonts left by one test would otherwise show up in the next.
class RmPlayer : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VEXOAnim::Initializer::InitInternal(65536, true);
        VAR_purge();
        // The variable store is emptied and built again for each test, so the TOUPPER entry that
        // the shirt test sets stays within that test.
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        SGRFONT_init();
        gWVWorld = WVWORLD{};
        gRMPlayer = RMPLAYERSTATE{};
    }
    // Runs largely in the reverse order of SetUp: the fonts go before the font layer, and the
    // graphics fixture before the animation system that was started after it.
    void TearDown() override {
        for (SGR_Font *&f : gRMPlayer.font)
            if (f) SGRFONT_release(f), f = nullptr;
        gRMPlayer = RMPLAYERSTATE{};
        SGRFONT_purge();
        SgrFixture::TearDown();
        VEXOAnim::ShutDown();
        VAR_purge();
    }
    // Reads the whole font file into a block from MEM_alloc and loads the font from there. The
    // block is entered in files and not freed here, so it outlives the call. The empty check is an
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    SGR_Font *font() {
        std::ifstream in(std::string(QURO_DEJAVU_DIR) + "/DejaVuSans-Bold.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bytes.empty());
        void *at = MEM_alloc("font file", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        return SGRFONT_load(at, static_cast<int32_t>(bytes.size()));
    }
    // Gives the id of the page bound to a four-letter slot; the first matching binding wins. The
    // result is 0 both when the slot has no binding and when its binding holds no page, so either
    // case fails a comparison with a real page code.
    static uint32_t boundTo(const SGR_Obj &o, const char *code4) {
        for (int32_t i = 0; i < o.bindingCount; ++i)
            if (o.bindings[i].pageId == code(code4)) return o.bindings[i].page ? o.bindings[i].page->pageId : 0;
        return 0;
    }
};

TEST_F(RmPlayer, BonesFollowTheLevelOfDetail) {
    auto &a = gWVWorld.allplayers;
    // These ranges repeat the pairs given to body, head and accs below, so the world's settings
    // and the model's levels agree.
    a.high = {1.0f, 0.5f};
    a.medium = {0.5f, 0.2f};
    a.headHigh = {2.0f, 1.0f};
    a.accs = {3.0f, 2.0f};
    a.low = {0.2f, 0.1f};
    a.superLow = {0.1f, 0.0f};
    SGR_Lod body[4] = {{1.0f, 0.5f}, {0.5f, 0.2f}, {0.2f, 0.1f}, {0.1f, 0.0f}}, head = {2.0f, 1.0f}, accs = {3.0f, 2.0f};
    SGR_Obj obj{};
    // -1 stands for no level chosen. Value initialisation leaves current at 0, which would name
    // the first, highest level of a slot.
    for (SGR_LodSlot &s : obj.slots) s.current = -1;
    obj.slots[0] = {{&body[0], &body[1], &body[2], &body[3]}, 4, 0};
    obj.slots[1] = {{&head}, 1, -1};
    obj.slots[3] = {{&accs}, 1, -1};
    obj.radius = 100.0f;
    obj.sphereState = 1;
    WVPLAYER &p = gWVWorld.player[3];
    RMPLAYER_init(&obj, &p);
    // The count is 51 as soon as one of the three slots sits at its level 0, and 26 otherwise.
    // bodyLOD follows the body slot alone: in the row {1, 0, -1} the head raises the bones to 51
    // while the body level stays 1. With no body level chosen it is 3, the last one.
    const struct {
        int32_t body, head, accs, bones, bodyLOD;
    } cases[] = {
        {0, -1, -1, 51, 0},  // the high body level
        {1, -1, -1, 26, 1},
        {1, 0, -1, 51, 1},   // the high head level
        {1, -1, 0, 51, 1},   // the accessory level
        {-1, -1, -1, 26, 3},  // no body level fits
    };
    for (const auto &c : cases) {
        obj.slots[0].current = c.body;
        obj.slots[1].current = c.head;
        obj.slots[3].current = c.accs;
        RMPLAYER_render(&obj, &p);
        EXPECT_EQ(p.bVisible, 1);
        EXPECT_EQ(gRMPlayer.nBones[3], c.bones) << c.body << c.head << c.accs;
        EXPECT_EQ(RMPLAYER_GetBodyLOD(3), c.bodyLOD) << c.body;
    }
    // Nobody was set up under index 25; the answer is the coarsest level, the same as for a body
    // with no fitting level.
    EXPECT_EQ(RMPLAYER_GetBodyLOD(25), 3);
    // A model of body levels only: its missing head and accessory levels
    // never count as the high ones.
    obj.slots[1] = obj.slots[3] = SGR_LodSlot{};
    // Clearing the slots has set current to 0, so it must go back to -1 before the model is tried
    // again. RMPLAYER_init is then repeated because the object's levels have changed.
    obj.slots[1].current = obj.slots[3].current = -1;
    RMPLAYER_init(&obj, &p);
    obj.slots[0].current = 1;
    RMPLAYER_render(&obj, &p);
    EXPECT_EQ(gRMPlayer.nBones[3], 26);
}

TEST_F(RmPlayer, TheDebugScalingStretchesTheDrawnHeight) {
    SGR_Obj obj{};
    for (SGR_LodSlot &s : obj.slots) s.current = -1;
    obj.radius = 100.0f;
    obj.sphereState = 1;
    const struct {
        int32_t mode, team, index;
        float height;  // nHeight 187: fScaleFactor 1.05
    } cases[] = {
        {RMPLAYER_DEBUGSCALE_OFF, 0, 1, 1.0f},
        {RMPLAYER_DEBUGSCALE_SIDE, 0, 2, 1.1f},
        {RMPLAYER_DEBUGSCALE_SIDE, 1, 2, 0.9f},
        {RMPLAYER_DEBUGSCALE_INDEX, 1, 3, 1.1f},
        {RMPLAYER_DEBUGSCALE_INDEX, 0, 4, 0.9f},
        {RMPLAYER_DEBUGSCALE_FACTOR, 1, 0, 187.0f / 178.0f},
    };
    for (const auto &c : cases) {
        // Records run by side, eleven to a side: team 1 with index 3 is record 14.
        WVPLAYER &p = gWVWorld.player[c.team * 11 + c.index];
        p.nTeam = c.team, p.nIndex = c.index, p.nHeight = 187;
        p.nDebugFlags = 1;  // the report is printed as well
        RMPLAYER_init(&obj, &p);
        // From an identity matrix, m[5] after the call is the height scale itself, and an m[0]
        // still at 1 shows that the width was left alone. In the last row that scale is 187 / 178,
        // about 1.05.
        p.transform = identitymatrix4;
        RMPLAYER_setDebugScaling(c.mode);
        RMPLAYER_render(&obj, &p);
        EXPECT_FLOAT_EQ(p.transform.m[5], c.height) << c.mode << " " << c.team << " " << c.index;
        EXPECT_FLOAT_EQ(p.transform.m[0], 1.0f) << "only the height";
    }
    // Switched off again so that the mode can't stretch people drawn later.
    RMPLAYER_setDebugScaling(RMPLAYER_DEBUGSCALE_OFF);
}

// The pose the world view hands out: a motion pose (16.16) of bones at
// their parent's place but bone 5 (x 10), bone 9 (x 2) and bone 17 (z 4).
MOPOSE_BUFFER gMotionPose;
// Ignores the person asked for and hands everybody the same buffer. A test changes the pose by
// writing gMotionPose, and takes the callback out again with a null pointer when it ends.
const void *motionPose(int32_t) { return &gMotionPose; }

// The bones form one chain, so whatever is added at bone 5 or 9 also moves the bones after it.
// That makes the widening readable from the x positions further down.
TEST_F(RmPlayer, ThePoseWidensBonesFiveAndNineAndFindsTheFeet) {
    // A chain of 22 bones, its still pose the motion pose.
    std::vector<ANIMBONE> bones(22);
    for (int32_t i = 0; i < 22; ++i) {
        bones[i].name = "b" + std::to_string(i);
        // Bone 0 gets parent -1 and is the root; each later bone hangs on the one before it.
        bones[i].parent = i - 1;
    }
    bones[5].translation[0] = 10.0f;
    bones[9].translation[0] = 2.0f;
    bones[17].translation[2] = 4.0f;
    gMotionPose = MOPOSE_BUFFER{};
    // 0x10000 is 1.0 in 16.16, which with three zeros makes the quaternion of no rotation. The
    // cleared buffer holds all-zero quaternions, which are no rotation at all, so each bone needs
    // this.
    for (MOBONE &b : gMotionPose.bone) b.q[3] = 0x10000;
    gMotionPose.bone[5].t[0] = 10 << 16;
    gMotionPose.bone[9].t[0] = 2 << 16;
    gMotionPose.bone[17].t[2] = 4 << 16;
    WV_setUserGetPose(motionPose);
    MODELASSET skinned{{{}}, bones, {}};
    skinned.models[0].name = "ski";
    const File f = file(skinned);
    SGR_Obj *obj = SGR_createObject("man");
    ASSERT_NE(SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "ski", 0), nullptr);
    ASSERT_EQ(SGRANIM_getNumBones(obj), 22);
    const COORD3 centre = {0.0f, 0.0f, 0.0f};
    SGR_setObjectBSphere(obj, &centre, 1.0e6f);  // around the camera: in view
    WVPLAYER &p = gWVWorld.player[0];
    p.nHeight = 250;
    RMPLAYER_init(obj, &p);
    // 250 / 178 would be about 1.40, so this checks the upper limit of the scale, not the plain
    // ratio.
    EXPECT_FLOAT_EQ(p.fScaleFactor, 1.1f);
    EXPECT_FLOAT_EQ(p.pose[5][12], 10.0f) << "the still pose until the first frame";
    gWVWorld.bFootShadows = 1;
    p.transform = identitymatrix4;
    p.transform[12] = 100.0f;  // the person stands at x = 100
    RMPLAYER_render(obj, &p);
    ASSERT_EQ(p.bVisible, 1);
    EXPECT_EQ(p.bPosed, 1);
    // Element 12 is the x position. Bone 4 comes before the first offset and stays at 0. Bone 5
    // goes from 10 to 10.5, five per cent more; bone 9 adds its 2 widened to 2.1, giving 12.6, and
    // the rest of the chain down to bone 21 inherits that.
    EXPECT_FLOAT_EQ(p.pose[4][12], 0.0f);
    EXPECT_FLOAT_EQ(p.pose[5][12], 10.5f);
    EXPECT_FLOAT_EQ(p.pose[9][12], 12.6f);
    EXPECT_FLOAT_EQ(p.pose[21][12], 12.6f);
    // Feet are in world space: the person's 100 plus the chain's 12.6. The z of 4 comes from bone
    // 17.
    EXPECT_FLOAT_EQ(p.footPosition[0].x, 112.6f);
    EXPECT_FLOAT_EQ(p.footPosition[0].z, 4.0f);
    EXPECT_FLOAT_EQ(p.footPosition[1].x, 112.6f);
    // Only as many bones as the skeleton has are posed.
    EXPECT_EQ(SGRANIM_getNumBones(obj), 22);

    // Culled (no object in view): the pose stays, the person is not shown.
    p.pose[5][12] = 77.0f;
    // A posed frame would write 10.5 here, so finding 77 afterwards shows that the call without an
    // object left the matrices alone.
    RMPLAYER_render(nullptr, &p);
    EXPECT_EQ(p.bVisible, 0);
    EXPECT_EQ(p.bPosed, 0);
    EXPECT_EQ(p.pose[5][12], 77.0f);
    WV_setUserGetPose(nullptr);
}

// Three people posed and drawn through the render layer, seen from the
// stand, and a fourth out of view: culled, not drawn.
TEST_F(RmPlayer, PeopleAreDrawnWhereTheyStandAsTheyArePosed) {
    std::vector<ANIMBONE> bones(22);
    for (int32_t i = 0; i < 22; ++i) {
        bones[i].name = "b" + std::to_string(i);
        bones[i].parent = i - 1;
        // Each bone stands 2 above its parent, so the last one, bone 21, is at height 42.
        bones[i].translation[1] = i ? 2.0f : 0.0f;
    }
    // The pose handed out is the bind pose: the figures stand as modelled.
    gMotionPose = MOPOSE_BUFFER{};
    // The rotation is set for all MO_BONES entries, but the offsets go to bones 1 to 21, matching
    // the skeleton above. With a pose equal to the bind pose, the skinned figure isn't deformed.
    for (int32_t i = 0; i < MO_BONES; ++i) {
        gMotionPose.bone[i].q[3] = 0x10000;
        if (i && i < 22) gMotionPose.bone[i].t[1] = 2 << 16;
    }
    WV_setUserGetPose(motionPose);
    // These colours keep red in the low byte: 0x800000F8 is red and 0x80F80000 is blue. The fourth
    // person shares x = 0 with the second and is told apart by z.
    const struct {
        uint32_t colour;
        float x;
    } people[] = {{0x800000F8u, -120}, {0x800000F8u, 0}, {0x80F80000u, 120}, {0x80F80000u, 0}};
    SGR_Obj *objects[4];
    for (int32_t i = 0; i < 4; ++i) {
        MODELASSET asset{{{}}, bones, {}};
        asset.models[0].name = "ply";
        asset.models[0].halfSize = 40.0f;
        asset.models[0].radius = 60.0f;
        asset.models[0].colour = people[i].colour;
        const File f = file(asset);
        objects[i] = SGR_createObject("man");
        SGR_Model *model = SGR_createModel(objects[i], 0, 0, f.data, f.size, nullptr, "ply", 0);
        ASSERT_NE(model, nullptr);
        // The four people use records 0, 6, 12 and 18.
        WVPLAYER &p = gWVWorld.player[i * 6];
        p.nTeam = 2;  // no shirt textures needed here
        p.transform = identitymatrix4;
        p.transform.m[12] = people[i].x;
        p.transform.m[14] = i == 3 ? 20000.0f : 0.0f;  // far behind the camera
        p.position = {p.transform.m[12], 0.0f, p.transform.m[14]};
        // The sphere is centred on the person's own place, so the fourth one's lies at z = 20000
        // with him.
        const COORD3 centre = {p.position.x, 40.0f, p.position.z};
        SGR_setObjectBSphere(objects[i], &centre, 60.0f);
        SGR_setModelMatrix(model, &p.transform);
        SGR_setObjectModelMatrix(objects[i], &p.transform);
        SGR_optimiseObject(objects[i]);
        RMPLAYER_init(objects[i], &p);
    }
    const float h = 0.70710678f;  // from the stand at 45 degrees
    // The camera looks along negative z. The pitch's origin lands at (0, -30, -600), inside the 20
    // to 5000 depth range. The fourth person's z becomes 20000 * 0.7071 - 600, about +13542, which
    // is behind the camera.
    const MATRIX4 view = {{1, 0, 0, 0, 0, h, h, 0, 0, -h, h, 0, 0, -30.0f, -600.0f, 1}};
    SGR_setBackgroundColour(0.18f, 0.55f, 0.23f);
    SGR_setPerspectiveMatrix(45.0f, 20.0f, 5000.0f);
    // Nothing changes between the four frames, so whichever one the readout meets shows the same
    // picture.
    for (int32_t frame = 0; frame < 4; ++frame) {
        SGR_beginFrame(1);
        SGR_setModelViewMatrix(&view);
        for (int32_t i = 0; i < 4; ++i) {
            // The view matrix has to be set by now, since the level and the culling depend on the
            // camera. RMPLAYER_render then writes the pose and bVisible, which decides whether the
            // object is drawn at all.
            SGR_calcObjectLOD(objects[i]);
            RMPLAYER_render(objects[i], &gWVWorld.player[i * 6]);
            if (gWVWorld.player[i * 6].bVisible) SGR_renderObject(objects[i], 0);
        }
        SGR_endFrame();
    }
    WV_setUserGetPose(nullptr);
    EXPECT_EQ(gWVWorld.player[18].bVisible, 0) << "out of view";
    EXPECT_EQ(gWVWorld.player[6].bVisible, 1);
    GSFRAME shot;
    ASSERT_EQ(GSDISPLAY_readout(&shot), 1);
    // The picture is written out just when QURO_FRAMES names a folder; the checks don't depend on
    // it.
    if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/rmplayer.png").c_str(), shot);
    // Packs a pixel as 0xRRGGBB, so red is the top byte here, the opposite of the model colours
    // above.
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *c = &shot.rgb[3 * (static_cast<size_t>(y) * shot.width + x)];
        return static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
    };
    // The models' strong channel is 0xF8; a floor of 0xE0 leaves a little room for what drawing
    // does to it.
    EXPECT_GE(pixel(320, 260) >> 16, 0xE0u) << std::hex << pixel(320, 260) << ": the middle figure is red";
    EXPECT_GE(pixel(480, 260) & 0xFF, 0xE0u) << std::hex << pixel(480, 260) << ": the away figure is blue";
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, shot.rgb);
    // The checksum covers the whole picture, so a change away from the two sampled points is
    // noticed too.
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 264786163u);
}

TEST_F(RmPlayer, ShirtTexturesFitTheirNamesAndFillTheDecalSlots) {
    SGR_Font *sans = font();
    ASSERT_NE(sans, nullptr);
    // At 300 dots an inch the texture's 22 rows hold a short name at 7
    // points; a wider one is drawn smaller, at the first height that fits.
    const char16_t *wideName = u"MMMMMMMM";
    const int32_t fits = RMPLAYER_fitFontHeight(sans, u"LI", 10, 118, 22);
    const int32_t wide = RMPLAYER_fitFontHeight(sans, wideName, 10, 118, 22);
    // 120 letters W stay too wide at any height, so the 1 returned for them is a floor and doesn't
    // mean that the text fits.
    const int32_t never = RMPLAYER_fitFontHeight(sans, std::u16string(120, u'W').c_str(), 10, 118, 22);
    EXPECT_EQ(fits, 7);
    EXPECT_LT(wide, fits);
    EXPECT_GT(wide, 1);
    int32_t w = 0, h = 0;
    // Measures the name at the height found and at one above it. The first must be narrower than
    // 118 and the second not, which also shows that a width of exactly 118 counts as too wide.
    SGRFONT_setFontHeight(sans, wide);
    SGRFONT_getStringMetrics(sans, wideName, &w, &h);
    EXPECT_LT(w, 118);
    SGRFONT_setFontHeight(sans, wide + 1);
    SGRFONT_getStringMetrics(sans, wideName, &w, &h);
    EXPECT_GE(w, 118) << "the first height that fits";
    EXPECT_EQ(never, 1) << "the search stops at height 1";

    // Decals: a player's slots by his switches, the rest blank; an
    // official's all blank.
    std::vector<uint8_t> blankBytes = pageWithHotspots(8, 8, {});
    // The page is copied into a block aligned to 16 bytes, which a vector's storage doesn't
    // promise.
    void *blankImage = MEM_allocalign("blank", static_cast<int32_t>(blankBytes.size()), 16, 0, 0);
    std::memcpy(blankImage, blankBytes.data(), blankBytes.size());
    files.push_back(blankImage);
    SGR_Texture blank{};
    blank.image = static_cast<SHAPE *>(blankImage);
    // The code boundTo reports for a blank slot; a drawn decal reports "font" instead.
    blank.pageId = code("blnk");
    SGR_TexObj set{};
    set.pages[0] = &blank;
    set.count = 1;
    SGR_Obj playerObj{}, refObj{};
    playerObj.texObjs[0] = refObj.texObjs[0] = &set;
    playerObj.texObjCount = refObj.texObjCount = 1;
    WVPLAYER &p = gWVWorld.player[7];
    p.nTeam = 0;
    // These three switches account for the filled slots in the table below: Tnme, bnmb and lnmb.
    // The other switches stay 0, so Lnme, fnmb and rnmb must come out blank.
    p.bNameHigh = p.bBackNumber = p.bLeftNumber = 1;
    const char16_t name[] = u"d\u00e9j\u00e0 vu";
    // The loop stops before the terminator; the name ends properly because SetUp cleared the
    // record.
    for (int32_t i = 0; name[i]; ++i) p.name[i] = name[i];
    p.numberText[0] = '7';
    WVPLAYER &ref = gWVWorld.player[22];
    ref.nTeam = 2;
    // Set on purpose: the official's slots must be blank because of his team, not because his
    // switches are off.
    ref.bNameHigh = ref.bBackNumber = 1;
    RMPLAYER_init(&playerObj, &p);
    RMPLAYER_init(&refObj, &ref);
    ASSERT_NE(gRMPlayer.nameTexture[7], nullptr);
    EXPECT_EQ(gRMPlayer.nameTexture[22], nullptr) << "officials get no name textures";
    gRMPlayer.font[0] = sans;
    // The variable's name holds the small letter's code in hexadecimal and its value is the
    // capital's code.
    VAR_setInt("TOUPPER/00E0", 0xC0);  // the configuration's capital of a-grave
    RMPLAYER_updatePlayerNameTexture(&p);
    RMPLAYER_updatePlayerNameTexture(&ref);
    const uint32_t font = code("font"), blnk = code("blnk");
    const struct {
        const char *slot;
        uint32_t player, official;
    } slots[] = {{"Tnme", font, blnk}, {"Lnme", blnk, blnk}, {"bnmb", font, blnk},
                 {"fnmb", blnk, blnk}, {"rnmb", blnk, blnk}, {"lnmb", font, blnk}};
    for (const auto &s : slots) {
        EXPECT_EQ(boundTo(playerObj, s.slot), s.player) << s.slot;
        EXPECT_EQ(boundTo(refObj, s.slot), s.official) << s.slot;
    }
    // The id "font" alone could belong to somebody else's page, so this compares the page itself
    // with player 7's own.
    EXPECT_EQ(playerObj.bindings[0].page, gRMPlayer.nameTexture[7]);
    EXPECT_GT(gRMPlayer.nFontHeights[7][0], 1);
    // Entry 0 is the name's height and entry 1 the number's. The name is longer than "LI", so it
    // can't get a greater height than that did.
    EXPECT_LE(gRMPlayer.nFontHeights[7][0], fits);
    EXPECT_GT(gRMPlayer.nFontHeights[7][1], 0);
    EXPECT_LE(gRMPlayer.nFontHeights[7][1], 20);
    EXPECT_EQ(gRMPlayer.nFontHeights[22][0], 0);

    // Seven letters and the terminator fill the eight places exactly.
    char16_t upper[8];
    RMPLAYER_toUpper(p.name, upper, 8);
    // e-acute is not lower case to the standard library: it stays.
    EXPECT_EQ(std::u16string(upper, 7), std::u16string(u"D\u00e9J\u00c0 VU"));
    // The slot must be emptied before the release: TearDown releases each font it still finds
    // there, and this one would go twice.
    gRMPlayer.font[0] = nullptr;
    SGRFONT_release(sans);
}

}  // namespace
