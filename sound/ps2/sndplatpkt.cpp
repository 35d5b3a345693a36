// Packet playback on the platform: packet sounds play on software-mixer
// voices only, each channel's voice pulling packets through its unpacker.
#include <cstdint>

#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/sndplatform.h"

int32_t SNDPLATFORM_packetoverhead() { return 0; }
int32_t SNDPLATFORM_packetplaycreate() { return 0; }
int32_t SNDPLATFORM_packetplaydestroy() { return 0; }

int32_t SNDPLATFORM_packetplay(int32_t, int32_t head, int32_t timemult, int32_t distortion, int32_t lowpass,
                               int32_t highpass, const SNDSAMPLEFORMAT *format, void *const *chandata,
                               const uint32_t *chandatalength) {
    if (!sndgs.voices || !format || head < 0 || head >= sndgs.totalvoices) return SNDERR_BADHANDLE;
    const SNDVOICE &h = sndgs.voices[head];
    // Only the mixer plays packets: any other class is refused so that the
    // caller tries the next one instead of starting a silent sound.
    if (!(h.voiceclass & SNDCLASS_MIXER) || (h.voiceclass & SNDCLASS_HARDWARE)) return SNDERR_NOTOFFERED;
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t first = set.hwvoices + set.iopvoices;
    const int32_t channels = format->channelcount;
    int32_t key[SNDVOICE_CHANNELS];
    for (int32_t c = 0; c < channels && c < SNDVOICE_CHANNELS; c++) {
        key[c] = c == 0 ? head : h.channelvoice[c];
        if (key[c] < first || key[c] >= sndgs.totalvoices) return SNDERR_NOTOFFERED;
    }
    for (int32_t c = 0; c < channels && c < SNDVOICE_CHANNELS; c++) {
        const void *stretch = chandata ? chandata[c] : nullptr;
        const uint32_t stretchbytes = stretch && chandatalength ? chandatalength[c] : 0;
        if (MIX_playinit(key[c] - first, format->sampleformat, 0, nullptr, 0, stretch, channels, 0, 0, 0, 0,
                         stretchbytes, c) < 0) {
            for (int32_t j = 0; j < c; j++) MIX_stop(key[j] - first);
            return SNDERR_NOMEMORY;
        }
    }
    SNDPLATFORM_setpitch(head);
    SNDPLATFORM_set3dpos(head);
    SNDPLATFORM_setfxlevel(head, 0);
    SNDPLATFORM_timemult(head, timemult);
    SNDPLATFORM_setdistortlevel(head, distortion);
    SNDPLATFORM_lowpass(head, lowpass);
    SNDPLATFORM_highpass(head, highpass);
    for (int32_t c = 0; c < channels && c < SNDVOICE_CHANNELS; c++) MIX_play(key[c] - first);
    return 0;
}
