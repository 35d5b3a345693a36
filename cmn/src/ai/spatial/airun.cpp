// The run table and its loader (see airun.h).
#include "cmn/src/ai/spatial/airun.h"

#include <cstring>

#include "core/lebytes.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

// Turns a little-endian run file into records of the run table, whose conditions sit one run after
// another in a shared pool. RUN_load fetches the file and RUN_loadImage checks and copies it. The
// pool count only grows while loading, so RUN_init must come before a reload that should start
// from an empty pool.
RUN gRuns[RUN_MAX];
int32_t gNumRuns;
RUNSPACE gRunSpace[RUNSPACE_MAX];
int32_t gNumRunSpace;

namespace {

// The file: a 6-byte version text, the u32 run count, then the runs.  Each
// run is a 76-byte head, its locations and its conditions, 16 bytes each.
constexpr int32_t COUNT_AT = 6;
constexpr int32_t RUNS_AT = 10;
constexpr int32_t HEAD = 76;
constexpr int32_t ENTRY = 16;

int32_t word(const uint8_t *p) { return static_cast<int32_t>(LE_read32(p)); }

void words(int32_t *out, const uint8_t *p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) out[i] = word(p + 4 * i);
}

// The head's fields as the file places them.
void readHead(RUN *run, const uint8_t *p) {
    *run = RUN{};
    run->absolute = word(p);
    words(run->passerPos, p + 4, 4);
    run->unused2 = word(p + 20);
    std::memcpy(run->name, p + 24, sizeof run->name);
    run->numLocations = word(p + 44);
    run->numConditions = word(p + 48);
    // The two words are stored in the opposite order to the array.
    run->unused[1] = word(p + 52);
    run->unused[0] = word(p + 56);
    words(run->runnerPos, p + 60, 4);
}

} // namespace

// Only the count is reset. Runs loaded before still point into the pool, and the next load
// overwrites their conditions.
void RUN_init() { gNumRunSpace = 0; }

int32_t RUN_loadImage(RUN *runs, const uint8_t *image, int32_t size) {
    if (!image || size < RUNS_AT) {
        if (image) PRINT_alert("RUN: a %d-byte run file holds no run count\n", static_cast<int>(size));
        return 0;
    }
    const int32_t count = word(image + COUNT_AT);
    int32_t stored = 0;
    int32_t at = RUNS_AT;
    for (int32_t i = 0; i < count; ++i) {
        if (stored == RUN_MAX) {
            PRINT_alert("RUN: the file holds %d runs; only the first %d are kept\n", static_cast<int>(count), RUN_MAX);
            break;
        }
        if (size - at < HEAD) {
            PRINT_alert("RUN: run %d is cut short by the end of the file\n", static_cast<int>(i));
            break;
        }
        RUN run;
        readHead(&run, image + at);
        const int32_t l = run.numLocations;
        const int32_t c = run.numConditions;
        // Both counts bounded by what is left, so the sizes below cannot wrap.
        const int32_t left = (size - at - HEAD) / ENTRY;
        // Subtracting l first keeps the test free of overflow. With 40 bytes behind the head, left
        // is 2, so 1 location and 2 conditions are refused because 2 > 1.
        if (l < 0 || c < 0 || l > left || c > left - l) {
            PRINT_alert("RUN: run %d (%d locations, %d conditions) does not fit in the file\n", static_cast<int>(i),
                        static_cast<int>(l), static_cast<int>(c));
            break;
        }
        const int32_t next = at + HEAD + ENTRY * (l + c);
        if (l > RUN_MAXLOCATIONS) {
            PRINT_alert("RUN: run %d has %d locations, more than %d; it is skipped\n", static_cast<int>(i), static_cast<int>(l),
                        RUN_MAXLOCATIONS);
            // The run's size is known to fit, so the loop can go on behind it; it uses neither a
            // table record nor pool entries.
            at = next;
            continue;
        }
        if (c > RUNSPACE_MAX - gNumRunSpace) {
            PRINT_alert("RUN: run %d needs %d conditions, the pool has %d left\n", static_cast<int>(i), static_cast<int>(c),
                        static_cast<int>(RUNSPACE_MAX - gNumRunSpace));
            break;
        }
        for (int32_t k = 0; k < l; ++k) words(run.locations[k], image + at + HEAD + ENTRY * k, 4);
        // The file holds no pointer, so it is set here to the first free pool entry. The pool
        // count moves on after the copy, which keeps each run's conditions contiguous.
        run.conditions = gRunSpace + gNumRunSpace;
        for (int32_t k = 0; k < c; ++k) {
            const uint8_t *p = image + at + HEAD + ENTRY * (l + k);
            run.conditions[k] = RUNSPACE{word(p), word(p + 4), word(p + 8), word(p + 12)};
        }
        gNumRunSpace += c;
        runs[stored++] = run;
        at = next;
    }
    return stored;
}

void RUN_load(RUN *runs, int32_t *count, const char *file) {
    int32_t size = 0;
    void *image = VMFILE_loadSize(file, 0x100, &size);
    *count = image ? RUN_loadImage(runs, static_cast<const uint8_t *>(image), size) : 0;
    // The runs and conditions are copies, so nothing refers to the image any more.
    VMFILE_unload(image);
}

// Deleting index 1 of 3 moves entry 2 down and leaves a count of 2. The freed pool entry is not
// handed back, as gNumRunSpace is unchanged, and other runs' conditions stay where they are.
void RUN_deleteSpace(RUN *run, int32_t index) {
    if (index < 0 || index >= run->numConditions) return;
    for (int32_t i = index; i + 1 < run->numConditions; ++i) run->conditions[i] = run->conditions[i + 1];
    run->numConditions--;
}

void RUN_save() {}
