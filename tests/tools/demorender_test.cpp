// A fresh demo data set holds the renderer's files: the render
// configuration read over its defaults, and a match scene whose every name
// binds, served by the file directory with the load steps in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "lib/vfs/vfs.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

void *loadIni(const char *name, uint32_t flags, int32_t *size) { return FILE_loadsize(name, size, flags); }
void unloadIni(void *image) { MEM_free(image); }

TEST(DemoRender, TheConfigurationAndTheSceneLoadWithEveryNameBound) {
    TESTRAM_init();
    KERNELENV_start();
    char tmpl[] = "/tmp/demorenderXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    ASSERT_EQ(std::system((std::string(QURO_MKDEMODATA) + " " + dir + " >/dev/null").c_str()), 0);
    HOST_setroot((dir + "/qurodemo").c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(20, 100, 30), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    VAR_setFileLoader(loadIni, unloadIni);
    VAR_purge();
    ASSERT_EQ(VAR_init(750, 51200, 0), 1);

    for (const char *name : {"data\\cmn\\cfg_def.ini", "data\\cmn\\cfg_ps2.ini", "big.fat"})
        EXPECT_EQ(FILE_exists(name), 1) << name;
    RMCONFIG_init();
    EXPECT_EQ(VAR_getInt("RMCONFIG_DATA/SKY_RENDER"), 1);                        // the default
    EXPECT_FLOAT_EQ(VAR_getFloat("RMCONFIG_DATA/PLAYER_LOD_HIGH_FAR"), 500.0f);  // the console's
    EXPECT_EQ(VAR_getInt("RMCONFIG_DATA/RMRAIN_NUM_DROPS"), 1200);

    CALLLOG_clear();
    WV_init();
    // The world view reads the stadium's mowing pattern from the data set.
    EXPECT_EQ(gWVWorld.stadium.nWhichStadium, 1);
    EXPECT_EQ(gWVWorld.pitch.nMowPattern, 1);
    RM_initVFS();
    EXPECT_NE(VFS_findArchive("static.big"), nullptr);
    ASSERT_EQ(RM_init(), 1);
    ASSERT_NE(_pCurrentScene, nullptr);
    for (int32_t i = 0; i < CALLLOG_count(); ++i)
        EXPECT_NE(std::string(CALLLOG_entry(i)).rfind("SGRD_console(WARNING", 0), 0u) << CALLLOG_entry(i);
    EXPECT_EQ(CALLLOG_countOf("LOADCB_doneinitscene"), 1);
    EXPECT_EQ(CALLLOG_countOf("RMPLAYER_init"), 1);
    RM_purge();
    RM_purgeVFS();
    (void)!std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
