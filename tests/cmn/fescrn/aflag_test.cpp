// The flag loader over the real file queue, asynchronous loads and art
// registration, with a fake device whose reads finish when the test says:
// shared files, pending shapes, packed and damaged files, freeing.
#include "cmn/src/fescrn/aflag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "core/asyncfile.h"
#include "core/filesys.h"
#include "core/refpack.h"
#include "tests/core/fakefiledev.h"
#include "tests/support/fe/feart.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

// The same string goes to FERES_init as the art directory, so a file added to the device under ART
// + "flags\\" has the path the loader asks for.
const std::string ART = "data\\feart\\";

// A flag file: one image per shape id (comments name the file), then the
// texture page.
std::vector<uint8_t> flagFile(const std::string &file, const std::vector<const char *> &ids) {
    std::vector<SHAPEIMAGE> s;
    for (size_t i = 0; i < ids.size(); ++i) {
        // For ids {"0045", "0046", "1318"} of english.ssh the comments read "english.ssh,0,3",
        // "english.ssh,1,3" and "english.ssh,2,3"; the images sit side by side at x = 0, 16 and
        // 32.
        const std::string comment = file + "," + std::to_string(i) + "," + std::to_string(ids.size());
        s.push_back(FEART_image(ids[i], comment.c_str(), 16 * static_cast<int>(i), 0, 16, 16));
    }
    s.push_back(FEART_page("XX00"));
    return FEART_shapeFile(s);
}

// The output buffer starts at twice the input plus 64 bytes, so data that does not shrink still
// has room, and is then cut to the length REF_encode returns.
std::vector<uint8_t> packed(const std::vector<uint8_t> &plain) {
    std::vector<uint8_t> out(plain.size() * 2 + 64);
    out.resize(static_cast<size_t>(REF_encode(plain.data(), static_cast<int32_t>(plain.size()), out.data())));
    return out;
}

// Files are the fake device's; the mode-1 art directory comes from memory.
int32_t exists(const char *name) {
    // The device is searched first; names it does not hold fall through to FEART_exists, so both
    // sources look like one directory to the resource code.
    for (const fakedev::File &f : fakedev::files)
        if (f.name == name) return 1;
    return FEART_exists(name);
}
int32_t size(const char *name) {
    for (const fakedev::File &f : fakedev::files)
        if (f.name == name) return static_cast<int32_t>(f.data.size());
    return 0;
}

// Every test starts with an empty title screen behind it and an active screen "flags" holding
// FLGA, FLGB and FLGC. The device holds english.ssh and vk.ssh unpacked and english1.ssh packed.
// Services are started from the kernel up to the flag loader and taken down in roughly the
// opposite order.
class Flags : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        // Reads complete as soon as they are issued unless a test switches the mode to MANUAL to
        // watch the pending state.
        fakedev::reset(fakedev::IMMEDIATE);
        ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
        ASSERT_EQ(ASYNCFILE_init(8, 0), 1);
        FETEST_start();
        // The file map is shared by the tests of the program, so entries left by an earlier one
        // are dropped before the title file is added.
        FAKELOADER_files().clear();
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(exists);
        FERES_setSizefunc(size);
        FERES_init(220160, "data\\cmn\\fe\\", ART.c_str(), "user\\");
        FERES_initFEMemory(512000);
        FETEXMGR_init(64);
        FAKELOADER_files()[ART + "title\\title.uka"] = flagFile("title.ssh", {"head"});
        ASSERT_EQ(FERES_loadPath("title"), 1);
        screen = FETEST_pushScreen("flags", 0, FE_ID("FLGA"));
        for (const char *id : {"FLGB", "FLGC"}) FETEST_addObject(screen, FEOBJ_strToID(id));
        fakedev::add(ART + "flags\\english.ssh", flagFile("english.ssh", {"0045", "0046", "1318"}));
        fakedev::add(ART + "flags\\english1.ssh", packed(flagFile("english1.ssh", {"0045", "1318"})));
        fakedev::add(ART + "flags\\vk.ssh", flagFile("vk.ssh", {"5000"}));
        AFLAG_init();
    }
    void TearDown() override {
        // Reads still under way are completed first, while the loader, the resources and the file
        // queue they report to still exist.
        fakedev::deliverall();
        AFLAG_purge(screen);
        FEENGINE_purge();
        FETEXMGR_purge();
        FERES_purgeFEMemory();
        FERES_exit();
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
        FERES_setSizefunc(nullptr);
        ASYNCFILE_restore();
        FILESYS_restore();
    }
    // Repeats until nothing is pending, so a read that is queued by the completion of another one
    // is finished too.
    static void deliver() {
        while (fakedev::pending) fakedev::deliver();
    }
    // The texture the object was last given (705), null when none or when it
    // was emptied.
    static const FETEXDESC *shown(FEOBJID object, bool *given = nullptr) {
        const FETEXDESC *t = nullptr;
        if (given) *given = false;
        // The scan does not stop at the first match, so the latest message wins. A null result
        // with given set means the picture was emptied; with given false the object got no message
        // since the list was last cleared.
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == object && m.message == 705) {
                t = FE_PTR<const FETEXDESC>(m.p1);
                if (given) *given = true;
            }
        return t;
    }
    // Counts opens of the full path, which lets a test tell one shared read from a read per
    // object.
    static int32_t opens(const std::string &file) {
        int32_t n = 0;
        for (const std::string &o : fakedev::opennames()) n += o == ART + "flags\\" + file;
        return n;
    }
    FESCREENREC *screen = nullptr;
};

// Only the number modulo 10000 counts, padded with zeros to four characters: 45 gives "0045" and
// 12345 gives "2345".
TEST_F(Flags, ShapeIdsAreTheLastFourDigits) {
    const struct {
        int32_t number;
        const char *id;
    } cases[] = {{0, "0000"}, {45, "0045"}, {9999, "9999"}, {12345, "2345"}, {1318, "1318"}};
    for (const auto &c : cases) EXPECT_EQ(AFLAG_makeShapeID(c.number), FEOBJ_strToID(c.id)) << c.number;
    EXPECT_EQ(AFLAG_makeShapeID(45) & 0xFF, static_cast<uint32_t>('5')) << "units digit in the lowest byte";
}

TEST_F(Flags, TwoObjectsShareOneAsynchronousReadAndShowTheirShapesOnTheCompletingTick) {
    fakedev::mode = fakedev::MANUAL;
    const int32_t a = AFLAG_loadFile(FE_ID("FLGA"), screen, "flags\\", "english", 1);
    const int32_t b = AFLAG_loadFile(FE_ID("FLGB"), screen, "flags\\", "ENGLISH", 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(AFLAG_getFileDesc(a), AFLAG_getFileDesc(b)) << "names compared without case";
    EXPECT_EQ(opens("english.ssh"), 1);
    // The wanted shapes are set while the read is still pending; they have to be remembered until
    // a tick finds the file loaded.
    AFLAG_changeFlag(45, screen, FE_ID("FLGA"));
    AFLAG_changeFlag(1318, screen, FE_ID("FLGB"));
    // Emptied here so that shown() sees only what the following tick sends.
    gFeTestMsgs.clear();
    AFLAG_tick(screen);
    bool given = true;
    shown(FE_ID("FLGA"), &given);
    EXPECT_FALSE(given) << "nothing shown while the read runs";
    EXPECT_FALSE(AFLAG_isLoaded(screen, FE_ID("FLGA")));

    deliver();
    EXPECT_EQ(AFLAG_getFileDesc(a)->state, AFLAG_LOADED) << "the completion only marks the entry";
    EXPECT_TRUE(gFeTestMsgs.empty());
    AFLAG_tick(screen);
    ASSERT_NE(shown(FE_ID("FLGA")), nullptr);
    EXPECT_EQ(shown(FE_ID("FLGA"))->shapeId, FE_ID("0045"));
    ASSERT_NE(shown(FE_ID("FLGB")), nullptr);
    EXPECT_EQ(shown(FE_ID("FLGB"))->shapeId, FE_ID("1318"));
    EXPECT_TRUE(AFLAG_isLoaded(screen, FE_ID("FLGB")));
    // A shape the file lacks leaves the picture empty.
    AFLAG_changeFlag(77, screen, FE_ID("FLGA"));
    gFeTestMsgs.clear();
    AFLAG_tick(screen);
    EXPECT_EQ(shown(FE_ID("FLGA"), &given), nullptr);
    EXPECT_TRUE(given);
}

TEST_F(Flags, APackedFileIsUnpackedAndFreeingKeepsFilesStillBound) {
    const int32_t a = AFLAG_loadFlag(FE_ID("FLGA"), screen, 13, 0, 1);
    const int32_t b = AFLAG_loadFlag(FE_ID("FLGB"), screen, 13, 0, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_STREQ(AFLAG_getFileDesc(a)->name, "english1.ssh");
    // Taken now because the descriptor of binding a is null once its object is purged, while the
    // art file has to be followed further.
    const int32_t handle = AFLAG_getFileDesc(a)->handle;
    ASSERT_GE(handle, 0);
    AFLAG_changeFlag(1318, screen, FE_ID("FLGB"));
    AFLAG_tick(screen);
    ASSERT_NE(shown(FE_ID("FLGB")), nullptr);
    EXPECT_EQ(shown(FE_ID("FLGB"))->shapeId, FE_ID("1318"));

    AFLAG_purgeFlag(screen, FE_ID("FLGA"));
    EXPECT_EQ(AFLAG_getFileDesc(a), nullptr);
    EXPECT_NE(FERES_getArtFile(1, handle), nullptr) << "the other object still shows the file";
    EXPECT_NE(FETEXMGR_getDescriptor("english1.ssh", FE_ID("1318")), nullptr);
    AFLAG_purgeFlag(screen, FE_ID("FLGB"));
    EXPECT_EQ(FERES_getArtFile(1, handle), nullptr) << "the last binding removes the art file";
    EXPECT_EQ(FETEXMGR_getDescriptor("english1.ssh", FE_ID("1318")), nullptr);
    EXPECT_EQ(shown(FE_ID("FLGB")), nullptr) << "the picture is emptied";
}

TEST_F(Flags, NumbersNamesAndTheTablesLimits) {
    // 5000 takes the first row; 9998 has no large name; 12 is no row.
    const int32_t package = AFLAG_loadFlag(FE_ID("FLGA"), screen, 5000, 0, 0);
    ASSERT_GE(package, 0);
    EXPECT_STREQ(AFLAG_getFileDesc(package)->name, "vk.ssh");
    // None of these failed calls may leave a binding on FLGB: the count of 16 further down relies
    // on FLGA holding the only one.
    EXPECT_EQ(AFLAG_loadFlag(FE_ID("FLGB"), screen, 9998, 0, 1), -1);
    EXPECT_EQ(AFLAG_loadFlag(FE_ID("FLGB"), screen, 12, 0, 0), -1);
    EXPECT_EQ(AFLAG_loadFlag(FE_ID("FLGB"), screen, 16, 0, 0), -1) << "no such file";
    EXPECT_EQ(AFLAG_loadFile(FE_ID("NONE"), screen, "flags\\", "english", 0), -1) << "no such object";
    EXPECT_EQ(AFLAG_loadFile(FE_ID("FLGB"), screen, nullptr, "english", 0), -1);
    // A name that does not fit its 128-byte slot with ".ssh".
    const std::string name(AFLAG_NAMECHARS - 4, 'e');
    // The file does exist on the device, so -1 can only come from the length: 124 letters and
    // ".ssh" make 128 characters, which leaves no room for the closing zero.
    fakedev::add(ART + "flags\\" + name + ".ssh", flagFile("long.ssh", {"0001"}));
    EXPECT_EQ(AFLAG_loadFile(FE_ID("FLGB"), screen, "flags\\", name.c_str(), 0), -1);

    // Loading into an object that shows a flag frees the old binding (and
    // its file) first.
    const int32_t again = AFLAG_loadFlag(FE_ID("FLGA"), screen, 13, 0, 0);
    ASSERT_GE(again, 0);
    EXPECT_STREQ(AFLAG_getFileDesc(again)->name, "english.ssh");
    EXPECT_EQ(FETEXMGR_getDescriptor("vk.ssh", FE_ID("5000")), nullptr);

    // 16 bindings: a 17th object gets -1.
    for (int32_t i = 1; i < AFLAG_BINDINGS; ++i) {
        // FLGA already holds one binding, so 15 more objects fill the table. Adding i to the id
        // changes its last character, giving "OB01", "OB02" and so on, distinct for each object.
        const FEOBJID id = FE_ID("OB00") + static_cast<uint32_t>(i);
        FETEST_addObject(screen, id);
        EXPECT_GE(AFLAG_loadFlag(id, screen, 13, 0, 0), 0) << i;
    }
    EXPECT_EQ(AFLAG_loadFlag(FE_ID("FLGC"), screen, 13, 0, 0), -1);
    // All sixteen bindings share one entry, so the file was opened just once.
    EXPECT_EQ(opens("english.ssh"), 1);
    // The tick does nothing before the loader is started again.
    AFLAG_purge(screen);
    AFLAG_changeFlag(45, screen, FE_ID("FLGA"));
    gFeTestMsgs.clear();
    AFLAG_tick(screen);
    EXPECT_TRUE(gFeTestMsgs.empty());
    EXPECT_EQ(AFLAG_loadFlag(FE_ID("FLGA"), screen, 13, 0, 0), -1);
    // Started again so that the purge in TearDown meets a running loader, as in the other tests.
    AFLAG_init();
}

TEST_F(Flags, DamagedPackedFilesLeaveThePictureEmpty) {
    const std::vector<uint8_t> good = packed(flagFile("english.ssh", {"0045"}));
    // A header announcing 1 MB over a body of about 2 KB.
    std::vector<uint8_t> big = good;
    big.resize(2048, 0xFC);
    // Bytes 2 to 4 hold the unpacked size, highest byte first: 0x100000 is 1048576 bytes, far more
    // than the body can produce.
    big[2] = 0x10, big[3] = 0x00, big[4] = 0x00;
    // A stream cut in its middle.
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    for (const std::vector<uint8_t> *bytes : {&big, &cut}) {
        fakedev::files.clear();
        fakedev::add(ART + "flags\\english.ssh", *bytes);
        // Binding a damaged file still succeeds; the damage shows only in the missing image and in
        // the object that never counts as loaded.
        const int32_t b = AFLAG_loadFile(FE_ID("FLGA"), screen, "flags\\", "english", 0);
        ASSERT_GE(b, 0);
        AFLAG_changeFlag(45, screen, FE_ID("FLGA"));
        gFeTestMsgs.clear();
        AFLAG_tick(screen);
        EXPECT_FALSE(AFLAG_isLoaded(screen, FE_ID("FLGA")));
        EXPECT_EQ(AFLAG_getFileDesc(b)->image, nullptr);
        EXPECT_EQ(shown(FE_ID("FLGA")), nullptr);
        // Drops the binding, so the second round reads the cut file instead of sharing the entry
        // of the first.
        AFLAG_purgeFlag(screen, FE_ID("FLGA"));
    }
}

}  // namespace
