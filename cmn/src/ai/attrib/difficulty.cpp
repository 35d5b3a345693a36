// The difficulty table, its loading and its queries; see difficulty.h.
#include "cmn/src/ai/attrib/difficulty.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/aicpubig.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

int32_t gDLP[DIFFICULTY_ROWS][DIFFICULTY_COLUMNS];
int32_t gCurrNumDiffLevel;

namespace {

const char *const ARCHIVE = AICPUBIG_ARCHIVE;
const char *const PREFIXES[DIFFICULTY_LEVELS] = {"BG", "AM", "PR", "WC"};

// The keys in the order they are read, with their columns.
constexpr struct {
    int32_t column;
    const char *key;
} KEYS[] = {
    {DIFF_CPU_BAD_DRIBBLE_PERCENT, "CPU_BAD_DRIBBLE_PERCENT"},
    {DIFF_CPU_BAD_PASS_PERCENT, "CPU_BAD_PASS_PERCENT"},
    {DIFF_CPU_BAD_SHOT_PERCENT, "CPU_BAD_SHOT_PERCENT"},
    {DIFF_CPU_GOALIE_SKILL, "CPU_GOALIE_SKILL"},
    {DIFF_CPU_TACKLE_DIST, "CPU_TACKLE_DIST"},
    {DIFF_CPU_CLOSEDOWN_RATE_OWNTHIRD, "CPU_CLOSEDOWN_RATE_OWNTHIRD"},
    {DIFF_CPU_CLOSEDOWN_RATE_THEIRTHIRD, "CPU_CLOSEDOWN_RATE_THEIRTHIRD"},
    {DIFF_CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD, "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD"},
    {DIFF_CPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD, "CPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD"},
    {DIFF_CPU_BAD_MARKBALL_PERCENT, "CPU_BAD_MARKBALL_PERCENT"},
    {DIFF_CPU_BAD_MARKPLAYER_PERCENT, "CPU_BAD_MARKPLAYER_PERCENT"},
    {DIFF_CPU_MARKDIST_HALF, "CPU_MARKDIST_HALF"},
    {DIFF_CPU_MARKDIST_THIRD, "CPU_MARKDIST_THIRD"},
    {DIFF_CPU_MARKDIST_18YARDS, "CPU_MARKDIST_18YARDS"},
    {DIFF_CPU_MARKDIST_GOAL, "CPU_MARKDIST_GOAL"},
    {DIFF_HUMAN_GOALIE_SKILL, "HUMAN_GOALIE_SKILL"},
    {DIFF_HUMAN_TACKLE_DIST, "HUMAN_TACKLE_DIST"},
    {DIFF_HUMAN_CLOSEDOWN_RATE_OWNTHIRD, "HUMAN_CLOSEDOWN_RATE_OWNTHIRD"},
    {DIFF_HUMAN_CLOSEDOWN_RATE_THEIRTHIRD, "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD"},
    {DIFF_HUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD, "HUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD"},
    {DIFF_HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD, "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD"},
    {DIFF_HUMAN_BAD_MARKBALL_PERCENT, "HUMAN_BAD_MARKBALL_PERCENT"},
    {DIFF_HUMAN_BAD_MARKPLAYER_PERCENT, "HUMAN_BAD_MARKPLAYER_PERCENT"},
    {DIFF_HUMAN_MARKDIST_HALF, "HUMAN_MARKDIST_HALF"},
    {DIFF_HUMAN_MARKDIST_THIRD, "HUMAN_MARKDIST_THIRD"},
    {DIFF_HUMAN_MARKDIST_18YARDS, "HUMAN_MARKDIST_18YARDS"},
    {DIFF_HUMAN_MARKDIST_GOAL, "HUMAN_MARKDIST_GOAL"},
};

// By simulation rank 0 to 20: how far a side plays toward the level below.
constexpr float SIMRANK_SCALE[DIFFICULTY_MAXRANK + 1] = {0.40f, 0.39f, 0.38f, 0.37f, 0.36f, 0.35f, 0.34f,
                                                         0.33f, 0.32f, 0.31f, 0.25f, 0.23f, 0.21f, 0.19f,
                                                         0.17f, 0.14f, 0.11f, 0.08f, 0.05f, 0.02f, 0.0f};
// By rating 0 to 6.
constexpr float ATTRIBUTE_SCALE[7] = {0.36f, 0.30f, 0.24f, 0.18f, 0.12f, 0.06f, 0.0f};

constexpr int32_t DEFEND_COLUMNS[2][7] = {
    {DIFF_CPU_TACKLE_DIST, DIFF_CPU_CLOSEDOWN_RATE_OWNTHIRD, DIFF_CPU_CLOSEDOWN_RATE_THEIRTHIRD,
     DIFF_CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD, DIFF_CPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD,
     DIFF_CPU_BAD_MARKBALL_PERCENT, DIFF_CPU_BAD_MARKPLAYER_PERCENT},
    {DIFF_HUMAN_TACKLE_DIST, DIFF_HUMAN_CLOSEDOWN_RATE_OWNTHIRD, DIFF_HUMAN_CLOSEDOWN_RATE_THEIRTHIRD,
     DIFF_HUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD, DIFF_HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD,
     DIFF_HUMAN_BAD_MARKBALL_PERCENT, DIFF_HUMAN_BAD_MARKPLAYER_PERCENT},
};
constexpr int32_t MARK_COLUMNS[2][4] = {
    {DIFF_CPU_MARKDIST_HALF, DIFF_CPU_MARKDIST_THIRD, DIFF_CPU_MARKDIST_18YARDS, DIFF_CPU_MARKDIST_GOAL},
    {DIFF_HUMAN_MARKDIST_HALF, DIFF_HUMAN_MARKDIST_THIRD, DIFF_HUMAN_MARKDIST_18YARDS, DIFF_HUMAN_MARKDIST_GOAL},
};

bool validColumn(int32_t column) { return column >= 0 && column < DIFFICULTY_COLUMNS; }
bool validSide(int32_t team) { return team == 0 || team == 1; }
bool human(int32_t team) { return Team[team].humanCount != 0; }

// The difficulty option taken as 0 to 3.
int32_t option() {
    const int32_t level = OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions());
    return level < 0 ? 0 : level >= DIFFICULTY_LEVELS ? DIFFICULTY_LEVELS - 1 : level;
}

// The current row; -1 while it is not in use.
int32_t currentRow() {
    const int32_t row = option() + (human(0) && human(1) ? DIFFICULTY_LEVELS : 0);
    return row < gCurrNumDiffLevel ? row : -1;
}

int32_t rank(int32_t team) {
    const VZDBTEAM *record = FEteaminfo[team].team;
    // A side without a database record plays the level's own values.
    const int32_t r = record ? record->rank : static_cast<int32_t>(DIFFICULTY_MAXRANK);
    return r > DIFFICULTY_MAXRANK ? DIFFICULTY_MAXRANK : r;
}

// v - factor x (v - p) in single precision, truncated toward zero; a result
// beyond the 32-bit range (a huge value of the data) stops at its end.
// The difference is converted from 32 bits when it fits them: the same
// correctly rounded value as from 64, in fewer instructions here.
int32_t adjust(int32_t v, int32_t p, float factor) {
    const int64_t difference = int64_t{v} - p;
    const float d = difference == static_cast<int32_t>(difference) ? static_cast<float>(static_cast<int32_t>(difference))
                                                                    : static_cast<float>(difference);
    const float r = static_cast<float>(v) - factor * d;
    if (r >= 2147483648.0f) return INT32_MAX;
    if (r < -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// Column's value v in the row and the value p it is measured toward.
void levels(int32_t row, int32_t column, int32_t *v, int32_t *p) {
    *v = gDLP[row][column];
    // The first level of a group is measured from 0 or from 100, whichever
    // lies on the far side of the next level's value.
    if (row % DIFFICULTY_LEVELS == 0) *p = *v < gDLP[row + 1][column] ? 0 : 100;
    else *p = gDLP[row - 1][column];
}

// Column's value in the row, scale of the way toward the level below.
int32_t simRank(int32_t row, int32_t column, float scale) {
    int32_t v, p;
    levels(row, column, &v, &p);
    return adjust(v, p, scale);
}

// Feeds one entry of the archive to the variables and fills the four rows
// from row first on; a missing entry is reported and fills nothing.
bool readEntry(const uint8_t *image, int32_t size, const char *entry, int32_t first) {
    const int32_t status = AICPUBIG_applyMember(image, size, entry);
    if (status == AICPUBIG_ABSENT) {
        PRINT_alert("DIFFICULTY: %s holds no %s\n", ARCHIVE, entry);
        return false;
    }
    if (status == AICPUBIG_OUTSIDE) {
        PRINT_alert("DIFFICULTY: %s of %s lies outside the archive\n", entry, ARCHIVE);
        return false;
    }
    for (int32_t level = 0; level < DIFFICULTY_LEVELS; ++level)
        DIFFICULTY_setParametersFromVar(PREFIXES[level], first + level);
    return true;
}

// Each output (when given) the rank-adjusted value of its column, the HUMAN_
// columns (row 1) for a human side; returns the last.
// The positioning asks for every output every tick, and the levels and the
// side's rank seldom change: each side's outputs keep the value last
// adjusted and the inputs it was adjusted from.
struct ADJUSTED {
    int32_t v, p, rank, value;
    bool known;
};

template <size_t N>
int32_t fillSimRank(int32_t team, const int32_t (&columns)[2][N], int32_t *const (&out)[N]) {
    static ADJUSTED adjusted[2][N];
    const int32_t *use = columns[validSide(team) && human(team) ? 1 : 0];
    // The row and the side's scale hold for every column: taken once.
    const int32_t row = currentRow();
    const bool known = row >= 0 && validSide(team);
    const int32_t r = known ? rank(team) : 0;
    const float scale = known ? SIMRANK_SCALE[r] : 0.0f;
    int32_t last = 0;
    for (size_t i = 0; i < N; ++i) {
        last = 0;
        if (known && validColumn(use[i])) {
            int32_t v, p;
            levels(row, use[i], &v, &p);
            ADJUSTED &a = adjusted[team][i];
            if (!a.known || a.v != v || a.p != p || a.rank != r) a = {v, p, r, adjust(v, p, scale), true};
            last = a.value;
        }
        if (out[i]) *out[i] = last;
    }
    return last;
}

}  // namespace

void DIFFICULTY_init() { DIFFICULTY_readBig(); }

void DIFFICULTY_readBig() {
    int32_t size = 0;
    void *image = VMFILE_loadSize(ARCHIVE, 256, &size);
    if (!image) return;
    DIFFICULTY_loadImage(static_cast<const uint8_t *>(image), size);
    VMFILE_unload(image);
}

int32_t DIFFICULTY_loadImage(const uint8_t *image, int32_t size) {
    if (!AICPUBIG_isArchive(image, size)) {
        PRINT_alert("DIFFICULTY: %s is not an archive\n", ARCHIVE);
        return 0;
    }
    int32_t read = 0;
    if (readEntry(image, size, "cpudiff.ini", 0)) {
        ++read;
        const int32_t level = OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions());
        PRINT_alert("DIFF bad shot = %d %d \n", static_cast<int>(level),
                    static_cast<int>(gDLP[option()][DIFF_CPU_BAD_SHOT_PERCENT]));
    }
    if (readEntry(image, size, "userdiff.ini", DIFFICULTY_LEVELS)) ++read;
    gCurrNumDiffLevel = 2 * DIFFICULTY_LEVELS;
    return read;
}

void DIFFICULTY_setParametersFromVar(const char *prefix, int32_t row) {
    if (row < 0 || row >= DIFFICULTY_ROWS) return;
    for (const auto &k : KEYS) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/%s", prefix, k.key);
        gDLP[row][k.column] = VAR_getInt(name);
    }
}

int32_t DIFFICULTY_getParameter(int32_t column) {
    const int32_t row = currentRow();
    return row >= 0 && validColumn(column) ? gDLP[row][column] : 0;
}

int32_t DIFFICULTY_getParameterTeamSimRank(int32_t column, int32_t team) {
    const int32_t row = currentRow();
    if (row < 0 || !validColumn(column) || !validSide(team)) return 0;
    return simRank(row, column, SIMRANK_SCALE[rank(team)]);
}

int32_t DIFFICULTY_getDefendParametersSimRank(int32_t team, int32_t *tackleDist, int32_t *rateOwn, int32_t *rateTheir,
                                              int32_t *distOwn, int32_t *distTheir, int32_t *badMarkBall,
                                              int32_t *badMarkPlayer) {
    int32_t *const out[7] = {tackleDist, rateOwn, rateTheir, distOwn, distTheir, badMarkBall, badMarkPlayer};
    return fillSimRank(team, DEFEND_COLUMNS, out);
}

int32_t DIFFICULTY_getMarkDistSimRank(int32_t team, int32_t *half, int32_t *third, int32_t *yards18, int32_t *goal) {
    int32_t *const out[4] = {half, third, yards18, goal};
    return fillSimRank(team, MARK_COLUMNS, out);
}

int32_t DIFFICULTY_getParameterAttribute(int32_t column, int32_t rating) {
    const int32_t row = currentRow();
    if (row < 0 || !validColumn(column)) return 0;
    const int32_t r = rating < 0 ? 0 : rating > 6 ? 6 : rating;
    const int32_t v = gDLP[row][column];
    // The first level of a group is measured from 0.
    const int32_t p = row % DIFFICULTY_LEVELS == 0 ? 0 : gDLP[row - 1][column];
    return adjust(v, p, ATTRIBUTE_SCALE[r]);
}

int32_t DIFFICULTY_getParameterForLevel(int32_t level, int32_t column) {
    if (level < 0 || level >= gCurrNumDiffLevel || !validColumn(column)) return -1;
    return gDLP[level][column];
}

int32_t DIFFICULTY_setParameter(int32_t level, int32_t column, int32_t value) {
    if (level < 0 || level >= gCurrNumDiffLevel || !validColumn(column)) return 0;
    gDLP[level][column] = value;
    return 1;
}

int32_t DIFFICULTY_getCurrNumDiffLevels() { return gCurrNumDiffLevel; }

void DIFFICULTY_setCurrNumDiffLevels(int32_t count) {
    gCurrNumDiffLevel = count < 0 ? 0 : count > DIFFICULTY_ROWS ? DIFFICULTY_ROWS : count;
}

int32_t DIFFICULTY_getFootSize() { return VAR_getInt("AGGRESSIVE_TACKLE_TACKLEE_FOOT_SIZE"); }
