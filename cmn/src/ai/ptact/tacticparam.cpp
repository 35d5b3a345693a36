// The tactics' tuning rows: loaded per side at match start from the INI
// members of the tuning archive, chosen per decision by the side's mental
// state; and the option switches.
//
// The configuration table is global: every member applied stays in it, so
// the option values, read after the last player's stack was applied, are
// those of default, style, team and the last player's file.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/aicpubig.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

const char *const TACTIC_stateNames[TACTIC_STATES] = {"SAFE", "CONTAIN", "NORMAL", "ATTACK", "DESPERATE"};

const char *const TACTIC_tovKeys[TOV_WORDS] = {
    "MAX_OPTION_VALUE",
    "OPTION_VALUE_SHOT_DIST",
    "OPTION_VALUE_SHOT_ANGLE",
    "OPTION_VALUE_SHOT_NUMDEF",
    "OPTION_VALUE_CLEARRANCE",  // the double R is the key's own spelling
    "OPTION_VALUE_CROSS",
    "OPTION_VALUE_DRIBBLE_FORWARD",
    "OPTION_VALUE_DRIBBLE_SAFE",
    "OPTION_VALUE_DRIBBLE",
    "OPTION_VALUE_DRIBBLE_BREAKAWAY",
    "OPTION_VALUE_DRIBBLE_MOMENTUM",
    nullptr,
    nullptr,
    "OPTION_VALUE_SPRINTDRIBBLE",
    "OPTION_VALUE_SPRINTDRIBBLE_NETDIST",
    "OPTION_VALUE_SPRINTDRIBBLE_SAFE",
    "OPTION_VALUE_45DEGREE_CROSS",
    "OPTION_VALUE_LONGPASS_KILLTIME",
    "OPTION_VALUE_LOB_PASS_FORWARD",
    "OPTION_VALUE_LOB_RECV_SAFE",
    "OPTION_VALUE_MIN_LOB_PASS_DIST",
    "OPTION_VALUE_MAX_LOB_PASS_DIST",
    "OPTION_VALUE_PASS_FORWARD",
    "OPTION_VALUE_PASS_SAFE",
    "OPTION_VALUE_RECV_SAFE",
    "OPTION_VALUE_MIN_PASS_DIST",
    "OPTION_VALUE_MAX_GROUND_PASS_DIST",
    "OPTION_VALUE_MAX_PASS_DIST",
    "OPTION_VALUE_THROUGH_PASS_FORWARD",
    "OPTION_VALUE_THROUGH_PASS_SAFE",
    "OPTION_VALUE_MIN_THROUGH_PASS_DIST",
    "OPTION_VALUE_MAX_THROUGH_PASS_DIST",
    "OPTION_VALUE_WALLPASS",
};

TACTICASP gTeamASP[2][TACTIC_STATES];
TACTICASP gPlayerASP[11][2][TACTIC_STATES];
TACTICTOV gTeamTOV[2];
TACTICASP *gASP;
TACTICTOV *gTOV;
int32_t gCurrAttackDirection[2];

namespace {

// The keys read into each row, by word; the derived words have none.
constexpr struct {
    int32_t word;
    const char *key;
} ASP_KEYS[] = {
    {0, "CPU_DRIBBLE_PERCENT"},      {1, "CPU_PASS_PERCENT"},         {3, "CPU_SPRINTDRIBBLE_PERCENT"},
    {5, "CPU_DRIBBLE_SAFE_PERCENT"}, {7, "CPU_SHOT_DIST"},            {8, "CPU_SHOT_ANGLE"},
    {9, "CPU_LOBPASS_PERCENT"},      {10, "CPU_THROUGHPASS_PERCENT"}, {11, "CPU_CLEARANCE_PERCENT"},
    {13, "CPU_GROUNDPASS_SAFE_PERCENT"},
};

const char *const STYLE_FILES[4] = {nullptr, "pass.ini", "longball.ini", "dribble.ini"};

// Teams whose tuning files are those of another team named in their record.
constexpr int32_t TUNING_ALIAS_A = 6001, TUNING_ALIAS_B = 6002;

// The bytes at which a team's tuning id and a line-up's attack style lie.
static_assert(offsetof(VZDBTEAM, referenceId) == 210);
static_assert(offsetof(VZDBMANAGE, lineup1) == 7);

// Applies a member when it is there; a member that reaches past the image
// is skipped with a warning, an absent one silently.
void apply(const uint8_t *image, int32_t size, const char *name) {
    if (!name) return;
    if (AICPUBIG_applyMember(image, size, name) == AICPUBIG_OUTSIDE)
        PRINT_alert("TACTIC: %s of %s lies outside the archive\n", name, AICPUBIG_ARCHIVE);
}

const char *styleFile(int32_t side) {
    const uint8_t style = reinterpret_cast<const uint8_t *>(&Team[side].sheet)[7];
    return style < 4 ? STYLE_FILES[style] : nullptr;
}

void fillStates(TACTICASP *rows, int32_t id) {
    for (int32_t state = 0; state < TACTIC_STATES; ++state) TACTIC_setParameters(&rows[state], id, state);
}

}  // namespace

int32_t TACTIC_weightASP(int32_t value, int32_t percent) { return (value < 100 ? 100 : value) * percent / 100; }

void TACTIC_setParameters(TACTICASP *row, int32_t id, int32_t state) {
    int32_t *w = reinterpret_cast<int32_t *>(row);
    for (const auto &k : ASP_KEYS) {
        char key[64];
        std::snprintf(key, sizeof key, "%s/%s", TACTIC_stateNames[state], k.key);
        w[k.word] = VAR_getInt(key);
    }
    row->shotPercent = 100 - row->dribblePercent - row->passPercent;
    row->normalDribblePercent = 100 - row->sprintDribblePercent;
    row->forwardDribblePercent = 100 - row->safeDribblePercent;
    row->groundPassPercent = 100 - row->throughPassPercent - row->lobPassPercent - row->clearancePercent;
    row->forwardGroundPassPercent = 100 - row->safeGroundPassPercent;
    row->ownerId = id;
}

void TACTIC_loadImage(const uint8_t *image, int32_t size, int32_t side, int32_t tuningId) {
    if (!AICPUBIG_isArchive(image, size)) {
        PRINT_alert("TACTIC: %s is not an archive\n", AICPUBIG_ARCHIVE);
        return;
    }
    const char *style = styleFile(side);
    char team[32];
    std::snprintf(team, sizeof team, "tm%d.ini", static_cast<int>(tuningId));
    apply(image, size, "default.ini");
    apply(image, size, style);
    apply(image, size, team);
    const TEAM &t = Team[side];
    fillStates(gTeamASP[side], t.dbTeamId);
    for (uint32_t p = 0; p < t.playerCount && p < TEAM_PLAYERS; ++p) {
        const int32_t d = t.roster[p]->dbId;
        char player[32];
        std::snprintf(player, sizeof player, "pl%d.ini", static_cast<int>(d));
        apply(image, size, "default.ini");
        apply(image, size, style);
        apply(image, size, team);
        apply(image, size, player);
        PRINT_alert("after load player \n");
        fillStates(gPlayerASP[p][side], d);
    }
}

void TACTIC_loadCPUBIG(int32_t side, int32_t tuningId) {
    int32_t size = 0;
    void *image = VMFILE_loadSize(AICPUBIG_ARCHIVE, 256, &size);
    if (!image) return;
    TACTIC_loadImage(static_cast<const uint8_t *>(image), size, side, tuningId);
    VMFILE_unload(image);
}

int32_t TACTIC_tuningId(int32_t side) {
    const int32_t id = Team[side].dbTeamId;
    const VZDBTEAM *record = FEteaminfo[side].team;
    return (id == TUNING_ALIAS_A || id == TUNING_ALIAS_B) && record ? record->referenceId : id;
}

void TACTIC_init(int32_t side) {
    if (side != 0 && side != 1) return;
    PRINT_alert("loading aicpu.big...\n");
    TACTIC_loadCPUBIG(side, TACTIC_tuningId(side));
    TACTIC_readOptionValues(side);
}

void TACTIC_readOptionValues(int32_t side) {
    TACTICTOV &row = gTeamTOV[side];
    for (int32_t w = 0; w < TOV_WORDS; ++w) row.v[w] = TACTIC_tovKeys[w] ? VAR_getInt(TACTIC_tovKeys[w]) : 0;
    gTOV = &row;
    MANAGER_init(side);
    gCurrAttackDirection[side] = 3;
}

void TACTIC_initParameters(PLAYER *player, int32_t side) {
    int32_t state = MANAGER_getCurrAttackBias(side);
    state = state < 0 ? 0 : state >= TACTIC_STATES ? TACTIC_STATES - 1 : state;
    gTOV = &gTeamTOV[side];
    const int32_t slot = player->slot < 0 ? 0 : player->slot % TEAM_PLAYERS;
    TACTICASP &row = gPlayerASP[slot][side][state];
    // The slot holds another player than the row was loaded for (after a
    // substitution): he plays the team's row, copied on every decision.
    if (player->dbId != row.ownerId) row = gTeamASP[side][state];
    gASP = &row;
}

int32_t gTacticBindings = 1;

int32_t TACTIC_switch(TACTICSWITCH *sw) {
    if (sw->bound != gTacticBindings) {
        if (!VAR_exists(sw->key)) VAR_setInt(sw->key, 0);
        VAR_bindIntVariable(sw->key, &sw->value);
        sw->bound = gTacticBindings;
    }
    return sw->value;
}
