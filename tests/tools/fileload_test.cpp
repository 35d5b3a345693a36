// The whole road of a packed-file load through the real stack: a refpack file
// inside a ".big" archive inside a disc image, mounted from the disc and
// loaded in one call; and a background load of another member of the same
// archive, completed by the disc's read-complete thread while the main
// thread waits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/asyncfile.h"
#include "core/file.h"
#include "core/filedev.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "platform/disc/disc.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/isoimage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Walks the phrase in steps of one and two characters (i = 0 to 3 takes 0, 1, 3, 4), shifted one
// further every 977 bytes, so the text repeats enough to pack well.
Bytes prose(size_t n) {
    static const char words[] = "a corner kick curls over the wall and the keeper punches it clear again ";
    Bytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = static_cast<uint8_t>(words[(i * 3 / 2 + i / 977) % (sizeof words - 1)]);
    return b;
}

// A linear congruential generator on wrapping unsigned arithmetic: the same seed gives the same
// bytes. Each byte is bits 16 to 23 of the state, as the lowest bits of such a generator repeat
// soon.
Bytes noise(size_t n, uint32_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

// The first call has no output and only returns the packed size, which sizes the buffer for the
// second.
Bytes pack(const Bytes &in) {
    Bytes out(static_cast<size_t>(REF_encode(in.data(), static_cast<int32_t>(in.size()), nullptr)));
    REF_encode(in.data(), static_cast<int32_t>(in.size()), out.data());
    return out;
}

class FileLoad : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        std::string tmpl = testing::TempDir() + "fileload_test_XXXXXX";
        // mkdtemp replaces the X's in place, so tmpl holds the real directory name from here on.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        tree = base + "/tree";
        image = base + "/disc.iso";
        ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((tree + "/qurodemo").c_str(), 0755), 0);
        archive = tree + "/qurodemo/data.big";
    }
    void TearDown() override {
        ASYNCFILE_restore();
        FILESYS_restore();
        FILEDEV_restore();
        DISC_reset();
        gDiscOpts = DISCOPTS{"", 256, 0, 0};
        currentdirectory[0] = '\0';
        // rmdir takes only empty directories, so the files go first and then the directories from
        // the inside out.
        unlink(archive.c_str());
        unlink(image.c_str());
        rmdir((tree + "/qurodemo").c_str());
        rmdir(tree.c_str());
        rmdir(base.c_str());
    }
    std::string base, tree, image, archive;
};

TEST_F(FileLoad, PackedMemberOfAnArchiveOnTheDiscInOneCall) {
    const Bytes ini = prose(150000);
    const Bytes packed = pack(ini);
    // Below 37500 bytes, so the packed size cannot be mistaken for the 150000 checked later.
    ASSERT_LT(packed.size(), ini.size() / 4);
    const Bytes other = noise(70000, 9);
    std::vector<BIGMEMBER> members = {{"other.dat", other}, {"soccer.ini", packed}};
    ASSERT_EQ(BIGWRITER_save(archive.c_str(), members, BIGWRITEROPTIONS{}), 1);
    // The image is made from the tree, so the archive has to be saved there first.
    ASSERT_EQ(ISOIMAGE_make(tree.c_str(), image.c_str()), 1);

    DISC_setimage(image.c_str());
    gDiscOpts = DISCOPTS{"", 256, DISC_MEDIA_DVD, 0};
    ASSERT_EQ(FILESYS_init(8, 100, 16), 1);
    ASSERT_EQ(ASYNCFILE_init(8, 0), 1);
    ASSERT_EQ(FILESYS_setcurrentpath("cd:qurodemo"), 1);
    MEM_free(MEM_alloc("warm", 16, 0));  // see the table's alignment gap
    // Taken before the archive is mounted and compared after it is removed, so a block left behind
    // by the mount or by either load shows as missing memory.
    int32_t baseline = MEM_totalunused(0);

    HANDLE_def *big = nullptr;
    ASSERT_EQ(FILESYS_addbigsync("data.big", 0, 100, &big), 1);
    EXPECT_EQ(FILE_exists("soccer.ini"), 1);
    EXPECT_EQ(FILE_unpacksize("soccer.ini"), 150000);

    void *block = FILE_loadpack("soccer.ini", MEMF_TOP);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MEM_size(block), 150000);
    EXPECT_EQ(std::memcmp(block, ini.data(), ini.size()), 0);
    EXPECT_GT(DISC_readcount(), 0);
    MEM_free(block);

    // The other member in the background: its reads finish on the disc's
    // thread while the release waits.
    uint32_t id = ASYNCFILE_load("|other.dat", 0);
    ASSERT_NE(id, 0u);
    void *buffer = nullptr;
    int32_t size = 0;
    EXPECT_EQ(ASYNCFILE_release(id, &buffer, &size), 1);
    // Asserted, since the comparison reads 70000 bytes of the buffer, which is then the test's to
    // free.
    ASSERT_EQ(size, 70000);
    EXPECT_EQ(std::memcmp(buffer, other.data(), other.size()), 0);
    MEM_free(buffer);

    EXPECT_EQ(FILESYS_delbigsync(big, 100), 1);
    // The same name loaded above, so its failure now shows that it came from the archive alone.
    EXPECT_EQ(FILE_loadpack("soccer.ini", 0), nullptr);
    EXPECT_EQ(MEM_totalunused(0), baseline);
    EXPECT_EQ(MEM_validate(), 1);
}

}  // namespace
