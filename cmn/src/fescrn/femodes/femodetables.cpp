// The modes' screen tables.  Row order matters: a screen type is found by
// scanning from the first row, so the first row of a type wins.
#include "cmn/src/fescrn/femodes.h"

// Each table lists the screens one mode can show, joining a type number to two names. The flows
// work only with the type, so one number can stand for different screens in different modes: 7 is
// "fteam" in a friendly and "touteam" in a season. Tables are registered without a length, so each
// one ends with a row of type 0, and 0 cannot be used for a real screen.
const FEMODESCREEN introMode[] = {
    {1, "title", "bootup"},     {2, "legalscr", "legalscr"}, {3, "legal2", "legalstd"},
    {4, "legal2", "legallnf"},  {5, "title", "title"},       {128, "video", "fevideo"},
    {26, "tourn", "touload"},   {41, "common", "message1"},  {42, "common", "message7"},
    {0, "", ""},
};

// A new type needs a row here and a case in topMenuFlow. Types 83, 84, 120 and 121 have a row but
// no case, so their messages change nothing in that flow.
const FEMODESCREEN topMenuSelect[] = {
    {6, "topmenu", "topmenu"},   {13, "topmenu", "ophub"},    {127, "topmenu", "insidezv"},
    {44, "common", "message1"},  {41, "common", "message1"},  {42, "common", "message2"},
    {43, "common", "bkmsg1"},    {83, "common", "message1"},  {84, "common", "message1"},
    {12, "options", "options"},  {16, "loadgame", "loadgame"}, {51, "common", "bkmsg3"},
    {52, "common", "bkmsg2"},    {55, "common", "message4"},  {120, "common", "message"},
    {121, "common", "message"},  {124, "common", "message"},  {125, "common", "message1"},
    {126, "common", "message1"}, {54, "common", "message6"},  {128, "common", "fevideo"},
    {129, "topmenu", "credits"}, {49, "debugger", "dbgstats"}, {26, "common", "load"},
    {0, "", ""},
};

// Shared by the friendly and multiplayer tables, so that a change reaches both. It has neither a
// trailing comma nor an end row; the table using it must supply them.
#define FRIENDLY_ROWS                                                                                        \
    {7, "friendly", "fteam"}, {8, "friendly", "fcontr"}, {9, "friendly", "kitsel"},                          \
        {10, "friendly", "stadsel"}, {11, "friendly", "fload"}, {26, "common", "load"}

// The rows are in number order, while friendlyFlow visits 7, 9, 10, 8 and then 26. Type 11 is
// accepted as a start of the match too, although that path does not show it.
const FEMODESCREEN friendlySelect[] = {FRIENDLY_ROWS, {0, "", ""}};

// Types 17 to 21 must stay together, because FEMODE_multiPlayerMode tests them as a range when it
// handles back. The many message rows share one screen name; only the type tells which message is
// up.
const FEMODESCREEN multiPlayerSelect[] = {
    {17, "mltiplyr", "multmain"}, {18, "mltiplyr", "multntwk"}, {19, "mltiplyr", "multdtip"},
    {20, "mltiplyr", "multmodm"}, {21, "mltiplyr", "multserl"}, {12, "options", "options"},
    FRIENDLY_ROWS,
    {27, "debugger", "debugger"},
    {81, "common", "message1"},   {82, "common", "message1"},   {83, "common", "message1"},
    {84, "common", "message1"},   {85, "common", "message1"},   {86, "common", "message1"},
    {87, "common", "message1"},   {45, "common", "message1"},   {72, "common", "message1"},
    {73, "common", "message1"},   {74, "common", "message1"},   {75, "common", "message1"},
    {68, "common", "message1"},   {69, "common", "message1"},   {70, "common", "message1"},
    {71, "common", "message1"},   {79, "common", "message1"},   {80, "common", "message1"},
    {76, "common", "message1"},   {44, "common", "message1"},   {77, "common", "message1"},
    {78, "common", "message1"},
    {0, "", ""},
};

// Reuses types 7, 8, 9 and 26 of the friendly table with screens of its own. Types 41, 42 and 43
// keep the names they have in the main menu's table, so card dialogs look the same in both.
const FEMODESCREEN seasonSelect[] = {
    {7, "tourn", "touteam"},     {22, "tourn", "touhubw"},    {23, "tourn", "touhubc"},
    {9, "tourn", "toukitsl"},    {24, "tourn", "toustand"},   {25, "tourn", "touknock"},
    {8, "tourn", "toucontr"},    {26, "tourn", "touload"},    {14, "tourn", "toufix"},
    {15, "tourn", "touperf"},    {12, "options", "options"},  {27, "debugger", "debugger"},
    {40, "common", "message1"},  {50, "common", "message1"},  {44, "common", "message1"},
    {43, "common", "bkmsg1"},    {41, "common", "message1"},  {42, "common", "message2"},
    {90, "common", "message1"},  {66, "common", "message3"},  {67, "common", "message5"},
    {16, "loadgame", "loadgame"}, {53, "common", "message4"}, {33, "tourn", "toukithl"},
    {122, "common", "message1"}, {123, "common", "message1"}, {120, "common", "message"},
    {121, "common", "message"},  {124, "common", "message"},  {125, "common", "message1"},
    {0, "", ""},
};

// Holds all the season's rows with the same names and adds seven types: 28, 31, 32, 55, 56, 88 and
// 89. A change to a row they share has to be made in both tables.
const FEMODESCREEN tournamentSelect[] = {
    {28, "tourn", "tousel"},     {7, "tourn", "touteam"},     {31, "tourn", "tougroup"},
    {32, "tourn", "toubrack"},   {22, "tourn", "touhubw"},    {9, "tourn", "toukitsl"},
    {8, "tourn", "toucontr"},    {26, "tourn", "touload"},    {23, "tourn", "touhubc"},
    {24, "tourn", "toustand"},   {25, "tourn", "touknock"},   {14, "tourn", "toufix"},
    {15, "tourn", "touperf"},    {33, "tourn", "toukithl"},   {50, "common", "message1"},
    {44, "common", "message1"},  {43, "common", "bkmsg1"},    {41, "common", "message1"},
    {42, "common", "message2"},  {90, "common", "message1"},  {66, "common", "message3"},
    {67, "common", "message5"},  {16, "loadgame", "loadgame"}, {88, "common", "bkmsg1"},
    {89, "common", "message4"},  {40, "common", "message1"},  {27, "debugger", "debugger"},
    {55, "common", "message4"},  {53, "common", "message4"},  {122, "common", "message1"},
    {123, "common", "message1"}, {12, "options", "options"},  {56, "common", "message1"},
    {120, "common", "message"},  {121, "common", "message"},  {124, "common", "message"},
    {125, "common", "message1"},
    {0, "", ""},
};

// Compared with the season's table it lacks type 25 and adds 29 and 30; the rows they share have
// the same names. The order differs, which has no effect as long as no type appears twice.
const FEMODESCREEN zoqSelect[] = {
    {7, "tourn", "touteam"},     {8, "tourn", "toucontr"},    {22, "tourn", "touhubw"},
    {23, "tourn", "touhubc"},    {24, "tourn", "toustand"},   {14, "tourn", "toufix"},
    {15, "tourn", "touperf"},    {33, "tourn", "toukithl"},   {12, "options", "options"},
    {9, "tourn", "toukitsl"},    {26, "tourn", "touload"},    {16, "loadgame", "loadgame"},
    {43, "common", "bkmsg1"},    {41, "common", "message1"},  {42, "common", "message2"},
    {40, "common", "message1"},  {90, "common", "message1"},  {66, "common", "message3"},
    {67, "common", "message5"},  {29, "tourn", "trovanal"},   {27, "debugger", "debugger"},
    {30, "tourn", "roster"},     {53, "common", "message4"},  {122, "common", "message1"},
    {123, "common", "message1"}, {50, "common", "message1"},  {44, "common", "message1"},
    {120, "common", "message"},  {121, "common", "message"},  {124, "common", "message"},
    {125, "common", "message1"},
    {0, "", ""},
};

// Types 34 and 36 to 39 are the pages, 57 to 65 the mode's own dialogs, and 41 to 43 those of the
// card conversation. The numbers must match the page and dialog constants used by the
// team-management flow.
const FEMODESCREEN teamManagementMode[] = {
    {34, "tm", "tmstart"},     {36, "tm", "tmstrat"},     {37, "tm", "tmkick"},      {38, "tm", "tmtrbuy"},
    {39, "tm", "tmtrsell"},    {57, "common", "message"}, {58, "common", "message"}, {59, "common", "message"},
    {60, "common", "bkmsg1"},  {61, "common", "message"}, {62, "common", "message"}, {63, "common", "message"},
    {64, "common", "message"}, {65, "common", "message"}, {41, "common", "message1"}, {42, "common", "message2"},
    {43, "common", "bkmsg1"},
    {0, "", ""},
};

// The pages have types of their own here, 110 to 112, reached through feToBeScreens. Dialogs are
// not translated, so 57 to 59, 41 and 43 keep their front-end numbers and only get other screens.
const FEMODESCREEN teamManagementInGameMode[] = {
    {110, "none", "pmsubs"},  {112, "none", "pmstrat"}, {111, "none", "pmkick"},  {57, "none", "pmover1"},
    {58, "none", "pmover1"},  {59, "none", "pmover1"},  {41, "none", "pmover2"},  {43, "none", "pmover2"},
    {0, "", ""},
};

// Types 44, 45, 46, 81 and 83 all lead to "pmover2" here, while the front-end tables give them
// "message1". Type 53 is the one row whose first name is not "none".
const FEMODESCREEN pauseMenu[] = {
    {94, "none", "pmb0"},       {95, "none", "pmcontr"},   {45, "none", "pmover2"},   {46, "none", "pmover2"},
    {44, "none", "pmover2"},    {53, "common", "pmpctm"},  {96, "none", "pmscore"},   {97, "none", "pmboksum"},
    {98, "none", "pmmatch"},    {101, "none", "pmpostg"},  {99, "none", "pmcustom"},  {100, "none", "pmpausg"},
    {102, "none", "pmendg"},    {113, "none", "pmreplay"}, {119, "none", "pmchat"},   {83, "none", "pmover2"},
    {81, "none", "pmover2"},    {103, "none", "pmcoachi"}, {104, "none", "pmcoachf"}, {105, "none", "pmcoachd"},
    {106, "none", "pmcoachu"},  {107, "none", "pmoption"}, {108, "none", "pmmain"},
    {0, "", ""},
};
