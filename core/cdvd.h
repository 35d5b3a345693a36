// The disc device: the disc's ISO 9660 directory read once into a hashed
// table, and file reads through the disc library with a bounce buffer, a
// read-complete thread, retries and a watchdog that resets the drive.
#pragma once
#include <cstdint>

#include "platform/disc/disc.h"

// Disc options: which subtree of the disc is loaded, how many bytes of name
// each table entry stores, and the drive's media mode (0: no disc is used).
struct DISCOPTS {
    const char *rootdir;  // empty: the whole disc
    int32_t namebytes;    // 256; 0 stores no names
    int32_t usedisc;      // 0, DISC_MEDIA_CD or DISC_MEDIA_DVD
    int32_t spare;        // exchanged through the file-system options only
};
static_assert(sizeof(DISCOPTS) == 16);

extern DISCOPTS gDiscOpts;

// One directory entry; the stored name (gDiscOpts.namebytes bytes) follows.
struct CDVDENTRY {
    uint32_t hash;
    uint32_t sector;  // first logical sector
    uint32_t size;    // bytes
};
static_assert(sizeof(CDVDENTRY) == 12);

enum : uint32_t {
    CDVD_BOUNCE = 0x1,    // the current piece goes through the bounce buffer
    CDVD_BUSY = 0x2,      // a transfer is in progress
    CDVD_FAILED = 0x4,    // the transfer failed and waits for the watchdog
    CDVD_STARTREQ = 0x8,  // the read-complete thread is to start the piece
    CDVD_NOSECTOR = 0xFFFFFFFFu,  // the bounce buffer holds no known sector
};

enum : int32_t { CDVD_SEARCHHASH = 0, CDVD_SEARCHNAME = 1 };

struct CDINFO {
    volatile uint32_t flags;
    int32_t files;
    int32_t thread;
    int32_t sema;
    int32_t attempts;
    uint32_t bouncesector;
    int32_t search;
    CDREADMODE readmode;
    int32_t piece;
    int32_t remaining;
    int32_t pieceoffset;
    uint32_t sector;
    int32_t sectors;
    uint8_t *dest;
    uint8_t *table;
    uint8_t *buffer;
};
static_assert(sizeof(CDINFO) == 64);

extern CDINFO Cdinfo;
extern char directorypath[256];

// Reads the directory into entries records at area (each 12 bytes plus
// gDiscOpts.namebytes) and starts the read machinery; the number of files, or
// 0 on failure.
int32_t CDVD_init(int32_t entries, void *area);
void CDVD_shutdown();
// 1 and the 1-based entry index of path, or 0 and 0.
int32_t CDVD_open(const char *path, int32_t mode, int32_t *index);
// Starts reading size bytes at offset of the file; clipped to the file's end.
// The read always finishes with iFILESYS_CommandCompleteCallback (possibly
// before this returns).  Returns the clipped size.
int32_t CDVD_read(int32_t index, void *buffer, int32_t offset, int32_t size);
// Copies the stored name into name (256 bytes) when name is not null; returns
// the file's size (also through *size), or -1 for a bad index.
int32_t CDVD_getattrfromhandle(int32_t index, char *name, int32_t *size);
// The directory entry of a path, or null.
CDVDENTRY *CDVD_getinfo(const char *path, int32_t mode);
uint32_t CDVD_hashname(const char *path);
// The synchronous task that resets the drive after a failed transfer.
int32_t CDVD_watchdogtimeout(int32_t arg, int32_t lateness);

// The piece rule: for a piece starting offsetinsector bytes into its sector
// with n bytes still to read into dest, returns 1 when the piece goes through
// the bounce buffer (one sector) or 0 when it goes straight into dest (whole
// sectors), and its byte count in *bytes.
int32_t CDVD_planpiece(int32_t offsetinsector, int32_t n, const void *dest, int32_t *bytes);
