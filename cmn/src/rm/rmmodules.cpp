// PLACEHOLDER: see rmmodules.h.
#include "cmn/src/rm/rmmodules.h"

#include "cmn/src/arch/calllog.h"


// Gives the match scene's render modules entry points that draw nothing and just report their name
// to the call log: start and end calls are added, calls made during play are tallied.
#define ONCE(name) \
    void name(void *) { CALLLOG_add(#name); }
#define EACHFRAME(name) \
    void name(void *) { CALLLOG_tally(#name); }
// Pastes the suffixes on, so SLOT3(RMFLASH) defines RMFLASH_init, RMFLASH_render and
// RMFLASH_purge.
#define SLOT3(P) ONCE(P##_init) EACHFRAME(P##_render) ONCE(P##_purge)
SLOT3(RMSMOKEFLARE)
SLOT3(RMLIGHTGLOW)
SLOT3(RMSTREAMERGROUP)
SLOT3(RMFLASH)
SLOT3(RMINDICATOR)
SLOT3(RMKICKMETER)
ONCE(RMFLAG_init)
EACHFRAME(RMFLAG_render)
ONCE(RMGODRAY_init)
EACHFRAME(RMGODRAY_renderpass1)
EACHFRAME(RMGODRAY_renderpass2)
ONCE(RMGODRAY_purge)
ONCE(RMINDICATORONFIELD_init)
EACHFRAME(RMINDICATORONFIELD_render)
ONCE(RMINDICATORONFIELD_cleanup)

#define CORE(name) \
    void name() { CALLLOG_add(#name); }
CORE(RMPARTICLE_init)
CORE(RMPARTICLE_DoneLoading)
CORE(RMPARTICLE_purge)
CORE(RMFLAG_initAll)
void RMPARTICLE_updateTimer(int32_t) { CALLLOG_tally("RMPARTICLE_updateTimer"); }
void RMPROFILE_updateProfile() {}

RMDA gIndicatorDA;
