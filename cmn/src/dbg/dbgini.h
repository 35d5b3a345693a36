// Typed INI tables: developer settings read from and written to INI files
// straight into the variables a table names.
#pragma once
#include <cstdint>

enum : int32_t {
    DBGINI_INT = 0,     // 32-bit integer
    DBGINI_TEXT = 1,    // text, copied to the variable (DBGINI_TEXTBYTES bytes)
    DBGINI_INT8 = 2,
    DBGINI_INT16 = 3,
    DBGINI_FLOAT = 4,
    DBGINI_NONE = 5,    // no conversion
    DBGINI_FIXED = 6,   // 16.16, read and written as a float
    DBGINI_HEX = 7,     // 32-bit integer in hexadecimal
    DBGINI_END = 8,     // the row that ends a table
    DBGINI_TEXTBYTES = 256,  // longest key or value, with its terminator
};

typedef void (*DBGINICALLBACK)(void *variable);

// One row: four 32-bit words.
struct DBGINIROW {
    const char *name;
    int32_t type;
    void *variable;
    DBGINICALLBACK callback;  // called after the row was read, or null
};
static_assert(sizeof(DBGINIROW) == 16);

// Loads the file, parses it into the table and frees it: 0, or -1 when the
// file cannot be loaded.
int32_t DBGINI_readFile(const char *fileName, const DBGINIROW *table);
// key = value lines; keys are found in the table without regard to case.
void DBGINI_parseFile(const char *text, int32_t length, const DBGINIROW *table);
// Reads the next line with an '=' from text[*pos...]: its key and value
// (each cut to DBGINI_TEXTBYTES - 1 characters).  0 at the end of the text.
int32_t DBGINI_readLine(const char *text, int32_t length, int32_t *pos, char *key, char *value);
// Writes every row of the table: 1, or 0 when the file cannot be made.
int32_t DBGINI_writeFile(const char *fileName, const DBGINIROW *table);
