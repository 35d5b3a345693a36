// Stand-in for the sound driver module on the I/O processor ("snddrv.irx")
// and the sound processor it programs.  The wire formats it reads and
// writes, and every choice it makes, are in platform/snddrv/README.md.
//
// Loading the module adds remote-call server SNDDRV_SERVERID; function 0
// (initialisation block) starts one frame event every SNDDRV_FRAME_CYCLES
// of the virtual clock, which plays the last complete tag buffer, mixes the
// frame into the audio sink, writes the status area and asks the main
// processor for the next buffer with SIF command 1.  Function 1 stops the
// frames.  Nothing runs on a host thread of its own.
#pragma once
#include <cstdint>

struct AUDIOSINK;

constexpr uint32_t SNDDRV_SERVERID = 0x00534E44u;
constexpr uint32_t SNDDRV_VERSION = 0x00072801u;
constexpr uint64_t SNDDRV_FRAME_CYCLES = 3145728u;  // 1/93.75 s
constexpr uint32_t SNDDRV_SPURAM_SIZE = 0x200000u;
constexpr uint32_t SNDDRV_SPURAM_LOW = 20544u;       // never written
constexpr int32_t SNDDRV_TAGBUF_SIZE = 11264;
constexpr int32_t SNDDRV_HWVOICES = 48;
constexpr int32_t SNDDRV_IOPVOICES = 16;
constexpr int32_t SNDDRV_STATUS_SIZE = 272;
constexpr int32_t SNDDRV_MAXXFER = 4096;

// The module's start and stop functions (the loader runs them).
void SNDDRV_start();
void SNDDRV_stop();

// The sink a start of the frames opens: fn(rate, channels).  Null (the
// default) opens AUDIO_opendefault.
typedef AUDIOSINK *(*SNDDRVSINKFN)(int32_t rate, int32_t channels);
void SNDDRV_setsinkopener(SNDDRVSINKFN fn);

// Inspection for tests and tools.
uint8_t *SNDDRV_spuram();        // the 2 MB sound RAM
uint32_t SNDDRV_landing();       // arena address of the tag-buffer landing area
int32_t SNDDRV_running();        // 1 while frames are generated
uint32_t SNDDRV_framecount();    // frames generated since the module started
int32_t SNDDRV_fxtype();         // recorded effect descriptor type, -1 off
int32_t SNDDRV_fxlength();       // its length in bytes
