// The front end's menu sounds.
#include "cmn/src/audio/audfe.h"

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audsys.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/thread.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndsys.h"

// Loads one bank of menu sounds, plays entries from it by id and releases it on purge, with a
// single global record carrying the bank handle, the header and the repeat guard between calls. A
// bank that fails to load still counts as initialised, so AUDFE_playSfx then returns 0 without a
// sound. It does the same before AUDFE_init and after AUDFE_purge.
AUDFESTATE gAudFe = {0, nullptr, -1, 0, -1};

int32_t AUDFE_init(int32_t unused) {
    const CALLLOGSCOPE scope(unused == 0 ? "AUDFE_init(0)" : "AUDFE_init");
    if (!AUDDBG_switch(AUDDBG_SFX) || !AUDSYS_isActive() || gAudFe.initialised) return 0;
    const char *const name = "data/audio/sndmisc/fesfx.bnk";
    void *image = FILE_loadz(name, MEMF_TOP);
    int32_t loaded = 0;
    gAudFe.bank = -1;
    gAudFe.header = image ? AUDBNK_loadBank(image, &gAudFe.bank, &loaded, name) : nullptr;
    if (!gAudFe.header) gAudFe.bank = -1;
    if (image) MEM_free(image);
    gAudFe.lastId = -1;
    gAudFe.guardUntil = 0;
    gAudFe.initialised = 1;
    return 0;
}

int32_t AUDFE_purge(int32_t unused) {
    const CALLLOGSCOPE scope(unused == 0 ? "AUDFE_purge(0)" : "AUDFE_purge");
    if (gAudFe.bank >= 0) {
        SNDSYS_entercritical();
        SNDbankremove(gAudFe.bank);
        SNDSYS_leavecritical();
    }
    if (gAudFe.header) MEM_free(gAudFe.header);
    gAudFe = AUDFESTATE{0, nullptr, -1, 0, -1};
    return 0;
}

int32_t AUDFE_playSfx(int32_t id) {
    CALLLOG_add("AUDFE_playSfx(%d)", static_cast<int>(id));
    if (!gAudFe.initialised) return 0;
    const uint32_t now = static_cast<uint32_t>(TIMER_gettick());
    // The same id is dropped until its guard runs out, while a different id plays at once and
    // starts a new guard. Taking the difference as signed keeps the test right when the tick
    // counter wraps.
    if (id == gAudFe.lastId && static_cast<int32_t>(gAudFe.guardUntil - now) > 0) return 0;
    gAudFe.lastId = id;
    gAudFe.guardUntil = now + AUDSFX_MENUGUARD;
    if (gAudFe.bank < 0) return 0;
    SNDPLAYOPTS opts;
    SNDplaysetdef(&opts);
    opts.volume = static_cast<uint8_t>(AUDSYS_retriveAbsVol(AUDVOL_MENUSFX));
    SNDSYS_entercritical();
    const int32_t voice = SNDBANK_play(gAudFe.bank, id + 80, &opts);
    SNDSYS_leavecritical();
    return voice;
}
