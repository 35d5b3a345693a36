// Sound banks: one image holding a table of tagged patches followed by the
// sample data they play.  Adding a bank registers it in a slot (the bank
// handle is the slot index), sends its sample data to the memories the
// platform's voices play from and fixes each timbre's placed address;
// removing it stops its voices and gives everything back.
//
// Image (little-endian, offsets from its start):
//   0 u32 identification (not examined)    4 u8 version (5 carries S256)
//   6 u16 patch count P                    8 u32 header size H
//  12 u32 sound-RAM data size S8          16 u32 version 5: I/O-processor data size S256
//  20 P x u32 patch table: entry i is the distance from the entry itself to
//     patch i, 0 for an absent patch; the patches lie inside the first H bytes
//   H: S256 bytes for the I/O processor, then S8 bytes for sound RAM.
// Software-mixer data lies inside the header and is addressed from its start.
#pragma once
#include <cstdint>

struct SNDPLAYOPTS;

// The bank table's record: one per bank slot.
struct SNDBANK {
    uint8_t *header;     // image or its header copy; 0 free, 1 held by a load before its header arrives
    uint32_t iopdata;    // I/O-processor address of the I/O-processor block
    uint32_t sramdata;   // sound-RAM address of the sound-RAM block
    uint8_t loading;     // set while the bank is being added or loaded
};
static_assert(sizeof(SNDBANK) == 16);

enum {
    SNDBANK_HEADBYTES = 20,
    SNDBANK_SENT = 7,      // SNDbankadd: sample data was sent
    SNDBANK_NODATA = 8,    // SNDbankadd: the bank has no sample data
    SNDBANK_READMAX = 24576,
    SNDBANK_BUFFERS = 4,
    SNDBANK_FILEPRIORITY = 100,
};
constexpr uint32_t SNDBANK_UNKNOWNSIZE = 0xFFFFFFFFu;

// The header fields of an image.
struct SNDBANKINFO {
    uint8_t version;
    uint16_t patches;
    uint32_t headerbytes;  // H
    uint32_t srambytes;    // S8
    uint32_t iopbytes;     // S256 (0 unless version 5)
};

// Reads and checks the header of an image of `bytes` bytes (SNDBANK_UNKNOWNSIZE
// when the caller cannot tell): H covers the patch table, H + S256 + S8 fits
// the image, and every present patch lies inside the header and checks out.
// 0, or -1 with *info undefined.
int32_t SNDBANKI_check(const void *image, uint32_t bytes, SNDBANKINFO *info);

// Registers a loaded image: 7 when sample data was sent, 8 when the bank has
// none, -9 without a free slot (nothing changes), -6 without sound memory
// (slot and blocks given back), -1 for an impossible header.
int32_t SNDbankadd(int32_t *handle, const void *image);
// The same for an image whose size is known.
int32_t SNDBANKI_add(int32_t *handle, const void *image, uint32_t bytes);
// Stops the bank's voices, frees its blocks and its slot: 0, or -8 for a bad,
// free or loading handle.  -1 removes every registered bank and returns 0.
int32_t SNDbankremove(int32_t handle);
// H of a registered bank, or -8.
int32_t SNDbankheadersize(int32_t handle);
// Copies the first H bytes to memory and makes the bank use the copy, so
// that the image may be freed: 0 or a negative code.
int32_t SNDbankheadercopy(void *memory, int32_t handle);
// Plays patch `number` of the bank: a voice handle, -8 for a bad or loading
// bank or a patch number outside 0..P-1 or absent, or the play's error.
int32_t SNDBANK_play(int32_t bank, int32_t number, const SNDPLAYOPTS *opts);

// 0, -8 (out of range or free) or -18 (loading).
int32_t SNDBANKI_valid(int32_t handle);
// The first free slot, or -9.
int32_t SNDBANKI_alloc();
// Patch `number` of the image (inside H), null when out of range or absent.
const uint8_t *SNDBANKI_getppatch(const void *image, int32_t number);
// Fixes the placed addresses of every timbre of the bank that plays at
// `place` (8 or 0x100) against the block at `address`.
void SNDBANKI_resolve(uint8_t *header, int32_t place, uint32_t address);

// Background loading of a bank straight from a file through a work buffer
// (its first bytes hold the loader's record, then four read buffers).  The
// header callback is called once as callback(H, header as read, 4) and
// returns where the header is to live; the bank keeps that address.  The
// bank handle, -9 without a free slot, -1 for a missing callback or a work
// buffer too small, or the error the load ended with at once.
typedef void *(*SNDBANKHEADERFN)(int32_t bytes, const void *header, int32_t unused);
int32_t SNDBANK_asyncload(const char *name, int32_t offset, void *buffer, int32_t bytes, SNDBANKHEADERFN callback);
// 0 while a load runs, else the last load's error (-19 the file failed to
// open or read, -6 no sound memory, -1 a bad header or a driver that
// stopped answering its transfers), else 1.
int32_t SNDBANK_asyncdone();
// Read size of a work buffer: (bytes - 460) / 4, at most 24,576, rounded
// down to 64 (0 when too small).
int32_t SNDBANKI_readsize(int32_t bytes);
// The loader's file service (main thread) and its 100 Hz server.
void SNDBANKI_asyncservice();
void SNDBANKI_asyncserver();
