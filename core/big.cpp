// Archive directories in the three header forms.
#include "core/big.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const uint8_t *bytes(const void *p) { return static_cast<const uint8_t *>(p); }

uint32_t be16(const uint8_t *p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// A big-endian field of w bytes; wider than 4 keeps the last 4 bytes.
uint32_t field(const uint8_t *p, int32_t w) {
    // The shift drops bytes beyond the last four: a 5-byte field 01 00 00 02 00 reads as 0x200. A
    // width of 0 reads nothing and gives 0.
    uint32_t v = 0;
    for (int32_t i = 0; i < w; i++) v = v << 8 | p[i];
    return v;
}

int32_t validwidth(int32_t w) { return w >= 1 && w <= 8 ? w : 0; }

struct Layout {
    int32_t start;   // first entry
    int32_t end;     // end of the entries (header size, less the trailer)
    int32_t owidth;  // bytes of the offset field
    int32_t swidth;  // bytes of the size field
};

// The trailer is the directory's last eight bytes: a letter, three digits, then a 32-bit value. It
// is looked for at the end given by hsize, so the whole directory must be in memory, not just its
// first bytes.
bool hastrailer(const uint8_t *h, int32_t hsize, int32_t start) {
    if (start == 0 || hsize < start + 8) return false;
    const uint8_t *t = h + hsize - 8;
    bool letter = (t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z');
    for (int i = 1; i < 4 && letter; i++) letter = t[i] >= '0' && t[i] <= '9';
    return letter;
}

// The form's entry start and field widths (end left 0); reads only the first
// four bytes.
Layout form(const void *header) {
    const uint8_t *h = bytes(header);
    switch (BIG_typeofheader(header)) {
    case 1: return Layout{6, 0, 3, 3};
    case 2: return Layout{16, 0, 4, 4};
    case 3: {
        // The fourth character is the offset width and, capped at 4, the size width: '3' gives 3
        // and 3, '5' gives 5 and 4, which puts the name 9 bytes into the entry.
        int32_t d = static_cast<int8_t>(h[3]) - '0';
        return Layout{16, 0, validwidth(d), validwidth(d < 4 ? d : 4)};
    }
    default: return Layout{0, 0, 0, 0};
    }
}

Layout layout(const void *header) {
    Layout l = form(header);
    // An unknown form keeps start and end at 0, so walk visits nothing.
    if (l.start == 0) return l;
    int32_t hsize = BIG_sizeofheader(header);
    l.end = hastrailer(bytes(header), hsize, l.start) ? hsize - 8 : hsize;
    return l;
}

// Walks the entries; calls visit(entry, name) until it returns true.  An
// entry whose fields or name do not end inside the directory ends the walk.
template <typename Fn>
const uint8_t *walk(const void *header, Fn visit) {
    Layout l = layout(header);
    const uint8_t *h = bytes(header);
    int32_t pos = l.start;
    while (pos < l.end) {
        // An entry is offset, size, then a NUL-terminated name, so its length varies and the next
        // one is found only by passing this name. With 4-byte fields, an entry at 16 named "ab"
        // has its name at 24, its NUL at 26 and its successor at 27.
        int32_t namepos = pos + l.owidth + l.swidth;
        if (namepos >= l.end) return nullptr;
        // Bounding the search by the directory's end means visit gets only names that terminate
        // inside it.
        const void *nul = std::memchr(h + namepos, 0, static_cast<size_t>(l.end - namepos));
        if (!nul) return nullptr;
        if (visit(h + pos, reinterpret_cast<const char *>(h + namepos))) return h + pos;
        pos = static_cast<int32_t>(static_cast<const uint8_t *>(nul) - h) + 1;
    }
    return nullptr;
}

// Writes a fault's phrase where there is room; 0.
__attribute__((format(printf, 3, 4))) int32_t faultf(char *out, int32_t room, const char *format, ...) {
    if (!out || room <= 0) return 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, static_cast<size_t>(room), format, args);
    va_end(args);
    return 0;
}

}  // namespace

int32_t BIG_typeofheader(const void *header) {
    const uint8_t *h = bytes(header);
    if (h[0] == 0xC0 && h[1] == 0xFB) return 1;
    // Any fourth byte other than 'F' selects form 3, even one that is not a digit.
    if (h[0] == 'B' && h[1] == 'I' && h[2] == 'G') return h[3] == 'F' ? 2 : 3;
    return 0;
}

int32_t BIG_sizeofheader(const void *header) {
    const uint8_t *h = bytes(header);
    switch (BIG_typeofheader(header)) {
    // The stored length leaves out the four bytes before the data it counts: a stored 16 means a
    // directory of 20 bytes.
    case 1: return static_cast<int32_t>(be16(h + 2) + 4);
    case 2:
    case 3: {
        uint32_t s = be32(h + 12);
        // Clamped so that a huge stored size stays positive as a signed number and still fails the
        // comparison with the image size in BIG_checkimage.
        return s > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(s);
    }
    default: return 0;
    }
}

int32_t BIG_count(const void *header) {
    const uint8_t *h = bytes(header);
    switch (BIG_typeofheader(header)) {
    case 1: return static_cast<int32_t>(be16(h + 4));
    case 2:
    case 3: return static_cast<int32_t>(be32(h + 8));
    default: return 0;
    }
}

int32_t BIG_entrystart(const void *header) { return form(header).start; }

int32_t BIG_debuginfo(const void *header, int32_t *version, uint32_t *value) {
    Layout l = form(header);
    int32_t hsize = BIG_sizeofheader(header);
    const uint8_t *h = bytes(header);
    if (!hastrailer(h, hsize, l.start)) return 0;
    const uint8_t *t = h + hsize - 8;
    // The letter is not part of the number: "v123" gives 123.
    if (version) *version = (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    if (value) *value = be32(t + 4);
    return 8;
}

int32_t BIG_version(const void *header) {
    int32_t version = 0;
    BIG_debuginfo(header, &version, nullptr);
    return version;
}

int32_t BIG_checkimage(const void *image, int32_t size, char *fault, int32_t faultsize) {
    auto say = [&](const char *format, auto... args) { return faultf(fault, faultsize, format, args...); };
    if (size < 16 || BIG_typeofheader(image) == 0) return say("it is not an archive");
    int32_t hsize = BIG_sizeofheader(image);
    // This must come before layout, which looks for the trailer at the directory's end and would
    // otherwise read past the image.
    if (hsize > size) return say("its directory of %d bytes runs past its end", static_cast<int>(hsize));
    const Layout l = layout(image);
    const uint32_t count = static_cast<uint32_t>(BIG_count(image));
    uint32_t n = 0;
    int32_t bad = 0;  // 1 name, 2 place
    walk(image, [&](const uint8_t *entry, const char *name) {
        // Stops once the stated number of members has passed, so bytes after the last entry are
        // not judged as members.
        if (n == count) return true;
        bool text = name[0] != 0;
        for (const char *c = name; *c && text; c++) text = *c >= 0x20 && *c < 0x7F;
        uint32_t offset = field(entry, l.owidth), bytes = field(entry + l.owidth, l.swidth);
        // The offset is tested first so that the subtraction cannot wrap. In an image of 100
        // bytes, offset 90 leaves 10, so a size of 20 is bad and a size of 10 is accepted.
        bad = !text ? 1 : offset > static_cast<uint32_t>(size) || bytes > static_cast<uint32_t>(size) - offset ? 2 : 0;
        if (bad) {
            if (bad == 1) say("member %u's name is not text", static_cast<unsigned>(n));
            else say("member %u (\"%s\") lies outside it", static_cast<unsigned>(n), name);
            return true;
        }
        n++;
        return false;
    });
    // walk returns null both for a broken entry and for a plain end, so the verdict is taken from
    // bad and n instead.
    if (bad) return 0;
    if (n < count)
        return say("its directory holds %u of its %u members", static_cast<unsigned>(n), static_cast<unsigned>(count));
    return 1;
}

// A non-null name takes precedence over index, and the first match wins among duplicates. The
// returned name points into the header, so it lasts only as long as that memory. On a miss the
// result is null and both outputs are set to 0.
const char *BIG_locateentryz(const void *header, const char *name, int32_t index, uint32_t *offset, uint32_t *size) {
    const char *found = nullptr;
    int32_t n = 0;
    const uint8_t *entry = walk(header, [&](const uint8_t *, const char *entryname) {
        bool hit = name ? BIG_stricmp(name, entryname) == 0 : n == index;
        n++;
        if (hit) found = entryname;
        return hit;
    });
    uint32_t o = 0, s = 0;
    if (entry) {
        Layout l = layout(header);
        o = field(entry, l.owidth);
        s = field(entry + l.owidth, l.swidth);
    }
    if (offset) *offset = o;
    if (size) *size = s;
    return found;
}

const char *BIG_locateentry(const void *header, const char *name, int32_t index, uint32_t *offset, uint32_t *size) {
    return BIG_locateentryz(header, name, index, offset, size);
}

uint32_t BIG_locateoffset(const void *header, const char *name) {
    // A null name would make BIG_locateentryz search by index and return member 0.
    if (!name) return 0;
    uint32_t offset = 0;
    BIG_locateentryz(header, name, 0, &offset, nullptr);
    return offset;
}

uint32_t BIG_locateoffsetz(const void *header, const char *name) { return BIG_locateoffset(header, name); }

void *BIG_locate(const void *image, const char *name) {
    uint32_t offset = BIG_locateoffset(image, name);
    // Offset 0 stands for "not found" here, whereas BIG_pointer tests the returned name.
    if (offset == 0) return nullptr;
    return const_cast<uint8_t *>(bytes(image)) + offset;
}

void *BIG_locatez(const void *image, const char *name) { return BIG_locate(image, name); }

void *BIG_pointer(const void *image, int32_t index) {
    uint32_t offset = 0;
    if (!BIG_locateentryz(image, nullptr, index, &offset, nullptr)) return nullptr;
    return const_cast<uint8_t *>(bytes(image)) + offset;
}

void *BIG_pointerz(const void *image, int32_t index) { return BIG_pointer(image, index); }

// The buffer out needs room for BIG_NAMEMAX bytes; a longer name is cut to BIG_NAMEMAX - 1
// characters and still terminated. A bad index leaves an empty string and returns null.
char *BIG_name(const void *header, int32_t index, char *out) {
    const char *name = BIG_locateentryz(header, nullptr, index, nullptr, nullptr);
    if (!name) {
        out[0] = 0;
        return nullptr;
    }
    size_t n = strnlen(name, BIG_NAMEMAX - 1);
    std::memcpy(out, name, n);
    out[n] = 0;
    return out;
}

char *BIG_namez(const void *header, int32_t index, char *out) { return BIG_name(header, index, out); }

// Looks up a comma-separated list, one slot of out per name, so out needs one more slot than there
// are commas. A missing member leaves null in its slot. The result is the last one found: for
// "a,b,c" with c absent, that is b's address.
void *BIG_locatemany(const void *image, char *names, void **out) {
    void *last = nullptr;
    char *name = names;
    for (int32_t i = 0;; i++) {
        char *comma = std::strchr(name, ',');
        // Each comma is briefly replaced by a terminator, so names must be writable memory; the
        // comma is put back after the lookup.
        if (comma) *comma = 0;
        out[i] = BIG_locate(image, name);
        if (out[i]) last = out[i];
        if (!comma) break;
        *comma = ',';
        name = comma + 1;
    }
    return last;
}

// Folds only ASCII letters and returns the difference of the first unequal characters, 0 when
// equal: "BIG" against "bin" gives 'g' - 'n', which is -7. Bytes from 0x80 up count as negative
// and sort before ASCII.
int32_t BIG_stricmp(const char *a, const char *b) {
    int32_t ca, cb;
    do {
        ca = static_cast<int8_t>(*a++);
        cb = static_cast<int8_t>(*b++);
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    } while (ca != 0 && ca == cb);
    return ca - cb;
}
