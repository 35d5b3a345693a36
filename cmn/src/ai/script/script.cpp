// Stands in for the scripted-sequence player until it is built: only its
// state field, which a test sets.
#include "cmn/src/ai/script/script.h"

SCRIPTCONTROL ScriptControl;
