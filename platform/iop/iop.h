// Stand-in for the I/O processor: module loading and remote procedure calls.
//
// Modules are known by file name: a path is accepted when its last component
// (after the last '/', '\' or ':', without a ";1" version suffix) names a
// registered module, compared without regard to case, so "host0:.../pad.irx"
// and "cdrom0:\...\PAD.IRX;1" load the same module.  Loading runs the
// module's start function the first time (a module may then add remote
// procedure call servers); unloading the last instance runs its stop function.
//
// Remote calls are synchronous: the server function runs inside
// sceSifCallRpc on the caller's thread.
#pragma once
#include <cstdint>

enum : int32_t {
    IOP_ERR_NOMODULE = -2,   // no module of that name
    IOP_ERR_BADID = -3,      // no loaded module with that id
    IOP_ERR_NOSERVER = -4,   // remote call on a client that is not bound
};

typedef void (*IOPMODULEFN)();

// Adds a module the loader knows (the name is kept, not copied); a name
// already known keeps its first entry.  1, or 0 when the table is full.
int32_t IOP_addmodule(const char *name, IOPMODULEFN start, IOPMODULEFN stop);
// Unloads every module (running the stop functions) and drops every server;
// the known modules stay known.
void IOP_reset();
// 1 while at least one instance of the named module is loaded.
int32_t IOP_moduleloaded(const char *name);

int32_t sceSifInitRpc(int32_t mode);
// Loads the module the path names; its id (1 or more), or IOP_ERR_NOMODULE.
int32_t sceSifLoadModule(const char *path, int32_t argLength, const char *args);
// Unloads a module instance by id: 0, or IOP_ERR_BADID.
int32_t sceSifUnloadModule(int32_t moduleId);

// A server: fn(function, send, sendSize, receive, receiveSize) answers one
// call, writing at most receiveSize bytes.
typedef int32_t (*IOPRPCFN)(uint32_t function, const void *send, int32_t sendSize, void *receive,
                            int32_t receiveSize);
int32_t IOP_addserver(uint32_t serverId, IOPRPCFN fn);
void IOP_removeserver(uint32_t serverId);

// The client side of a binding.
struct SIFRPCCLIENT {
    uint32_t server;  // server id asked for
    void *serve;      // non-null once the server answered the bind
};

// Binds a client to a server: 0 (the call was made); client->serve is set
// when the server exists, else null (callers retry until it answers).
int32_t sceSifBindRpc(SIFRPCCLIENT *client, uint32_t serverId, int32_t mode);
// Calls function of the bound server; endFn(endArg) runs when the call has
// finished.  0, or IOP_ERR_NOSERVER when the client is not bound or its server
// went away.
int32_t sceSifCallRpc(SIFRPCCLIENT *client, uint32_t function, int32_t mode, void *send, int32_t sendSize,
                      void *receive, int32_t receiveSize, void (*endFn)(void *), void *endArg);

// ---------------------------------------------------------------- start-up
// Replaces the I/O processor's image with the named one and restarts it:
// every module is unloaded and every server dropped (IOP_reset).  Returns 1,
// or 0 while injected failures remain (the image then is not replaced).
int32_t sceSifRebootIop(const char *image);
// 1 once the restarted processor answers, or 0 while injected failures
// remain.
int32_t sceSifSyncIop();
// Resets the processor's file service; 0.
int32_t sceFsReset();

// The next n calls of sceSifRebootIop / sceSifSyncIop fail.
void IOP_failreboots(int32_t n);
void IOP_failsyncs(int32_t n);

// Module files.  Off (the default), a path loads when its last component
// names a module added with IOP_addmodule.  On, a path loads when its file
// exists: "host<n>:" paths as host files (platform/host), "cdrom0:" paths in
// the ISO 9660 directory of the disc in the drive (platform/disc; the name
// is compared without regard to case, without its ";1" suffix).  A file that
// names no added module loads as a module without start and stop functions.
void IOP_usemodulefiles(int32_t on);
// 1 when the module file of path exists (the check of IOP_usemodulefiles).
int32_t IOP_modulefileexists(const char *path);

// The call log: one line "name(argument)=result" per call of sceSifInitRpc,
// sceSifRebootIop, sceSifSyncIop, sceSifLoadModule and sceFsReset, in call
// order, e.g. "sceSifInitRpc(0)=0", "sceSifSyncIop()=1",
// "sceSifLoadModule(host0:a.irx)=3".  IOP_reset keeps it.
int32_t IOP_logcount();
// Line i (0-based), or null past the end.
const char *IOP_logline(int32_t i);
void IOP_clearlog();

// Waits for the start of the next vertical blank: 60 a second on the virtual
// clock.
void IOP_waitvblank();

// ---------------------------------------------------------------- SIF memory
// The processor's memory is a 2 MB arena of its own; its addresses are arena
// offsets (IOP_ARENA_SIZE bytes), never main-memory addresses.  The heap
// hands out first-fit blocks of it above IOP_HEAP_BASE, 64-byte aligned.
constexpr uint32_t IOP_ARENA_SIZE = 0x200000u;
constexpr uint32_t IOP_HEAP_BASE = 0x10000u;

int32_t sceSifInitIopHeap();
// An arena address of size bytes, or 0 when they do not fit (or size <= 0).
uint32_t sceSifAllocIopHeap(int32_t size);
// 0, or -1 when address starts no block.
int32_t sceSifFreeIopHeap(uint32_t address);
// Host view of [address, address + size) of the arena, or null when any of
// it lies outside.
uint8_t *IOP_mem(uint32_t address, uint32_t size);

// One SIF DMA from main memory into the arena.
struct SIFDMADESC {
    const void *data;  // main-memory source
    uint32_t addr;     // arena destination
    int32_t size;      // bytes
    int32_t mode;
};
// Copies each descriptor's bytes at once and returns the transfer's id (1 or
// more), or 0 when a descriptor is refused (a source outside mapped main
// memory, a destination outside the arena, a negative size; with a message;
// the descriptors before it are copied).  The i forms are for interrupt
// context.
uint32_t sceSifSetDma(const SIFDMADESC *desc, int32_t count);
uint32_t isceSifSetDma(const SIFDMADESC *desc, int32_t count);
// -1: the transfer is done (every transfer is done once started).
int32_t sceSifDmaStat(uint32_t id);
int32_t isceSifDmaStat(uint32_t id);

// ---------------------------------------------------------------- SIF commands
// A command packet starts with a 16-byte header: +0 u8 packet size, +8 u32
// command number, +12 u32 the sender's value word.  Packets are at most
// SIF_CMD_MAX bytes.
constexpr int32_t SIF_CMD_MAX = 112;
typedef void (*SIFCMDHANDLER)(void *packet, void *data);

// Main-processor side: the receive buffer (kept for the record) and the
// handler of command cid (0..31), run in interrupt context.
void sceSifSetCmdBuffer(void *buffer, int32_t entries);
int32_t sceSifAddCmdHandler(int32_t cid, SIFCMDHANDLER handler, void *data);
void sceSifRemoveCmdHandler(int32_t cid);
// Sends a packet of packetSize bytes (16..SIF_CMD_MAX) to the I/O processor:
// it is copied and handed to the processor's handler of cid from a
// virtual-clock event shortly after, never inside this call, packets in the
// order they were sent.  The id of the send (1 or more), or 0 when refused.
// The extra-data arguments are not supported and must be null / 0.
uint32_t sceSifSendCmd(int32_t cid, void *packet, int32_t packetSize, void *srcExtra, void *destExtra,
                       int32_t sizeExtra);
uint32_t isceSifSendCmd(int32_t cid, void *packet, int32_t packetSize, void *srcExtra, void *destExtra,
                        int32_t sizeExtra);

// I/O-processor side: the handler of commands cid sent by the main processor
// (runs in interrupt context), and a send to the main processor's handler of
// cid, which runs at once (the caller is in interrupt context).
void IOP_setcmdhandler(int32_t cid, SIFCMDHANDLER handler, void *data);
void IOP_sendcmd(int32_t cid, void *packet, int32_t packetSize);
