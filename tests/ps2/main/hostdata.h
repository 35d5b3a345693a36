// Shared set-up of the platform-hook tests: a data root on the host with
// small shape files written by the shape writer, the file system over it,
// console memory and the kernel with a test-driven clock.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/shapewriter.h"

// A 32-bit shape of w x h pixels; its fourth header word is flags, and a
// name longer than four characters goes into a long-name record.
inline SHAPEIMAGE HOSTDATA_shape(const std::string &name, int w, int h, uint32_t flags = 0) {
    SHAPEIMAGE s;
    s.name = name.substr(0, 4);
    s.type = 0x05;
    s.w = static_cast<uint16_t>(w);
    s.h = static_cast<uint16_t>(h);
    s.flags = flags;
    s.pixels.assign(static_cast<size_t>(w * h * 4), 0x80);
    if (name.size() > 4) {
        SHAPEATTACHMENT longName;
        longName.type = 'p';
        longName.data.assign(name.begin(), name.end());
        s.chain.push_back(longName);
    }
    return s;
}

class HostData : public testing::Test {
protected:
    static std::string &root() {
        static std::string dir;
        return dir;
    }
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        char tmpl[] = "/tmp/skudataXXXXXX";
        root() = mkdtemp(tmpl);
        HOST_setroot(root().c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    }
    static void TearDownTestSuite() {
        FILESYS_restore();
        HOST_setroot(nullptr);
        const std::string cmd = "rm -rf '" + root() + "'";
        (void)!std::system(cmd.c_str());
    }
    // Writes a shape file at rel (folders made on the way).
    static void writeShapes(const std::string &rel, const std::vector<SHAPEIMAGE> &shapes) {
        makeFolders(rel);
        SHAPEFILEDESC desc;
        desc.shapes = shapes;
        ASSERT_EQ(SHAPEWRITER_save((root() + "/" + rel).c_str(), desc), 1) << rel;
    }
    static void writeBytes(const std::string &rel, const std::string &data) {
        makeFolders(rel);
        FILE *f = std::fopen((root() + "/" + rel).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    static void removeFile(const std::string &rel) { std::remove((root() + "/" + rel).c_str()); }

private:
    static void makeFolders(const std::string &rel) {
        for (size_t i = rel.find('/'); i != std::string::npos; i = rel.find('/', i + 1))
            mkdir((root() + "/" + rel.substr(0, i)).c_str(), 0777);
    }
};
