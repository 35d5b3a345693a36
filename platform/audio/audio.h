// Audio sinks: where the sound processor stand-in's mix goes.  Samples are
// interleaved signed 16-bit frames in the sink's channel order (stereo L, R;
// six channels FL, FR, C, LFE, BL, BR).
#pragma once
#include <cstdint>

struct AUDIOSINK;

// A WAV file of the whole stream (the header is kept valid after every
// write, so the file is complete however the run ends); null with one
// message when the file cannot be written.
AUDIOSINK *AUDIO_openwav(const char *path, int32_t rate, int32_t channels);
// Takes everything, keeps nothing.
AUDIOSINK *AUDIO_opennull(int32_t rate, int32_t channels);
// The host's audio device through a FIFO of a few frames, read by the
// device's own thread (silence when it runs dry; frames that find it full
// are dropped).  Null when SDL2 is not built in or no device opens.
AUDIOSINK *AUDIO_opensdl(int32_t rate, int32_t channels);
// The run's choice: an interactive run (host clock, QURO_UNPACED unset)
// opens the device; without one, or in a headless run, the WAV file named
// by QURO_WAV; without that a null sink.  Never null.
AUDIOSINK *AUDIO_opendefault(int32_t rate, int32_t channels);

void AUDIO_write(AUDIOSINK *sink, const int16_t *frames, int32_t count);
void AUDIO_close(AUDIOSINK *sink);
int32_t AUDIO_channels(const AUDIOSINK *sink);
int32_t AUDIO_rate(const AUDIOSINK *sink);
// Frames waiting in an SDL sink's FIFO (0 for other sinks).
int32_t AUDIO_queued(const AUDIOSINK *sink);
