// Disc images made with xorriso from a folder, read back through the disc
// device: nested folders, a file of exactly one sector, a file of many
// sectors, mixed-case names and a name without an extension.
#include "tools/lib/isoimage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/filedev.h"
#include "core/synctask.h"
#include "platform/disc/disc.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

// What the file system defines: its completion (recorded here), the host
// device name and the current directory.
std::vector<int32_t> completions;
// readall watches this list grow to learn that a request has finished, and checks the last result
// for success.
void iFILESYS_CommandCompleteCallback(int32_t result) { completions.push_back(result); }
const char *hostdevicename = "host0:";
char currentdirectory[FILEDEV_NAMEMAX];

namespace {

// A linear congruential generator makes the bytes, so a given size and seed yield the same content
// on each run. The caller gives each file its own seed, so data returned from the wrong file would
// not compare equal. Bits 16 to 23 are used because the low bits of such a generator repeat after
// short cycles.
std::vector<uint8_t> content(size_t size, uint32_t seed) {
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; i++) {
        seed = seed * 1103515245u + 12345u;
        v[i] = static_cast<uint8_t>(seed >> 16);
    }
    return v;
}

class IsoImage : public testing::Test {
protected:
    std::string base, tree, image;
    // Both lists are in creation order, which TearDown relies on when it deletes.
    std::vector<std::string> files, dirs;
    std::vector<uint8_t> area;

    void SetUp() override {
        KERNELENV_start();
        std::string tmpl = testing::TempDir() + "isoimage_test_XXXXXX";
        // mkdtemp replaces the X's in place, so base can only be copied from tmpl afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        tree = base + "/tree";
        image = base + "/disc.iso";
        completions.clear();
        currentdirectory[0] = '\0';
    }
    void TearDown() override {
        CDVD_shutdown();
        FILEDEV_restore();
        DISC_reset();
        gDiscOpts = DISCOPTS{"", 256, 0, 0};
        currentdirectory[0] = '\0';
        // Files go first because rmdir removes only empty directories. Directories then go in
        // reverse, since mkdirs records a parent before its children.
        for (auto f = files.rbegin(); f != files.rend(); ++f) unlink(f->c_str());
        for (auto d = dirs.rbegin(); d != dirs.rend(); ++d) rmdir(d->c_str());
        unlink(image.c_str());
        rmdir(base.c_str());
    }
    // Creates one level only, so parents must be made first; an empty rel makes the tree root
    // itself.
    void mkdirs(const std::string &rel) {
        std::string path = tree + (rel.empty() ? "" : "/" + rel);
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
        dirs.push_back(path);
    }
    void put(const std::string &rel, const std::vector<uint8_t> &data) {
        std::string path = tree + "/" + rel;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the image is built from the folder.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(data.data()),
                                                    static_cast<std::streamsize>(data.size()));
        files.push_back(path);
    }
    // Reads size bytes at offset of an open disc file in pieces of at most
    // 32,768 bytes, as the file system does, into buf.
    bool readall(int32_t handle, uint8_t *buf, int32_t offset, int32_t size) {
        for (int32_t done = 0; done < size;) {
            // 100,000 bytes from offset 0 become three pieces of 32,768 and a last one of 1,696.
            int32_t n = size - done < 32768 ? size - done : 32768;
            // Counted before the request, so a completion delivered inside FILEDEV_readreq itself
            // is still noticed.
            size_t before = completions.size();
            FILEDEV_readreq(handle, buf + done, offset + done, n);
            // The bound turns a completion that never arrives into a failed read instead of a
            // hang.
            for (int32_t i = 0; i < 100000 && completions.size() == before; i++) {
                SYNCTASK_run(0);
                KERNEL_spin();
            }
            // Exactly one completion with result 1 is accepted per piece; a second one for the
            // same request also fails.
            if (completions.size() != before + 1 || completions.back() != 1) return false;
            done += n;
        }
        return true;
    }
};

TEST_F(IsoImage, FilesReadBackThroughTheDiscDevice) {
    const std::vector<uint8_t> one = content(DISC_SECTOR, 1);
    const std::vector<uint8_t> many = content(100000, 2);
    const std::vector<uint8_t> notes = content(7, 3);
    const std::vector<uint8_t> top = content(3000, 4);
    mkdirs("");
    mkdirs("QuroDemo");
    mkdirs("QuroDemo/Data");
    mkdirs("QuroDemo/Data/Deep");
    put("QuroDemo/Soccer.ini", top);
    put("QuroDemo/notes", notes);
    put("QuroDemo/Data/One.Sec", one);
    put("QuroDemo/Data/Deep/Many.Big", many);
    ASSERT_EQ(ISOIMAGE_make(tree.c_str(), image.c_str()), 1);

    DISC_setimage(image.c_str());
    gDiscOpts = DISCOPTS{"", 256, DISC_MEDIA_DVD, 0};
    area.assign(100 * (12 + 256), 0);
    // This local hides the fixture's list of paths, which TearDown still uses. The expected 4
    // counts the files put above and not the folders.
    int32_t files = CDVD_init(100, area.data());
    ASSERT_EQ(files, 4);
    ASSERT_EQ(FILEDEV_init(20, files), 3);
    std::strcpy(currentdirectory, "qurodemo/");

    struct Case {
        const char *name;
        const std::vector<uint8_t> *data;
        const char *stored;
    };
    // The first three names are relative to currentdirectory, the last carries a device prefix and
    // a full path. Case and slash direction differ from the stored names on purpose, as lookup has
    // to bridge both.
    const Case cases[] = {
        {"Soccer.INI", &top, "/QURODEMO/SOCCER.INI"},
        {"NOTES", &notes, "/QURODEMO/NOTES"},
        {"data\\one.sec", &one, "/QURODEMO/DATA/ONE.SEC"},
        {"cd:/QuroDemo/Data/Deep/Many.Big", &many, "/QURODEMO/DATA/DEEP/MANY.BIG"},
    };
    for (const Case &c : cases) {
        int32_t handle = 0;
        ASSERT_EQ(FILEDEV_open(c.name, 1, &handle), 1) << c.name;
        EXPECT_EQ(FILEDEV_device(handle), FILEDEV_DISC);
        int32_t size = FILEDEV_getsize(handle);
        ASSERT_EQ(size, static_cast<int32_t>(c.data->size())) << c.name;
        char stored[256];
        CDVD_getattrfromhandle(FILEDEV_devhandle(handle), stored, nullptr);
        EXPECT_STREQ(stored, c.stored);
        // Whole file into an aligned buffer and, at an odd offset, into an
        // unaligned one.
        for (int32_t misalign : {0, 3}) {
            std::vector<uint8_t> store(static_cast<size_t>(size) + 128, 0);
            // Rounds the address up to a multiple of 64, skipping at most 63 bytes; with the
            // misalignment of 3 that is 66, within the 128 spare bytes.
            uint8_t *buf = reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(store.data()) + 63) & ~uintptr_t(63)) +
                           misalign;
            // For the 100,000-byte file the second pass starts at 33,333 and reads the remaining
            // 66,667 bytes, so its pieces begin at different file positions from the first pass.
            int32_t offset = misalign ? size / 3 : 0;
            ASSERT_TRUE(readall(handle, buf, offset, size - offset)) << c.name;
            EXPECT_EQ(std::memcmp(buf, c.data->data() + offset, static_cast<size_t>(size - offset)), 0)
                << c.name << " " << misalign;
        }
        FILEDEV_close(handle);
    }
    int32_t handle = -1;
    EXPECT_EQ(FILEDEV_open("data/deep", 1, &handle), 0) << "folders are not files";
    // The file exists only under Data/Deep, so a bare name must not be found from the current
    // directory.
    EXPECT_EQ(FILEDEV_open("many.big", 1, &handle), 0);
}

// SetUp creates base but nothing inside it, so the first path names a folder that does not exist.
// Empty and null folder names must give the same 0.
TEST_F(IsoImage, FailuresAreReported) {
    EXPECT_EQ(ISOIMAGE_make((base + "/missing").c_str(), image.c_str()), 0);
    EXPECT_EQ(ISOIMAGE_make("", image.c_str()), 0);
    EXPECT_EQ(ISOIMAGE_make(nullptr, image.c_str()), 0);
}

}  // namespace
