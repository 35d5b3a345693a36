// The standings screen (type 24): the league tables of the running
// competition's stage, one table at a time with a list of its groups, or
// the knock-out tree of its ties; in the domestic league season modes a
// tab strip steps through the season's competitions.  The screen also
// decides whether the flow may go on: right after a stage change forward
// is allowed and back refused, otherwise the reverse.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/tm/tourn/tminfo.h"

enum {
    STAND_GROUPNAMES = 16,   // groups named by their own strings
    STAND_NAMECHARS = 60,    // characters of a team name in a table row
    STAND_GROUPWORD = 9391,  // the string a numbered group name starts with
};

// Screen state, one screen at a time (kept between visits).
extern int32_t standingsFormat;  // 1 the tree, 0 the tables
extern int32_t gCanGoForward;
extern int16_t teamHiliteIndex;
extern int32_t maxStage, maxBracket, userStage, userBracket;
extern int32_t curCompetitionType;
extern int32_t useTabs;
extern int8_t maskEFA;
extern int32_t gID;
extern int32_t stand_screen_type, finalLBH;

void FESCREEN_STAND_init();
int32_t FESCREEN_STAND_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_STAND_GenericMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

void _initStandings(FESCREENREC *screen);
void _setGroupList(FESCREENREC *screen);
void _setTeamList(FESCREENREC *screen);
void _buildPlayoffTree(FESCREENREC *screen);

// The name of table k of the stage in game mode: the group strings for the
// first 16 (mode 18: its three names), beyond them "<group string> <k+1>".
// Points into a buffer valid until the next call.
const uint16_t *STAND_groupName(int32_t mode, int32_t table);

// One table line: rank, the name (cut to STAND_NAMECHARS), played, won,
// drawn, lost, goals for and against, and the points unless ladder; with
// colour 0 or more a colour mark before every field.
void STAND_formatRow(uint16_t *line, int32_t capacity, int32_t rank, const uint16_t *teamName,
                     const TMSTANDINGSROW &row, bool ladder, int32_t colour);

// The result marks and shoot-out goals of a tie's two sides in the tree.
struct STANDTREEMARKS {
    int32_t homeMark, awayMark;
    int32_t homeGoals, awayGoals;
};
STANDTREEMARKS STAND_treeMarks(int32_t stageType, const TMSTANDINGSTIE &tie);

// The first scroll of the tree: the geometry it is computed from, and the
// cell offsets sent (never below 0, never past the extents given).
struct STANDTREEVIEW {
    int32_t finalKnockOut;
    float viewWidth, viewHeight;
    float pitchH, pitchV;
    float finalCellY;
    float extentX, extentY;  // the furthest scroll of each axis
};
void STAND_scrollTarget(const STANDTREEVIEW &view, int32_t stages, int32_t stage, int32_t bracket, int32_t *x,
                        int32_t *y);
// The knock-out tree of a standings record, shared with the knock-out
// screen: what the cells show.
struct STANDTREESTYLE {
    bool marks;             // result marks and shoot-out goals of decided ties
    bool competitionUsers;  // user flags asked of the competition, not the record's
    bool swapSecondLegs;    // a two-leg tie shows its second leg the other way round
    int32_t pairLegs;       // legs of a pair's bracket (stage type 5); 0 the tie's own
};
// Cuts the counts of a standings record to the record's room; "no tables"
// leaves no table.
void STAND_clampRecord(TMSTANDINGSINFO &record);
// Purges tree (a tree object, else nothing) and fills it from a clamped
// record by its stage type: 4 a column per round with the ties of the
// rounds up to the current one, 5 one column of a tie per table, any other
// an empty tree.  The size: rounds, and the ties of the last round that got
// any.
void STAND_fillTree(FEOBJECT *tree, const TMSTANDINGSINFO &record, const STANDTREESTYLE &style, int32_t *stages,
                    int32_t *brackets);
// The tree's size, then its first scroll towards cell (stage, bracket).
void STAND_setTreeView(FEOBJECT *tree, int32_t stages, int32_t brackets, int32_t stage, int32_t bracket);
// Rounding half away from zero.
int32_t STAND_round(float v);
