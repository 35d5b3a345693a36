// ".big" / ".viv" archive directories: recognising the three header forms,
// the directory's size and entry count, finding an entry by name (without
// regard to case) or by index, and members' offsets, sizes, names and
// addresses inside an archive held whole in memory.
//
// All multi-byte fields are big-endian.  Forms:
//   1 compact: 0xC0 0xFB, u16 s (header size s + 4), u16 count, entries at 6,
//     3-byte offsets and sizes;
//   2 "BIGF": u32 count at 8, u32 header size at 12, entries at 16, 4/4;
//   3 "BIG" + digit d: as "BIGF" with d-byte offsets (the last 4 bytes count
//     when d is 5..8) and sizes of min(d, 4) bytes.  A width outside 1..8
//     occupies nothing and reads as 0.
// An entry is offset, size, then the NUL-terminated name.  The last 8 bytes of
// the header may be a trailer (a letter, three decimal digits, u32 value) that
// is not an entry.
//
// Every walk stays inside the header size the header gives: an entry whose
// fields or name would cross the end ends the walk.  The caller must hold at
// least BIG_sizeofheader(header) bytes at header (and the first 16 bytes to
// recognise it).
#pragma once
#include <cstdint>

enum { BIG_NAMEMAX = 256 };  // buffers for BIG_name: 255 characters + NUL

int32_t BIG_typeofheader(const void *header);
int32_t BIG_sizeofheader(const void *header);
int32_t BIG_count(const void *header);
// Entries start here for the header's form (0 for form 0); reads only the
// first four bytes.
int32_t BIG_entrystart(const void *header);
// 8 when the header has a trailer (version and value stored where pointers
// are given), else 0 with the outputs untouched.
int32_t BIG_debuginfo(const void *header, int32_t *version, uint32_t *value);
int32_t BIG_version(const void *header);

// Checks an archive held whole in size bytes at image: a header of one of the
// forms inside the image, each of the entries its count gives inside the
// directory and named with printable text, and each member inside the image.
// 1 when sound; else 0 with the first fault written to fault (a phrase of at
// most faultsize - 1 characters, e.g. "member 2 (\"a.ini\") lies outside it").
int32_t BIG_checkimage(const void *image, int32_t size, char *fault, int32_t faultsize);

// With a name, the first entry whose name matches without regard to case;
// without one, the entry at the 0-based index.  Returns the entry's name in
// the header and fills offset and size (where given); 0 and zeroed outputs
// when nothing is found.
const char *BIG_locateentryz(const void *header, const char *name, int32_t index, uint32_t *offset, uint32_t *size);
const char *BIG_locateentry(const void *header, const char *name, int32_t index, uint32_t *offset, uint32_t *size);
// The entry's offset, or 0 when name is 0 or not found.
uint32_t BIG_locateoffset(const void *header, const char *name);
uint32_t BIG_locateoffsetz(const void *header, const char *name);
// image + offset of the named member; 0 when not found or stored at offset 0.
void *BIG_locate(const void *image, const char *name);
void *BIG_locatez(const void *image, const char *name);
// image + offset of the member at index; 0 past the last entry.
void *BIG_pointer(const void *image, int32_t index);
void *BIG_pointerz(const void *image, int32_t index);
// Copies the entry's name (at most BIG_NAMEMAX - 1 characters) into out and
// returns out; past the last entry out becomes "" and the result is 0.
char *BIG_name(const void *header, int32_t index, char *out);
char *BIG_namez(const void *header, int32_t index, char *out);
// names: writable "a,b,c".  out[i] = BIG_locate(image, i-th name); each comma
// is a NUL while its name is looked up and is put back.  Returns the last
// address found (0 when none was).
void *BIG_locatemany(const void *image, char *names, void **out);

// Signed bytes, A-Z folded to lower case on both sides; stops at the first
// difference or at the end of a; the difference of the folded characters.
int32_t BIG_stricmp(const char *a, const char *b);
