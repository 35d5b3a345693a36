// The virtual file directory over a written "big.fat": archive load counts
// and file reference counts, disc files, in-place unpacking, hash keying
// and bad directories.
#include "lib/vfs/vfs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "lib/sgr/sgrd.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"
#include "tools/lib/fatwriter.h"

namespace {

// The directory is made on the first call and kept for the whole process, so later tests see the
// files of earlier ones. The exit handler is registered after the static string is built, so it
// runs before the string is destroyed and can still read the path.
const std::string &root() {
    static std::string path;
    if (path.empty()) {
        char tmpl[] = "/tmp/vfstestXXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        path = tmpl;
        mkdir((path + "/data").c_str(), 0777);
        std::atexit([] { (void)!std::system(("rm -rf '" + path + "'").c_str()); });
    }
    return path;
}

// Names are relative to root(), so callers write the "data/" part themselves. A failed open ends
// only this helper, since ASSERT_NE returns from the function it stands in; the calling test goes
// on.
void writeFile(const std::string &name, const std::vector<uint8_t> &bytes) {
    FILE *f = std::fopen((root() + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<uint8_t> text(const std::string &s) { return {s.begin(), s.end()}; }

// The text repeats every 13 characters, because 7 and 13 share no factor, so it packs well. The
// seed shifts the start: seed 1 begins with 'b', seed 5 with 'f', so two members cannot be
// mistaken for each other.
std::vector<uint8_t> longText(char seed) {
    std::string s;
    for (int32_t i = 0; i < 3000; ++i) s += static_cast<char>('a' + (i * 7 + seed) % 13);
    return text(s);
}

// Counts the VFS warnings that contain the given text since the console was last cleared. A test
// that expects an exact number therefore depends on where SGRD_clearconsole was last called.
int32_t consoleWarnings(const char *what) {
    int32_t n = 0;
    for (int32_t i = 0; i < SGRD_consolecount(); ++i) {
        const std::string e = SGRD_getconsole(i);
        if (e.find("warning: VFS") != std::string::npos && e.find(what) != std::string::npos) ++n;
    }
    return n;
}

// The machine, the file system and the disc files are set up once per process; the directory is
// mounted and purged around each test.
class Vfs : public ::testing::Test {
protected:
    void SetUp() override {
        static bool started = false;
        if (!started) {
            // Set before the steps that can fail, so a failed setup is not run a second time over
            // a half-started environment.
            started = true;
            TESTRAM_init();
            KERNELENV_start(100);
            HOST_setroot(root().c_str());
            FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
            ASSERT_GT(FILESYS_init(64, 1200, 30), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
            // The order of the members matters: b.txt comes second, and a later check expects its
            // member index to be 1.
            writeFile("data/plain.big", FATWRITER_archive({{"a.txt", text("alpha")}, {"b.txt", text("bravo!")}}, false));
            writeFile("data/packed.big",
                      FATWRITER_archive({{"p1.bin", longText(1)}, {"p2.bin", longText(5)}}, true));
            writeFile("data/disk.txt", text("from the disc"));
            // Written only once, so a test that puts another big.fat in its place has to write
            // this one back before it ends.
            writeFile("data/big.fat", FATWRITER_build({{"plain.big", 1, 0, 0}, {"packed.big", 1, 1, 1}}));
        }
        // Both logs are emptied before VFS_init, so a warning from mounting counts towards the
        // test that follows.
        CALLLOG_clear();
        SGRD_clearconsole();
        ASSERT_EQ(VFS_init("big.fat"), 1);
    }
    void TearDown() override { VFS_purge(); }
};

// The rows are lambdas without captures, which is what lets them convert to plain function
// pointers. They share nothing but the mounted directory.
TEST_F(Vfs, CountsOfArchivesAndFilesAreIndependent) {
    // Each row runs on a fresh directory.
    struct Row {
        const char *what;
        void (*run)();
    } rows[] = {
        {"an archive loaded twice keeps its members after one free, not after two",
         [] {
             VFS_loadDirectory("plain.big");
             VFS_loadDirectory("plain.big");
             VFS_freeDirectory("plain.big");
             EXPECT_NE(VFS_findRecord("a.txt"), nullptr);
             // Two loads made the count 2 and one free leaves 1, so the image and its records have
             // to stay until the second free.
             EXPECT_EQ(VFS_findArchive("plain.big")->loadCount, 1);
             VFS_freeDirectory("plain.big");
             EXPECT_EQ(VFS_findRecord("a.txt"), nullptr);
             EXPECT_EQ(VFS_findArchive("plain.big")->image, nullptr);
         }},
        {"a member fetched and released twice stays with count 0",
         [] {
             VFS_loadDirectory("plain.big");
             int32_t size = 0;
             char *b = static_cast<char *>(VFS_get("b.txt", 0, &size));
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(size, 6);
             EXPECT_EQ(std::memcmp(b, "bravo!", 6), 0);
             // A second fetch hands out the same address and raises the count to 2, so each fetch
             // needs its own release. The size pointer may be null.
             EXPECT_EQ(VFS_get("b.txt", 0, nullptr), b);
             EXPECT_EQ(VFS_findRecord("b.txt")->refCount, 2);
             VFS_release(b);
             VFS_release(b);
             ASSERT_NE(VFS_findRecord("b.txt"), nullptr);
             // The record outlives its last reference because the bytes belong to the archive's
             // image. A disc file, in the next row, loses its record at this point.
             EXPECT_EQ(VFS_findRecord("b.txt")->refCount, 0);
             EXPECT_EQ(VFS_findRecord("b.txt")->member, 1);
             VFS_freeDirectory("plain.big");
         }},
        {"a disc file is freed at count 0 and loaded again later",
         [] {
             int32_t size = 0;
             void *d = VFS_get("disk.txt", 0, &size);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(size, 13);
             EXPECT_EQ(VFS_findRecord("disk.txt")->refCount, 1);
             VFS_release(d);
             EXPECT_EQ(VFS_findRecord("disk.txt"), nullptr);
             // Measured after one full load and release, so the comparison covers just the second
             // round.
             const int32_t before = MEM_totalunused(0);
             void *again = VFS_get("disk.txt", 0, nullptr);
             ASSERT_NE(again, nullptr);
             EXPECT_EQ(std::memcmp(again, "from the disc", 13), 0);
             VFS_release(again);
             EXPECT_EQ(MEM_totalunused(0), before);  // the file's block went back
         }},
        {"getAt copies no more than the maximum",
         [] {
             VFS_loadDirectory("plain.big");
             char out[8];
             // The filler shows how far the copy reached: with a maximum of 3, "bravo!" leaves
             // "bra" and five untouched marks, with no terminator added.
             std::memset(out, '#', sizeof out);
             EXPECT_EQ(VFS_getAt("b.txt", 0, out, 3), 1);
             EXPECT_EQ(std::string(out, 8), "bra#####");
             std::memset(out, '#', sizeof out);
             EXPECT_EQ(VFS_getAt("disk.txt", 0, out, 4), 1);
             EXPECT_EQ(std::string(out, 8), "from####");
             EXPECT_EQ(VFS_getAt("nowhere.txt", 0, out, 4), 0);
             // Copying out leaves no reference behind, so the caller has nothing to release.
             EXPECT_EQ(VFS_findRecord("b.txt")->refCount, 0);
             VFS_freeDirectory("plain.big");
         }},
        {"an unlisted archive does nothing",
         [] {
             const int32_t before = MEM_totalunused(0);
             VFS_loadDirectory("nosuch.big");
             VFS_freeDirectory("nosuch.big");
             EXPECT_EQ(MEM_totalunused(0), before);
             EXPECT_EQ(VFS_get("nosuch.txt", 0, nullptr), nullptr);
             EXPECT_EQ(VFS_getSize("nosuch.txt"), -1);
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        r.run();
        // A fresh mount after each row keeps leftover counts from reaching the next one. An ASSERT
        // inside a row ends only that lambda, so this still runs.
        VFS_purge();
        ASSERT_EQ(VFS_init("big.fat"), 1);
    }
}

TEST_F(Vfs, ACompressedArchiveUnpacksInPlaceFromTheTopOfItsBlock) {
    const int32_t before = MEM_totalunused(0);
    VFS_loadDirectory("packed.big");
    int32_t size = 0;
    const void *p2 = VFS_get("p2.bin", 0, &size);
    ASSERT_NE(p2, nullptr);
    const std::vector<uint8_t> want = longText(5);
    ASSERT_EQ(size, static_cast<int32_t>(want.size()));
    EXPECT_EQ(std::memcmp(p2, want.data(), want.size()), 0);
    // One block only: the unpacked image plus the lag.
    const void *image = VFS_findArchive("packed.big")->image;
    // The same members are archived again without packing to learn the unpacked size. The block
    // must be exactly that plus VFS_INPLACELAG; a separate buffer for the packed data would not
    // show here, but the totals below have to balance too.
    EXPECT_EQ(MEM_size(image), static_cast<int32_t>(FATWRITER_archive({{"p1.bin", longText(1)}, {"p2.bin", want}},
                                                                       false).size()) + VFS_INPLACELAG);
    VFS_release(const_cast<void *>(p2));
    VFS_freeDirectory("packed.big");
    EXPECT_EQ(MEM_totalunused(0), before);
}

// Both two-letter starts come to 2242 (65 * 33 + 97 and 66 * 33 + 64), and the rest of the names
// is equal, so the full hashes agree.
TEST_F(Vfs, NamesOfOneHashAreOneEntryAndTheSecondRepointsItWithAWarning) {
    // "Aa" and "B@" hash alike: 'A' * 33 + 'a' == 'B' * 33 + '@'.
    writeFile("data/Aa.txt", text("first"));
    writeFile("data/B@.txt", text("second"));
    // Checks the premise: if the hash function changed and these names no longer collided, the
    // rest of the test would prove nothing.
    ASSERT_EQ(vfshash_hash(VFSHASH_SEED, "Aa.txt"), vfshash_hash(VFSHASH_SEED, "B@.txt"));
    void *first = VFS_get("Aa.txt", 0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(consoleWarnings("share a hash"), 0);
    // The second name finds the first one's file: it is registered already.
    EXPECT_EQ(VFS_get("B@.txt", 0, nullptr), first);
    // Two releases for two fetches, although both names gave the same pointer. The file's count
    // returns to 0 before the next part starts.
    VFS_release(first);
    VFS_release(first);
    // A member of the colliding name repoints the key.
    writeFile("data/clash.big", FATWRITER_archive({{"B@.txt", text("member")}}, false));
    void *disc = VFS_get("Aa.txt", 0, nullptr);
    // The new directory takes effect only through the purge and the mount that follow, since
    // VFS_init is what reads it.
    writeFile("data/big.fat", FATWRITER_build({{"clash.big"}}));
    VFS_purge();
    ASSERT_EQ(VFS_init("big.fat"), 1);
    disc = VFS_get("Aa.txt", 0, nullptr);
    VFS_loadDirectory("clash.big");
    EXPECT_EQ(consoleWarnings("share a hash"), 1);
    // The lookup goes by hash alone, so asking for Aa.txt now yields the bytes of the archive's
    // B@.txt.
    EXPECT_EQ(std::memcmp(VFS_get("Aa.txt", 0, nullptr), "member", 6), 0);
    VFS_freeDirectory("clash.big");
    MEM_free(disc);  // unreachable by name once repointed
    // Puts back the directory that the fixture writes only once; the next test mounts it.
    writeFile("data/big.fat", FATWRITER_build({{"plain.big", 1, 0, 0}, {"packed.big", 1, 1, 1}}));
}

TEST_F(Vfs, BadDirectoriesAndLimitsAreRefusedWithAMessage) {
    VFS_purge();
    EXPECT_EQ(VFS_init("nosuch.fat"), 0);
    EXPECT_EQ(consoleWarnings("cannot find the directory"), 1);
    EXPECT_EQ(VFS_get("disk.txt", 0, nullptr) != nullptr, true);  // still usable for disc files
    VFS_purge();

    std::vector<uint8_t> good = FATWRITER_build({{"plain.big"}});
    // Each row overwrites one 32-bit field of a good image at byte offset "at". Offsets below 16
    // lie in the header; 16 is the first field of the first entry.
    struct Bad {
        const char *what;
        size_t at;
        uint32_t value;
    } bads[] = {{"entry count past the end", 12, 1000}, {"entry array past the end", 8, 0x7FFFFFF0},
                {"name offset past the end", 16, 4096}, {"name without its end", 16, uint32_t(good.size() - 1)},
                {"misaligned entry array", 8, 17}, {"header zeroed", 0, 0}};
    for (const Bad &b : bads) {
        SCOPED_TRACE(b.what);
        std::vector<uint8_t> img = good;
        // Stores the value low byte first: 1000, which is 0x3E8, becomes E8 03 00 00.
        for (int32_t i = 0; i < 4; ++i) img[b.at + size_t(i)] = uint8_t(b.value >> (8 * i));
        // The row points the name at the last byte of the image. With that byte no longer zero,
        // the name would run past the end.
        if (std::string(b.what) == "name without its end") img.back() = 'x';
        // The row's own write clears four bytes only; this clears all 16 of the header.
        if (std::string(b.what) == "header zeroed") std::fill(img.begin(), img.begin() + 16, 0);
        writeFile("data/bad.fat", img);
        SGRD_clearconsole();
        PRINTLINES_start();
        EXPECT_EQ(VFS_init("bad.fat"), 0);
        EXPECT_EQ(consoleWarnings("damaged"), 1);
        // Told without a screen too, naming the file.
        ASSERT_EQ(PRINTLINES_get().size(), 1u);
        EXPECT_NE(PRINTLINES_get()[0].find("bad.fat is damaged"), std::string::npos);
        // Nothing is checked afterwards: the call just has to return normally when no directory
        // was accepted.
        VFS_loadDirectory("plain.big");
        VFS_purge();
    }
    // A directory of no archives is its header alone, and is taken.
    writeFile("data/empty.fat", FATWRITER_build({}));
    EXPECT_EQ(VFS_init("empty.fat"), 1);
    VFS_purge();
    // A truncated archive is refused and nothing is registered.
    std::vector<uint8_t> arc = FATWRITER_archive({{"a.txt", text("alpha")}}, false);
    arc.resize(arc.size() - 3);
    writeFile("data/cut.big", arc);
    writeFile("data/cut.fat", FATWRITER_build({{"cut.big"}}));
    ASSERT_EQ(VFS_init("cut.fat"), 1);
    PRINTLINES_start();
    VFS_loadDirectory("cut.big");
    EXPECT_EQ(VFS_findRecord("a.txt"), nullptr);
    // A refused load is not counted, so it needs no matching free.
    EXPECT_EQ(VFS_findArchive("cut.big")->loadCount, 0);
    // Met again, the damage is printed once; the console has it each time.
    VFS_loadDirectory("cut.big");
    EXPECT_EQ(PRINTLINES_starting("warning: VFS: data\\cut.big is damaged").size(), 1u);
    EXPECT_EQ(consoleWarnings("cut.big is damaged"), 2);
    VFS_purge();

    // The 501st file is refused; an archive freed under a held member warns.
    std::vector<BIGMEMBER> many;
    // One member more than the table holds: with room for 500, m0 to m499 fit and m500 is the one
    // turned away.
    for (int32_t i = 0; i < VFS_FILES + 1; ++i) many.push_back({"m" + std::to_string(i), text("x")});
    writeFile("data/many.big", FATWRITER_archive(many, false));
    writeFile("data/many.fat", FATWRITER_build({{"many.big"}}));
    ASSERT_EQ(VFS_init("many.fat"), 1);
    SGRD_clearconsole();
    VFS_loadDirectory("many.big");
    EXPECT_EQ(consoleWarnings("m500 refused"), 1);
    EXPECT_EQ(VFS_findRecord("m500"), nullptr);
    // Keeps a reference on purpose, so that freeing the archive finds a member still in use. The
    // free goes ahead regardless, and the returned pointer must not be used after it.
    ASSERT_NE(VFS_get("m499", 0, nullptr), nullptr);
    VFS_freeDirectory("many.big");
    EXPECT_EQ(consoleWarnings("m499 dropped with its archive"), 1);
    EXPECT_EQ(VFS_findRecord("m499"), nullptr);
}

TEST(VfsHash, TablesRoundUpToAPowerOfTwoAndIterateBucketByBucket) {
    TESTRAM_init();
    int32_t entries = 0;
    // The size is 16 bytes per entry plus 32, after rounding up: 500 becomes 512 and gives 8224. A
    // request for 0 still gets one entry, 16 + 32 = 48.
    EXPECT_EQ(vfshash_calcTableSize(500, &entries), 16 * 512 + 32);
    EXPECT_EQ(entries, 512);
    EXPECT_EQ(vfshash_calcTableSize(0, &entries), 48);
    EXPECT_EQ(entries, 1);
    // Exactly the size for four entries, 96 bytes. The table is built inside this block, so the
    // block has to outlive it.
    alignas(4) uint8_t block[16 * 4 + 32];
    VFSHASHTABLE *t = vfshash_createTableAt(block, sizeof block, 4);
    ASSERT_NE(t, nullptr);
    int32_t v[5];
    const char *names[] = {"a", "b", "c", "d", "e"};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(vfshash_add(t, names[i], &v[i]), 1);
    // The results are 1 for a new key, 0 for a known key given a new value and -1 for no room.
    // Repointing works on a full table because it takes no new entry.
    EXPECT_EQ(vfshash_add(t, "e", &v[4]), -1);  // full
    EXPECT_EQ(vfshash_add(t, "a", &v[4]), 0);   // repointed
    EXPECT_EQ(vfshash_locate(t, "a"), &v[4]);
    uint32_t lastBucket = 0;
    int32_t seen = 0;
    vfshash_startIterating(t);
    while (VFSHASHENTRY *e = vfshash_next(t)) {
        // The bucket is the hash masked to the table size. Iteration may stay in a bucket or move
        // up, but not go back.
        EXPECT_GE(e->hash & t->mask, lastBucket);
        lastBucket = e->hash & t->mask;
        ++seen;
    }
    // Still four, as repointing "a" did not add an entry.
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(vfshash_remove(t, "b"), 1);
    EXPECT_EQ(vfshash_locate(t, "b"), nullptr);
    EXPECT_EQ(vfshash_add(t, "e", &v[4]), 1);  // the freed entry is reused
    vfshash_purgeTable(t);
    // The table header can still be read after the purge because it lies in the local block.
    EXPECT_EQ(t->entries, nullptr);
}

}  // namespace
