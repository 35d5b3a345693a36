// Stands in for the sequence table and the motion banks until they are built.
#include "cmn/src/anim/anim.h"

#include "cmn/src/arch/calllog.h"

void ANIMSEQUENCE_free() { CALLLOG_add("ANIMSEQUENCE_free"); }
void ANIMATE_purge() { CALLLOG_add("ANIMATE_purge"); }
