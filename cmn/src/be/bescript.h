// Scripted sequences of the match: the index of the scripts archive.
#pragma once
#include <cstdint>

// Indexes the scripts of the archive in gARCH word 10 into ScriptControl:
// each member not ending in ".scb" is paired with the member of the same
// name ending in ".scb", which is stored in the table, its first word
// pointing at the script and its byte 15 cleared.  A script without a
// partner (or with one under 16 bytes) is passed over; at most 200 are kept.
void BESCRIPT_init();
// Clears the table.
void BESCRIPT_purge();
