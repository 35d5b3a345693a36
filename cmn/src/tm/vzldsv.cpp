// Saving and loading the competition save block; see vzldsv.h.
#include "cmn/src/tm/vzldsv.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzpstat.h"
#include "cmn/src/tm/vzsave.h"
#include "core/lebytes.h"
#include "core/print.h"

namespace {

// Season data: where its counts stand and the room of their lists.
enum {
    // These are byte offsets from VZSAVE_SEASONAT, so the season team count sits at image byte
    // 2770 + 488 = 3258.
    SEASON_SECONDDIVCOUNT = 1, SEASON_EFAQUALCOUNT = 2, SEASON_TEAMCOUNT = 488, SEASON_CUSTOMCOUNT = 490,
};

// Gives 0, the failure value of VZLDSV_checkBlock, so that a check can report and leave in one
// return.
int32_t damaged(const char *what, uint32_t value) {
    PRINT_alert("save block: damaged, %s %u\n", what, static_cast<unsigned>(value));
    return 0;
}

}  // namespace

int32_t VZLDSV_getSaveGameSize() { return VZSAVE_BYTES; }

int32_t VZLDSV_checkBlock(const uint8_t *image, uint32_t size) {
    // This test has to come first: the reads below use fixed offsets that lie inside the image
    // only when it has VZSAVE_BYTES bytes. A null image is reported as size 0.
    if (!image || size < VZSAVE_BYTES) return damaged("image size", image ? size : 0);
    const uint32_t statsOffset = LE_read32(image + VZSAVE_STATSOFFSETAT);
    // With the present layout the right side is 33510 - 6630 - 26880 = 0, so only an offset of 0
    // passes.
    if (statsOffset > VZSAVE_SCRIPTAT - VZSAVE_STATSAT - VZSAVE_STATSBYTES)
        return damaged("statistics offset", statsOffset);
    const uint32_t results = LE_read16(image + VZSAVE_RESULTCOUNTAT);
    // At the limit the pairs end at 3878 + 2 * 1376 = 6630, exactly where the statistics begin.
    if (results > VZSAVE_MAXRESULTS) return damaged("result count", results);
    if (image[VZSAVE_OTCOUNTAT] > VZSAVE_MAXOTRESULTS) return damaged("extra-time count", image[VZSAVE_OTCOUNTAT]);
    if (image[VZSAVE_INITAT] > TOURN_USERTEAMS) return damaged("user team count", image[VZSAVE_INITAT]);
    const uint8_t *season = image + VZSAVE_SEASONAT;
    if (season[SEASON_SECONDDIVCOUNT] > 8) return damaged("second division count", season[SEASON_SECONDDIVCOUNT]);
    if (season[SEASON_EFAQUALCOUNT] > 6) return damaged("qualifier count", season[SEASON_EFAQUALCOUNT]);
    if (season[SEASON_TEAMCOUNT] > 32) return damaged("season team count", season[SEASON_TEAMCOUNT]);
    if (season[SEASON_CUSTOMCOUNT] > 64) return damaged("custom team count", season[SEASON_CUSTOMCOUNT]);
    // A package script must end (its first 0xFF opcode) inside what the
    // script buffer takes of it; an image of the older single-0xFF form
    // ends there too.
    if (image[VZSAVE_POSTINITAT] == TMMODE_BUFFER &&
        !std::memchr(image + VZSAVE_SCRIPTAT, 0xFF, TOURN_PACKAGEBYTES))
        return damaged("package script without an end, bytes", TOURN_PACKAGEBYTES);
    return 1;
}

void VZLDSV_saveGame() {
    uint8_t *block = VZSAVE_getSaveFile();
    if (!block) return;
    LE_write32(block + VZSAVE_STATSOFFSETAT, 0);
    uint8_t *area = block + VZSAVE_STATSAT;
    // Cleared before the size is known, so that statistics of an earlier save do not stay behind
    // when the new ones are absent or do not fit.
    std::memset(area, 0, VZSAVE_STATSBYTES);
    DBLIST &sortTeams = DBLists[DB_SORTTEAM];
    // The list is borrowed for the team selection. Without list data kept stays null and nothing
    // is put back at the end.
    void *kept = sortTeams.data ? VZDB_saveList(&sortTeams) : nullptr;
    // The list must be filled before the statistics are measured and written, as it names the
    // teams they are kept for.
    VZPSTAT_listDirtyTeamsOfCup();
    const int32_t bytes = VZDB_getPlayerStatsSaveSize();
    if (bytes > VZSAVE_STATSBYTES)
        PRINT_alert("save block: %d bytes of player statistics do not fit, none kept\n", static_cast<int>(bytes));
    else if (bytes > 0)
        VZDB_savePlayerStatsChanges(area);
    if (kept) VZDB_restoreList(kept, &sortTeams);
}

void VZLDSV_restoreGame() {
    const uint8_t *block = VZSAVE_getSaveFile();
    if (!block) return;
    // The check of the image kept the offset inside the area.
    const uint32_t offset = LE_read32(block + VZSAVE_STATSOFFSETAT);
    // Leaving here happens before the list is set aside, so there is nothing to put back.
    if (offset > VZSAVE_SCRIPTAT - VZSAVE_STATSAT - VZSAVE_STATSBYTES) return;
    DBLIST &sortTeams = DBLists[DB_SORTTEAM];
    void *kept = sortTeams.data ? VZDB_saveList(&sortTeams) : nullptr;
    // Selects the teams the same way as VZLDSV_saveGame does, from the running competition, which
    // therefore has to be in place before the statistics are loaded.
    VZPSTAT_listDirtyTeamsOfCup();
    VZDB_loadPlayerStatsChanges(block + VZSAVE_STATSAT + offset, VZSAVE_STATSBYTES);
    if (kept) VZDB_restoreList(kept, &sortTeams);
}
