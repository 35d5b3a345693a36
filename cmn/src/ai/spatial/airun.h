// The attacking run patterns: the run table gRuns, the condition pool
// gRunSpace shared by every run, and the loader of the run file.  The run
// code of the computer ball carrier reads them; positions are stored for a
// team attacking -z, and relative runs are placed from the passer there.
#pragma once
#include <cstdint>

// One condition on the players around a run.
struct RUNSPACE {
    int32_t x;
    int32_t z;
    int32_t parameter; // open space: the radius that must hold no player
    int32_t kind;      // RUNSPACE_OPEN, _TEAMMATE, _OPPONENT; others are ignored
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
    int32_t locations[RUN_MAXLOCATIONS][4]; // the first is where the runner is sent
    int32_t unused[2];
    int32_t unused2;
    int32_t absolute;      // nonzero: pitch positions; zero: offsets from the passer
};
static_assert(sizeof(RUN) == 160);

extern RUN gRuns[RUN_MAX];
extern int32_t gNumRuns;
extern RUNSPACE gRunSpace[RUNSPACE_MAX];
extern int32_t gNumRunSpace;

// Empties the condition pool.
void RUN_init();
// Loads the run file into runs (RUN_MAX records) and the pool; the number of
// runs stored goes to count.  A missing file leaves the table empty.
void RUN_load(RUN *runs, int32_t *count, const char *file);
// The same from a file image of size bytes.  Runs are stored in file order
// until the image, the table or the pool runs out; a run with a bad location
// or condition count is stepped over.  The number stored.
int32_t RUN_loadImage(RUN *runs, const uint8_t *image, int32_t size);
// Removes condition index of the run, moving the later ones down; an index
// outside the run's conditions does nothing.
void RUN_deleteSpace(RUN *run, int32_t index);
void RUN_save();
