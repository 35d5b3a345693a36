// Dropping every user change; see vzdbreset.h.
#include "cmn/src/db/vzdbreset.h"

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"

// Clears the user's transfers, line-ups and custom records from the live tables, then binds the
// two file images again, data before strings.
int32_t VZDB_resetAllDatabaseChanges(const void *dataImage, uint32_t dataBytes, const void *stringImage,
                                     uint32_t stringBytes) {
    // Checked before the first clearing, because nothing further down puts cleared records back.
    if (!VZDB_checkDatabaseStrings(stringImage, stringBytes)) return 0;
    VZDB_clearListNodes(&DBLists[DB_TRANSFER]);
    VZDB_clearListNodes(&DBLists[DB_TEAMMANAGE]);
    VZDB_deleteAllCustomGroups();
    VZDB_deleteAllCustomTeams();
    VZDB_deleteAllCustomPlayers();
    return VZDB_initDatabaseData(dataImage, dataBytes) && VZDB_initDatabaseStrings(stringImage, stringBytes);
}
