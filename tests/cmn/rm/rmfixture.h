// Test support of the render core's tests: a data root of the test's own
// under the file layer, a fresh configuration table, and the call log.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "tests/support/calllogread.h"
#include "cmn/src/util/var.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace rmtest {

// Makes the folder on the first call and returns the same one for the whole process, so files
// written by one test are still there for the later ones.
inline const std::string &root() {
    static std::string path;
    if (path.empty()) {
        char tmpl[] = "/tmp/rmtestXXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        path = tmpl;
        // Registered after path is constructed, so it runs before path is destroyed and can still
        // read it.
        std::atexit([] { (void)!std::system(("rm -rf '" + path + "'").c_str()); });
    }
    return path;
}

// Adapts FILE_loadsize, which takes the size before the flags, to the argument order of the VAR
// loader. unloadIni is its counterpart.
inline void *loadIni(const char *name, uint32_t flags, int32_t *size) { return FILE_loadsize(name, size, flags); }
inline void unloadIni(void *image) { MEM_free(image); }

// Writes a file under the data root, making its folders.
inline void writeFile(const std::string &name, const std::string &text) {
    const std::string path = root() + "/" + name;
    // Makes a folder at each slash after the root, so data/effcts03.dnt makes data first. mkdir
    // failing on a folder that exists does no harm.
    for (size_t i = root().size() + 1; i < path.size(); ++i)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
    FILE *f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

inline void removeFile(const std::string &name) { std::remove((root() + "/" + name).c_str()); }

using calllogtest::entries;
using calllogtest::entriesOf;

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        static bool started = false;
        // The file system is started once per process, while the VAR table and the call log are
        // renewed for each test.
        if (!started) {
            started = true;
            TESTRAM_init();
            KERNELENV_start(100);
            HOST_setroot(root().c_str());
            FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
            VAR_setFileLoader(loadIni, unloadIni);
            ASSERT_GT(FILESYS_init(64, 1200, 30), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        }
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        CALLLOG_clear();
    }
};

}  // namespace rmtest
