// Writer of a commentary speech bank: the index "speech.inf", the sample
// files "speech.str", "teams.str" and "players.str", and the archive
// "audspc.big" with the name tables "teams.off" and "players.off".
//
// speech.inf (little-endian): 16 bytes "QSPEECHBANK" and zeros, u32 language
// at 16, u16 E at 20, u16 0, E event words (phrase type << 24 | first
// sample; phrase ids 0 to E - 2, the last word one past the last phrase),
// then one 3-byte big-endian offset per sample, in units of 32 bytes.
// A ".str" file holds its clips one after the other, each starting on a
// 32-byte boundary: the clip as a sound-stream image (tools/lib/
// sndstreamwriter.h: the header, 16-bit mono data chunks at
// SPEECHWRITER_RATE Hz, the end chunk "SCEl"), then zeros to the next
// boundary.
// teams.off / players.off (little-endian): u32 N, u32 M, N ids, then M byte
// offsets (into teams.str / players.str) per id.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum {
    SPEECHWRITER_RATE = 22050,
    SPEECHWRITER_ALIGN = 32,
    SPEECHWRITER_CHUNKFRAMES = 4096,  // samples a data chunk holds
    SPEECHWRITER_TEAMCLIPS = 3,
    SPEECHWRITER_PLAYERCLIPS = 2,
};

typedef std::vector<int16_t> SPEECHCLIP;

struct SPEECHPHRASE {
    uint32_t id = 0;
    int32_t type = 0;  // -128..127: 0 alone, 5 followed by the two team names
    std::vector<SPEECHCLIP> variants;  // at most 255
};

// A team (3 clips) or a player (2 clips) by database id.
struct SPEECHNAME {
    uint32_t id = 0;
    std::vector<SPEECHCLIP> clips;
};

struct SPEECHBANK {
    uint32_t language = 0;
    uint32_t events = 0;  // E; 0: the highest phrase id + 2
    std::vector<SPEECHPHRASE> phrases;
    std::vector<SPEECHNAME> teams;
    std::vector<SPEECHNAME> players;
};

struct SPEECHFILES {
    std::vector<uint8_t> inf, speech, teams, players, big;
    // Byte offsets in speech.str of each sample, in sample order (phrase id
    // order, then variant order).
    std::vector<uint32_t> sampleOffsets;
};

// The bytes of one ".str" clip (PCM, end chunk, padding).
std::vector<uint8_t> SPEECHWRITER_clip(const SPEECHCLIP &pcm);
// Builds every file; 1, or 0 (out cleared) when the bank does not fit the
// formats: E above 65535 or not above the highest id, a repeated phrase id,
// a type outside -128..127, more than 255 variants, a sample offset of 2^29
// or more, or a name without exactly 3 (teams) or 2 (players) clips.
int32_t SPEECHWRITER_build(const SPEECHBANK &bank, SPEECHFILES &out);
// Builds and writes the five files into dir (which must exist); 1 on success.
int32_t SPEECHWRITER_save(const std::string &dir, const SPEECHBANK &bank);
