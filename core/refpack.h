// Compressed-block headers and the refpack coder and decoder.
//
// A compressed block starts with a big-endian header: byte 1 is 0xFB; byte 0
// names the method (bit 0 cleared), bit 7 of it selects 4-byte size fields
// (else 3-byte) and bit 0 set puts a compressed-size field of that width in
// front of the unpacked size.  Refpack blocks written here begin 0x10 0xFB and
// a 3-byte size, or 0x90 0xFB and a 4-byte size above 0xFFFFFF bytes.
//
// Refpack commands (literals follow the command bytes and are written before
// the copy; distance 1 is the last byte written; copies run byte by byte, so a
// copy may overlap its own output):
//   0x00-0x7F  b0 b1        lit b0&3,  len ((b0&0x1C)>>2)+3,  dist ((b0&0x60)<<3)+b1+1
//   0x80-0xBF  b0 b1 b2     lit b1>>6, len (b0&0x3F)+4,       dist ((b1&0x3F)<<8)+b2+1
//   0xC0-0xDF  b0 b1 b2 b3  lit b0&3,  len ((b0&0x0C)<<6)+b3+5,
//                                      dist ((b0&0x10)<<12)+(b1<<8)+b2+1
//   0xE0-0xFB  b0           lit ((b0&0x1F)+1)*4, no copy
//   0xFC-0xFF  b0           lit b0&3, end of the stream
//
// Every decoder here is bounded: it never writes more than the header's
// unpacked size (or a smaller capacity the caller gives), never reads past a
// source length the caller gives, and reports a damaged stream (a copy or
// literal past the end, a distance before the first byte, a stream ending
// before its end command, or fewer bytes than the header announces) as 0.
#pragma once
#include <cstdint>

// The bzip2 hook: fn(source, destination) returning the unpacked size.
typedef int32_t (*UNBZIP2FN)(const void *source, void *destination);

// Coder settings; nothing in the program changes them.  REFmaxback is the
// window (a power of two), REFhashsize the number of hash buckets and REFquick
// non-zero to index only the first position of each match.  REFhashtbl
// (REFhashsize positions) and REFlinktbl (REFmaxback positions) are optional
// preset working tables; when null each packing call allocates its own.
extern int32_t REFmaxback;
extern int32_t REFhashsize;
extern int32_t REFquick;
extern int32_t *REFhashtbl;
extern int32_t *REFlinktbl;
// Unpacks methods 0x1E and 0x9E when set; null by default.
extern UNBZIP2FN unbzip2ptr;

// The unpacked size named by a compressed-block header, 0 when the block is
// not one of the known methods (0x10 0x18 0x1A 0x30 0x32 0x34 0x46 and their
// 0x80 forms; 0x1E/0x9E only while unbzip2ptr is set) or the size does not fit
// a signed 32-bit count.
int32_t unpacksizez(const void *source);
int32_t unpacksize(const void *source);
// The same with the source's length known: 0 unless it covers the header.
int32_t REF_unpacksize(const void *source, int32_t sourceLength);

// Unpacks a refpack block (or a bzip2 block through the hook) into
// destination, which holds the unpacked size.  Returns that size, 0 for a
// block that is not compressed, cannot be unpacked here or is damaged.
int32_t unpackz(const void *source, void *destination);
int32_t unpack(const void *source, void *destination);
// The same with the source's length and the destination's capacity known (a
// negative value means not known); a block larger than the capacity gives 0
// and nothing is written.
int32_t REF_unpack(const void *source, int32_t sourceLength, void *destination, int32_t capacity);

// Decodes a refpack stream with its header; the 0xFB byte is not tested.
// Returns the unpacked size and, when used is given, the source bytes consumed
// including the header; 0 (and used 0) for a damaged stream.
int32_t REF_decode(void *destination, const void *source, int32_t *used);
// The bounded decoder behind every other: capacity and sourceLength < 0 mean
// not known (the capacity is then the header's unpacked size).  With a null
// destination the stream is checked and measured without writing.
int32_t REF_decodebound(void *destination, int32_t capacity, const void *source, int32_t sourceLength,
                        int32_t *used);

// The unpacked size of a refpack block (0 for a null source), read as
// REF_decode reads it.  With packed given, the commands are walked to the end
// command and *packed receives the packed length including the header; a
// damaged stream gives 0 and *packed 0.
int32_t sizerefpack(const void *source, int32_t *packed);

// Packs length bytes into destination: header and commands.  With a null
// destination only measures.  Returns the packed length including the header,
// 0 when the coder's tables cannot be allocated.
int32_t REF_encode(const void *source, int32_t length, void *destination);
// REF_encode into destination when flag is non-zero, else only the length.
int32_t refpack(const void *source, int32_t length, void *destination, int32_t flag);
// The command stream without a header (window is not used: REFmaxback is).
// Returns the bytes written, or that would be written with a null
// destination; 0 when the tables cannot be allocated.
int32_t refcompress(const void *source, int32_t length, void *destination, int32_t window, int32_t quick);
// The number of equal leading bytes of a and b, at most limit.
int32_t matchlen(const void *a, const void *b, int32_t limit);
