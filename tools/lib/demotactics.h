// The demo's computer ball-carrier tactics: the INI members of
// "data/cmn/be/aicpu.big" that tune how a computer team shares its choices
// between dribbling, passing and shooting in each mental state, the option
// values of the scoring, three attack styles, a file per demo team and one
// player's file.
#pragma once
#include <vector>

#include "tools/lib/bigwriter.h"

// The tactics members: "default.ini", "pass.ini", "longball.ini",
// "dribble.ini", a "tm<id>.ini" for each demo team and "pl<id>.ini" for the
// demo player whose file overrides a single key.
std::vector<BIGMEMBER> DEMOTACTICS_members();

// The demo player with his own tactics file, and the key it sets.
enum { DEMOTACTICS_PLAYER = 20001 };
