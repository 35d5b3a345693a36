// A fresh demo data set: every shape file in it loads, and every shape in
// them is found by its name and decodes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/filesys.h"
#include "core/mem.h"
#include "core/shape.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/support/demodata.h"

namespace {

TEST(DemoShapes, EveryPictureLoadsAndIsFoundByName) {
    TESTRAM_init();
    KERNELENV_start();
    const std::string dir = DEMODATA_root();
    ASSERT_FALSE(dir.empty());
    std::string game = dir + "/qurodemo";
    HOST_setroot(game.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(20, 100, 30), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);

    std::set<std::string> files, found;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(game)) {
        if (entry.path().extension() != ".ssh") continue;
        // Names are relative to the data root, for example data/par1.ssh, so one string serves the
        // loader, whose host0: path is rooted there, and the comparison with the expected set.
        std::string name = std::filesystem::relative(entry.path(), game).string();
        files.insert(name);
        void *file = SHAPE_loadfile(name.c_str(), 0);
        ASSERT_NE(file, nullptr) << name;
        for (int32_t i = 0; i < SHAPE_count(file); i++) {
            SHAPE *s = SHAPE_pointer(file, i);
            char shortName[5] = {};
            // The long name wins where the shape has one; otherwise the key is the short name, for
            // which the buffer has room for four characters and a terminating zero.
            const char *key = SHAPE_longname(s) ? SHAPE_longname(s) : SHAPE_name(file, i, shortName);
            // The lookup must give back this very pointer, so two shapes of one file that share a
            // key cannot both pass.
            EXPECT_EQ(SHAPE_locate(file, key), s) << name << " " << key;
            found.insert(name + ":" + key);
            // Decoding gives a block apart from the file, so it is freed on each pass while the
            // file stays loaded for the next shape.
            SHAPE *plain = SHAPE_unpack(s);
            ASSERT_NE(plain, nullptr) << name << " " << key;
            EXPECT_GT(SHAPE_size(plain), 16);
            SHAPE_memfree(plain);
        }
        if (name == "data/back/demo.ssh" || name == "data/back/demo_eng.ssh") {
            EXPECT_EQ(SHAPE_count(file), 1);
        }
        SHAPE_memfree(file);
    }
    std::set<std::string> expected = {"data/feart/loading.ssh", "data/beart/load12.ssh", "data/back/demo.ssh",
                                      "data/back/demo_eng.ssh"};
    // The flag loader's files, small and large.
    for (const char *flag : {"leagues", "austria", "english", "wcup", "restofw", "belgium"}) {
        // Six names, each with and without the 1, make twelve files; with the four above and the
        // three below the set holds 19.
        expected.insert(std::string("data/feart/flags/") + flag + ".ssh");
        expected.insert(std::string("data/feart/flags/") + flag + "1.ssh");
    }
    expected.insert("data/feart/flags/trophy.ssh");
    expected.insert("data/feart/flags/cups.ssh");
    expected.insert("data/par1.ssh");  // the smoke flares' particle page
    // Equality fails on a missing file and on an unexpected one alike, so a shape file added to
    // the demo data must be listed here too.
    EXPECT_EQ(files, expected);
    for (const char *key : {"data/feart/loading.ssh:football", "data/feart/loading.ssh:soccer",
                            "data/feart/loading.ssh:0000", "data/beart/load12.ssh:XX00",
                            "data/feart/flags/austria.ssh:1318", "data/feart/flags/english1.ssh:1335",
                            "data/feart/flags/leagues.ssh:0078", "data/feart/flags/belgium.ssh:0013",
                            "data/feart/flags/belgium1.ssh:0001", "data/par1.ssh:par1"})
        EXPECT_TRUE(found.count(key)) << key;
    // The load bar's pieces come before its texture page.
    void *bar = SHAPE_loadfile("data/beart/load12", 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SHAPE_count(bar), 5);
    // Five shapes take indices 0 to 4, so XX00 at index 4 is the last and the pieces fill 0 to 3.
    EXPECT_EQ(SHAPE_locate(bar, "XX00"), SHAPE_pointer(bar, 4));
    EXPECT_NE(SHAPE_metalbin(SHAPE_pointer(bar, 4)), nullptr);
    SHAPE_memfree(bar);

    FILESYS_restore();
}

}  // namespace
