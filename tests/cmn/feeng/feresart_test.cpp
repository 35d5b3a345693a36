/*
 * Follows art from a served file to the texture descriptors and name lookups that come out of it.
 * The tests build shape files, archives and layouts in memory, hand them to the fake loader, load
 * them by directory, screen or treatment id and inspect the result through FERES_ and FETEXMGR_
 * queries. A stay runs from start to stop, in the front end or in a match, and that choice decides
 * how art files are named and where layouts come from. Handle 0 of a mode holds the directory's
 * art, and added files and treatments take the handles after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/feresrec.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "tests/support/fe/feart.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

enum { PERMBYTES = 220160, TEMPBYTES = 512000 };

const std::string FE = "data\\feart\\";

// A layout file: 32 header bytes with the art directory (16 bytes, not
// necessarily terminated) at offset 16, then the end tag.
std::vector<uint8_t> layout(const char *artDir, size_t dirBytes = 0) {
    std::vector<uint8_t> b(33, 0);
    // dirBytes serves names that fill the field: with 16 bytes the copy runs right up to the end
    // tag at offset 32 and leaves no zero between them. When it is 0 the length comes from the
    // string, and the zeroed vector ends the name.
    std::memcpy(b.data() + 16, artDir, dirBytes ? dirBytes : std::strlen(artDir));
    b[32] = 255;
    return b;
}

// One texture file's images on one page, in a shape file.
std::vector<uint8_t> shapes(const std::string &file, const std::vector<const char *> &names) {
    std::vector<SHAPEIMAGE> s;
    for (size_t i = 0; i < names.size(); ++i) {
        // The comment ties an image to its texture file by file name, index and number of images.
        // The second of two images in menu.ssh reads "menu.ssh,1,2" and lies at x 16 of the page.
        const std::string comment = file + "," + std::to_string(i) + "," + std::to_string(names.size());
        s.push_back(FEART_image(names[i], comment.c_str(), 16 * static_cast<int>(i), 0, 16, 16));
    }
    s.push_back(FEART_page("XX00"));
    return FEART_shapeFile(s);
}

// The text member holds no images, so loading has to step over it and still register the two shape
// files.
std::vector<uint8_t> globalArt() {
    return FEART_big({{"menu.ssh", shapes("menu.ssh", {"ball", "flag"})},
                      {"icons.ssh", shapes("icons.ssh", {"icon"})},
                      {"notes.txt", std::vector<uint8_t>(40, 'n')}});
}

// Kept outside the fixture because the trackers are lambdas without captures. The counts outlive a
// test, so SetUp zeroes them.
int32_t memTracked[2];

class FeresArt : public testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        FAKELOADER_files().clear();
        FAKELOADER_loads().clear();
        OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
        OPTIONS_getCurrActiveOptions()->InternalGameMode = 2;
        // The hooks go in before start, since a start can already load: a match start reads the
        // pause archive.
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_setLoadfunc(1, FAKELOADER_load);
        FERES_setExistfunc(FEART_exists);
        memTracked[0] = memTracked[1] = 0;
        FERES_setMemTrackFunc(0, [] { ++memTracked[0]; });
        FERES_setMemTrackFunc(1, [] { ++memTracked[1]; });
        start(0);
    }
    void TearDown() override {
        // Both ids are cleared while the stay still runs, with 1 for "at once", so that no
        // treatment is left waiting when the next test begins.
        FERES_setLeagueTreatment(0, 1);
        FERES_setTeamTreatment(0, 1);
        stop();
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
        FERES_setLoadfunc(1, nullptr);
        FERES_setExistfunc(nullptr);
        FERES_setMemTrackFunc(0, nullptr);
        FERES_setMemTrackFunc(1, nullptr);
        FEENGINE_setIngame(0);
    }
    // A stay in the front end (0) or a match (1).
    static void start(int32_t ingame) {
        // The flag is set first because the calls after it act on it. The texture manager comes up
        // last, and stop takes it down before the memory.
        FEENGINE_setIngame(ingame);
        FERES_init(PERMBYTES, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
        FERES_initFEMemory(TEMPBYTES);
        FETEXMGR_init(64);
    }
    // FERES itself stays up. Tests that need the pause archive read afresh call FERES_exit between
    // stop and start.
    static void stop() {
        FETEXMGR_purge();
        FERES_purgeFEMemory();
    }
    // The name is the full path as the loader sees it, so archive names that begin with a bar can
    // be served as well.
    static void serve(const std::string &name, const std::vector<uint8_t> &bytes) { FAKELOADER_files()[name] = bytes; }
    static std::string lastLoad() { return FAKELOADER_loads().empty() ? "" : FAKELOADER_loads().back().first; }
    // Returns the answer of FERES_loadScreen: 1 when the screen switches to another art directory.
    // It does not tell whether the layout loaded; in a match a screen gets its layout and still
    // answers 0.
    static int32_t screen(const char *name, const char *dir) {
        EXPECT_EQ(FERES_registerScreen(name), 1) << name;
        return FERES_loadScreen(name, dir);
    }
};

TEST_F(FeresArt, ArtFilesAreNamedByDirectoryLanguageAndStay) {
    // In the front end "title" becomes title\title plus an extension, in a match "pause" is used
    // bare. The extension of the language wins, such as jap for 11, and abg steps in when that
    // file is absent. For ".." and "a\b" a file is served exactly where plain joining would look,
    // so the null result proves that the name was refused and not that the file was missing.
    const struct {
        int32_t ingame, language;
        const char *directory;
        std::vector<std::string> files;  // under data\feart\ .
        const char *loaded;              // null: nothing loads
        int32_t mode;
    } cases[] = {
        {0, 0, "global", {"global\\global.uka"}, "global\\global.uka", 0},
        {0, 11, "title", {"title\\title.jap", "title\\title.abg"}, "title\\title.jap", 1},
        {0, 11, "title", {"title\\title.abg"}, "title\\title.abg", 1},
        {0, 3, "PauseG", {"PauseG\\PauseG.gea"}, "PauseG\\PauseG.gea", 0},
        {1, 0, "pause", {"pause.uka"}, "pause.uka", 0},
        {1, 5, "pause", {"pause.abg"}, "pause.abg", 0},
        {0, 0, "title", {}, nullptr, 1},
        {0, 0, "..", {"..\\...uka"}, nullptr, 1},
        {0, 0, "a\\b", {"a\\b\\a\\b.uka"}, nullptr, 1},
    };
    for (const auto &c : cases) {
        // SetUp has already begun a stay, and a row must not inherit the art of the row before it.
        stop();
        start(c.ingame);
        FAKELOADER_files().clear();
        FAKELOADER_loads().clear();
        OPTIONS_getCurrActiveOptions()->TextLanguage = static_cast<int8_t>(c.language);
        for (const std::string &f : c.files) serve(FE + f, shapes("x.ssh", {"imag"}));
        EXPECT_EQ(FERES_loadPath(c.directory), c.loaded ? 1 : 0) << c.directory;
        if (!c.loaded) {
            EXPECT_EQ(FERES_getArtFile(c.mode, 0), nullptr) << c.directory;
            continue;
        }
        EXPECT_EQ(lastLoad(), FE + c.loaded);
        EXPECT_EQ(FAKELOADER_loads().back().second, 0x500u) << "default class, from the top, alternative alignment";
        EXPECT_NE(FERES_getArtFile(c.mode, 0), nullptr) << c.directory;
        EXPECT_EQ(FERES_getArtKind(c.mode, 0), FERESKIND_DIRECTORY);
        EXPECT_NE(FETEXMGR_getDescriptor("x.ssh", FE_ID("imag")), nullptr);
    }
}

TEST_F(FeresArt, ArtRegistersItsImagesAndFilesAreFoundByName) {
    serve(FE + "global\\global.uka", globalArt());
    serve(FE + "title\\title.uka", shapes("title.ssh", {"head"}));
    ASSERT_EQ(FERES_loadPath("global"), 1);
    ASSERT_EQ(FERES_loadPath("title"), 1);

    FERESFILE *menu = FERES_getFileDescriptor("menu.ssh");
    ASSERT_NE(menu, nullptr);
    // A path in front and the case of the letters make no difference to this lookup.
    EXPECT_EQ(FERES_getFileDescriptor("art\\MENU.SSH"), menu);
    EXPECT_EQ(FERES_getNumShapes(menu), 2);
    // Room for the four letters of a shape name and a closing zero.
    char name[5];
    FERES_getShapeName(menu, 1, name);
    EXPECT_STREQ(name, "flag");
    // Index 2 is one past the last shape and gives an empty name.
    FERES_getShapeName(menu, 2, name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(FERES_getShapeNo(menu, FE_ID("FLAG")), 1);
    // A miss answers 0, which is also the index of the first shape, so a hit can be told from a
    // miss only at a later index.
    EXPECT_EQ(FERES_getShapeNo(menu, FE_ID("none")), 0);
    EXPECT_EQ(FERES_getFileDescriptor(""), nullptr);
    EXPECT_EQ(FERES_getFileDescriptor("none.ssh"), nullptr);

    const FETEXDESC *flag = FETEXMGR_getDescriptor("menu.ssh", FE_ID("flag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->group, 0u);
    EXPECT_NE(flag->page, nullptr);
    EXPECT_EQ(flag->pageX, 16);
    // Art from "global" is in group 0 and art from "title" in group 1.
    EXPECT_EQ(FETEXMGR_getDescriptor("title.ssh", FE_ID("head"))->group, 1u);

    // Archive members by their last path component in any case; shape files
    // by a comment naming the texture file exactly.
    void *global = FERES_getArtFile(0, 0);
    EXPECT_EQ(FERES_getFilePointer("icons.ssh"), BIG_locate(global, "icons.ssh"));
    EXPECT_EQ(FERES_getFilePointer("x\\ICONS.SSH"), BIG_locate(global, "icons.ssh"));
    // title.uka is a shape file and not an archive, so the match is the whole art file rather than
    // a member inside it.
    EXPECT_EQ(FERES_getFilePointer("title.ssh"), FERES_getArtFile(1, 0));
    EXPECT_EQ(FERES_getFilePointer("TITLE.SSH"), nullptr);
    EXPECT_EQ(FERES_getFilePointer(""), nullptr);
    // The page that shapes() adds behind the images is not counted.
    EXPECT_EQ(FERES_getShapeCount(FERES_getArtFile(1, 0)), 1);

    // The texture manager's update resolves a descriptor against the member.
    FETEXDESC *icon = FETEXMGR_getDescriptor("icons.ssh", FE_ID("icon"));
    ASSERT_NE(icon, nullptr);
    // Flag and page are both cleared, so the descriptor looks as though its art had never been
    // found and the update has work to do.
    icon->flags &= ~FETEX_RESOLVED;
    icon->page = nullptr;
    const size_t loads = FAKELOADER_loads().size();
    FETEXMGR_update();
    EXPECT_NE(icon->page, nullptr);
    EXPECT_EQ(FAKELOADER_loads().size(), loads) << "found among the loaded files";
}

// Comments and archives from data: shapes that would write past their
// descriptor or name paths outside the art are skipped, damaged members are
// passed over, and nothing reads outside the file.
TEST_F(FeresArt, DamagedArtIsPassedOverSafely) {
    // A name is stored only for an index from 0 to count - 1: 2 of 2 and -1 of 2 still give a
    // descriptor and a texture, but no name. A count of -3 gives no descriptor, though the texture
    // is registered. A backslash, slash or colon in the file name drops the image altogether.
    const struct {
        const char *comment;
        bool descriptor;  // a descriptor of "menu.ssh" comes out
        bool named;       // holding the shape's name
        bool texture;
    } cases[] = {
        {"menu.ssh,1,2", true, true, true},
        {"menu.ssh,2,2", true, false, true},
        {"menu.ssh,-1,2", true, false, true},
        {"menu.ssh,0,-3", false, false, true},
        {"..\\menu.ssh,0,1", false, false, false},
        {"a/menu.ssh,0,1", false, false, false},
        {"c:menu.ssh,0,1", false, false, false},
    };
    for (const auto &c : cases) {
        stop();
        start(0);
        serve(FE + "title\\title.uka", FEART_shapeFile({FEART_image("flag", c.comment, 0, 0, 8, 8), FEART_page("XX00")}));
        ASSERT_EQ(FERES_loadPath("title"), 1) << c.comment;
        FERESFILE *d = FERES_getFileDescriptor("menu.ssh");
        EXPECT_EQ(d != nullptr, c.descriptor) << c.comment;
        // The good row uses index 1 because a failed lookup answers 0, which index 0 could not be
        // told from.
        EXPECT_EQ(d && FERES_getShapeNo(d, FE_ID("flag")) == 1, c.named) << c.comment;
        // The second lookup would catch an image filed under its whole path instead of being
        // dropped.
        const bool texture = FETEXMGR_getDescriptor("menu.ssh", FE_ID("flag")) != nullptr ||
                             FETEXMGR_getDescriptor("..\\menu.ssh", FE_ID("flag")) != nullptr;
        EXPECT_EQ(texture, c.texture) << c.comment;
    }

    // An archive whose first member's size runs past the file, a truncated
    // shape file and a good one: only the good one is read.
    std::vector<uint8_t> truncated = shapes("cut.ssh", {"cut"});
    truncated.resize(40);
    std::vector<uint8_t> big = FEART_big({{"long.ssh", shapes("long.ssh", {"long"})},
                                          {"cut.ssh", truncated},
                                          {"good.ssh", shapes("good.ssh", {"good"})}});
    // An archive begins with 16 header bytes, and an entry begins with a 4-byte offset, so this is
    // the top byte of the size. It makes the size at least 7F000000, over two billion bytes, far
    // past the end of the block.
    big[16 + 4] = 0x7F;  // the first entry's big-endian size
    void *file = FEART_block(big);
    PRINTLINES_start();
    // The answer is handle 1 because the title art from the last row of the loop still holds
    // handle 0. Bad members do not fail the call: they are left out and reading goes on to
    // good.ssh.
    EXPECT_EQ(FERES_addABGFile(file, 0, "data\\beart\\bad.abg"), 1);
    EXPECT_EQ(PRINTLINES_starting("FERES: data\\beart\\bad.abg: archive member 0 outside its file").size(), 1u);
    EXPECT_EQ(FERES_getFileDescriptor("long.ssh"), nullptr);
    EXPECT_EQ(FERES_getFileDescriptor("cut.ssh"), nullptr);
    EXPECT_NE(FERES_getFileDescriptor("good.ssh"), nullptr);
    EXPECT_EQ(FERES_getFilePointer("long.ssh"), nullptr);
    EXPECT_NE(FETEXMGR_getDescriptor("good.ssh", FE_ID("good")), nullptr);

    // A shape-file member off its 4-byte alignment is not read in place.
    void *odd = FEART_block(FEART_big({{"odd1.ssh", shapes("odd1.ssh", {"odd1"})}}, 1));
    // The file takes the next handle even though no image came out of it.
    EXPECT_EQ(FERES_addABGFile(odd, 0), 2);
    EXPECT_EQ(FERES_getFileDescriptor("odd1.ssh"), nullptr);

    // One whose header was zeroed is neither an archive nor a shape file.
    std::vector<uint8_t> zeroed = big;
    std::fill(zeroed.begin(), zeroed.begin() + 16, uint8_t{0});
    // The return value does not give the damage away, since the file may still take a handle; the
    // printed line is what tells of it.
    EXPECT_GE(FERES_addABGFile(FEART_block(zeroed), 0, "data\\beart\\zero.abg"), 0);
    EXPECT_EQ(PRINTLINES_starting("FERES: data\\beart\\zero.abg is neither an archive nor a shape file").size(), 1u);
}

TEST_F(FeresArt, AModeHoldsTenArtFilesAndFreedFilesTakeTheirTextures) {
    EXPECT_EQ(FERES_addABGFile(FEART_block(shapes("a.ssh", {"aaaa"})), 0), -1) << "no art directory of mode 1";
    serve(FE + "title\\title.uka", shapes("title.ssh", {"head"}));
    ASSERT_EQ(FERES_loadPath("title"), 1);
    std::vector<void *> files;
    // Handles 1 to 9 fill in order behind the directory art at 0.
    for (int i = 1; i < FERES_ARTHANDLES; ++i) {
        const std::string n = "abg" + std::to_string(i) + ".ssh";
        files.push_back(FEART_block(shapes(n, {"pict"})));
        EXPECT_EQ(FERES_addABGFile(files.back(), 0), i);
    }
    void *extra = FEART_block(shapes("extra.ssh", {"pict"}));
    // A refused file stays with the caller, which is why the same block can be added again at the
    // end of the test.
    EXPECT_EQ(FERES_addABGFile(extra, 0), -1) << "all ten handles in use";
    EXPECT_EQ(FERES_getArtFile(1, 0), FERES_getFilePointer("title.ssh")) << "handle 0 kept";
    EXPECT_EQ(FETEXMGR_getDescriptor("extra.ssh", FE_ID("pict")), nullptr);

    const FETEXDESC *third = FETEXMGR_getDescriptor("abg3.ssh", FE_ID("pict"));
    ASSERT_NE(third, nullptr);
    // Files added by hand are in group 2, apart from the directory art.
    EXPECT_EQ(third->group, 2u);
    FERES_removeABGFile(3);
    EXPECT_EQ(FERES_getArtFile(1, 3), nullptr);
    EXPECT_EQ(FERES_getFileDescriptor("abg3.ssh"), nullptr);
    EXPECT_EQ(FETEXMGR_getDescriptor("abg3.ssh", FE_ID("pict")), nullptr) << "no descriptor into freed bytes";
    EXPECT_NE(FERES_getFileDescriptor("abg4.ssh"), nullptr);
    // Handles do not close up after a removal: abg4.ssh is still there, and the next file goes
    // into the gap at 3.
    EXPECT_EQ(FERES_addABGFile(extra, 0), 3);
}

TEST_F(FeresArt, ScreensLoadTheirLayoutAndTheArtItNames) {
    serve(FE + "menus\\title.bly", layout("title"));
    serve(FE + "menus\\sub.bly", layout("TITLE"));
    // Naming "common" counts as no switch of directory. A mere lack of art files is different:
    // "long" below answers 1 although nothing is served for its directory.
    serve(FE + "menus\\opts.bly", layout("common"));
    serve(FE + "menus\\other.bly", layout("other"));
    serve(FE + "menus\\bad.bly", layout("..\\x"));
    // Sixteen letters leave no room for a zero in the field, so a reader that waited for one would
    // run on into the end tag.
    serve(FE + "long.bly", layout("abcdefghijklmnop", 16));
    // Shorter than the 32 header bytes, so there is no complete directory field to read.
    serve(FE + "tiny.bly", std::vector<uint8_t>(20, 'a'));
    serve(FE + "title\\title.uka", shapes("title.ssh", {"head"}));
    serve(FE + "other\\other.uka", shapes("other.ssh", {"body"}));

    EXPECT_EQ(screen("title", "menus"), 1);
    EXPECT_STREQ(FERES_currentArtDir(), "title");
    EXPECT_NE(FETEXMGR_getDescriptor("title.ssh", FE_ID("head")), nullptr);
    EXPECT_EQ(FERES_getFilePointer("TITLE.BLY"), FERES_headScreen()->layout);
    EXPECT_EQ(screen("sub", "menus"), 0) << "the same directory in another case";
    EXPECT_EQ(screen("opts", "menus"), 0);
    EXPECT_EQ(screen("other", "menus"), 1);
    EXPECT_EQ(FETEXMGR_getDescriptor("title.ssh", FE_ID("head")), nullptr) << "the old screen art went";
    EXPECT_NE(FETEXMGR_getDescriptor("other.ssh", FE_ID("body")), nullptr);
    EXPECT_EQ(screen("bad", "menus"), 0);
    // The refused directory leaves the current one in force, so the art of "other" remains the
    // screen art.
    EXPECT_STREQ(FERES_currentArtDir(), "other");
    EXPECT_EQ(screen("tiny", ""), 0);
    EXPECT_EQ(screen("missing", ""), 0);
    // After a failed load the head screen exists but has no layout, so users of headScreen have to
    // expect null here.
    EXPECT_EQ(FERES_headScreen()->layout, nullptr);
    EXPECT_EQ(screen("long", ""), 1);
    EXPECT_STREQ(FERES_currentArtDir(), "abcdefghijklmno") << "at most 15 characters";
    // The switch drops the old art even when the new directory has no file, so handle 0 ends up
    // empty and does not keep the art of "other".
    EXPECT_EQ(FERES_getArtFile(1, 0), nullptr);

    // A screen name may not hold a path, and thirteen characters are too many.
    EXPECT_EQ(FERES_registerScreen("a\\b"), 0);
    EXPECT_EQ(FERES_registerScreen("thirteenchars"), 0);
    EXPECT_EQ(FERES_loadScreen("x", "..\\up"), 0);
    // Eight loads through screen() plus the refused one just above: the tracker is called for
    // loads that fail, too.
    EXPECT_EQ(memTracked[0], 9);

    ASSERT_NE(FERES_getFilePointer("long.bly"), nullptr) << "a refused load leaves the screen as it was";
    FERES_purgeScreen();
    EXPECT_EQ(FERES_getFilePointer("long.bly"), nullptr);
    EXPECT_EQ(memTracked[1], 1);
}

TEST_F(FeresArt, MatchLayoutsComeFromThePauseArchive) {
    std::vector<uint8_t> plain = layout("pause");
    // With a null output REF_encode just reports the room to set aside. The second call writes the
    // packed bytes and returns their length, to which the vector is then cut.
    std::vector<uint8_t> packedBytes(static_cast<size_t>(REF_encode(plain.data(), static_cast<int32_t>(plain.size()), nullptr)));
    packedBytes.resize(static_cast<size_t>(
        REF_encode(plain.data(), static_cast<int32_t>(plain.size()), packedBytes.data())));
    // Six bytes keep the start of the packed stream and lose its data, so the layout cannot be
    // unpacked.
    std::vector<uint8_t> damaged(packedBytes.begin(), packedBytes.begin() + 6);
    stop();
    // FERES goes down as well, and the archive is served before start(1), because that start is
    // what reads it.
    FERES_exit();
    serve("data\\beart\\pause.big", FEART_big({{"pause.bly", plain},
                                               {"packed.bly", packedBytes},
                                               {"damaged.bly", damaged}}));
    start(1);
    ASSERT_NE(FERES_getPauseBigFile(), nullptr);
    // "packed" is compared with the plain bytes, so it must come back unpacked and exactly 33
    // bytes long. Both game modes have to find the same layout.
    const struct {
        const char *screen;
        int32_t gameMode;
        const std::vector<uint8_t> *expected;  // null: no layout
    } cases[] = {
        {"pause", 2, &plain}, {"pause", 6, &plain}, {"packed", 2, &plain}, {"damaged", 2, nullptr}, {"gone", 6, nullptr},
    };
    for (const auto &c : cases) {
        OPTIONS_getCurrActiveOptions()->InternalGameMode = static_cast<int8_t>(c.gameMode);
        EXPECT_EQ(screen(c.screen, ""), 0) << "no art loads in a match";
        const auto *got = static_cast<const uint8_t *>(FERES_headScreen()->layout);
        // Compares whether both sides are null, so "damaged" and "gone" must yield no layout at
        // all rather than a partial one.
        ASSERT_EQ(got != nullptr, c.expected != nullptr) << c.screen;
        if (got) {
            EXPECT_EQ(MEM_size(got), static_cast<int32_t>(c.expected->size()));
            EXPECT_EQ(std::memcmp(got, c.expected->data(), c.expected->size()), 0) << c.screen;
        }
        FERES_purgeScreen();
    }
}

// The pause archive is read only when a match is paused: a damaged one is
// told (and dropped) when it is loaded.
TEST_F(FeresArt, ADamagedPauseArchiveIsNamedWhenLoaded) {
    std::vector<uint8_t> whole = FEART_big({{"pause.bly", layout("pause")}, {"other.bly", layout("other")}});
    // Half the file keeps the archive header but not all of the members it promises. The other
    // variant keeps its full length and loses the header.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::vector<uint8_t> zeroed = whole;
    std::fill(zeroed.begin(), zeroed.begin() + 16, uint8_t{0});
    for (const auto *bytes : {&cut, &zeroed}) {
        stop();
        FERES_exit();
        serve("data\\beart\\pause.big", *bytes);
        PRINTLINES_start();
        start(1);
        EXPECT_EQ(FERES_getPauseBigFile(), nullptr);
        EXPECT_EQ(PRINTLINES_starting("FERES: data\\beart\\pause.big is damaged (").size(), 1u);
        // A match without its pause archive still runs: the screen can be registered, and it
        // simply gets no layout.
        EXPECT_EQ(screen("pause", ""), 0);
        EXPECT_EQ(FERES_headScreen()->layout, nullptr);
    }
}

// A preference text with bytes no text holds is named; its text is read.
TEST_F(FeresArt, ADamagedPreferenceTextIsNamed) {
    const std::string good = "[colour] 1 2 3 4\n";
    // The zeros are given with a count, so they stay part of the string; a plain literal would end
    // at the first one.
    std::string zeroed = std::string(8, '\0') + good;
    serve(FE + "ferpref.txt", std::vector<uint8_t>(zeroed.begin(), zeroed.end()));
    serve(FE + "ferprfBE.txt", std::vector<uint8_t>(good.begin(), good.end()));
    PRINTLINES_start();
    FER_loadPreference();
    // One line in all: eight bad bytes are told once, at the first of them, and the sound file
    // adds nothing.
    EXPECT_EQ(PRINTLINES_starting("FER: ").size(), 1u);
    EXPECT_EQ(PRINTLINES_starting("FER: ferpref.txt is damaged: byte 0 is not text\n").size(), 1u);
    // The two files fill the two colour sets, so comparing set 1 with set 0 compares the damaged
    // text with the sound one.
    EXPECT_EQ(FER_getPrefColour(0, 1), FER_getPrefColour(0, 0)) << "the damaged file's text is still read";
}

TEST_F(FeresArt, TreatmentsFollowTheirIds) {
    serve(FE + "title\\title.uka", shapes("title.ssh", {"head"}));
    serve("|league_0005.abg", shapes("league5.ssh", {"lg05"}));
    serve("|league_0009.abg", shapes("league9.ssh", {"lg09"}));
    serve("|league_default.abg", shapes("leagued.ssh", {"lgdf"}));
    serve("|team_0003.abg", shapes("team3.ssh", {"tm03"}));
    ASSERT_EQ(FERES_registerScreen("title"), 1);
    ASSERT_EQ(FERES_loadPath("title"), 1);

    // A second argument of 0 leaves the load to the next screen purge, and 1 loads at once.
    FERES_setLeagueTreatment(5, 0);
    EXPECT_EQ(FERES_getLeagueHandle(), -1) << "waits for the next screen purge";
    FERES_purgeScreen();
    // The directory art holds handle 0 of mode 1, so the treatment gets the next one.
    ASSERT_EQ(FERES_getLeagueHandle(), 1);
    EXPECT_EQ(FERES_getArtKind(1, 1), FERESKIND_TREATMENT);
    EXPECT_NE(FETEXMGR_getDescriptor("league5.ssh", FE_ID("lg05")), nullptr);
    FERES_purgeScreen();
    EXPECT_EQ(FERES_getLeagueHandle(), 1) << "loaded once";

    // Id 0 means no treatment. Unlike a new id, it does not wait for a purge, even with 0 as the
    // second argument.
    FERES_setLeagueTreatment(0, 0);
    EXPECT_EQ(FERES_getLeagueHandle(), -1) << "removed at once";
    EXPECT_EQ(FERES_getArtFile(1, 1), nullptr);
    EXPECT_EQ(FETEXMGR_getDescriptor("league5.ssh", FE_ID("lg05")), nullptr);

    // Nothing is served under league_0007, so the default art takes its place.
    FERES_setLeagueTreatment(7, 1);
    EXPECT_EQ(lastLoad(), "|league_default.abg");
    VAR_purge();
    ASSERT_EQ(VAR_init(64, 4096, 0), 1);
    // The variable overrides the id passed in: 7 is asked for and 9 is loaded. It is purged again
    // so that it does not affect the calls after it.
    ASSERT_EQ(VAR_setInt("TREATMENT_LEAGUE", 9), 1);
    FERES_setLeagueTreatment(7, 1);
    EXPECT_EQ(lastLoad(), "|league_0009.abg");
    EXPECT_EQ(FETEXMGR_getDescriptor("leagued.ssh", FE_ID("lgdf")), nullptr) << "the old treatment went";
    VAR_purge();
    // Cut to 16 bits, 0x10003 is 3, which the file name pads to four digits.
    FERES_setTeamTreatment(0x10003, 1);  // taken as 16 bits
    EXPECT_EQ(lastLoad(), "|team_0003.abg");
    EXPECT_GE(FERES_getTeamHandle(), 0);

    // A match's pause art takes the league art of the game mode and each
    // side's team art, with the default team art for a side without its own.
    stop();
    start(1);
    serve(FE + "pause.uka", shapes("pause.ssh", {"paus"}));
    // Match names are built differently: an l with a tag for the game mode, which is SEAS for mode
    // 10, and a t with the team number.
    serve("|league_lSEAS.abg", shapes("seas.ssh", {"seas"}));
    serve("|team_t1318.abg", shapes("t1318.ssh", {"t318"}));
    serve("|team_tdefault.abg", shapes("tdef.ssh", {"tdef"}));
    OPTIONS_getCurrActiveOptions()->InternalGameMode = 10;
    FEDB_setSelectedTeam(0, 1318);
    FEDB_setSelectedTeam(1, 1335);
    // Emptied after all the setup, so the list holds just what the one FERES_loadPath call brings
    // in, in order.
    FAKELOADER_loads().clear();
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    std::vector<std::string> loaded;
    for (const auto &l : FAKELOADER_loads()) loaded.push_back(l.first);
    EXPECT_EQ(loaded, (std::vector<std::string>{FE + "pause.uka", "|league_lSEAS.abg", "|team_t1318.abg",
                                                "|team_tdefault.abg"}));
    // The four files fill handles 0 to 3 of mode 0, so handle 3 is the default art of the second
    // side, whose team 1335 has no file.
    EXPECT_EQ(FERES_getArtKind(0, 3), FERESKIND_TREATMENT);
    // Clears the two selected teams so that later tests do not start with them.
    FEDB_clear();
}

}  // namespace
