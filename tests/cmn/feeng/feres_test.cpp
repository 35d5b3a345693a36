/*
 * Exercises the resource layer against a fake loader, where a file is an entry in a map and a read
 * is an entry in a list of loads. The tests serve files, load them through FERES and tell a cache
 * hit from a read by whether that list grew. FERES_init sets the roots that names resolve under;
 * FERES_initFEMemory follows it in the tests that use the temporary class or the cache. The match
 * test sets the in-game flag before that second call, because the flag decides whether there is a
 * cache.
 */
#include "cmn/src/feeng/feres.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/ramclass.h"

namespace {

enum { PERMBYTES = 220160, TEMPBYTES = 512000 };

class Feres : public testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        FAKELOADER_files().clear();
        FAKELOADER_loads().clear();
        FEENGINE_setIngame(0);
        // The loader goes in before FERES_init and comes out after FERES_exit, so it is there for
        // the whole life of the layer.
        FERES_setLoadfunc(0, FAKELOADER_load);
        FERES_init(PERMBYTES, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
    }
    void TearDown() override {
        FERES_exit();
        FERES_setLoadfunc(0, nullptr);
    }
    // A file is one byte repeated, so load can check it knowing just that byte, and a copy shifted
    // onto its neighbour in the cache shows up as a foreign letter.
    static void serve(const std::string &name, size_t size, uint8_t fill) {
        FAKELOADER_files()["data\\feart\\" + name] = std::vector<uint8_t>(size, fill);
    }
    // Loads a served file; true when its bytes came back whole.
    static bool load(const std::string &name, uint8_t fill) {
        auto *block = static_cast<uint8_t *>(FERES_loadFileadraPath(0, name.c_str(), 0, 0, 0));
        if (!block) return false;
        const size_t size = FAKELOADER_files()["data\\feart\\" + name].size();
        bool whole = true;
        for (size_t i = 0; i < size; ++i) whole = whole && block[i] == fill;
        // The block is the caller's own copy. Giving it back does not drop the file from the
        // cache, which is why a second load can do without the loader.
        FERES_purgememadr(block);
        return whole;
    }
    static bool cached(const std::string &name) { return FERES_cacheHolds(("data\\feart\\" + name).c_str(), nullptr); }
};

TEST_F(Feres, PathsResolveUnderTheirRootsAndArchiveNamesStayAsTheyAre) {
    // Root 3 follows the variable and falls back to the directory of root 1 while it is unset or
    // holds "NO VORNAK". A leading bar marks an archive name, which gets no directory even under
    // root 1, and root 7 adds nothing. A null vornak keeps the last setting, so the row that needs
    // the variable unset has to stay ahead of those that set it.
    struct Case {
        const char *vornak;  // "VORNAK_PACKAGE_DATA" (null: as before)
        int32_t root;
        const char *name;
        const char *full;
    } cases[] = {
        {nullptr, 0, "loading.ssh", "data\\feart\\loading.ssh"},
        {nullptr, 1, "eng.loc", "data\\cmn\\fe\\eng.loc"},
        {nullptr, 2, "save.dat", "user\\save.dat"},
        {nullptr, 3, "extra.bly", "data\\cmn\\fe\\extra.bly"},
        {"NO VORNAK", 3, "extra.bly", "data\\cmn\\fe\\extra.bly"},
        {"pkg\\", 3, "extra.bly", "pkg\\extra.bly"},
        {"pkg\\", 1, "|league_0005.abg", "|league_0005.abg"},
        {nullptr, 7, "x.txt", "x.txt"},
    };
    VAR_purge();
    ASSERT_EQ(VAR_init(64, 4096, 0), 1);
    for (const Case &c : cases) {
        if (c.vornak) { ASSERT_EQ(VAR_setString("VORNAK_PACKAGE_DATA", c.vornak), 1); }
        FERES_init(PERMBYTES, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
        char out[FERES_PATHMAX * 2];
        FERES_getFullPath(c.root, out, c.name);
        EXPECT_STREQ(out, c.full) << c.root << " " << c.name;
    }
    VAR_purge();
}

TEST_F(Feres, BlocksComeClearedFromTheClassTheFlagsName) {
    FERES_initFEMemory(TEMPBYTES);
    const uint32_t perm = FERES_getPermMemClass(), temp = FERES_getTempMemClass();
    ASSERT_NE(perm, 0u);
    ASSERT_NE(temp, 0u);
    EXPECT_EQ(std::string(memclass[perm]->name, 8), "FERESPER");
    EXPECT_EQ(std::string(memclass[temp]->name, 8), "FERESTEM");
    // A word that names no class gets the temporary one, with or without MEMF_TOP, and a named
    // class is kept. The last word is the exception and must end up in class 0.
    const struct {
        uint32_t flags;
        uint32_t cls;
    } cases[] = {{0, temp}, {MEMF_TOP, temp}, {perm, perm}, {perm | MEMF_TOP, perm}, {0x80000100u, 0}};
    for (const auto &c : cases) {
        auto *block = static_cast<uint8_t *>(FERES_reservememadr("t", 300, c.flags));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(MEM_type(block) & MEMF_CLASSMASK, c.cls) << std::hex << c.flags;
        bool clear = true;
        for (int i = 0; i < 300; ++i) clear = clear && block[i] == 0;
        EXPECT_TRUE(clear);
        EXPECT_EQ(FERES_purgememadr(block), 0);
    }
    EXPECT_EQ(FERES_purgememadr(nullptr), 0);
    FERES_purgeFEMemory();
    EXPECT_EQ(FERES_getTempMemClass(), 0u);
    // temp was read before the purge, so this looks at the old index itself: the class must be
    // gone from the table, not merely forgotten by FERES.
    EXPECT_EQ(memclass[temp], nullptr);
}

// A scripted sequence against a full cache: a file that fits is cached, one
// whose use per byte does not beat the cached ones is refused, one that does
// evicts the cheapest and the later copies move down intact.
TEST_F(Feres, CacheKeepsFilesByUsePerByte) {
    FERES_initFEMemory(TEMPBYTES);
    serve("a", 100000, 'a');
    serve("b", 150000, 'b');
    serve("c", 150000, 'c');
    serve("d", 105000, 'd');
    serve("empty", 0, 0);
    for (const char *n : {"a", "b", "c"}) ASSERT_TRUE(load(n, n[0]));
    // With 400,000 bytes held, the 105,000 of "d" do not fit unless something leaves.
    EXPECT_EQ(FERES_cacheUsed(), 400000);
    ASSERT_TRUE(load("b", 'b'));
    ASSERT_TRUE(load("c", 'c'));
    EXPECT_EQ(FAKELOADER_loads().size(), 3u);  // the second loads came from the cache

    ASSERT_TRUE(load("d", 'd'));  // 1 use per 105,000 bytes beats nothing cached
    EXPECT_FALSE(cached("d"));
    // The refused load still counted as a use. 2 per 105,000 is 1 per 52,500, and the swap leaves
    // 400,000 - 100,000 + 105,000 = 405,000 bytes.
    ASSERT_TRUE(load("d", 'd'));  // 2 uses beat "a" (1 per 100,000): "a" goes
    EXPECT_TRUE(cached("d"));
    EXPECT_FALSE(cached("a"));
    EXPECT_EQ(FERES_cacheUsed(), 405000);
    const size_t loads = FAKELOADER_loads().size();
    for (const char *n : {"b", "c", "d"}) EXPECT_TRUE(load(n, n[0])) << n;
    // An unchanged load count shows that the bytes just compared were the moved copies and not a
    // fresh read.
    EXPECT_EQ(FAKELOADER_loads().size(), loads);

    // A file without bytes has no use per byte to weigh, so it stays out and the count remains 3.
    load("empty", 0);
    EXPECT_FALSE(cached("empty"));
    EXPECT_EQ(FERES_cacheCount(), 3);
}

TEST_F(Feres, EveryHundredthLookupHalvesTheUseCounts) {
    FERES_initFEMemory(TEMPBYTES);
    serve("x", 16, 'x');
    serve("y", 16, 'y');
    for (int i = 0; i < 3; ++i) load("x", 'x');
    // 3 + 96 = 99 lookups, one short of the halving; the sum needs a lookup counter that starts at
    // zero in this test. Halving drops the remainder, so 3 becomes 1.
    for (int i = 0; i < 96; ++i) load("y", 'y');
    int32_t uses = 0;
    FERES_cacheHolds("data\\feart\\x", &uses);
    EXPECT_EQ(uses, 3);
    load("y", 'y');  // the 100th
    FERES_cacheHolds("data\\feart\\x", &uses);
    EXPECT_EQ(uses, 1);
}

TEST_F(Feres, MatchStaysHaveNoCacheAndCallbacksAnswerWithoutInstallers) {
    FEENGINE_setIngame(1);
    FERES_initFEMemory(TEMPBYTES);
    serve("p", 64, 'p');
    ASSERT_TRUE(load("p", 'p'));
    ASSERT_TRUE(load("p", 'p'));
    EXPECT_EQ(FAKELOADER_loads().size(), 2u);
    EXPECT_EQ(FERES_ASYNC_cancel(3), -1);
    EXPECT_EQ(FERES_ASYNC_request("s.dat", 1, 2, 3, 4), 0);
    // Static so that the lambda can reach it without a capture; a lambda with captures would not
    // convert to a plain function pointer.
    static std::string requested;
    FERES_ASYNC_setRequestCallback([](const char *name, int32_t, int32_t, int32_t, int32_t) {
        requested = name;
        return 7;
    });
    EXPECT_EQ(FERES_ASYNC_request("s.dat", 1, 2, 3, 4), 7);
    // The callback is handed the resolved path, not the bare name that was requested.
    EXPECT_EQ(requested, "data\\feart\\s.dat");
    FERES_ASYNC_setRequestCallback(nullptr);
    // Purged before the flag goes back, so the memory is taken down in the mode it was set up in.
    FERES_purgeFEMemory();
    FEENGINE_setIngame(0);
}

}  // namespace

TEST_F(Feres, AFileShorterThanTheArchiveTagIsNoArchive) {
    // A block cut to two bytes keeps "BIGF" in its slack: only its own bytes count.
    auto *block = static_cast<char *>(FERES_reservememadr("short", 4, 0));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "BIGF", 4);
    EXPECT_EQ(FERES_isBigFile(block), 1);
    // The shrink must happen in place. In a moved block the last two letters of the tag might no
    // longer follow the new end, and the check below would prove nothing.
    ASSERT_EQ(MEM_resize(block, 2), block);
    ASSERT_EQ(MEM_size(block), 2);
    EXPECT_EQ(FERES_isBigFile(block), 0);
    FERES_purgememadr(block);
}
