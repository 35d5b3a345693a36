// Transfer records; see vzdbtransfer.h.
#include "cmn/src/db/vzdbtransfer.h"

#include "cmn/src/db/vzdbrecords.h"
#include "core/lebytes.h"

int32_t VZDB_findRecordTransfer(const DBLIST *table, uint32_t playerId, int32_t byFrom, int32_t, int32_t teamIndex) {
    int32_t i = VZDB_findRecordNext(table, playerId, nullptr);
    if (i < 0) return -1;
    const int32_t size = table->recordSize;
    while (i > 0 && LE_read16(table->data + (i - 1) * size) == playerId) i--;
    for (; i < table->count; i++) {
        const uint8_t *r = table->data + i * size;
        if (LE_read16(r) != playerId) break;
        if (static_cast<int32_t>(LE_read16(r + (byFrom ? 4 : 6))) == teamIndex) return i;
    }
    return -1;
}
