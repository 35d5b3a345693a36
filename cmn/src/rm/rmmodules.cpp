// PLACEHOLDER: see rmmodules.h.
#include "cmn/src/rm/rmmodules.h"

#include "cmn/src/arch/calllog.h"


#define ONCE(name) \
    void name(void *) { CALLLOG_add(#name); }
#define EACHFRAME(name) \
    void name(void *) { CALLLOG_tally(#name); }
#define SLOT3(P) ONCE(P##_init) EACHFRAME(P##_render) ONCE(P##_purge)
SLOT3(RMRAIN)
ONCE(RMSCREENFX_init)
EACHFRAME(RMSCREENFX_render)
EACHFRAME(RMSCREENFX_renderSkyFog)
ONCE(RMSCREENFX_purge)

#define CORE(name) \
    void name() { CALLLOG_add(#name); }
void RMPROFILE_updateProfile() {}

