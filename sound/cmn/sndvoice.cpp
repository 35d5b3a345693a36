// Stand-in for the voice layer until voices, their controls and panning are
// built: just enough for the system core and its server to drive voice
// records.  The volume is the full product of the four volumes; the pitch
// is the multiplier alone (no cents yet); a stop hands the head voice to the
// platform, which frees its keys; a freed voice simply becomes free (no key
// groups yet).  Effect buses only record their calls in the shared call
// log.
#include "sound/cmn/sndvoice.h"

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"
#include "sound/ps2/sndplatform.h"

void iSNDcalcvol(SNDVOICE *v) {
    int32_t out = v->voicevol * (v->progvol >> 16) * (v->envlevel >> 16) * sndgs.mastervol / (127 * 127 * 127);
    if (v->vollfo) out = out * v->vollfo[v->vollfoindex] / 127;
    out = out < 0 ? 0 : (out > 127 ? 127 : out);
    if (v->volcurve) out = v->volcurve[out] & 127;
    v->outvol = static_cast<int8_t>(out);
}

void iSNDcalcpitch(SNDVOICE *v) {
    if (v->linearpitch == 0) v->linearpitch = 4096;
    const uint32_t pitch = (static_cast<uint32_t>(v->linearpitch) * v->pitchmult) >> 12;
    v->pitch = static_cast<uint16_t>(pitch > 0xFFFF ? 0xFFFF : pitch);
}

void SNDVOICEI_free(int32_t v) {
    if (!sndgs.voices || v < 0 || v >= sndgs.totalvoices) return;
    SNDVOICE &voice = sndgs.voices[v];
    voice.state = SNDVOICE_FREE;
    voice.keygroup = 0;
    voice.groupholder = 0;
    voice.timestamp = sndgs.ticks;
}

int32_t SNDstop(int32_t handle) {
    const int32_t head = handle & 0xFF;
    if (handle < 0 || !sndgs.voices || head >= sndgs.totalvoices) return SNDERR_BADHANDLE;
    const SNDVOICE &voice = sndgs.voices[head];
    if (voice.state == SNDVOICE_FREE || voice.handle != handle) return SNDERR_BADHANDLE;
    SNDPLATFORM_stop(head);
    return head;
}

int32_t SNDstopall() {
    if (CALLLOG_add) CALLLOG_add("SNDstopall");
    SNDSYS_entercritical();
    for (int32_t v = 0; sndgs.voices && v < sndgs.totalvoices; v++)
        if (sndgs.voices[v].state != SNDVOICE_FREE && sndgs.voices[v].handle >= 0) SNDstop(sndgs.voices[v].handle);
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDfxinitbus(int32_t selector, int32_t level, int32_t type, int32_t param1, int32_t param2) {
    if (CALLLOG_add) CALLLOG_add("SNDfxinitbus %d %d %d %d %d", selector, level, type, param1, param2);
    return 0;
}
