// PLACEHOLDER for the team AI's formations, standing in until the team AI
// is built: the records of the loaded formation file (gARCH word 9).
//
// Formation file: records of 1,536 bytes; a record holds its name (a
// NUL-terminated text) at byte 0, the name of its fall-back formation for
// one player fewer at byte 12, the number of outfield places at byte 25 and
// one position code (1 to 31) per outfield place from byte 26.  The image
// is a memory block (as the file loader gives it); its size bounds the
// records.
#pragma once
#include <cstdint>

enum {
    FORMATION_BYTES = 1536, FORMATION_NAMEAT = 0, FORMATION_FALLBACKAT = 12, FORMATION_NAMEBYTES = 12,
    FORMATION_FALLBACKBYTES = 13, FORMATION_COUNTAT = 25, FORMATION_PLACESAT = 26, FORMATION_OUTFIELD = 10,
};

// The number of records of the loaded file; 0 when none is loaded.
int32_t FORMATION_getNumFormations();
// Record index of the loaded file, or null.
const uint8_t *FORMATION_getFormationIndexed(int32_t index);
// The index of a record of the loaded file; -1 for null, a record outside
// the file or no file.
int32_t FORMATION_getFormationIndex(const uint8_t *formation);
// The first record in file order named name, or null.
const uint8_t *FORMATION_getFormationNamed(const char *name);
// out[0] = 0 (the goalkeeper), then the outfield position codes (at most
// 10) in record order; their number, 0 for an absent record.
int32_t FORMATION_getPositions(int32_t index, int32_t *out);
// From formation index, follows the fall-back 11 - n times (no step for n of
// 11 or more); the index reached (the last one found when a fall-back is
// missing).
int32_t AIFORM_reduceFormationIndexToNPlayers(int32_t index, int32_t n);
