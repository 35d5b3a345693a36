// Difficulty parameters: one row of 31 values per difficulty level, read
// once at start-up from the AI archive "data\cmn\be\aicpu.big" ("cpudiff.ini"
// for rows 0 to 3, "userdiff.ini" over it for rows 4 to 7, the rows of a
// match between two human sides), and the team AI's questions on them.
//
// The current row is the difficulty option (taken as 0 to 3) plus 4 when
// both sides are human-controlled, looked up at every query.  Most answers
// move the level's value part of the way toward the level below by the
// side's simulation rank (0 to 20; a higher rank byte counts as 20).  Until
// the table is loaded every value reads 0.
#pragma once
#include <cstdint>

enum { DIFFICULTY_ROWS = 20, DIFFICULTY_COLUMNS = 31, DIFFICULTY_LEVELS = 4, DIFFICULTY_MAXRANK = 20 };

// Columns; 8, 16, 17 and 19 have no key and read 0.
enum {
    DIFF_CPU_BAD_DRIBBLE_PERCENT = 0,
    DIFF_CPU_BAD_PASS_PERCENT = 1,
    DIFF_CPU_BAD_SHOT_PERCENT = 2,
    DIFF_CPU_TACKLE_DIST = 3,
    DIFF_CPU_CLOSEDOWN_RATE_OWNTHIRD = 4,
    DIFF_CPU_CLOSEDOWN_RATE_THEIRTHIRD = 5,
    DIFF_CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD = 6,
    DIFF_CPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD = 7,
    DIFF_CPU_GOALIE_SKILL = 9,
    DIFF_CPU_BAD_MARKBALL_PERCENT = 10,
    DIFF_CPU_BAD_MARKPLAYER_PERCENT = 11,
    DIFF_CPU_MARKDIST_HALF = 12,
    DIFF_CPU_MARKDIST_THIRD = 13,
    DIFF_CPU_MARKDIST_18YARDS = 14,
    DIFF_CPU_MARKDIST_GOAL = 15,
    DIFF_HUMAN_TACKLE_DIST = 18,
    DIFF_HUMAN_CLOSEDOWN_RATE_OWNTHIRD = 20,
    DIFF_HUMAN_CLOSEDOWN_RATE_THEIRTHIRD = 21,
    DIFF_HUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD = 22,
    DIFF_HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD = 23,
    DIFF_HUMAN_GOALIE_SKILL = 24,
    DIFF_HUMAN_BAD_MARKBALL_PERCENT = 25,
    DIFF_HUMAN_BAD_MARKPLAYER_PERCENT = 26,
    DIFF_HUMAN_MARKDIST_HALF = 27,
    DIFF_HUMAN_MARKDIST_THIRD = 28,
    DIFF_HUMAN_MARKDIST_18YARDS = 29,
    DIFF_HUMAN_MARKDIST_GOAL = 30,
};

extern int32_t gDLP[DIFFICULTY_ROWS][DIFFICULTY_COLUMNS];
extern int32_t gCurrNumDiffLevel;

// Loads the table (DIFFICULTY_readBig).
void DIFFICULTY_init();
// Reads the archive into the configuration variables and fills rows 0 to 7;
// a missing archive leaves the table empty, a missing entry its four rows
// at 0 (both reported).
void DIFFICULTY_readBig();
// The same from an archive image: the entries read (0 for an image that is
// no archive, which leaves the table as it was).
int32_t DIFFICULTY_loadImage(const uint8_t *image, int32_t size);
// Fills the row from the variables "<prefix>/<key>" (absent ones read 0).
void DIFFICULTY_setParametersFromVar(const char *prefix, int32_t row);

// The current row's value, unadjusted.
int32_t DIFFICULTY_getParameter(int32_t column);
// The current row's value moved toward the level below by the side's rank.
int32_t DIFFICULTY_getParameterTeamSimRank(int32_t column, int32_t team);
// The side's seven defending values (HUMAN_ columns for a human side):
// tackle distance, close-down rates and distances per second in the own and
// the opponents' third, bad mark-ball and mark-player percentages; returns
// the last.
int32_t DIFFICULTY_getDefendParametersSimRank(int32_t team, int32_t *tackleDist, int32_t *rateOwn, int32_t *rateTheir,
                                              int32_t *distOwn, int32_t *distTheir, int32_t *badMarkBall,
                                              int32_t *badMarkPlayer);
// The side's marking distances at half, third, 18 yards and goal; returns
// the last.
int32_t DIFFICULTY_getMarkDistSimRank(int32_t team, int32_t *half, int32_t *third, int32_t *yards18, int32_t *goal);
// The current row's value moved toward the level below by a rating 0 to 6.
int32_t DIFFICULTY_getParameterAttribute(int32_t column, int32_t rating);
// Row level's value; -1 for a row not in use.
int32_t DIFFICULTY_getParameterForLevel(int32_t level, int32_t column);
// 1 after storing; 0 (nothing stored) for a row not in use.
int32_t DIFFICULTY_setParameter(int32_t level, int32_t column, int32_t value);
int32_t DIFFICULTY_getCurrNumDiffLevels();
// Limited to the table's 20 rows.
void DIFFICULTY_setCurrNumDiffLevels(int32_t count);
// "AGGRESSIVE_TACKLE_TACKLEE_FOOT_SIZE", read at every call.
int32_t DIFFICULTY_getFootSize();
