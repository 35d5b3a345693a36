// The database language and the competition memory started as the front end
// starts them, on the database the fake loader serves: the options reset
// (text language 0), the database strings and reset image, an empty season
// and its save block.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/lang/dblang.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzsave.h"
#include "cmn/src/tm/vztm.h"

inline void TMTEST_startCompetitionMemory() {
    OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
    OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), 0);
    dbLanguageInfo.initialised = 0;
    DBLANG_InitDBLanguage();
    DBLANG_SetDBLanguage(0);
    DBLANG_loadInitialSettings();
    DBLANG_initializeDBReset();
    std::memset(&gSeason, 0, sizeof gSeason);
    ASSERT_EQ(VZTM_initTournamentMemory(), 1);
    VZSAVE_alloc();
}
