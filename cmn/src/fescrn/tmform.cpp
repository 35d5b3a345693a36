/*
 * Edits one team's line-up record in a buffer that lives from TMFORM_init to TMFORM_purge.
 * TMFORM_setTeam has to follow the init, because it loads the record the getters and edits work
 * on. Kick-taker changes stay in the working copy until TMFORM_writeTeamKickerChanges stores them,
 * while a new captain or a player swap is written at once. Without a buffer the edits do nothing
 * and return 0.
 */
#include "cmn/src/fescrn/tmform.h"

#include <cstring>

#include "cmn/src/ai/lineup.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"

namespace {

enum : int32_t {
    READ_APPLYSUBS = 2,
    RESERVE_FLAGS = 256,
    LANGUAGE_JAPANESE = 11,
    OBJTYPE_BUTTON = 2,
    BUTTON_BACKOFF = 0x10,
    OBJMSG_DISABLE = 270,
};

TMFORMSTATIC *gForm;

int32_t countStarters(const VZDBMANAGE &m) {
    return m.lineCounts[0] + m.lineCounts[1] + m.lineCounts[2] + m.lineCounts[3];
}

}  // namespace

// Purging first releases a buffer left from an earlier call. If the reservation fails, gForm stays
// null, which the other functions test for.
void TMFORM_init() {
    TMFORM_purge();
    gForm = static_cast<TMFORMSTATIC *>(FERES_reservememadr("TMFORM Static", sizeof(TMFORMSTATIC), RESERVE_FLAGS));
    if (!gForm) return;
    std::memset(gForm, 0, sizeof *gForm);
    gForm->teamId = -1;
}

void TMFORM_purge() {
    if (gForm) FERES_purgememadr(gForm);
    gForm = nullptr;
}

TMFORMSTATIC *TMFORM_get() { return gForm; }

void TMFORM_setTeam(int32_t teamId) {
    if (!gForm) return;
    gForm->teamId = teamId;
    VZDB_readManage(&gForm->working, static_cast<uint32_t>(teamId), READ_APPLYSUBS);
    gForm->numPlayers = countStarters(gForm->working);
    gForm->baseline = gForm->working;
}

int32_t TMFORM_getNumPlayers() { return gForm ? gForm->numPlayers : 0; }

// Without a buffer the output is left untouched, so callers preset it.
void TMFORM_getKickTakers(int32_t *out) {
    if (!out || !gForm) return;
    for (int32_t i = 0; i < DBMANAGE_ROLES; ++i) out[i] = static_cast<int16_t>(gForm->working.roles[i]);
}

int32_t TMFORM_setKickTaker(int32_t slot, int32_t playerId) {
    if (!gForm || slot < 0 || slot >= DBMANAGE_ROLES) return 0;
    uint16_t *roles = gForm->working.roles;
    const uint16_t player = static_cast<uint16_t>(playerId);
    if (slot >= TMFORM_PENALTYFIRST && slot <= TMFORM_PENALTYLAST) {
        // A player holds one penalty slot at most: if he already has another, that slot takes over
        // the player he displaces. With slots 4 to 8 holding 7, 9, 11, 3, 5, putting 11 in slot 4
        // gives 11, 9, 7, 3, 5. This must run before roles[slot] is overwritten.
        for (int32_t i = TMFORM_PENALTYFIRST; i <= TMFORM_PENALTYLAST; ++i)
            if (i != slot && roles[i] == player) roles[i] = roles[slot];
    }
    roles[slot] = player;
    return 0;
}

int32_t TMFORM_writeTeamKickerChanges() {
    if (!gForm || std::memcmp(&gForm->working, &gForm->baseline, sizeof(VZDBMANAGE)) == 0) return 0;
    // The stored team is read afresh and receives just the roles and the captain, so the line-up
    // as resolved for display is not written back.
    static VZDBTEAM team;
    std::memset(&team, 0, sizeof team);
    if (!VZDB_readTeam(&team, static_cast<uint32_t>(gForm->teamId), 0)) return 0;
    std::memcpy(team.manage.roles, gForm->working.roles, sizeof team.manage.roles);
    team.manage.captain = gForm->working.captain;
    return TMMENU_writeManage(&team.manage, static_cast<uint32_t>(gForm->teamId), 0);
}

int32_t TMFORM_changeCaptain(int32_t playerId) {
    if (!gForm) return 0;
    gForm->working.captain = static_cast<uint16_t>(playerId);
    return TMMENU_writeManage(&gForm->working, static_cast<uint32_t>(gForm->teamId), 0);
}

int32_t TMFORM_swapPlayers(int32_t playerA, int32_t playerB) {
    if (!gForm) return 0;
    const uint16_t a = static_cast<uint16_t>(playerA), b = static_cast<uint16_t>(playerB);
    const uint32_t teamId = static_cast<uint32_t>(gForm->teamId);
    // The reload replaces the working copy, so kick-taker edits must be stored before a swap to
    // survive it.
    VZDB_readManage(&gForm->working, teamId, 0);
    if (TMMENU_isInGame() && VZDB_subRequest(teamId, a, b, static_cast<uint32_t>(TMMENU_getCompetition())))
        LINEUP_subPlayer(teamId);
    else
        VZDB_swapPlayersInTeam(&gForm->working, a, b, 0);
    TMMENU_writeManage(&gForm->working, teamId, 0);
    return VZDB_resolveManage(&gForm->working, teamId, READ_APPLYSUBS);
}

void TMFORMA_disableBackButtonForJapan(FESCREENREC *screen) {
    if (OPTIONS_getLocalInstalledLanguage() != LANGUAGE_JAPANESE) return;
    FEOBJECT *object = FEOBJ_findObj(screen, FEOBJ_strToID("BUTB"));
    if (!object) return;
    // The type is checked first because the cast is valid for button objects alone.
    if (object->type == OBJTYPE_BUTTON) reinterpret_cast<FEOBJ_BUTTON *>(object)->buttonFlags |= BUTTON_BACKOFF;
    FEOBJ_sendMessage(object, OBJMSG_DISABLE, 0, 0);
}
