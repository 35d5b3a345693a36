// Model variable iterators over a model's variable table, the pool's limit,
// and the render layer's memory report.
#include "lib/sgr/sgr_var.h"

#include <string>
#include <vector>

#include "core/calllog.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

// A variable table of one group laid out as the graphics library keeps it:
// two words (a non-zero group word, the record count), the 16-byte records,
// then a zero word ending the groups.
struct Vars {
    uint32_t head = 0;  // the word before the first group
    uint32_t group = 1, count = 0;
    VEXO::Model::Variable v[4] = {};
    uint32_t end = 0;
    float data[4][4] = {};
};

class SgrVar : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        const char *names[] = {"_all_ads0", "_all_ads1", "_all_ads2", "_all_rim"};
        const uint16_t flags[] = {1, 0, 1, 1};  // the second is not modifiable
        for (int32_t i = 0; i < 4; ++i) vars.v[i] = {names[i], 4, flags[i], 16, reinterpret_cast<uint8_t *>(vars.data[i])};
        vars.count = 4;
        gpu.mpMorphGroups = &vars.head;
        model.model = &gpu;
        sgrvar_clearAll();
    }
    Vars vars;
    VEXO::Model gpu;
    SGR_Model model = {};
};

TEST_F(SgrVar, IteratorWalksTheNamesThatBeginWithTheTextAndStopsAtANonModifiableOne) {
    SGR_VEXOIter *it = SGR_createVEXOVar(&model, "_all_ads");
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(gnNumVEXOVars, 1);
    EXPECT_EQ(SGR_VEXOIterGetNext(it), vars.data[0]);
    EXPECT_EQ(SGR_VEXOIterGetNext(it), nullptr);  // not modifiable: null, yet it moves on
    EXPECT_EQ(SGR_VEXOIterGetNext(it), vars.data[2]);
    EXPECT_EQ(SGR_VEXOIterGetNext(it), nullptr);  // the end ("_all_rim" is not in the range)
    EXPECT_EQ(SGR_VEXOIterGetFirst(it), vars.data[0]);  // back to the start
    EXPECT_EQ(SGR_VEXOIterGetFirst(nullptr), nullptr);
    EXPECT_EQ(SGR_VEXOIterGetNext(nullptr), nullptr);

    // A name no variable begins with: the warning once, null, no record.
    SGRD_clearconsole();
    EXPECT_EQ(SGR_createVEXOVar(&model, "_all_flag"), nullptr);
    EXPECT_EQ(gnNumVEXOVars, 1);
    int32_t warnings = 0;
    for (int32_t i = 0; i < SGRD_consolecount(); ++i)
        warnings += std::strstr(SGRD_getconsole(i), "couldn't VEXO variable '_all_flag'") != nullptr;
    EXPECT_EQ(warnings, 1);

    SGR_deleteAllObjects();
    EXPECT_EQ(gnNumVEXOVars, 0);
    EXPECT_EQ(gaVEXOVarPool[0].first, nullptr);
}

TEST_F(SgrVar, TheSixtyFifthIteratorIsRefused) {
    for (int32_t i = 0; i < SGR_MAX_VEXOVARS; ++i) ASSERT_NE(SGR_createVEXOVar(&model, "_all_rim"), nullptr) << i;
    SGRD_clearconsole();
    EXPECT_EQ(SGR_createVEXOVar(&model, "_all_rim"), nullptr);
    EXPECT_EQ(gnNumVEXOVars, SGR_MAX_VEXOVARS);
    EXPECT_TRUE(warned("warning: no free variable iterator for '_all_rim'"));
}

TEST_F(SgrVar, MemoryReportSummaryAndDetailLines) {
    // The console keeps the newest 16 lines: the report's last sections,
    // from the pools to the totals, the same with and without the detail
    // lines of the sections before them.
    for (int32_t verbose : {0, 1}) {
        SCOPED_TRACE(verbose);
        SGRD_clearconsole();
        SGRD_printMetrics(verbose);
        ASSERT_EQ(SGRD_consolecount(), SGRD_LINES);
        std::vector<std::string> lines;  // oldest first
        for (int32_t i = 0; i < SGRD_LINES; ++i) lines.push_back(SGRD_getconsole(i));
        const std::vector<std::string> shape = {
            "-- SGR --------", "Object Pool: 0/120, ", "Loader Pool: 1/256, ", "Model Pool: 0/512, ",
            "Texture Pool: 0/225, ", "Texture Object Pool: 0/200, ", "Anim Texture Pool: 0/64, ",
            "VEXO Var Pool: 0/64, ", "DMA Buffer Size: ", "DMA Perf Size: ", "Texture Buffer Size: ", "Total: ",
            "", "-- Totals --------", "Total memory used/allocated: ", ""};
        for (size_t i = 0; i < shape.size(); ++i) EXPECT_EQ(lines[i].rfind(shape[i], 0), 0u) << lines[i];
        EXPECT_NE(lines[SGRD_LINES - 2].find(" MB/"), std::string::npos);
    }
    // With the console showing every message at once, each line runs a
    // frame: the detail lines (one per loader here) come only when verbose.
    const int32_t flags = SGRD_getConsoleFlags();
    SGRD_setConsoleFlags(3);
    int32_t frames[2];
    for (int32_t verbose : {0, 1}) {
        CALLLOG_clear();
        SGRD_printMetrics(verbose);
        frames[verbose] = CALLLOG_countOf("SGR_beginFrame(1)");
    }
    SGRD_setConsoleFlags(flags);
    EXPECT_EQ(frames[1] - frames[0], gnNumLoaders);
    EXPECT_GT(frames[0], 0);
}
}  // namespace
