// The scene manager over a written script, a recording resolver and a
// recording render layer: name resolution, created slots, render order,
// diff-only updates, reloads, texture rebinding, split files, the
// placeholder model and refused scripts.
#include "lib/duva/duva.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/sgr/sgrd.h"
#include "lib/vfs/vfs.h"
#include "platform/host/host.h"
#include "tests/lib/duva/duvadata.h"
#include "tests/lib/duva/duvarecorder.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/scenewriter.h"
#include "tools/lib/shapewriter.h"

namespace {

using duvatest::rec;
using duvatest::root;
using duvatest::writeFile;
using Log = std::vector<std::string>;

// A model file: its four-letter head, then padding to size.
std::string modelFile(const char *head, size_t size) {
    // Exactly four characters are taken from the head, so a shorter literal would be read past its
    // end. A size under 4 would cut the head itself. The expected createModel calls quote these
    // four letters to tell which file was loaded.
    std::string s(head, 4);
    s.resize(size, '.');
    return s;
}

// A companion: the model's size as its first word, then its own text.
std::string companion(uint32_t size, const char *text) {
    // The size goes in as four raw bytes in the machine's own byte order, and the closing zero
    // lets the text be read as a C string. It may differ from the real file size: mdl01.ord is 100
    // bytes while its companion says 90, and the expected log shows both numbers.
    std::string s(reinterpret_cast<const char *>(&size), 4);
    s += text;
    s.push_back(0);
    return s;
}

// The game's variables the script names.
int32_t cond, enA, kA, texVar, shown, mdlVar, lightA, lightB, mEn, sw, reqDest, enC, argA;
// These are floats, while the other script variables are 32-bit integers. Since the resolver hands
// out bare addresses, the type here has to match the way the field bound to it is read.
float weight, up, lo;
// Each name the resolver was asked for, in order and with repeats. SetUp empties it, so a test
// sees only its own lookups.
std::vector<std::string> resolved;

// The argument is compared by address, so "argA" in the log proves that the callback got a pointer
// to the variable and not its value.
void setupA(void *obj, void *arg) { rec().log.push_back(duvatest::fmt("setupA(%s,%s)", duvatest::o(obj), arg == &argA ? "argA" : "?")); }
void renderA(void *obj, void *) { rec().log.push_back(duvatest::fmt("renderA(%s)", duvatest::o(obj))); }
void purgeA(void *obj, void *) { rec().log.push_back(duvatest::fmt("purgeA(%s)", duvatest::o(obj))); }
void renderB(void *obj, void *) { rec().log.push_back(duvatest::fmt("renderB(%s)", duvatest::o(obj))); }
void renderC(void *obj, void *) { rec().log.push_back(duvatest::fmt("renderC(%s)", duvatest::o(obj))); }
void loading() { rec().log.push_back("loading"); }

// The name is recorded before the lookup, so unknown names show up in the list as well. Variables
// and functions alike come back as untyped addresses; the caller has to know from the field which
// kind it asked for.
void *resolve(const char *name) {
    resolved.emplace_back(name);
    const std::string n = name;
    struct {
        const char *name;
        void *address;
    } const table[] = {{"cond", &cond},     {"enA", &enA},         {"kA", &kA},         {"texVar", &texVar},
                       {"shown", &shown},   {"mdlVar", &mdlVar},   {"lightA", &lightA}, {"lightB", &lightB},
                       {"weight", &weight}, {"mEn", &mEn},         {"sw", &sw},         {"reqDest", &reqDest},
                       {"up", &up},         {"lo", &lo},           {"enC", &enC},       {"argA", &argA},
                       {"setupA", reinterpret_cast<void *>(&setupA)},
                       {"renderA", reinterpret_cast<void *>(&renderA)},
                       {"purgeA", reinterpret_cast<void *>(&purgeA)},
                       {"renderB", reinterpret_cast<void *>(&renderB)},
                       {"renderC", reinterpret_cast<void *>(&renderC)},
                       {"loading", reinterpret_cast<void *>(&loading)}};
    for (const auto &r : table)
        if (n == r.name) return r.address;
    // A null result stands for a name that is not in the table.
    return nullptr;
}

// Three slots: A with every record type, B whose condition fails, C with a
// missing model and a render callback in the group of its model.
SCENESCRIPT threeSlots() {
    // The slots are built by value, so a test can take the result and alter one field before
    // writing the image. With cond at 1, slot A passes (it wants 1), slot B fails (it wants 2),
    // and slot C sets no condition at all.
    SCENESCRIPT sc;
    sc.groups = 2;
    SCENESLOT a;
    a.name = "aaa";
    a.condition = "cond";
    a.conditionValue = 1;
    a.enable = "enA";
    a.kValue = "kA";
    a.sphereFlag = 1;
    // Only the fourth sphere value is set, which gives setObjectBSphere(aaa,0,0,0,9) in the load
    // log.
    a.sphere[3] = 9.0f;
    a.setup = "setupA";
    a.render = "renderA";
    a.renderGroup = 1;
    a.purge = "purgeA";
    a.argument = "argA";
    // With texVar at 1 the pattern gives tex1.fsh. The second file entry has an empty name and
    // adds nothing to the set: the log shows one file, texCreateObject(kit,1,TX1). The last pair
    // ties a target id to the variable that picks the page shown there.
    a.texSets.push_back({"kit", {{"tex%d.fsh", {"texVar"}}, {"", {}}}, {{0x54475430u, "shown"}}});
    SCENEMODEL split;
    split.group = 1;
    // The number is padded to two digits, so mdlVar at 1 names mdl01.ord. Changing the variable is
    // how the update test makes this model reload.
    split.format = "mdl%02d.ord";
    split.vars = {"mdlVar"};
    split.upper = "up";
    split.lower = "lo";
    split.lodSlot = 2;
    split.mipLevel = 3;
    split.switches = {{"geo1", "sw"}};
    // The second request has the constant "0" as its destination: its variable is still created,
    // but there is nowhere to store the result.
    split.requests = {{"var1", "reqDest"}, {"var2", "0"}};
    split.enable = "mEn";
    split.lightSet = true;
    split.lightA = "lightA";
    split.lightB = "lightB";
    split.lightWeight = "weight";
    // No name variables, enable, light set or level bounds are given here, so slot A's second
    // model shows what the unset fields turn into. Slot B holds a copy of the same record.
    SCENEMODEL plain;
    plain.format = "plain.o";
    a.models = {split, plain};
    SCENESLOT b;
    b.name = "bbb";
    b.condition = "cond";
    b.conditionValue = 2;
    b.kValue = "-1";
    b.render = "renderB";
    b.models = {plain};
    SCENESLOT c;
    c.name = "ccc";
    c.enable = "enC";
    c.kValue = "0";
    c.render = "renderC";
    c.models.push_back(SCENEMODEL{});
    c.models[0].format = "nosuch.o";
    sc.slots = {a, b, c};
    // The count passed here is the number of slots, so it must change along with the slot list.
    sc.updates = SCENEWRITER_updates({"loading"}, 3);
    return sc;
}

// Memory, the file layer and the files on disk are started once and shared by the tests; the
// virtual file system, the render layer, the script variables and the log are set up again for
// each one. Tests can therefore run in any order, as long as they give back the memory they take.
class Duva : public ::testing::Test {
protected:
    void SetUp() override {
        static bool started = false;
        if (!started) {
            started = true;
            TESTRAM_init();
            KERNELENV_start(100);
            // root() creates the folder on its first call, so the host path exists before the file
            // layer starts and before writeFile is used.
            HOST_setroot(root().c_str());
            FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
            ASSERT_GT(FILESYS_init(64, 1200, 30), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
            // The archive is built from an empty list. The models and textures the tests load are
            // loose files written next to it in the data folder.
            const std::vector<uint8_t> fat = FATWRITER_build({});
            writeFile("big.fat", std::string(fat.begin(), fat.end()));
            writeFile("mdl01.ord", modelFile("M01o", 100));
            writeFile("mdl01.orp", companion(90, "C01"));
            writeFile("mdl02.ord", modelFile("M02o", 100));
            writeFile("mdl02.orp", companion(80, "C02"));
            // The size is tied to the placeholder's, 100 bytes more, so this file stays too large
            // for the block however big the placeholder is. The update test relies on it being
            // refused.
            writeFile("mdl03.ord", modelFile("M03o", size_t(DUVA_placeholderModelSize) + 100));
            writeFile("plain.o", modelFile("PLNo", 64));
            for (int i = 1; i <= 3; ++i) writeFile("tex" + std::to_string(i) + ".fsh", "TX" + std::to_string(i) + std::string(1, 0));
        }
        // This stays outside the one-time block because TearDown purges the file system after each
        // test.
        ASSERT_EQ(VFS_init("big.fat"), 1);
        DUVA_setRenderLayer(duvatest::recordingLayer());
        // Updates compare against the values seen earlier, and the tests change these variables
        // freely, so each test has to start from the same set. The expected logs quote them: kA
        // gives K value 7, and up and lo give the range 100 to 0.
        cond = 1, enA = 1, kA = 7, texVar = 1, shown = 0, mdlVar = 1, lightA = 2, lightB = 3, mEn = 1, sw = 1;
        reqDest = 0, enC = 1, weight = 0.5f, up = 100.0f, lo = 0.0f;
        resolved.clear();
        rec().clear();
        SGRD_clearconsole();
        // Measured last, so that what the set-up itself allocates is not counted. The tests
        // compare against it after freeing their scenes to find blocks that were not returned.
        before = MEM_totalunused(0);
    }
    void TearDown() override {
        DUVA_setRenderLayer(nullptr);
        VFS_purge();
    }
    // The scene is patched in place and the returned header points into the vector's own bytes.
    // The vector must outlive the scene and must not be resized or reassigned until the scene is
    // freed.
    DUVASCENEHEADER *load(std::vector<uint8_t> &image) {
        return DUVA_loadScene(image.data(), static_cast<int32_t>(image.size()), resolve);
    }
    // Copies the log before clearing it, so each expectation covers just the calls made since the
    // previous take(). Calling it without using the result throws away calls that a test does not
    // care about.
    static Log take() {
        Log l = rec().log;
        rec().clear();
        return l;
    }
    // Matches part of a line anywhere in the console, so a message left by an earlier step would
    // also count. Clear the console first when a step must produce its own message.
    static bool console(const char *text) {
        for (int32_t i = 0; i < SGRD_consolecount(); ++i)
            if (std::strstr(SGRD_getconsole(i), text)) return true;
        return false;
    }
    int32_t before = 0;
};

TEST_F(Duva, LoadResolvesNamesCreatesTheSlotsThatPassAndBuildsTheRenderList) {
    std::vector<uint8_t> image = SCENEWRITER_build(threeSlots());
    DUVASCENEHEADER *scene = load(image);
    ASSERT_EQ(scene, reinterpret_cast<DUVASCENEHEADER *>(image.data()));
    EXPECT_EQ(scene->loaded, 1);
    // Name fields: -1 and "-1" the minus-one value, "0" the zero value.
    const DUVASLOT *s = scene->slots;
    EXPECT_EQ(s[0].kValue, &kA);
    EXPECT_EQ(s[1].kValue, &INTNEGATIVEONE);
    EXPECT_EQ(s[2].kValue, &INTZERO);
    // Slot A names no matrix, and the log shows the same null passed on to setObjectPose and
    // setObjectModelMatrix.
    EXPECT_EQ(s[0].matrix, nullptr);  // -1 of a null pair
    EXPECT_EQ(s[0].models[1].upper, &FLOATNEGATIVEONE);
    EXPECT_EQ(s[0].models[0].requests[1].destination, &INTZERO);
    EXPECT_STREQ(s[0].models[0].format, "mdl%02d.ord");
    // "0" and "-1" never reach the resolver.
    for (const std::string &n : resolved) EXPECT_TRUE(n != "0" && n != "-1") << n;

    // The order matters as much as the calls. In createModel(aaa,2,1,M01o,90,C01,mdl01.ord,100)
    // the values are the level-of-detail slot 2, group 1, the file's head, the companion's size
    // and text, the name and the file's 100 bytes. K values and upload levels follow once all of a
    // slot's models exist, the setup callback ends the slot, and optimiseObject runs after the
    // last slot.
    const Log want = {
        "allocateReorderBuffer", "loading",
        // slot A
        "createObject(aaa)", "setObjectBSphere(aaa,0,0,0,9)", "setObjectPose(aaa,null)",
        "setObjectModelMatrix(aaa,null)", "enableObject(aaa,1)", "texCreateObject(kit,1,TX1)",
        "bindTextureObject(aaa,t:kit)", "createModel(aaa,2,1,M01o,90,C01,mdl01.ord,100)",
        "setModelLightset(m:mdl01.ord,2,3,0.5)", "enableModel(m:mdl01.ord,1)", "enableModelGeo(m:mdl01.ord,geo1,1)",
        "setModelLodRange(m:mdl01.ord,100,0)", "setModelMatrix(m:mdl01.ord,null)", "createVar(m:mdl01.ord,var1)",
        "createVar(m:mdl01.ord,var2)", "createModel(aaa,0,0,PLNo,64,null,plain.o,64)",
        "setModelLodRange(m:plain.o,-1,-1)", "setModelMatrix(m:plain.o,null)", "setModelKValue(m:mdl01.ord,7)",
        "setModelKValue(m:plain.o,7)", "setModelMaxLevelUploaded(m:mdl01.ord,3)",
        "setModelMaxLevelUploaded(m:plain.o,0)", "setupA(aaa,argA)",
        // slot B fails its condition; slot C gets the placeholder
        "createObject(ccc)", "setObjectPose(ccc,null)", "setObjectModelMatrix(ccc,null)", "enableObject(ccc,1)",
        "createModel(ccc,0,0,placeholder," + std::to_string(DUVA_placeholderModelSize) + ",null,nosuch.o," +
            std::to_string(DUVA_placeholderModelSize) + ")",
        "setModelLodRange(m:nosuch.o,-1,-1)", "setModelMatrix(m:nosuch.o,null)", "setModelKValue(m:nosuch.o,0)",
        "setModelMaxLevelUploaded(m:nosuch.o,0)", "optimiseObject(aaa)", "optimiseObject(ccc)", "freeReorderBuffer"};
    EXPECT_EQ(take(), want);
    EXPECT_EQ(reqDest, 100);  // the variable iterator; the constant 0 is never written
    EXPECT_EQ(INTZERO, 0);
    EXPECT_EQ(s[1].created, 0);
    EXPECT_TRUE(console("DUVA: couldn't load 'nosuch.o', using dummy geometery"));
    // The companion went back once the model was made.
    EXPECT_EQ(VFS_findRecord("mdl01.orp"), nullptr);
    EXPECT_EQ(DUVA_isCurrentlyLoading(), 0);

    // Group 0: C's callback before C's object, A's plain model; group 1: A's
    // callback, then A's object.
    DUVA_renderScene(scene);
    // Level of detail is worked out for the live slots first, and only then are the groups drawn
    // in rising order. Slot B appears nowhere because it was never created.
    EXPECT_EQ(take(), (Log{"calcObjectLOD(aaa)", "calcObjectLOD(ccc)", "renderObject(aaa,0)", "renderC(ccc)",
                           "renderObject(ccc,0)", "renderA(aaa)", "renderObject(aaa,1)"}));
    // A disabled slot: no level of detail, no drawing, no callback; a failed
    // condition stays uncreated.
    enC = 0;
    // At 2 the variable now matches slot B and no longer slot A, yet A is still drawn and B still
    // absent: the condition counts when the scene is loaded, not on updates.
    cond = 2;
    DUVA_updateScene(scene);
    // Drops the calls made by the update, so that the next check sees rendering alone.
    take();
    DUVA_renderScene(scene);
    EXPECT_EQ(take(), (Log{"calcObjectLOD(aaa)", "renderObject(aaa,0)", "renderA(aaa)", "renderObject(aaa,1)"}));

    // Only slot A has a purge callback, so a single call is expected although two objects were
    // created.
    DUVA_freeScene(scene);
    EXPECT_EQ(take(), (Log{"purgeA(aaa)"}));
    EXPECT_EQ(sRenderSlots, nullptr);
    EXPECT_EQ(VFS_findRecord("plain.o"), nullptr);  // given back to the directory
    EXPECT_GE(MEM_totalunused(0), before);
    DUVA_freeScene(nullptr);
}

TEST_F(Duva, UpdatesCallTheRenderLayerOnlyForChanges) {
    std::vector<uint8_t> image = SCENEWRITER_build(threeSlots());
    DUVASCENEHEADER *scene = load(image);
    ASSERT_NE(scene, nullptr);
    take();
    // Loading has already applied the current values, so neither kind of update may call the
    // render layer until a variable changes.
    DUVA_updateScene(scene);
    DUVA_quickUpdateScene(scene);
    EXPECT_EQ(take(), Log{});

    // The rows run in order on one scene and build on each other. A row with an empty change picks
    // up what the row before it left pending: enA = 0 gives nothing on the quick update, then
    // enableObject(aaa,0) on the normal one. Moving or removing a row changes what later rows
    // expect, such as the light weight of 1 and the switch at 0 that come back with each reload.
    struct Row {
        const char *what;
        void (*change)();
        bool quick;
        Log want;
    } rows[] = {
        {"object enable: normal only", [] { enA = 0; }, true, {}},
        {"object enable", [] {}, false, {"enableObject(aaa,0)"}},
        {"model enable, switch, light set and K: quick too",
         [] { mEn = 0, sw = 0, weight = 1.0f, kA = 9; },
         true,
         {"setModelLightset(m:mdl01.ord,2,3,1)", "enableModel(m:mdl01.ord,0)", "enableModelGeo(m:mdl01.ord,geo1,0)",
          "setModelKValue(m:mdl01.ord,9)", "setModelKValue(m:plain.o,9)"}},
        {"level of detail: normal only", [] { up = 50.0f; }, true, {}},
        {"level of detail", [] {}, false, {"setModelLodRange(m:mdl01.ord,50,0)"}},
        {"a name variable: no reload on a quick update", [] { mdlVar = 2; }, true, {}},
        // The new file gets the light set, the geometry switches and the
        // variable iterator (the one handed out at load) again.
        {"a name variable reloads in place, with its companion", [] {}, false,
         {"swapModel(aaa,m:mdl01.ord,M02o,80,C02,mdl02.ord)", "setModelLightset(m:mdl01.ord,2,3,1)",
          "enableModelGeo(m:mdl01.ord,geo1,0)", "renewVar(" + std::to_string(reqDest) + ",m:mdl01.ord,var1)"}},
        {"a file larger than the block is refused for the placeholder", [] { mdlVar = 3; }, false,
         {"swapModel(aaa,m:mdl01.ord,placeholder," + std::to_string(DUVA_placeholderModelSize) + ",null,mdl03.ord)",
          "setModelLightset(m:mdl01.ord,2,3,1)", "enableModelGeo(m:mdl01.ord,geo1,0)",
          "renewVar(" + std::to_string(reqDest) + ",m:mdl01.ord,var1)"}},
        {"a texture file's variable: normal only", [] { texVar = 2; }, true, {}},
        {"a texture file's variable", [] {}, false, {"texUpdateObject(t:kit,1,TX2)", "bindTextureObject(aaa,t:kit)"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        r.change();
        if (r.quick) DUVA_quickUpdateScene(scene);
        else DUVA_updateScene(scene);
        EXPECT_EQ(take(), r.want);
    }
    EXPECT_TRUE(console("'mdl03.ord' does not fit the block"));

    // The first two page changes rebind under the target id, then the image
    // is swapped.
    for (int32_t page : {0x41414141, 0x42424242, 0x43434343, 0x44444444}) {
        // Each page value differs from the last, so each quick update has a change to act on. The
        // third page creates the animated texture once, and the fourth only swaps its image.
        shown = page;
        DUVA_quickUpdateScene(scene);
    }
    EXPECT_EQ(take(), (Log{"texGetTexture(t:kit,41414141)", "bindTexture(aaa,54475430,page41414141)",
                           "texGetTexture(t:kit,42424242)", "bindTexture(aaa,54475430,page42424242)",
                           "texGetTexture(t:kit,43434343)", "createAnimTexture(aaa,54475430)",
                           "bindAnimTexture(anim54475430,page43434343)", "texGetTexture(t:kit,44444444)",
                           "bindAnimTexture(anim54475430,page44444444)"}));
    DUVA_freeScene(scene);
    EXPECT_GE(MEM_totalunused(0), before);
}

TEST_F(Duva, UnsafeNameFormatsGiveThePlaceholder) {
    // Each pattern asks for something other than one plain integer of modest width: a string
    // pointer, a write through a pointer, a second value, a width taken from the arguments, or a
    // name 300 characters long. A single integer variable is supplied, so formatting any of the
    // first four would use an argument of the wrong kind or one that isn't there.
    for (const char *format : {"mdl%s.o", "mdl%n.o", "mdl%d%d.o", "mdl%*d.o", "mdl%300d.o"}) {
        SCOPED_TRACE(format);
        SCENESCRIPT sc;
        SCENESLOT s;
        s.name = "fmt";
        s.models.push_back(SCENEMODEL{});
        s.models[0].format = format;
        s.models[0].vars = {"mdlVar"};
        sc.slots = {s};
        sc.updates = SCENEWRITER_updates({}, 1);
        std::vector<uint8_t> image = SCENEWRITER_build(sc);
        DUVASCENEHEADER *scene = load(image);
        // A bad pattern costs only that model: the scene still loads, unlike the structural errors
        // that refuse the whole script.
        ASSERT_NE(scene, nullptr);
        const Log log = take();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string &e) { return e.rfind("createModel(fmt,0,0,placeholder,", 0) == 0; }),
                  1);
        DUVA_freeScene(scene);
    }
    EXPECT_GE(MEM_totalunused(0), before);
}

// A texture file that is a damaged shape file is named once, however many
// texture sets use it, and is not handed to the texture builder; a sound
// one is.
TEST_F(Duva, ADamagedTextureFileIsNamedOnceAndNotUsed) {
    SHAPEFILEDESC desc;
    SHAPEIMAGE picture;
    picture.name = "pict";
    picture.type = 5;
    // The pixel data below is 8 x 8 x 4 = 256 bytes, four for each pixel, and has to agree with
    // this type and size.
    picture.w = picture.h = 8;
    picture.pixels.assign(8 * 8 * 4, 0x55);
    desc.shapes = {picture};
    std::vector<uint8_t> good;
    ASSERT_EQ(SHAPEWRITER_build(desc, good), 1);
    writeFile("good.fsh", std::string(good.begin(), good.end()));
    // The first half of a valid file keeps its proper beginning, so the damage can only be noticed
    // by looking beyond the head.
    writeFile("cut.fsh", std::string(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
    SCENESCRIPT sc;
    SCENESLOT slot;
    slot.name = "one";
    // Both sets list the damaged file and then the sound one. The damaged file is thus met twice
    // in one load, which is what the single expected message depends on.
    for (const char *set : {"kit", "alt"}) slot.texSets.push_back({set, {{"cut.fsh", {}}, {"good.fsh", {}}}, {}});
    sc.slots.push_back(slot);
    sc.updates = SCENEWRITER_updates({}, 1);
    std::vector<uint8_t> image = SCENEWRITER_build(sc);
    PRINT_setchannelstate(7, 1);
    // Static because the printing callback is a plain function pointer: its lambda can't capture a
    // local, but it can reach a static. It is cleared since it would keep its lines if the test
    // were repeated in the same process.
    static std::vector<std::string> fileLines;
    fileLines.clear();
    PRINT_setdevicename(6, "file lines", [](int32_t channel, const char *text) {
        if (channel == 7) fileLines.emplace_back(text);
    });
    PRINT_setdevicestate(6, 1);
    DUVASCENEHEADER *scene = load(image);
    ASSERT_NE(scene, nullptr);
    // Takes the callback off the device once loading is done, so later output no longer lands in
    // the list.
    PRINT_setdevicename(6, "", nullptr);
    int32_t built = 0;
    for (const std::string &e : take())
        if (e.rfind("texCreateObject(", 0) == 0) {
            ++built;
            // The count is 1 although each set lists two files: just the sound one is passed on,
            // and its data starts with SHPS.
            EXPECT_NE(e.find(",1,SHPS"), std::string::npos) << e;
        }
    EXPECT_EQ(built, 2);
    ASSERT_EQ(fileLines.size(), 1u);
    EXPECT_EQ(fileLines[0].rfind("SHAPE: cut.fsh: ", 0), 0u) << fileLines[0];
    EXPECT_TRUE(console("DUVA: texture file cut.fsh is damaged, not used"));
    DUVA_freeScene(scene);
}

TEST_F(Duva, BadScriptsAreRefusedBeforeAnythingIsPatched) {
    const std::vector<uint8_t> good = SCENEWRITER_build(threeSlots());
    // Reads a word by copying its bytes, so the offset needs no alignment. The table below uses it
    // to follow the offsets stored in the image instead of fixing where the slots, models and
    // update entries lie.
    auto word = [](const std::vector<uint8_t> &img, size_t at) {
        uint32_t v;
        std::memcpy(&v, img.data() + at, 4);
        return v;
    };
    // The word at 72 holds the offset of the slot array, and the word 68 bytes into the first slot
    // holds the offset of its models. Both are taken from the good image, before any word is
    // damaged.
    const uint32_t slots = word(good, 72), models = word(good, slots + 68);
    // Each case overwrites one 32-bit word of a valid image, so a refusal can be put down to that
    // word alone. Values sit just past a limit where possible: the script has slots 0 to 2, so an
    // update entry naming slot 3 is refused. The negative name index is -7 because -1 is a legal
    // name value.
    struct Bad {
        const char *what;
        size_t at;
        uint32_t value;
    } bads[] = {
        {"too many strings", 60, DUVA_MAXSTRINGS + 1},
        {"slot array past the end", 72, uint32_t(good.size())},
        {"slot count past the end", 68, 1000},
        {"name index past the table", slots + 0, 5000},
        {"negative name index", slots + 12, uint32_t(-7)},
        {"models overlapping the slots", slots + 68, slots},
        {"too many models", slots + 64, 17},
        {"model group out of range", models + 0, 31},
        {"level-of-detail slot out of range", models + 24, 10},
        {"too many name variables", models + 32, 6},
        {"misaligned texture sets", slots + 60, word(good, slots + 60) + 2},
        {"object name outside the strings", slots + 96, slots},
        {"update entry past the slots", word(good, 92) + 8 + 4, 3},
        {"a slot named by two update entries", word(good, 92) + 16 + 4, 0},
        {"too many groups", 76, 32},
        {"negative slot count", 68, uint32_t(-1)},
        {"negative extra count", 80, uint32_t(-3)},
        {"negative update count", 88, uint32_t(-2)},
    };
    for (const Bad &b : bads) {
        SCOPED_TRACE(b.what);
        std::vector<uint8_t> image = good;
        std::memcpy(image.data() + b.at, &b.value, 4);
        // Copied after the damage and before loading. If the loader had replaced even one name
        // index by an address before refusing, the comparison below would fail.
        const std::vector<uint8_t> copy = image;
        // Without this, the warning from the previous case would satisfy the check.
        SGRD_clearconsole();
        EXPECT_EQ(load(image), nullptr);
        EXPECT_TRUE(console("warning: DUVA: scene refused"));
        EXPECT_EQ(image, copy);
        EXPECT_EQ(take(), Log{});
    }
    // A callback bound to a variable, not to code, is never called.
    for (const bool loadingStep : {false, true}) {
        // "cond" resolves to a real address, so a test for null would not catch it. The two passes
        // put it in the two places a function is expected: a slot's render callback and a loading
        // step.
        SCENESCRIPT sc = threeSlots();
        if (loadingStep)
            sc.updates = SCENEWRITER_updates({"cond"}, static_cast<int32_t>(sc.slots.size()));
        else
            sc.slots[0].render = "cond";
        std::vector<uint8_t> image = SCENEWRITER_build(sc);
        SGRD_clearconsole();
        EXPECT_EQ(load(image), nullptr) << loadingStep;
        EXPECT_TRUE(console("warning: DUVA: scene refused"));
        take();
    }
    // Sixty bytes end before the header does, since its fields reach at least to the word at
    // offset 92. The loader has to check the size before it reads the counts.
    std::vector<uint8_t> shortImage(good.begin(), good.begin() + 60);
    EXPECT_EQ(load(shortImage), nullptr);
    EXPECT_GE(MEM_totalunused(0), before);
}

}  // namespace
