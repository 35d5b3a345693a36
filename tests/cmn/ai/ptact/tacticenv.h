// Test support for the computer carrier's tactics: the region fixture with
// the tactics reset, both sides' option values loaded from a small table,
// the option switches set by name, archive images of INI members and the
// demo's tactics.
#pragma once
#include <string>
#include <vector>

#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/spatial/spatialfixture.h"
#include "tests/cmn/calllogview.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/demotactics.h"

class TacticEnv : public SpatialFixture {
protected:
    static constexpr int32_t MAX = 1000;

    void SetUp() override {
        SpatialFixture::SetUp();
        TACTIC_reset();
        Team[0].dbTeamId = 1318;
        Team[1].dbTeamId = 1335;
        VAR_setInt("MAX_OPTION_VALUE", MAX);
        VAR_setInt("OPTION_VALUE_MIN_LOB_PASS_DIST", 960);
        VAR_setInt("OPTION_VALUE_MIN_PASS_DIST", 240);
        VAR_setInt("OPTION_VALUE_MAX_PASS_DIST", 1680);
        TACTIC_readOptionValues(0);
        TACTIC_readOptionValues(1);
        CALLLOG_clear();
    }

    static void switches(int32_t on) {
        for (const char *k : {"CPULOBPASS", "CPUTHROUGHPASSES", "CPUCLEARANCE", "CPUSHOTS", "CPUCROSS", "CPUWALLPASS",
                              "CPUKEEPAWAY", "CPUDRIBBLE"})
            VAR_setInt(k, on);
    }

    // Both sides play the demo's tactics: its percentages and option values.
    static void demoTactics() {
        const std::vector<uint8_t> image = archive(DEMOTACTICS_members());
        for (int32_t side = 0; side < 2; ++side) {
            TACTIC_loadImage(image.data(), static_cast<int32_t>(image.size()), side, Team[side].dbTeamId);
            TACTIC_readOptionValues(side);
        }
    }

    // Everyone apart, each side down one touchline at the -z end, and both
    // sides on the demo's tactics.
    static void spread() {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
                place(player(side, i), side == 0 ? -1700 : 1700, -(2700 - 25 * i));
        demoTactics();
    }

    static BIGMEMBER member(const std::string &name, const std::string &text) {
        return BIGMEMBER{name, std::vector<uint8_t>(text.begin(), text.end())};
    }
    static std::vector<uint8_t> archive(const std::vector<BIGMEMBER> &members) {
        std::vector<uint8_t> image;
        EXPECT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, image), 1);
        return image;
    }
};
