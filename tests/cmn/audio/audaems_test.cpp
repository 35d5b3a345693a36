#include "cmn/src/audio/audaems.h"

#include "tests/cmn/audio/audfixture.h"

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

class Aems : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        gAudSys.active = 1;
        audtest::writeFile("sys.bin", {1, 2, 3, 4});
        audtest::writeFile("res.bin", {5, 6, 7, 8});
    }
    void TearDown() override {
        AUDAEMS_purge();
        Audio::TearDown();
    }
};

TEST_F(Aems, TheGraphStartsFromItsFilesAndForwardsEvents) {
    EXPECT_EQ(AUDAEMS_beginEvent(3), -1) << "not started";
    // A refused system file leaves nothing started.
    CALLLOG_setResult("SNDAEMS_addsystem", -1);
    EXPECT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 0);
    EXPECT_EQ(gAudAems.system, nullptr);
    // Stream players that cannot be set up remove the system again.
    CALLLOG_clear();
    CALLLOG_setResult("SNDAEMS_streaminit", -1);
    EXPECT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 0);
    EXPECT_EQ(entriesOf({"SNDAEMS"}), (Log{"SNDAEMS_addsystem(0,0)", "SNDAEMS_streaminit(262144,2)",
                                            "SNDAEMS_removesystem(0,0)"}));
    EXPECT_EQ(gAudAems.streams, nullptr);
    CALLLOG_clear();
    CALLLOG_setResult("SNDAEMS_beginevent", 7);
    ASSERT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 1);
    EXPECT_EQ(AUDAEMS_beginEvent(3), 7);
    AUDAEMS_endEvent(7, 1);
    AUDAEMS_purge();
    AUDAEMS_setGlobal(1, 2);
    EXPECT_EQ(entriesOf({"SNDAEMS"}),
              (Log{"SNDAEMS_addsystem(0,0)", "SNDAEMS_streaminit(262144,2)", "SNDAEMS_addmodulebank(0,0)",
                   "SNDAEMS_beginevent(3,0)", "SNDAEMS_endevent(7,1)", "SNDAEMS_removesystem(0,0)",
                   "SNDAEMS_removemodulebank(0,0)"}));
    // Without the crowd switch nothing starts.
    gAudDbgOpt[AUDDBG_CROWD] = 0;
    EXPECT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 0);
}

}  // namespace
