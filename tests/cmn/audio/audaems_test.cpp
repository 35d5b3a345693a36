/*
 * Checks the AUDAEMS calls by the exact sequence of library calls they lead to. The library is
 * reached through function pointers, so the fixture saves them, points them at recorders for the
 * length of a test and puts them back afterwards. Each recorder adds a line of text to one shared
 * log and returns a fixed or preset answer. The test body clears that log between stages, so each
 * comparison covers one stage alone.
 */
#include "cmn/src/audio/audaems.h"

#include "core/mem.h"
#include "sound/cmn/sndaems.h"
// The event-module library links the real stream channels.
#define AUDTEST_REAL_STREAMS
#include "tests/cmn/audio/audfixture.h"

namespace {

using audtest::Audio;
using Log = std::vector<std::string>;

// The library's event-module entry points, swapped for ones that record
// what the glue hands them and answer as the test says.
struct Fakes {
    static Log &log() {
        static Log l;
        return l;
    }
    // What addsystem answers: 0 lets a start go on, -1 refuses it. The value is static and
    // outlives a test, so SetUp puts it back to 0.
    static int32_t &addResult() {
        static int32_t r = 0;
        return r;
    }
    static int32_t &streamResult() {
        static int32_t r = 0;
        return r;
    }
    static int32_t addsystem(const void *image, uint32_t bytes) {
        // Logs the size and the first byte, so sys.bin with its bytes 1 to 5 gives "addsystem 5
        // 1". The first byte shows which file was handed over, since res.bin starts with 9.
        log().push_back("addsystem " + std::to_string(bytes) + " " +
                        std::to_string(static_cast<const uint8_t *>(image)[0]));
        return addResult();
    }
    static int32_t removesystem() {
        log().push_back("removesystem");
        return 0;
    }
    static int32_t addmodulebank(void *image, const char *stream, int32_t base, AEMSRESIZEFN resize) {
        log().push_back(std::string("addmodulebank ") + std::to_string(static_cast<uint8_t *>(image)[0]) + " " +
                        stream + " " + std::to_string(base) + (resize ? " resize" : ""));
        return 3;
    }
    static int32_t removemodulebank(int32_t slot) {
        log().push_back("removemodulebank " + std::to_string(slot));
        return 0;
    }
    // Logs the first int32 of the block, which is Block::event, so the test's block gives
    // "beginevent 4". The 7 returned is the id that AUDAEMS_beginEvent must pass back unchanged.
    static int32_t beginevent(const void *block) {
        log().push_back("beginevent " + std::to_string(*static_cast<const int32_t *>(block)));
        return 7;
    }
    static int32_t updateevent(int32_t id, const void *) {
        log().push_back("updateevent " + std::to_string(id));
        return 0;
    }
    static int32_t endevent(int32_t id, const void *) {
        log().push_back("endevent " + std::to_string(id));
        return 0;
    }
    static int32_t setglobal(int32_t g, int32_t v) {
        log().push_back("setglobal " + std::to_string(g) + " " + std::to_string(v));
        return 0;
    }
};

class Aems : public Audio {
protected:
    // These initialisers run when the fixture object is built, before SetUp redirects the
    // pointers, so they hold the values that TearDown has to restore.
    decltype(SNDAEMS_addsystem) addsystem = SNDAEMS_addsystem;
    decltype(SNDAEMS_removesystem) removesystem = SNDAEMS_removesystem;
    decltype(SNDAEMS_addmodulebank) addmodulebank = SNDAEMS_addmodulebank;
    decltype(SNDAEMS_removemodulebank) removemodulebank = SNDAEMS_removemodulebank;
    decltype(SNDAEMS_beginevent) beginevent = SNDAEMS_beginevent;
    decltype(SNDAEMS_updateevent) updateevent = SNDAEMS_updateevent;
    decltype(SNDAEMS_endevent) endevent = SNDAEMS_endevent;
    decltype(SNDAEMS_setglobal) setglobal = SNDAEMS_setglobal;
    void SetUp() override {
        Audio::SetUp();
        gAudSys.active = 1;
        audtest::writeFile("sys.bin", {1, 2, 3, 4, 5});
        audtest::writeFile("res.bin", {9, 8, 7, 6});
        SNDAEMS_addsystem = Fakes::addsystem;
        SNDAEMS_removesystem = Fakes::removesystem;
        SNDAEMS_addmodulebank = Fakes::addmodulebank;
        SNDAEMS_removemodulebank = Fakes::removemodulebank;
        SNDAEMS_beginevent = Fakes::beginevent;
        SNDAEMS_updateevent = Fakes::updateevent;
        SNDAEMS_endevent = Fakes::endevent;
        SNDAEMS_setglobal = Fakes::setglobal;
        Fakes::log().clear();
        Fakes::addResult() = 0;
    }
    void TearDown() override {
        // The purge has to come before the pointers are restored, so that any removal calls it
        // makes still land in the recorders.
        AUDAEMS_purge();
        SNDAEMS_addsystem = addsystem;
        SNDAEMS_removesystem = removesystem;
        SNDAEMS_addmodulebank = addmodulebank;
        SNDAEMS_removemodulebank = removemodulebank;
        SNDAEMS_beginevent = beginevent;
        SNDAEMS_updateevent = updateevent;
        SNDAEMS_endevent = endevent;
        SNDAEMS_setglobal = setglobal;
        Audio::TearDown();
    }
};

struct Block {
    // Must stay the first member, because the beginevent recorder reads the block's first four
    // bytes.
    int32_t event;
    int32_t values[3];
};

TEST_F(Aems, TheGraphStartsFromItsFilesAndForwardsEvents) {
    const Block b{4, {1, 2, 3}};
    EXPECT_EQ(AUDAEMS_beginEvent(&b), -1) << "not started";
    // A refused system file leaves nothing started.
    Fakes::addResult() = -1;
    EXPECT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 0);
    // The log below has no "removesystem": a system that was refused has nothing to remove.
    EXPECT_EQ(gAudAems.system, nullptr);
    EXPECT_EQ(Fakes::log(), (Log{"addsystem 5 1"})) << "the whole file, by its size";
    // Stream players that cannot be set up (the library is not running
    // here) remove the system again.
    Fakes::log().clear();
    Fakes::addResult() = 0;
    EXPECT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 0);
    EXPECT_EQ(Fakes::log(), (Log{"addsystem 5 1", "removesystem"}));
    EXPECT_EQ(gAudAems.streams, nullptr);
    EXPECT_EQ(gAudAems.system, nullptr);
    // Started, the glue forwards the event calls and the purge removes both.
    Fakes::log().clear();
    // Init cannot finish here, so the started state is written by hand. Slot 3 is then the number
    // expected in the "removemodulebank 3" line.
    gAudAems.initialised = 1;
    gAudAems.moduleBank = 3;
    EXPECT_EQ(AUDAEMS_beginEvent(&b), 7);
    AUDAEMS_updateEvent(7, &b);
    AUDAEMS_endEvent(7, &b);
    AUDAEMS_setGlobal(1, 2);
    AUDAEMS_purge();
    AUDAEMS_setGlobal(1, 2);  // after the purge: not forwarded
    // The log compares order as well as content: the system goes before the module bank, and
    // "setglobal 1 2" appears once although it was called twice.
    EXPECT_EQ(Fakes::log(), (Log{"beginevent 4", "updateevent 7", "endevent 7", "setglobal 1 2", "removesystem",
                                 "removemodulebank 3"}));
    // Without the crowd switch nothing starts.
    gAudDbgOpt[AUDDBG_CROWD] = 0;
    Fakes::log().clear();
    EXPECT_EQ(AUDAEMS_init("sys.bin", "res.bin", "str.bin"), 0);
    EXPECT_TRUE(Fakes::log().empty());
}

}  // namespace
