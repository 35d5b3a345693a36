// The front end's default match options.
#include "cmn/src/fescrn/fedebug.h"

#include <gtest/gtest.h>

#include "cmn/src/options/options.h"

namespace {

TEST(FeDebugDefaults, WriteTheFriendlyDefaultsIntoTheActiveOptions) {
    OPTIONS_init();
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    OPTIONS_setHalfLength(o, 4);
    OPTIONS_setDifficultyLevel(o, 3);
    OPTIONS_setInternalGameMode(o, 10);
    OPTIONS_setRefereeStrictnessValue(o, 9);
    OPTIONS_setInternalDerby(o, 1);
    FEDEBUG_setDefaultFEOptions();
    const struct {
        int32_t (*get)(const GAMEOPTIONS *);
        int32_t value;
    } fields[] = {
        {OPTIONS_getInternalPitchType, 1},     {OPTIONS_getInternalTieMode, 3},
        {OPTIONS_getInternalPreFabLeague, 21}, {OPTIONS_getInternalPreFabCup, 5},
        {OPTIONS_getInternalRoundType, 9},     {OPTIONS_getInternalLeg, 3},
        {OPTIONS_getInternalDerby, 0},         {OPTIONS_getCinemas, 1},
        {OPTIONS_getAutoReplay, 0},            {OPTIONS_getDifficultyLevel, 1},
        {OPTIONS_getInternalGameMode, 2},      {OPTIONS_getRefereeStrictnessValue, 5},
        {OPTIONS_getTimeOfDay, 1},             {OPTIONS_getHalfLength, 0},
        {OPTIONS_getSubstitutions, 0},         {OPTIONS_getInjuries, 1},
    };
    for (const auto &f : fields) EXPECT_EQ(f.get(o), f.value);
}

}  // namespace
