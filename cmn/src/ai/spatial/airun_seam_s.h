// The attacking run patterns: the run table gRuns and the condition pool
// gRunSpace shared by every run.  Positions are stored for a team attacking
// -z; relative runs are placed from the passer there.
//
// SEAM: stands in until the airun module provides it: the table is empty
// (no run file is loaded), so the computer starts no pattern runs; tests
// fill it directly.
#pragma once
#include <cstdint>

// One condition on the players around a run.
struct RUNSPACE {
    int32_t x;
    int32_t z;
    int32_t parameter;  // open space: the radius that must hold no player
    int32_t kind;       // RUNSPACE_OPEN, _TEAMMATE, _OPPONENT; others are ignored
};
static_assert(sizeof(RUNSPACE) == 16);

enum { RUNSPACE_OPEN = 2, RUNSPACE_TEAMMATE = 3, RUNSPACE_OPPONENT = 4 };

enum { RUN_MAX = 10, RUN_MAXLOCATIONS = 5, RUNSPACE_MAX = 100 };

struct RUN {
    char name[20];
    int32_t passerPos[4];  // x, z, two more words
    int32_t runnerPos[4];  // x, z, two more words
    int32_t numConditions;
    RUNSPACE *conditions;  // the run's first entry of gRunSpace
    int32_t numLocations;
    int32_t locations[RUN_MAXLOCATIONS][4];  // the first is where the runner is sent
    int32_t unused[2];
    int32_t unused2;
    int32_t absolute;  // nonzero: pitch positions; zero: offsets from the passer
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(RUN) == 160);
#endif

extern RUN gRuns[RUN_MAX];
extern int32_t gNumRuns;
extern RUNSPACE gRunSpace[RUNSPACE_MAX];
extern int32_t gNumRunSpace;
