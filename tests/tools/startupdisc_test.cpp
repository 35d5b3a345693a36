// Start-up's I/O-processor modules found on a disc image.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/disc/disc.h"
#include "platform/iop/iop.h"
#include "ps2/src/main/startup.h"
#include "tools/lib/isoimage.h"

namespace {

TEST(StartupDisc, ModulesOnTheDiscLoadFirst) {
    char tmpl[] = "/tmp/startupdiscXXXXXX";
    // mkdtemp fills in the X characters of the template, so the array must be writable.
    std::string dir = mkdtemp(tmpl);
    std::string tree = dir + "/tree";
    mkdir(tree.c_str(), 0777);
    mkdir((tree + "/RODAZIDI").c_str(), 0777);
    mkdir((tree + "/RODAZIDI/IOP").c_str(), 0777);
    // Only these two modules go on the disc; PADMAN.IRX is left out so that a missing module can
    // be checked too.
    for (const char *m : {"SIO2MAN.IRX", "MCSERV.IRX"}) {
        FILE *f = std::fopen((tree + "/RODAZIDI/IOP/" + m).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("module", f);
        std::fclose(f);
    }
    std::string image = dir + "/disc.iso";
    ASSERT_EQ(ISOIMAGE_make(tree.c_str(), image.c_str()), 1);
    DISC_setimage(image.c_str());
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);

    // The lookup accepts a name with or without the ";1" version suffix and in either case, but
    // the folder has to match.
    EXPECT_EQ(IOP_modulefileexists("cdrom0:\\RODAZIDI\\IOP\\SIO2MAN.IRX;1"), 1);
    EXPECT_EQ(IOP_modulefileexists("cdrom0:\\rodazidi\\iop\\mcserv.irx"), 1);
    EXPECT_EQ(IOP_modulefileexists("cdrom0:\\RODAZIDI\\IOP\\PADMAN.IRX"), 0);
    EXPECT_EQ(IOP_modulefileexists("cdrom0:\\RODAZIDI\\SIO2MAN.IRX"), 0);
    EXPECT_EQ(IOP_modulefileexists("cdrom0:\\RODAZIDI\\IOP"), 1);  // the folder itself

    IOP_usemodulefiles(1);
    // Clearing the log here leaves only the lines of the start-up call for the scan below.
    IOP_clearlog();
    main_sonyInit(MAINMODE_DISC);
    std::string first, last;
    for (int32_t i = 0; i < IOP_logcount(); i++) {
        std::string line = IOP_logline(i);
        // rfind with position 0 matches only at the start of the line, so it works as a prefix
        // test.
        if (line.rfind("sceSifLoadModule(", 0) != 0) continue;
        if (first.empty()) first = line;
        last = line;
    }
    EXPECT_EQ(first.rfind("sceSifLoadModule(cdrom0:\\RODAZIDI\\IOP\\SIO2MAN.IRX)=", 0), 0u) << first;
    // The result follows the "=", so "=-" would mean that the load returned a negative number.
    EXPECT_EQ(first.find("=-"), std::string::npos) << first;
    EXPECT_EQ(last.rfind("sceSifLoadModule(cdrom0:\\RODAZIDI\\IOP\\MCSERV.IRX)=", 0), 0u) << last;
    EXPECT_EQ(IOP_moduleloaded("sio2man.irx"), 1);
    EXPECT_EQ(IOP_moduleloaded("padman.irx"), 0);

    // The module setting, the processor state and the disc image outlive this test, so they are
    // put back for those that run after it.
    IOP_usemodulefiles(0);
    IOP_reset();
    DISC_reset();
    std::string cmd = "rm -rf '" + dir + "'";
    (void)!std::system(cmd.c_str());
}

}  // namespace
