// The event-module system: sound behaviour described as graphs of small
// components (triggers, envelopes, counters, random choices, arithmetic,
// tables, players) grouped into modules and packed into module banks.  A
// system image maps numbered game events, their parameters and global
// values onto components of those modules through routes.  The game begins,
// updates and ends events and sets globals; the graphs decide what plays.
//
// System image (little-endian, offsets from its start):
//    8 i16 parameter routes    10 i16 trigger routes   12 i16 events   14 i16 globals
//   16 u32 parameter routes (24 bytes each)   20 u32 trigger routes (16 bytes each)
//   24 u32 events (32 bytes each)             28 u32 globals (8 bytes each)
// A route list is 8 bytes: u32 offset of u32 route indices, i16 count.  An
// event: +0 i16 parameters, +4 u32 offset of one route list per parameter,
// +8/+16/+24 trigger route lists fired on begin, update and end.  A global:
// one route list.  Parameter route: +0 minimum, +4 maximum, +8 u16 module
// bank id, +10 u16 module id, +12 u32 component id, +16..+23 room for the
// resolved place (bank id, module and component index).  Trigger route: the
// same from +0 without the range (room at +8..+15).  The resolved places
// are kept by the library (AEMSROUTEREF), not in the image.
//
// Module bank: +2 i8 version, +4 u32 total size, +12 i32 modules, +16 u32
// their offset, +20 u16 bank id, +24 i16 entries of the 12-byte table at
// +44, +28/+32 offset and size of embedded sound bank A, +36/+40 of bank B
// (the embedded banks end the image; the part before them is resident),
// version 5 and up +52 the offset of the 12-byte stream table.  A module is
// 20 bytes (28 from version 8): +0 u16 id, +2 i16 maximum instances, +4 i16
// components, +6 i16 update mode (0 by the 100 Hz timer, 1 after every
// event operation), +8 i32 owning event, +12 u32 offset of the components;
// version 8 adds +20 the total links and +24 the evaluated components, the
// components then being stored in evaluation order.  A component: +0 u32
// id, +4 u8 type, +5 u8 input cells, +6 u8 outputs with connections, +8 u32
// offset of the connection table (8 bytes per output: u32 offset of its
// connections, i16 count; a connection is u16 target component, u16 input
// cell), then the type's own fields; its size is its type's static size.
//
// The images stay in the caller's memory while added.  Everything read from
// them is checked against their sizes when they are added; the library
// keeps its own records beside them (the routes' resolved places too, so
// that nothing it reads changes after the check) and writes only the
// 12-byte table's first words back into a module bank.
#pragma once
#include <cstdint>

static_assert(sizeof(void *) == 4, "the component states follow the 32-bit layout");

enum {
    AEMS_BANKSLOTS = 16,
    AEMS_TYPES = 33,
    AEMS_TICKMS = 10,         // milliseconds counted by every timed component per evaluation
    AEMS_NOBANK = 0xFFFF,     // resolved bank id of a route whose bank is gone or was never found
    AEMS_NOESTIMATE = 2147483647,
};

// Component types.
enum {
    AEMS_INPARAM = 1, AEMS_TRIGGER = 2, AEMS_TRIGGER2 = 3, AEMS_PLAYER = 4, AEMS_RANGETRIG = 5,
    AEMS_ENVELOPE = 6, AEMS_COUNTER = 7, AEMS_RANDOM = 8, AEMS_MUX = 9, AEMS_DEMUX = 10, AEMS_ADD = 11,
    AEMS_SUBTRACT = 12, AEMS_SCALE = 13, AEMS_MULTIPLY = 14, AEMS_DIVIDE = 15, AEMS_MODULO = 16,
    AEMS_TABLE = 17, AEMS_DELAYTRIG = 18, AEMS_DELAYLINE = 19, AEMS_CONSTANT = 20, AEMS_OSCILLATOR = 21,
    AEMS_WARP = 22, AEMS_MAX = 23, AEMS_MIN = 24, AEMS_STATEGEN = 25, AEMS_DESTROY = 28, AEMS_SEND = 29,
    AEMS_TABLE2 = 30, AEMS_RAMP = 31, AEMS_MERGE = 32,
};

// Player input cells and outputs.
enum {
    AEMSP_PITCH = 0, AEMSP_TIME = 1, AEMSP_VOLUME = 2, AEMSP_AZIMUTH = 3, AEMSP_POSITION2 = 4, AEMSP_FX = 5,
    AEMSP_SELECT = 6, AEMSP_PLAY = 7, AEMSP_LOWPASS = 8, AEMSP_HIGHPASS = 9, AEMSP_DRY = 10, AEMSP_INPUTS = 11,
    AEMSP_PLAYING = 0, AEMSP_REMAINING = 1, AEMSP_POSITION = 2,
};

struct AEMSBANK;
struct AEMSMODULE;
struct MODULEINSTANCE;
struct AEMSCOMPDYNAMIC;

// A component as loaded (the library's record beside the image).
struct AEMSCOMP {
    const AEMSBANK *bank;
    const uint8_t *rec;      // its record in the bank image
    uint32_t id;
    uint8_t type;
    uint8_t inputs;          // input cells named by the record
    uint8_t outputs;         // outputs with connections
    uint8_t cells;           // input cells an instance holds (at least what the type reads)
    uint32_t stateoffset;    // of its state inside an instance's states
    uint32_t celloffset;     // of its cells (and extra storage after them) inside the cell area
    uint32_t extrabytes;     // extra storage after its cells
    const uint8_t *conns;    // connection table (outputs x 8 bytes), or null
};

// An update operation.
typedef void (*AEMSUPDATEFN)(AEMSCOMPDYNAMIC *state, MODULEINSTANCE *inst, AEMSMODULE *module);

// A row of the component table: update, static size (bytes of the record),
// state size (bytes of its state in an instance), outputs (0 its value is
// the constant at +12 of its record, 2 its outputs are an array).
struct AEMSCOMPINFO {
    AEMSUPDATEFN update;
    uint8_t staticsize;
    uint8_t statesize;
    uint8_t outputs;
};
extern const AEMSCOMPINFO aemscompinfo[AEMS_TYPES];

// A link: after its source component runs, the value at src is copied into
// the input cell at dst.
struct AEMSLINK {
    int32_t *src;
    int32_t *dst;
};
static_assert(sizeof(AEMSLINK) == 8);

// The state every component starts with (a constant's ends before out).
struct AEMSCOMPDYNAMIC {
    const AEMSCOMP *comp;
    uint8_t resolved;   // inputs fed so far (ordering)
    uint8_t placed;     // in the order (ordering)
    uint16_t nlinks;
    AEMSLINK *links;
    int32_t *in;
    int32_t out;        // first output; further outputs follow in the type's state
};
static_assert(sizeof(AEMSCOMPDYNAMIC) == 20);

// The player's state.
struct AEMSCOMPDYNAMICPLAYER {
    AEMSCOMPDYNAMIC c;
    int32_t out1;          // time remaining, ms
    int32_t out2;          // position, ms
    int32_t request;       // voice handle (bank sounds) or current stream request id
    int32_t prevrequest;   // previous stream request id
    int32_t channel;       // stream channel handle held, -1 none
    struct AEMSSTREAMSTATUS *loop;  // status of the channel of a looping stream
    uint16_t sound;        // selected sound number
    uint8_t prevplay;      // play control at the last evaluation
    uint8_t pad;
    uint16_t pitch, time, volume, azimuth;
    int16_t position2;
    uint16_t fx, lowpass, highpass, dry;
    uint16_t pad2;
};
static_assert(sizeof(AEMSCOMPDYNAMICPLAYER) == 68);

// A live instance of a module: this header, then every component's state
// in component order, then each component's input cells and extra storage.
struct MODULEINSTANCE {
    int32_t id;
    uint8_t evaluate;      // set when made and whenever a route writes into it
    uint8_t busy;          // being evaluated (a nested pass leaves it alone)
    uint16_t pad;
    uint8_t *states;
    int32_t evaluated;     // components in the order
    AEMSCOMPDYNAMIC **order;  // the order, then the links, in one block
    AEMSLINK *links;
    AEMSCOMPDYNAMIC *destroy;  // the destroy component's state, or null
};
static_assert(sizeof(MODULEINSTANCE) == 28);

struct AEMSMODULE {
    AEMSBANK *bank;
    uint16_t id;
    int16_t maxinstances;
    int16_t components;
    int16_t mode;
    int32_t event;          // the event whose begin trigger makes its instances
    uint32_t storedlinks;   // version 8: links and evaluated components as stored
    uint32_t storedevaluated;
    uint32_t statebytes;    // of all component states
    uint32_t cellbytes;     // of all cells and extra storage
    uint32_t links;         // connections of its non-constant components
    AEMSCOMP *comps;
    MODULEINSTANCE **instances;  // maxinstances entries, null = free
    uint16_t live;
};

// A registered module bank.
struct AEMSBANK {
    uint8_t *image;
    int8_t version;
    uint16_t bankid;
    uint32_t resident;       // bytes of the image before its embedded banks
    int32_t nmodules;
    AEMSMODULE *modules;
    int32_t banka;           // handles of the embedded sound banks, -1 none
    int32_t bankb;
    char *streamfile;        // copy of the stream file name, or null
    int32_t streambase;
    const uint8_t *streamtable;  // 12-byte entries, or null
};

// One stream channel of the player pool.
struct AEMSSTREAMSTATUS {
    uint8_t *buffer;
    int32_t channel;         // stream channel handle
    int32_t priority;        // owner's priority
    AEMSCOMPDYNAMICPLAYER *owner;   // null = free
    AEMSCOMPDYNAMICPLAYER *queued;  // the player being queued
    int32_t hold;
    const char *file;
    int32_t start;
    int32_t loop;            // -1 none
    uint8_t state;           // 0 idle, 1 start requested, 2 start of a looping sound requested, 3 loop armed
    uint8_t pad[3];
};
static_assert(sizeof(AEMSSTREAMSTATUS) == 40);

struct AEMSSTREAMPOOL {
    uint8_t *buffer;
    int32_t bytes;
    int32_t channels;
    int32_t packets;         // 60
    AEMSSTREAMSTATUS *status;
};

typedef void (*AEMSPLAYFN)(AEMSCOMPDYNAMICPLAYER *player, AEMSMODULE *module);
typedef void (*AEMSSTOPFN)(AEMSCOMPDYNAMICPLAYER *player);

// Where a route points once a bank with its module bank id resolved it.
struct AEMSROUTEREF {
    uint16_t bank;    // bank id, AEMS_NOBANK while unresolved or after the bank went
    uint16_t module;  // module index
    uint16_t comp;    // component index
    uint16_t pad;
};

// The system's state.
struct SNDAEMS {
    int32_t nextid;
    int32_t tick;            // ms per evaluation
    const uint8_t *system;
    uint32_t systembytes;
    int16_t nparamroutes, ntrigroutes, nevents, nglobals;
    const uint8_t *paramroutes;    // in the system image
    const uint8_t *trigroutes;
    AEMSROUTEREF *resolved;  // parameter routes, then trigger routes
    const uint8_t *events;
    const uint8_t *globaldefs;
    int32_t *globals;        // current value of each global
    AEMSBANK **banks;        // 16 slots
    AEMSSTREAMPOOL *pool;
    AEMSPLAYFN play[4];      // hooks by sound kind (the top two bits)
    AEMSSTOPFN stop[4];
    int32_t depth;           // nesting of evaluations (a send begins events from inside one)
};
extern SNDAEMS sndaems;

// Resizes a module bank's image once its embedded banks are added: called
// with (image, new size, total size); returns the image to use.  When it
// returns another block, the old one must still hold the image until the
// add returns: the resident part and the banks' headers are copied over.
typedef void *(*AEMSRESIZEFN)(void *image, int32_t newsize, int32_t oldsize);

// The public operations, reached through these pointers (set to the
// internal operations below).  Callers enter the critical section.
extern int32_t (*SNDAEMS_addsystem)(const void *image, uint32_t bytes);
extern int32_t (*SNDAEMS_removesystem)();
extern int32_t (*SNDAEMS_addmodulebank)(void *image, const char *streamfile, int32_t streambase, AEMSRESIZEFN resize);
extern int32_t (*SNDAEMS_removemodulebank)(int32_t slot);
extern int32_t (*SNDAEMS_beginevent)(const void *block);
extern int32_t (*SNDAEMS_updateevent)(int32_t id, const void *block);
extern int32_t (*SNDAEMS_endevent)(int32_t id, const void *block);
extern int32_t (*SNDAEMS_setglobal)(int32_t global, int32_t value);

// Checks a system image of `bytes` bytes: every count, offset, route list
// and route index inside it.  0 or -1.
int32_t SNDAEMSI_checksystem(const void *image, uint32_t bytes);
// Checks a module bank of which `bytes` are at hand (its total size must
// fit them): the header, the embedded banks at its end, and every module,
// component, connection and table a component reads inside the resident
// part.  0 or -1.
int32_t SNDAEMSI_checkmodulebank(const void *image, uint32_t bytes);

// Adds the system: 0, -1 for an image that does not check out, -14 when
// the library does not run, -6 without memory.  A system already added is
// removed first.
int32_t SNDAEMSI_addsystem(const void *image, uint32_t bytes);
int32_t SNDAEMSI_removesystem();
void SNDAEMSI_restore();
// Adds a module bank (its total size from its header): the slot 0..15, -9
// when all 16 are taken, -1 for an image that does not check out, -14
// without a system, -6 without memory, or the error of an embedded bank's
// add (nothing is left added).
int32_t SNDAEMSI_addmodulebank(void *image, const char *streamfile, int32_t streambase, AEMSRESIZEFN resize);
int32_t SNDAEMSI_removemodulebank(int32_t slot);
// The registered bank of a slot, or null.
AEMSBANK *SNDAEMSI_bank(int32_t slot);
// 0, -9 when the module has its maximum of instances (nothing changes), -6
// without memory.
int32_t SNDAEMSI_createinstance(AEMSBANK *bank, AEMSMODULE *module, int32_t id);
// 0, -1 when the module has no live instance, -13 when none has that id.
int32_t SNDAEMSI_destroyinstance(AEMSMODULE *module, int32_t id);
// The live instance of the module with that id, or null.
MODULEINSTANCE *SNDAEMSI_findinstance(const AEMSMODULE *module, int32_t id);
// Component c's state in an instance.
AEMSCOMPDYNAMIC *AEMSI_state(const MODULEINSTANCE *inst, const AEMSMODULE *module, int32_t c);
int32_t AEMSI_getcomponentvalue(const AEMSCOMPDYNAMIC *state, int32_t output);
int32_t *AEMSI_getcomponentvaladdr(const AEMSCOMPDYNAMIC *state, int32_t output);
// Build an instance's evaluation order and links: by dependency (banks
// below version 8) or in the stored order (version 8 and up).
void SNDAEMSI_reordermodule(AEMSMODULE *module, MODULEINSTANCE *inst);
void SNDAEMSI_reordermodule2(AEMSMODULE *module, MODULEINSTANCE *inst);

// Events and globals.  begin: the instance id, or (when neither the begin
// trigger nor any parameter reached a component) the error of making an
// instance, or -8.  update: 0, or -8 when neither the update trigger nor a
// parameter reached a component.  end: 0.  setglobal: 0, or -8 for a
// global beyond the system's.  An event number beyond the system's: -8.
int32_t SNDAEMSI_beginevent(const void *block);
int32_t SNDAEMSI_updateevent(int32_t id, const void *block);
int32_t SNDAEMSI_endevent(int32_t id, const void *block);
int32_t SNDAEMSI_setglobal(int32_t global, int32_t value);
int32_t SNDAEMSI_stuffparam(int32_t value, int32_t event, int32_t param, int32_t id);
int32_t SNDAEMSI_stufftrigger(int32_t event, int32_t list, int32_t id);
// Evaluates every module of every bank whose update mode is mode.
void SNDAEMSI_updatemodules(int32_t mode);
void SNDAEMSI_updatemodule(int32_t slot, int32_t module, int32_t mode);
// The 100 Hz client: the mode-0 modules.
void AEMSI_timerupdate();

// Players.
void SNDAEMS_linkbank();
void SNDAEMSI_linkstream();
int32_t SNDAEMSI_getpatchnumber(int32_t sound);
void SNDAEMSI_updateplayer(AEMSCOMPDYNAMIC *state, MODULEINSTANCE *inst, AEMSMODULE *module);
void SNDAEMSI_updateplayerbank(AEMSCOMPDYNAMICPLAYER *player, AEMSMODULE *module);
void SNDAEMSI_updateplayerstream(AEMSCOMPDYNAMICPLAYER *player, AEMSMODULE *module);
// Stops what a player plays (an instance going away).
void SNDAEMSI_stopplayer(AEMSCOMPDYNAMICPLAYER *player);
// The stream player pool: usable bytes per channel, or -1 (no channels or
// too little memory; -6 without memory for the records).
int32_t SNDAEMS_streaminit(void *buffer, int32_t bytes, int32_t channels);
int32_t SNDAEMS_streamrestore();
// A stream channel handle for the player at priority, -1 when every channel
// is busy at an equal or higher priority, -14 without a pool.
int32_t SNDAEMSI_streamgethandle(AEMSCOMPDYNAMICPLAYER *player, int32_t priority);
void SNDAEMSI_streamdying(AEMSSTREAMSTATUS *status);
void SNDAEMSI_streamupdatestatus(AEMSCOMPDYNAMICPLAYER *player);
void SNDAEMSI_streamupdateattributes(AEMSCOMPDYNAMICPLAYER *player);
// The service client that queues the channels' requested files.
void SNDAEMSI_streamsystemtask();

// Update operations of the component table (the players' above).
void AEMSI_updateinparam(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatetrigger(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updaterangetrig(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updateenvelope(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatecounter(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updaterandom(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatemux(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatedemux(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updateadd(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatesubtract(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatescale(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatemultiply(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatedivide(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatemodulo(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatetable(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatedelaytrig(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatedelayline(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatestatic(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updateoscillator(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatewarp(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatemax(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatemin(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatestategen(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void SNDAEMSI_updatedestroy(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void SNDAEMSI_updatesend(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void AEMSI_updatetable2(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void SNDAEMSI_updateramp(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
void SNDAEMSI_updatemerge(AEMSCOMPDYNAMIC *, MODULEINSTANCE *, AEMSMODULE *);
