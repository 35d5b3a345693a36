// The developer memory report picks the first free report file name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmn/src/be/besim.h"
#include "core/calllog.h"
#include "core/cdvd.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

// Files 1, 2 and 4 exist, so the report must take the gap at 3; going on from the highest number
// would give 5.
TEST(BesimDump, ReportGoesToTheFirstFreeFileName) {
    KERNELENV_start();
    TESTRAM_init();
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/besimdumpXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    HOST_setroot(dir.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(8, 0, 16), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    gDiscOpts.usedisc = 0;
    for (const char *name : {"be_mem_1.csv", "be_mem_2.csv", "be_mem_4.csv"}) {
        FILE *f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    CALLLOG_clear();
    BESIM_dumpRam();
    EXPECT_EQ(CALLLOG_countOf("ZOQtemp_printmem(0,be_mem_3.csv)"), 1);
    // The file system is restored and the host root reset before the directory they used is
    // deleted.
    FILESYS_restore();
    HOST_setroot(nullptr);
    (void)!std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
