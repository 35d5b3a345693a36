// The development host's file access: files below the data root only.
#include "platform/host/host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is on disk before the next call.
void writefile(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened comes back as an empty string, so a comparison with the expected
// text fails without a separate check.
std::string readfile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Host : public testing::Test {
protected:
    // root lies one level below base, which leaves room for files that exist but are outside what
    // the host may reach.
    std::string base, root;
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a buffer
        // it can change.
        std::string tmpl = testing::TempDir() + "host_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        root = base + "/root";
        ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((root + "/data").c_str(), 0755), 0);
        writefile(root + "/data/file.txt", "0123456789");
        writefile(base + "/secret.txt", "secret");
        // A relative link target is resolved from the link's own directory: ../secret.txt seen
        // from root is base/secret.txt, outside, while data/file.txt stays inside.
        ASSERT_EQ(symlink("../secret.txt", (root + "/out").c_str()), 0);
        ASSERT_EQ(symlink(base.c_str(), (root + "/outdir").c_str()), 0);
        ASSERT_EQ(symlink("data/file.txt", (root + "/in").c_str()), 0);
        HOST_setroot(root.c_str());
    }
    void TearDown() override {
        HOST_setroot(nullptr);
        std::string cmd[] = {root + "/data/file.txt", root + "/data/new.txt", root + "/out", root + "/outdir",
                             root + "/in", base + "/secret.txt", base + "/made.txt"};
        // rmdir takes only empty directories, so files and links go first. unlink removes a link
        // and not its target, and its failure on a file this test never made is ignored.
        for (const std::string &p : cmd) unlink(p.c_str());
        rmdir((root + "/data").c_str());
        rmdir(root.c_str());
        rmdir(base.c_str());
    }
};

TEST_F(Host, ReadsSeeksAndWritesBelowTheRoot) {
    int32_t fd = sceOpen("host0:data/file.txt", HOST_RDONLY);
    ASSERT_GE(fd, 1);
    char buf[16] = {};
    // A seek returns the new position, so seeking to the end gives the length, 10. From position 4
    // six bytes are left, and the zeroed buffer ends them as a string.
    EXPECT_EQ(sceLseek(fd, 0, HOST_SEEK_END), 10);
    EXPECT_EQ(sceLseek(fd, 4, HOST_SEEK_SET), 4);
    EXPECT_EQ(sceRead(fd, buf, 16), 6) << "a read at the end comes back short";
    EXPECT_STREQ(buf, "456789");
    EXPECT_LT(sceWrite(fd, "x", 1), 0) << "read only";
    EXPECT_EQ(sceClose(fd), 0);
    EXPECT_EQ(sceClose(fd), HOST_EBADF);
    EXPECT_EQ(sceRead(fd, buf, 1), HOST_EBADF);

    fd = sceOpen("host0:data/new.txt", HOST_RDWR | HOST_CREAT);
    ASSERT_GE(fd, 1);
    EXPECT_EQ(sceWrite(fd, "abcdef", 6), 6);
    // The limit cuts the next write to two bytes and outlasts the seek in between: XY lands at
    // position 1 of abcdef, which gives aXYdef.
    HOST_limitnextwrite(2);
    EXPECT_EQ(sceLseek(fd, 1, HOST_SEEK_SET), 1);
    EXPECT_EQ(sceWrite(fd, "XYZ", 3), 2);
    sceClose(fd);
    EXPECT_EQ(readfile(root + "/data/new.txt"), "aXYdef");
}

TEST_F(Host, OpenFlags) {
    EXPECT_EQ(sceOpen("host0:data/missing.txt", HOST_RDONLY), HOST_ENOENT);
    EXPECT_EQ(sceOpen("host0:data/missing.txt", HOST_RDWR), HOST_ENOENT) << "no create without the create flag";

    // Append only sets the starting position here, unlike POSIX O_APPEND, which moves every write
    // to the end. AB goes to 10 and 11, then Z replaces the byte at 0.
    int32_t fd = sceOpen("host0:data/file.txt", HOST_RDWR | HOST_APPEND);
    ASSERT_GE(fd, 1);
    EXPECT_EQ(sceLseek(fd, 0, HOST_SEEK_CUR), 10) << "append starts at the end";
    EXPECT_EQ(sceWrite(fd, "AB", 2), 2);
    EXPECT_EQ(sceLseek(fd, 0, HOST_SEEK_SET), 0);
    EXPECT_EQ(sceWrite(fd, "Z", 1), 1) << "and a seek still places the writes";
    sceClose(fd);
    EXPECT_EQ(readfile(root + "/data/file.txt"), "Z123456789AB");

    fd = sceOpen("host0:data/file.txt", HOST_RDWR | HOST_CREAT | HOST_TRUNC);
    ASSERT_GE(fd, 1);
    EXPECT_EQ(sceLseek(fd, 0, HOST_SEEK_END), 0);
    sceClose(fd);
    EXPECT_EQ(sceOpen("host0:data/file.txt", 0), HOST_EINVAL) << "no access mode";
}

TEST_F(Host, NamesThatLeaveTheRootAreRefused) {
    struct Case {
        const char *name;
        int32_t flags;
        int32_t result;
    };
    // data/../data/file.txt would end up inside the root and is refused all the same. A directory
    // is refused too, and a name without a host prefix is an unknown device.
    const Case cases[] = {
        {"host0:../secret.txt", HOST_RDONLY, HOST_EACCES},
        {"host0:data/../../secret.txt", HOST_RDONLY, HOST_EACCES},
        {"host0:data/../data/file.txt", HOST_RDONLY, HOST_EACCES},
        {"host0:..", HOST_RDONLY, HOST_EACCES},
        {"host0:/etc/passwd", HOST_RDONLY, HOST_EACCES},
        {"host0:out", HOST_RDONLY, HOST_EACCES},
        {"host0:outdir/secret.txt", HOST_RDONLY, HOST_EACCES},
        {"host0:outdir/made.txt", HOST_RDWR | HOST_CREAT, HOST_EACCES},
        {"host0:data", HOST_RDONLY, HOST_EACCES},
        {"cd:data/file.txt", HOST_RDONLY, HOST_ENODEV},
        {"data/file.txt", HOST_RDONLY, HOST_ENODEV},
    };
    for (const Case &c : cases) EXPECT_EQ(sceOpen(c.name, c.flags), c.result) << c.name;
    // The result code alone would not show a side effect, so the outside file must be unchanged
    // and made.txt must not have been created through the link.
    EXPECT_EQ(readfile(base + "/secret.txt"), "secret");
    EXPECT_NE(access((base + "/made.txt").c_str(), F_OK), 0);

    int32_t fd = sceOpen("host0:in", HOST_RDONLY);
    EXPECT_GE(fd, 1) << "a link that stays inside is followed";
    sceClose(fd);
    fd = sceOpen("host:data/file.txt", HOST_RDONLY);
    EXPECT_GE(fd, 1) << "any host unit prefix";
    sceClose(fd);
}

TEST_F(Host, TheEnvironmentSetsTheRoot) {
    // The fixture's root has to be cleared for the variable to count. file.txt exists only under
    // data, so opening it without that prefix shows which root was used.
    HOST_setroot(nullptr);
    setenv("QURO_HOST_ROOT", (root + "/data").c_str(), 1);
    int32_t fd = sceOpen("host0:file.txt", HOST_RDONLY);
    EXPECT_GE(fd, 1);
    sceClose(fd);
    unsetenv("QURO_HOST_ROOT");
}

TEST_F(Host, DescriptorsRunOut) {
    int32_t fds[HOST_MAXFILES];
    for (int32_t &fd : fds) {
        fd = sceOpen("host0:data/file.txt", HOST_RDONLY);
        ASSERT_GE(fd, 1);
    }
    // The same file is opened each time, so the limit counts descriptors and not distinct files.
    // They are closed afterwards to leave the table free for later tests.
    EXPECT_EQ(sceOpen("host0:data/file.txt", HOST_RDONLY), HOST_EMFILE);
    for (int32_t fd : fds) sceClose(fd);
}

}  // namespace
