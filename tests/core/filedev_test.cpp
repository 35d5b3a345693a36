// File devices: name resolution, host open modes, host reads on the main
// thread with their seek skipping, writes and size queries.
#include "core/filedev.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/synctask.h"
#include "platform/host/host.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

// What the file system defines: its completion (recorded here), the host
// device name and the current directory.
std::vector<int32_t> completions;
// Runs parallel to completions: entry i is what *watchedcount held when completion i arrived, or
// -1 if nothing was being watched.
std::vector<int32_t> writtenatcompletion;
int32_t *watchedcount = nullptr;
// Samples the watched count inside the call, because a look after the device call returns could
// not tell whether the count was stored before or after the completion ran.
void iFILESYS_CommandCompleteCallback(int32_t result) {
    completions.push_back(result);
    writtenatcompletion.push_back(watchedcount ? *watchedcount : -1);
}
const char *hostdevicename = "host0:";
char currentdirectory[FILEDEV_NAMEMAX];

namespace {

// strncpy leaves no terminator when dir fills the space it is given, so the last byte is set by
// hand. A longer directory is cut, not refused.
void setdir(const char *dir) {
    std::strncpy(currentdirectory, dir, FILEDEV_NAMEMAX - 1);
    currentdirectory[FILEDEV_NAMEMAX - 1] = '\0';
}

TEST(FiledevResolve, NameTable) {
    struct Case {
        int32_t current;
        const char *dir;
        const char *name;
        const char *path;  // null: resolves to nothing
        int32_t device;
    };
    // Device 1 takes "cd:" names and device 2 takes "host0:" names; a name without a prefix goes
    // to the current one. The directory is put in front unless the name starts with a slash after
    // its prefix, and backslashes become slashes: with device 2 and "dir\", "a\b" gives
    // "host0:dir/a/b". "ab:x" resolves to nothing on device 1 but passes through on device 2,
    // where one or three letters before the colon are still refused.
    const Case cases[] = {
        {1, "dir/", "data\\x.big", "dir/data/x.big", 1},
        {1, "dir/", "cd:data\\x.big", "dir/data/x.big", 1},
        {1, "dir/", "cd:\\data\\x.big", "/data/x.big", 1},
        {1, "dir/", "/x.big", "/x.big", 1},
        {1, "dir/", "~x.big", "~x.big", 1},
        {1, "dir/", "host0:x.big", "host0:dir/x.big", 2},
        {1, "dir/", "host0:/x.big", "host0:/x.big", 2},
        {1, "", "x.big", "x.big", 1},
        {1, "dir/", "mc0:x", nullptr, 0},
        {1, "dir/", "ab:x", nullptr, 0},
        {2, "dir/", "x.big", "host0:dir/x.big", 2},
        {2, "dir\\", "a\\b", "host0:dir/a/b", 2},
        {2, "dir/", "cd:x.big", "dir/x.big", 1},
        {2, "dir/", "ab:x\\y", "ab:x/y", 2},
        {2, "dir/", "abc:x", nullptr, 0},
        {2, "dir/", "a:x", nullptr, 0},
    };
    for (const Case &c : cases) {
        currentfilesystem = c.current;
        setdir(c.dir);
        // Both outputs start with values no row expects, so the failing rows show that the name is
        // emptied and the device set to 0, not left as they were.
        char out[FILEDEV_NAMEMAX] = "junk";
        int32_t device = -1;
        int32_t ok = FILEDEV_resolvename(c.name, out, &device);
        EXPECT_EQ(ok, c.path ? 1 : 0) << c.name;
        EXPECT_STREQ(out, c.path ? c.path : "") << c.name;
        EXPECT_EQ(device, c.device) << c.name;
    }
    // The directory is a global that outlives the test, so it is emptied for the tests that
    // follow.
    setdir("");
}

TEST(FiledevResolve, PathsKeepTo255Characters) {
    currentfilesystem = 2;
    std::string dir(200, 'd');
    dir += '/';
    setdir(dir.c_str());
    // The eight spare bytes hold 'Z'; the first of them, out[FILEDEV_NAMEMAX], would change if the
    // resolver wrote one byte too many.
    char out[FILEDEV_NAMEMAX + 8];
    std::memset(out, 'Z', sizeof out);
    int32_t device = -1;
    // 6 characters of "host0:", 201 of directory and 48 of name make exactly 255. One more 'n'
    // makes 256, which must be refused, not shortened.
    std::string fits(255 - 6 - dir.size(), 'n');
    EXPECT_EQ(FILEDEV_resolvename(fits.c_str(), out, &device), 1);
    EXPECT_EQ(std::strlen(out), 255u);
    std::string toolong = fits + "n";
    EXPECT_EQ(FILEDEV_resolvename(toolong.c_str(), out, &device), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(device, 0);
    EXPECT_EQ(out[FILEDEV_NAMEMAX], 'Z') << "nothing written past the buffer";
    int32_t handle = -1;
    // The name itself has just 49 characters here; it is the resolved path that is too long. The
    // handle starts at -1, so the 0 shows that a failed open still stores its result.
    EXPECT_EQ(FILEDEV_open(toolong.c_str(), 1, &handle), 0);
    EXPECT_EQ(handle, 0);
    setdir("");
}

TEST(FiledevInit, AvailableDevices) {
    KERNELENV_start();
    EXPECT_EQ(FILEDEV_init(20, 0), 2);
    EXPECT_EQ(currentfilesystem, FILEDEV_HOST);
    // A second argument other than 0 brings in the disc, which changes the return from 2 to 3 and
    // makes the disc the current file system in place of the host.
    EXPECT_EQ(FILEDEV_init(20, 7), 3);
    EXPECT_EQ(currentfilesystem, FILEDEV_DISC);
    FILEDEV_restore();
    // Without a disc a "cd:" name opens nothing.
    int32_t handle = -1;
    EXPECT_EQ(FILEDEV_open("cd:x", 1, &handle), 0);
    EXPECT_EQ(handle, 0);
}

// Gives each test a fresh temporary directory as the host root, holding a 20-byte file.bin whose
// byte at offset n is easy to name: digits from 0 to 9, then letters from 10 to 19.
class FiledevHost : public testing::Test {
protected:
    std::string root;
    void SetUp() override {
        KERNELENV_start();
        std::string tmpl = testing::TempDir() + "filedev_test_XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // root can be copied from it only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        HOST_setroot(root.c_str());
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test opens it.
        std::ofstream(root + "/file.bin", std::ios::binary) << "0123456789abcdefghij";
        FILEDEV_init(20, 0);
        setdir("");
        completions.clear();
        writtenatcompletion.clear();
        watchedcount = nullptr;
        HOST_resetcounts();
    }
    // The device is shut down before the host root goes away. rmdir removes empty directories
    // only, so a test that makes a file under another name must add it to this list; unlinking a
    // name that is absent merely fails.
    void TearDown() override {
        FILEDEV_restore();
        HOST_setroot(nullptr);
        for (const char *f : {"/file.bin", "/new.bin"}) unlink((root + f).c_str());
        rmdir(root.c_str());
    }
    // Gives 0 when the open fails; tests check the handle, not the return value of FILEDEV_open.
    int32_t open(const char *name, int32_t mode) {
        int32_t handle = 0;
        FILEDEV_open(name, mode, &handle);
        return handle;
    }
    // The name needs its leading slash, since root ends without one. A file that cannot be opened
    // gives an empty string, the same as an empty file.
    std::string contents(const char *name) {
        std::ifstream in(root + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // One host read through the request and the main thread's task; returns
    // the completion's result and fills out.
    int32_t read(int32_t handle, int32_t offset, int32_t size, std::string *out) {
        // The extra zero byte ends the data as a C string even when the read fills the whole size,
        // and a short read shows just the bytes that arrived.
        std::vector<char> buf(static_cast<size_t>(size) + 1, 0);
        size_t before = completions.size();
        EXPECT_EQ(FILEDEV_readreq(handle, buf.data(), offset, size), 1);
        EXPECT_EQ(completions.size(), before) << "host reads wait for the task";
        // Runs the main thread's task by hand, so the test decides when the queued request is
        // carried out.
        FILEDEV_readexec(0, 0);
        EXPECT_EQ(readcmd.pending, 0);
        // -1 is neither of the completion results, 0 and 1, so a missing or doubled completion
        // cannot pass for a failed read. out is left alone in that case.
        if (completions.size() != before + 1) return -1;
        if (out) *out = buf.data();
        return completions.back();
    }
};

TEST_F(FiledevHost, OpenModes) {
    struct Case {
        int32_t mode;
        const char *name;
        bool opens;
        const char *after;  // contents of new.bin after open and close; null: absent
    };
    const Case cases[] = {
        {1, "new.bin", false, nullptr},   // read only: no create
        {0, "new.bin", false, nullptr},   // read-write append: no create
        {3, "file.bin", false, nullptr},  // not a mode
        {4, "file.bin", false, nullptr},
        {5, "file.bin", false, nullptr},
        {7, "file.bin", false, nullptr},
        {2, "new.bin", true, ""},         // create
        {9, "file.bin", true, nullptr},   // only the low three bits count
    };
    for (const Case &c : cases) {
        HOST_resetcounts();
        int32_t h = open(c.name, c.mode);
        EXPECT_EQ(h != 0, c.opens) << c.mode;
        // Mode 9 is 1001 in binary, so its low three bits make it mode 1, read only. Modes 3, 4, 5
        // and 7 must be turned away without a host open being counted.
        int32_t m = c.mode & 7;
        if (m != 0 && m != 1 && m != 2 && m != 6) {
            EXPECT_EQ(HOST_counts().opens, 0) << "refused before the platform";
        }
        if (h) {
            EXPECT_EQ(FILEDEV_device(h), FILEDEV_HOST);
            EXPECT_GE(FILEDEV_devhandle(h), 1);
            EXPECT_EQ(FILEDEV_close(h), 0);
        }
        if (c.after) {
            EXPECT_EQ(contents("/new.bin"), c.after);
        }
        // The rows share new.bin, so it is removed before the next one; otherwise a "no create"
        // row could find a file left by an earlier row.
        unlink((root + "/new.bin").c_str());
    }
    // Truncate empties an existing file; append keeps it.
    int32_t h = open("file.bin", 0);
    ASSERT_NE(h, 0);
    EXPECT_EQ(FILEDEV_getsize(h), 20);
    FILEDEV_close(h);
    h = open("file.bin", 6);
    ASSERT_NE(h, 0);
    EXPECT_EQ(FILEDEV_getsize(h), 0);
    FILEDEV_close(h);
}

TEST_F(FiledevHost, ReadsSkipTheSeekWhereTheLastReadEnded) {
    int32_t h = open("file.bin", 1);
    ASSERT_NE(h, 0);
    struct Step {
        int32_t offset, size;
        int32_t result;
        const char *data;
        int32_t seeks;  // seeks this read made
    };
    // Each step depends on where the one before it ended. The read of 10 at 16 gets 4 bytes, so it
    // fails yet leaves the position at 20; a read of 1 there finds nothing and fails, while a read
    // of 0 bytes succeeds. Reordering the rows changes the expected seeks.
    const Step steps[] = {
        {0, 4, 1, "0123", 1},
        {4, 4, 1, "4567", 0},                 // continues: no seek
        {2, 2, 1, "23", 1},                   // elsewhere: seeks
        {16, 10, 0, "ghij", 1},               // short: fails
        {20, 1, 0, "", 0},                    // where the short read ended: no seek
        {20, 0, 1, "", 0},
    };
    for (const Step &s : steps) {
        HOST_resetcounts();
        std::string got;
        EXPECT_EQ(read(h, s.offset, s.size, &got), s.result) << s.offset;
        EXPECT_EQ(got, s.data) << s.offset;
        EXPECT_EQ(HOST_counts().seeks, s.seeks) << s.offset;
    }
    // What is remembered is the platform's descriptor, not the device handle the caller holds,
    // together with the offset at which the last read ended.
    EXPECT_EQ(lasthandle, FILEDEV_devhandle(h));
    EXPECT_EQ(ofs, 20);
    FILEDEV_close(h);
    EXPECT_EQ(lasthandle, -1);
}

// The first read ends at 4 and the next one asks for 4, which would normally skip the seek. The
// write in between leaves the host at 12, so a position still remembered would return bytes from
// there and not "4567".
TEST_F(FiledevHost, WritesAndSizeQueriesForgetThePosition) {
    int32_t h = open("file.bin", 0);
    ASSERT_NE(h, 0);
    std::string got;
    ASSERT_EQ(read(h, 0, 4, &got), 1);
    // The write moves the host position; the read at 4 must seek again.
    int32_t written = -1;
    EXPECT_EQ(FILEDEV_write(h, "XY", 10, 2, &written), 2);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(completions.back(), 1);
    ASSERT_EQ(read(h, 4, 4, &got), 1);
    EXPECT_EQ(got, "4567");
    // So does the size query.
    EXPECT_EQ(FILEDEV_getsize(h), 20);
    // This read also starts where the last one ended, at 8, but the size query came between. It
    // sees the "XY" written at 10 after the untouched "89".
    ASSERT_EQ(read(h, 8, 4, &got), 1);
    EXPECT_EQ(got, "89XY");
    FILEDEV_close(h);
    EXPECT_EQ(contents("/file.bin"), "0123456789XYcdefghij");
}

// The read through a ends at 4, and b then gets the same descriptor number with the host position
// at 0. If closing a did not forget the position, the read at 4 would skip its seek and return
// "ABCD", not "EFGH".
TEST_F(FiledevHost, AReopenedDescriptorIsNotTakenForTheOldOne) {
    int32_t a = open("file.bin", 1);
    std::string got;
    ASSERT_EQ(read(a, 0, 4, &got), 1);
    FILEDEV_close(a);
    std::ofstream(root + "/new.bin", std::ios::binary) << "ABCDEFGH";
    int32_t b = open("new.bin", 1);
    ASSERT_EQ(FILEDEV_devhandle(b), FILEDEV_devhandle(a)) << "the host hands the descriptor out again";
    ASSERT_EQ(read(b, 4, 4, &got), 1);
    EXPECT_EQ(got, "EFGH");
    FILEDEV_close(b);
}

TEST_F(FiledevHost, FailedWritesReportFailure) {
    struct Case {
        int32_t mode;
        int32_t limit;  // bytes the host disc takes, -1 all
        int32_t result;
        int32_t written;
    };
    // The result is 1 only when the full 6 bytes went out; with a limit of 4 the completion
    // reports 0 while the count still tells the caller that 4 were written.
    const Case cases[] = {
        {0, -1, 1, 6},
        {0, 4, 0, 4},   // short write
        {1, -1, 0, 0},  // read-only file: nothing written
    };
    for (const Case &c : cases) {
        completions.clear();
        writtenatcompletion.clear();
        int32_t h = open("file.bin", c.mode);
        ASSERT_NE(h, 0);
        HOST_limitnextwrite(c.limit);
        int32_t written = -1;
        watchedcount = &written;
        FILEDEV_write(h, "qwerty", 2, 6, &written);
        // Cleared straight after the call, because written is local to the loop body and a later
        // completion would read through a dangling pointer.
        watchedcount = nullptr;
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0], c.result) << c.mode << " " << c.limit;
        EXPECT_EQ(written, c.written) << c.mode << " " << c.limit;
        EXPECT_EQ(writtenatcompletion[0], c.written) << "the count is set before the completion runs";
        FILEDEV_close(h);
    }
    completions.clear();
    // The device number sits in the handle's top byte, so this is a disc handle made by hand, and
    // 0 is no handle. Both writes leave out the count argument, and both still get a completion,
    // so a waiting caller is not left hanging.
    FILEDEV_write(FILEDEV_DISC << 24 | 1, "x", 0, 1);
    FILEDEV_write(0, "x", 0, 1);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0], 0) << "the disc cannot be written";
    EXPECT_EQ(completions[1], 0);
}

TEST_F(FiledevHost, BadReadsFailAndForgetThePosition) {
    int32_t h = open("file.bin", 1);
    std::string got;
    ASSERT_EQ(read(h, 0, 4, &got), 1);
    completions.clear();
    // No handle and a negative offset are refused inside the request: the completions arrive
    // without the task having run.
    FILEDEV_readreq(0, nullptr, 0, 4);
    FILEDEV_readreq(h, nullptr, -1, 4);
    ASSERT_EQ(completions.size(), 2u) << "failed at once";
    EXPECT_EQ(completions[0], 0);
    EXPECT_EQ(completions[1], 0);
    sceClose(FILEDEV_devhandle(h));  // the descriptor goes bad behind the device's back
    EXPECT_EQ(read(h, 4, 4, &got), 0);
    EXPECT_EQ(lasthandle, -1);
}

TEST_F(FiledevHost, TheTaskRunsOnTheMainThreadTick) {
    int32_t h = open("file.bin", 1);
    char buf[8] = {};
    FILEDEV_readreq(h, buf, 10, 4);
    // The bound turns a task that never runs into a failed size check below, not an endless loop.
    // Nothing here calls FILEDEV_readexec; the scheduler has to reach it.
    for (int32_t i = 0; i < 1000 && completions.empty(); i++) {
        SYNCTASK_run(0);
        KERNEL_spin();
    }
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], 1);
    EXPECT_STREQ(buf, "abcd");
    FILEDEV_close(h);
}

}  // namespace
