// The memory-card file layer under the front end's saves: one save folder
// per card, named by the configuration key "MEMCARD_NAME", holding the
// console's save icon files and the game's data files.
//
// Every operation runs the card library's asynchronous calls one at a time,
// waits for each (yielding the calling thread 10 ms between polls) and turns
// the library's results into the codes below.  Called from the front end's
// save worker, one job at a time; no lock is kept.
#pragma once
#include <cstdint>

enum : int32_t {
    SYSMEMCARD_OK = 1,
    SYSMEMCARD_FAILED = -1,
    SYSMEMCARD_NOMEMORY = -2,     // no memory to check an icon, or an icon unpacks to the wrong size
    SYSMEMCARD_CHANGED = -3,      // the card was changed
    SYSMEMCARD_NOCARD = -4,       // no card, or not a memory card of this console
    SYSMEMCARD_FULL = -5,         // the library's result -3
    SYSMEMCARD_NOENTRY = -6,      // no such file or folder
    SYSMEMCARD_BADFILE = -7,      // a file missing, of the wrong size, or an icon's contents differ
    SYSMEMCARD_UNFORMATTED = -8,  // the card has no format

    SYSMEMCARD_ICONS = 2,
    SYSMEMCARD_ICONSYSSIZE = 964,  // the icon description, whose title the CRC skips
    SYSMEMCARD_TITLEOFFSET = 192,
    SYSMEMCARD_TITLEBYTES = 68,
    SYSMEMCARD_BREAKOFFSET = 6,  // 16-bit: the byte offset of the title's second line
    SYSMEMCARD_CRCSEED = 0xFBEA,
    SYSMEMCARD_TITLESTRING = 8311,
};

// One icon: file name, refpack-packed image, unpacked size, CRC-16.
struct SYSMEMCARDICON {
    const char *name;
    void *packed;
    int32_t size;
    uint32_t crc;
};
static_assert(sizeof(SYSMEMCARDICON) == 16);

// "icon.sys" and "list.ico", then an entry with no name.
extern SYSMEMCARDICON icon_list[SYSMEMCARD_ICONS + 1];

// The library's result as one of the codes above: -1 and -8 give -3, -2
// gives -8, -3 gives -5, -4 gives -6, other negatives -1, 0 and above 1.
int32_t SYSMEMCARD_convertErrorCode(int32_t result);
// MEM_crc16 from byte 7 to the end, seed 0xFBEA; for the 964-byte icon
// description as if its title and line-break word were 0.
uint32_t SYSMEMCARD_iconCrc(const void *image, int32_t size);

// Loads the icons from "data/memicon" and keeps them packed; leave frees them.
void SYSMEMCARD_enter();
void SYSMEMCARD_leave();
// The first call takes the save folder's name.
int32_t SYSMEMCARD_open();
int32_t SYSMEMCARD_close();
void SYSMEMCARD_tick();
const char *SYSMEMCARD_getFileName();

// The card check; a changed card seen by any check since the last call
// turns a success into SYSMEMCARD_CHANGED, once.
int32_t SYSMEMCARD_getStatus(int32_t port);
// The whole save present and intact: the folder, every icon (size and
// contents but the title) and the data file at its size.
int32_t SYSMEMCARD_checkDevice(int32_t port, const char *dataFile, int32_t dataSize);
int32_t SYSMEMCARD_checkForMultitap(int32_t port, int32_t *out);
// *out = 1 when the card has room for a save of that many data bytes.
int32_t SYSMEMCARD_checkFreeSpace(int32_t port, int32_t dataBytes, int32_t *out);
// The 1-KB clusters of a save of that many data bytes.
int32_t SYSMEMCARD_getSaveDataSize(int32_t port, int32_t dataBytes, int32_t *out);
int32_t SYSMEMCARD_headerSize();
int32_t SYSMEMCARD_getFreeSpace(int32_t port, int32_t *out);
int32_t SYSMEMCARD_readFile(int32_t port, const char *name, void *buffer, int32_t offset, int32_t unused0,
                            int32_t unused1, int32_t bytes);
// A missing file is made (with the save folder and its icons) at createSize
// bytes before the bytes are written at the offset.
int32_t SYSMEMCARD_writeFile(int32_t port, const char *name, const void *buffer, int32_t offset, int32_t unused,
                             int32_t bytes, int32_t createSize);
// One range of a write of several: bytes bytes from buffer at the offset.
struct SYSMEMCARDRANGE {
    const void *buffer;
    int32_t offset;
    int32_t bytes;
};
// Writes every range, in order, through one open of the file and one close,
// so that a card whose files change only on close takes all of them or none;
// a missing file is made as by SYSMEMCARD_writeFile.
int32_t SYSMEMCARD_writeRanges(int32_t port, const char *name, const SYSMEMCARDRANGE *ranges, int32_t count,
                               int32_t createSize);
int32_t SYSMEMCARD_deleteFile(int32_t port, const char *name);
int32_t SYSMEMCARD_deleteAll(int32_t port);
// 1 when the card check passes and the file is listed, else 0.
int32_t SYSMEMCARD_fileExists(int32_t port, const char *name);
int32_t SYSMEMCARD_format(int32_t port);

// Back to the state before the first SYSMEMCARD_open (name not taken,
// flags clear); for tests.
void SYSMEMCARD_resetState();
