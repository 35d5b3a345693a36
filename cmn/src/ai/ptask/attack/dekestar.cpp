// The star-player table (see dekestar.h).
#include "cmn/src/ai/ptask/attack/dekestar.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/lang/vzstr.h"
#include "core/ustr.h"

// Players of the demo database.
const DEKESTARROW DEKESTAR_rows[] = {
    {"Jory Nesbit", "DK2", 1},
    {"Kasim Corran", "DK2", 2},
    {"Niko Jessop", "DK2", 1},
};
const int32_t DEKESTAR_count = static_cast<int32_t>(sizeof DEKESTAR_rows / sizeof DEKESTAR_rows[0]);

const DEKESTARROW *DEKESTAR_find(const PLAYER *player, const DEKESTARROW *rows, int32_t count) {
    if (!player || !player->dbPlayer || !rows) return nullptr;
    const uint16_t *name = player->dbPlayer->displayName;
    const DEKESTARROW *found = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const char *text = rows[i].name;
        // The longest name accepted is DBPLAYER_NAME - 1 characters, which leaves room for the
        // terminator in the field it is compared with.
        if (!text || std::strlen(text) >= DBPLAYER_NAME) continue;
        const uint16_t *wide = FESUB_A2U(text);
        if (!wide) continue;
        if (USTR_ncompare(wide, name, DBPLAYER_NAME) == 0) found = &rows[i];
    }
    return found;
}

int32_t DEKESTAR_sequenceId(const PLAYER *player, int32_t side, const DEKESTARROW *rows, int32_t count) {
    const DEKESTARROW *row = DEKESTAR_find(player, rows, count);
    if (!row || !row->base) return 0;
    char name[32];
    // With the row "DK2", side 1, a right-footer gets DK2_M for side 1 and DK2 for side 2; a
    // left-footer gets DK2_M for both.
    const bool mirrored = DRIBBLE_isLeftFooted(player) || side == row->side;
    // snprintf returns the length it needed, so 32 or more means the name was cut short and must
    // not be looked up.
    if (std::snprintf(name, sizeof name, mirrored ? "%s_M" : "%s", row->base) >= static_cast<int>(sizeof name))
        return 0;
    // The existence test comes first because the looked-up sequence is dereferenced for its id.
    return ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceFromName(name)->id : 0;
}
