// The sound system: the options record through which the game chooses the
// output and the size of every table, start-up inside one block of memory
// that the caller hands over, shut-down, the critical section through which
// every outside call enters the library, the timer service with the 100 Hz
// server that advances every playing voice, and the tables of 100 Hz and
// service clients.
//
// The game starts the library in this order: SNDSYS_getopts into a record of
// its own, change fields, SNDSYS_setopts; SNDSYS_vectortokova; SNDSYSI_init
// with its heap; later SNDSYS_restore (directly or from the exit list).
// Every game call into the library is made between SNDSYS_entercritical and
// SNDSYS_leavecritical.
#pragma once
#include <atomic>
#include <cstdint>

#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndvoice.h"

// Result codes of the sound library (0 or more is success).
enum {
    SNDERR_FAIL = -1,        // general failure
    SNDERR_NOMEMORY = -6,    // out of sound memory
    SNDERR_NOESTIMATE = -7,  // no time estimate, or not supported for the voice class
    SNDERR_BADHANDLE = -8,   // bad or stale handle, index out of range
    SNDERR_NOSLOT = -9,      // no free slot
    SNDERR_NOROOM = -13,     // no room in a queue or ring
    SNDERR_NOTINIT = -14,    // library not initialised
    SNDERR_NOTOFFERED = -15,
    SNDERR_LOADING = -18,    // bank still loading
    SNDERR_NOFILE = -19,     // bank file cannot be opened
};

// Voice-class words: one place bit and one panning bit.
enum {
    SNDCLASS_MIXER = 4,       // software-mixer voice
    SNDCLASS_HARDWARE = 8,    // hardware voice of the sound processor
    SNDCLASS_IOP = 0x100,     // voice mixed by the I/O processor
    SNDCLASS_PLAIN = 0x20,    // plain panning
    SNDCLASS_SURROUND = 0x40, // surround panning
    SNDCLASS_MONOONLY = 0x80, // only single-channel sounds may use the class
};

// Output format bits.
enum { SNDFORMAT_PCM = 1, SNDFORMAT_DTS = 2 };

enum {
    SNDSYS_CLASSES = 6,       // voice-class words offered / chosen
    SNDSYS_SPEAKERROWS = 5,   // speaker layouts of 1 to 5 speakers
    SNDSYS_SPEAKERS = 6,
    SNDSYS_CLIENTS = 6,       // entries of each client table
    SNDSYS_DEFAULTBANKS = 16,
};

// What the platform offers; SNDSYS_setopts never takes it back.
struct SNDCAPS {
    uint16_t minmixrate;  // Hz
    uint16_t maxmixrate;
    uint8_t minchannels;  // main output channels
    uint8_t maxchannels;
    uint8_t maxmixvoices;
    uint8_t maxiopvoices;
    uint8_t maxhwvoices;
    uint8_t classcount;
    uint16_t classes[SNDSYS_CLASSES];
};

// The options a game may set.
struct SNDSETTINGS {
    uint32_t randomseed;    // added to each word of the random state at start-up
    uint16_t banks;         // bank slots
    uint16_t mixrate;       // software mixer output, Hz
    uint16_t ioprate;       // I/O-processor voices, Hz
    uint8_t mixvoices;
    uint8_t iopvoices;
    uint8_t hwvoices;
    uint8_t loadmodules;    // 1: start-up loads the driver modules itself
    uint8_t resamplequality;
    uint8_t driverbyte;     // copied to the I/O processor's voice block
    uint8_t fxonee;         // effect of the I/O-processor voices computed on the EE
    uint8_t surround;       // handed to the I/O processor with 4 or more channels
    uint8_t streams;        // stream channels (and packet players)
    uint8_t channels;       // main output channels, 1..5
    uint8_t lfe;            // 1 exactly with 5 main channels
    uint8_t format;         // SNDFORMAT_ bits
    uint8_t dtsparam;       // at most 100
    uint8_t classcount;     // entries used in classes
    uint16_t classes[SNDSYS_CLASSES];  // voice classes a sound may play on, in order
    void *fastmem;          // optional fast scratch memory
    uint32_t fastmemsize;
    const char *moduleprefix;  // prefix of the driver module file names
    // Azimuth of each speaker (65536 to the turn) for 1 to 5 speakers.
    uint16_t speakers[SNDSYS_SPEAKERROWS][SNDSYS_SPEAKERS];
};

struct SNDSYSOPTS {
    SNDCAPS caps;
    SNDSETTINGS set;
};

// One effect bus per place (software mixer, I/O processor, hardware).
struct SNDFXBUS {
    uint16_t type;       // 0 off
    int8_t masterlevel;  // 0..127
    uint32_t param1;
    uint32_t param2;
    float balance[2];    // hardware bus: left and right scale of the effect return
};

enum { SNDFXBUS_MIXER, SNDFXBUS_IOP, SNDFXBUS_HARDWARE, SNDFXBUS_PLACES };

typedef void (*SNDCLIENTFN)();
typedef void (*SNDRESTOREFN)();
typedef int32_t (*SNDBANKRESTOREFN)(int32_t bank);
// The DTS encoder's calls (see sound/dts/src/dts.h).
typedef int32_t (*SNDDTSQUERYFN)(int32_t mode, int32_t quality, int32_t *persistent, int32_t *scratch);
typedef int32_t (*SNDDTSINITFN)(int32_t mode, int32_t quality, void *memory);
typedef int32_t (*SNDDTSENCODEFN)(const int16_t *const *channels, uint8_t *output, void *scratch);

// The library's global state (one instance, zero at program start).
struct SNDGLOBALS {
    SNDSYSOPTS opts;
    SNDSETTINGS applied;       // the settable options as last applied
    int8_t inited;
    int8_t mastervol;          // 127 after start-up
    uint8_t inservice;         // set while the timer service runs the server
    std::atomic<uint8_t> nesting;  // critical-section depth, read by the driver thread
    int8_t clients100hz;
    int8_t serviceclients;
    int16_t totalvoices;       // sum of the three voice counts, once options are applied
    uint32_t ticks;            // 100 Hz tick counter
    SNDCLIENTFN server;        // SNDSYSI_100hzserver unless placed before start-up
    SNDCLIENTFN client100hz[SNDSYS_CLIENTS];
    SNDCLIENTFN serviceclient[SNDSYS_CLIENTS];
    // Restore hooks, each set by its owner while it has something to tear down.
    SNDRESTOREFN vivarestore;
    SNDRESTOREFN streamrestore;
    SNDRESTOREFN midirestore;
    SNDBANKRESTOREFN bankrestore;  // called with -1: remove every bank
    SNDVOICE *voices;
    SNDBANK *banks;
    SNDFXBUS fxbus[SNDFXBUS_PLACES];
    SNDMEMPOOL *pool;
    // Row c-1: the azimuth of each channel of a c-channel sample.
    uint16_t sourceazimuth[SNDSYS_SPEAKERS][SNDSYS_SPEAKERS];
    uint32_t frames;           // driver frames since the last rate change
    // Optional calls around each driver frame, inside the frame's lock:
    // before the timer service and after the tag buffer is sent.
    SNDCLIENTFN preframe;
    SNDCLIENTFN postframe;
    int16_t lastrate;
    uint16_t missedframes;
    // The DTS encoder, set by SNDSYS_linkdts; without it DTS output sends
    // bursts of silence.
    SNDDTSQUERYFN dtsquerymemsize;
    SNDDTSINITFN dtsinit;
    SNDDTSENCODEFN dtsencode;
};
static_assert(std::atomic<uint8_t>::is_always_lock_free);

extern SNDGLOBALS sndgs;

// Copies the options into opts.  The first call ever fetches the platform's
// capabilities and defaults; the result is that call's.
int32_t SNDSYS_getopts(SNDSYSOPTS *opts);
// Takes the settable options of opts (not the capabilities) and lets the
// platform check them.
int32_t SNDSYS_setopts(const SNDSYSOPTS *opts);
// Starts the library in heap (bytes long; this game gives 0x20000).  0, or a
// negative code with the library left stopped; 0 at once when running.
int32_t SNDSYSI_init(void *heap, uint32_t bytes);
// Shuts the library down; the pool's peak use in percent, or -14.
int32_t SNDSYS_restore();
int32_t SNDSYS_inited();
// Calls each service client in table order while the library runs.
void SNDSYS_service();

void SNDSYS_entercritical();
void SNDSYS_leavecritical();

// Appends fn to the 100 Hz clients while the library runs: 0, -9 when the
// table is full, -14 when not running.
int32_t SNDSYS_add100hzclient(SNDCLIENTFN fn);
// Removes the first occurrence of fn while the library runs.
void SNDSYS_remove100hzclient(SNDCLIENTFN fn);
// The same for the service clients, without the checks of the two above:
// 0 or -9.
int32_t iSNDserveraddclient(SNDCLIENTFN fn);
void iSNDserverremoveclient(SNDCLIENTFN fn);

// The timing step of the driver thread, once per output frame of `rate`
// frames a second: runs the server as often as 100 Hz time has passed.
void SNDSYSI_timerservice(int32_t rate);
// One 100 Hz tick: the platform, the clients, then every playing voice.
void SNDSYSI_100hzserver();

// The platform's output latency; 0 when not running.
int32_t SNDPROFILE_outputlatency();
