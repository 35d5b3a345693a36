/*
 * Serialises a scene script into one relocatable byte image whose blocks refer to each other by
 * byte offset from its start. A first pass gathers the strings, then the header and string table
 * are laid out, then the slot, extra and update arrays, and last each slot appends its own child
 * blocks at the end. Strings are referred to in two ways, by table index or by byte offset, so
 * both maps must be complete before any record is filled.
 */
#include "tools/lib/scenewriter.h"

#include <cstring>
#include <map>

namespace {

// Holds the growing image and the string table. Positions are passed around as offsets, not
// pointers, because growing the vector may move its storage.
struct Writer {
    std::vector<uint8_t> out;
    std::vector<std::string> strings;
    std::map<std::string, int32_t> index;
    std::map<std::string, uint32_t> offsets;  // filled once the table is laid out

    // Overwrites four bytes already in the image, little-endian; it never grows it, so the block
    // must have been allocated before.
    void put(size_t at, uint32_t v) {
        for (int32_t i = 0; i < 4; ++i) out[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    // Stores the bit pattern of the float, not a converted integer: 1.0f goes out as 0x3F800000.
    void putf(size_t at, float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        put(at, v);
    }
    // Pads the image to a multiple of four, then appends a zeroed block and returns its offset.
    // With 109 bytes present, alloc(24) returns 112 and leaves 136. Fields that the callers do not
    // write therefore read as 0.
    size_t alloc(size_t bytes) {
        while (out.size() % 4) out.push_back(0);
        const size_t at = out.size();
        out.resize(at + bytes, 0);
        return at;
    }
    // Equal strings share one entry, and the index is the position the string is about to take.
    // Empty strings get no entry, since the references have their own values for them.
    void intern(const std::string &s) {
        if (s.empty() || index.count(s)) return;
        index[s] = static_cast<int32_t>(strings.size());
        strings.push_back(s);
    }
    // Reference by table index, with all ones for an empty string because 0 is a valid index. A
    // string that collect missed makes at() throw.
    void name(size_t at, const std::string &s) { put(at, s.empty() ? 0xFFFFFFFFu : uint32_t(index.at(s))); }
    // Reference by byte offset; 0 can mean empty here because the header occupies the start of the
    // image. It works only after the table is laid out.
    void str(size_t at, const std::string &s) { put(at, s.empty() ? 0 : offsets.at(s)); }

    // Must visit each string that is written later, so a new string field needs a line here as
    // well as in its record's method. The visiting order decides the indices. A model's light
    // names are interned even when lightSet is false.
    void collect(const SCENESCRIPT &sc) {
        for (const SCENESLOT &s : sc.slots) {
            for (const std::string *n : {&s.condition, &s.enable, &s.pose, &s.matrix, &s.kValue, &s.setup, &s.render,
                                         &s.purge, &s.argument, &s.name})
                intern(*n);
            for (const SCENETEXSET &t : s.texSets) {
                intern(t.name);
                for (const SCENETEXFILE &f : t.files) {
                    intern(f.format);
                    for (const std::string &v : f.vars) intern(v);
                }
                for (const SCENEANIMTEX &a : t.anims) intern(a.shown);
            }
            for (const SCENEMODEL &m : s.models) {
                for (const std::string *n : {&m.format, &m.upper, &m.lower, &m.matrix, &m.enable, &m.shadowColour,
                                             &m.lightA, &m.lightB, &m.lightWeight})
                    intern(*n);
                for (const std::string &v : m.vars) intern(v);
                for (const SCENEGEOSWITCH &g : m.switches) intern(g.geometry), intern(g.value);
                for (const SCENEVARREQUEST &r : m.requests) intern(r.name), intern(r.destination);
            }
        }
        for (const SCENEUPDATE &u : sc.updates) intern(u.callback);
        for (const std::string &e : sc.extras) intern(e);
    }

    // Each entry is eight bytes, the string index and a word left 0. An empty list makes no block
    // and returns 0, which the caller stores as its offset.
    size_t vars(const std::vector<std::string> &v) {
        if (v.empty()) return 0;
        const size_t at = alloc(8 * v.size());
        for (size_t i = 0; i < v.size(); ++i) name(at + 8 * i, v[i]);
        return at;
    }

    void texSet(size_t at, const SCENETEXSET &t) {
        put(at, uint32_t(t.files.size()));
        put(at + 8, uint32_t(t.anims.size()));
        str(at + 16, t.name);
        if (!t.files.empty()) {
            // The whole array is allocated before any entry's vars block, which keeps the 12-byte
            // entries adjacent.
            const size_t f = alloc(12 * t.files.size());
            put(at + 4, uint32_t(f));
            for (size_t i = 0; i < t.files.size(); ++i) {
                str(f + 12 * i, t.files[i].format);
                put(f + 12 * i + 4, uint32_t(t.files[i].vars.size()));
                const size_t v = vars(t.files[i].vars);
                put(f + 12 * i + 8, uint32_t(v));
            }
        }
        if (!t.anims.empty()) {
            const size_t a = alloc(20 * t.anims.size());
            put(at + 12, uint32_t(a));
            for (size_t i = 0; i < t.anims.size(); ++i) {
                put(a + 20 * i, t.anims[i].target);
                name(a + 20 * i + 4, t.anims[i].shown);
            }
        }
    }

    // Fills one 84-byte record that the caller has allocated; its lists go to the end of the
    // image, with count and offset kept here. The words at 12, 20, 64, 76 and 80 stay 0.
    void model(size_t at, const SCENEMODEL &m) {
        put(at, uint32_t(m.group));
        str(at + 4, m.format);
        name(at + 8, m.upper);
        name(at + 16, m.lower);
        put(at + 24, uint32_t(m.lodSlot));
        put(at + 28, uint32_t(m.mipLevel));
        put(at + 32, uint32_t(m.vars.size()));
        const size_t v = vars(m.vars);
        put(at + 36, uint32_t(v));
        put(at + 40, uint32_t(m.switches.size()));
        if (!m.switches.empty()) {
            const size_t g = alloc(12 * m.switches.size());
            put(at + 44, uint32_t(g));
            for (size_t i = 0; i < m.switches.size(); ++i) {
                str(g + 12 * i, m.switches[i].geometry);
                name(g + 12 * i + 4, m.switches[i].value);
            }
        }
        put(at + 48, uint32_t(m.requests.size()));
        if (!m.requests.empty()) {
            const size_t r = alloc(8 * m.requests.size());
            put(at + 52, uint32_t(r));
            for (size_t i = 0; i < m.requests.size(); ++i) {
                str(r + 8 * i, m.requests[i].name);
                name(r + 8 * i + 4, m.requests[i].destination);
            }
        }
        name(at + 56, m.matrix);
        name(at + 60, m.enable);
        name(at + 68, m.shadowColour);
        // Without lights the word at 72 stays 0. With them, the block holds three indices, each
        // followed by a zero word, and an empty name is still written as all ones.
        if (m.lightSet) {
            const size_t l = alloc(24);
            put(at + 72, uint32_t(l));
            name(l, m.lightA);
            name(l + 8, m.lightB);
            name(l + 16, m.lightWeight);
        }
    }

    // Fills one 104-byte record. The child counts are always written, the child offsets only when
    // there are children.
    void slot(size_t at, const SCENESLOT &s) {
        name(at, s.condition);
        put(at + 4, uint32_t(s.conditionValue));
        name(at + 12, s.enable);
        name(at + 20, s.pose);
        name(at + 24, s.matrix);
        put(at + 28, uint32_t(s.sphereFlag));
        for (int32_t i = 0; i < 4; ++i) putf(at + 32 + size_t(4 * i), s.sphere[i]);
        name(at + 48, s.kValue);
        put(at + 56, uint32_t(s.texSets.size()));
        put(at + 64, uint32_t(s.models.size()));
        name(at + 72, s.setup);
        name(at + 76, s.render);
        put(at + 80, uint32_t(s.renderGroup));
        name(at + 84, s.purge);
        name(at + 88, s.argument);
        str(at + 96, s.name);
        if (!s.texSets.empty()) {
            const size_t t = alloc(24 * s.texSets.size());
            put(at + 60, uint32_t(t));
            for (size_t i = 0; i < s.texSets.size(); ++i) texSet(t + 24 * i, s.texSets[i]);
        }
        if (!s.models.empty()) {
            // All models of the slot are reserved together, so that model i sits at m + 84 * i
            // whatever the earlier ones append.
            const size_t m = alloc(84 * s.models.size());
            put(at + 68, uint32_t(m));
            for (size_t i = 0; i < s.models.size(); ++i) model(m + 84 * i, s.models[i]);
        }
    }
};

}  // namespace

std::vector<uint8_t> SCENEWRITER_build(const SCENESCRIPT &sc) {
    Writer w;
    w.collect(sc);
    w.out.assign(96, 0);
    const char mark[] = "scene script";
    // sizeof includes the terminating zero, so the mark takes 13 bytes of the 96-byte header.
    std::memcpy(w.out.data(), mark, sizeof mark);
    w.put(60, uint32_t(w.strings.size()));
    if (!w.strings.empty()) w.put(64, 96);
    // Strings lie back to back in index order, each zero-terminated: "ab" and "c" would start at
    // 96 and 99. The offsets recorded here are what str needs later.
    for (const std::string &s : w.strings) {
        w.offsets[s] = uint32_t(w.out.size());
        w.out.insert(w.out.end(), s.begin(), s.end());
        w.out.push_back(0);
    }
    w.put(68, uint32_t(sc.slots.size()));
    w.put(76, uint32_t(sc.groups));
    w.put(80, uint32_t(sc.extras.size()));
    w.put(88, uint32_t(sc.updates.size()));
    const size_t slots = sc.slots.empty() ? 0 : w.alloc(104 * sc.slots.size());
    w.put(72, uint32_t(slots));
    const size_t extras = sc.extras.empty() ? 0 : w.alloc(20 * sc.extras.size());
    w.put(84, uint32_t(extras));
    // Extras take 20 bytes each, with only the index at 12 written.
    for (size_t i = 0; i < sc.extras.size(); ++i) w.name(extras + 20 * i + 12, sc.extras[i]);
    const size_t updates = sc.updates.empty() ? 0 : w.alloc(8 * sc.updates.size());
    w.put(92, uint32_t(updates));
    for (size_t i = 0; i < sc.updates.size(); ++i) {
        const SCENEUPDATE &u = sc.updates[i];
        // The first word tells how to read the second: 1 for a callback's string index, 0 for a
        // slot number. An update of slot 2 is stored as 0, 2.
        w.put(updates + 8 * i, u.callback.empty() ? 0 : 1);
        if (u.callback.empty()) w.put(updates + 8 * i + 4, uint32_t(u.slot));
        else w.name(updates + 8 * i + 4, u.callback);
    }
    // Done last, because filling a slot appends blocks behind the three arrays.
    for (size_t i = 0; i < sc.slots.size(); ++i) w.slot(slots + 104 * i, sc.slots[i]);
    while (w.out.size() % 4) w.out.push_back(0);
    return w.out;
}

// Lists the callbacks first, then slots 0 to slots - 1: two callbacks and three slots give five
// updates. An empty callback string would come out as an update of slot 0.
std::vector<SCENEUPDATE> SCENEWRITER_updates(const std::vector<std::string> &callbacks, int32_t slots) {
    std::vector<SCENEUPDATE> u;
    for (const std::string &c : callbacks) u.push_back({c, 0});
    for (int32_t i = 0; i < slots; ++i) u.push_back({"", i});
    return u;
}

// A "0" for setup, render or purge means none and becomes empty, hence an all-ones index in the
// image. The enable string is taken as given, so "0" there stays a name.
SCENESLOT SCENEWRITER_moduleSlot(const std::string &name, const std::string &setup, const std::string &render,
                                 const std::string &purge, const std::string &enable) {
    SCENESLOT s;
    s.name = name;
    s.setup = setup == "0" ? "" : setup;
    s.render = render == "0" ? "" : render;
    s.purge = purge == "0" ? "" : purge;
    s.enable = enable;
    return s;
}
