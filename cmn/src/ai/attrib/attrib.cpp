// The converted rating table and its set-up per match; see attrib.h.
#include "cmn/src/ai/attrib/attrib.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"

// Fills a row of small rating bytes for each roster player and, as a separate step, copies body
// build into the match statistics. The ratings come from the database records reached through
// FEteaminfo, so that must be set up before AIATTRIB_initRosterValues runs.
// AIATTRIB_setDebugRosterValues overwrites single bytes and has to come after it, or the
// conversion would replace the overrides. The player loops stop at rosterCount, so rows past it
// keep what they held.
uint8_t g_AIAttributes[AIATTRIB_TEAMS][AIATTRIB_PLAYERS][AIATTRIB_COUNT];

namespace {

// The database rating each converted attribute comes from.
constexpr int32_t SOURCE[AIATTR_STAR] = {
    DBA_AWARENESS, DBA_BALLCONTROL, DBA_FITNESS,    DBA_HEADING,     DBA_PASSING,    DBA_SHOOTING,
    DBA_SPEED,     DBA_STRENGTH,    DBA_TACKLING,   DBA_AGGRESSION,  DBA_POSITIONING, DBA_SKILLS,
};
// The configuration key suffixes of the debug override, in the order read.
constexpr struct {
    const char *suffix;
    int32_t attribute;
} DEBUGKEYS[AIATTR_STAR] = {
    {"AWARENESS", AIATTR_AWARENESS}, {"BALL_CONTROL", AIATTR_BALL_CONTROL}, {"FITNESS", AIATTR_FITNESS},
    {"HEADING", AIATTR_HEADING},     {"SPEED", AIATTR_SPEED},               {"TACKLING", AIATTR_TACKLING},
    {"PASSING", AIATTR_PASSING},     {"SHOOTING", AIATTR_SHOOTING},         {"STRENGTH", AIATTR_STRENGTH},
    {"AGGRESSION", AIATTR_AGGRESSION}, {"POSITIONING", AIATTR_POSITIONING}, {"SKILLS", AIATTR_SKILLS},
};
constexpr int32_t STAR_ATTRIBUTES[3] = {AIATTR_SPEED, AIATTR_PASSING, AIATTR_SHOOTING};

bool validSide(int32_t side) { return side == 0 || side == 1; }

// The side's roster records, at most one row each.
int32_t rosterCount(int32_t side) {
    // A negative count gives no rows and one above 16 is cut, which keeps indices inside the
    // table.
    const int32_t n = FEteaminfo[side].playerCount;
    return n < 0 ? 0 : n > AIATTRIB_PLAYERS ? AIATTRIB_PLAYERS : n;
}

// Reads bytes that are already converted, so it must follow the loop that fills the row; 5 here
// means a database rating of 8.
void setStar(uint8_t *row) {
    row[AIATTR_STAR] = 0;
    for (int32_t a : STAR_ATTRIBUTES)
        if (row[a] >= 5) row[AIATTR_STAR] = 1;
}

}  // namespace

int32_t AIATTRIB_convertRating(int32_t rating) {
    // Raising low input to 3 first keeps the difference from going negative: 1 gives 0, 7 gives 4,
    // and 12 gives 9, cut to 6.
    const int32_t r = (rating < 3 ? 3 : rating) - 3;
    return r > 6 ? 6 : r;
}

void AIATTRIB_initRosterValues(int32_t side) {
    if (!validSide(side)) return;
    const bool equal = VAR_getInt("CHEAT_EQUAL_TEAM_STATS") != 0;
    const FETEAMINFO &info = FEteaminfo[side];
    for (int32_t i = 0; i < rosterCount(side); ++i) {
        uint8_t *row = g_AIAttributes[side][i];
        const VZDBPLAYER *db = info.players[i];
        for (int32_t a = 0; a < AIATTR_STAR; ++a) {
            // The equal rating of 5 passes through the same conversion and is stored as 2, so
            // nobody on the side becomes a star.
            const int32_t rating = equal ? 5 : db ? db->attributes[SOURCE[a]] : 0;
            row[a] = static_cast<uint8_t>(AIATTRIB_convertRating(rating));
        }
        setStar(row);
    }
}

void AIATTRIB_resetRosterValues(int32_t side, int32_t clear) {
    if (!validSide(side)) return;
    for (int32_t i = 0; i < rosterCount(side); ++i) {
        STATSPLAYER &stats = AIstats.team[side].players[i];
        // The database keeps the body build class in profile value D.
        if (const VZDBPLAYER *db = FEteaminfo[side].players[i]) stats.build = db->profileD;
        // Low byte the injury kind, next byte its length.
        if (clear) stats.flags &= ~0xFFFFu;
    }
}

void AIATTRIB_computeRosterValues(int32_t side, int32_t clear) { AIATTRIB_resetRosterValues(side, clear); }

void AIATTRIB_setDebugRosterValues() {
    static const char *const PREFIX[AIATTRIB_TEAMS] = {"HOME_TEAM_", "AWAY_TEAM_"};
    for (int32_t side = 0; side < AIATTRIB_TEAMS; ++side) {
        char key[48];
        std::snprintf(key, sizeof key, "%sATTRIB", PREFIX[side]);
        if (!VAR_getInt(key)) continue;
        for (int32_t i = 0; i < rosterCount(side); ++i) {
            for (const auto &k : DEBUGKEYS) {
                std::snprintf(key, sizeof key, "%s%s", PREFIX[side], k.suffix);
                const int32_t v = VAR_getInt(key);
                // Stored without AIATTRIB_convertRating, so the keys are on the 0 to 6 scale, and
                // 0 is written like other values.
                if (v != -1) g_AIAttributes[side][i][k.attribute] = static_cast<uint8_t>(v);
            }
        }
    }
}
