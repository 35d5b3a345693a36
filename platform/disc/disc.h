// Stand-in for the console's disc library: a drive that serves the 2,048-byte
// sectors of a disc image file on the host.
//
// The image is named by DISC_setimage, or else by the environment variable
// QURO_DISC_IMAGE, and is opened by sceCdInit.  Without an image the drive
// reports no disc (disc type 0) and refuses reads.
//
// A read command is accepted at once and completes later on the kernel
// stand-in's virtual clock: the data reach the destination, the command's
// error code is set and, when a callback thread runs (sceCdInitEeCB) and a
// callback is set (sceCdCallback), the callback is called on that thread.  A
// read that reaches past the image's end completes with DISC_ERR_RANGE and
// transfers nothing.  Only one command runs at a time: a read issued while
// one runs is refused.
//
// Tests inject refusals, read errors and failing initialisations, and count
// the commands the drive accepted.
#pragma once
#include <cstdint>

enum : int32_t {
    DISC_SECTOR = 2048,
    DISC_TOCSIZE = 1024,

    // sceCdInit modes.
    DISC_INIT = 0,  // start the library and open the image
    DISC_EXIT = 5,  // shut the library down

    // sceCdMmode media.
    DISC_MEDIA_CD = 1,
    DISC_MEDIA_DVD = 2,

    // sceCdGetDiskType results.
    DISC_TYPE_NONE = 0x00,
    DISC_TYPE_CD = 0x12,
    DISC_TYPE_DVD = 0x14,

    // sceCdDiskReady results.
    DISC_READY = 2,
    DISC_NOTREADY = 6,

    // sceCdGetError codes.
    DISC_ERR_NONE = 0,
    DISC_ERR_READ = 1,    // the sector could not be read
    DISC_ERR_RANGE = 2,   // the command reaches past the end of the disc
    DISC_ERR_NODISC = 3,  // no disc in the drive

    // Reason handed to the completion callback.
    DISC_CB_READ = 1,
};

// Read mode of sceCdRead: retry count, spindle control and data pattern
// (0: 2,048-byte sectors, the only pattern the stand-in serves).
struct CDREADMODE {
    uint8_t trycount;
    uint8_t spindlctrl;
    uint8_t datapattern;
    uint8_t pad;
};
static_assert(sizeof(CDREADMODE) == 4);

typedef void (*CDCALLBACK)(int32_t reason);

// DISC_INIT: 1 when the library runs (an image, when one is named, is opened;
// a missing image leaves the drive empty), 0 on an injected failure.
// DISC_EXIT: ends any command, the callback thread and the image; 1.
int32_t sceCdInit(int32_t mode);
// Sets the media mode; 1.
int32_t sceCdMmode(int32_t media);
// mode 0 waits while a command runs; mode 1 only tells.  DISC_READY when the
// library runs and no command runs, else DISC_NOTREADY.
int32_t sceCdDiskReady(int32_t mode);
// DISC_TYPE_DVD (or the type set by DISC_setdisktype) with an image, else
// DISC_TYPE_NONE.
int32_t sceCdGetDiskType();
// Fills DISC_TOCSIZE bytes; 1, or 0 without a disc.
int32_t sceCdGetToc(uint8_t *toc);
// Starts reading sectors [lsn, lsn + sectors) into buffer: 1 when accepted,
// 0 when refused (no disc, a command runs, bad arguments, an injected refusal).
int32_t sceCdRead(uint32_t lsn, uint32_t sectors, void *buffer, const CDREADMODE *mode);
// mode 0 waits until no command runs and returns 0; mode 1 returns 1 while a
// command runs, else 0.
int32_t sceCdSync(int32_t mode);
// The error code of the last command that completed (DISC_ERR_*).
int32_t sceCdGetError();
// Stops the spindle; 1.
int32_t sceCdStop();
// (Re)starts the thread that calls the completion callback, at the given
// priority; returns its kernel thread id, or 0.
int32_t sceCdInitEeCB(int32_t priority, void *stack, int32_t stackSize);
// Sets the completion callback (null: none); returns the previous one.
CDCALLBACK sceCdCallback(CDCALLBACK fn);

// ---------------------------------------------------------------- settings and tests

// Names the image served from the next sceCdInit on; null goes back to
// QURO_DISC_IMAGE.
void DISC_setimage(const char *path);
// Type reported with an image (DISC_TYPE_CD, DISC_TYPE_DVD or any other value
// a test wants to see); -1 restores DISC_TYPE_DVD.
void DISC_setdisktype(int32_t type);
// Virtual time a read command takes: a fixed part and a part per sector, in
// processor cycles of the kernel stand-in's clock.
void DISC_setlatency(uint64_t fixedCycles, uint64_t perSectorCycles);
// The next n read commands are refused / complete with DISC_ERR_READ; the next
// n DISC_INIT calls fail.
void DISC_injectrefusals(int32_t n);
void DISC_injecterrors(int32_t n);
void DISC_injectinitfailures(int32_t n);
// Read commands accepted since the last DISC_reset.
int32_t DISC_readcount();
// Shuts the library down and restores every setting above to its default.
void DISC_reset();

// The drive's real-time clock, every field in BCD (0x59 is 59), the year in
// two digits from 2000.
struct CDCLOCK {
    uint8_t stat;  // 0: the clock was read
    uint8_t second;
    uint8_t minute;
    uint8_t hour;
    uint8_t pad;
    uint8_t day;
    uint8_t month;
    uint8_t year;
};
static_assert(sizeof(CDCLOCK) == 8);

// Reads the clock: 1.  It reads the host's time in UTC while the kernel
// stand-in's virtual clock follows host time (a paced run).  On the manual
// virtual clock (an unpaced run, the tests) it starts at DISC_DEFAULTDATE at
// virtual time 0 and runs on with the virtual clock, so a run repeats.  A
// date given to DISC_startclock, and the fixed reading of DISC_setclock, go
// before both.
int32_t sceCdReadClock(CDCLOCK *clock);
// 1 while sceCdReadClock reads the host's time.
int32_t DISC_clockishost();

// A calendar date and time of the clock, in decimal.
struct DISCDATE {
    int32_t year, month, day, hour, minute, second;
};
constexpr DISCDATE DISC_DEFAULTDATE = {2002, 6, 1, 12, 0, 0};
// Reads text of the form "YYYY-MM-DD hh:mm:ss", exactly, into *date: a date
// of the calendar, the year 2000 to 2099 (the clock keeps two digits of it),
// hours 0 to 23, minutes and seconds 0 to 59.  1 when it is one, else 0 with
// *date unchanged.
int32_t DISC_parsedate(const char *text, DISCDATE *date);
// Starts the clock at date now, to run on with the virtual clock; null goes
// back to the default above.
void DISC_startclock(const DISCDATE *date);
// Test scripting: a fixed clock reading from calendar fields (decimal; the
// year 2000 to 2099); a year of 0 ends it.
void DISC_setclock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
