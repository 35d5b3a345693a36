// The ball tables (see balltables.h).
#include "cmn/src/ai/ball/balltables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballgoal.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"
#include "core/file.h"
#include "core/intmath.h"
#include "core/mem.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

// Holds the flight tables and fills them, either from a stored image or by running the ball model.
// BALL_calculateTables chooses the source; a computed set consists of two small simulations that
// step a test ball directly and the pass tables, which launch the global Ball again and again and
// read its forecast. Those test kicks overwrite Ball's position and forecast, so a rebuild must
// not run while a flight in progress still matters. BALL_calcTargetTime then answers from the
// distance table alone.
BALLTABLES BallTables;

namespace {

constexpr int32_t ONE = 0x10000;
constexpr const char *IMAGE = "data/cmn/be/balltab.bin";
bool areBallTablesLoaded;

// Loads the image into BallTables: 1 when the file holds exactly one image.
bool loadImage() {
    int32_t size = 0;
    void *image = VMFILE_loadSize(IMAGE, 0x100, &size);
    if (!image) return false;
    // The bytes are copied unparsed over the struct, so a file of another size cannot be used even
    // in part.
    const bool whole = size == BALLTABLES_BYTES;
    if (whole) MEM_copy(&BallTables, image, BALLTABLES_BYTES);
    else PRINT_alert("BALL: %s holds %d bytes, not a %d-byte table image; the tables are computed\n", IMAGE,
                     static_cast<int>(size), static_cast<int>(BALLTABLES_BYTES));
    // Reached on both outcomes, after the copy or the alert, so the loaded buffer is released
    // either way.
    VMFILE_unload(image);
    return whole;
}

void compute() {
    BALL_calculateDistanceTable();
    BALL_calculateOffsetTable(Ball.airResXZFixed, 0xF9DB, 0x2710);
    BALL_calcPassTables();
}

// A developer's copy of a rebuilt image, never into the data tree.
void saveImage() {
    const char *folder = VARTEXT_get("BALL_TABLES_OUTPUT_FOLDER", VARTEXT_TEXT, nullptr);
    if (!folder || !*folder) return;
    char name[256];
    std::snprintf(name, sizeof name, "%s/balltab.bin", folder);
    FILE_save(name, &BallTables, BALLTABLES_BYTES);
}

}  // namespace

void BALL_calculateTables() {
    // Runs before the choice of source, so the collision values are refreshed even when the tables
    // come from the image or are already in place.
    BALL_precalcCollisionValues();
    const int32_t rebuild = VAR_getInt("REBUILD_BALL_TABLES");
    // A missing variable means a rebuild, whatever value the read returned; only a present one at
    // 0 or less selects the image.
    if (VAR_exists("REBUILD_BALL_TABLES") && rebuild <= 0) {
        if (areBallTablesLoaded) return;
        if (loadImage()) {
            areBallTablesLoaded = true;
            return;
        }
        // The loaded flag stays false here, so the next call tries the file again.
        compute();
        return;
    }
    compute();
    if (rebuild >= 2) saveImage();
}

void BALL_calculateTablesAirRes() {}
void BALL_calculateTablesGravity() {}
void BALL_forgetLoadedTables() { areBallTablesLoaded = false; }

void BALL_calculateDistanceTable() {
    const int32_t a = Ball.airResXZFixed;
    int32_t p[2] = {0, 0}, v[2] = {0, 100 * ONE};
    BallTables.distance[0] = 0xFFFF;
    for (int32_t t = 1; t < BALLTABLE_TICKS; ++t) {
        for (int32_t i = 0; i < 2; ++i) {
            // The ball moves before drag acts, so the first tick covers the full 100 units.
            p[i] += v[i];
            v[i] -= fixmul(a, v[i]);
        }
        const int32_t d = inthypot(p[0] >> 16, p[1] >> 16);
        // Without drag, tick 2 would give 100 / 200 = 0.5, stored as 32768. Tick 1 gives 1.0,
        // which is 65536 and one too large for the 16-bit entry, hence the cap.
        const int32_t e = d > 0 ? fixeddiv(100 * ONE, d * ONE) : 0xFFFF;
        BallTables.distance[t] = static_cast<uint16_t>(e > 0xFFFF ? 0xFFFF : e);
    }
}

void BALL_calculateOffsetTable(int32_t a, int32_t decay, int32_t curl) {
    int32_t px = 0, pz = 0, vx = 0, vz = 4 * ONE, s = -1000;
    BallTables.offset[0] = 0;
    for (int32_t t = 1; t < BALLTABLE_TICKS; ++t) {
        px += vx, pz += vz;
        vx -= fixmul(a, vx);
        vz -= fixmul(a, vz);
        if (s != 0) {
            // Drag comes first, then the sideways push, and the next line already uses the new vx;
            // another order gives other table values. Ignoring drag, the first push is -1000 times
            // 4.0 = -4000, times 0x2710 about -610 in 16.16.
            vx += fixmul(fixmul(s, vz), curl);
            vz -= fixmul(fixmul(s, vx), curl);
            s = fixmul(s, decay);
        }
        // The test spin is -1000, so dividing by it gives the angle per unit of spin with the sign
        // turned round. Entry 1 is still on the straight line, because the first move precedes any
        // push.
        BallTables.offset[t] = static_cast<uint16_t>(fixeddiv(fixedatan(px, pz), -1000));
    }
}

int32_t BALL_testKick(int32_t launch, int32_t spin, int32_t mode, int32_t parameter) {
    const int32_t origin[3] = {0, 0, 0};
    BALL_resetPosition(origin, 0, 0);
    // Starts a new forecast in the global Ball, and positionAt() reads from it. A table entry must
    // therefore be filled before the next test kick replaces the flight.
    BALL_forecastInitiateMotion(&Ball.forecast, 16 * ONE, launch, 0, spin, BALLFORECAST_RECORDS, -1025);
    const BALLFORECAST &fc = Ball.forecast;
    if (mode == 0) return fc.firstRollOffset + parameter;
    if (mode == 1) return parameter >= 0 && parameter < fc.bounceCount ? fc.bounceList[parameter] : -1;
    return -1;
}

namespace {

// The forecast's 16.16 position at offset o; false when it has no record
// there.
bool positionAt(int32_t o, int32_t *pos) {
    // BALL_getIndexInfoFixed does not check that an offset has been computed, so the limit is
    // applied here.
    if (o < 0 || o >= Ball.forecast.nextOffset || o >= BALLFORECAST_RECORDS) return false;
    int32_t delta;
    uint32_t flags;
    return BALL_getIndexInfoFixed(o, pos, &delta, &flags) == 1;
}

void fillTable(BALLPASSENTRY *table, int32_t r, int32_t launch) {
    BALLPASSENTRY &e = table[r];
    e.key = r;
    e.launch = launch;
    int32_t pos[3];
    // Without a record the entry keeps its key and launch speed, and straight stays at the 0 from
    // the clearing.
    if (positionAt(r, pos)) e.straight = pos[0] >> 16;
}

void fillTableSpin(BALLPASSENTRY *table, int32_t key) {
    int32_t pos[3];
    if (!positionAt(key, pos)) return;
    table[key].curled = inthypot(pos[0] >> 16, pos[2] >> 16);
    table[key].curlAngle = intatan(pos[2] >> 16, pos[0] >> 16);
}

void calcPassTable(BALLPASSENTRY *table, int32_t first, int32_t last, int32_t step, int32_t spin, int32_t mode,
                   int32_t parameter) {
    std::memset(table, 0, sizeof(BALLPASSENTRY) * BALLTABLE_PASSENTRIES);
    for (int32_t i = 0; i < BALLTABLE_PASSENTRIES; ++i) table[i].key = -1;
    int32_t highest = -1;
    for (int32_t v = first; v <= last; v += step) {
        const int32_t r = BALL_testKick(v, 0, mode, parameter);
        if (r >= BALLTABLE_PASSENTRIES) break;
        // Only a later tick than any so far is recorded, so the lowest launch speed tried that
        // reaches a tick keeps it. A result of -1 never passes.
        if (r > highest) {
            fillTable(table, r, v);
            highest = r;
        }
    }
    // Gaps after a recorded entry take its launch speed at their own tick.
    const int32_t end = mode == 0 ? BALLTABLE_PASSENTRIES - 1 : highest;
    for (int32_t i = 0; i <= end; ++i) {
        if (table[i].key < 0) continue;
        int32_t j = i + 1;
        if (j > end || table[j].key >= 0) continue;
        const int32_t launch = table[i].launch;
        // The forecast in Ball belongs to a later kick by now, so this launch is flown again. With
        // entries at 40 and 43, ticks 41 and 42 take the speed of 40 and their own x.
        BALL_testKick(launch, 0, mode, parameter);
        for (; j <= end && table[j].key < 0; ++j) fillTable(table, j, launch);
        i = j - 1;
    }
    // The curled flights: one test kick per launch speed serves every entry
    // that shares it.
    int32_t kicked = -1;
    bool any = false;
    for (int32_t i = 0; i < BALLTABLE_PASSENTRIES; ++i) {
        if (table[i].key < 0) continue;
        if (!any || table[i].launch != kicked) {
            BALL_testKick(table[i].launch, spin, mode, parameter);
            kicked = table[i].launch;
            any = true;
        }
        fillTableSpin(table, table[i].key);
    }
}

}  // namespace

void BALL_calcPassTables() {
    // The parameter 7 puts each key seven ticks after the ball starts rolling.
    calcPassTable(BallTables.pass[0], 6553, 8 * ONE, 3276, -9000, 0, 7);
    const int32_t top = static_cast<int32_t>(VAR_getFloat("PRETTY_LOB_MAX_Y_VELOCITY") * 65536.0f);
    // A top below 1.0 allows no kick and leaves these tables empty.
    for (int32_t n = 0; n < 4; ++n) calcPassTable(BallTables.pass[1 + n], ONE, top, 6553, -9000, 1, n);
}

int32_t BALL_calcTargetTime(int32_t distance, int32_t speed) {
    // A kick to the ball's own spot takes the shortest flight.
    if (distance == 0) return 1;
    const uint16_t *d = BallTables.distance;
    // Distance covered is taken as proportional to launch speed, so speed / distance can be
    // compared with the table's 100 / distance. Speed 10.0 over 100.0 gives 0.1, the entry of the
    // tick at which the test ball has covered 1000 units.
    const int32_t q = fixeddiv(speed, distance);
    // These two exits also keep the search inside 1 to 479: mid can pass neither end, since that
    // needs a q beyond the end entries.
    if (q > d[1]) return 1;
    if (q < d[479]) return 479;
    int32_t low = 1, high = 479, best = 479, bestDiff = 0x0FFFFFFF;
    for (;;) {
        // The entries fall as ticks rise, so an entry above q sends the search to later ticks. The
        // span is taken before the bounds move, which lets the final candidate be compared as
        // well.
        const int32_t span = high - low;
        const int32_t mid = low + ((high - low) >> 1);
        const int32_t e = d[mid], diff = std::abs(e - q);
        if (diff < bestDiff) best = mid, bestDiff = diff;
        if (e > q) low = mid + 1;
        else if (e < q) high = mid - 1;
        else break;
        if (span <= 0) break;
    }
    return best;
}
