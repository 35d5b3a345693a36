/*
 * Builds a model's bytes bottom-up in one growing blob: texts, arrays and lists are appended
 * first, and the offsets they return are handed to the pieces that point at them, ending with the
 * model record and MODELW_object. Pointer words are noted in `links` or `imports` as they are
 * written, and MODELW_object turns those notes into relocations. Offsets stay valid because bytes
 * are only appended or overwritten in place. A table must not call text() between its entries, as
 * a new text would land in its middle.
 */
#include "tools/lib/modelwriter.h"

#include <cstring>

void MODELBLOB::align(uint32_t bytes) {
    while (data.size() % bytes) data.push_back(0);
}

// Padding comes before the offset is taken, so the result is where the value starts, not where the
// blob ended. The bytes go in low byte first.
uint32_t MODELBLOB::word(uint32_t v) {
    align(4);
    const uint32_t at = size();
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return at;
}

uint32_t MODELBLOB::real(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return word(v);
}

// The word is appended as 0 and then filled by setLink, which for MODELW_NULL leaves that 0 and
// notes nothing.
uint32_t MODELBLOB::link(uint32_t offset) {
    const uint32_t at = word(0);
    setLink(at, offset);
    return at;
}

// The word stays 0, with no offset of its own; MODELW_object later ties it to a symbol of this
// name and type.
uint32_t MODELBLOB::import(const std::string &name, const std::string &type) {
    const uint32_t at = word(0);
    imports.push_back({at, name, type});
    return at;
}

uint32_t MODELBLOB::text(const std::string &s) {
    // A text already in the blob is shared (texts are only read).
    for (const auto &t : texts)
        if (t.first == s) return t.second;
    align(4);
    // Noted after the padding, so the stored offset equals the returned one. A four-character text
    // takes 8 bytes: the characters, the NUL and 3 of padding.
    texts.push_back({s, size()});
    const uint32_t at = size();
    data.insert(data.end(), s.begin(), s.end());
    data.push_back(0);
    align(4);
    return at;
}

uint32_t MODELBLOB::bytes(const std::vector<uint8_t> &b) {
    align(4);
    const uint32_t at = size();
    data.insert(data.end(), b.begin(), b.end());
    align(4);
    return at;
}

// Overwrites four bytes that must already exist; the blob does not grow here.
void MODELBLOB::set(uint32_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

void MODELBLOB::setLink(uint32_t offset, uint32_t target) {
    if (target == MODELW_NULL) {
        set(offset, 0);
        return;
    }
    set(offset, target);
    // The word holds the target's offset within the section, so the relocation made from this note
    // only has to add the section's start.
    links.push_back(offset);
}

MODELITEM MODELW_group(std::vector<MODELITEM> items) {
    MODELITEM g;
    g.group = true;
    g.items = std::move(items);
    return g;
}

MODELITEM MODELW_prim(uint32_t geoprim) {
    MODELITEM p;
    p.geoprim = geoprim;
    return p;
}

namespace {
// Walks depth first and numbers a group before its children, so one `groups` counter is shared by
// the whole walk. A marker takes two words; a group takes three and then its contents.
void writeItem(MODELBLOB &b, const MODELITEM &item, uint32_t &groups) {
    if (!item.group) {
        b.word(0xA000FFFFu);
        b.link(item.geoprim);
        return;
    }
    b.word(0xA0000000u | (groups++ & 0xFFFF));
    b.word(0);
    // The length is known only once the children are written, so its word is filled in afterwards.
    // It counts the words behind itself: two markers give 4, and a nested group adds 3 plus its
    // own length.
    const uint32_t length = b.word(0);
    const uint32_t start = b.size();
    for (const MODELITEM &i : item.items) writeItem(b, i, groups);
    b.set(length, (b.size() - start) / 4);
}
}  // namespace

uint32_t MODELW_primitives(MODELBLOB &b, const std::vector<MODELITEM> &items) {
    b.align(4);
    const uint32_t at = b.size();
    uint32_t groups = 0;
    MODELITEM root = MODELW_group(items);
    writeItem(b, root, groups);
    b.word(0);
    return at;
}

uint32_t MODELW_switches(MODELBLOB &b, const std::vector<uint16_t> &on) {
    b.align(4);
    const uint32_t at = b.size();
    // The flag sits in the high half, so an `on` of 1 becomes the bytes 00 00 01 00.
    for (uint16_t o : on) b.word(static_cast<uint32_t>(o) << 16);
    return at;
}

uint32_t MODELW_names(MODELBLOB &b, const std::vector<std::string> &names) {
    // The texts go in before the array starts, which keeps its links next to each other.
    std::vector<uint32_t> texts;
    for (const std::string &n : names) texts.push_back(b.text(n));
    b.align(4);
    const uint32_t at = b.size();
    for (uint32_t t : texts) b.link(t);
    return at;
}

uint32_t MODELW_textures(MODELBLOB &b, const std::vector<MODELTEXTURES> &entries) {
    std::vector<uint32_t> texts;
    for (const MODELTEXTURES &e : entries) texts.push_back(b.text(e.name));
    b.align(4);
    const uint32_t at = b.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const MODELTEXTURES &e = entries[i];
        b.link(texts[i]);
        // One count covers both kinds: the record offsets come first, then an imported pointer for
        // each property text.
        b.word(static_cast<uint32_t>(e.tars.size() + e.properties.size()));
        for (uint32_t t : e.tars) b.link(t);
        for (const std::string &p : e.properties) b.import("RUNTIME_ALLOC::" + p, "VEXO::TAR");
    }
    b.word(0);
    return at;
}

uint32_t MODELW_patch(MODELBLOB &b, const std::vector<std::pair<uint32_t, uint32_t>> &pairs) {
    const uint32_t at = b.word(static_cast<uint32_t>(pairs.size()));
    for (const auto &p : pairs) {
        b.link(p.first);
        b.word(p.second);
    }
    return at;
}

uint32_t MODELW_morphgroups(MODELBLOB &b,
                            const std::vector<std::pair<std::string, std::vector<MODELVARIABLE>>> &groups,
                            std::vector<uint32_t> &nameOffsets) {
    // Texts first, in order, so each group's records are sorted by name address.
    std::vector<uint32_t> groupNames, data;
    nameOffsets.clear();
    for (const auto &g : groups) {
        groupNames.push_back(b.text(g.first));
        for (const MODELVARIABLE &v : g.second) {
            // text() hands back the earlier offset of a name already in the blob, so rising
            // addresses within a group depend on its names being new there.
            nameOffsets.push_back(b.text(v.name));
            b.align(4);
            uint32_t first = MODELW_NULL;
            for (size_t set = 0; set < v.values.size(); ++set) {
                for (float f : v.values[set]) {
                    const uint32_t w = b.real(f);
                    // The link goes to the first float of set 1, with the unmorphed set directly
                    // in front of it. With two floats a set, starting at 100, the link is to 108.
                    // Fewer than two sets leave it null.
                    if (set == 1 && first == MODELW_NULL) first = w;
                }
            }
            data.push_back(first);
        }
    }
    const uint32_t at = b.word(0);
    size_t n = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        b.link(groupNames[g]);
        b.word(static_cast<uint32_t>(groups[g].second.size()));
        for (const MODELVARIABLE &v : groups[g].second) {
            b.link(nameOffsets[n]);
            // Element count in the low half, flags in the high half: 3 elements of 4 bytes give
            // flags 9 and the word 0x00090003. The next word is the bytes of one variation, here
            // 12.
            b.word(static_cast<uint16_t>(v.elements) | static_cast<uint32_t>(v.elementBytes << 1 | 1) << 16);
            b.word(static_cast<uint32_t>(v.elements) * v.elementBytes);
            b.link(data[n]);
            ++n;
        }
    }
    b.word(0);
    return at;
}

// `variableNames` must run parallel to `nameOffsets`, in the order MODELW_morphgroups filled it
// across its groups, because block keys are looked up by index.
uint32_t MODELW_morph(MODELBLOB &b, const MODELMORPH &m, const std::vector<std::string> &variableNames,
                      const std::vector<uint32_t> &nameOffsets) {
    std::vector<uint32_t> texts;
    for (const std::string &n : m.weightNames) texts.push_back(b.text(n));
    std::vector<uint32_t> groups;
    for (const MODELMORPHTARGET &t : m.targets) groups.push_back(b.text(t.group));
    b.align(4);
    const uint32_t names = b.size();
    for (uint32_t t : texts) b.link(t);
    const uint32_t weights = b.size();
    for (float w : m.weights) b.real(w);
    const uint32_t at = b.word(static_cast<uint32_t>(m.weights.size()));
    // The offset of an empty array would point at whatever follows it, so null is written instead.
    b.link(texts.empty() ? MODELW_NULL : names);
    b.link(m.weights.empty() ? MODELW_NULL : weights);
    b.word(0);
    b.word(static_cast<uint32_t>(m.targets.size()));
    for (size_t t = 0; t < m.targets.size(); ++t) {
        b.link(groups[t]);
        b.word(static_cast<uint32_t>(m.targets[t].entries.size()));
        for (const auto &entry : m.targets[t].entries) {
            b.word(entry.first);
            b.word(static_cast<uint32_t>(entry.second.size()));
            for (const MODELMORPHBLOCK &block : entry.second) {
                // The key is the address of the variable's own name text. A name that is not found
                // leaves it null; of duplicates the last one wins.
                uint32_t key = MODELW_NULL;
                for (size_t v = 0; v < variableNames.size(); ++v)
                    if (variableNames[v] == block.variable) key = nameOffsets[v];
                const uint32_t components = block.components & 3u;  // 4 is written as 0
                // Byte size and component count share this word, the count in the top two bits: 6
                // floats of 3 components give 0xC0000018. The size must stay below 2^30.
                b.word(static_cast<uint32_t>(block.data.size() * 4) | components << 30);
                b.word(block.elements);
                b.word(block.byteOffset);
                b.link(key);
                for (float f : block.data) b.real(f);
            }
        }
    }
    return at;
}

// The order of writes is the layout: 55 words make the 220 bytes that MODELW_object gives as the
// symbol's size. Adding, dropping or moving a write shifts the fields after it.
uint32_t MODELW_record(MODELBLOB &b, const MODELRECORD &r) {
    const uint32_t at = b.word(0);
    b.word(0);
    b.word(0);
    for (float f : r.local) b.real(f);
    for (float f : r.scale) b.real(f);
    for (float f : r.offset) b.real(f);
    for (float f : r.boxMin) b.real(f);
    for (float f : r.boxMax) b.real(f);
    for (float f : r.mid) b.real(f);
    b.real(r.radius);
    b.word(static_cast<uint32_t>(r.geometryCount));
    // The order in this list is the order of the fields; the eight links start at byte 160 of the
    // record.
    for (uint32_t p : {r.names, r.frozen, r.transformed, r.hierarchy, r.sibling, r.name, r.morphGroups, r.textures})
        b.link(p);
    b.word(static_cast<uint32_t>(r.variation));
    b.link(r.switches);
    b.word(r.on);
    b.link(r.primitives);
    b.link(r.patch);
    b.link(r.morph);
    b.word(0);
    return at;
}

ELFOBJECT MODELW_object(const MODELBLOB &b, const std::vector<std::pair<std::string, uint32_t>> &models) {
    ELFOBJECT o;
    ELFSECTION s{".data", 1, b.data, 0, {}, 16};
    // Symbol 1 is the section's start; imports follow it, then the models.
    ELFSYMBOL base;
    base.name = "__modeldata";
    base.section = 1;
    base.bind = ELFWRITER_STB_LOCAL;
    o.symbols.push_back(base);
    for (uint32_t at : b.links) s.relocs.push_back(ELFRELOC{at, 1, 2});
    for (const MODELBLOB::Import &i : b.imports) {
        // Imports of one published name share its symbol; each property
        // text stays a symbol of its own (it names an object of its own).
        bool shared = false;
        if (i.name.rfind("RUNTIME_ALLOC::", 0) != 0)
            for (size_t k = 1; k < o.symbols.size() && !shared; ++k)
                if (o.symbols[k].section == ELFWRITER_SHN_UNDEF && o.symbols[k].name == i.name &&
                    o.symbols[k].type == i.type) {
                    // ELF reserves symbol index 0 for the null symbol, so element k of the vector
                    // is symbol k + 1; likewise size() after a push is the new symbol's index.
                    s.relocs.push_back(ELFRELOC{i.offset, static_cast<uint32_t>(k + 1), 2});
                    shared = true;
                }
        if (shared) continue;
        ELFSYMBOL u;
        u.name = i.name;
        u.type = i.type;
        u.section = ELFWRITER_SHN_UNDEF;
        o.symbols.push_back(u);
        s.relocs.push_back(ELFRELOC{i.offset, static_cast<uint32_t>(o.symbols.size()), 2});
    }
    for (const auto &m : models) {
        ELFSYMBOL d;
        d.name = m.first;
        d.type = "Model";
        d.section = 1;
        d.value = m.second;
        d.size = 220;
        o.symbols.push_back(d);
    }
    o.sections.push_back(std::move(s));
    return o;
}
