// The event-module system: adding and checking system images and module
// banks, routes and events, module instances and their evaluation order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "sound/cmn/sndaems.h"
#include "sound/cmn/sndaemsi.h"
#include "sound/cmn/sndmath.h"
#include "tests/sound/cmn/aemsfixture.h"

namespace {

using aemstest::Aems;

// Copies through memcpy because an offset taken from an image need not be aligned for a uint32_t.
// The value is read in the machine's own byte order, with no bounds check.
uint32_t rd32(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
// Overwrites bytes in place and never grows the vector, so at + 4 must not pass b.size(); wr16
// needs at + 2 in the same way.
void wr32(std::vector<uint8_t> &b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void wr16(std::vector<uint8_t> &b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// Offset of component c of module 0 in a bank image.
size_t compAt(const std::vector<uint8_t> &b, int32_t c) {
    // The word at 16 leads to the module table, and the word at 12 of its first record leads to
    // that module's components.
    size_t at = rd32(b.data() + rd32(b.data() + 16) + 12);
    // Components lie back to back with sizes that depend on the type byte at +4, so the walk has
    // to pass each earlier one. Changing the type of component c leaves its own offset alone but
    // shifts what this finds for the components after it.
    for (int32_t i = 0; i < c; i++) at += VIVA_staticsize[b[at + 4]];
    return at;
}

// The layout passed to the library by address: the event number first, then its parameter values
// in order. An event with fewer than three parameters leaves the rest unused.
struct Block {
    int32_t event;
    int32_t values[3];
};

// Starts each test with the fixture system, bank 7 in slot 0 and bank 9 in slot 1. The tests name
// banks by slot, so the order of the two adds matters.
class Fixture : public Aems {
  protected:
    void SetUp() override {
        Aems::SetUp();
        ASSERT_EQ(addSystem(aemstest::fixtureSystem()), 0);
        ASSERT_EQ(addBank(aemstest::fixtureBank7()), 0);
        ASSERT_EQ(addBank(aemstest::fixtureBank9()), 1);
    }
    // Returns the new instance's id, or a negative error. Only the first parameter is set; the
    // others go in as 0.
    int32_t begin(int32_t event, int32_t value) {
        const Block b{event, {value, 0, 0}};
        return SNDAEMS_beginevent(&b);
    }
};

// Slot 0 must hold bank 7 and slot 1 bank 9. Each has a bank handle for its embedded bank A, while
// bank 7, which has no bank B, must show -1 there.
TEST_F(Fixture, BanksLoadWithTheirEmbeddedBanksAndClearTheTableWords) {
    const AEMSBANK *k7 = SNDAEMSI_bank(0), *k9 = SNDAEMSI_bank(1);
    ASSERT_TRUE(k7 && k9);
    EXPECT_EQ(k7->bankid, 7);
    EXPECT_EQ(k9->version, 9);
    EXPECT_GE(k7->banka, 0);
    EXPECT_GE(k9->banka, 0);
    EXPECT_EQ(k7->bankb, -1);
    // The word at 44 is the offset of the table. Its first word must read 0 after the load and the
    // next one 1, so a load that wiped the whole entry would fail here too.
    const uint8_t *table = k7->image + rd32(k7->image + 44);
    EXPECT_EQ(rd32(table), 0u);
    EXPECT_EQ(rd32(table + 4), 1u);
}

// Both ends of both ranges are driven: 150 arrives as 100 at component 1 and 60 at component 2,
// and -20 arrives as 0 and 50. The second range works on what the first one let through.
TEST_F(Fixture, AParameterPassesThroughEveryRangeInTurn) {
    const int32_t id = begin(aemstest::EV_VALUES, 150);
    ASSERT_GE(id, 0);
    EXPECT_EQ(state(0, 0, 1, id)->out, 100);
    EXPECT_EQ(state(0, 0, 2, id)->out, 60);
    EXPECT_EQ(state(0, 0, 4, id)->out, 160);  // their sum, evaluated after the begin
    const int32_t low = begin(aemstest::EV_VALUES, -20);
    // Ids are handed out one after the other, which the test of sends below relies on as well.
    ASSERT_EQ(low, id + 1);
    EXPECT_EQ(state(0, 0, 1, low)->out, 0);
    EXPECT_EQ(state(0, 0, 2, low)->out, 50);
    EXPECT_EQ(state(0, 0, 1, id)->out, 100);  // the other instance keeps its own
}

// A global reaches instances in two ways: setting it writes to the live ones, and the stored value
// is given to those begun later. The 5000 arrives as 1000 either way. The fixture has global 0
// alone, so 1 and -1 test both sides of the valid range.
TEST_F(Fixture, GlobalsReachLiveAndNewInstances) {
    const int32_t first = begin(aemstest::EV_VALUES, 0);
    EXPECT_EQ(SNDAEMS_setglobal(0, 5000), 0);
    EXPECT_EQ(state(0, 0, 3, first)->out, 1000);
    const int32_t second = begin(aemstest::EV_VALUES, 0);
    EXPECT_EQ(state(0, 0, 3, second)->out, 1000);
    EXPECT_EQ(SNDAEMS_setglobal(1, 5), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDAEMS_setglobal(-1, 5), SNDERR_BADHANDLE);
}

TEST_F(Fixture, ATriggerHoldsForTwoEvaluations) {
    const int32_t id = begin(aemstest::EV_VALUES, 0);
    // Written 1, then the begin's evaluation: still 1.
    EXPECT_EQ(state(0, 0, 0, id)->out, 1);
    std::vector<int32_t> seen;
    // The begin used up the second of the two evaluations, so the trigger has to be down from the
    // first pass here and stay down.
    for (int32_t i = 0; i < 3; i++) {
        SNDAEMSI_updatemodules(1);
        seen.push_back(state(0, 0, 0, id)->out);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 0, 0}));
}

// Two errors are told apart: SNDERR_NOSLOT when the event reaches a module that has no room left,
// SNDERR_BADHANDLE when it reaches no module or does not exist. The fixture's module 0 takes two
// instances, so the third begin is the one that fails.
TEST_F(Fixture, BeginsThatReachNothingReportWhy) {
    EXPECT_GE(begin(aemstest::EV_VALUES, 1), 0);
    EXPECT_GE(begin(aemstest::EV_VALUES, 2), 0);
    const AEMSMODULE &m = SNDAEMSI_bank(0)->modules[0];
    ASSERT_EQ(m.live, 2);
    // A full module: the instance error, and nothing changes.
    EXPECT_EQ(begin(aemstest::EV_VALUES, 3), SNDERR_NOSLOT);
    EXPECT_EQ(m.live, 2);
    // The first instance has id 0 and still holds its own 1. A begin that took over a live
    // instance, or wrote its 3 before finding the module full, would show here.
    EXPECT_EQ(state(0, 0, 1, 0)->out, 1);
    EXPECT_EQ(begin(aemstest::EV_NOTHING, 0), SNDERR_BADHANDLE);
    EXPECT_EQ(begin(3, 0), SNDERR_BADHANDLE);  // no such event
    // Made directly past the maximum.
    AEMSBANK *k = SNDAEMSI_bank(0);
    // Creating an instance without an event has to meet the same limit, and the lookup after it
    // shows that no half-made instance with id 99 was left behind.
    EXPECT_EQ(SNDAEMSI_createinstance(k, &k->modules[0], 99), SNDERR_NOSLOT);
    EXPECT_EQ(SNDAEMSI_findinstance(&k->modules[0], 99), nullptr);
}

// The system stays while its bank goes, so routes to that bank must fail with an error and must
// not reach the freed modules. Once the same bank is added again, the routes have to find it
// without the system being reloaded.
TEST_F(Fixture, RemovingABankMakesItsRoutesInertUntilItComesBack) {
    const int32_t id = begin(aemstest::EV_VALUES, 5);
    ASSERT_GE(id, 0);
    EXPECT_EQ(SNDAEMS_removemodulebank(0), 0);
    EXPECT_EQ(SNDAEMSI_bank(0), nullptr);
    EXPECT_EQ(SNDAEMSI_stuffparam(5, aemstest::EV_VALUES, 0, id), SNDERR_BADHANDLE);
    EXPECT_EQ(begin(aemstest::EV_VALUES, 5), SNDERR_BADHANDLE);
    // Success is expected although no instance listens: the 7 is kept with the system and turns up
    // in the instance begun after the bank's return.
    EXPECT_EQ(SNDAEMS_setglobal(0, 7), 0);  // stored; it reaches nothing
    ASSERT_EQ(addBank(aemstest::fixtureBank7()), 0);
    const int32_t again = begin(aemstest::EV_VALUES, 42);
    ASSERT_GE(again, 0);
    EXPECT_EQ(state(0, 0, 1, again)->out, 42);
    EXPECT_EQ(state(0, 0, 3, again)->out, 7);
}

// Slots fill from 0 upward. With all of them taken the add fails, and removing bank 5 opens
// exactly that slot, which the next add must reuse.
TEST_F(Aems, TheSeventeenthBankFindsNoSlot) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    VIVABANKWRITER w(7, 3);
    w.module(1).add(1, AEMS_INPARAM, 0);
    for (int32_t i = 0; i < AEMS_BANKSLOTS; i++) ASSERT_EQ(addBank(w), i);
    EXPECT_EQ(addBank(w), SNDERR_NOSLOT);
    EXPECT_EQ(SNDAEMS_removemodulebank(5), 0);
    EXPECT_EQ(addBank(w), 5);
}

// The resize callback's calls.
struct Resize {
    // The sizes start at -1, which no real image has, so a callback that was not called fails the
    // comparisons.
    int32_t newsize = -1, oldsize = -1;
    // Null leaves the image where it is; otherwise this is the address the callback reports as the
    // new place. The one shared object has to be reset before each load that is measured.
    uint8_t *moveto = nullptr;
} resize;
// Stands in for the owner of the image memory: it notes the sizes and answers where the image
// lives from now on. It copies nothing itself, so the test of the moved bank shows that the loader
// does the copying.
void *recordResize(void *image, int32_t newsize, int32_t oldsize) {
    resize.newsize = newsize;
    resize.oldsize = oldsize;
    return resize.moveto ? resize.moveto : image;
}

// Samples can be dropped from the image only if they form its tail. With bank A alone, the
// resident part and A's header remain. With B behind A, or with no sample data at all, the new
// size must equal the old one.
TEST_F(Aems, AModuleBankIsCutToItsResidentPartOnlyWhenOneBanksSamplesWentAway) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    SNDBANKWRITER nodata(5);
    nodata.patch(sndbanktest::fixedPatch());
    // Both banks are valid, but the second has a patch and no samples, so it has nothing that
    // could be cut off.
    const std::vector<uint8_t> sine = aemstest::sineBank(), fixed = nodata.finish();
    const uint32_t sineheader = rd32(sine.data() + 8);
    const struct {
        const char *name;
        bool a, b, cut;
    } rows[] = {{"bank A with samples", true, false, true},
                {"banks A and B", true, true, false},
                {"bank A without sample data", false, false, false}};
    for (const auto &r : rows) {
        VIVABANKWRITER w(9, 4);
        w.module(1).add(1, AEMS_INPARAM, 0);
        w.banka(r.a ? sine : fixed);
        if (r.b) w.bankb(sine);
        const std::vector<uint8_t> image = w.finish();
        const uint32_t total = static_cast<uint32_t>(image.size());
        // The resident part is what remains of the total once the embedded banks are taken off,
        // whose sizes are in the words at 32 (bank A) and 40 (bank B). The second word is counted
        // only in rows that have a bank B.
        const uint32_t res = total - rd32(image.data() + 32) - (r.b ? rd32(image.data() + 40) : 0);
        resize = Resize{};
        const int32_t slot = addBank(w, recordResize);
        ASSERT_GE(slot, 0) << r.name;
        EXPECT_EQ(resize.oldsize, static_cast<int32_t>(total)) << r.name;
        EXPECT_EQ(resize.newsize, static_cast<int32_t>(r.cut ? res + sineheader : total)) << r.name;
        EXPECT_EQ(SNDAEMS_removemodulebank(slot), 0);
    }
}

// The callback names a new place, and everything must work from there: the resident bytes are
// equal, bank A's header follows them directly, and a sound can still be begun after the first
// copy is gone.
TEST_F(Aems, AMovedBankKeepsItsResidentPartAndTheEmbeddedHeader) {
    ASSERT_EQ(addSystem(aemstest::fixtureSystem()), 0);
    const VIVABANKWRITER w = aemstest::fixtureBank9();
    const std::vector<uint8_t> image = w.finish();
    const uint32_t res = static_cast<uint32_t>(image.size()) - rd32(image.data() + 32);
    resize = Resize{};
    // The destination has room for the whole image, although only the resident part and the
    // embedded header are checked there.
    resize.moveto = sndbanktest::mainmem(image.size());
    const int32_t slot = addBank(w, recordResize);
    ASSERT_EQ(slot, 0);
    const AEMSBANK *k = SNDAEMSI_bank(slot);
    EXPECT_EQ(k->image, resize.moveto);
    EXPECT_EQ(std::memcmp(resize.moveto, image.data(), res), 0);
    // The sound bank keeps a pointer to its header inside the image, so that pointer has to move
    // along with the image.
    EXPECT_EQ(sndgs.banks[k->banka].header, resize.moveto + res);
    held.pop_back();  // the first place is gone (scribbled over)
    const Block b{aemstest::EV_PLAY, {1, 0, 0}};
    const int32_t id = SNDAEMS_beginevent(&b);
    ASSERT_GE(id, 0);
    EXPECT_EQ(state(0, 0, 8, id)->out, 1);  // the player plays
}

// A small bank touching most of what the check reads: a parameter feeding
// a sum, an envelope and a player.
VIVABANKWRITER probeBank(int32_t version) {
    VIVABANKWRITER w(version, 2);
    // The edits in the next test address these components by index: 0 the parameter, 1 the sum, 2
    // the envelope, 3 the player. Adding one in between or reordering them would make those edits
    // hit the wrong fields. The connection's target is an index as well, not the number given to
    // add.
    VIVAMODULE &m = w.module(1);
    m.add(1, AEMS_INPARAM, 0).connect(0, 1, 0);
    m.add(2, AEMS_ADD, 1).i32(12, 1).i32(16, 100);
    m.add(3, AEMS_ENVELOPE, 1).points({{100, 10}, {100, 0}}).i16(18, 2);
    m.add(4, AEMS_PLAYER, AEMSP_INPUTS).sounds({0x4000});
    w.banka(aemstest::sineBank());
    return w;
}

// Offsets and counts in an image are data, so each one has to be checked before it is followed. A
// refusal must also leave the state as it was: no bank in slot 0, and the first system still in
// place.
TEST_F(Aems, ImagesThatDoNotCheckOutAreRefusedWithNothingChanged) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    using Edit = std::function<void(std::vector<uint8_t> &)>;
    // Each row damages one thing in a good image, so the refusal can be put down to that one rule.
    // Large values such as 0xFFFFFFF0 also catch checks in which offset plus size wraps around to
    // a small number.
    const struct {
        const char *name;
        Edit edit;
    } banks[] = {
        {"the module table past the resident part", [](auto &b) { wr32(b, 12, 1000); }},
        {"a negative module count", [](auto &b) { wr32(b, 12, 0xFFFFFFFFu); }},
        {"more components than the records hold", [](auto &b) { wr16(b, rd32(b.data() + 16) + 4, 4000); }},
        {"a component of no type", [](auto &b) { b[compAt(b, 1) + 4] = 26; }},
        {"a type past the table", [](auto &b) { b[compAt(b, 1) + 4] = 33; }},
        {"a connection to no component", [](auto &b) { wr16(b, rd32(b.data() + rd32(b.data() + compAt(b, 0) + 8)), 9); }},
        {"a connection to no input cell", [](auto &b) { wr16(b, rd32(b.data() + rd32(b.data() + compAt(b, 0) + 8)) + 2, 1); }},
        {"two outputs on a single-output type", [](auto &b) { b[compAt(b, 0) + 6] = 2; }},
        {"a connection list past the image", [](auto &b) { wr32(b, rd32(b.data() + compAt(b, 0) + 8), 0x7FFFFFF0u); }},
        {"envelope points past the resident part", [](auto &b) { wr16(b, compAt(b, 2) + 16, 30000); }},
        {"a sound list past the image", [](auto &b) { wr32(b, compAt(b, 3) + 12, 0xFFFFFFF0u); }},
        {"sound entries past the image", [](auto &b) { wr32(b, rd32(b.data() + compAt(b, 3) + 12), 0xFFFFFFF0u); }},
        {"embedded bank A inside the resident part", [](auto &b) { wr32(b, 28, 60); }},
        {"embedded bank A larger than the image", [](auto &b) { wr32(b, 32, 0x80000000u); }},
        {"a total size below the header", [](auto &b) { wr32(b, 4, 40); }},
        {"too few evaluated components stored", [](auto &b) { wr32(b, rd32(b.data() + 16) + 24, 1); }},
        {"too few links stored", [](auto &b) { wr32(b, rd32(b.data() + 16) + 20, 0); }},
        {"the stream table past the resident part", [](auto &b) { wr32(b, 52, rd32(b.data() + 28) - 4); }},
        {"the 12-byte table past the resident part", [](auto &b) { wr32(b, 44, 56), wr16(b, 24, 30000); }},
    };
    // Version 8 is used because its evaluation order is stored in the image; the rows with too few
    // components or links stored depend on that.
    const std::vector<uint8_t> good = probeBank(8).finish();
    // The untouched image has to pass first. If it did not, every row below would be refused for
    // the wrong reason and the table would prove nothing.
    ASSERT_EQ(SNDAEMSI_checkmodulebank(good.data(), static_cast<uint32_t>(good.size())), 0);
    for (const auto &c : banks) {
        // A fresh copy for each row keeps one row's damage out of the next.
        std::vector<uint8_t> b = good;
        c.edit(b);
        EXPECT_EQ(SNDAEMSI_checkmodulebank(b.data(), static_cast<uint32_t>(b.size())), SNDERR_FAIL) << c.name;
        // The loader is given no length, so it has to take the total size from the image itself.
        // The direct check above gets the length as an argument; both ways must refuse.
        EXPECT_EQ(SNDAEMS_addmodulebank(hold(b), nullptr, 0, nullptr), SNDERR_FAIL) << c.name;
        EXPECT_EQ(SNDAEMSI_bank(0), nullptr) << c.name;
    }
    // A total size beyond the bytes at hand.
    EXPECT_EQ(SNDAEMSI_checkmodulebank(good.data(), static_cast<uint32_t>(good.size() - 1)), SNDERR_FAIL);
    // Instances too large for any memory: a shuffle over 2^31 values (whose
    // use counts once wrapped to 4 bytes), a delay line of 2^31 ms.
    for (uint8_t type : {uint8_t{AEMS_RANDOM}, uint8_t{AEMS_DELAYLINE}}) {
        VIVABANKWRITER w(7, 2);
        // The range from -2147483647 to 0 holds 2147483648 values, one more than an int32_t can
        // count, so the number of values needs a wider type.
        if (type == AEMS_RANDOM) w.module(1).add(1, type, 1).i32(12, INT32_MIN + 1).i32(16, 0).u8(24, 2);
        else w.module(1).add(1, type, 2).i32(12, INT32_MAX);
        // These images are well formed and fail only for the memory an instance would need. That
        // has to be found while loading, before any instance is asked for.
        EXPECT_EQ(addBank(w), SNDERR_FAIL) << int(type);
    }

    VIVASYSTEM s = aemstest::fixtureSystem();
    const std::vector<uint8_t> sys = s.finish();
    // Taken once from the good image, since the rows that damage an event need its offset. The
    // event table starts at the word stored at 24.
    const size_t events = rd32(sys.data() + 24);
    const struct {
        const char *name;
        Edit edit;
    } systems[] = {
        {"a negative route count", [](auto &b) { wr16(b, 8, 0xFFFF); }},
        {"routes past the image", [](auto &b) { wr16(b, 8, 500); }},
        {"events past the image", [](auto &b) { wr32(b, 24, static_cast<uint32_t>(b.size()) - 16); }},
        {"a parameter table past the image", [events](auto &b) { wr32(b, events + 4, 0xFFFFFFF8u); }},
        {"a begin list past the image", [events](auto &b) { wr16(b, events + 12, 1000); }},
        {"a trigger route index past the routes", [events](auto &b) { wr32(b, rd32(b.data() + events + 8), 2); }},
        {"a parameter route index past the routes",
         [events](auto &b) { wr32(b, rd32(b.data() + rd32(b.data() + events + 4)), 4); }},
        {"a global's list past the image", [](auto &b) { wr32(b, rd32(b.data() + 28), 0xFFFFFFFCu); }},
        {"a header cut short", [](auto &b) { b.resize(30); }},
    };
    ASSERT_EQ(SNDAEMSI_checksystem(sys.data(), static_cast<uint32_t>(sys.size())), 0);
    for (const auto &c : systems) {
        std::vector<uint8_t> b = sys;
        c.edit(b);
        // Here the length is passed in, so the row that cuts the header to 30 bytes really hands
        // over a shorter image.
        EXPECT_EQ(SNDAEMS_addsystem(hold(b), static_cast<uint32_t>(b.size())), SNDERR_FAIL) << c.name;
    }
    // The system added first is still the one in place.
    EXPECT_EQ(sndaems.nevents, 0);
}

// Evaluation order.  A sum of a parameter and its own output fed back,
// through a one-step delay or straight.
struct Loop {
    int32_t version;
    uint8_t backtype;  // the component carrying the sum back
    // The sum's output after each of three passes.
    std::vector<int32_t> sums;
    // How many of the three components the instance's evaluation order holds.
    int32_t evaluated;
};

// With the one-step delay, each pass adds 1 to the sum of the pass before: 1 + 0, 1 + 1, 1 + 2.
// With a plain sum carrying the value back, the two wait for each other, so neither gets a place
// in the order. Only the parameter is left, evaluated is 1, and the outputs stay 0.
TEST_F(Aems, FeedbackLoopsNeedAOneStepDelay) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    const Loop loops[] = {{7, AEMS_WARP, {1, 2, 3}, 3}, {7, AEMS_ADD, {0, 0, 0}, 1}};
    for (const Loop &l : loops) {
        VIVABANKWRITER w(l.version, 5);
        VIVAMODULE &m = w.module(1);
        m.add(1, AEMS_INPARAM, 0).connect(0, 1, 0);
        m.add(2, AEMS_ADD, 2).i32(12, 2).i32(16, 1000).connect(0, 2, 0);
        // Output 0 goes back to input 1 of the first sum and closes the loop; that sum's input 0
        // belongs to the parameter.
        m.add(3, l.backtype, 1).i32(12, 1).i32(16, 1000).connect(0, 1, 1);
        const int32_t slot = addBank(w);
        ASSERT_GE(slot, 0);
        AEMSBANK *k = SNDAEMSI_bank(slot);
        AEMSMODULE *mod = &k->modules[0];
        ASSERT_EQ(SNDAEMSI_createinstance(k, mod, 0), 0);
        MODULEINSTANCE *inst = SNDAEMSI_findinstance(mod, 0);
        EXPECT_EQ(inst->evaluated, l.evaluated);
        std::vector<int32_t> sums;
        for (int32_t t = 0; t < 3; t++) {
            AEMSI_state(inst, mod, 0)->out = 1;
            SNDAEMSI_updatemodule(slot, 0, 1);
            sums.push_back(AEMSI_state(inst, mod, 1)->out);
        }
        EXPECT_EQ(sums, l.sums) << int(l.backtype);
        SNDAEMS_removemodulebank(slot);
    }
}

TEST_F(Aems, AStoredOrderIsUsedAsItStands) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    // Component 1 reads component 2, which is stored after it: the computed
    // order puts 2 first, a stored order leaves 1 a pass behind.
    const struct {
        int32_t version;
        std::vector<int32_t> seen;
    } rows[] = {{7, {5, 6, 7}}, {8, {0, 5, 6}}, {9, {0, 5, 6}}};
    for (const auto &r : rows) {
        VIVABANKWRITER w(r.version, 6);
        VIVAMODULE &m = w.module(1);
        // The parameter at index 0 skips index 1 and feeds index 2, which in turn feeds index 1.
        // Storage order and data flow therefore disagree, which is what tells the versions apart.
        m.add(1, AEMS_INPARAM, 0).connect(0, 2, 0);
        m.add(2, AEMS_ADD, 1).i32(12, 1).i32(16, 1000);
        m.add(3, AEMS_ADD, 1).i32(12, 1).i32(16, 1000).connect(0, 1, 0);
        const int32_t slot = addBank(w);
        ASSERT_GE(slot, 0);
        AEMSBANK *k = SNDAEMSI_bank(slot);
        AEMSMODULE *mod = &k->modules[0];
        ASSERT_EQ(SNDAEMSI_createinstance(k, mod, 0), 0);
        MODULEINSTANCE *inst = SNDAEMSI_findinstance(mod, 0);
        std::vector<int32_t> seen;
        for (int32_t t = 0; t < 3; t++) {
            // A different value each pass, 5, 6, 7, makes a lag visible. In the stored order the
            // first pass shows the initial 0 and the 5 arrives in the second.
            AEMSI_state(inst, mod, 0)->out = 5 + t;
            SNDAEMSI_updatemodule(slot, 0, 1);
            seen.push_back(AEMSI_state(inst, mod, 1)->out);
        }
        EXPECT_EQ(seen, r.seen) << r.version;
        SNDAEMS_removemodulebank(slot);
    }
}

// Over the values 1 to 3, six picks make two rounds, and each round must hold all three values.
// Each pick may take just one step of the generator.
TEST_F(Aems, AShuffleGivesEveryValueOnceARound) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    VIVABANKWRITER w(7, 8);
    VIVAMODULE &m = w.module(1);
    m.add(1, AEMS_INPARAM, 0).connect(0, 1, 0);
    m.add(2, AEMS_RANDOM, 1).i32(12, 1).i32(16, 3).u8(24, 2);
    const int32_t slot = addBank(w);
    AEMSBANK *k = SNDAEMSI_bank(slot);
    AEMSMODULE *mod = &k->modules[0];
    // Four instances, one after the other, run the same checks from different states of the
    // generator. Each is destroyed before the next is made, so one at most is live.
    for (int32_t id = 0; id < 4; id++) {
        ASSERT_EQ(SNDAEMSI_createinstance(k, mod, id), 0);
        MODULEINSTANCE *inst = SNDAEMSI_findinstance(mod, id);
        const uint32_t steps = SNDIrandseed[5];
        std::vector<int32_t> got;
        for (int32_t t = 0; t < 12; t++) {
            AEMSI_state(inst, mod, 0)->out = t & 1 ? 0 : 1;  // a rising edge every other pass
            SNDAEMSI_updatemodule(slot, 0, 1);
            if (!(t & 1)) got.push_back(AEMSI_state(inst, mod, 1)->out);
        }
        // The library's own generator, one draw a pick.
        EXPECT_EQ(SNDIrandseed[5] - steps, 6u);
        EXPECT_EQ(std::set<int32_t>(got.begin(), got.begin() + 3), (std::set<int32_t>{1, 2, 3}));
        EXPECT_EQ(std::set<int32_t>(got.begin() + 3, got.end()), (std::set<int32_t>{1, 2, 3}));
        // A round may not open with the value that closed the one before. The two sets alone would
        // accept 1 2 3 3 1 2.
        EXPECT_NE(got[2], got[3]);
        SNDAEMSI_destroyinstance(mod, id);
    }
}

// Sends and destroys: event 0 makes a module-1 instance whose parameter
// feeds a send of event 1; event 1 makes a module-2 instance holding its
// value, which event 2 destroys through its destroy component; event 3's
// module sends event 3 itself.
TEST_F(Aems, SendsBeginEventsAndDestroysEndInstances) {
    // One version computes its evaluation order and the other stores it; sends and destroys must
    // behave alike in both.
    for (int32_t version : {7, 9}) {
        VIVASYSTEM sys;
        // Each route is a range, then the bank, module and component it writes to. The third one,
        // limited to 0 to 1, leads to component 2 of module 2, which feeds the destroy.
        sys.params = {{INT32_MIN, INT32_MAX, 1, 1, 1}, {INT32_MIN, INT32_MAX, 1, 2, 1}, {0, 1, 1, 2, 2}, {INT32_MIN, INT32_MAX, 1, 3, 1}};
        sys.triggers = {{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, {0, 0, 1, 3, 0}};
        VIVAEVENT e0, e1, e2, e3;
        e0.params = {{0}};
        e0.begin = {0};
        e1.params = {{1}};
        e1.begin = {1};
        // Event 2 has no begin list, so it makes no instance and only writes to the live ones of
        // module 2.
        e2.params = {{2}};
        e3.params = {{3}};
        e3.begin = {2};
        sys.events = {e0, e1, e2, e3};
        ASSERT_EQ(addSystem(sys), 0);
        VIVABANKWRITER w(version, 1);
        VIVAMODULE &a = w.module(1);
        a.event = 0;
        a.add(0, AEMS_TRIGGER, 0);
        a.add(1, AEMS_INPARAM, 0).connect(0, 2, 0);
        // The field at 16 is the number of the event to send, 1 here; module 3 below puts its own
        // event, 3, in the same field.
        a.add(2, AEMS_SEND, 1).i32(12, 1).i32(16, 1);
        VIVAMODULE &b = w.module(2);
        b.event = 1;
        b.maxinstances = 4;
        b.add(0, AEMS_TRIGGER, 0);
        b.add(1, AEMS_INPARAM, 0);
        b.add(2, AEMS_INPARAM, 0).connect(0, 3, 0);
        b.add(3, AEMS_DESTROY, 1);
        VIVAMODULE &c = w.module(3);
        c.event = 3;
        // The module needs room for several instances, since the chain of nested sends is expected
        // to leave more than one live.
        c.maxinstances = 20;
        c.add(0, AEMS_TRIGGER, 0);
        c.add(1, AEMS_INPARAM, 0).connect(0, 2, 0);
        c.add(2, AEMS_SEND, 1).i32(12, 1).i32(16, 3);
        ASSERT_EQ(addBank(w), 0);
        AEMSBANK *k = SNDAEMSI_bank(0);

        const Block begin0{0, {7, 0, 0}};
        const int32_t first = SNDAEMS_beginevent(&begin0);
        ASSERT_GE(first, 0) << version;
        ASSERT_EQ(k->modules[1].live, 1) << version;
        // The send's event took the next id.
        EXPECT_EQ(state(0, 1, 1, first + 1)->out, 7) << version;
        // The 1 passes through the destroy's parameter in module 2 and ends the instance there.
        // Module 1's instance is on no route of this event and has to survive.
        const Block kill{2, {1, 0, 0}};
        EXPECT_GE(SNDAEMS_beginevent(&kill), 0);
        EXPECT_EQ(k->modules[1].live, 0) << version;
        EXPECT_EQ(k->modules[0].live, 1) << version;

        // A module sending its own event stops at the nesting limit.
        const Block begin3{3, {5, 0, 0}};
        EXPECT_GE(SNDAEMS_beginevent(&begin3), 0);
        EXPECT_GT(k->modules[2].live, 1) << version;
        EXPECT_LE(k->modules[2].live, AEMS_MAXDEPTH + 1) << version;
        // The next round expects its bank in slot 0 again, so removing the system has to take the
        // bank with it.
        EXPECT_EQ(SNDAEMS_removesystem(), 0);
    }
}

// The 100 Hz server evaluates the modules of update mode 0, 10 ms a pass;
// those of mode 1 wait for event operations.
TEST_F(Aems, TheTimerEvaluatesTimerModulesTenMillisecondsAPass) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    VIVABANKWRITER w(7, 1);
    // Two modules alike except for their update mode, so any difference after the ticks comes from
    // the mode.
    for (int16_t mode : {0, 1}) {
        VIVAMODULE &m = w.module(static_cast<uint16_t>(1 + mode));
        m.mode = mode;
        m.add(1, AEMS_INPARAM, 0).connect(0, 2, 0);
        // The constant feeds input 1 of the delayed trigger, its delay of 100 ms; the parameter on
        // input 0 starts it.
        m.add(2, AEMS_CONSTANT, 0).i32(12, 100).connect(0, 2, 1);
        m.add(3, AEMS_DELAYTRIG, 2).i32(12, 1000);
    }
    ASSERT_EQ(addBank(w), 0);
    AEMSBANK *k = SNDAEMSI_bank(0);
    MODULEINSTANCE *inst[2];
    for (int32_t m = 0; m < 2; m++) {
        ASSERT_EQ(SNDAEMSI_createinstance(k, &k->modules[m], 0), 0);
        inst[m] = SNDAEMSI_findinstance(&k->modules[m], 0);
        AEMSI_state(inst[m], &k->modules[m], 0)->out = 1;
    }
    int32_t fired = 0, passes = 0;
    // The limit of 20 ends the loop even if the trigger does not fire. Stopping at the first
    // output of 1 keeps the number of passes for the check below.
    for (int32_t tick = 1; tick <= 20 && !fired; tick++) {
        SNDSYSI_100hzserver();
        passes = tick;
        fired = AEMSI_state(inst[0], &k->modules[0], 2)->out;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(passes, 11);  // the rising edge, then ten passes of 10 ms
    // An output of 0 would also be seen while the delay is still counting, so the elapsed time is
    // checked as well: one evaluation would have seen the rising edge and moved it off -1.
    EXPECT_EQ(AEMSI_getcomponentvalue(AEMSI_state(inst[1], &k->modules[1], 2), 0), 0);
    EXPECT_EQ(reinterpret_cast<AEMSDELAYTRIGSTATE *>(AEMSI_state(inst[1], &k->modules[1], 2))->elapsed, -1);  // still idle
}

}  // namespace
