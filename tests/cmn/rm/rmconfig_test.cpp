// The render configuration: the default file first, the platform file over
// it; the table of change callbacks.
#include "cmn/src/rm/rmconfig.h"

#include "tests/cmn/rm/rmfixture.h"
#include "tests/support/inibuilder.h"

namespace {

using rmtest::writeFile;

class RmConfig : public rmtest::Fixture {};

TEST_F(RmConfig, ThePlatformFileOverridesTheDefaultsKeyByKey) {
    writeFile("data/cmn/cfg_def.ini", INIBUILDER()
                                          .section("RMCONFIG_DATA")
                                          .key("SKY_RENDER", 1)
                                          .key("TRACK_RENDER", 1)
                                          .key("RMRAIN_DEPTH", 3.5)
                                          .text());
    // TRACK_RENDER is in both files with different values, so the result shows which file was read
    // last.
    writeFile("data/cmn/cfg_ps2.ini",
              INIBUILDER().section("RMCONFIG_DATA").key("TRACK_RENDER", 0).key("SCREENGRAB_SIZE", 128).text());
    RMCONFIG_init();
    EXPECT_EQ(RMCONFIG_getCurrentSKU(), RMCONFIG_SKU_PS2);
    static const struct {
        const char *key;
        int32_t value;
    } cases[] = {
        {"RMCONFIG_DATA/SKY_RENDER", 1},         // only in the defaults
        {"RMCONFIG_DATA/TRACK_RENDER", 0},       // in both: the platform's
        {"RMCONFIG_DATA/SCREENGRAB_SIZE", 128},  // only in the platform file
        {"RMCONFIG_DATA/CROWD_RENDER", 0},       // in neither: off
    };
    // A key that is in neither file reads as 0, so a missing switch counts as off.
    for (const auto &c : cases) EXPECT_EQ(VAR_getInt(c.key), c.value) << c.key;
    EXPECT_FLOAT_EQ(VAR_getFloat("RMCONFIG_DATA/RMRAIN_DEPTH"), 3.5f);
}

// Callbacks take no argument, so they can only report through globals. The test clears the
// counters before using them.
int32_t calls[3];
void cbA() { calls[0]++; }
void cbB() { calls[1]++; }
void cbC() { calls[2]++; }

TEST_F(RmConfig, CallbacksAreKeptOnceEachAndRunWhenTheSettingChanges) {
    writeFile("data/cmn/cfg_def.ini", INIBUILDER().section("RMCONFIG_DATA").key("SKY_RENDER", 1).text());
    RMCONFIG_init();
    for (int32_t &c : calls) c = 0;
    EXPECT_NE(RMCONFIG_registerCB(cbA), 0);
    EXPECT_NE(RMCONFIG_registerCB(cbA), 0);  // kept once
    EXPECT_NE(RMCONFIG_registerCB(cbB), 0);
    EXPECT_EQ(RMCONFIG_registerCB(nullptr), 0);
    // RMCONFIG_init has already selected this setting, so no change takes place and no callback
    // runs.
    RMCONFIG_setCurrentSKU(RMCONFIG_SKU_PS2);  // the same setting: nothing
    EXPECT_EQ(calls[0], 0);
    RMCONFIG_setCurrentSKU(RMCONFIG_SKU_DEFAULT);
    // One call, although cbA was registered twice: the repeat was accepted but added no second
    // entry.
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(RMCONFIG_getCurrentSKU(), RMCONFIG_SKU_DEFAULT);
    // RMCONFIG_SKUS is one past the last valid setting, and the current one must survive it.
    RMCONFIG_setCurrentSKU(RMCONFIG_SKUS);  // no such setting
    EXPECT_EQ(RMCONFIG_getCurrentSKU(), RMCONFIG_SKU_DEFAULT);
    RMCONFIG_removeAllCB();
    // This is a real change again, so an unchanged counter proves that the table was emptied.
    RMCONFIG_setCurrentSKU(RMCONFIG_SKU_PS2);
    EXPECT_EQ(calls[0], 1);
}

// Distinct functions to fill the table: one per template argument.
template <int N>
void numbered() {}
// The fold registers numbered<0>, numbered<1> and so on, in that order, and counts the accepted
// ones. Each instantiation has its own address, so none is taken for a repeat.
template <int... N>
int32_t registerAll(std::integer_sequence<int, N...>) {
    int32_t accepted = 0;
    ((accepted += RMCONFIG_registerCB(numbered<N>) != 0), ...);
    return accepted;
}

TEST_F(RmConfig, TheThirtyThirdDistinctCallbackIsRefused) {
    // The table outlives a single test, so it is emptied first; an entry left behind would take
    // one of the places counted below.
    RMCONFIG_removeAllCB();
    EXPECT_EQ(registerAll(std::make_integer_sequence<int, RMCONFIG_CALLBACKS>()), RMCONFIG_CALLBACKS);
    EXPECT_EQ(RMCONFIG_registerCB(cbC), 0);
    RMCONFIG_removeAllCB();
    // The callback refused a moment ago is accepted now, so the refusal came from the full table
    // and not from the function.
    EXPECT_NE(RMCONFIG_registerCB(cbC), 0);
    RMCONFIG_removeAllCB();
}

}  // namespace
