// The disc device: directory table from hand-built ISO 9660 images (sound and
// damaged), lookups, piece reads, retries, the watchdog and the bounce buffer.
#include "core/cdvd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/synctask.h"
#include "platform/disc/disc.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

// The file system's completion, recorded.
std::vector<int32_t> completions;
// Runs parallel to completions: entry i holds the priority of the thread that delivered completion
// i. Tests compare it with 12 for the read-complete thread and 100 for the main thread, so both
// vectors have to be cleared together.
std::vector<int32_t> completionpriorities;
void iFILESYS_CommandCompleteCallback(int32_t result) {
    ThreadStatus st;
    // Thread id 0 stands for the calling thread, so this records who delivers the completion, not
    // who asked for the read.
    ReferThreadStatus(0, &st);
    completions.push_back(result);
    completionpriorities.push_back(st.priority);
}

namespace {

constexpr int32_t S = DISC_SECTOR;

// The disc sector is part of every byte, so data from the wrong sector shows up. i * 5 alone
// repeats every 256 bytes; i >> 8 shifts each such block by one, so data displaced by 256 bytes
// inside a sector shows up too. Sector 18 starts with 18 * 13 + 3 = 237, sector 19 with 250.
uint8_t pattern(uint32_t sector, uint32_t i) { return static_cast<uint8_t>(sector * 13 + i * 5 + (i >> 8) + 3); }

// A minimal ISO 9660 image built from the leaves up: files and directories
// take sectors from 18 on; finish() writes the volume descriptor.
struct Iso {
    // What a parent directory needs to know of a child: extent is its first sector on the disc,
    // size its length in bytes. Children therefore have to be allocated before the directory that
    // lists them.
    struct Rec {
        std::string name;
        uint32_t extent;
        uint32_t size;
        bool dir;
    };
    // Sectors 0 to 17 exist from the start, with 16 and 17 left for finish() to fill. next is both
    // the first free sector and, at the end, the size of the volume.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(18 * S, 0);
    uint32_t next = 18;

    // The pointer goes into the vector, so it is valid only until the next alloc() resizes it.
    uint8_t *sector(uint32_t s) { return bytes.data() + static_cast<size_t>(s) * S; }
    uint32_t alloc(uint32_t size) {
        uint32_t first = next;
        // Rounds up to whole sectors, and gives an empty item one as well. 3 * 2048 + 100 = 6244
        // bytes take (6244 + 2047) / 2048 = 4 sectors; the bytes behind the content stay zero.
        next += std::max<uint32_t>(1, (size + S - 1) / S);
        bytes.resize(static_cast<size_t>(next) * S, 0);
        return first;
    }
    // A file whose bytes follow the sector pattern.
    Rec file(const std::string &name, uint32_t size) {
        uint32_t extent = alloc(size);
        for (uint32_t i = 0; i < size; i++) bytes[static_cast<size_t>(extent) * S + i] = pattern(extent + i / S, i % S);
        return Rec{name, extent, size, false};
    }
    // Writes one directory record at r: length at 0, extent at 2, size at 10, flags at 25, name
    // length at 32, name from 33. Only the little-endian copies of extent and size are filled in;
    // the big-endian ones stay zero.
    static void put(uint8_t *r, const Rec &rec) {
        int32_t len = 33 + static_cast<int32_t>(rec.name.size());
        // Records have an even length, so a pad byte follows a name of even length: "NOTES.;1"
        // gives 33 + 8 = 41, stored as 42, while "X.BIG;1" gives 40 and needs none.
        len += len & 1;
        r[0] = static_cast<uint8_t>(len);
        for (int i = 0; i < 4; i++) {
            r[2 + i] = static_cast<uint8_t>(rec.extent >> (8 * i));
            r[10 + i] = static_cast<uint8_t>(rec.size >> (8 * i));
        }
        r[25] = rec.dir ? 2 : 0;
        r[32] = static_cast<uint8_t>(rec.name.size());
        std::memcpy(r + 33, rec.name.data(), rec.name.size());
    }
    // A directory of the given records after "." and ".."; records do not
    // cross sector ends.
    Rec dir(const std::string &name, const std::vector<Rec> &recs, uint32_t sectors = 1) {
        uint32_t extent = alloc(sectors * S);
        // "." and ".." are recorded as the single bytes 0 and 1. Both point at this directory
        // itself, since the parent gets its sector only later. The string(1, '\0') form is needed
        // because a "\0" literal would make an empty name.
        std::vector<Rec> all = {{std::string(1, '\0'), extent, sectors * S, true},
                                {std::string(1, '\1'), extent, sectors * S, true}};
        all.insert(all.end(), recs.begin(), recs.end());
        uint32_t s = extent;
        int32_t pos = 0;
        for (const Rec &r : all) {
            // This is the padded length for a name of even length and one more than it for an odd
            // one, so a record may move to the next sector a byte early but never crosses the
            // boundary. The caller has to pass enough sectors for all the records.
            int32_t len = 34 + static_cast<int32_t>(r.name.size());
            if (pos + len > S) {
                s++;
                pos = 0;
            }
            put(sector(s) + pos, r);
            // Steps on by the length byte that put() has just stored, which includes the padding.
            pos += sector(s)[pos];
        }
        return Rec{name, extent, sectors * S, true};
    }
    // Has to come last: next is written as the volume size, so a sector allocated afterwards would
    // lie outside the volume. Sector 16 gets the primary descriptor with the root's record at byte
    // 156, sector 17 the terminator, type 255.
    void finish(const Rec &root) {
        uint8_t *pvd = sector(16);
        pvd[0] = 1;
        std::memcpy(pvd + 1, "CD001", 5);
        pvd[6] = 1;
        for (int i = 0; i < 4; i++) pvd[80 + i] = static_cast<uint8_t>(next >> (8 * i));
        put(pvd + 156, Rec{std::string(1, '\0'), root.extent, root.size, true});
        sector(17)[0] = 255;
        std::memcpy(sector(17) + 1, "CD001", 5);
    }
};

// Runs the device on an image file in a temporary folder of its own. A test builds an Iso, passes
// it to init(), which writes the file and loads the table, and then uses find(), name() and
// CDVD_read(). A test that loads a second image after a successful init() calls CDVD_shutdown() in
// between.
class Cdvd : public testing::Test {
protected:
    std::string dir, image;
    std::vector<uint8_t> area;
    // Capacity of the table given to CDVD_init. Tests lower it before init() to reach the limit.
    int32_t entries = 64;

    void SetUp() override {
        KERNELENV_start();
        std::string tmpl = testing::TempDir() + "cdvd_test_XXXXXX";
        // mkdtemp replaces the X characters in place, so tmpl holds the real path afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        image = dir + "/disc.iso";
        DISC_reset();
        DISC_setimage(image.c_str());
        gDiscOpts = DISCOPTS{"", 256, DISC_MEDIA_DVD, 0};
        completions.clear();
        completionpriorities.clear();
    }
    void TearDown() override {
        // Comes before the disc is reset and the image removed. It also runs after tests that have
        // shut the device down themselves or whose initialisation failed, so a repeated shutdown
        // has to be harmless.
        CDVD_shutdown();
        DISC_reset();
        gDiscOpts = DISCOPTS{"", 256, 0, 0};
        std::remove(image.c_str());
        rmdir(dir.c_str());
    }
    void write(const Iso &iso) {
        FILE *f = std::fopen(image.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(iso.bytes.data(), 1, iso.bytes.size(), f);
        std::fclose(f);
    }
    int32_t init(const Iso &iso) {
        write(iso);
        // Each entry takes 12 bytes plus its name: 64 entries with 256-byte names need 64 * 268 =
        // 17152 bytes. The buffer is a member because lookups still use the table after init()
        // returns; a negative namebytes counts as none.
        area.assign(static_cast<size_t>(entries) * (12 + std::max(gDiscOpts.namebytes, 0)), 0);
        return CDVD_init(entries, area.data());
    }
    // Expects the index of a loaded entry: out is not preset, so callers check the result of
    // find() first.
    std::string name(int32_t index) {
        char out[256];
        CDVD_getattrfromhandle(index, out, nullptr);
        return out;
    }
    // Returns the entry's index, counted from 1, or 0 when the path is unknown. A result of -1
    // would mean that CDVD_open left the index untouched.
    int32_t find(const char *path) {
        int32_t index = -1;
        CDVD_open(path, 1, &index);
        return index;
    }
    // Runs the main thread's tasks until n completions have come in.
    void waitfor(size_t n) {
        // The bound turns a completion that never comes into a failed assertion instead of a hang.
        // n is the total since completions was last cleared, not the number still to come, and a
        // surplus completion fails the check as well.
        for (int32_t i = 0; i < 200000 && completions.size() < n; i++) {
            SYNCTASK_run(0);
            KERNEL_spin();
        }
        ASSERT_EQ(completions.size(), n);
    }
};

// The standard fixture: nested folders, a file recorded without an
// extension, one of exactly one sector and one of many sectors.
Iso standardimage(Iso::Rec *big = nullptr) {
    Iso iso;
    Iso::Rec x = iso.file("X.BIG;1", 3 * S + 100);
    Iso::Rec notes = iso.file("NOTES.;1", 5);
    Iso::Rec one = iso.file("ONE.DAT;1", S);
    Iso::Rec data = iso.dir("DATA", {x});
    Iso::Rec d = iso.dir("DIR", {data, notes});
    Iso::Rec root = iso.dir("", {d, one});
    iso.finish(root);
    if (big) *big = x;
    return iso;
}

// The values fit a hash that leaves out the leading slash and runs from the last character back to
// the first, with h = h * 16 + c and the top four bits folded back in. "/AB" gives 0x42 * 16 +
// 0x41 = 0x461 and "/1C" gives 0x43 * 16 + 0x31 = 0x461, the collision used by
// EqualHashesSwitchToNameSearch. Characters count as signed: 0xE9 adds -23.
TEST(CdvdHash, BitExact) {
    struct Case {
        const char *path;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0}, {"/", 0}, {"/A", 0x41}, {"/AB", 0x461}, {"/1C", 0x461},
        {"/DIR/DATA/X.BIG", 0x506f104}, {"/QURODEMO/SOCCER.INI", 0x8f13151},
        {"/\xe9", 0xfffff19}, {"/A\xe9" "B", 0x40d1},
    };
    for (const Case &c : cases) EXPECT_EQ(CDVD_hashname(c.path), c.hash) << c.path;
}

TEST(CdvdPiece, PlanTable) {
    // Only the address matters to the plan: buf has 128 bytes while cases ask for 5000, so
    // CDVD_planpiece must not touch the destination. The alignment makes buf + 4 unaligned and buf
    // + 64 aligned again.
    alignas(64) static uint8_t buf[64 * 2];
    struct Case {
        int32_t offset, n;
        const uint8_t *dest;
        int32_t bounce, bytes;
    };
    const Case cases[] = {
        {2040, 10, buf, 1, 8},            // the head of a read crossing a sector end
        {0, 2, buf, 1, 2},                // the rest of it
        {100, 5000, buf, 1, S - 100},     // unaligned head
        {0, S - 1, buf, 1, S - 1},        // less than a sector
        {0, S, buf, 0, S},                // one whole sector straight
        {0, 5000, buf, 0, 2 * S},         // whole sectors straight, the tail later
        {0, 5000, buf + 4, 1, S},         // unaligned destination: one sector at a time
        {0, 5000, buf + 64, 0, 2 * S},    // 64-byte aligned is enough
    };
    // A bounced piece ends at the sector end or with the request, whichever comes first: offset
    // 2040 leaves 2048 - 2040 = 8 of the 10 bytes. A straight piece covers the whole sectors only,
    // 4096 of 5000 bytes.
    for (const Case &c : cases) {
        int32_t bytes = -1;
        EXPECT_EQ(CDVD_planpiece(c.offset, c.n, c.dest, &bytes), c.bounce) << c.offset << " " << c.n;
        EXPECT_EQ(bytes, c.bytes) << c.offset << " " << c.n;
    }
}

TEST_F(Cdvd, DirectoryTableAndLookups) {
    Iso::Rec x;
    ASSERT_EQ(init(standardimage(&x)), 3);
    EXPECT_EQ(Cdinfo.search, CDVD_SEARCHHASH);
    struct Case {
        const char *path;
        const char *stored;
    };
    const Case cases[] = {
        {"dir/data/x.big", "/DIR/DATA/X.BIG"},
        {"/DIR/DATA/X.BIG", "/DIR/DATA/X.BIG"},
        {"\\Dir\\Data\\X.Big", "/DIR/DATA/X.BIG"},
        {"dir/notes", "/DIR/NOTES"},
        {"one.dat", "/ONE.DAT"},
    };
    // Case, backslashes and a missing leading slash make no difference to a lookup. The stored
    // path has lost the version suffix and, for "NOTES.;1", the dot in front of it.
    for (const Case &c : cases) {
        int32_t index = find(c.path);
        ASSERT_GT(index, 0) << c.path;
        EXPECT_EQ(name(index), c.stored) << c.path;
    }
    // A file is found only by its full stored path, and folders are not entries. Presetting the
    // index to -1 shows that a miss writes 0.
    for (const char *missing : {"dir/notes.", "dir/data", "x.big", "dir/data/x.big;1", ""}) {
        int32_t index = -1;
        EXPECT_EQ(CDVD_open(missing, 1, &index), 0) << missing;
        EXPECT_EQ(index, 0) << missing;
    }
    int32_t size = 0;
    EXPECT_EQ(CDVD_getattrfromhandle(find("dir/data/x.big"), nullptr, &size), 3 * S + 100);
    EXPECT_EQ(size, 3 * S + 100);
    CDVDENTRY *e = CDVD_getinfo("dir/data/x.big", 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->sector, x.extent);
    EXPECT_EQ(e->hash, 0x506f104u);
    // Handles run from 1 to the number of files, here 3, so 0 and 4 are the nearest bad ones on
    // either side.
    EXPECT_EQ(CDVD_getattrfromhandle(0, nullptr, nullptr), -1);
    EXPECT_EQ(CDVD_getattrfromhandle(4, nullptr, nullptr), -1);
}

// With a root folder set, only the files below it are loaded, yet their paths still begin with the
// folder's name. A folder that does not exist loads nothing; the rest of the disc is not used in
// its place.
TEST_F(Cdvd, RootSubdirectoryOnly) {
    gDiscOpts.rootdir = "DIR";
    ASSERT_EQ(init(standardimage()), 2);
    EXPECT_GT(find("dir/notes"), 0);
    EXPECT_GT(find("dir/data/x.big"), 0);
    EXPECT_EQ(find("one.dat"), 0);
    CDVD_shutdown();
    gDiscOpts.rootdir = "NOSUCH";
    EXPECT_EQ(init(standardimage()), 0) << "nothing is loaded";
}

// One pair of equal hashes moves the whole table to the search by name, so "Z", whose hash is its
// own, has to be found that way too. The different sizes, 10 and 20, show that each name leads to
// its own file.
TEST_F(Cdvd, EqualHashesSwitchToNameSearch) {
    Iso iso;
    Iso::Rec a = iso.file("AB.;1", 10);
    Iso::Rec b = iso.file("1C.;1", 20);
    Iso::Rec c = iso.file("Z.;1", 30);
    iso.finish(iso.dir("", {a, b, c}));
    ASSERT_EQ(init(iso), 3);
    EXPECT_EQ(Cdinfo.search, CDVD_SEARCHNAME);
    for (const char *path : {"AB", "1C", "Z"}) ASSERT_GT(find(path), 0) << path;
    EXPECT_EQ(CDVD_getattrfromhandle(find("ab"), nullptr, nullptr), 10);
    EXPECT_EQ(CDVD_getattrfromhandle(find("1c"), nullptr, nullptr), 20);
    EXPECT_EQ(find("BA"), 0);
    CDVD_shutdown();

    gDiscOpts.namebytes = 0;
    EXPECT_EQ(init(iso), 0) << "no names to tell the two apart";
    iso = Iso();
    a = iso.file("AB.;1", 10);
    iso.finish(iso.dir("", {a}));
    ASSERT_EQ(init(iso), 1) << "without names a table still works by hash";
    EXPECT_GT(find("ab"), 0);
    // Preset to show that an entry without a name yields an empty string rather than leaving the
    // buffer as it was.
    char out[256] = "x";
    CDVD_getattrfromhandle(find("ab"), out, nullptr);
    EXPECT_STREQ(out, "");
}

// Each failure shows as a count of 0. The successful loads in between use the same image, so the
// failure next to them comes from the one setting that differs: three files fit three entries but
// not two, and a CD is accepted like a DVD.
TEST_F(Cdvd, InitialisationFailures) {
    entries = 2;
    EXPECT_EQ(init(standardimage()), 0) << "more files than table entries";
    entries = 3;
    EXPECT_EQ(init(standardimage()), 3);
    CDVD_shutdown();

    DISC_setdisktype(0x10);
    EXPECT_EQ(init(standardimage()), 0) << "not a game disc";
    DISC_setdisktype(DISC_TYPE_CD);
    EXPECT_EQ(init(standardimage()), 3);
    CDVD_shutdown();

    Iso iso = standardimage();
    // Breaks the "CD001" mark of the volume descriptor, whose first letter is at byte 1.
    iso.sector(16)[1] = 'X';
    EXPECT_EQ(init(iso), 0) << "no volume descriptor";
    iso.bytes.resize(10 * S);
    EXPECT_EQ(init(iso), 0) << "an image too short to hold sector 16";
    // init() still writes the image file, but the drive no longer points at it.
    DISC_setimage("");
    EXPECT_EQ(init(standardimage()), 0) << "no disc";
}

// The n-th record of a directory sector.
uint8_t *recordat(Iso &iso, uint32_t sector, int32_t n) {
    uint8_t *r = iso.sector(sector);
    for (int32_t i = 0; i < n; i++) r += r[0];
    return r;
}

TEST_F(Cdvd, ARecordCrossingTheSectorEndEndsTheSector) {
    Iso iso;
    std::vector<Iso::Rec> files;
    // "F10.;1" to "F69.;1" have six characters each, giving records of 33 + 6 + 1 = 40 bytes.
    // After 68 bytes for "." and "..", 49 of them fit into 2048 bytes: F10 to F58. F59 to F69 go
    // to the second sector.
    for (int i = 0; i < 60; i++) files.push_back(iso.file("F" + std::to_string(10 + i) + ".;1", 10));
    Iso::Rec root = iso.dir("", files, 2);
    iso.finish(root);
    // 49 records of 40 bytes follow "." and ".." in the first sector; the
    // last of them is made to reach past the sector's end.
    uint8_t *last = recordat(iso, root.extent, 2 + 48);
    ASSERT_EQ(last - iso.sector(root.extent), 68 + 48 * 40);
    ASSERT_EQ(last[0], 40);
    ASSERT_EQ(last[40], 0);
    // The record starts at 1988, so a length of 70 would end it at 2058, ten bytes past the
    // sector. Only F58 is lost; reading goes on with the next sector, hence 48 + 11 files.
    last[0] = 70;
    ASSERT_EQ(init(iso), 48 + 11);
    EXPECT_GT(find("F57"), 0);
    EXPECT_EQ(find("F58"), 0);
    EXPECT_GT(find("F59"), 0);
}

// Damage to a name or an extent costs only that record, or the subtree behind it. A bad record
// length costs the rest of the sector, because the next record can no longer be located; damage
// that puts the root outside the volume fails the whole load.
TEST_F(Cdvd, DamagedDirectoriesNeverReadOutOfBounds) {
    struct Case {
        const char *what;
        void (*damage)(Iso &iso, uint32_t rootsector);
        int32_t files;  // files loaded, -1: initialisation fails
    };
    // The root holds: ".", "..", A.DAT;1, B.DAT;1, SUB (holding C.DAT;1).
    const Case cases[] = {
        {"sound", [](Iso &, uint32_t) {}, 3},
        {"record too short for its fields", [](Iso &iso, uint32_t s) { recordat(iso, s, 2)[0] = 20; }, 0},
        {"name longer than its record", [](Iso &iso, uint32_t s) { recordat(iso, s, 2)[32] = 200; }, 2},
        {"name that is only the suffix", [](Iso &iso, uint32_t s) {
             // Leaves a name of just ";1", so nothing remains once the suffix is taken off.
             uint8_t *r = recordat(iso, s, 2);
             r[32] = 2;
             r[33] = ';';
             r[34] = '1';
         }, 2},
        {"name without a version suffix", [](Iso &iso, uint32_t s) { recordat(iso, s, 2)[32] = 5; }, 3},
        {"name holding a NUL", [](Iso &iso, uint32_t s) { recordat(iso, s, 2)[34] = 0; }, 2},
        {"file outside the disc", [](Iso &iso, uint32_t s) { recordat(iso, s, 2)[4] = 0x7F; }, 2},
        {"directory outside the disc", [](Iso &iso, uint32_t s) { recordat(iso, s, 4)[4] = 0x7F; }, 2},
        {"directory that holds itself", [](Iso &iso, uint32_t s) {
             uint8_t *r = recordat(iso, s, 4);
             // Points SUB at the root's own sector. A.DAT and B.DAT must not be entered a second
             // time, and C.DAT can no longer be reached. The copy relies on a little-endian host,
             // as the field is stored in that order.
             std::memcpy(r + 2, &s, 4);
         }, 2},
        {"root outside the disc", [](Iso &iso, uint32_t) { iso.sector(16)[158 + 3] = 0x7F; }, -1},
        {"volume size short of the files", [](Iso &iso, uint32_t) { std::memset(iso.sector(16) + 80, 0, 4);
                                                                    iso.sector(16)[80] = 19; }, -1},
    };
    // The sectors are A.DAT 18, B.DAT 19, C.DAT 20, SUB 21 and the root 22. A volume size of 19
    // therefore puts the root itself outside. Setting byte 4 of a record to 0x7F changes the third
    // byte of its extent, which moves it far past the end.
    for (const Case &c : cases) {
        Iso iso;
        Iso::Rec a = iso.file("A.DAT;1", 100);
        Iso::Rec b = iso.file("B.DAT;1", 100);
        Iso::Rec cfile = iso.file("C.DAT;1", 100);
        Iso::Rec sub = iso.dir("SUB", {cfile});
        Iso::Rec root = iso.dir("", {a, b, sub});
        iso.finish(root);
        c.damage(iso, root.extent);
        int32_t files = init(iso);
        // init() returns 0 both for a table without files and for a failed load, so 0 and -1 are
        // checked alike.
        EXPECT_EQ(files, c.files < 0 ? 0 : c.files) << c.what;
        CDVD_shutdown();
    }
}

// The long path has 1 + 60 + 1 + 200 = 262 characters. Its neighbour OK in the same folder, and
// TOP next to the deep chain, have to survive: what is too long or too deep is skipped without
// ending the load.
TEST_F(Cdvd, LongAndDeepPathsAreSkipped) {
    Iso iso;
    // A file whose full path would pass 255 characters.
    Iso::Rec longfile = iso.file(std::string(200, 'L') + ".;1", 10);
    Iso::Rec ok = iso.file("OK.;1", 10);
    Iso::Rec d = iso.dir(std::string(60, 'D'), {longfile, ok});
    // A chain of 20 nested directories with a file at the bottom.
    Iso::Rec deep = iso.dir("N", {iso.file("DEEP.;1", 10)});
    for (int i = 0; i < 19; i++) deep = iso.dir("N", {deep});
    Iso::Rec root = iso.dir("", {d, deep, iso.file("TOP.;1", 1)});
    iso.finish(root);
    ASSERT_EQ(init(iso), 2);
    EXPECT_GT(find(("/" + std::string(60, 'D') + "/OK").c_str()), 0);
    EXPECT_GT(find("TOP"), 0);
}

TEST_F(Cdvd, EachDirectoryIsReadOnceHoweverManyRecordsLeadToIt) {
    // 36 sectors: every directory holds two (or three) records of the next
    // one, sixteen levels deep, so the paths to the bottom number 2^16.
    for (int32_t ways : {2, 3}) {
        Iso iso;
        // recs is taken by value, so a call adds its directory records to a copy. They have
        // different names but the same extent, which is what multiplies the paths.
        auto leadingto = [ways](const Iso::Rec &d, std::vector<Iso::Rec> recs) {
            for (int32_t w = 0; w < ways; w++) recs.push_back(Iso::Rec{std::string(1, char('A' + w)), d.extent, d.size, true});
            return recs;
        };
        Iso::Rec top = iso.file("TOP.;1", 10);
        Iso::Rec d = iso.dir("N", {});
        for (int32_t level = 0; level < 15; level++) d = iso.dir("N", leadingto(d, {}));
        iso.finish(iso.dir("", leadingto(d, {top})));
        ASSERT_EQ(iso.bytes.size(), 36u * S);
        // The read count is compared as an absolute number below, so it has to start afresh for
        // each round, and the image has to be set again afterwards.
        DISC_reset();
        DISC_setimage(image.c_str());
        ASSERT_EQ(init(iso), 1) << ways;
        EXPECT_GT(find("top"), 0);
        EXPECT_LE(DISC_readcount(), 1 + 17) << ways << " ways: the volume descriptor and each directory once";
        CDVD_shutdown();
    }
}

// The decoy's record comes before the real folder's, so a match by prefix, or one that ignores the
// directory flag, would take the decoy first. Exactly one file may be loaded, and it has to be
// RIGHT.
TEST_F(Cdvd, TheRootSubdirectoryIsMatchedByItsWholeNameAmongDirectories) {
    struct Case {
        const char *what;
        bool plainfile;  // a file record named exactly like the folder comes first
        const char *decoy;
    };
    const Case cases[] = {
        {"a directory whose name is a prefix of the folder", false, "D"},
        {"a directory whose name the folder is a prefix of", false, "DIRX"},
        {"a file of the folder's name", true, "DIR"},
    };
    gDiscOpts.rootdir = "DIR";
    for (const Case &c : cases) {
        Iso iso;
        Iso::Rec wrong = iso.file("WRONG.;1", 10);
        Iso::Rec right = iso.file("RIGHT.;1", 10);
        Iso::Rec decoy = c.plainfile ? iso.file(c.decoy, 10) : iso.dir(c.decoy, {wrong});
        Iso::Rec d = iso.dir("DIR", {right});
        iso.finish(iso.dir("", {decoy, d}));
        ASSERT_EQ(init(iso), 1) << c.what;
        EXPECT_GT(find("dir/right"), 0) << c.what;
        CDVD_shutdown();
    }
}

TEST_F(Cdvd, PathsReachingTheNameWidthAreEnteredWithWhatFitsOfTheirName) {
    // Leaves room for 59 characters and the terminator. The files are still found by their full
    // paths, while the name handed back is cut to 59; the sizes 1, 2 and 3 tell them apart.
    gDiscOpts.namebytes = 60;
    Iso iso;
    // Full paths of 59, 60 and 61 characters: "/" + 3 + "/" + the name.
    Iso::Rec f59 = iso.file(std::string(54, 'A') + ".;1", 1);
    Iso::Rec f60 = iso.file(std::string(55, 'B') + ".;1", 2);
    Iso::Rec f61 = iso.file(std::string(56, 'C') + ".;1", 3);
    iso.finish(iso.dir("", {iso.dir("DIR", {f59, f60, f61})}));
    ASSERT_EQ(init(iso), 3);
    struct Case {
        std::string path;
        int32_t size;
    };
    const Case cases[] = {
        {"/DIR/" + std::string(54, 'A'), 1},
        {"/DIR/" + std::string(55, 'B'), 2},
        {"/DIR/" + std::string(56, 'C'), 3},
    };
    for (const Case &c : cases) {
        int32_t index = find(c.path.c_str());
        ASSERT_GT(index, 0) << c.path.size();
        EXPECT_EQ(CDVD_getattrfromhandle(index, nullptr, nullptr), c.size);
        EXPECT_EQ(name(index), c.path.substr(0, 59)) << c.path.size();
    }
}

// Starts each test with the standard image loaded and index set to X.BIG, which spans four
// sectors, the last holding 100 bytes. big gives its place on the disc.
class CdvdRead : public Cdvd {
protected:
    Iso::Rec big;
    int32_t index = 0;
    void SetUp() override {
        Cdvd::SetUp();
        ASSERT_EQ(init(standardimage(&big)), 3);
        index = find("dir/data/x.big");
        ASSERT_GT(index, 0);
    }
    // offset counts from the start of the file. It is turned into a disc sector through
    // big.extent, so data from the wrong sector fails even if its place within the sector is
    // right.
    bool matches(const uint8_t *p, int32_t offset, int32_t size) {
        for (int32_t i = 0; i < size; i++) {
            uint32_t at = static_cast<uint32_t>(offset + i);
            if (p[i] != pattern(big.extent + at / S, at % S)) return false;
        }
        return true;
    }
};

TEST_F(CdvdRead, PiecesDeliverTheBytesOnTheReadCompleteThread) {
    struct Case {
        int32_t offset, size, misalign;
        int32_t result;  // the clipped size
        int32_t reads;   // drive commands
    };
    // In the fourth case the head delivers 2048 - 100 = 1948 bytes. 1948 is not a multiple of 64,
    // so the destination stays unaligned and the remaining two sectors are bounced one by one:
    // three commands.
    const Case cases[] = {
        {2040, 10, 0, 10, 2},            // 8 bytes from one sector, 2 from the next
        {0, 3 * S + 100, 0, 3 * S + 100, 2},  // three sectors straight, the tail bounced
        {0, 3 * S + 100, 4, 3 * S + 100, 4},  // unaligned: every sector bounced
        {100, 2 * S, 0, 2 * S, 3},        // head; the destination is then unaligned
        {3 * S, 1000, 0, 100, 1},         // clipped to the end of the file
    };
    for (const Case &c : cases) {
        completions.clear();
        completionpriorities.clear();
        // Rounding up to 64 costs at most 63 bytes and the misalignment 4 more, so the 128 extra
        // bytes leave room for the guard byte behind the data.
        std::vector<uint8_t> store(static_cast<size_t>(c.size) + 128, 0xEE);
        uint8_t *buf = reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(store.data()) + 63) & ~uintptr_t(63)) +
                       c.misalign;
        // Drops the sector left over from the case before. Otherwise part of a read could be
        // served from it and the count of drive commands would come out too low.
        Cdinfo.bouncesector = CDVD_NOSECTOR;
        int32_t before = DISC_readcount();
        EXPECT_EQ(CDVD_read(index, buf, c.offset, c.size), c.result) << c.offset;
        waitfor(1);
        EXPECT_EQ(completions[0], 1);
        EXPECT_EQ(completionpriorities[0], 12) << "completed on the read-complete thread";
        EXPECT_EQ(DISC_readcount() - before, c.reads) << c.offset << " " << c.misalign;
        EXPECT_TRUE(matches(buf, c.offset, c.result)) << c.offset << " " << c.misalign;
        EXPECT_EQ(buf[c.result], 0xEE) << "nothing past the clipped size";
        EXPECT_EQ(Cdinfo.flags & CDVD_BUSY, 0u);
    }
}

TEST_F(CdvdRead, TheBouncedSectorIsServedAtOnce) {
    uint8_t a[16], b[16];
    // Leaves sector 2 of the file in the bounce buffer, the sector the following reads begin in.
    CDVD_read(index, a, 2 * S + 10, 16);
    waitfor(1);
    int32_t before = DISC_readcount();
    EXPECT_EQ(CDVD_read(index, b, 2 * S + 100, 16), 16);
    EXPECT_EQ(completions.size(), 2u) << "finished before the call returned";
    EXPECT_EQ(completionpriorities[1], 100) << "on the caller's thread";
    EXPECT_EQ(DISC_readcount(), before);
    EXPECT_TRUE(matches(b, 2 * S + 100, 16));

    // Held sector first, then on to the next sector from the drive.
    uint8_t c[S];
    // The held sector supplies 2048 - 2000 = 48 bytes and the drive the other 52, hence one more
    // command.
    EXPECT_EQ(CDVD_read(index, c, 2 * S + 2000, 100), 100);
    waitfor(3);
    EXPECT_EQ(DISC_readcount(), before + 1);
    EXPECT_TRUE(matches(c, 2 * S + 2000, 100));
}

// No waitfor() here: each refused request has to report its failure before CDVD_read returns, or
// the caller would wait for a completion that never comes. The four cover handles outside the
// table, a negative offset and a missing destination.
TEST_F(CdvdRead, BadRequestsFailAtOnce) {
    uint8_t buf[16];
    CDVD_read(0, buf, 0, 16);
    CDVD_read(99, buf, 0, 16);
    CDVD_read(index, buf, -1, 16);
    CDVD_read(index, nullptr, 0, 16);
    ASSERT_EQ(completions.size(), 4u);
    for (int32_t r : completions) EXPECT_EQ(r, 0);
    EXPECT_EQ(CDVD_read(index, buf, 3 * S + 100, 16), 0);
    ASSERT_EQ(completions.size(), 5u);
    EXPECT_EQ(completions[4], 1) << "nothing left to read is a finished read";
}

// The read covers two whole sectors into an aligned buffer, so it is one drive command when
// nothing fails. Refused starts are not counted as commands, whereas failed reads are.
TEST_F(CdvdRead, RetriesAndTheWatchdog) {
    struct Case {
        const char *what;
        int32_t errors, refusals;
        int32_t result;
        int32_t reads;  // drive commands accepted
    };
    const Case cases[] = {
        {"one drive error: retried", 1, 0, 1, 2},
        // Two failed attempts, then the reset reads sector 16 and the piece's
        // two sectors one at a time.
        {"two drive errors: the watchdog reads it", 2, 0, 1, 2 + 1 + 2},
        {"a refused start: retried", 0, 2, 1, 1},
        {"three refusals: the watchdog reads it", 0, 3, 1, 1 + 2},
        // Two failed attempts, then eight resets whose sector 16 fails.
        {"errors beyond every reset: the read fails", 1000, 0, 0, 2 + 8},
    };
    for (const Case &c : cases) {
        completions.clear();
        completionpriorities.clear();
        alignas(64) static uint8_t buf[2 * S];
        std::memset(buf, 0xEE, sizeof buf);
        DISC_injecterrors(c.errors);
        DISC_injectrefusals(c.refusals);
        int32_t before = DISC_readcount();
        CDVD_read(index, buf, 0, 2 * S);
        waitfor(1);
        // Clears what is left of the 1000 errors, so the next reads meet a working drive.
        DISC_injecterrors(0);
        EXPECT_EQ(completions[0], c.result) << c.what;
        if (c.result) {
            EXPECT_TRUE(matches(buf, 0, 2 * S)) << c.what;
            EXPECT_EQ(completionpriorities[0], 12) << c.what;
        } else {
            EXPECT_EQ(completionpriorities[0], 100) << "given up by the watchdog on the main thread";
        }
        EXPECT_EQ(DISC_readcount() - before, c.reads) << c.what;
        // Checked after the failed read too: a busy or failed flag left behind would carry over
        // into the next request.
        EXPECT_EQ(Cdinfo.flags & (CDVD_BUSY | CDVD_FAILED), 0u) << c.what;
    }
    // The drive works again afterwards.
    completions.clear();
    uint8_t small[10];
    CDVD_read(index, small, 2040, 10);
    waitfor(1);
    EXPECT_EQ(completions[0], 1);
    EXPECT_TRUE(matches(small, 2040, 10));
}

// The watchdog's reset reads sector 16, after which the bounce buffer can no longer be counted on
// to hold the file's sector. If it were still taken as held, the last read would be served without
// a drive command and the count would stay at before.
TEST_F(CdvdRead, AResetForgetsTheBouncedSector) {
    uint8_t a[16], b[16];
    CDVD_read(index, a, 10, 16);  // sector 0 of the file now sits in the bounce buffer
    waitfor(1);
    ASSERT_EQ(Cdinfo.bouncesector, big.extent);
    alignas(64) static uint8_t whole[2 * S];
    DISC_injecterrors(2);  // the straight read needs the watchdog, which reads sector 16
    CDVD_read(index, whole, S, 2 * S);
    waitfor(2);
    ASSERT_EQ(completions[1], 1);
    int32_t before = DISC_readcount();
    CDVD_read(index, b, 10, 16);
    waitfor(3);
    EXPECT_EQ(DISC_readcount(), before + 1) << "read from the drive again";
    EXPECT_TRUE(matches(b, 10, 16));
}

}  // namespace
