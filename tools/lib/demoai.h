// The demo data set's configuration of the match simulation, shared by the
// data-set maker and the tests and benchmarks that play the demo's match:
// the texts of "ai.ini" (the pitch, the computer's option switches and the
// tuning of every task), "aiprop.ini" (player properties) and "aidiff.ini"
// (difficulty values), read from the match's ini archive "ai.big"; and the
// members of the computer's tuning archive "aicpu.big" (the difficulty
// levels "cpudiff.ini" and "userdiff.ini", every team's tactics and the
// positioning data).
#pragma once
#include <vector>

#include "tools/lib/bigwriter.h"

extern const char DEMOAI_aiIni[];
extern const char DEMOAI_aiPropIni[];
extern const char DEMOAI_aiDiffIni[];
extern const char DEMOAI_cpuDiffIni[];
extern const char DEMOAI_userDiffIni[];

std::vector<BIGMEMBER> DEMOAI_cpuMembers();
