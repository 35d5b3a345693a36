// The screen layout reader (see layman.h).
#include "cmn/src/feeng/engine/layman.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// HEADER is both the smallest layout size accepted and the offset at which the tag stream begins.
enum { SCREEN_W = 640, SCREEN_H = 480, HEADER = 32, OFFSCREEN = -3000 };

// The one open object table. objects and pool lie in the same memory block, so objects is the
// pointer to free, and a non-null objects is what marks the table as open. head and tail link the
// objects in reading order, which need not be slot order once slots are reused.
struct TABLE {
    LAYMANOBJ *objects;
    int32_t capacity;
    uint8_t *pool;
    int32_t poolUsed;
    LAYMANOBJ *head, *tail;
    int32_t isScreen;
    int32_t depth;
};

TABLE table;
LAYMANSCREEN screen;

// A tag's position here is its bit number in LAYMANOBJ::bits, so tag 52 uses bit 2. Reordering the
// list moves the bits, and more than 32 entries would not fit the word.
const uint8_t bitTags[] = {47, 49, 52, 66, 86, 87, 94, 109, 110, 112, 113, 132, 134, 154, 199, 205, 211, 212, 213};

int32_t bitIndex(int32_t tag) {
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof bitTags); ++i)
        if (bitTags[i] == tag) return i;
    return -1;
}

// Builds the value from single bytes, low byte first, so the pointer needs no alignment and the
// host's byte order does not matter.
uint32_t read32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// These tags change the shared screen state rather than an object. LAYMANinterpretBly also uses
// this test to let them through while it drops the records of an object that got no slot.
bool isScreenTag(int32_t tag) {
    return tag == 17 || tag == 85 || tag == 90 || tag == 91 || (tag >= 116 && tag <= 129) ||
           (tag >= 155 && tag <= 194) || tag == 196 || tag == 197 || tag == 219;
}

// Tree and formation-field parameters: the first word index and the words
// of each tag.
bool treeWords(int32_t tag, int32_t *at, int32_t *n) {
    static const uint8_t rows[][3] = {{116, 0, 2},  {117, 2, 2},  {118, 4, 2},  {119, 6, 2},
                                      {120, 8, 2},  {122, 10, 2}, {123, 12, 2}, {124, 14, 2},
                                      {125, 16, 2}, {126, 18, 1}, {127, 19, 1}, {128, 20, 2},
                                      {129, 22, 2}, {196, 24, 2}, {197, 26, 2}, {121, 28, 1}};
    // Each row is tag, first word, word count. The highest word reached is 28, by tag 121, which
    // is the last of the LAYMAN_TREEWORDS words; a new row must stay inside that array.
    for (const auto &row : rows) {
        if (row[0] == tag) {
            *at = row[1];
            *n = row[2];
            return true;
        }
    }
    return false;
}

bool fieldWords(int32_t tag, int32_t *at, int32_t *n) {
    // The first twelve tags map one to one onto words 0 to 11.
    if (tag >= 155 && tag <= 166) {
        *at = tag - 155;
        *n = 1;
        return true;
    }
    // 167 .. 194: word index and width.
    static const uint8_t rows[][2] = {{12, 2}, {14, 1}, {15, 2}, {17, 1}, {18, 2}, {20, 1}, {21, 2},
                                      {23, 1}, {24, 2}, {26, 1}, {27, 2}, {29, 1}, {30, 2}, {32, 1},
                                      {33, 2}, {35, 1}, {36, 1}, {37, 2}, {39, 2}, {41, 1}, {42, 2},
                                      {44, 1}, {45, 2}, {47, 2}, {49, 2}, {51, 2}, {53, 2}, {55, 2}};
    // The table is indexed by tag - 167, so this range check must come before the lookup. Tag 170
    // reads row 3 and gives word 17, width 1; tag 194 reads the last row and ends at word 56, the
    // last of LAYMAN_FIELDWORDS.
    if (tag < 167 || tag > 194) return false;
    *at = rows[tag - 167][0];
    *n = rows[tag - 167][1];
    return true;
}

// Bits run from the high end of each byte: tag 35 sets 0x10 in byte 4. LAYMAN_seen reads with the
// same mask, so the two must change together. The caller has to keep tag below 8 *
// LAYMAN_TAGBYTES.
void markSeen(uint8_t *seen, int32_t tag) { seen[tag >> 3] |= static_cast<uint8_t>(0x80 >> (tag & 7)); }

// A string property: the NUL-terminated string at offset in the file,
// copied into the pool; null when it lies outside the file or the pool is
// full.
const char *poolString(uint32_t offset, const uint8_t *file, int32_t size) {
    if (!file || offset >= static_cast<uint32_t>(size)) return nullptr;
    // The search is limited to the bytes left in the file, so a string without its terminator is
    // refused instead of being read past the end.
    const void *end = std::memchr(file + offset, 0, static_cast<size_t>(size) - offset);
    if (!end) return nullptr;
    // The length includes the terminator, so the copy needs no separate ending step.
    const int32_t n = static_cast<int32_t>(static_cast<const uint8_t *>(end) - (file + offset)) + 1;
    char *copy = static_cast<char *>(LAYMANreserveExtraMem(n));
    if (!copy) {
        PRINT_string(PRINT_ALERT, "LAYMAN: string pool full\n");
        return nullptr;
    }
    std::memcpy(copy, file + offset, static_cast<size_t>(n));
    return copy;
}

// An animation description from count words; the field's block is reused
// when it holds enough list words, else replaced.
void getAnimParams(LAYMANANIM **field, int32_t count, const uint8_t *data) {
    // Four header words come first: first frame, frame count, time and mode. The listed frames and
    // then the listed times follow. A shorter record leaves the field as it was.
    if (count < 4) return;
    const int32_t w0 = static_cast<int32_t>(read32(data)), w1 = static_cast<int32_t>(read32(data + 4));
    const int32_t w2 = static_cast<int32_t>(read32(data + 8)), w3 = static_cast<int32_t>(read32(data + 12));
    // The sign picks the unit. A positive value is divided by 10, so 50 becomes 5; a negative one
    // is divided by 1000 to give minus the number of listed times, so -3000 becomes -3.
    const int32_t time = w2 >= 0 ? w2 / 10 : w2 / 1000;
    // Negating in 64 bits keeps the smallest 32-bit value from overflowing. With w1 = -4 and time
    // = -3 there are 4 + 3 = 7 list words, so the record needs a count of at least 11.
    const int64_t frames = w1 < 0 ? -static_cast<int64_t>(w1) : 0, times = time < 0 ? -static_cast<int64_t>(time) : 0;
    if (frames + times > count - 4) {
        PRINT_string(PRINT_ALERT, "LAYMAN: animation lists longer than their record\n");
        return;
    }
    const int32_t words = static_cast<int32_t>(frames + times);
    // words holds the block's capacity and is set at allocation only, so a shorter list can reuse
    // a longer block without shrinking it. Readers must take the list lengths from frameCount and
    // frameTime, not from words.
    if (*field && (*field)->words < words) {
        MEM_free(*field);
        *field = nullptr;
    }
    if (!*field) {
        // The size runs from the start of the struct to its list, plus the list itself, with room
        // for at least one word because the struct declares one.
        const int32_t bytes = static_cast<int32_t>(offsetof(LAYMANANIM, list)) + 4 * (words ? words : 1);
        *field = static_cast<LAYMANANIM *>(MEM_alloc("LAYMANobjs anim", bytes, MEMF_TOP));
        if (!*field) return;
        (*field)->words = words;
    }
    LAYMANANIM *a = *field;
    a->firstFrame = w0;
    a->frameCount = w1;
    a->frameTime = time;
    a->mode = w3;
    for (int32_t i = 0; i < words; ++i) a->list[i] = static_cast<int32_t>(read32(data + 16 + 4 * i));
}

void addRoute(LAYMANOBJ *o, int32_t count, const uint8_t *data) {
    // The first seven words are required; the last two may be missing.
    if (count < 7) return;
    if (o->routeCount >= LAYMAN_MAXROUTES) {
        PRINT_string(PRINT_ALERT, "LAYMAN: %s: more than %d routing rows\n", LAYMANidToStr(o->id),
                     static_cast<int>(LAYMAN_MAXROUTES));
        return;
    }
    // The array grows by one row per record: a new block is allocated, the old rows are copied and
    // the old block is freed. If the allocation fails, the object keeps its earlier rows and its
    // count.
    auto *rows = static_cast<LAYMANROUTE *>(
        MEM_alloc("LAYMANobjs message", static_cast<int32_t>(sizeof(LAYMANROUTE)) * (o->routeCount + 1), MEMF_TOP));
    if (!rows) return;
    if (o->routes) {
        std::memcpy(rows, o->routes, sizeof(LAYMANROUTE) * o->routeCount);
        MEM_free(o->routes);
    }
    LAYMANROUTE &r = rows[o->routeCount];
    // Words not given become 0xFFFFFFFF, so a record of 7 words gets that value in w[7] and w[8].
    // A given zero therefore stays distinct from a missing word.
    for (int32_t i = 0; i < 9; ++i) r.w[i] = i < count ? read32(data + 4 * i) : 0xFFFFFFFFu;
    o->routes = rows;
    ++o->routeCount;
}

void addTransition(LAYMANOBJ *o, int32_t count, const uint8_t *data) {
    if (count < 8) return;
    if (o->transitionCount >= LAYMAN_TRANSITIONS) {
        PRINT_string(PRINT_ALERT, "LAYMAN: %s: more than %d transition rows\n", LAYMANidToStr(o->id),
                     static_cast<int>(LAYMAN_TRANSITIONS));
        return;
    }
    if (!o->transitions) {
        // 64 bytes is LAYMAN_TRANSITIONS rows of 8 words of 4 bytes, allocated in full on the
        // first record. The number must change along with that constant.
        o->transitions = static_cast<uint32_t(*)[8]>(MEM_alloc("LAYMANobjs transition", 64, MEMF_TOP));
        if (!o->transitions) return;
        std::memset(o->transitions, 0, 64);
    }
    for (int32_t i = 0; i < 8; ++i) o->transitions[o->transitionCount][i] = read32(data + 4 * i);
    ++o->transitionCount;
}

// Leaves the pointers in place, so the caller must clear or free the object right afterwards, as
// LAYMANobjDelete and LAYMANclose do. Strings are not freed here because they live in the table's
// pool.
void freeBlocks(LAYMANOBJ *o) {
    for (LAYMANLOOK &l : o->looks)
        if (l.anim) MEM_free(l.anim);
    if (o->pictureAnim) MEM_free(o->pictureAnim);
    if (o->routes) MEM_free(o->routes);
    if (o->transitions) MEM_free(o->transitions);
}

bool fullScreen(const LAYMANOBJ *o) {
    return o->clip[0] == 0 && o->clip[1] == 0 && o->clip[2] == SCREEN_W && o->clip[3] == SCREEN_H;
}

// Concerns objects read from a group, as those have a parent. LAYMANfindNew presets the clip to
// the whole screen, so a group object without a clip record passes as well. It has to run after
// the object's records, since one of them may still change the clip.
void fullScreenTest(LAYMANOBJ *o) {
    if (o && o->parent && fullScreen(o)) o->layoutFlags |= LAYMANF_FULLSCREEN;
}

// A loaded layout by name; null with "Cannot find" when it is not loaded or
// shorter than its header.
const uint8_t *findLayout(const char *name, int32_t *size) {
    char file[32];
    std::snprintf(file, sizeof file, "%s.BLY", name ? name : "");
    const auto *f = static_cast<const uint8_t *>(FERES_getFilePointerSized(file, size));
    // The minimum size is what lets the callers read the header words at offsets 4 and 8 without
    // checks of their own.
    if (!f || *size < HEADER) {
        PRINT_string(PRINT_ALERT, "Cannot find %s\n", file);
        return nullptr;
    }
    return f;
}

// Walks the records of a layout, checked against its bytes: fn(tag, count,
// data, current string) for every record with a count byte; stops at the
// end tag or at the first record that would leave the file.
template <typename F> void walk(const uint8_t *f, int32_t size, const char *name, F fn) {
    // A layout has two streams read side by side: tag and count bytes from offset HEADER, and data
    // words from the offset stored at byte 8. Each record moves the data position by 4 * count
    // bytes, so a record must be stepped over by its count even when fn ignores it.
    uint32_t data = read32(f + 8);
    if (data > static_cast<uint32_t>(size)) {
        PRINT_string(PRINT_ALERT, "LAYMAN: %s: data area outside the file\n", name);
        return;
    }
    char string[256] = {};
    int32_t pos = HEADER;
    for (;;) {
        if (pos >= size) {
            PRINT_string(PRINT_ALERT, "LAYMAN: %s: no end tag\n", name);
            return;
        }
        const int32_t tag = f[pos++];
        if (tag == 255) return;
        // An inline string has no count byte and uses no data words. It stays current for the
        // records after it until another one replaces it.
        if (tag == 252) {
            const void *end = std::memchr(f + pos, 253, static_cast<size_t>(size - pos));
            if (!end) {
                PRINT_string(PRINT_ALERT, "LAYMAN: %s: inline string without its end\n", name);
                return;
            }
            const int32_t n = static_cast<int32_t>(static_cast<const uint8_t *>(end) - (f + pos));
            // Keeps at most 255 bytes, leaving room for the terminator, while pos still moves past
            // the full string and its end byte.
            const int32_t keep = n < static_cast<int32_t>(sizeof string) - 1 ? n : static_cast<int32_t>(sizeof string) - 1;
            std::memcpy(string, f + pos, static_cast<size_t>(keep));
            string[keep] = 0;
            pos += n + 1;
            continue;
        }
        if (pos >= size) {
            PRINT_string(PRINT_ALERT, "LAYMAN: %s: record cut short\n", name);
            return;
        }
        // The count is a signed byte, so 128 and above turn negative and are refused; a record
        // holds at most 127 words.
        const int32_t count = static_cast<int8_t>(f[pos++]);
        // The sum is made in 64 bits so that a large data offset cannot wrap around and pass. A
        // count of 0 is accepted even when data stands exactly at the end of the file.
        if (count < 0 || static_cast<uint64_t>(data) + 4u * static_cast<uint32_t>(count) > static_cast<uint64_t>(size)) {
            PRINT_string(PRINT_ALERT, "LAYMAN: %s: record of tag %d outside the file\n", name, static_cast<int>(tag));
            return;
        }
        if (!fn(tag, count, f + data, string)) return;
        data += 4u * static_cast<uint32_t>(count);
    }
}

// Registers, loads (from "common"), runs fn on and releases the group
// layout named by id; nothing beyond the include depth.
template <typename F> void withGroup(FEOBJID id, F fn) {
    // The depth limit ends the recursion for a group that includes itself, directly or through
    // others. Both the counting and the reading pass come through here, so they stop at the same
    // depth.
    if (table.depth >= LAYMAN_MAXDEPTH) {
        PRINT_string(PRINT_ALERT, "LAYMAN: groups nested deeper than %d, %s left out\n",
                     static_cast<int>(LAYMAN_MAXDEPTH), LAYMANidToStr(id));
        return;
    }
    char name[5];
    // LAYMANidToStr returns one shared buffer that nested groups overwrite, so the name needs its
    // own copy for the whole of fn.
    std::memcpy(name, LAYMANidToStr(id), sizeof name);
    if (!FERES_registerScreen(name)) return;
    FESCREEN_registerScreen(name, nullptr, 19);
    FERES_loadScreen(name, "common");
    ++table.depth;
    fn(name);
    --table.depth;
    FESCREEN_unregisterScreen();
    FERES_purgeScreen();
}

// Starts from the object count in the file's header and adds the count of each group included. A
// layout with 10 objects that includes a group of 4 twice gives 18. The sum is kept in 16 bits.
uint16_t countFile(const char *name) {
    int32_t size = 0;
    const uint8_t *f = findLayout(name, &size);
    if (!f) return 0;
    uint16_t total = static_cast<uint16_t>(read32(f + 4));
    bool pending = false;
    walk(f, size, name, [&](int32_t tag, int32_t count, const uint8_t *data, const char *) {
        // An object starts with its type (tag 19) and gets its id (tag 18) later. pending carries
        // the fact that it is a group from one record to the other.
        if (tag == 19 && count >= 1 && read32(data) == 'g') pending = true;
        if (tag == 18 && pending && count >= 1) {
            pending = false;
            withGroup(read32(data), [&](const char *group) { total = static_cast<uint16_t>(total + countFile(group)); });
        }
        return true;
    });
    return total;
}

LAYMANOBJ *byId(FEOBJID id) { return LAYMANfind(id); }

void moveOff(LAYMANOBJ *o) {
    o->x = OFFSCREEN;
    o->layoutFlags |= LAYMANF_OFFSCREEN;
}

// Swaps text and position but not the ids, so a later lookup by id finds the same object with the
// other one's caption and place. Nothing changes when either is missing.
void exchange(LAYMANOBJ *a, LAYMANOBJ *b) {
    if (!a || !b) return;
    std::swap(a->textId, b->textId);
    std::swap(a->x, b->x);
    std::swap(a->y, b->y);
}

}  // namespace

// Gives 0 for a null object and for a tag that is not in bitTags, which looks the same as a bit
// that is clear.
int32_t LAYMAN_bit(const LAYMANOBJ *o, int32_t tag) {
    const int32_t i = bitIndex(tag);
    return o && i >= 0 ? static_cast<int32_t>((o->bits >> i) & 1) : 0;
}

int32_t LAYMAN_seen(const LAYMANOBJ *o, int32_t tag) {
    if (tag < 0 || tag >= 8 * LAYMAN_TAGBYTES) return 0;
    const uint8_t *seen = o ? o->seen : screen.seen;
    return (seen[tag >> 3] & (0x80 >> (tag & 7))) ? 1 : 0;
}

LAYMANSCREEN *LAYMANscreen() { return &screen; }
LAYMANOBJ *LAYMANfirst() { return table.head; }

int32_t LAYMANcountBlyObjects(const char *name, const char *) { return countFile(name); }

// Closes the previous table first, so pointers to its objects and strings end here. Objects and
// string pool share one zeroed block; zero in used marks a free slot. count should cover the
// included groups too, as LAYMANcountBlyObjects does, because the table cannot grow.
LAYMANOBJ *LAYMANopen(int32_t count, int32_t isScreen) {
    LAYMANclose();
    if (count < 0) count = 0;
    const int32_t bytes = count * static_cast<int32_t>(sizeof(LAYMANOBJ)) + LAYMAN_POOLBYTES;
    auto *block = static_cast<uint8_t *>(MEM_alloc("LAYMANobjs", bytes, MEMF_TOP));
    if (!block) return nullptr;
    std::memset(block, 0, static_cast<size_t>(bytes));
    table.objects = reinterpret_cast<LAYMANOBJ *>(block);
    table.capacity = count;
    table.pool = block + count * static_cast<int32_t>(sizeof(LAYMANOBJ));
    table.poolUsed = 0;
    table.head = table.tail = nullptr;
    table.isScreen = isScreen;
    table.depth = 0;
    // A table opened with isScreen 0 leaves the current hilite and icon list alone. The other
    // screen settings are not reset in either case and keep their values until a record replaces
    // them.
    if (isScreen) {
        screen.initialHilite = 0;
        screen.iconCount = 0;
    }
    return table.objects;
}

// Frees the blocks owned by the objects before the table that points at them. Returns 0 when no
// table was open, so a repeated call does nothing; the screen settings survive.
int32_t LAYMANclose() {
    if (!table.objects) return 0;
    for (int32_t i = 0; i < table.capacity; ++i)
        if (table.objects[i].used) freeBlocks(&table.objects[i]);
    MEM_free(table.objects);
    table = TABLE{};
    return 1;
}

// Takes the first free slot, which may be one given back by LAYMANobjDelete. The object is not in
// the list yet: until LAYMANinsert runs, LAYMANfind does not see it. Fields whose default is not
// zero are set here. Returns null when the table is full.
LAYMANOBJ *LAYMANfindNew() {
    for (int32_t i = 0; i < table.capacity; ++i) {
        LAYMANOBJ *o = &table.objects[i];
        if (o->used) continue;
        std::memset(o, 0, sizeof *o);
        o->used = 1;
        o->alpha = 100;
        o->clip[2] = SCREEN_W;
        o->clip[3] = SCREEN_H;
        o->buttonUpSound = 0xFFFFFFFFu;
        return o;
    }
    return nullptr;
}

// Appends at the end, so list order is reading order. The object must not be in the list already,
// since clearing next would cut off whatever follows it.
void LAYMANinsert(LAYMANOBJ *o) {
    if (!o) return;
    o->next = nullptr;
    if (table.tail)
        table.tail->next = o;
    else
        table.head = o;
    table.tail = o;
}

void LAYMANobjDelete(LAYMANOBJ *o) {
    if (!o || !o->used) return;
    freeBlocks(o);
    LAYMANOBJ *prev = nullptr;
    for (LAYMANOBJ *p = table.head; p; prev = p, p = p->next)
        if (p == o) {
            (prev ? prev->next : table.head) = o->next;
            // When the last object goes, tail must step back, or the next insert would link to a
            // cleared slot. For a sole object prev is null, which leaves the list empty.
            if (table.tail == o) table.tail = prev;
            break;
        }
    // Clearing the record also sets used to 0, which returns the slot to LAYMANfindNew.
    std::memset(o, 0, sizeof *o);
}

// Hands out the pool front to back; single pieces are not given back, and the space ends with the
// table. With 4090 bytes used, a request for 6 fits and one for 7 returns null. Addresses are not
// aligned, which suits strings.
void *LAYMANreserveExtraMem(int32_t size) {
    if (!table.pool || size <= 0 || size > LAYMAN_POOLBYTES - table.poolUsed) return nullptr;
    void *p = table.pool + table.poolUsed;
    table.poolUsed += size;
    return p;
}

// Where ids repeat, the object inserted first wins.
LAYMANOBJ *LAYMANfind(FEOBJID id) {
    for (LAYMANOBJ *o = table.head; o; o = o->next)
        if (o->id == id) return o;
    return nullptr;
}

FEOBJID LAYMANgetInitialHiliteId() { return screen.initialHilite; }

int32_t LAYMANsetProperty(LAYMANOBJ *o, int32_t tag, int32_t count, const uint8_t *data, const char *,
                          const uint8_t *file, int32_t size) {
    if (tag < 0 || tag >= 8 * LAYMAN_TAGBYTES) return 0;
    // The mark is set before the record is checked, so LAYMAN_seen also reports tags that are
    // unknown or came without words. A screen-wide tag is marked on the current object when there
    // is one, although its value goes to screen.
    markSeen(o ? o->seen : screen.seen, tag);
    // Words beyond the record read as 0. A clip record of two words therefore sets the last two
    // clip values to 0 rather than keeping them.
    const auto w = [&](int32_t i) -> uint32_t { return i < count ? read32(data + 4 * i) : 0; };
    int32_t at = 0, n = 0;
    // Screen-wide settings, wherever they stand.
    if (isScreenTag(tag)) {
        if (count < 1) return 1;
        if (tag == 17) {
            // The first hilite given wins, and later ones, including those in groups, are ignored.
            // For 85, 90 and 91 the last record wins instead.
            if (table.isScreen && screen.initialHilite == 0) screen.initialHilite = w(0);
        } else if (tag == 85) {
            screen.transition = w(0);
        } else if (tag == 90 || tag == 91) {
            (tag == 90 ? screen.transitionTime : screen.transitionDelay) = static_cast<float>(static_cast<int32_t>(w(0))) / 1000.0f;
        } else if (tag == 219) {
            for (int32_t i = 0; i < count; ++i) {
                if (screen.iconCount >= LAYMAN_ICONS) {
                    PRINT_string(PRINT_ALERT, "LAYMAN: more than %d icon entries\n", static_cast<int>(LAYMAN_ICONS));
                    break;
                }
                screen.icons[screen.iconCount++] = w(i);
            }
        } else if (treeWords(tag, &at, &n)) {
            // A short record changes just the words it brings, and the rest keep their earlier
            // values.
            for (int32_t i = 0; i < n && i < count; ++i) screen.tree[at + i] = w(i);
        } else if (fieldWords(tag, &at, &n)) {
            for (int32_t i = 0; i < n && i < count; ++i) screen.field[at + i] = w(i);
        }
        return 1;
    }
    // Applies a record to another object: the target id, the tag to apply, then that tag's own
    // words. For example, target, 27, 500 sets the target's textId to 500. The target must already
    // be in the list; otherwise the record is dropped and still counts as known.
    if (tag == 6) {
        if (count < 2) return 1;
        const int32_t forwarded = static_cast<int32_t>(w(1));
        LAYMANOBJ *target = LAYMANfind(w(0));
        // A forwarded record never forwards again.
        if (target && forwarded != 6) LAYMANsetProperty(target, forwarded, count - 2, data + 8, nullptr, file, size);
        return 1;
    }
    if (!o) return 0;
    if (const int32_t b = bitIndex(tag); b >= 0) {
        // Only the lowest bit of the word counts, so 3 sets the property and 2 clears it. A record
        // without words leaves it unchanged.
        if (count >= 1) o->bits = (o->bits & ~(1u << b)) | ((w(0) & 1u) << b);
        return 1;
    }
    // From here on w(0) is a given word, not a filled-in 0. A record without words reports 0 even
    // for a tag handled below.
    if (count < 1) return 0;
    switch (tag) {
    case 4: o->alignment = static_cast<uint8_t>(w(0)); break;
    // The value is cut to 16 bits before the limit is applied, so -1 becomes 65535 and ends up as
    // 100.
    case 5: o->alpha = static_cast<uint16_t>(w(0)) > 100 ? 100 : static_cast<uint16_t>(w(0)); break;
    case 7:
        for (int32_t i = 0; i < 4; ++i) o->clip[i] = static_cast<uint16_t>(w(i));
        break;
    case 9:
        if (o->setCount >= LAYMAN_SETS) {
            PRINT_string(PRINT_ALERT, "LAYMAN: %s: more than %d shape files\n", LAYMANidToStr(o->id),
                         static_cast<int>(LAYMAN_SETS));
            break;
        }
        // The count rises only when the string was copied, so setCount - 1 is the newest valid
        // shape file.
        if (const char *s = poolString(w(0), file, size)) o->shapeFiles[o->setCount++] = s;
        break;
    case 11: o->word11 = w(0); break;
    case 15: o->height = static_cast<uint16_t>(w(0)); break;
    case 33: o->width = static_cast<uint16_t>(w(0)); break;
    case 16: o->helpTextId = static_cast<uint16_t>(w(0)); break;
    case 18: o->id = w(0); break;
    case 23: o->mainShape = w(0); break;
    case 27:
        // The second word's value is not read; its presence alone sets the flag.
        o->textId = static_cast<uint16_t>(w(0));
        if (count >= 2) o->layoutFlags |= LAYMANF_TEXTID2;
        break;
    case 28: o->w28 = w(0); break;
    case 30:
        o->textOffset[0] = static_cast<uint16_t>(w(0));
        o->textOffset[1] = static_cast<uint16_t>(w(1));
        if (count >= 3) o->alignment = static_cast<uint8_t>(w(2));
        break;
    case 32:
        // This one directory name is ignored, and the object keeps the directory it had. The
        // string has used up pool space by then.
        if (const char *s = poolString(w(0), file, size); s && std::strcmp(s, "..\\DUM\\") != 0) o->shapeDir = s;
        break;
    case 34: o->x = static_cast<int16_t>(w(0)); break;
    case 35: o->y = static_cast<int16_t>(w(0)); break;
    case 48: getAnimParams(&o->pictureAnim, count, data); break;
    case 53: getAnimParams(&o->looks[LAYMAN_DISABLED].anim, count, data); break;
    case 59: getAnimParams(&o->looks[LAYMAN_HILITED].anim, count, data); break;
    case 69: getAnimParams(&o->looks[LAYMAN_NORMAL].anim, count, data); break;
    case 77: getAnimParams(&o->looks[LAYMAN_PRESSED].anim, count, data); break;
    case 50: o->listShape = w(0); break;
    case 54: o->looks[LAYMAN_DISABLED].shape = w(0); break;
    case 60: o->looks[LAYMAN_HILITED].shape = w(0); break;
    case 70: o->looks[LAYMAN_NORMAL].shape = w(0); break;
    case 78: o->looks[LAYMAN_PRESSED].shape = w(0); break;
    case 55: case 61: case 71: case 83: {
        const int32_t look = tag == 55 ? LAYMAN_DISABLED : tag == 61 ? LAYMAN_HILITED : tag == 71 ? LAYMAN_NORMAL : LAYMAN_PRESSED;
        // The shape belongs to the shape file named last, so record order matters: after two tag 9
        // records, tag 61 fills setShapes[1] of the hilited look. With no shape file yet, slot 0
        // is claimed.
        if (o->setCount == 0) o->setCount = 1;
        o->looks[look].setShapes[o->setCount - 1] = w(0);
        break;
    }
    case 56: o->looks[LAYMAN_DISABLED].colour = w(0); break;
    case 62: o->looks[LAYMAN_HILITED].colour = w(0); break;
    case 84: o->looks[LAYMAN_PRESSED].colour = w(0); break;
    case 72:
        // The colour is kept twice, in normalColour and in the look, and both must stay equal.
        o->normalColour = static_cast<uint8_t>(w(0) & 0xF);
        o->looks[LAYMAN_NORMAL].colour = o->normalColour;
        o->layoutFlags |= LAYMANF_TEXTCOLOUR;
        break;
    // Unlike tags 9 and 32, a string that cannot be copied sets these three fields to null,
    // replacing an earlier value.
    case 51: o->shapeFile2 = poolString(w(0), file, size); break;
    case 58: o->text = poolString(w(0), file, size); break;
    case 143: o->listShapeFile = poolString(w(0), file, size); break;
    case 57: o->fontSlot = static_cast<uint8_t>(w(0) & 3); break;
    case 63: o->v63 = static_cast<uint16_t>(w(0)); break;
    case 64: o->w64 = w(0) & 0xFFFF; break;
    case 65: o->v65 = static_cast<uint16_t>(w(0) & 0x3FF); break;
    case 73: o->v73 = static_cast<uint16_t>(w(0) & 0x3FF); break;
    case 150: o->v150 = static_cast<uint16_t>(w(0) & 0x3FF); break;
    case 151: o->v151 = static_cast<uint16_t>(w(0) & 0x3FF); break;
    case 67: o->v67 = static_cast<uint8_t>(w(0)); break;
    case 68: o->v68 = static_cast<uint8_t>(w(0)); break;
    case 114: o->v114 = static_cast<uint8_t>(w(0)); break;
    case 133: o->v133 = static_cast<uint8_t>(w(0)); break;
    case 140: o->fadeLength = static_cast<uint8_t>(w(0)); break;
    case 141: o->lineSpacing = static_cast<uint8_t>(w(0)); break;
    case 74: o->v74 = static_cast<uint16_t>(w(0) & 0xFFF); break;
    case 75: o->v75 = static_cast<uint16_t>(w(0) & 0xFFF); break;
    case 80: o->v80 = static_cast<uint16_t>(w(0) & 0x1FF); break;
    case 81: o->v81 = static_cast<uint16_t>(w(0) & 0x1FF); break;
    case 135: o->v135 = static_cast<uint8_t>(w(0) & 0x1F); break;
    case 207: o->v207 = static_cast<uint8_t>(w(0) & 0x1F); break;
    case 152: o->v152 = static_cast<uint8_t>(w(0) & 0xF); break;
    case 153: o->v153 = static_cast<uint8_t>(w(0) & 0xF); break;
    case 209: o->v209 = static_cast<uint8_t>(w(0) & 0xF); break;
    case 202: o->v202 = static_cast<uint8_t>(w(0) & 0x3F); break;
    case 203: o->editLength = static_cast<uint8_t>(w(0) & 0x7F); break;
    case 76: o->w76 = w(0); break;
    case 88: o->w88 = w(0); break;
    case 89: o->w89 = w(0); break;
    case 93: o->depth = w(0); break;
    case 115: o->navigation = w(0); break;
    case 136: o->w136 = w(0); break;
    case 144: o->w144 = w(0); break;
    case 195: o->w195 = w(0); break;
    case 200: o->navGroup = w(0); break;
    case 201: o->soundMask = w(0); break;
    case 204: o->buttonUpSound = w(0); break;
    case 220: o->w220 = w(0); break;
    case 221: o->w221 = w(0); break;
    case 79: case 82: case 130: case 131: case 142: case 145: {
        uint32_t *p = tag == 79 ? o->p79 : tag == 82 ? o->p82 : tag == 130 ? o->p130 : tag == 131 ? o->p131 : tag == 142 ? o->p142 : o->p145;
        p[0] = w(0);
        p[1] = w(1);
        break;
    }
    case 111:
        o->colour0 = w(0);
        o->layoutFlags |= LAYMANF_COLOUR0;
        break;
    case 137: case 138: case 139:
        o->colours[tag - 137] = w(0);
        // The three colour flags are neighbouring bits in tag order: tag 139 shifts 0x10 by 2 and
        // sets LAYMANF_COLOUR3.
        o->layoutFlags |= static_cast<uint8_t>(LAYMANF_COLOUR1 << (tag - 137));
        break;
    case 208: addRoute(o, count, data); break;
    case 210: addTransition(o, count, data); break;
    default: return 0;
    }
    return 1;
}

// Reads the records in order into the open table, with current as the object being filled. Each
// nested group runs its own call and so has its own current. The result is 1 even when the layout
// is not found or no table is open, so it does not tell success from failure.
int32_t LAYMANinterpretBly(const char *name, const char *, LAYMANOBJ *parent) {
    int32_t size = 0;
    const uint8_t *f = findLayout(name, &size);
    if (!f || !table.objects) return 1;
    LAYMANOBJ *current = nullptr;
    bool skipping = false;
    walk(f, size, name, [&](int32_t tag, int32_t count, const uint8_t *data, const char *string) {
        if (tag == 19) {
            // A new object means the previous one has all its own records, so its clip can be
            // judged now. The last object is tested after the walk.
            fullScreenTest(current);
            current = LAYMANfindNew();
            skipping = current == nullptr;
            // With no slot left, current is null and this object's records are dropped until the
            // next tag 19; screen-wide ones still count.
            if (skipping) {
                PRINT_string(PRINT_ALERT, "LAYMAN: %s holds more objects than counted\n", name);
                return true;
            }
            LAYMANinsert(current);
            current->parent = parent;
            current->type = count >= 1 ? data[0] : 0;
            return true;
        }
        if (tag == 205 || tag == 199) return true;
        if (skipping && !isScreenTag(tag)) return true;
        LAYMANsetProperty(current, tag, count, data, string, f, size);
        // A group is read as soon as its y arrives, so its id must have come before. The group's
        // objects follow it in the list, ahead of the outer layout's next objects, and get it as
        // their parent.
        if (tag == 35 && current && current->type == 'g') {
            LAYMANOBJ *group = current;
            withGroup(group->id, [&](const char *file) { LAYMANinterpretBly(file, "common", group); });
        }
        return true;
    });
    fullScreenTest(current);
    return 1;
}

// Run this once after a layout is read: it takes the button pairs out of screen.icons, so a second
// run would clear directIds and find no pairs to fill it again.
void LAYMANremapDirectButtons() {
    static const FEOBJID buttons[4] = {FE_ID("BUTA"), FE_ID("BUTB"), FE_ID("BUTC"), FE_ID("BUTX")};
    std::memset(screen.directIds, 0, sizeof screen.directIds);
    for (FEOBJID id : buttons)
        if (LAYMANOBJ *b = byId(id); b && (b->textId == 0 || b->textId == 8259)) moveOff(b);
    const int32_t ingame = FEENGINE_isIngame();
    int32_t kept = 0;
    // The list mixes two forms. An entry of 256 or more is an icon id on its own; a smaller one is
    // a button index followed by its icon id. The list 2, LOAD, EXIT sets directIds[2] to LOAD and
    // shrinks to EXIT. Compacting in place works because kept never passes i.
    for (int32_t i = 0; i < screen.iconCount; ++i) {
        const uint32_t entry = screen.icons[i];
        if (entry >= 256) {
            screen.icons[kept++] = entry;
            continue;
        }
        if (i + 1 >= screen.iconCount) break;  // an index without its icon
        const FEOBJID iconId = screen.icons[++i];
        // The icon id has been stepped over already, so a pair with an index outside directIds is
        // dropped whole.
        if (entry >= 4) continue;
        LAYMANOBJ *icon = byId(iconId);
        if (!ingame) {
            LAYMANOBJ *button = byId(buttons[entry]);
            // The icon's help text is preferred as the button's caption, with its own text as the
            // fallback; a button that has a caption keeps it.
            if (button && button->textId == 0 && icon) button->textId = icon->helpTextId ? icon->helpTextId : icon->textId;
            if (icon) moveOff(icon);
        }
        screen.directIds[entry] = iconId;
    }
    screen.iconCount = kept;
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    if (language == 11 || language == 12) {
        // The two swaps make a rotation through BUTA: afterwards BUTC holds what BUTA had, BUTB
        // what BUTC had, and BUTA what BUTB had. Swapping their order would rotate the other way.
        // directIds is not touched.
        exchange(byId(buttons[2]), byId(buttons[0]));
        exchange(byId(buttons[1]), byId(buttons[0]));
    }
}

int32_t LAYMANisNotNeededIcon(const LAYMANOBJ *o, int32_t *isIcon) {
    static const char *const icons[20] = {"FRWD", "IBAC", "EXIT", "LOAD", "SAVE", "OPTN", "TMAN",
                                          "CAMP", "FIXT", "PERF", "RSET", "RALL", "LSET", "TRAN",
                                          "CUST", "MULT", "HILT", "MOVI", "HOTS", "DELT"};
    int32_t icon = 0;
    for (const char *name : icons)
        if (o && o->id == LAYMANstrToId(name)) icon = 1;
    if (isIcon) *isIcon = icon;
    // A null object also leaves here, before o->id is read below.
    if (!icon) return 0;
    // Looks at single ids and pairs alike. After LAYMANremapDirectButtons the pairs are gone, so
    // an icon bound to a button then counts as not needed.
    for (int32_t i = 0; i < screen.iconCount; ++i)
        if (screen.icons[i] == o->id) return 0;
    return 1;
}

int32_t LAYMANscreenFileSize(const char *name, const char *directory) {
    char file[64];
    // In game the size comes from the pause archive, where the name has no directory and directory
    // is ignored.
    if (FEENGINE_isIngame()) {
        std::snprintf(file, sizeof file, "%s%s", name ? name : "", ".bly");
        return FERES_fileSize_inBig(file, FERES_getPauseBigFile());
    }
    std::snprintf(file, sizeof file, "%s\\%s.bly", directory ? directory : "", name ? name : "");
    return FERES_fileSize(0, file);
}

const char *LAYMANidToStr(FEOBJID id) {
    // The buffer is shared by all calls, so the text lasts until the next one; two ids in one
    // print need a copy of the first.
    static char text[5];
    for (int32_t i = 0; i < 4; ++i) text[i] = static_cast<char>(id >> (24 - 8 * i));
    text[4] = 0;
    return text;
}

FEOBJID LAYMANstrToId(const char *text) {
    FEOBJID id = 0;
    bool ended = !text;
    for (int32_t i = 0; i < 4; ++i) {
        // Once the text ends, the remaining characters are 0 and nothing past the terminator is
        // read. The first character goes in the top byte: "AB" gives 0x41420000, and null gives 0.
        ended = ended || !text[i];
        id = id << 8 | (ended ? 0u : static_cast<uint8_t>(text[i]));
    }
    return id;
}
