// Test support: the demo data set's match configuration for the headless
// runner, as the demo plays it: its "ai.ini" (the computer's option
// switches and the tuning of every task), "aimain.ini", player properties
// and difficulty values, the match rules of the front end's default options
// (the demo's difficulty level, referee strictness, bookings, offsides and
// injuries), the computer's tuning archive (difficulty levels, every team's
// tactics, positioning) and the stadium's boards, with the match's
// subscriptions so that the rules and the presentation run its periods.
// Shared by the whole-match tests and the match benchmarks.
#pragma once
#include <cstdint>
#include <string>

#include "tests/support/simrunner.h"
#include "tools/lib/demoai.h"
#include "tools/lib/demoaimain.h"
#include "tools/lib/democollid.h"

// Half-length indices of the options: the demo's two minutes, a match's 45.
enum { DEMOCONFIG_DEMOHALVES = 0, DEMOCONFIG_FULLHALVES = 6 };

// The demo's configuration, with extraAiIni appended to its "ai.ini" (keys
// the demo leaves unset, such as the soak setting's).
inline SIMCONFIG DEMOCONFIG_sim(int32_t halfLength = DEMOCONFIG_DEMOHALVES, const std::string &extraAiIni = "") {
    SIMCONFIG config;
    config.aiIni = std::string(DEMOAI_aiIni) + extraAiIni;
    config.aiMainIni = DEMOAIMAIN_ini;
    config.aiPropIni = DEMOAI_aiPropIni;
    config.aiDiffIni = DEMOAI_aiDiffIni;
    config.cpuArchive = DEMOAI_cpuMembers();
    config.stadium = DEMOCOLLID_boards(3552, 5520);
    config.frontEndRules = true;
    config.halfLength = halfLength;
    config.matchEvents = true;
    return config;
}
