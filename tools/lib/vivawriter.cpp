// Writers of event-module system images and module banks.
#include "tools/lib/vivawriter.h"

#include <cstring>

// Builds two kinds of binary image in memory, little-endian, with internal references stored as
// byte offsets from the image's start. Callers fill plain structures of modules, components,
// events and routes, and each finish() serialises them without changing them. Both finish
// functions reserve fixed-size records first, append the variable data behind them and patch the
// offsets back into the records. The byte vector may reallocate as it grows, so positions are kept
// as offsets, not pointers. A zero in the table below marks a type without a size of its own,
// which the bank writer lays out as 12 bytes.
const uint8_t VIVA_staticsize[33] = {0,  12, 12, 12, 20, 28, 24, 24, 28, 16, 16, 20, 16, 20, 16, 12, 12,
                                     24, 16, 16, 16, 16, 12, 16, 16, 20, 0,  0,  12, 20, 32, 12, 12};

namespace {

// Grows the buffer with zeros when the field lies past its end, so a caller can build a list by
// writing entries in ascending order without sizing it first.
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4, 0);
    for (int32_t i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(std::vector<uint8_t> &b, size_t at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2, 0);
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Unlike the put functions this does not grow the buffer: at + 4 must not exceed its size.
uint32_t get32(const std::vector<uint8_t> &b, size_t at) {
    uint32_t v = 0;
    for (int32_t i = 0; i < 4; i++) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}
void align4(std::vector<uint8_t> &b) { b.resize((b.size() + 3) & ~size_t{3}, 0); }
// Returns the offset after alignment, so the result can exceed the size before the call: with 13
// bytes in b, the new data starts at 16.
uint32_t append(std::vector<uint8_t> &b, const std::vector<uint8_t> &bytes) {
    align4(b);
    const uint32_t at = static_cast<uint32_t>(b.size());
    b.insert(b.end(), bytes.begin(), bytes.end());
    return at;
}

// The record bytes of a component from +12 at its type's size.
std::vector<uint8_t> &fieldsof(VIVACOMPONENT &c, uint32_t at, uint32_t width) {
    // at counts from the record's start, while fields starts at +12, so at must be 12 or more or
    // the unsigned subtraction wraps. A 2-byte field at +16 needs 16 - 12 + 2 = 6 bytes.
    const size_t need = at - 12 + width;
    if (c.fields.size() < need) c.fields.resize(need, 0);
    return c.fields;
}

}  // namespace

VIVACOMPONENT &VIVACOMPONENT::i32(uint32_t at, int32_t v) {
    std::vector<uint8_t> &f = fieldsof(*this, at, 4);
    put32(f, at - 12, static_cast<uint32_t>(v));
    return *this;
}
VIVACOMPONENT &VIVACOMPONENT::i16(uint32_t at, int16_t v) {
    std::vector<uint8_t> &f = fieldsof(*this, at, 2);
    put16(f, at - 12, static_cast<uint16_t>(v));
    return *this;
}
VIVACOMPONENT &VIVACOMPONENT::u8(uint32_t at, uint8_t v) {
    fieldsof(*this, at, 1)[at - 12] = v;
    return *this;
}
VIVACOMPONENT &VIVACOMPONENT::data(uint32_t at, const std::vector<uint8_t> &bytes) {
    // Reserves the 4-byte offset field as zeros; its value is known only once finish() has placed
    // the blob.
    fieldsof(*this, at, 4);
    blobs.push_back({at, bytes, false});
    return *this;
}
VIVACOMPONENT &VIVACOMPONENT::sounds(const std::vector<uint16_t> &numbers) {
    std::vector<uint8_t> b;
    put32(b, 0, 0);  // the entries follow the 8-byte list record
    put16(b, 4, static_cast<uint16_t>(numbers.size()));
    put16(b, 6, 0);
    // Each 16-bit number takes a 4-byte entry, its upper half zero.
    for (size_t i = 0; i < numbers.size(); i++) put32(b, 8 + 4 * i, numbers[i]);
    fieldsof(*this, 12, 4);
    // Marked as a list so that finish() turns the zero first word into the offset of the entries:
    // a blob placed at 200 gets 208 there.
    blobs.push_back({12, b, true});
    return *this;
}
VIVACOMPONENT &VIVACOMPONENT::points(const std::vector<std::pair<uint32_t, int32_t>> &p) {
    std::vector<uint8_t> b;
    for (size_t i = 0; i < p.size(); i++) {
        put32(b, 8 * i, p[i].first);
        put32(b, 8 * i + 4, static_cast<uint32_t>(p[i].second));
    }
    data(12, b);
    return i16(16, static_cast<int16_t>(p.size()));
}
VIVACOMPONENT &VIVACOMPONENT::connect(int32_t output, uint16_t target, uint16_t cell) {
    // Outputs may be connected in any order, and skipped ones are created empty: a first call with
    // output 2 makes three, of which 0 and 1 have no connections. output must not be negative.
    if (outputs.size() <= static_cast<size_t>(output)) outputs.resize(static_cast<size_t>(output) + 1);
    outputs[static_cast<size_t>(output)].push_back({target, cell});
    return *this;
}

VIVACOMPONENT &VIVAMODULE::add(uint32_t cid, uint8_t type, uint8_t inputs) {
    VIVACOMPONENT c;
    c.id = cid;
    c.type = type;
    c.inputs = inputs;
    components.push_back(c);
    return components.back();
}

// The returned reference points into the modules vector, so it holds only until the next call that
// adds a module; fill one module before starting another.
VIVAMODULE &VIVABANKWRITER::module(uint16_t id) {
    VIVAMODULE m;
    m.id = id;
    modules.push_back(m);
    return modules.back();
}

std::vector<uint8_t> VIVABANKWRITER::finish() const {
    // The extra word from version 5 on is the stream table's offset at +52. The longer module
    // record from version 8 on holds the two counts at +20 and +24.
    const uint32_t header = version_ >= 5 ? 56 : 52;
    const uint32_t recsize = version_ >= 8 ? 28 : 20;
    std::vector<uint8_t> b(header, 0);
    b[2] = static_cast<uint8_t>(version_);
    put32(b, 12, static_cast<uint32_t>(modules.size()));
    put16(b, 20, bankid_);
    const uint32_t mods = static_cast<uint32_t>(b.size());
    put32(b, 16, mods);
    // All module records are reserved before any component is written, so r stays fixed while the
    // components' data grows behind them.
    b.resize(mods + recsize * modules.size(), 0);
    for (size_t m = 0; m < modules.size(); m++) {
        const VIVAMODULE &mod = modules[m];
        const size_t r = mods + recsize * m;
        put16(b, r, mod.id);
        put16(b, r + 2, static_cast<uint16_t>(mod.maxinstances));
        put16(b, r + 4, static_cast<uint16_t>(mod.components.size()));
        put16(b, r + 6, static_cast<uint16_t>(mod.mode));
        put32(b, r + 8, static_cast<uint32_t>(mod.event));
        // The records one after another, each at its type's size.
        align4(b);
        const uint32_t comps = static_cast<uint32_t>(b.size());
        put32(b, r + 12, comps);
        // Start of each component's record, needed by the second pass below, because the sizes
        // differ by type and the records cannot be indexed by multiplication.
        std::vector<uint32_t> at;
        for (const VIVACOMPONENT &c : mod.components) {
            at.push_back(static_cast<uint32_t>(b.size()));
            // The index is checked before the lookup; types without a size still get the 12 common
            // bytes, which hold the id, type, inputs, outputs and table offset.
            const uint32_t size = c.type < 33 && VIVA_staticsize[c.type] ? VIVA_staticsize[c.type] : 12;
            std::vector<uint8_t> rec(size, 0);
            put32(rec, 0, c.id);
            rec[4] = c.type;
            rec[5] = c.inputs;
            // An explicit outputcount changes just this byte; the connection table below is still
            // built from outputs.
            rec[6] = static_cast<uint8_t>(c.outputcount >= 0 ? c.outputcount : static_cast<int32_t>(c.outputs.size()));
            // Fields beyond the type's size are dropped and missing ones stay zero. Type 4 has a
            // 20-byte record, so at most 8 field bytes are copied.
            for (size_t i = 0; i < c.fields.size() && 12 + i < size; i++) rec[12 + i] = c.fields[i];
            b.insert(b.end(), rec.begin(), rec.end());
        }
        uint32_t links = 0, evaluated = 0;
        for (size_t k = 0; k < mod.components.size(); k++) {
            const VIVACOMPONENT &c = mod.components[k];
            // Type 20 components are left out of both counts, though their records, blobs and
            // connections are written like the others. Three components with one of type 20 give 2
            // here.
            if (c.type != 20) evaluated++;
            for (const VIVACOMPONENT::Blob &blob : c.blobs) {
                // Works on a copy, because the list word depends on where the blob lands in this
                // image and the component must stay unchanged for another finish().
                std::vector<uint8_t> bytes = blob.bytes;
                // Aligning before the offset is taken makes the alignment inside append() a no-op,
                // so where is the place the bytes really go.
                align4(b);
                const uint32_t where = static_cast<uint32_t>(b.size());
                if (blob.list) put32(bytes, 0, get32(bytes, 0) + where + 8);
                append(b, bytes);
                put32(b, at[k] + blob.at, where);
            }
            if (c.outputs.empty()) continue;
            align4(b);
            const uint32_t table = static_cast<uint32_t>(b.size());
            // The whole table, 8 bytes an output, is reserved before the lists so that its entries
            // stay adjacent. Each entry holds the list's offset and its 16-bit count.
            b.resize(table + 8 * c.outputs.size(), 0);
            put32(b, at[k] + 8, table);
            for (size_t o = 0; o < c.outputs.size(); o++) {
                std::vector<uint8_t> list;
                for (size_t i = 0; i < c.outputs[o].size(); i++) {
                    put16(list, 4 * i, c.outputs[o][i].target);
                    put16(list, 4 * i + 2, c.outputs[o][i].cell);
                }
                // An output without connections gets offset 0 and count 0.
                const uint32_t where = list.empty() ? 0 : append(b, list);
                put32(b, table + 8 * o, where);
                put16(b, table + 8 * o + 4, static_cast<uint16_t>(c.outputs[o].size()));
                if (c.type != 20) links += static_cast<uint32_t>(c.outputs[o].size());
            }
        }
        // Older module records are 20 bytes long, so writing at +20 would land in the next record
        // or in the data behind the table.
        if (version_ >= 8) {
            put32(b, r + 20, mod.storedlinks >= 0 ? static_cast<uint32_t>(mod.storedlinks) : links);
            put32(b, r + 24, mod.storedevaluated >= 0 ? static_cast<uint32_t>(mod.storedevaluated) : evaluated);
        }
    }
    if (!table_.empty()) {
        align4(b);
        const uint32_t t = static_cast<uint32_t>(b.size());
        for (size_t i = 0; i < table_.size(); i++)
            for (size_t w = 0; w < 3; w++) put32(b, t + 12 * i + 4 * w, table_[i][w]);
        put32(b, 44, t);
        put16(b, 24, static_cast<uint16_t>(table_.size()));
    }
    // The version test protects the image: in a 52-byte header, +52 is already the first module
    // record.
    if (version_ >= 5 && !streams_.empty()) {
        align4(b);
        const uint32_t t = static_cast<uint32_t>(b.size());
        b.resize(t + 12 * streams_.size(), 0);
        for (size_t i = 0; i < streams_.size(); i++) {
            const VIVASTREAMENTRY &e = streams_[i];
            put16(b, t + 12 * i, e.hold);
            b[t + 12 * i + 2] = static_cast<uint8_t>(e.priority);
            b[t + 12 * i + 3] = e.flags;
            put32(b, t + 12 * i + 4, e.start);
            put32(b, t + 12 * i + 8, e.loop);
        }
        put32(b, 52, t);
    }
    // The embedded banks end the image.
    align4(b);
    if (!banka_.empty()) {
        put32(b, 28, static_cast<uint32_t>(b.size()));
        put32(b, 32, static_cast<uint32_t>(banka_.size()));
        b.insert(b.end(), banka_.begin(), banka_.end());
    }
    if (!bankb_.empty()) {
        put32(b, 36, static_cast<uint32_t>(b.size()));
        put32(b, 40, static_cast<uint32_t>(bankb_.size()));
        b.insert(b.end(), bankb_.begin(), bankb_.end());
    }
    // The total size is written last so that it covers the embedded banks.
    put32(b, 4, static_cast<uint32_t>(b.size()));
    return b;
}

std::vector<uint8_t> VIVASYSTEM::finish() const {
    // The 32-byte header holds four 16-bit counts from +8 and four table offsets from +16. With 2
    // parameter routes, 3 triggers and 1 event, the tables start at 32, 32 + 48 = 80, 80 + 48 =
    // 128 and 128 + 32 = 160.
    std::vector<uint8_t> b(32, 0);
    put16(b, 8, static_cast<uint16_t>(params.size()));
    put16(b, 10, static_cast<uint16_t>(triggers.size()));
    put16(b, 12, static_cast<uint16_t>(events.size()));
    put16(b, 14, static_cast<uint16_t>(globals.size()));
    const uint32_t pr = static_cast<uint32_t>(b.size());
    put32(b, 16, pr);
    for (size_t i = 0; i < params.size(); i++) {
        const VIVAROUTE &r = params[i];
        const size_t at = pr + 24 * i;
        put32(b, at, static_cast<uint32_t>(r.min));
        put32(b, at + 4, static_cast<uint32_t>(r.max));
        put16(b, at + 8, r.bank);
        put16(b, at + 10, r.module);
        put32(b, at + 12, r.component);
        put16(b, at + 16, 0xFFFF);
        put32(b, at + 20, 0);
    }
    b.resize(pr + 24 * params.size(), 0);
    const uint32_t tr = static_cast<uint32_t>(b.size());
    put32(b, 20, tr);
    for (size_t i = 0; i < triggers.size(); i++) {
        const VIVAROUTE &r = triggers[i];
        const size_t at = tr + 16 * i;
        put16(b, at, r.bank);
        put16(b, at + 2, r.module);
        put32(b, at + 4, r.component);
        put16(b, at + 8, 0xFFFF);
        put32(b, at + 12, 0);
    }
    b.resize(tr + 16 * triggers.size(), 0);
    const uint32_t ev = static_cast<uint32_t>(b.size());
    put32(b, 24, ev);
    // Events and globals are both reserved before any index list is appended, since the lists go
    // to the end of the image and would otherwise split these tables.
    b.resize(ev + 32 * events.size(), 0);
    const uint32_t gl = static_cast<uint32_t>(b.size());
    put32(b, 28, gl);
    b.resize(gl + 8 * globals.size(), 0);
    // Writes an index list at the image's end and its offset and count into the 8-byte slot at at.
    // An empty list appends nothing and stores offset 0.
    auto list = [&b](size_t at, const std::vector<uint32_t> &indices) {
        std::vector<uint8_t> l;
        for (size_t i = 0; i < indices.size(); i++) put32(l, 4 * i, indices[i]);
        put32(b, at, indices.empty() ? 0 : append(b, l));
        put16(b, at + 4, static_cast<uint16_t>(indices.size()));
    };
    for (size_t e = 0; e < events.size(); e++) {
        const VIVAEVENT &x = events[e];
        const size_t at = ev + 32 * e;
        put16(b, at, static_cast<uint16_t>(x.params.size()));
        if (!x.params.empty()) {
            align4(b);
            const uint32_t table = static_cast<uint32_t>(b.size());
            // Reserved in full first, because each list() call below appends its indices behind
            // this table.
            b.resize(table + 8 * x.params.size(), 0);
            put32(b, at + 4, table);
            for (size_t p = 0; p < x.params.size(); p++) list(table + 8 * p, x.params[p]);
        }
        list(at + 8, x.begin);
        list(at + 16, x.update);
        list(at + 24, x.end);
    }
    for (size_t g = 0; g < globals.size(); g++) list(gl + 8 * g, globals[g]);
    return b;
}
