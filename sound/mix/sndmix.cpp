// Recording stand-in for the software mixer (see sndmix.h).
#include "sound/mix/sndmix.h"

#include "sound/cmn/sndlog.h"

#define MIX_RECORD(...) \
    do { if (CALLLOG_add) CALLLOG_add(__VA_ARGS__); } while (0)
#define MIX_TALLY(...) \
    do { if (CALLLOG_tally) CALLLOG_tally(__VA_ARGS__); } while (0)

int32_t MIX_init(int32_t rate, int32_t voices, int32_t channels, MIXVOICEFREEFN) {
    MIX_RECORD("MIX_init %d %d %d", rate, voices, channels);
    return 0;
}
void MIX_destroy() { MIX_RECORD("MIX_destroy"); }
void MIX_setwetbuffer(float *buffer) { MIX_RECORD("MIX_setwetbuffer %s", buffer ? "set" : "none"); }
void MIX_setresamplequality(int32_t quality) { MIX_RECORD("MIX_setresamplequality %d", quality); }
void MIX_audio(int16_t *const *, int32_t frames) { MIX_TALLY("MIX_audio %d", frames); }

void MIX_playinit(int32_t voice, int32_t format, int32_t, const void *, int32_t, int32_t, int32_t keys,
                  uint32_t length, int32_t, int32_t, int32_t, int32_t, int32_t key) {
    MIX_RECORD("MIX_playinit %d format %d keys %d length %u key %d", voice, format, keys, length, key);
}
void MIX_play(int32_t voice) { MIX_RECORD("MIX_play %d", voice); }
void MIX_stop(int32_t voice) { MIX_RECORD("MIX_stop %d", voice); }
int32_t MIX_getframe(int32_t) { return 0; }
void MIX_setpitch(int32_t voice, int32_t speed) { MIX_TALLY("MIX_setpitch %d %d", voice, speed); }
void MIX_timemult(int32_t voice, int32_t mult) { MIX_RECORD("MIX_timemult %d %d", voice, mult); }
void MIX_setdistortlevel(int32_t voice, int32_t level) { MIX_RECORD("MIX_setdistortlevel %d %d", voice, level); }
void MIX_lowpass(int32_t voice, float cutoff) { MIX_RECORD("MIX_lowpass %d %.4f", voice, static_cast<double>(cutoff)); }
void MIX_highpass(int32_t voice, int32_t value) { MIX_RECORD("MIX_highpass %d %d", voice, value); }
void SNDMIX_setdrygain(int32_t voice, int32_t channel, float) { MIX_TALLY("SNDMIX_setdrygain %d %d", voice, channel); }
void SNDMIX_setwetgain(int32_t voice, int32_t bus, float) { MIX_TALLY("SNDMIX_setwetgain %d %d", voice, bus); }
