// The replay contexts file "data\cmn\be\replays.bin": for each of the 44
// replay contexts a list of up to 50 director rows, and 64 camera
// descriptions (each the 64-byte name of a library camera that position
// generator 10 shows).
//
// Layout, little-endian: 4 unread bytes; 44 lists of 50 rows of 12 bytes
// (task id u32, 0 ending the list; first and second argument i32), list n at
// 4 + 600 n; then the descriptions, n at 26,404 + 64 n.  30,500 bytes.
#pragma once
#include <cstdint>

enum {
    AUTOREPLAY_CONTEXTS = 44,
    AUTOREPLAY_ROWS = 50,
    AUTOREPLAY_ROWBYTES = 12,
    AUTOREPLAY_LISTBYTES = AUTOREPLAY_ROWS * AUTOREPLAY_ROWBYTES,
    AUTOREPLAY_CAMERAS = 64,
    AUTOREPLAY_CAMERABYTES = 64,
    AUTOREPLAY_LISTSOFFSET = 4,
    AUTOREPLAY_CAMERASOFFSET = AUTOREPLAY_LISTSOFFSET + AUTOREPLAY_CONTEXTS * AUTOREPLAY_LISTBYTES,
    AUTOREPLAY_FILEBYTES = AUTOREPLAY_CAMERASOFFSET + AUTOREPLAY_CAMERAS * AUTOREPLAY_CAMERABYTES,
};
static_assert(AUTOREPLAY_CAMERASOFFSET == 26404 && AUTOREPLAY_FILEBYTES == 30500);

struct AUTOREPLAY_ROW {
    uint32_t id;
    int32_t first;
    int32_t second;
};
static_assert(sizeof(AUTOREPLAY_ROW) == AUTOREPLAY_ROWBYTES);

// The director's state: current context and row, the active flag, then the
// lists and descriptions as loaded.
struct AUTOREPLAY_DATA {
    int32_t context;
    int32_t row;
    int32_t active;
    AUTOREPLAY_ROW lists[AUTOREPLAY_CONTEXTS][AUTOREPLAY_ROWS];
    char cameras[AUTOREPLAY_CAMERAS][AUTOREPLAY_CAMERABYTES];
};
extern AUTOREPLAY_DATA gReplayData;

// Takes a file image into gReplayData (the current row back to 0).  An
// image shorter than the file is refused with a message and leaves empty
// lists, so every replay ends at once; a longer one is read to the file's
// size.  Every description is kept terminated within its 64 bytes.  1 when
// taken.
int32_t AUTOREPLAY_setImage(const void *image, int32_t bytes);
// Empties the lists and descriptions.
void AUTOREPLAY_clearData();
