/*
 * Checks the system language for combinations of region, console language and stored language id.
 * Each row writes its inputs to the variable store and the console settings before asking, so the
 * store is set up first and purged last.
 */
#include "ps2/src/sys/sysio.h"

#include <gtest/gtest.h>

#include "cmn/src/util/var.h"
#include "platform/scf/scf.h"
#include "tests/support/ramclass.h"

namespace {

struct LanguageCase {
    int32_t pal;
    int32_t console;
    int32_t languageId;  // -1: key not set
    int32_t expected;
};

TEST(SystemLanguage, RegionTablesAndKeptLanguageIds) {
    TESTRAM_init();
    ASSERT_EQ(VAR_init(750, 51200, 0), 1);
    const LanguageCase cases[] = {
        {1, SCF_GERMAN, -1, 3},    {1, SCF_DUTCH, -1, 7},     {1, SCF_PORTUGUESE, -1, 0},
        {1, SCF_FRENCH, -1, 2},    {1, SCF_SPANISH, -1, 5},   {1, SCF_ITALIAN, -1, 4},
        {1, SCF_ENGLISH, -1, 0},   {1, SCF_JAPANESE, -1, 0},  {0, SCF_SPANISH, -1, 5},
        {0, SCF_FRENCH, -1, 0},    {0, SCF_ENGLISH, -1, 0},   {0, SCF_GERMAN, -1, 0},
        {1, SCF_GERMAN, 11, 11},   {0, SCF_FRENCH, 12, 12},   {1, SCF_GERMAN, 13, 3},
        {1, SCF_DUTCH, 0, 7},
    };
    for (const LanguageCase &c : cases) {
        VAR_setInt("VIDEO_MODE", c.pal);
        // -1 is stored as 0, which leaves the choice to the console's language. Ids 11 and 12 are
        // returned as they are, while 13 is not kept.
        VAR_setInt("LANGUAGE_ID", c.languageId < 0 ? 0 : c.languageId);
        SCF_setlanguage(c.console);
        EXPECT_EQ(SYSIO_getSystemLanguage(), c.expected)
            << "pal " << c.pal << " console " << c.console << " id " << c.languageId;
    }
    SCF_setlanguage(-1);
    VAR_purge();
}

}  // namespace
