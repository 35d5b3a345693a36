// The front end's team information: the record itself.  The front end's
// competitions and its debug set-up fill it (cmn/src/fescrn/fedebug.h).
#include "cmn/src/tm/teaminfo.h"

FETEAMINFO FEteaminfo[2];
