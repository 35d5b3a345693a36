// Stage file groups over archives made by the archive writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/wv/wvworld.h"
#include "core/filesys.h"
#include "core/inplace.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "platform/host/host.h"
#include "ps2/src/fs/fs.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/bigwriter.h"

namespace {

std::vector<uint8_t> bytes(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> pack(const std::vector<uint8_t> &data) {
    int32_t n = static_cast<int32_t>(data.size());
    std::vector<uint8_t> out(static_cast<size_t>(REF_encode(data.data(), n, nullptr)));
    out.resize(static_cast<size_t>(REF_encode(data.data(), n, out.data())));
    return out;
}

// Pseudo-random bytes (a fixed linear congruential sequence): they do not
// pack, so their stream is longer than the data.
std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    for (uint8_t &b : v) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return v;
}

const std::string plainText = "[PLAIN]\nVALUE=1\n";
std::string packedText() {
    std::string s;
    for (int i = 0; i < 50; i++) s += "PACKED_LINE=" + std::to_string(i % 5) + "\n";
    return s;
}

class FileGroups : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        char tmpl[] = "/tmp/fsgroupsXXXXXX";
        dir = mkdtemp(tmpl);
        mkdir((dir + "/data").c_str(), 0777);
        mkdir((dir + "/data/bedata").c_str(), 0777);
        HOST_setroot(dir.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);

        std::vector<BIGMEMBER> misc = {{"a.ini", bytes(plainText)}, {"b.ini", pack(bytes(packedText()))}};
        ASSERT_EQ(BIGWRITER_save((dir + "/data/bedata/miscdata.big").c_str(), misc, BIGWRITEROPTIONS{}), 1);
        // A whole archive stored packed, whose stream would catch up with
        // its unread input if it were unpacked in place: a long run that
        // packs to almost nothing, then bytes that do not pack at all.
        std::vector<uint8_t> worst(200000, 0);
        std::vector<uint8_t> tail = noise(300000, 7);
        worst.insert(worst.end(), tail.begin(), tail.end());
        std::vector<BIGMEMBER> stage = {{"worst.bin", worst}, {"c.ini", bytes("C=3\n")}};
        std::vector<uint8_t> archive;
        ASSERT_EQ(BIGWRITER_build(stage, BIGWRITEROPTIONS{}, archive), 1);
        std::vector<uint8_t> packed = pack(archive);
        ASSERT_GT(packed.size(), archive.size() - 200000 + 1024);  // the slack does not cover it
        writeFile("data/bedata/ldstage1.big", packed);
        writeFile("data/disk.ini", bytes("D=4\n"));
    }
    static void TearDownTestSuite() {
        FILESYS_restore();
        HOST_setroot(nullptr);
        std::string cmd = "rm -rf '" + dir + "'";
        (void)!std::system(cmd.c_str());
    }
    static void writeFile(const std::string &rel, const std::vector<uint8_t> &data) {
        FILE *f = std::fopen((dir + "/" + rel).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    void SetUp() override { FS_init(); }
    void TearDown() override { FS_purge(); }
    static std::string dir;
};
std::string FileGroups::dir;

std::string text(const void *p, int32_t n) { return std::string(static_cast<const char *>(p), static_cast<size_t>(n)); }

TEST_F(FileGroups, MembersFoundByBareNameAndUnpacked) {
    ASSERT_EQ(FS_loadGroup(1), 1);
    int32_t size = 0;
    // Without copy a plain member is read in the archive image itself.
    void *a = FS_getFileAndSize("a.ini", 0, 0, 0, &size);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(text(a, size), plainText);
    EXPECT_GE(static_cast<uint8_t *>(a), static_cast<uint8_t *>(fs.groups[1][0].image));

    // A full path of either separator finds the member of the same bare name.
    for (const char *name : {"data\\x\\b.ini", "data/y/b.ini", "B.INI"}) {
        void *b = VMFILE_loadSize(name, 0, &size);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(text(b, size), packedText()) << name;
        EXPECT_EQ(fs.decompcount, 0);  // a copy is the caller's own
        VMFILE_unload(b);
    }
    EXPECT_EQ(VMFILE_exists("data\\cmn\\a.ini"), 1);
    EXPECT_EQ(VMFILE_exists("nothere.ini"), 0);
    EXPECT_EQ(VMFILE_loadSize("nothere.ini", 0, &size), nullptr);
}

TEST_F(FileGroups, DecompressionBuffersLiveUntilThePurge) {
    ASSERT_EQ(FS_loadGroup(1), 1);
    int32_t before = MEM_totalunused(0);
    int32_t size = 0;
    void *borrowed = FS_getFileAndSize("b.ini", 0, 0, 0, &size);
    ASSERT_NE(borrowed, nullptr);
    EXPECT_EQ(fs.decompcount, 1);
    void *own = FS_getFileAndSize("b.ini", 0, 0, 1, &size);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(fs.decompcount, 1);

    // Unloading any file purges the buffers: the borrowed block is gone, the
    // copy survives.
    void *other = VMFILE_load("a.ini", 0);
    VMFILE_unload(other);
    EXPECT_EQ(fs.decompcount, 0);
    EXPECT_EQ(text(own, size), packedText());
    MEM_free(own);
    EXPECT_EQ(MEM_totalunused(0), before);

    // Purging a group that was never loaded still purges the buffers.
    ASSERT_NE(FS_getFileAndSize("b.ini", 0, 0, 0, &size), nullptr);
    FS_purgeGroup(3);
    EXPECT_EQ(fs.decompcount, 0);
    EXPECT_NE(fs.groups[1][0].image, nullptr);
    EXPECT_EQ(MEM_totalunused(0), before);
}

TEST_F(FileGroups, FullDecompressionSlotsRefuseInsteadOfOverflowing) {
    ASSERT_EQ(FS_loadGroup(1), 1);
    int32_t size = 0;
    for (int32_t i = 0; i < FS_DECOMPSLOTS; i++) ASSERT_NE(FS_getFileAndSize("b.ini", 0, 0, 0, &size), nullptr);
    EXPECT_EQ(fs.decompcount, FS_DECOMPSLOTS);
    EXPECT_EQ(FS_getFileAndSize("b.ini", 0, 0, 0, &size), nullptr);
    EXPECT_EQ(fs.decompcount, FS_DECOMPSLOTS);
    void *own = FS_getFileAndSize("b.ini", 0, 0, 1, &size);  // a copy needs no slot
    EXPECT_NE(own, nullptr);
    MEM_free(own);
    FS_purgeDecompressionBuffers();
    EXPECT_EQ(fs.decompcount, 0);
}

TEST_F(FileGroups, PackedArchiveUnpackedWithoutCorruption) {
    ASSERT_EQ(FS_loadGroup(0), 1);
    int32_t size = 0;
    const uint8_t *worst = static_cast<const uint8_t *>(FS_getFileAndSize("worst.bin", 0, 0, 0, &size));
    ASSERT_NE(worst, nullptr);
    ASSERT_EQ(size, 500000);
    std::vector<uint8_t> expected(200000, 0);
    std::vector<uint8_t> tail = noise(300000, 7);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(std::memcmp(worst, expected.data(), expected.size()), 0);
    void *c = FS_getFileAndSize("c.ini", 0, 0, 0, &size);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(text(c, size), "C=3\n");
    // Both groups searched, in group order.
    ASSERT_EQ(FS_loadGroup(1), 1);
    EXPECT_NE(FS_getFileAndSize("a.ini", 0, 0, 0, &size), nullptr);
}

TEST_F(FileGroups, PackedArchiveLongerThanItsUnpackedImageStaysInItsBlock) {
    // Bytes after the packed stream make the file longer than the unpacked
    // archive and its slack: it is read into its block all the same.
    std::vector<uint8_t> archive;
    ASSERT_EQ(BIGWRITER_build({{"e.ini", bytes("E=6\n")}}, BIGWRITEROPTIONS{}, archive), 1);
    std::vector<uint8_t> file = pack(archive);
    file.resize(archive.size() + FS_PACKSLACK + 3000, 0xEE);
    const std::string path = dir + "/data/bedata/miscdata.big";
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> original((std::istreambuf_iterator<char>(in)), {});
    writeFile("data/bedata/miscdata.big", file);
    EXPECT_EQ(FS_loadGroup(1), 1);
    EXPECT_EQ(MEM_validate(), 1);
    int32_t size = 0;
    void *e = FS_getFileAndSize("e.ini", 0, 0, 0, &size);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(text(e, size), "E=6\n");
    writeFile("data/bedata/miscdata.big", original);
}

// A group whose directory does not hold together is not loaded, with one line
// naming it; its files then come from the disc like any other.
TEST_F(FileGroups, ADamagedGroupIsNamedAndNotLoaded) {
    std::vector<uint8_t> archive;
    ASSERT_EQ(BIGWRITER_build({{"a.ini", bytes(plainText)}, {"disk.ini", bytes("G=5\n")}}, BIGWRITEROPTIONS{}, archive),
              1);
    const uint32_t lastOffset = 16 + 8 + 6;  // the second entry's offset field
    struct Damage {
        const char *label;
        std::vector<uint8_t> file;
        const char *line;
    };
    std::vector<uint8_t> cut(archive.begin(), archive.end() - 1);
    std::vector<uint8_t> far = archive;
    far[lastOffset] = 0x7F;
    std::vector<uint8_t> inverted = archive;
    for (size_t i = 16; i < 48 && i < inverted.size(); i++) inverted[i] ^= 0xFF;
    const Damage damages[] = {
        {"cut", cut, "WARNING! data/bedata/miscdata.big is damaged (member 1 (\"disk.ini\") lies outside it): not loaded\n"},
        {"offset", far, "WARNING! data/bedata/miscdata.big is damaged (member 1 (\"disk.ini\") lies outside it): not loaded\n"},
        {"inverted", inverted, "WARNING! data/bedata/miscdata.big is damaged (its directory holds 0 of its 2 members): not loaded\n"},
    };
    const std::string path = dir + "/data/bedata/miscdata.big";
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> original((std::istreambuf_iterator<char>(in)), {});
    for (const Damage &d : damages) {
        writeFile("data/bedata/miscdata.big", d.file);
        testing::internal::CaptureStdout();
        EXPECT_EQ(FS_loadGroup(1), 0) << d.label;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), d.line) << d.label;
        EXPECT_EQ(fs.groups[1][0].image, nullptr) << d.label;
        int32_t size = 0;
        void *disk = FS_getFileAndSize("data/disk.ini", 0, 0, 0, &size);
        ASSERT_NE(disk, nullptr) << d.label;
        EXPECT_EQ(text(disk, size), "D=4\n") << d.label;
        MEM_free(disk);
    }
    writeFile("data/bedata/miscdata.big", original);
}

TEST_F(FileGroups, FileSystemIsTheLastResort) {
    int32_t size = 0;
    void *d = FS_getFileAndSize("data/disk.ini", 0, 0, 0, &size);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d, size), "D=4\n");
    MEM_free(d);
    EXPECT_EQ(FS_fileExistsS("data/disk.ini", &size), 1);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(FS_loadGroup(7), 0);
    EXPECT_EQ(FS_loadGroup(5), 0);  // optional archive absent
    EXPECT_EQ(fs.groups[5][0].image, nullptr);
}

TEST(InPlace, SlackCoversOrdinaryStreamsOnly) {
    TESTRAM_init();
    std::vector<uint8_t> text(20000);
    for (size_t i = 0; i < text.size(); i++) text[i] = static_cast<uint8_t>("abcdefgh"[i % 8] + (i / 997) % 3);
    std::vector<uint8_t> ordinary = pack(text);
    int32_t n = static_cast<int32_t>(ordinary.size());
    EXPECT_EQ(INPLACE_safe(ordinary.data(), n, 20000 + FS_PACKSLACK - n), 1);

    std::vector<uint8_t> random = noise(200000, 3);
    std::vector<uint8_t> stream = pack(random);
    n = static_cast<int32_t>(stream.size());
    EXPECT_EQ(INPLACE_safe(stream.data(), n, 200000 + FS_PACKSLACK - n), 0);
    EXPECT_EQ(INPLACE_safe(stream.data(), n, 200000 + 8 * FS_PACKSLACK - n), 1);
    EXPECT_EQ(INPLACE_safe(stream.data(), n - 1, 1 << 20), 0);  // no end command
}

}  // namespace
