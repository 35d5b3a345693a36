// Stand-in for the memory-card library: each card slot is a host folder.
//
// The card folders are "<root>/card0" and "<root>/card1", where the root is
// set by MC_setroot, or else by the environment variable QURO_MEMCARD_ROOT;
// with neither, no card is inserted in any slot.  A card folder is made when
// a call first needs it.
//
// Every card call but sceMcInit is asynchronous: it only registers the work
// (0; MC_RESULT_BUSY while another call is still pending, or for a port or
// slot that does not exist) and the work is done when sceMcSync completes
// the call.  One call is pending at a time.  Names are paths inside the card
// folder, from the card's current folder (its root until sceMcChdir); an
// absolute name, a ".." component, an empty component or a name whose folder
// resolves outside the card folder is refused (MC_RESULT_BADARG).
//
// Saves are all or nothing: a file opened for writing is written to a copy
// beside the card folder, which sceMcClose flushes and renames over the file.
// Until then every other call sees the previous file, and a descriptor that
// is dropped without a close (MC_reset, sceMcFormat, a killed process) leaves
// it whole.  A host that cannot store a written file's bytes answers as a
// full card (MC_RESULT_FULL), says so once naming the file, and the run is
// then a failed one (KERNEL_outputfailed).
//
// Tests script the cards: no card, a card of another kind, an unformatted
// card, a changed card, a capacity, results injected into the next calls,
// and a number of polls a call stays pending.
#pragma once
#include <cstdint>

enum : int32_t {
    MC_PORTS = 2,
    MC_MAXFILES = 8,
    MC_PATHBYTES = 1024,  // sceMcChdir's buffer for the previous folder

    // Open modes (bits).
    MC_OPEN_READ = 0x001,
    MC_OPEN_WRITE = 0x002,
    MC_OPEN_CREATE = 0x200,

    // Seek origins.
    MC_SEEK_SET = 0,
    MC_SEEK_CUR = 1,
    MC_SEEK_END = 2,

    // Card kinds reported by sceMcGetInfo.
    MC_TYPE_NONE = 0,
    MC_TYPE_OTHER = 1,  // a card, but not a memory card of this console
    MC_TYPE_CARD = 2,

    // Results.
    MC_RESULT_CHANGED = -1,      // sceMcGetInfo: a new, formatted card since the last look
    MC_RESULT_UNFORMATTED = -2,  // sceMcGetInfo: a new, unformatted card; other calls: no format
    MC_RESULT_FULL = -3,
    MC_RESULT_NOENTRY = -4,  // no such file or folder (sceMcMkdir: the folder exists)
    MC_RESULT_DENIED = -5,   // a folder not empty, a folder opened, a descriptor of the wrong mode
    MC_RESULT_BADARG = -6,   // a name refused, a bad descriptor, count or position
    MC_RESULT_NOFILES = -7,  // every descriptor is in use
    MC_RESULT_BUSY = -9,     // the call was not registered
    MC_RESULT_NOCARD = -10,

    // Entry attributes in a listing.
    MC_ATTR_FILE = 0x0010,
    MC_ATTR_FOLDER = 0x0020,

    // Call kinds, for sceMcSync's cmd and for injected results.
    MC_FUNC_GETINFO = 1,
    MC_FUNC_OPEN,
    MC_FUNC_CLOSE,
    MC_FUNC_SEEK,
    MC_FUNC_READ,
    MC_FUNC_WRITE,
    MC_FUNC_GETDIR,
    MC_FUNC_MKDIR,
    MC_FUNC_DELETE,
    MC_FUNC_FORMAT,
    MC_FUNC_CHDIR,
    MC_FUNC_FLUSH,
    MC_FUNC_UNFORMAT,
    MC_FUNC_RENAME,

    // Card states for MC_setcard.
    MC_CARD_PRESENT = 0,  // a formatted memory card
    MC_CARD_NONE,
    MC_CARD_OTHER,
    MC_CARD_UNFORMATTED,

    MC_DEFAULT_CLUSTERS = 8000,  // 1-KB clusters of an empty card
};

// One entry of a listing (64 bytes).
struct MCDIRENTRY {
    uint8_t created[8];
    uint8_t modified[8];
    uint32_t size;  // a file's bytes; a folder's entries, "." and ".." included
    uint16_t attributes;
    uint16_t reserved0;
    uint32_t reserved1;
    uint32_t reserved2;
    char name[32];  // the last component, NUL-terminated (cut to 31 characters)
};
static_assert(sizeof(MCDIRENTRY) == 64);

// Starts the library; 0.  Later calls do nothing more.
int32_t sceMcInit();
// Calls of sceMcInit since the program started.
int32_t MC_initcount();

// Completion results are given with each call.
// The card's kind, its free 1-KB clusters and 1 when formatted (0 when not)
// are written at completion; result 0, MC_RESULT_CHANGED or
// MC_RESULT_UNFORMATTED (a changed card, reported once), MC_RESULT_NOCARD
// (kind MC_TYPE_NONE).
int32_t sceMcGetInfo(int32_t port, int32_t slot, int32_t *type, int32_t *freeClusters, int32_t *format);
// A descriptor (0 or more) for the file; the mode's read and write bits say
// what it may do, MC_OPEN_CREATE makes a missing file in an existing folder.
int32_t sceMcOpen(int32_t port, int32_t slot, const char *name, int32_t mode);
// 0: the file now holds what was written through the descriptor;
// MC_RESULT_FULL when it could not be put in place (the previous file stays).
int32_t sceMcClose(int32_t fd);
// Flushes what was written through the descriptor to its copy: 0.
int32_t sceMcFlush(int32_t fd);
// The new position (0 or more; it may lie past the end of the file).
int32_t sceMcSeek(int32_t fd, int32_t offset, int32_t origin);
// The bytes read or written at the position, which moves on by them; a write
// past the end fills the gap with zeros.  The buffer is used at completion.
int32_t sceMcRead(int32_t fd, void *buffer, int32_t size);
int32_t sceMcWrite(int32_t fd, const void *buffer, int32_t size);
// Lists the entry the name names (a file or a folder) into table when maxent
// is 1 or more: the number of entries written, 0 when there is none.  A last
// component "*" ("*" alone: the current folder) lists the folder's entries
// instead: "." and ".." first, then the others by name, at most maxent.
int32_t sceMcGetDir(int32_t port, int32_t slot, const char *name, uint32_t mode, int32_t maxent,
                    MCDIRENTRY *table);
// 0; MC_RESULT_NOENTRY when the folder exists or its parent does not.
int32_t sceMcMkdir(int32_t port, int32_t slot, const char *name);
// Deletes a file or an empty folder: 0, MC_RESULT_NOENTRY, MC_RESULT_DENIED.
int32_t sceMcDelete(int32_t port, int32_t slot, const char *name);
// Gives a file or a folder a new name in the folder it lies in (newName is
// one component): 0; MC_RESULT_NOENTRY when there is no such entry,
// MC_RESULT_DENIED when the new name is taken or the file is open.  The
// entry is under its old name or its new one, never under neither.
int32_t sceMcRename(int32_t port, int32_t slot, const char *name, const char *newName);
// Makes the folder the card's current one: "/" is the root, a name starting
// with '/' goes from the root, any other from the current folder.  When
// previous is given it receives the folder that was current, from "/" (at
// most MC_PATHBYTES bytes with the NUL).  0; MC_RESULT_NOENTRY when there is
// no such folder.
int32_t sceMcChdir(int32_t port, int32_t slot, const char *name, char *previous);
// Empties the card and marks it formatted: 0.
int32_t sceMcFormat(int32_t port, int32_t slot);
// Empties the card and removes its format (it then reads as unformatted
// until the next sceMcFormat): 0.
int32_t sceMcUnformat(int32_t port, int32_t slot);
// Mode 0 completes the pending call at once; mode 1 polls: 0 while the call
// is still pending.  1 when a call completed (*cmd its MC_FUNC_ kind and
// *result its result, each when given); -1 when no call is pending.
int32_t sceMcSync(int32_t mode, int32_t *cmd, int32_t *result);

// Test scripting.
// The root of the card folders; null: back to QURO_MEMCARD_ROOT.
void MC_setroot(const char *root);
// Every script dropped: cards present and formatted with the default
// capacity, no injections, no latency, no pending call, descriptors closed.
void MC_reset();
void MC_setcard(int32_t port, int32_t state);
// The next sceMcGetInfo of the port reports a changed card.
void MC_changecard(int32_t port);
void MC_setcapacity(int32_t port, int32_t clusters);
// The next call of the kind (on any port) completes with result and does
// nothing else (sceMcGetInfo still reports the card); injections queue up.
void MC_inject(int32_t function, int32_t result);
// After that many more calls, every call completes with result and does
// nothing (a card pulled or the power lost part-way through a save); a
// negative count, or MC_reset, ends it.
void MC_failafter(int32_t calls, int32_t result);
// Polls of sceMcSync(1) that report a call as pending before it completes.
void MC_setlatency(int32_t polls);
// The host folder of the port's card ("" without a root).
const char *MC_cardfolder(int32_t port);
