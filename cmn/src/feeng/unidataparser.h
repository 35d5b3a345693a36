// Tab-separated data files of 16-bit characters (the club and player fact
// files): named groups of key and value lines with typed lookups.
//
// The file is one array of little-endian 16-bit units, optionally starting
// with a byte-order mark U+FEFF; a file that starts with the mark of
// big-endian units (bytes FE FF) or of 8-bit text (EF BB BF) is refused.  Lines end with a line feed.  A line whose
// first unit is not white space (tab, carriage return, U+FEFF, U+2424, 0)
// starts a group named by its first word; the lines right after it that begin
// with a tab are its items: a tab, the key, white space, the value.  A word is
// everything up to the next white space or line feed, double quotes dropped;
// blanks belong to it.  Main thread only.
#pragma once
#include <cstdint>

enum {
    // Value types and lookup results.
    UNIDATA_FLOAT = 0,
    UNIDATA_INT = 1,
    UNIDATA_STRING = 2,
    UNIDATA_DATE = 3,
    UNIDATA_BADINDEX = 4,
    UNIDATA_WRONGTYPE = 5,
    UNIDATA_NOTFOUND = 7,
    // Keys and values longer than UNIDATA_WORDMAX - 1 units are cut there;
    // textOut buffers hold UNIDATA_WORDMAX units.
    UNIDATA_WORDMAX = 256,
    // The text shown for a value that is a lone minus sign.
    UNIDATA_DASHSTRING = 5038,
};

struct UNIDATAGROUP {
    uint16_t *name;      // the group's name
    int32_t numItems;    // the number of item lines
    int32_t dataLength;  // units of data, its terminator included
    uint16_t *data;      // the item lines as in the file, ended by a 0
};

struct UNIDATAROOT {
    int32_t numGroups;
    UNIDATAGROUP *groups;  // in file order
};

// The whole-file loader: load(name, memFlags, &size) returns the image and
// its size in bytes, or 0; unload(image) releases it.  The file-lookup layer
// installs them; until then no file is read.
typedef void *(*UNIDATALOADFN)(const char *fileName, uint32_t memFlags, int32_t *size);
typedef void (*UNIDATAUNLOADFN)(void *image);
void UNIDATA_setFileLoader(UNIDATALOADFN load, UNIDATAUNLOADFN unload);

// Loads and parses the file (name of at most 79 characters); every record
// comes from the top of memory class 0.  0 when the file cannot be loaded or
// memory runs out.  The file image is released before returning.
UNIDATAROOT *UNIDATA_InitDataGroups(const char *fileName);
// Frees everything InitDataGroups made; a null root is ignored.
void UNIDATA_CleanDataGroups(UNIDATAROOT *root);

// The first group with that name, 0 when there is none (or no root).
UNIDATAGROUP *UNIDATA_GetDataGroup(const uint16_t *name, UNIDATAROOT *root);
// The group at index, 0 outside the root's groups.
UNIDATAGROUP *UNIDATA_GetDataGroupI(int32_t index, UNIDATAROOT *root);

// The value of the first item with that key (UNIDATA_NOTFOUND without one,
// or without a group), or of the item at index (UNIDATA_BADINDEX outside the
// group): its type is returned, its text copied into textOut (a lone minus
// sign becomes the text of string UNIDATA_DASHSTRING), an integer converted
// into intOut and a float into floatOut.  Null outputs are skipped.
int32_t UNIDATA_GetDataItemS(const UNIDATAGROUP *group, const uint16_t *key, int32_t *intOut, float *floatOut,
                             uint16_t *textOut);
int32_t UNIDATA_GetDataItemI(const UNIDATAGROUP *group, int32_t index, int32_t *intOut, float *floatOut,
                             uint16_t *textOut);
// The item at index when it has the getter's type (UNIDATA_INT, UNIDATA_FLOAT
// or UNIDATA_STRING, its value stored), else UNIDATA_WRONGTYPE and nothing
// stored.
int32_t UNIDATA_GetIntDataItem(const UNIDATAGROUP *group, int32_t index, int32_t *intOut);
int32_t UNIDATA_GetFloatDataItem(const UNIDATAGROUP *group, int32_t index, float *floatOut);
int32_t UNIDATA_GetStringDataItem(const UNIDATAGROUP *group, int32_t index, uint16_t *textOut);

// Splits a date written with slashes in the active options' text language:
// month/day/year for languages 0 and 1 (and any language outside 0 to 12),
// day/month/year for 2 to 10, year/month/day for 11 and 12.  The first two
// parts count up to 7 characters; missing parts give 0.  Returns the year.
int32_t UNIDATA_SeparateDate(const uint16_t *text, int32_t *dayOut, int32_t *monthOut, int32_t *yearOut);
// The reverse: "%s/%s/%s" of the three texts in the same order.
void _FormatDate(uint16_t *out, const uint16_t *day, const uint16_t *month, const uint16_t *year);
