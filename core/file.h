// Whole-file loads in one call each, on top of the file system's queue.
//
// Every loader runs as one atomic section of the queue at the synchronous
// priority (100): the open is queued at 100 with mode 1 (read only, falling
// back to the mounted archives) and every later step of the same file at 99,
// so the loader's own steps overtake everything else that waits.  Blocks come
// from the file system's allocation hook, named after the file, with the
// caller's memory flags (low 6 bits the class, 0x100 the top of the heap).
// Compressed files (refpack headers) are unpacked by the *pack loaders.
//
// The names with a final z are second names of the same loaders.
#pragma once
#include <cstdint>

// 1 when the file exists on the device or in a mounted archive.
int32_t FILE_exists(const char *name);

// The file's size in bytes; 0 when it does not open.
int32_t FILE_size(const char *name);
int32_t FILE_sizez(const char *name);

// A block holding the whole file; 0 when the file does not open, no block is
// available or the file does not read whole.
void *FILE_load(const char *name, uint32_t flags);
void *FILE_loadz(const char *name, uint32_t flags);
// As FILE_load; *size (when given) receives the file's size on success.
void *FILE_loadsize(const char *name, int32_t *size, uint32_t flags);
void *FILE_loadsizez(const char *name, int32_t *size, uint32_t flags);

// Reads at most maximum bytes of the file (no limit when maximum <= 0) into
// buffer; the bytes read, 0 when the file does not open.
int32_t FILE_loadat(const char *name, void *buffer, int32_t maximum);
int32_t FILE_loadatz(const char *name, void *buffer, int32_t maximum);

// Loads each of count named files whole into blocks[i] (0 for those that
// fail); 1 when every one loaded, 0 otherwise and at once when count < 1.
int32_t FILE_scatterload(int32_t count, const char *const *names, void **blocks, uint32_t flags);
int32_t FILE_scatterloadz(int32_t count, const char *const *names, void **blocks, uint32_t flags);

// A block holding the whole directory of a ".big" archive file; 0 when the
// file does not open, is not an archive, names a directory size it cannot
// hold, or no block is available.
void *FILE_loadbigheader(const char *name, uint32_t flags);
void *FILE_loadbigheaderz(const char *name, uint32_t flags);

// The unpacked size of a compressed file read from its first 128 bytes; 0
// when it is not compressed or nothing could be read.
int32_t FILE_unpacksize(const char *name);
int32_t FILE_unpacksizez(const char *name);

// A block holding the file, unpacked when it is compressed; 0 on failure
// (including a damaged compressed image).  A file that is not compressed is
// returned as loaded.
void *FILE_loadpack(const char *name, uint32_t flags);
void *FILE_loadpackz(const char *name, uint32_t flags);
// As FILE_loadpack; *size (when given) receives the unpacked size on success.
void *FILE_loadpacksizez(const char *name, int32_t *size, uint32_t flags);
// The file, unpacked when compressed, copied into buffer (at most maximum
// bytes when maximum > 0); the bytes copied, 0 on failure.
int32_t FILE_loadpackat(const char *name, void *buffer, int32_t maximum);
int32_t FILE_loadpackatz(const char *name, void *buffer, int32_t maximum);

// Writes a file on the development host, outside the queue: the path is the
// host device name and the name (no second prefix when the name already has
// it; the current directory does not apply), written in 4,096-byte pieces.
// FILE_save returns 1 when the file opened; FILE_savez also returns 0 when a
// write or the close fails.
int32_t FILE_save(const char *name, const void *data, int32_t size);
int32_t FILE_savez(const char *name, const void *data, int32_t size);

// Options exchange.  record points at a record whose first 32-bit word is its
// size in bytes; up to 32 bytes of it mirror FILESYSOPTS.
// getopts: clears a record of 33 bytes or more, refreshes the disc and host
// fields of gFileSysOpts and copies min(size, 32) bytes into the record.
// setopts: clears gFileSysOpts when the record is smaller than 32 bytes,
// copies min(size, 32) bytes of it in and hands the disc fields to the disc
// options and the host device name over; a hook or name left null takes the
// default (the allocator, "" and "host0:").  Both return 1.
int32_t FILESYS_getopts(void *record);
int32_t FILESYS_setopts(const void *record);
