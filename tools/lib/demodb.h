// The team and player database of the demo data set: a parent group (id 1)
// of two leagues (2, 3), a national pool (4) and the invitational clubs (5),
// with copies of the leagues, the pool and the invitational clubs under the
// front end's league ids (80, 13, 78 and 76);
// eight league clubs and two national teams (among them 1318 and 1335, the
// demo match's teams) and thirty invitational clubs (1501 to 1530) that fill
// the competition engine's team lists, each with a squad of 18 players (ids
// from 20001) and kits, English names (medium names within the 14
// characters a team keeps).  The home kits of 1318 and 1335 clash with two
// of the four referee kits.
#pragma once

#include "tools/lib/dbwriter.h"

DBWDATABASE DEMODB_database();
