// The flag loader: team crests, league flags, trophies and kit pictures in
// picture objects of the front-end screens.  Each shape file ("flags\"
// folder, one per league or kit set, plain or refpack-packed) is read once
// per screen however many objects show images of it, unpacked, registered
// with the front-end art and then each object is pointed at one image by a
// four-character shape id.
//
// 16 object bindings share 16 file entries (a file entry is freed with its
// last binding).  Reads may be asynchronous: their completion only marks the
// entry, AFLAG_tick unpacks, registers and shows pending shapes on the main
// thread.  A screen calls AFLAG_init on its set-up, AFLAG_tick every frame
// and AFLAG_purge when it is removed.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

enum {
    AFLAG_BINDINGS = 16,
    AFLAG_FILES = 16,
    AFLAG_NAMECHARS = 128,  // one slot of the name block, with ".ssh" and the end
    AFLAG_EXTRABYTES = 4096,
};

// File entry states.
enum { AFLAG_READY = 0, AFLAG_LOADING = 1, AFLAG_LOADED = 2 };

struct AFLAGFILE {
    int32_t inUse;
    char *name;       // the file name with ".ssh", in the name block
    void *image;      // the registered shape file, null when it failed
    int32_t handle;   // art file handle, -1 without one
    int32_t state;
    uint32_t request;  // asynchronous read, 0 for none
    void *raw;         // the file as read, until the tick takes it
    int32_t rawSize;   // bytes read
};

struct AFLAGBINDING {
    int32_t inUse;
    FEOBJID object;
    FEOBJID pending;  // shape to show on the next tick, 0 for none
    int32_t file;     // index of its file entry
};

// Marks the loader initialised, clears both tables and reserves the name
// block ("flag filenames", 16 x 128 bytes).
void AFLAG_init();
// Frees every object's flag, releases the name block and clears the
// initialised flag.
void AFLAG_purge(FESCREENREC *screen);
// Loads the flag file of number (a league id, 9999 the league flags, 9998
// the trophies, 0 the cups; 5000 always the first row) from "flags\" into
// the object: small or large name.  The binding index, or -1 for a number
// not in the table, an empty name or a failed load.
int32_t AFLAG_loadFlag(FEOBJID object, FESCREENREC *screen, int32_t number, int32_t async, int32_t large);
// Loads the kit file "|kits_" + name synchronously.
int32_t AFLAG_loadKit(FEOBJID object, FESCREENREC *screen, const char *name);
// Loads folder + name + ".ssh" into the object (any flag it shows is freed
// first).  The binding index, or -1: no name or folder, a name that does not
// fit its slot, no such object or file, no free binding, or the read could
// not start.
int32_t AFLAG_loadFile(FEOBJID object, FESCREENREC *screen, const char *folder, const char *name, int32_t async);
// The shape id of the number's last four decimal digits, the most
// significant first (45 gives "0045", 12345 "2345").
FEOBJID AFLAG_makeShapeID(int32_t number);
void AFLAG_changeFlag(int32_t number, FESCREENREC *screen, FEOBJID object);
// Sets the shape the object's binding shows from the next tick on (when the
// object exists and is bound).
void AFLAG_changeShape(FESCREENREC *screen, FEOBJID object, FEOBJID shape);
// Empties the object's picture and frees its binding (and its file when no
// other binding uses it).
void AFLAG_purgeFlag(FESCREENREC *screen, FEOBJID object);
// Finishes completed reads (unpacks and registers them) and shows pending
// shapes of ready files.  Nothing before AFLAG_init.
void AFLAG_tick(FESCREENREC *screen);
// Whether the object's file is loaded and registered.
int32_t AFLAG_isLoaded(FESCREENREC *screen, FEOBJID object);
// A binding (null outside the table or when unused).
const AFLAGBINDING *AFLAG_getBinding(int32_t binding);
// The file entry of a binding (null outside the table or when unbound).
const AFLAGFILE *AFLAG_getFileDesc(int32_t binding);
