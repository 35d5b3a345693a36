// The star-player table: named players with deke sequences of their own.
// Each row gives a player's name, the base name of his deke sequence and
// the side code (1 or 2) of the deke it serves without mirroring.
#pragma once
#include <cstdint>

struct PLAYER;

struct DEKESTARROW {
    const char *name;  // 8-bit text, compared with the database name
    const char *base;  // "DK1" to "DK14"; "%s_M" is its mirrored variant
    uint8_t side;
};

// The rows the game ships with, and their count.
extern const DEKESTARROW DEKESTAR_rows[];
extern const int32_t DEKESTAR_count;

// The row matching the player's database name (the last of several), null
// when none: rows whose name is missing or longer than the name field are
// skipped.
const DEKESTARROW *DEKESTAR_find(const PLAYER *player, const DEKESTARROW *rows, int32_t count);
// The id of the star sequence for a deke to side (1 or 2): the mirrored
// variant for a left-footer or when the side is the row's; 0 without a row
// or without that sequence in the table.
int32_t DEKESTAR_sequenceId(const PLAYER *player, int32_t side, const DEKESTARROW *rows, int32_t count);
