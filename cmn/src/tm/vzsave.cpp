// The competition save block; see vzsave.h.
#include "cmn/src/tm/vzsave.h"

#include <cstring>

#include "cmn/src/tm/tourn/tourn.h"
#include "core/calllog.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// Owned by this file: VZSAVE_alloc creates it and VZSAVE_purge frees it. Other code reaches it
// through VZSAVE_getSaveFile.
uint8_t *saveFile;
// Index of the next result to hand out; it counts up.
int32_t resultCursor;
// Number of extra-time records still to hand out; it counts down, so the next one is at otCursor -
// 1.
int32_t otCursor;

// Writes byte by byte, low byte first, so the image is the same on any host and p needs no
// alignment: 0x1234 becomes 34 12.
void put16(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Without a block both counts read as 0, so the restore functions find nothing to give.
int32_t resultCount() { return saveFile ? static_cast<int32_t>(LE_read16(saveFile + VZSAVE_RESULTCOUNTAT)) : 0; }
int32_t otCount() { return saveFile ? saveFile[VZSAVE_OTCOUNTAT] : 0; }

}  // namespace

void VZSAVE_alloc() {
    CALLLOG_add("VZSAVE_alloc");
    if (!saveFile) saveFile = static_cast<uint8_t *>(MEM_alloc("saveFile", VZSAVE_ALLOCBYTES, 0x500));
    if (!saveFile) {
        PRINT_alert("save block: no memory for the competition save block\n");
        return;
    }
    // This also runs for a block that was there before, so a second call wipes the stored script,
    // statistics and init data along with the counts.
    std::memset(saveFile, 0, VZSAVE_ALLOCBYTES);
    resultCursor = otCursor = 0;
}

void VZSAVE_purge() {
    CALLLOG_add("VZSAVE_purge");
    if (saveFile) MEM_free(saveFile);
    saveFile = nullptr;
    resultCursor = otCursor = 0;
}

// The pointer is good only until VZSAVE_purge, so callers fetch it anew and test it for null.
uint8_t *VZSAVE_getSaveFile() { return saveFile; }
void VZSAVE_swapOut() {}
void VZSAVE_swapIn() {}

void VZSAVE_storeInitData(const TMINITDATA *data) {
    if (!saveFile || !data) return;
    uint8_t *p = saveFile + VZSAVE_INITAT;
    // Bytes 1, 34 and 35 of the record are not written below and stay 0 through this. The team ids
    // fill 2 to 17, the states 18 to 33 and the six seeds 36 to 59.
    std::memset(p, 0, VZSAVE_INITBYTES);
    p[0] = data->userTeamCount;
    for (int32_t i = 0; i < TOURN_USERTEAMS; i++) {
        put16(p + 2 + 2 * i, data->userTeamIds[i]);
        put16(p + 18 + 2 * i, data->userTeamStatus[i]);
    }
    for (int32_t i = 0; i < 6; i++) LE_write32(p + 36 + 4 * i, data->seeds[i]);
}

void VZSAVE_getInitData(TMINITDATA *out) {
    if (!out) return;
    std::memset(out, 0, sizeof *out);
    if (!saveFile) return;
    const uint8_t *p = saveFile + VZSAVE_INITAT;
    // Taken as stored; VZLDSV_checkBlock is what holds the count to TOURN_USERTEAMS.
    out->userTeamCount = p[0];
    for (int32_t i = 0; i < TOURN_USERTEAMS; i++) {
        out->userTeamIds[i] = static_cast<uint16_t>(LE_read16(p + 2 + 2 * i));
        out->userTeamStatus[i] = static_cast<uint16_t>(LE_read16(p + 18 + 2 * i));
    }
    for (int32_t i = 0; i < 6; i++) out->seeds[i] = LE_read32(p + 36 + 4 * i);
}

void VZSAVE_storePostInitData(const uint8_t *data) {
    if (saveFile && data) saveFile[VZSAVE_POSTINITAT] = *data;
}

void VZSAVE_getPostInitData(uint8_t *out) {
    if (out) *out = saveFile ? saveFile[VZSAVE_POSTINITAT] : 0;
}

void VZSAVE_storeSeasonData(const uint8_t *data) {
    // The length is fixed, so data must point to at least VZSAVE_SEASONBYTES readable bytes.
    if (saveFile && data) std::memcpy(saveFile + VZSAVE_SEASONAT, data, VZSAVE_SEASONBYTES);
}

void VZSAVE_getSeasonData(uint8_t *out) {
    if (!out) return;
    if (saveFile)
        std::memcpy(out, saveFile + VZSAVE_SEASONAT, VZSAVE_SEASONBYTES);
    else
        std::memset(out, 0, VZSAVE_SEASONBYTES);
}

void VZSAVE_storeWinEventData(const uint8_t *data) {
    // The copy starts at the count byte, so it replaces the number of records together with the
    // records. It leaves otCursor alone; VZSAVE_prepareRestore has to follow before they are read
    // back.
    if (saveFile && data) std::memcpy(saveFile + VZSAVE_WINEVENTAT, data, VZSAVE_WINEVENTBYTES);
}

void VZSAVE_getWinEventData(uint8_t *out) {
    if (!out) return;
    if (saveFile)
        std::memcpy(out, saveFile + VZSAVE_WINEVENTAT, VZSAVE_WINEVENTBYTES);
    else
        std::memset(out, 0, VZSAVE_WINEVENTBYTES);
}

int32_t VZSAVE_addResults(uint8_t homeGoals, uint8_t awayGoals) {
    const int32_t n = resultCount();
    if (!saveFile || n >= VZSAVE_MAXRESULTS) {
        PRINT_alert("save block: result %d refused, the block holds %d\n", n + 1, VZSAVE_MAXRESULTS);
        return 0;
    }
    // Result n takes two bytes, so n = 5 goes to 3878 + 10 = 3888. The count is raised after both
    // goals are in place.
    saveFile[VZSAVE_RESULTSAT + 2 * n] = homeGoals;
    saveFile[VZSAVE_RESULTSAT + 2 * n + 1] = awayGoals;
    put16(saveFile + VZSAVE_RESULTCOUNTAT, static_cast<uint32_t>(n + 1));
    return 1;
}

int32_t VZSAVE_addOTResults(uint8_t decidedBy, uint16_t matchNumber, uint8_t homePens, uint8_t awayPens) {
    const int32_t n = otCount();
    if (!saveFile || n >= VZSAVE_MAXOTRESULTS) {
        PRINT_alert("save block: extra-time record %d refused, the block holds %d\n", n + 1, VZSAVE_MAXOTRESULTS);
        return 0;
    }
    // Record n = 2 starts at 3392 + 6 * 2 = 3404.
    uint8_t *r = saveFile + VZSAVE_OTAT + VZSAVE_OTBYTES * n;
    r[0] = decidedBy;
    r[1] = 0;
    put16(r + 2, matchNumber);
    r[4] = homePens;
    r[5] = awayPens;
    saveFile[VZSAVE_OTCOUNTAT] = static_cast<uint8_t>(n + 1);
    return 1;
}

void VZSAVE_resetResultNum() {
    if (saveFile) {
        put16(saveFile + VZSAVE_RESULTCOUNTAT, 0);
        saveFile[VZSAVE_OTCOUNTAT] = 0;
    }
    // The cursors go back with the counts, or results added later would be skipped when read.
    resultCursor = otCursor = 0;
}

int32_t VZSAVE_getNumResults() { return resultCount(); }
int32_t VZSAVE_getNumOTResults() { return otCount(); }

void VZSAVE_prepareRestore() {
    resultCursor = 0;
    // Starting at the count makes VZSAVE_getOTResults give the last record first: with three
    // records it returns 2, 1, 0 and then -1.
    otCursor = otCount();
}

// The counts are bounded here as well as by the loader's check, so that a
// block changed in memory never sends the cursors out of their areas.
int32_t VZSAVE_resultsLeft() {
    int32_t n = resultCount();
    if (n > VZSAVE_MAXRESULTS) n = VZSAVE_MAXRESULTS;
    return resultCursor < n ? n - resultCursor : 0;
}

int32_t VZSAVE_getResults(uint8_t *out) {
    if (VZSAVE_resultsLeft() <= 0) {
        out[0] = out[1] = 0;
        return 0;
    }
    out[0] = saveFile[VZSAVE_RESULTSAT + 2 * resultCursor];
    out[1] = saveFile[VZSAVE_RESULTSAT + 2 * resultCursor + 1];
    resultCursor++;
    // The answer looks ahead: three results give 1, 1, 0. As 0 comes both with the last result and
    // past the end, a caller that must tell them apart asks VZSAVE_resultsLeft before the call.
    return VZSAVE_resultsLeft() > 0 ? 1 : 0;
}

int32_t VZSAVE_getOTResults(uint8_t *decidedBy, uint16_t *matchNumber, uint8_t *homePens, uint8_t *awayPens) {
    if (otCursor > VZSAVE_MAXOTRESULTS) otCursor = VZSAVE_MAXOTRESULTS;
    if (!saveFile || otCursor <= 0) return -1;
    // Stepped before the read, because the cursor stands one past the record to give.
    otCursor--;
    const uint8_t *r = saveFile + VZSAVE_OTAT + VZSAVE_OTBYTES * otCursor;
    *decidedBy = r[0];
    *matchNumber = static_cast<uint16_t>(LE_read16(r + 2));
    *homePens = r[4];
    *awayPens = r[5];
    return otCursor;
}

void VZSAVE_saveCustomScript(const uint8_t *bytes, uint32_t size) {
    if (!saveFile) return;
    uint8_t *area = saveFile + VZSAVE_SCRIPTAT;
    // Cleared in full, so that nothing of a longer script stored earlier remains behind a shorter
    // one.
    std::memset(area, 0, VZSAVE_SCRIPTBYTES);
    uint32_t n = 0;
    bool ended = false;
    while (bytes && n < size && n < TOURN_PACKAGEBYTES && !ended) {
        area[n] = bytes[n];
        n++;
        // Checked on the stored bytes after each copy; n >= 2 keeps the look back inside the area.
        // A single 0xFF does not stop the copy.
        ended = n >= 2 && area[n - 1] == 0xFF && area[n - 2] == 0xFF;
    }
    // A null or empty script leaves n at 0 and is stored as just the two end bytes.
    if (!ended) area[n] = area[n + 1] = 0xFF;  // n <= 4,096: the end fits the area
}

const uint8_t *VZSAVE_getCustomScript() { return saveFile ? saveFile + VZSAVE_SCRIPTAT : nullptr; }
