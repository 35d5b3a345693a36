// Stands in for the front end's team information until it is built: a plain
// record the front end (or a test) fills in.
#include "cmn/src/tm/teaminfo.h"

FETEAMINFO FEteaminfo[2];
