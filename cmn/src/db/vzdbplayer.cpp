// Players; see vzdbplayer.h.
#include "cmn/src/db/vzdbplayer.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbsquad.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

// Turns packed player records into VZDBPLAYER and back, driven by one table of bit fields, and
// looks after the names that belong to them. A player and the name link of that player share one
// index, so whatever inserts or removes a player record must do the same to the link. A link holds
// indexes into a first-name and a second-name list whose strings may be shared; a rename therefore
// reuses equal strings, drops user strings left without a link and renumbers the links behind
// them. The listing functions refill the one shared sort list, which VZDB_sortPlayerList then
// orders.
enum { PLAIN, NOTWRITTEN, CLEARED };

// One packed field: word, first bit, width, the unpacked field (offset and
// size), the bias added on unpacking, and how it is written.
struct Field {
    // Shift plus width stays within 32, so a field lies in a single word; unpack checks this when
    // compiled.
    uint8_t word, shift, width;
    uint16_t offset;
    // Bytes of the unpacked member, which may be wider than the packed field: value takes 16 bits
    // in the record and four bytes here.
    uint8_t size;
    // Added after reading and taken off before writing: a stored height of 50 is read as 178 and
    // written as 50 again.
    uint8_t bias;
    uint8_t write;
};

// Offset and size come from the struct itself, so a changed member type carries into the table
// without an edit here.
#define F(w, s, n, member, bias, write) \
    {w, s, n, offsetof(VZDBPLAYER, member), sizeof(VZDBPLAYER::member), bias, write}
// The attribute's place follows from its DBA number, which differs from the order of the bits in
// the record.
#define A(w, s, a) {w, s, 4, static_cast<uint16_t>(offsetof(VZDBPLAYER, attributes) + (a)), 1, 0, PLAIN}
// The shirt number, word 2 bits 2 to 6, is left out because it counts only for edited players;
// readFields and VZDB_writePlayer handle it on their own.
constexpr Field fields[] = {
    F(0, 0, 16, playerId, 0, PLAIN),     F(0, 16, 16, value, 0, PLAIN),        F(1, 0, 10, headModel, 0, PLAIN),
    F(1, 10, 5, profileJ, 16, PLAIN),    F(1, 15, 2, foot, 0, PLAIN),          F(1, 17, 8, nationality, 0, PLAIN),
    F(1, 25, 1, edited, 0, NOTWRITTEN),  F(1, 26, 6, position, 0, PLAIN),      F(2, 0, 2, sleeves, 0, PLAIN),
    F(2, 7, 7, height, 128, PLAIN),      F(2, 14, 7, weight, 32, PLAIN),       F(2, 21, 6, hairStyle, 0, PLAIN),
    F(2, 27, 5, hairColour, 0, PLAIN),   A(3, 0, DBA_SPEED),                   A(3, 4, DBA_SHOOTING),
    A(3, 8, DBA_PASSING),                A(3, 12, DBA_HEADING),                A(3, 16, DBA_TACKLING),
    A(3, 20, DBA_FITNESS),               A(3, 24, DBA_BALLCONTROL),            A(3, 28, DBA_STRENGTH),
    A(4, 0, DBA_AWARENESS),              A(4, 4, DBA_SKILLS),                  A(4, 13, DBA_POSITIONING),
    A(4, 17, DBA_AGGRESSION),            F(4, 8, 1, flagA, 0, CLEARED),        F(4, 9, 4, profileD, 0, PLAIN),
    F(4, 21, 6, bootColour, 0, PLAIN),   F(4, 28, 4, facialHair, 0, PLAIN),    F(5, 0, 7, face, 0, PLAIN),
    F(5, 7, 7, profileM, 0, NOTWRITTEN), F(5, 14, 6, profileN, 0, NOTWRITTEN), F(5, 20, 5, profileO, 0, NOTWRITTEN),
    F(5, 25, 7, profileP, 0, NOTWRITTEN),
};
#undef A
#undef F

// Both names of a newly created player, as 16-bit units with a closing 0.
const uint16_t none[] = {'n', 'o', 'n', 'e', 0};

DBLIST &players() { return DBLists[DB_PLAYER]; }
DBLIST &links() { return DBLists[DB_PLAYERLINK]; }
DBLIST &nameTable(int32_t table) { return DBLists[table]; }

// Only the low 16 bits of the id take part in the search; the result is -1 when the table does not
// hold the player.
int32_t indexOf(uint32_t playerId) { return VZDB_findRecordNext(&players(), playerId & 0xFFFF, nullptr); }

uint32_t bits(const uint8_t *r, int word, int shift, int width) { return VZDB_bits(r, word, shift, width); }
void setBits(uint8_t *r, int word, int shift, int width, uint32_t v) { VZDB_setBits(r, word, shift, width, v); }
uint32_t getMember(const VZDBPLAYER *p, const Field &f) { return VZDB_getMember(p, f.offset, f.size); }
void setMember(VZDBPLAYER *p, const Field &f, uint32_t v) { VZDB_setMember(p, f.offset, f.size, v); }

// A link has three 16-bit values: flags at byte 0, first-name index at byte 2, second-name index
// at byte 4. The parameter "at" used below is one of these byte offsets.
uint8_t *link(int32_t index) { return VZDB_getRawPlayerLink(index); }
uint32_t linkFlags(int32_t index) { return LE_read16(link(index)); }
void setLink(int32_t index, int at, uint32_t v) { VZDB_put16(link(index) + at, v); }

// Stops at max even without a closing 0, and a null string has length 0, so full 40-unit buffers
// can be measured.
int32_t length(const uint16_t *s, int32_t max) {
    int32_t n = 0;
    while (s && n < max && s[n]) n++;
    return n;
}

// Copies at most max - 1 units of a (length-limited) string and a 0.
void copyName(uint16_t *dst, const uint16_t *src, int32_t n, int32_t max) {
    // Leaves a unit for the closing 0: with n and max both 40, 39 units are copied and the 0 goes
    // to dst[39].
    if (n > max - 1) n = max - 1;
    if (n > 0) std::memcpy(dst, src, 2 * static_cast<size_t>(n));
    dst[n] = 0;
}

// The rating of the unpacked attributes for a position, in single precision.
uint16_t ratingFor(const VZDBPLAYER &p) {
    // Stored attributes count from 0, so 1 is added. The weights sum to 10 in each position group:
    // with every attribute at 9 the result is 10 * 10 - 1 = 99, with every attribute at 0 it is 9.
    auto a = [&p](int i) { return static_cast<float>(p.attributes[i] + 1); };
    float r;
    if (p.position == 0)
        r = 2.0f * a(DBA_FITNESS) + 3.0f * a(DBA_SKILLS) + 3.0f * a(DBA_POSITIONING) + a(DBA_AGGRESSION) +
            0.25f * (a(DBA_SHOOTING) + a(DBA_PASSING) + a(DBA_SPEED) + a(DBA_STRENGTH)) - 1.0f;
    else if (p.position <= 8)
        r = 2.0f * a(DBA_TACKLING) + 2.0f * a(DBA_HEADING) + 2.0f * a(DBA_SPEED) + a(DBA_STRENGTH) + a(DBA_PASSING) +
            a(DBA_FITNESS) + 0.5f * a(DBA_BALLCONTROL) + 0.5f * a(DBA_SHOOTING) - 1.0f;
    else if (p.position <= 25)
        r = 2.0f * a(DBA_PASSING) + 2.0f * a(DBA_FITNESS) + 2.0f * a(DBA_BALLCONTROL) + 1.5f * a(DBA_SPEED) +
            a(DBA_TACKLING) + 0.5f * a(DBA_STRENGTH) + 0.5f * a(DBA_HEADING) + 0.5f * a(DBA_SHOOTING) - 1.0f;
    else
        r = 3.0f * a(DBA_SHOOTING) + 2.0f * a(DBA_SPEED) + 1.5f * a(DBA_BALLCONTROL) + a(DBA_HEADING) +
            a(DBA_FITNESS) + 0.5f * a(DBA_STRENGTH) + 0.5f * a(DBA_TACKLING) + 0.5f * a(DBA_PASSING) - 1.0f;
    // The fraction is cut off, not rounded: 75.75 becomes 75.
    return static_cast<uint16_t>(static_cast<int32_t>(r));
}

// The names of player index: flags, initial, first and second name.
struct Names {
    uint16_t flags = 0, initial = 0;
    uint16_t first[DBPLAYER_NAME] = {}, second[DBPLAYER_NAME] = {};
};

// The string buffer holds flags, initial, 40 units of first name from unit 2 and 40 of second name
// from unit 42. When no string is found, the names stay empty and the flags 0.
Names namesOf(int32_t index) {
    Names n;
    uint16_t buffer[DB_PLAYERSTRING_UNITS] = {};
    if (VZDB_getPlayerString(index, buffer)) {
        n.flags = buffer[0];
        n.initial = buffer[1];
        copyName(n.first, buffer + 2, length(buffer + 2, 40), DBPLAYER_NAME);
        copyName(n.second, buffer + 42, length(buffer + 42, 40), DBPLAYER_NAME);
    }
    return n;
}

// a, a space when asked, then b.
void join(uint16_t *out, const uint16_t *a, const uint16_t *b, bool space) {
    int32_t na = length(a, DBPLAYER_NAME), nb = length(b, DBPLAYER_NAME);
    // Room for two full parts and the space, so the joining cannot overrun; the cut to 39 units
    // comes only with the final copy. Parts of 30 and 20 units keep the first, the space and 8
    // units of the second.
    uint16_t tmp[2 * DBPLAYER_NAME + 1];
    int32_t n = 0;
    for (int32_t i = 0; i < na; i++) tmp[n++] = a[i];
    if (space) tmp[n++] = ' ';
    for (int32_t i = 0; i < nb; i++) tmp[n++] = b[i];
    copyName(out, tmp, n, DBPLAYER_NAME);
}

bool linkUses(int32_t except, int at, uint32_t stringIndex) {
    for (int32_t i = 0; i < links().count; i++)
        if (i != except && LE_read16(link(i) + at) == stringIndex) return true;
    return false;
}

// Room in a name list for one more string of its allowance.
bool roomFor(int32_t table) {
    const DBLIST &t = nameTable(table);
    // A list that is not loaded, or whose allowance of user strings is used up, takes no more.
    if (!t.data || t.customCount >= t.customMax) return false;
    const uint8_t *l = t.data;
    int64_t room = static_cast<int64_t>(VZLIST_word(l, 6) - VZLIST_word(l, 5)) + (VZLIST_word(l, 4) - VZLIST_word(l, 3));
    return room >= static_cast<int64_t>(VZLIST_word(l, 1)) + 4;
}

// Index of the string in the list, appending it (a user string) when new;
// -1 when it cannot be appended.
int32_t stringIndex(int32_t table, const uint16_t *s, bool *added) {
    int32_t index;
    *added = false;
    // Equal text is shared between players, so an existing index is returned and added stays
    // false.
    if (VZDB_checkStringExsist(table, s, &index)) return index;
    DBLIST &t = nameTable(table);
    // Longer text is cut so that the string and its closing 0 fit the size in word 1 of the list.
    int32_t units = length(s, static_cast<int32_t>(VZLIST_word(t.data, 1) / 2) - 1);
    std::vector<uint16_t> record(s, s + units);
    record.push_back(0);
    if (!roomFor(table)) return -1;
    // The size is passed in bytes with the closing 0: "none" takes 10.
    index = VZDB_appendName(&t, record.data(), 2 * static_cast<int32_t>(record.size()));
    *added = index >= 0;
    return index;
}

// Drops a user string that no link other than except uses; later strings
// and the link indexes to them move down one.
void dropString(int32_t table, int at, uint32_t index, int32_t except) {
    DBLIST &t = nameTable(table);
    // Strings below baseCount belong to the base data and stay, as does a string that another link
    // still names.
    if (static_cast<int32_t>(index) < t.baseCount || linkUses(except, at, index)) return;
    if (!VZLIST_DeleteRecord(t.data, static_cast<int32_t>(index))) return;
    // Deleting closes the gap in the list, so each link has to follow: after string 120 goes, a
    // link to 121 must name 120, while one to 119 is unchanged. Without this, players would show
    // their neighbours' names.
    for (int32_t i = 0; i < links().count; i++) {
        uint32_t v = LE_read16(link(i) + at);
        if (v > index) setLink(i, at, v - 1);
    }
    t.count--;
    t.customCount--;
}

// Fields the raw reading leaves alone.
bool notRaw(const Field &f) {
    // These members keep what the caller's struct held before a raw read, so a caller that looks
    // at them must set them first.
    const size_t skipped[] = {offsetof(VZDBPLAYER, edited), offsetof(VZDBPLAYER, flagA), offsetof(VZDBPLAYER, position),
                              offsetof(VZDBPLAYER, foot),   offsetof(VZDBPLAYER, profileJ)};
    for (size_t o : skipped)
        if (f.offset == o) return true;
    return f.write == NOTWRITTEN;  // profiles M to P
}

// 1 when some link naming string index of the list carries the list's
// user-string mark.
bool linkUsesMarked(int32_t table, int32_t index) {
    // The two lists differ in where the link keeps the index and in which flag marks a user
    // string.
    int at = table == DB_PLAYERFNAME ? 2 : 4;
    uint32_t mark = table == DB_PLAYERFNAME ? DBLINK_USERFIRST : DBLINK_USERSECOND;
    for (int32_t i = 0; i < links().count; i++)
        if (LE_read16(link(i) + at) == static_cast<uint32_t>(index) && (linkFlags(i) & mark)) return true;
    return false;
}

// Either sign is enough: the edited bit of the record, or an id in the created range.
bool customPlayer(int32_t index) {
    const uint8_t *r = VZDB_getRawPlayer(index);
    return bits(r, 1, 25, 1) || VZDB_isCreatedPlayer(bits(r, 0, 0, 16));
}

template <typename Test>
int32_t listPlayers(Test test) {
    // The sort list is shared, so its former content is lost. Each entry is a key made from team 0
    // and the player id, and the count returned is the list's own.
    DBLIST *list = &DBLists[DB_SORTPLAYER];
    VZDB_clearListNodes(list);
    for (int32_t i = 0; i < players().count; i++)
        if (test(i)) VZDB_addToSortList(list, VZDB_makePlayerStatID(0, bits(VZDB_getRawPlayer(i), 0, 0, 16)));
    return list->count;
}

}  // namespace

// Higher bits are ignored: 64999 gives 0, 65000 gives 1.
int32_t VZDB_isCreatedPlayer(uint32_t playerId) { return (playerId & 0xFFFF) >= DBPLAYER_FIRSTCREATEDID; }

namespace {

// Six words of four bytes make up the 24-byte record.
enum { FIELDWORDS = 6 };

// One field of the table unpacked from the record's words, with its place,
// width and bias known where it is compiled.
template <Field F>
void unpack(VZDBPLAYER *out, const uint32_t *words) {
    static_assert(F.word < FIELDWORDS && F.shift + F.width <= 32);
    // Shifting a 32-bit one by 32 is undefined, so a full-width field gets its mask directly.
    constexpr uint32_t mask = F.width >= 32 ? 0xFFFFFFFFu : (1u << F.width) - 1;
    // The bias is added after masking: height bits of 52 become 180.
    VZDB_setMember(out, F.offset, F.size, (words[F.word] >> F.shift & mask) + F.bias);
}

// Expands to one unpack call per table entry, in table order.
template <size_t... I>
void unpackAll(VZDBPLAYER *out, const uint32_t *words, std::index_sequence<I...>) {
    (unpack<fields[I]>(out, words), ...);
}

// The packed fields, the shirt and the rating of the player at index i.  The
// words are read before any field is stored: the stores could not otherwise
// be known to leave the record alone.
void readFields(VZDBPLAYER *out, int32_t i) {
    const uint8_t *r = VZDB_getRawPlayer(i);
    uint32_t words[FIELDWORDS];
    for (int32_t w = 0; w < FIELDWORDS; w++) words[w] = LE_read32(r + 4 * w);
    unpackAll(out, words, std::make_index_sequence<sizeof fields / sizeof fields[0]>());
    // Both ids are the same here; the record has no separate one for speech.
    out->speechId = out->playerId;
    // Needs edited to be unpacked already. For an unedited player the shirt bits are ignored and 0
    // is reported.
    out->shirt = static_cast<uint8_t>(out->edited ? bits(r, 2, 2, 5) : 0);
    // Comes after the unpacking, since the rating depends on the position and the attributes.
    out->rating = ratingFor(*out);
}

}  // namespace

int32_t VZDB_readPlayerFields(VZDBPLAYER *out, uint32_t playerId) {
    int32_t i = indexOf(playerId);
    if (i < 0) return 0;
    if (out) readFields(out, i);
    return 1;
}

int32_t VZDB_readPlayer(VZDBPLAYER *out, uint32_t playerId) {
    int32_t i = indexOf(playerId);
    if (i < 0) return 0;
    // A null out makes the call a plain test of whether the player exists.
    if (!out) return 1;
    readFields(out, i);
    Names n = namesOf(i);
    out->nameOrder = (n.flags & DBLINK_SECONDFIRST) ? 1 : 0;
    out->initial = n.initial;
    // The space is left out when there is no first name, so a player with one name gets no blank
    // before or after it.
    bool firstEmpty = n.first[0] == 0;
    // shownFirst is the length of the part that leads in the display name. VZDB_writePlayer splits
    // an edited name at that point, so the two must agree.
    if (out->nameOrder) {
        out->shownFirst = static_cast<uint16_t>(length(n.second, DBPLAYER_NAME));
        join(out->displayName, n.second, n.first, !firstEmpty);
    } else {
        out->shownFirst = static_cast<uint16_t>(length(n.first, DBPLAYER_NAME));
        join(out->displayName, n.first, n.second, !firstEmpty);
    }
    copyName(out->firstName, n.first, DBPLAYER_NAME, DBPLAYER_NAME);
    copyName(out->secondName, n.second, DBPLAYER_NAME, DBPLAYER_NAME);
    // With the initial J and the second name Smith the short form is "J. Smith"; without an
    // initial it is the second name alone.
    if (n.initial) {
        const uint16_t prefix[] = {n.initial, '.', 0};
        join(out->shortName, prefix, n.second, true);
    } else {
        copyName(out->shortName, n.second, DBPLAYER_NAME, DBPLAYER_NAME);
    }
    return 1;
}

int32_t VZDB_readPlayerRaw(VZDBPLAYER *out, uint32_t playerId) {
    int32_t i = indexOf(playerId);
    if (i < 0) return 0;
    if (!out) return 1;
    const uint8_t *r = VZDB_getRawPlayer(i);
    uint32_t sum = 0;
    for (const Field &f : fields) {
        if (notRaw(f)) continue;
        setMember(out, f, bits(r, f.word, f.shift, f.width));
        // Attributes are recognised by their place in the struct, so the sum covers them and no
        // other field: twelve values of 9 give 108, where VZDB_readPlayer would compute 99.
        if (f.offset >= offsetof(VZDBPLAYER, attributes) && f.offset < offsetof(VZDBPLAYER, attributes) + DBA_COUNT)
            sum += bits(r, f.word, f.shift, f.width);
    }
    out->speechId = out->playerId;
    out->rating = static_cast<uint16_t>(sum);
    Names n = namesOf(i);
    out->nameOrder = (n.flags & DBLINK_SECONDFIRST) ? 1 : 0;
    out->shownFirst = static_cast<uint16_t>(length(n.first, DBPLAYER_NAME));
    out->initial = n.initial;
    join(out->displayName, n.first, n.second, true);
    return 1;
}

// Goes through the list from the start and reports the first equal string. The text must end with
// a 0.
int32_t VZDB_checkStringExsist(int32_t list, const uint16_t *text, int32_t *indexOut) {
    const DBLIST &t = nameTable(list);
    for (int32_t i = 0; t.data && i < t.count; i++) {
        const uint16_t *s = static_cast<const uint16_t *>(VZLIST_GetRecord(t.data, i));
        // The length is in bytes, two per unit, and bounds the comparison in case a record has no
        // closing 0.
        int32_t units = VZLIST_GetRecordLength(t.data, i) / 2, n = 0;
        while (n < units && s[n] && s[n] == text[n]) n++;
        // Both strings must end at the same unit: "Ann" against "Anna" stops at unit 3 with a 0 on
        // one side only and does not match.
        if (n < units && s[n] == 0 && text[n] == 0) {
            *indexOut = i;
            return 1;
        }
    }
    return 0;
}

// Inserts at the position itself and moves later links up. It must follow the insertion of the
// player at the same index, or the links behind it belong to the wrong players.
int32_t VZDB_createPlayerNameLink(int32_t index) {
    int32_t at = VZDB_addRecord(&links(), static_cast<uint32_t>(index));
    if (at < 0) return 0;
    // Blank tells VZDB_customizePlayerName that there is no old name to release.
    setLink(at, 0, DBLINK_BLANK);
    return 1;
}

int32_t VZDB_deletePlayerName(int32_t index) {
    if (index < 0 || index >= links().count) return 0;
    // Everything needed later is read before the link is changed. The two name lists are numbered
    // separately, so dropping the first name leaves the saved second index valid.
    uint32_t flags = linkFlags(index), first = LE_read16(link(index) + 2), second = LE_read16(link(index) + 4);
    setLink(index, 2, 0);
    // Only marked strings are considered for removal; a link to a user string without the mark
    // would leave the string in the list for good.
    if (flags & DBLINK_USERFIRST) dropString(DB_PLAYERFNAME, 2, first, index);
    if (flags & DBLINK_USERSECOND) dropString(DB_PLAYERSNAME, 4, second, index);
    if (flags & DBLINK_CUSTOM) links().customCount--;
    VZDB_delRecord(&links(), static_cast<uint32_t>(index), 0);
    if (links().count < links().capacity) {
        // Removal moves the links down, so the slot behind the last one still holds old data; it
        // is cleared and marked free.
        std::memset(link(links().count), 0, DB_LINKBYTES);
        setLink(links().count, 0, DBLINK_FREE);
    }
    return 1;
}

int32_t VZDB_customizePlayerName(uint32_t playerId, const uint16_t *first, const uint16_t *second) {
    int32_t i = indexOf(playerId);
    if (i < 0 || i >= links().count) return 0;
    // Everything that can fail is checked before the old link goes.
    int32_t found;
    if (!VZDB_checkStringExsist(DB_PLAYERFNAME, first, &found) && !roomFor(DB_PLAYERFNAME)) return 0;
    if (!VZDB_checkStringExsist(DB_PLAYERSNAME, second, &found) && !roomFor(DB_PLAYERSNAME)) return 0;
    // A link that is already custom gives up its own place in the count when it is replaced, so
    // the limit applies only to links that are not custom yet.
    if (!(linkFlags(i) & DBLINK_CUSTOM) && links().customCount >= links().customMax) return 0;
    // Deleting and adding at the same index gives a zeroed link there, with the other links back
    // in their places. A blank link has nothing to release and is filled directly.
    if (!(linkFlags(i) & DBLINK_BLANK)) {
        VZDB_deletePlayerName(i);
        VZDB_addRecord(&links(), static_cast<uint32_t>(i));
    }
    uint32_t marks = 0;
    bool added;
    int32_t firstIndex = stringIndex(DB_PLAYERFNAME, first, &added);
    // A reused string may also be a user string. The new link then takes over the mark, so that
    // the string can be released when its last link goes.
    if (added || linkUsesMarked(DB_PLAYERFNAME, firstIndex)) marks |= DBLINK_USERFIRST;
    int32_t secondIndex = stringIndex(DB_PLAYERSNAME, second, &added);
    if (added || linkUsesMarked(DB_PLAYERSNAME, secondIndex)) marks |= DBLINK_USERSECOND;
    // Replaces the flags as a whole. 0x470 contains neither 0x008 nor 0x002, so the link is no
    // longer blank and the first name is shown first.
    setLink(i, 0, marks | DBLINK_NAMED);
    setLink(i, 2, static_cast<uint32_t>(firstIndex));
    setLink(i, 4, static_cast<uint32_t>(secondIndex));
    // When a custom link was replaced, the deletion above took one off, so the total stays the
    // same.
    links().customCount++;
    return 1;
}

// Changes the caller's record too: values above their limits are lowered in it and edited is set
// to the stored mark.
int32_t VZDB_writePlayer(VZDBPLAYER *player, uint32_t playerId) {
    int32_t i = indexOf(playerId);
    if (i < 0) return 0;
    Names n = namesOf(i);
    uint16_t stored[DBPLAYER_NAME];
    // The present name in display form, to tell below whether the caller changed it.
    join(stored, n.first, n.second, player->shownFirst != 0);
    if (player->profileD > 6) player->profileD = 6;
    if (player->hairColour > 9) player->hairColour = 9;
    if (player->face > 147) player->face = 147;
    if (player->facialHair > 4) player->facialHair = 4;
    if (player->hairStyle > 41) player->hairStyle = 41;
    for (uint8_t &a : player->attributes)
        if (a > 9) a = 9;
    uint8_t *r = VZDB_getRawPlayer(i);
    bool wasEdited = bits(r, 1, 25, 1);
    // A value of 2 asks for the edited mark to be taken off; any other value sets it, except for
    // created players. The custom count moves only when the mark really changes.
    if (player->edited == 2) {
        if (wasEdited) players().customCount--;
        setBits(r, 1, 25, 1, 0);
    } else if (!wasEdited && !VZDB_isCreatedPlayer(playerId)) {  // a created player counts already
        setBits(r, 1, 25, 1, 1);
        players().customCount++;
    }
    // The field loop does not write edited, so the bit set above is final; the caller's 2 becomes
    // 0 here.
    player->edited = static_cast<uint8_t>(bits(r, 1, 25, 1));
    if (length(player->displayName, DBPLAYER_NAME) != length(stored, DBPLAYER_NAME) ||
        std::memcmp(player->displayName, stored, 2 * static_cast<size_t>(length(stored, DBPLAYER_NAME))) != 0) {
        int32_t total = length(player->displayName, DBPLAYER_NAME);
        // A split point past the end of the name is moved to its end, which makes the whole name
        // the first name.
        int32_t split = player->shownFirst > total ? total : player->shownFirst;
        uint16_t first[DBPLAYER_NAME], second[DBPLAYER_NAME];
        if (split == 0) {
            first[0] = 0;
            copyName(second, player->displayName, total, DBPLAYER_NAME);
        } else {
            copyName(first, player->displayName, split, DBPLAYER_NAME);
            // Skips the space between the parts: "Jan Berg" with shownFirst 3 gives "Jan" and,
            // from unit 4, "Berg".
            int32_t rest = split < total ? split + 1 : total;
            copyName(second, player->displayName + rest, total - rest, DBPLAYER_NAME);
        }
        VZDB_customizePlayerName(playerId, first, second);
    }
    for (const Field &f : fields) {
        if (f.write == NOTWRITTEN) continue;
        // Signed 64-bit arithmetic keeps a value below its bias negative instead of letting it
        // wrap: a height of 120 gives -8.
        int64_t v = f.write == CLEARED ? 0 : static_cast<int64_t>(getMember(player, f)) - f.bias;
        // The value keeps its low 16 bits instead of being limited: 70000 is stored as 4464.
        if (f.offset == offsetof(VZDBPLAYER, value)) v &= 0xFFFF;
        VZDB_setClamped(r, f.word, f.shift, f.width, v);
    }
    // A shirt of 0 leaves the stored number as it is.
    if (player->edited && player->shirt) setBits(r, 2, 2, 5, player->shirt);
    return 1;
}

int32_t VZDB_createNewPlayer(VZDBPLAYER *out, uint32_t playerId) {
    DBLIST &t = players();
    if (t.customCount >= t.customMax || t.count >= t.capacity) return 0;
    // Checked first, because a new player needs a place in the link table and possibly a new
    // string in each name list.
    for (int32_t table : {DB_PLAYERFNAME, DB_PLAYERSNAME, DB_PLAYERLINK})
        if (DBLists[table].customCount >= DBLists[table].customMax) return 0;
    uint32_t id;
    int32_t i = VZDB_addCreatedRecord(&t, playerId, DBPLAYER_FIRSTCREATEDID, &id);
    if (i < 0) return 0;
    // Each failure from here on removes what was added before it, so that player and link indexes
    // still match.
    if (!VZDB_createPlayerNameLink(i)) {
        VZDB_delRecord(&t, id, 0);
        return 0;
    }
    if (!VZDB_customizePlayerName(id, none, none)) {
        VZDB_delRecord(&links(), static_cast<uint32_t>(i), 0);
        VZDB_delRecord(&t, id, 0);
        return 0;
    }
    t.customCount++;
    // The caller gets only the id; names and other fields are 0 in out until the player is read.
    std::memset(out, 0, sizeof *out);
    out->playerId = static_cast<uint16_t>(id);
    return 1;
}

int32_t VZDB_delPlayerCustom(uint32_t playerId) {
    int32_t i = indexOf(playerId);
    if (i < 0) return 0;
    if (VZDB_isCreatedPlayer(playerId)) {
        // The link goes first, while i is still the player's index; both tables then close the
        // same gap.
        VZDB_deletePlayerName(i);
        VZDB_delRecord(&players(), playerId & 0xFFFF, 0);
        players().customCount--;
        VZDB_resolveDeletedPlayer(playerId, 1);
        return 1;
    }
    int32_t index, resetIndex;
    if (!VZDB_removeCustomizedRecord(&players(), &DBLists[DB_PLAYERRESET], playerId & 0xFFFF, &index, &resetIndex))
        return 0;
    const DBLIST &resetLinks = DBLists[DB_PLAYERLINKRESET];
    // The reset links share their index with the reset players, so the index found for the record
    // also finds the name.
    if (resetIndex >= 0 && resetIndex < resetLinks.count) {
        const uint8_t *l = resetLinks.data + resetIndex * DB_LINKBYTES;
        // A reset link's indexes count in the reset name lists, not the live ones, so the names
        // are looked up there and handed on as text.
        const void *first = VZLIST_GetRecord(DBLists[DB_PLAYERFNAMERESET].data, static_cast<int32_t>(LE_read16(l + 2)));
        const void *second = VZLIST_GetRecord(DBLists[DB_PLAYERSNAMERESET].data, static_cast<int32_t>(LE_read16(l + 4)));
        if (first && second &&
            VZDB_customizePlayerName(playerId, static_cast<const uint16_t *>(first), static_cast<const uint16_t *>(second)))
            setLink(index, 0, LE_read16(l));
    }
    return 1;
}

void VZDB_deleteAllCustomPlayers() {
    // Runs from the end, because a deletion moves the later links down; links below baseCount
    // stay.
    for (int32_t i = links().count - 1; i >= links().baseCount; i--) VZDB_deletePlayerName(i);
}

int32_t VZDB_listPlayersCustom() { return listPlayers(customPlayer); }

int32_t VZDB_listUserCreatedPlayers() {
    return listPlayers([](int32_t i) { return VZDB_isCreatedPlayer(bits(VZDB_getRawPlayer(i), 0, 0, 16)) != 0; });
}

int32_t VZDB_listUnassignedUserCreatedPlayers() {
    // One byte for each 16-bit id, so a player is marked or tested without a search. If the block
    // cannot be had, the sort list keeps its old content.
    uint8_t *held = static_cast<uint8_t *>(MEM_alloc("db temp list", 0x10000, 0));
    if (!held) return 0;
    MEM_clear(held, 0x10000);
    const DBLIST &teams = DBLists[DB_TEAM];
    for (int32_t t = 0; t < teams.count; t++) {
        const uint8_t *r = VZDB_getRawTeam(t);
        uint32_t squad = bits(r, 14, 9, 6);
        // The six-bit squad size can reach 63, but at most 40 slots are read. Slots are four bytes
        // apart from byte 84, with the id in the low half: slot 2 is at byte 92.
        for (uint32_t s = 0; s < squad && s < 40; s++) held[LE_read16(r + 84 + 4 * s)] = 1;
    }
    const DBLIST &transfers = DBLists[DB_TRANSFER];
    for (int32_t x = 0; transfers.data && x < transfers.count; x++) {
        const uint8_t *r = transfers.data + 8 * x;
        // A transfer with 32767 at byte 6 does not mark its player as held.
        if (LE_read16(r + 6) != 32767) held[LE_read16(r)] = 1;
    }
    int32_t count = listPlayers([held](int32_t i) {
        uint32_t id = bits(VZDB_getRawPlayer(i), 0, 0, 16);
        return VZDB_isCreatedPlayer(id) && !held[id];
    });
    // Freed only now, since the test passed to listPlayers reads the block.
    MEM_free(held);
    return count;
}

void VZDB_sortPlayerList(int32_t key, int32_t order) {
    DBLIST *list = &DBLists[DB_SORTPLAYER];
    // Keys 2, 3 and 5 are looked up in the statistics table, the others in the player table; the
    // target must be set before the sort starts.
    list->sortTarget = (key == 2 || key == 3 || key == 5) ? &DBLists[DB_PLAYERSTATS] : &players();
    VZDB_sortList(list, key, order);
}

// Attributes of 9 throughout give 99, so a computed rating passes 100 only if some stored
// attribute is above 9, which its four bits allow.
int32_t VZDB_isStarPlayer(const VZDBPLAYER *player) { return player->rating > 100 ? 1 : 0; }
// The bound itself is excluded: 55000 gives 0, 55001 gives 1, and so do the created ids from
// 65000.
int32_t VZDB_isVornakPlayer(const VZDBPLAYER *player) { return player->playerId > 55000 ? 1 : 0; }
