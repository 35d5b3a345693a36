// The per-render-frame updates of a match.
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/srm.h"
#include "cmn/src/be/beloop.h"

// The match loop calls this each frame, and beloop_letSpeechFinish calls it again while the last
// speech plays out.
void be_updateLocal() {
    SRM_update();
    AUDSYS_update();
    AUDOOP_update();
    CONTEXTMGR_update();
    SYSVIBRATE_update();
}
