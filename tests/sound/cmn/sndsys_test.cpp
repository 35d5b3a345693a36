// The sound system: options, start-up and shut-down, the critical section,
// the client tables and the ties to the core runtime.
#include "sound/cmn/sndsys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "core/kova.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "sound/cmn/sndkova.h"
#include "sound/cmn/sndmath.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

// Restores only a running library, so a test without the fixture can begin from the stopped state
// whatever ran before it. On a stopped one SNDSYS_restore would just return SNDERR_NOTINIT.
void stopLibrary() {
    if (SNDSYS_inited()) SNDSYS_restore();
}

// First in this file: the first SNDSYS_getopts of the program fetches the
// platform's capabilities and the defaults.
TEST(SndOptions, TheFirstGetoptsGivesTheCapabilitiesAndTheDefaults) {
    KERNELENV_start(100);
    CALLLOG_clear();
    SNDSYSOPTS o;
    // Filled with ones first, so a field that SNDSYS_getopts left unwritten would fail its check
    // below instead of passing as a lucky zero.
    std::memset(&o, 0xFF, sizeof(o));
    ASSERT_EQ(SNDSYS_getopts(&o), 0);

    const SNDCAPS &c = o.caps;
    EXPECT_EQ(c.minmixrate, 24000);
    EXPECT_EQ(c.maxmixrate, 48000);
    EXPECT_EQ(c.minchannels, 1);
    EXPECT_EQ(c.maxchannels, 5);
    EXPECT_EQ(c.maxmixvoices, 32);
    EXPECT_EQ(c.maxiopvoices, 16);
    EXPECT_EQ(c.maxhwvoices, 48);
    EXPECT_EQ(c.classcount, 6);
    // The first three entries share bit 32 and differ in the place: 40 is 32 + 8, 36 is 32 + 4,
    // 288 is 32 + 256. The last three are the same places with 64 instead of 32, so 72 is 64 + 8.
    const uint16_t offered[] = {40, 36, 288, 72, 68, 320};
    EXPECT_EQ(std::memcmp(c.classes, offered, sizeof(offered)), 0);

    const SNDSETTINGS &s = o.set;
    EXPECT_EQ(s.randomseed, 0u);
    EXPECT_EQ(s.banks, 16);
    EXPECT_EQ(s.mixrate, 48000);
    EXPECT_EQ(s.ioprate, 48000);
    EXPECT_EQ(s.mixvoices, 8);
    EXPECT_EQ(s.iopvoices, 8);
    EXPECT_EQ(s.hwvoices, 48);
    EXPECT_EQ(s.loadmodules, 1);
    EXPECT_EQ(s.resamplequality, 25);
    EXPECT_EQ(s.driverbyte, 25);
    EXPECT_EQ(s.fxonee, 0);
    EXPECT_EQ(s.surround, 0);
    EXPECT_EQ(s.streams, 8);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.lfe, 0);
    EXPECT_EQ(s.format, SNDFORMAT_PCM);
    EXPECT_EQ(s.dtsparam, 0);
    // Hardware, software-mixer and I/O-processor voices, each with plain
    // panning.
    ASSERT_EQ(s.classcount, 3);
    EXPECT_EQ(s.classes[0], SNDCLASS_HARDWARE | SNDCLASS_PLAIN);
    EXPECT_EQ(s.classes[1], SNDCLASS_MIXER | SNDCLASS_PLAIN);
    EXPECT_EQ(s.classes[2], SNDCLASS_IOP | SNDCLASS_PLAIN);
    EXPECT_EQ(s.classes[0], 40);
    EXPECT_EQ(s.classes[1], 36);
    EXPECT_EQ(s.classes[2], 288);
    EXPECT_EQ(s.fastmem, nullptr);
    EXPECT_EQ(s.fastmemsize, 0u);
    EXPECT_STREQ(s.moduleprefix, "host0:");
    // Azimuths are 16-bit fractions of a turn: 16384 is 90 degrees, 10922 about 60 and 57344 is
    // 315. Row n holds n + 1 speakers in rising order, and the unused tail of each row must be
    // zero because the whole table is compared.
    const uint16_t speakers[SNDSYS_SPEAKERROWS][SNDSYS_SPEAKERS] = {
        {0}, {16384, 49152}, {10922, 32768, 54613}, {8192, 24576, 40960, 57344}, {0, 8192, 24576, 40960, 57344}};
    EXPECT_EQ(std::memcmp(s.speakers, speakers, sizeof(speakers)), 0);

    // The platform is asked once; later calls copy the record.
    SNDSYSOPTS again;
    EXPECT_EQ(SNDSYS_getopts(&again), 0);
    EXPECT_EQ(CALLLOG_countOf("SNDPLATFORM_outputcaps"), 1);
    EXPECT_EQ(std::memcmp(&again.set, &o.set, sizeof(o.set)), 0);
    // The options in force already equal the defaults here, although SNDSYS_setopts has not been
    // called in this test.
    EXPECT_EQ(std::memcmp(&sndgs.applied, &o.set, sizeof(o.set)), 0);
}

TEST(SndOptions, SetoptsTakesTheSettableOptionsOnly) {
    KERNELENV_start(100);
    stopLibrary();
    SNDSYSOPTS defaults, o;
    SNDSYS_getopts(&defaults);
    // Starting from the defaults keeps the fields not set below at valid values; the untouched
    // copy is what the end of the test puts back.
    o = defaults;
    o.set.randomseed = 7;
    o.set.mixvoices = 4;
    o.set.channels = 1;
    o.set.classcount = 6;
    const uint16_t classes[SNDSYS_CLASSES] = {72, 68, 320, 40, 36, 288};
    std::memcpy(o.set.classes, classes, sizeof(classes));
    o.caps.maxhwvoices = 1;  // not taken
    EXPECT_EQ(SNDSYS_setopts(&o), 0);

    SNDSYSOPTS back;
    SNDSYS_getopts(&back);
    EXPECT_EQ(std::memcmp(&back.set, &o.set, sizeof(o.set)), 0);
    EXPECT_EQ(std::memcmp(&sndgs.applied, &o.set, sizeof(o.set)), 0);
    EXPECT_EQ(back.caps.maxhwvoices, 48);

    // Start-up runs with them: 48 + 8 + 4 voices, the seed in every random
    // word, a stereo sample spread for a one-speaker output.
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_EQ(sndgs.totalvoices, 60);
    // The seed is added to each word's original value rather than replacing it, so the default
    // seed of 0 would leave the original words as they are.
    for (int32_t k = 0; k < SNDI_RANDWORDS; k++) EXPECT_EQ(SNDIrandseed[k], SNDIrandseedorig[k] + 7) << k;
    // Row 1 is the two-channel source. With one speaker it spreads to 57344 and 8192, which is 45
    // degrees either side of the front; with the stereo default the same row is 49152 and 16384,
    // 90 degrees either side.
    EXPECT_EQ(sndgs.sourceazimuth[1][0], 57344);
    EXPECT_EQ(sndgs.sourceazimuth[1][1], 8192);
    SNDSYS_restore();
    // Options outlive SNDSYS_restore, so without this the tests that count on 64 voices would
    // start with 60.
    SNDSYS_setopts(&defaults);
}

// Tests on this fixture begin with the library started and the call log empty; several compare the
// log without clearing it first.
class SndSys : public sndtest::Running {};

TEST_F(SndSys, StartUpWithTheDefaultsBuildsTheTablesAndTheRunState) {
    SNDSYS_restore();
    // Stale values planted while the library is stopped. Each differs from what is expected after
    // start-up, so the checks below prove a reset and not a leftover.
    sndgs.frames = 5;
    sndgs.ticks = 9;
    sndgs.mastervol = 3;
    sndgs.clients100hz = 2;
    sndgs.serviceclients = 4;
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_EQ(SNDSYS_inited(), 1);
    // 48 hardware, 8 I/O-processor and 8 mixer voices, from the default settings.
    EXPECT_EQ(sndgs.totalvoices, 64);
    EXPECT_EQ(sndgs.frames, 0u);
    EXPECT_EQ(sndgs.ticks, 0u);
    EXPECT_EQ(sndgs.mastervol, 127);
    EXPECT_EQ(sndgs.clients100hz, 0);
    EXPECT_EQ(sndgs.serviceclients, 0);
    EXPECT_EQ(sndgs.server, &SNDSYSI_100hzserver);
    EXPECT_EQ(SNDPROFILE_outputlatency(), 0);

    // Both tables live in the pool, zeroed, one after the other (the driver
    // link's block follows them).
    const SNDMEMPOOL *pool = sndgs.pool;
    // The pool's header sits at the very start of the heap handed in, and its blocks begin at
    // base. The address checks that follow also show that nothing lies between the voice table and
    // the bank table.
    ASSERT_EQ(reinterpret_cast<const uint8_t *>(pool), heap);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(sndgs.voices), pool->base);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(sndgs.banks), pool->base + 64 * sizeof(SNDVOICE));
    // Then the driver link's block and the software mixer's two work
    // buffers, two channel buffers and voice records.
    EXPECT_EQ(pool->count, -8);
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(sndgs.voices);
    // One pointer walks both tables, which works only because the banks directly follow the 64
    // voices.
    for (size_t i = 0; i < 64 * sizeof(SNDVOICE) + 16 * sizeof(SNDBANK); i++) ASSERT_EQ(bytes[i], 0) << i;

    // Source-channel azimuths for the stereo default.
    const uint16_t rows[SNDSYS_SPEAKERS][SNDSYS_SPEAKERS] = {
        {0},
        {49152, 16384},
        {54613, 10922, 32768},
        {57344, 8192, 40960, 24576},
        {57344, 0, 8192, 40960, 24576},
        {57344, 0, 8192, 40960, 24576, 0},
    };
    // Row n is for a source of n + 1 channels, in channel order and not in rising angle: the
    // stereo row starts with 49152, the left side, where the speaker table starts with 16384.
    EXPECT_EQ(std::memcmp(sndgs.sourceazimuth, rows, sizeof(rows)), 0);
}

TEST_F(SndSys, ASecondStartUpChangesNothing) {
    SNDVOICE *voices = sndgs.voices;
    // Neither value is what start-up would set (127 and 0), so a second run of the initialisation
    // would show.
    sndgs.mastervol = 100;
    sndgs.ticks = 42;
    EXPECT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_EQ(sndgs.voices, voices);
    EXPECT_EQ(sndgs.mastervol, 100);
    EXPECT_EQ(sndgs.ticks, 42u);
    EXPECT_EQ(sndgs.pool->count, -8);
    EXPECT_EQ(CALLLOG_count(), 0);
}

TEST_F(SndSys, AServerPlacedBeforeStartUpIsKept) {
    SNDSYS_restore();
    SNDCLIENTFN own = [] { sndgs.ticks++; };
    sndgs.server = own;
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_EQ(sndgs.server, own);
    // Start-up keeps whatever server it finds, so this one would otherwise stay in place for later
    // tests.
    sndgs.server = SNDSYSI_100hzserver;
}

TEST(SndStartUp, AFailedStartUpLeavesTheLibraryStopped) {
    KERNELENV_start(100);
    stopLibrary();
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    SNDSYS_setopts(&o);
    struct Case {
        const char *what;
        void *heap;
        uint32_t bytes;
        bool iopfull;  // no I/O-processor memory for the driver link
        int32_t result;
        // The exact platform calls expected. Only the first case gets as far as the platform and
        // has to undo it; the heap cases fail earlier and must leave the log empty.
        std::vector<std::string> calls;
    } cases[] = {
        {"the platform refuses", heap, HEAPBYTES, true, -1, {"SNDPLATFORM_init", "SNDPLATFORM_restore", "MIX_destroy"}},
        {"no heap", nullptr, HEAPBYTES, false, SNDERR_NOMEMORY, {}},
        {"a heap smaller than its own header", heap, 16, false, SNDERR_NOMEMORY, {}},
        {"no room for the voice table", heap, 4096, false, SNDERR_NOMEMORY, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CALLLOG_clear();
        std::vector<uint32_t> taken;
        // Takes I/O-processor memory in 4096-byte blocks until an allocation returns 0. In cases
        // without iopfull the loop does not run.
        while (c.iopfull)
            if (const uint32_t b = sceSifAllocIopHeap(4096)) taken.push_back(b);
            else break;
        EXPECT_EQ(SNDSYSI_init(c.heap, c.bytes), c.result);
        // Given back straight after the attempt, since the final start-up below needs this memory.
        for (uint32_t b : taken) sceSifFreeIopHeap(b);
        EXPECT_EQ(SNDSYS_inited(), 0);
        EXPECT_EQ(sndgs.voices, nullptr);
        std::vector<std::string> calls;
        for (int32_t i = 0; i < CALLLOG_count(); i++) calls.emplace_back(CALLLOG_entry(i));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(SNDSYS_restore(), SNDERR_NOTINIT);
    }
    // And the library starts afterwards.
    CALLLOG_clear();
    EXPECT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_GE(SNDSYS_restore(), 0);
}

TEST_F(SndSys, RestoreTearsDownInItsFixedOrder) {
    sndgs.vivarestore = [] { CALLLOG_add("viva restore"); };
    sndgs.streamrestore = [] { CALLLOG_add("stream restore"); };
    sndgs.midirestore = [] { CALLLOG_add("midi restore"); };
    sndgs.bankrestore = [](int32_t bank) {
        CALLLOG_add("bank restore %d", bank);
        return 0;
    };
    // The voice is filled in by hand, with one channel on itself, so that the stop-all step has
    // something to stop; it accounts for "SNDPLATFORM_stop 3" in the list.
    SNDVOICE &v = sndgs.voices[3];  // a sound playing on voice 3
    v.handle = 0x203;
    v.state = SNDVOICE_PLAYING;
    v.channelcount = 1;
    v.channelvoice[0] = 3;
    v.headvoice = -1;

    EXPECT_GE(SNDSYS_restore(), 0);
    // The effect bus goes off at every place first: mixer, hardware, I/O
    // processor.
    const std::vector<std::string> want = {"SNDfxinitbus 0 0 0 -1 -1", "SNDDRV_setfx 4", "SNDDRV_setfx 8",
                                           "SNDDRV_setfx 256", "viva restore", "stream restore",
                                           "midi restore", "SNDstopall", "SNDPLATFORM_stop 3",
                                           "bank restore -1", "SNDPLATFORM_restore", "MIX_destroy"};
    std::vector<std::string> calls;
    for (int32_t i = 0; i < CALLLOG_count(); i++) calls.emplace_back(CALLLOG_entry(i));
    // The whole log is compared, so an extra call fails the test just as a misplaced one does.
    EXPECT_EQ(calls, want);
    EXPECT_EQ(SNDSYS_inited(), 0);
    EXPECT_EQ(sndgs.voices, nullptr);
    // The pool's header lies in the heap given to start-up and the pointer stays set, so the count
    // can still be read after the restore.
    EXPECT_EQ(sndgs.pool->count, 0);  // both tables given back

    CALLLOG_clear();
    EXPECT_EQ(SNDSYS_restore(), SNDERR_NOTINIT);
    EXPECT_EQ(CALLLOG_count(), 0);
}

TEST_F(SndSys, RestoreReportsThePeakUseOfThePool) {
    std::vector<void *> blocks;
    while (SNDMEM_gethighwater() < 50) blocks.push_back(SNDMEMI_allocz(1024));
    // All blocks are freed before the restore, so the 50 it returns must be the recorded peak and
    // not the use at that moment.
    for (void *b : blocks) SNDMEMI_free(b);
    EXPECT_EQ(SNDSYS_restore(), 50);
}

// Client functions that note their letters.
std::string trace;
void clientA() { trace += 'a'; }
void clientB() { trace += 'b'; }
void clientC() { trace += 'c'; }

TEST_F(SndSys, ClientsRunInTableOrderAndTheTablesHoldSix) {
    struct Table {
        const char *name;
        int32_t (*add)(SNDCLIENTFN);
        void (*remove)(SNDCLIENTFN);
        void (*run)();
    } tables[] = {
        {"100 Hz", SNDSYS_add100hzclient, SNDSYS_remove100hzclient, SNDSYSI_100hzserver},
        {"service", iSNDserveraddclient, iSNDserverremoveclient, SNDSYS_service},
    };
    for (const Table &t : tables) {
        SCOPED_TRACE(t.name);
        // Runs one pass of the table under test and returns just the letters of that pass.
        auto runs = [&] {
            trace.clear();
            t.run();
            return trace;
        };
        EXPECT_EQ(t.add(clientA), 0);
        EXPECT_EQ(t.add(clientB), 0);
        // A function may be in the table twice and then runs twice a pass, each time at its own
        // place.
        EXPECT_EQ(t.add(clientA), 0);
        EXPECT_EQ(runs(), "aba");
        t.remove(clientA);  // the first occurrence, the gap closed
        EXPECT_EQ(runs(), "ba");
        t.remove(clientC);  // not in the table
        EXPECT_EQ(runs(), "ba");
        for (int32_t i = 0; i < 4; i++) EXPECT_EQ(t.add(clientC), 0);
        EXPECT_EQ(t.add(clientA), SNDERR_NOSLOT);  // a seventh is refused
        EXPECT_EQ(runs(), "bacccc");
        // clientC is listed four times because one removal takes out a single occurrence.
        for (SNDCLIENTFN fn : {clientA, clientB, clientC, clientC, clientC, clientC}) t.remove(fn);
        EXPECT_EQ(runs(), "");
    }

    // While stopped: no 100 Hz client is taken and no service client runs.
    EXPECT_EQ(iSNDserveraddclient(clientA), 0);
    SNDSYS_restore();
    EXPECT_EQ(SNDSYS_add100hzclient(clientB), SNDERR_NOTINIT);
    EXPECT_EQ(sndgs.clients100hz, 0);
    trace.clear();
    SNDSYS_service();
    EXPECT_EQ(trace, "");
}

TEST_F(SndSys, TheCoreRuntimeRunsTheServicesAndTheShutDown) {
    SYNCTASK_init();
    SNDSYS_vectortokova();
    SNDSYS_vectortokova();
    int32_t exits = 0;
    // Each matching entry adds one, so a second registration by the repeated call above would give
    // 2.
    for (EXITFN fn : exitfunctions) exits += fn == SNDKOVA_exithandler;
    EXPECT_EQ(exits, 1);

    iSNDserveraddclient(clientA);
    trace.clear();
    // Nothing here calls SNDSYS_service directly: the letter appears only if the registered system
    // task runs it.
    KERNELENV_stepTicks(1);
    SYNCTASK_run(0);
    EXPECT_EQ(trace, "a");
    KERNELENV_stepTicks(1);
    SYNCTASK_run(0);
    EXPECT_EQ(trace, "aa");  // every tick

    // Registered once per program run: a task taken away stays away.
    SYNCTASK_del(SNDKOVA_systemtask);
    SNDSYS_vectortokova();
    KERNELENV_stepTicks(2);
    SYNCTASK_run(0);
    EXPECT_EQ(trace, "aa");

    SNDKOVA_exithandler();
    EXPECT_EQ(SNDSYS_inited(), 0);
    // Taken out of the exit table again, as the handler has already been called by hand.
    KOVA_removeexit(SNDKOVA_exithandler);
}

// The letter is written inside the section, so its place in the trace shows when the thread got
// in.
void enterAndNote(void *) {
    SNDSYS_entercritical();
    trace += 'T';
    SNDSYS_leavecritical();
}

TEST_F(SndSys, TheCriticalSectionNestsForItsOwnerAndHoldsOthersOff) {
    trace.clear();
    SNDSYS_entercritical();
    SNDSYS_entercritical();
    EXPECT_EQ(sndgs.nesting.load(), 2);
    THREAD t{};
    THREAD_create(&t, enterAndNote, nullptr, 0, 97);  // more urgent: runs at once and waits
    EXPECT_EQ(trace, "");
    // The first of two leaves only lowers the nesting from 2 to 1; the owner still holds the
    // section and the waiter stays blocked.
    SNDSYS_leavecritical();
    EXPECT_EQ(trace, "");
    EXPECT_EQ(sndgs.nesting.load(), 1);
    SNDSYS_leavecritical();  // the waiter takes it, notes and lets go
    EXPECT_EQ(trace, "T");
    EXPECT_EQ(sndgs.nesting.load(), 0);
    SNDSYS_leavecritical();  // without an enter: ignored
    EXPECT_EQ(sndgs.nesting.load(), 0);
    DeleteThread(t.id);
}

}  // namespace
