/*
 * Lays out animation banks and skeletons as the bytes, relocations and symbols of new sections in
 * an ELF object. Both builders append to a local Section, addressing everything by its offset from
 * the section start, and hand the result to the object at the end. In a bank, the addresses of
 * things written later start as zero words and are patched once the target's offset is known, with
 * a relocation against the section's own symbol. Section and symbol indices are worked out from
 * the current list sizes, so the order of the pushes into the object matters.
 */
#include "tools/lib/animwriter.h"

#include <algorithm>
#include <cstring>

namespace {
struct Section {
    std::vector<uint8_t> data;
    std::vector<ELFRELOC> relocs;
    uint32_t symbol;  // the section's own symbol, for relocations

    uint32_t here() const { return static_cast<uint32_t>(data.size()); }
    void word(uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void half(uint16_t v) {
        data.push_back(static_cast<uint8_t>(v));
        data.push_back(static_cast<uint8_t>(v >> 8));
    }
    // A word that becomes the address of offset target of this section.
    void pointer(uint32_t target) {
        // The relocation is recorded before the word is appended, while here() is still the word's
        // own offset. The word itself carries the target's offset in the section.
        relocs.push_back(ELFRELOC{here(), symbol, 2});
        word(target);
    }
    void align() {
        while (data.size() % 4) data.push_back(0);
    }
    // Overwrites a word that already exists and adds no relocation; a caller storing an address
    // must push one as well.
    void patch(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// Writes the long values first and the entry table after them, so each pointer's target is already
// known, and returns the offset of the table. The attributes come by value, so sorting leaves the
// caller's order alone.
uint32_t attributeBlock(Section &s, std::vector<ANIMATTRIBUTE> attributes) {
    std::sort(attributes.begin(), attributes.end(),
              [](const ANIMATTRIBUTE &a, const ANIMATTRIBUTE &b) { return a.id < b.id; });
    std::vector<uint32_t> data;
    for (const ANIMATTRIBUTE &a : attributes) {
        // An offset is noted for inline values too, unused, so that data[i] stays in step with
        // attributes[i].
        data.push_back(s.here());
        if (a.value.size() > 4) {
            s.data.insert(s.data.end(), a.value.begin(), a.value.end());
            s.align();
        }
    }
    uint32_t block = s.here();
    s.word(static_cast<uint32_t>(attributes.size()));
    for (size_t i = 0; i < attributes.size(); ++i) {
        const ANIMATTRIBUTE &a = attributes[i];
        s.half(a.id);
        s.half(static_cast<uint16_t>(a.value.size()));
        if (a.value.size() > 4) {
            s.pointer(data[i]);
        } else {
            uint32_t v = 0;
            // Byte 0 goes lowest, so the little-endian word keeps the value's byte order and pads
            // with zeros: {1, 2} becomes 0x0201, stored as 01 02 00 00.
            for (size_t k = 0; k < a.value.size(); ++k) v |= static_cast<uint32_t>(a.value[k]) << (8 * k);
            s.word(v);
        }
    }
    return block;
}
}  // namespace

uint16_t ANIMWRITER_addBank(ELFOBJECT &object, const std::string &name, std::vector<ANIMRECORD> records) {
    // Whole records are sorted, not just the names, so that entry i of the name array and entry i
    // of the record array belong together.
    std::sort(records.begin(), records.end(), [](const ANIMRECORD &a, const ANIMRECORD &b) { return a.name < b.name; });
    // The one-based index the section gets when it is pushed at the end; no other section may be
    // added to the object before that.
    uint16_t index = static_cast<uint16_t>(object.sections.size() + 1);
    ELFSYMBOL sectionSymbol;
    sectionSymbol.name = ".animbank";
    sectionSymbol.section = index;
    sectionSymbol.bind = ELFWRITER_STB_LOCAL;
    sectionSymbol.kind = ELFWRITER_STT_SECTION;
    object.symbols.push_back(sectionSymbol);
    // After the push, the symbol count equals the one-based index of the section symbol, which the
    // bank's relocations refer to.
    Section s{{}, {}, static_cast<uint32_t>(object.symbols.size())};

    const uint32_t count = static_cast<uint32_t>(records.size());
    s.word(0);
    s.word(count);
    s.word(0);  // no dictionary
    uint32_t arrays = s.here();
    s.word(0);
    s.word(0);
    std::vector<uint32_t> names, bodies, channelSlots;
    for (const ANIMRECORD &r : records) {
        names.push_back(s.here());
        s.data.insert(s.data.end(), r.name.begin(), r.name.end());
        s.data.push_back(0);
        s.align();
    }
    for (const ANIMRECORD &r : records) {
        // Offset 0 can mean "no attributes" because the bank header already occupies it. The block
        // has to be written before the record's start is noted, or it would fall inside the
        // record.
        uint32_t attributes = r.attributes.empty() ? 0 : attributeBlock(s, r.attributes);
        bodies.push_back(s.here());
        s.half(r.type);
        s.half(r.checksum);
        if (attributes)
            s.pointer(attributes);
        else
            s.word(0);
        // A record with channels ignores body and gets a count, a length and one zero slot per
        // channel instead.
        if (r.channels.empty()) {
            s.data.insert(s.data.end(), r.body.begin(), r.body.end());
        } else {
            s.half(static_cast<uint16_t>(r.channels.size()));
            s.half(r.length);
            for (size_t i = 0; i < r.channels.size(); ++i) {
                // The slots of all records share one flat list. The loop that writes the channels
                // must visit records and channels in this same order, since it pairs them by a
                // running counter.
                channelSlots.push_back(s.here());
                s.word(0);
            }
        }
        s.align();
    }
    // The channel records, and the compound records' pointers to them.
    size_t slot = 0;
    for (const ANIMRECORD &r : records) {
        for (size_t i = 0; i < r.channels.size(); ++i) {
            const std::vector<uint8_t> &c = r.channels[i];
            uint32_t at = s.here();
            s.data.insert(s.data.end(), c.begin(), c.end());
            s.align();
            if (i < r.channelPointers.size())
                for (uint32_t p : r.channelPointers[i]) {
                    // Rebases an offset within the channel to one within the section: for a
                    // channel at 200 whose word at 8 holds 16, the word at 208 becomes 216. at()
                    // throws if the word reaches past the channel's end.
                    uint32_t target = 0;
                    for (int b = 0; b < 4; ++b) target |= static_cast<uint32_t>(c.at(p + b)) << (8 * b);
                    s.relocs.push_back(ELFRELOC{at + p, s.symbol, 2});
                    s.patch(at + p, at + target);
                }
            s.relocs.push_back(ELFRELOC{channelSlots[slot], s.symbol, 2});
            s.patch(channelSlots[slot++], at);
        }
    }
    uint32_t animArray = s.here();
    for (uint32_t b : bodies) s.pointer(b);
    uint32_t nameArray = s.here();
    for (uint32_t n : names) s.pointer(n);
    // The bank's two array pointers.
    s.relocs.push_back(ELFRELOC{arrays, s.symbol, 2});
    s.patch(arrays, animArray);
    s.relocs.push_back(ELFRELOC{arrays + 4, s.symbol, 2});
    s.patch(arrays + 4, nameArray);

    object.sections.push_back(ELFSECTION{".animbank", 1, s.data, 0, s.relocs});
    ELFSYMBOL bank;
    bank.name = name;
    bank.type = "AnimationBank";
    bank.section = index;
    object.symbols.push_back(bank);
    return index;
}

uint16_t ANIMWRITER_addSkeleton(ELFOBJECT &object, const std::string &name, const std::vector<ANIMBONE> &bones) {
    // The skeleton stores indices rather than addresses, so it needs no relocations and the symbol
    // stays 0.
    Section s{{}, {}, 0};
    auto f32 = [&](float f) {
        uint32_t v;
        memcpy(&v, &f, 4);
        s.word(v);
    };
    s.word(0);
    s.word(0);
    s.word(static_cast<uint32_t>(bones.size()));
    s.word(0);  // the compensation array, set at run time
    // Each bone takes 28 words, 112 bytes. The parent fills the fourth word after the scale and
    // the mirror the one after the translation, so behind the 16-byte header every group of four
    // words starts on a 16-byte boundary.
    for (size_t i = 0; i < bones.size(); ++i) {
        const ANIMBONE &b = bones[i];
        for (float v : b.scale) f32(v);
        s.word(static_cast<uint32_t>(b.parent));
        for (float v : b.rotation) f32(v);
        for (float v : b.translation) f32(v);
        s.word(static_cast<uint32_t>(b.mirror < 0 ? static_cast<int32_t>(i) : b.mirror));
        for (float v : b.inverseBind) f32(v);
    }
    // One word per bone holding its own index, for the "Bone" symbols to point at. With two bones
    // the array starts at 16 + 2 x 112 = 240, and the second symbol's value is 244.
    uint32_t indices = s.here();
    for (size_t i = 0; i < bones.size(); ++i) s.word(static_cast<uint32_t>(i));
    uint16_t index = static_cast<uint16_t>(object.sections.size() + 1);
    ELFSECTION section{".skeleton", 1, s.data, 0, {}};
    section.align = 16;
    object.sections.push_back(section);
    ELFSYMBOL skeleton;
    skeleton.name = name;
    skeleton.type = "Skeleton";
    skeleton.section = index;
    object.symbols.push_back(skeleton);
    for (size_t i = 0; i < bones.size(); ++i) {
        ELFSYMBOL bone;
        bone.name = bones[i].name;
        bone.type = "Bone";
        bone.section = index;
        bone.value = indices + 4 * static_cast<uint32_t>(i);
        object.symbols.push_back(bone);
    }
    return index;
}
