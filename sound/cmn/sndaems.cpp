// The event-module system: the component table, checking and adding the
// system image and module banks, module instances and their evaluation
// order.
#include <cstring>

#include "sound/cmn/sndaems.h"
#include "sound/cmn/sndaemsi.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"

// Validates a system image and module banks made of offsets, then builds records that point into
// those images, and from the records makes module instances that run. SNDAEMSI_addsystem must
// succeed before SNDAEMSI_addmodulebank accepts a bank; the bank's modules then serve
// SNDAEMSI_createinstance, which lays out component state and input cells and has one of two
// routines order them. This table is the shared state: the system's tables, the bank slots, and
// one resolved target per route, refilled as banks come and go. The images are used in place, so
// they must stay where they are while registered.
SNDAEMS sndaems;

// Calls through these pointers reach whatever is installed here. SNDAEMSI_restore removes the
// system through its pointer, while SNDAEMSI_addsystem and SNDAEMSI_removesystem call the
// implementations directly.
int32_t (*SNDAEMS_addsystem)(const void *, uint32_t) = SNDAEMSI_addsystem;
int32_t (*SNDAEMS_removesystem)() = SNDAEMSI_removesystem;
int32_t (*SNDAEMS_addmodulebank)(void *, const char *, int32_t, AEMSRESIZEFN) = SNDAEMSI_addmodulebank;
int32_t (*SNDAEMS_removemodulebank)(int32_t) = SNDAEMSI_removemodulebank;
int32_t (*SNDAEMS_beginevent)(const void *) = SNDAEMSI_beginevent;
int32_t (*SNDAEMS_updateevent)(int32_t, const void *) = SNDAEMSI_updateevent;
int32_t (*SNDAEMS_endevent)(int32_t, const void *) = SNDAEMSI_endevent;
int32_t (*SNDAEMS_setglobal)(int32_t, int32_t) = SNDAEMSI_setglobal;

// Indexed by the type byte of a component record. The first number is the size of the record in
// the image, the second the size of the state in an instance. A record size of 0 marks a type that
// checkmodule rejects, so a new type needs both sizes filled in, as well as its entry in
// AEMSI_cellsof.
const AEMSCOMPINFO aemscompinfo[AEMS_TYPES] = {
    {nullptr, 0, 0, 0},
    {AEMSI_updateinparam, 12, 24, 1},
    {AEMSI_updatetrigger, 12, 24, 1},
    {AEMSI_updatetrigger, 12, 24, 1},
    {SNDAEMSI_updateplayer, 20, 68, 1},
    {AEMSI_updaterangetrig, 28, 28, 1},
    {AEMSI_updateenvelope, 24, 32, 1},
    {AEMSI_updatecounter, 24, 24, 1},
    {AEMSI_updaterandom, 28, 32, 1},
    {AEMSI_updatemux, 16, 20, 1},
    {AEMSI_updatedemux, 16, 20, 2},
    {AEMSI_updateadd, 20, 20, 1},
    {AEMSI_updatesubtract, 16, 20, 1},
    {AEMSI_updatescale, 20, 20, 1},
    {AEMSI_updatemultiply, 16, 20, 1},
    {AEMSI_updatedivide, 12, 20, 1},
    {AEMSI_updatemodulo, 12, 20, 1},
    {AEMSI_updatetable, 24, 20, 1},
    {AEMSI_updatedelaytrig, 16, 28, 1},
    {AEMSI_updatedelayline, 16, 32, 1},
    {AEMSI_updatestatic, 16, 16, 0},
    {AEMSI_updateoscillator, 16, 28, 1},
    {AEMSI_updatewarp, 12, 20, 1},
    {AEMSI_updatemax, 16, 20, 1},
    {AEMSI_updatemin, 16, 20, 1},
    {AEMSI_updatestategen, 20, 24, 1},
    {nullptr, 0, 0, 0},
    {nullptr, 0, 0, 0},
    {SNDAEMSI_updatedestroy, 12, 24, 1},
    {SNDAEMSI_updatesend, 20, 28, 1},
    {AEMSI_updatetable2, 32, 20, 1},
    {SNDAEMSI_updateramp, 12, 60, 1},
    {SNDAEMSI_updatemerge, 12, 20, 1},
};

namespace {

// Subtracting instead of adding keeps a huge offset or length from wrapping round. Offset 90 with
// length 20 fails against limit 100, because 20 is more than the 10 left; length 0 at offset 100
// passes.
bool inside(uint64_t offset, uint64_t length, uint64_t limit) { return offset <= limit && length <= limit - offset; }
// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
uint64_t pad4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// Every index of a route list lies below count.
bool checklist(const uint8_t *img, uint32_t bytes, const uint8_t *list, int32_t count) {
    // A list is described by a 32-bit offset and a 16-bit count. An empty list passes whatever its
    // offset holds, so readers must look at the count first.
    const uint32_t off = aemsrd32(list);
    const int32_t n = aemsrdi16(list + 4);
    if (n < 0) return false;
    if (n == 0) return true;
    if (!inside(off, uint64_t{4} * static_cast<uint32_t>(n), bytes)) return false;
    for (int32_t i = 0; i < n; i++)
        if (aemsrd32(img + off + 4 * i) >= static_cast<uint32_t>(count)) return false;
    return true;
}

// The fields a component's type reads, inside the resident part.
bool checkfields(const uint8_t *b, uint32_t limit, const uint8_t *rec, int32_t type, int32_t cells) {
    // Runs after the record itself was found to fit, so its own fields can be read here; what
    // remains to be checked is the data they point to.
    switch (type) {
    case AEMS_PLAYER: {
        // Two levels: the record points to a descriptor of 8 bytes, which holds the offset and
        // count of a list of 4-byte entries. The descriptor has to be proved inside before its
        // count is read.
        const uint32_t list = aemsrd32(rec + 12);
        if (!inside(list, 8, limit)) return false;
        const int32_t n = aemsrdi16(b + list + 4);
        return n >= 0 && (n == 0 || inside(aemsrd32(b + list), uint64_t{4} * static_cast<uint32_t>(n), limit));
    }
    case AEMS_ENVELOPE: {
        const int32_t n = aemsrdi16(rec + 16);
        return n >= 0 && (n == 0 || inside(aemsrd32(rec + 12), uint64_t{8} * static_cast<uint32_t>(n), limit));
    }
    case AEMS_TABLE: {
        const int32_t n = aemsrdi16(rec + 16);
        return n >= 0 && (n == 0 || inside(aemsrd32(rec + 12), uint64_t{2} * static_cast<uint32_t>(n), limit));
    }
    case AEMS_TABLE2: {
        const int32_t n = aemsrdi32(rec + 16), size = aemsrdi32(rec + 28);
        // An entry size other than 4 or 2 counts as 1 byte.
        const uint32_t es = size == 4 ? 4 : size == 2 ? 2 : 1;
        return n >= 0 && (n == 0 || inside(aemsrd32(rec + 12), uint64_t{es} * static_cast<uint32_t>(n), limit));
    }
    case AEMS_RANDOM: {
        const uint32_t weights = aemsrd32(rec + 20);
        // Both ends belong to the range, so 3 to 7 gives 5 weights of one byte. The 64-bit
        // arithmetic holds even the span of the full 32-bit range. Weights are checked just for
        // mode 0 at byte 24.
        const int64_t span = int64_t{aemsrdi32(rec + 16)} - aemsrdi32(rec + 12) + 1;
        if (!weights || rec[24] != 0 || span < 1) return true;
        return inside(weights, static_cast<uint64_t>(span), limit);
    }
    case AEMS_STATEGEN: {
        int32_t n = aemsrdi32(rec + 12);
        // The same cap as in AEMSI_extraof, so the check covers as many entries as the instance
        // has room for.
        if (n > cells) n = cells;
        return n <= 0 || inside(aemsrd32(rec + 16), uint64_t{2} * static_cast<uint32_t>(n), limit);
    }
    default:
        return true;
    }
}

// Checks one module; its instance sizes and link count into *m when given.
bool checkmodule(const uint8_t *b, uint32_t limit, int32_t version, const uint8_t *mrec, AEMSMODULE *m) {
    // Works in two passes, because a route may name a component further on: the first finds where
    // the records start, the second checks what they point to. The starts are kept in static
    // storage, so two checks must not run at the same time.
    const int32_t n = aemsrdi16(mrec + 4);
    if (n < 0) return false;
    uint64_t off = aemsrd32(mrec + 12);
    // Summed in 64 bits, so the comparison with the instance limit below sees the true size and
    // not a wrapped one.
    uint64_t states = 0, cellbytes = 0, links = 0, evaluated = 0;
    // The records one after another (a module holds at most 32767).
    static uint32_t at[32768];
    bool ok = true;
    for (int32_t i = 0; i < n && ok; i++) {
        // The common 12 bytes must fit before the type can be read, and the type must be known
        // before the full record size can be tested.
        if (!inside(off, 12, limit)) {
            ok = false;
            break;
        }
        const int32_t type = b[off + 4];
        if (type >= AEMS_TYPES || !aemscompinfo[type].staticsize || !inside(off, aemscompinfo[type].staticsize, limit)) {
            ok = false;
            break;
        }
        at[i] = static_cast<uint32_t>(off);
        off += aemscompinfo[type].staticsize;
    }
    for (int32_t i = 0; i < n && ok; i++) {
        const uint8_t *rec = b + at[i];
        const int32_t type = rec[4], inputs = rec[5], outputs = rec[6];
        const int32_t cells = AEMSI_cellsof(type, inputs);
        // Bounds the outputs by the values the component has, since AEMSI_getcomponentvaladdr
        // turns an output number into an address without a test of its own.
        if (outputs > AEMSI_outputsof(rec, type) || !checkfields(b, limit, rec, type, cells)) {
            ok = false;
            break;
        }
        // These sums must match the offsets that resolvebank hands out, as SNDAEMSI_createinstance
        // sizes its block from them.
        states += aemscompinfo[type].statesize;
        cellbytes += uint64_t{4} * static_cast<uint32_t>(cells) + AEMSI_extraof(rec, type, cells);
        if (type != AEMS_CONSTANT) evaluated++;
        if (!outputs) continue;
        const uint32_t table = aemsrd32(rec + 8);
        // Each output has an entry of 8 bytes: the offset of its target list and a 16-bit count.
        if (!inside(table, uint64_t{8} * static_cast<uint32_t>(outputs), limit)) {
            ok = false;
            break;
        }
        for (int32_t o = 0; o < outputs && ok; o++) {
            const uint32_t list = aemsrd32(b + table + 8 * o);
            const int32_t count = aemsrdi16(b + table + 8 * o + 4);
            if (count < 0 || (count && !inside(list, uint64_t{4} * static_cast<uint32_t>(count), limit))) {
                ok = false;
                break;
            }
            for (int32_t k = 0; k < count; k++) {
                const uint16_t target = aemsrd16(b + list + 4 * k), cell = aemsrd16(b + list + 4 * k + 2);
                // The cell is compared with the target's declared inputs. AEMSI_cellsof gives at
                // least that many cells, so the writes made through these routes stay inside the
                // target's own cells.
                if (target >= n || cell >= b[at[target] + 5]) {
                    ok = false;
                    break;
                }
            }
            // Routes from constants take no link, because place writes the constant straight into
            // the target cell.
            if (type != AEMS_CONSTANT) links += static_cast<uint32_t>(count);
        }
    }
    if (!ok) return false;
    if (sizeof(MODULEINSTANCE) + states + cellbytes > AEMS_MAXINSTANCEBYTES) return false;
    // A stored order must have room for every component it evaluates.
    if (version >= 8 && (aemsrd32(mrec + 20) < links || aemsrd32(mrec + 24) < evaluated)) return false;
    // SNDAEMSI_checkmodulebank passes null since it needs just the verdict; resolvebank passes its
    // record to keep the sums.
    if (m) {
        m->statebytes = static_cast<uint32_t>(states);
        m->cellbytes = static_cast<uint32_t>(cellbytes);
        m->links = static_cast<uint32_t>(links);
    }
    return true;
}

// The size of the image without its embedded banks. A bank's size counts only when its offset is
// set: total 1000, bank A of 300 and no bank B give 700, whatever B's size field holds. A result
// that is negative or too large for int32_t becomes -1.
int32_t resident(const uint8_t *b, uint32_t total) {
    const uint64_t a = aemsrd32(b + 28) ? aemsrd32(b + 32) : 0, bb = aemsrd32(b + 36) ? aemsrd32(b + 40) : 0;
    const int64_t r = int64_t{total} - static_cast<int64_t>(a) - static_cast<int64_t>(bb);
    return r < 0 || r > 0x7FFFFFFF ? -1 : static_cast<int32_t>(r);
}

// Also used by resolvebank on a half-built bank, hence the tests for missing arrays. The image and
// the two sound banks are left alone; they belong to the caller.
void freebank(AEMSBANK *k) {
    if (!k) return;
    for (int32_t m = 0; k->modules && m < k->nmodules; m++) {
        AEMSMODULE &mod = k->modules[m];
        // Instances go before the component records, because SNDAEMSI_destroyslot looks through
        // those records for players to stop.
        for (int32_t i = 0; mod.instances && i < mod.maxinstances; i++)
            SNDAEMSI_destroyslot(&mod, i);
        SNDMEMI_free(mod.instances);
        SNDMEMI_free(mod.comps);
    }
    SNDMEMI_free(k->modules);
    SNDMEMI_free(k->streamfile);
    SNDMEMI_free(k);
}

// Every route: its module bank id, module id and component id in the image,
// and where it is resolved to.
template <typename F>
void eachroute(F &&f) {
    // Parameter routes keep their ids from byte 8 on, trigger routes from byte 0. The resolved
    // array holds the parameter routes first: with 10 of them, trigger route 2 is resolved[12].
    for (int32_t r = 0; r < sndaems.nparamroutes; r++) f(sndaems.paramroutes + AEMS_PARAMROUTE * r + 8, sndaems.resolved[r]);
    for (int32_t r = 0; r < sndaems.ntrigroutes; r++)
        f(sndaems.trigroutes + AEMS_TRIGROUTE * r, sndaems.resolved[sndaems.nparamroutes + r]);
}

// Points every route naming this bank id at its module and component.
void resolveroutes(const AEMSBANK *k) {
    // Returning from the lambda moves on to the next route. The first module with the wanted id
    // decides: if it lacks the component, the route keeps its previous target.
    eachroute([k](const uint8_t *r, AEMSROUTEREF &ref) {
        if (aemsrd16(r) != k->bankid) return;
        const uint16_t mid = aemsrd16(r + 2);
        const uint32_t cid = aemsrd32(r + 4);
        for (int32_t m = 0; m < k->nmodules; m++) {
            const AEMSMODULE &mod = k->modules[m];
            if (mod.id != mid) continue;
            for (int32_t c = 0; c < mod.components; c++) {
                if (mod.comps[c].id != cid) continue;
                // Module and component are stored as indices in the bank, not as the ids found in
                // the image.
                ref = AEMSROUTEREF{k->bankid, static_cast<uint16_t>(m), static_cast<uint16_t>(c), 0};
                return;
            }
            return;
        }
    });
}

// Clears the first word of each entry of the 12-byte table.  The table may
// lie over what the check read, so the image is checked again; an image
// that no longer checks out gets its words back.  0, -1 or -6.
int32_t cleartable(uint8_t *b) {
    // The image must already have passed SNDAEMSI_checkmodulebank. Offset and count are read once,
    // before any write, so the restore reaches the same words even if the table covers these
    // header fields.
    const uint32_t t = aemsrd32(b + 44);
    const int32_t n = aemsrdi16(b + 24);
    if (!t || n <= 0) return 0;
    uint32_t *saved = static_cast<uint32_t *>(SNDMEMI_allocz(4u * static_cast<uint32_t>(n)));
    if (!saved) return SNDERR_NOMEMORY;
    for (int32_t i = 0; i < n; i++) {
        saved[i] = aemsrd32(b + t + AEMS_TABLEENTRY * i);
        aemswr32(b + t + AEMS_TABLEENTRY * i, 0);
    }
    const bool ok = SNDAEMSI_checkmodulebank(b, 0xFFFFFFFFu) == 0;
    if (!ok)
        for (int32_t i = n - 1; i >= 0; i--) aemswr32(b + t + AEMS_TABLEENTRY * i, saved[i]);
    SNDMEMI_free(saved);
    return ok ? 0 : SNDERR_FAIL;
}

// Builds the bank's own records from its checked image.
AEMSBANK *resolvebank(uint8_t *b, uint32_t res, const char *streamfile, int32_t streambase) {
    // The records get absolute pointers into the image, so this must run after any move of the
    // image, and the image may not move afterwards. On failure the result is null and everything
    // allocated here is freed.
    AEMSBANK *k = static_cast<AEMSBANK *>(SNDMEMI_allocz(sizeof(AEMSBANK)));
    if (!k) return nullptr;
    k->image = b;
    k->version = static_cast<int8_t>(b[2]);
    k->bankid = aemsrd16(b + 20);
    k->resident = res;
    k->banka = k->bankb = -1;
    k->streambase = streambase;
    if (k->version >= 5 && aemsrd32(b + 52)) k->streamtable = b + aemsrd32(b + 52);
    k->nmodules = aemsrdi32(b + 12);
    const uint32_t recsize = k->version >= 8 ? AEMS_MODULE8 : AEMS_MODULE;
    // A count of 0 still asks for one element, so a null result means a failed allocation and not
    // an empty bank. The same is done for components and instances below.
    bool ok = (k->modules = static_cast<AEMSMODULE *>(SNDMEMI_allocz(sizeof(AEMSMODULE) * (k->nmodules ? k->nmodules : 1)))) != nullptr;
    for (int32_t m = 0; ok && m < k->nmodules; m++) {
        const uint8_t *mrec = b + aemsrd32(b + 16) + recsize * m;
        AEMSMODULE &mod = k->modules[m];
        mod.bank = k;
        mod.id = aemsrd16(mrec);
        mod.maxinstances = aemsrdi16(mrec + 2) < 0 ? 0 : aemsrdi16(mrec + 2);
        mod.components = aemsrdi16(mrec + 4);
        mod.mode = aemsrdi16(mrec + 6);
        mod.event = aemsrdi32(mrec + 8);
        if (k->version >= 8) {
            mod.storedlinks = aemsrd32(mrec + 20);
            mod.storedevaluated = aemsrd32(mrec + 24);
        }
        // The result is ignored because the image was checked before; the call is made for the
        // state, cell and link sums it stores in mod.
        checkmodule(b, res, k->version, mrec, &mod);
        mod.comps = static_cast<AEMSCOMP *>(SNDMEMI_allocz(sizeof(AEMSCOMP) * (mod.components ? mod.components : 1)));
        mod.instances = static_cast<MODULEINSTANCE **>(SNDMEMI_allocz(4u * (mod.maxinstances ? mod.maxinstances : 1)));
        ok = mod.comps && mod.instances;
        // Offsets pile up in record order, with the same sizes that checkmodule summed. States of
        // 24 and 68 bytes put the third component's state at 92.
        uint32_t off = aemsrd32(mrec + 12), state = 0, cell = 0;
        for (int32_t c = 0; ok && c < mod.components; c++) {
            AEMSCOMP &cp = mod.comps[c];
            const uint8_t *rec = b + off;
            cp.bank = k;
            cp.rec = rec;
            cp.id = aemsrd32(rec);
            cp.type = rec[4];
            cp.inputs = rec[5];
            cp.outputs = rec[6];
            // Fits a byte, since both the declared inputs and the entries of the table in
            // AEMSI_cellsof are bytes.
            cp.cells = static_cast<uint8_t>(AEMSI_cellsof(cp.type, cp.inputs));
            cp.extrabytes = static_cast<uint32_t>(AEMSI_extraof(rec, cp.type, cp.cells));
            cp.conns = cp.outputs ? b + aemsrd32(rec + 8) : nullptr;
            cp.stateoffset = state;
            cp.celloffset = cell;
            state += aemscompinfo[cp.type].statesize;
            cell += 4u * cp.cells + cp.extrabytes;
            off += aemscompinfo[cp.type].staticsize;
        }
    }
    // The name is copied, so the caller's string need not outlive the call. A null or empty name
    // leaves streamfile unset.
    if (streamfile && *streamfile && ok) {
        const size_t len = std::strlen(streamfile);
        k->streamfile = static_cast<char *>(SNDMEMI_allocz(static_cast<uint32_t>(len + 1)));
        if (k->streamfile) std::memcpy(k->streamfile, streamfile, len + 1);
        else ok = false;
    }
    if (!ok) {
        freebank(k);
        return nullptr;
    }
    return k;
}

}  // namespace

// Takes the larger of the declared inputs and the type's table entry. An entry of 2 with 1
// declared input gives 2 cells, and with 5 declared inputs gives 5, so a record that declares too
// little still gets the type's minimum.
int32_t AEMSI_cellsof(int32_t type, int32_t inputs) {
    static const uint8_t reads[AEMS_TYPES] = {0, 0, 0, 0, AEMSP_INPUTS, 1, 1, 2, 1, 1, 2, 0, 2, 1, 2, 2, 2,
                                              1, 2, 2, 0, 2, 1, 0, 0, 0, 0, 0, 1, 0, 1, 3, 0};
    const int32_t r = type >= 0 && type < AEMS_TYPES ? reads[type] : 0;
    return inputs > r ? inputs : r;
}

// Bytes that follow a component's cells in the instance. checkmodule and resolvebank both rely on
// this result, and SNDAEMSI_createinstance points the state's buffers at that space.
uint64_t AEMSI_extraof(const uint8_t *rec, int32_t type, int32_t cells) {
    switch (type) {
    case AEMS_DEMUX: {
        const int32_t n = aemsrdi32(rec + 12);
        return n > 0 ? uint64_t{4} * static_cast<uint32_t>(n) : 0;
    }
    case AEMS_DELAYLINE: {
        const int32_t d = aemsrdi32(rec + 12);
        // Two bytes plus one 16-bit entry per whole tick and one more. A delay of four ticks takes
        // 2 + 5 * 2 = 12 bytes; a delay of zero or less takes 4, so the ring has room in every
        // case.
        return pad4(2 + (uint64_t{d > 0 ? static_cast<uint32_t>(d) : 0u} / AEMS_TICKMS + 1) * 2);
    }
    case AEMS_RANDOM: {
        const int64_t span = int64_t{aemsrdi32(rec + 16)} - aemsrdi32(rec + 12) + 1;
        // Mode 2 alone needs room: two bytes plus a 16-bit entry per value of the range. For 1 to
        // 6 that is 14, padded to 16.
        return rec[24] == 2 && span > 0 ? pad4(2 + static_cast<uint64_t>(span) * 2) : 0;
    }
    case AEMS_STATEGEN: {
        int32_t n = aemsrdi32(rec + 12);
        if (n > cells) n = cells;
        return n > 0 ? pad4(2 + uint64_t{2} * static_cast<uint32_t>(n)) : 0;
    }
    case AEMS_SEND: {
        int32_t n = aemsrdi32(rec + 12);
        if (n > cells) n = cells;
        return n > 0 ? uint64_t{4} * static_cast<uint32_t>(n) : 0;
    }
    default:
        return 0;
    }
}

// The highest number of outputs a record may declare. The player's three values are read as
// consecutive words from out on, so its state must keep them side by side.
int32_t AEMSI_outputsof(const uint8_t *rec, int32_t type) {
    if (type == AEMS_PLAYER) return 3;
    if (type == AEMS_DEMUX) {
        const int32_t n = aemsrdi32(rec + 12);
        return n > 0 ? n : 0;
    }
    return 1;
}

// Clamps the count in the record to the cells present: 9 with 4 cells gives 4, and a negative
// count gives 0. Loops over cells, or over buffers sized in AEMSI_extraof, need this limit.
int32_t AEMSI_nof(const AEMSCOMP *c) {
    const int32_t n = aemsrdi32(c->rec + 12);
    return n < 0 ? 0 : n > c->cells ? c->cells : n;
}

// A constant's value is read from its record in the image, as AEMSI_getcomponentvaladdr shows, so
// nothing is stored in its state.
void AEMSI_setoutput(AEMSCOMPDYNAMIC *state, int32_t value) {
    if (state->comp->type != AEMS_CONSTANT) state->out = value;
}

// Covers the four tables and every route index reached from events and globals. SNDAEMSI_addsystem
// depends on this, as it then keeps plain pointers into the image.
int32_t SNDAEMSI_checksystem(const void *image, uint32_t bytes) {
    const uint8_t *s = static_cast<const uint8_t *>(image);
    if (!s || bytes < AEMS_SYSHEADER) return SNDERR_FAIL;
    const int32_t np = aemsrdi16(s + 8), nt = aemsrdi16(s + 10), ne = aemsrdi16(s + 12), ng = aemsrdi16(s + 14);
    if (np < 0 || nt < 0 || ne < 0 || ng < 0) return SNDERR_FAIL;
    if (!inside(aemsrd32(s + 16), uint64_t{AEMS_PARAMROUTE} * np, bytes) ||
        !inside(aemsrd32(s + 20), uint64_t{AEMS_TRIGROUTE} * nt, bytes) ||
        !inside(aemsrd32(s + 24), uint64_t{AEMS_EVENT} * ne, bytes) ||
        !inside(aemsrd32(s + 28), uint64_t{AEMS_GLOBAL} * ng, bytes))
        return SNDERR_FAIL;
    for (int32_t e = 0; e < ne; e++) {
        const uint8_t *ev = s + aemsrd32(s + 24) + AEMS_EVENT * e;
        const int32_t params = aemsrdi16(ev);
        if (params < 0) return SNDERR_FAIL;
        // The three lists at bytes 8, 16 and 24 of an event name trigger routes; the lists in its
        // parameter table name parameter routes. Hence the different counts, nt here and np below.
        for (int32_t l = 0; l < 3; l++)
            if (!checklist(s, bytes, ev + 8 + 8 * l, nt)) return SNDERR_FAIL;
        if (!params) continue;
        const uint32_t table = aemsrd32(ev + 4);
        if (!inside(table, uint64_t{AEMS_ROUTELIST} * static_cast<uint32_t>(params), bytes)) return SNDERR_FAIL;
        for (int32_t p = 0; p < params; p++)
            if (!checklist(s, bytes, s + table + AEMS_ROUTELIST * p, np)) return SNDERR_FAIL;
    }
    for (int32_t g = 0; g < ng; g++)
        if (!checklist(s, bytes, s + aemsrd32(s + 28) + AEMS_GLOBAL * g, np)) return SNDERR_FAIL;
    return 0;
}

// The tests build on each other: 8 bytes must be there to read the total, and the total must cover
// the header before the other fields are read. A caller that does not know the size passes
// 0xFFFFFFFF, and then the image's own total is the bound.
int32_t SNDAEMSI_checkmodulebank(const void *image, uint32_t bytes) {
    const uint8_t *b = static_cast<const uint8_t *>(image);
    if (!b || bytes < 8) return SNDERR_FAIL;
    const int32_t version = static_cast<int8_t>(b[2]);
    const uint32_t total = aemsrd32(b + 4);
    const uint32_t header = version >= 5 ? 56 : 52;
    if (total > bytes || total < header) return SNDERR_FAIL;
    const int32_t res = resident(b, total);
    // Compared as signed, so the -1 from resident fails here too.
    if (res < static_cast<int32_t>(header)) return SNDERR_FAIL;
    // The embedded banks lie behind the resident part, apart from each other.
    const uint32_t oa = aemsrd32(b + 28), sa = aemsrd32(b + 32), ob = aemsrd32(b + 36), sb = aemsrd32(b + 40);
    if (oa && (oa < static_cast<uint32_t>(res) || !inside(oa, sa, total) || sa < SNDBANK_HEADBYTES)) return SNDERR_FAIL;
    if (ob && (ob < static_cast<uint32_t>(res) || !inside(ob, sb, total) || sb < SNDBANK_HEADBYTES)) return SNDERR_FAIL;
    // With A at 700 and 200 bytes long, B may start at 900 but not at 850.
    if (oa && ob && !(uint64_t{oa} + sa <= ob || uint64_t{ob} + sb <= oa)) return SNDERR_FAIL;
    const uint32_t limit = static_cast<uint32_t>(res);
    const int32_t nmod = aemsrdi32(b + 12);
    const uint32_t recsize = version >= 8 ? AEMS_MODULE8 : AEMS_MODULE;
    if (nmod < 0 || !inside(aemsrd32(b + 16), uint64_t{recsize} * static_cast<uint32_t>(nmod), limit)) return SNDERR_FAIL;
    if (const uint32_t t = aemsrd32(b + 44)) {
        const int32_t n = aemsrdi16(b + 24);
        if (n < 0 || !inside(t, uint64_t{AEMS_TABLEENTRY} * static_cast<uint32_t>(n), limit)) return SNDERR_FAIL;
    }
    if (version >= 5 && aemsrd32(b + 52) && !inside(aemsrd32(b + 52), AEMS_STREAMENTRY, limit)) return SNDERR_FAIL;
    for (int32_t m = 0; m < nmod; m++)
        if (!checkmodule(b, limit, version, b + aemsrd32(b + 16) + recsize * m, nullptr)) return SNDERR_FAIL;
    return 0;
}

// The image is kept by pointer and must stay in memory until the system is removed.
int32_t SNDAEMSI_addsystem(const void *image, uint32_t bytes) {
    if (CALLLOG_add) CALLLOG_add("SNDAEMS_addsystem");
    if (!SNDSYS_inited()) return SNDERR_NOTINIT;
    if (SNDAEMSI_checksystem(image, bytes) < 0) return SNDERR_FAIL;
    // The old system goes only once the new image has passed its check. If the allocations or the
    // timer registration below fail, no system is left.
    if (sndaems.system) SNDAEMSI_removesystem();
    SNDAEMS_linkbank();
    SNDSYS_entercritical();
    sndgs.vivarestore = SNDAEMSI_restore;
    const uint8_t *s = static_cast<const uint8_t *>(image);
    const int16_t ng = aemsrdi16(s + 14);
    const uint32_t routes = static_cast<uint32_t>(aemsrdi16(s + 8) + aemsrdi16(s + 10));
    int32_t *globals = static_cast<int32_t *>(SNDMEMI_allocz(4u * (ng ? ng : 1)));
    // Counts 4 bytes per pointer, which holds for 32-bit pointers as on the PS2.
    AEMSBANK **banks = static_cast<AEMSBANK **>(SNDMEMI_allocz(4 * AEMS_BANKSLOTS));
    AEMSROUTEREF *resolved = static_cast<AEMSROUTEREF *>(SNDMEMI_allocz(sizeof(AEMSROUTEREF) * (routes ? routes : 1)));
    // Registered last, and only when all three arrays exist, so the failure path has just memory
    // to give back. The fields of sndaems are filled after this can no longer fail.
    int32_t r = globals && banks && resolved ? SNDSYS_add100hzclient(AEMSI_timerupdate) : SNDERR_NOMEMORY;
    if (r < 0) {
        SNDMEMI_free(globals);
        SNDMEMI_free(banks);
        SNDMEMI_free(resolved);
        SNDSYS_leavecritical();
        return r;
    }
    sndaems.tick = AEMS_TICKMS;
    sndaems.system = s;
    sndaems.systembytes = bytes;
    sndaems.nextid = 0;
    sndaems.depth = 0;
    sndaems.nparamroutes = aemsrdi16(s + 8);
    sndaems.ntrigroutes = aemsrdi16(s + 10);
    sndaems.nevents = aemsrdi16(s + 12);
    sndaems.nglobals = ng;
    sndaems.paramroutes = s + aemsrd32(s + 16);
    sndaems.trigroutes = s + aemsrd32(s + 20);
    sndaems.events = s + aemsrd32(s + 24);
    sndaems.globaldefs = s + aemsrd32(s + 28);
    sndaems.globals = globals;
    sndaems.banks = banks;
    sndaems.resolved = resolved;
    // No route reaches anything until a bank resolves it.
    for (uint32_t i = 0; i < routes; i++) resolved[i].bank = AEMS_NOBANK;
    SNDSYS_leavecritical();
    return 0;
}

// Returns 0 with no system present, so it may be called twice.
int32_t SNDAEMSI_removesystem() {
    if (CALLLOG_add) CALLLOG_add("SNDAEMS_removesystem");
    if (!sndaems.system) return 0;
    SNDSYS_entercritical();
    SNDSYS_remove100hzclient(AEMSI_timerupdate);
    // Needs the slot and route arrays, which are therefore freed afterwards.
    // SNDAEMSI_removemodulebank enters the critical section again inside this one, so the two
    // calls must nest.
    for (int32_t i = 0; i < AEMS_BANKSLOTS; i++)
        if (sndaems.banks[i]) SNDAEMSI_removemodulebank(i);
    SNDMEMI_free(sndaems.banks);
    SNDMEMI_free(sndaems.globals);
    SNDMEMI_free(sndaems.resolved);
    // With these cleared, SNDAEMSI_bank finds no bank and SNDAEMSI_addmodulebank reports
    // SNDERR_NOTINIT.
    sndaems.resolved = nullptr;
    sndaems.banks = nullptr;
    sndaems.globals = nullptr;
    sndaems.system = nullptr;
    sndaems.nparamroutes = sndaems.ntrigroutes = sndaems.nevents = sndaems.nglobals = 0;
    SNDSYS_leavecritical();
    return 0;
}

// Installed as sndgs.vivarestore by SNDAEMSI_addsystem. The table is reset last, because the
// removal still needs its pointers to free what they hold.
void SNDAEMSI_restore() {
    SNDAEMS_removesystem();
    SNDAEMS_streamrestore();
    sndaems = SNDAEMS{};
}

// Null for a slot out of range, an empty slot, or when no system is present.
AEMSBANK *SNDAEMSI_bank(int32_t slot) {
    return sndaems.banks && slot >= 0 && slot < AEMS_BANKSLOTS ? sndaems.banks[slot] : nullptr;
}

// Returns the slot, or a negative error. Once the embedded sound banks are added, each later
// failure has to remove them again, since no bank record owns them yet.
int32_t SNDAEMSI_addmodulebank(void *image, const char *streamfile, int32_t streambase, AEMSRESIZEFN resize) {
    if (CALLLOG_add) CALLLOG_add("SNDAEMS_addmodulebank");
    if (!sndaems.system) return SNDERR_NOTINIT;
    uint8_t *b = static_cast<uint8_t *>(image);
    if (!b || SNDAEMSI_checkmodulebank(b, 0xFFFFFFFFu) < 0) return SNDERR_FAIL;
    // A free slot is looked for before the image is changed or a sound bank added, so a full table
    // costs nothing to refuse.
    int32_t slot = 0;
    while (slot < AEMS_BANKSLOTS && sndaems.banks[slot]) slot++;
    if (slot == AEMS_BANKSLOTS) return SNDERR_NOSLOT;
    const int32_t cleared = cleartable(b);
    if (cleared < 0) return cleared;
    // The header is read only now because cleartable may have cleared some of its words; the
    // second check there covers the values as they stand.
    const uint32_t total = aemsrd32(b + 4);
    const uint32_t res = static_cast<uint32_t>(resident(b, total));
    const uint32_t oa = aemsrd32(b + 28), ob = aemsrd32(b + 36);
    int32_t ha = -1, hb = -1, ra = 0, rb = 0;
    if (oa && (ra = SNDBANKI_add(&ha, b + oa, aemsrd32(b + 32))) < 0) return ra;
    if (ob && (rb = SNDBANKI_add(&hb, b + ob, aemsrd32(b + 40))) < 0) {
        // Bank A's add is undone, so that nothing is left without an owner.
        if (ha >= 0) SNDbankremove(ha);
        return rb;
    }
    // With one embedded bank whose samples went to the sound memories only
    // its header must stay.
    uint32_t newsize = total;
    // Applies to exactly one embedded bank. With a resident part of 700, a total of 1000 and a
    // header of 60, the new size is 760; with two banks or none the total is kept.
    if ((oa != 0) != (ob != 0) && (oa ? ra : rb) == SNDBANK_SENT)
        newsize = res + static_cast<uint32_t>(SNDbankheadersize(oa ? ha : hb));
    uint8_t *img = b;
    // The callback gets the image, the wanted size and the present size, and returns the address
    // to use from now on. Null counts as failure; without a callback the image keeps its place and
    // size.
    if (resize) img = static_cast<uint8_t *>(resize(b, static_cast<int32_t>(newsize), static_cast<int32_t>(total)));
    if (!img) {
        if (ha >= 0) SNDbankremove(ha);
        if (hb >= 0) SNDbankremove(hb);
        return SNDERR_NOMEMORY;
    }
    // The new block may overlap the old one, hence memmove. Only the resident part is copied; the
    // bank headers come through their handles and are packed behind it, A first and then B.
    if (img != b) {
        std::memmove(img, b, res);
        uint8_t *at = img + res;
        if (ha >= 0) {
            SNDbankheadercopy(at, ha);
            at += SNDbankheadersize(ha);
        }
        if (hb >= 0) SNDbankheadercopy(at, hb);
    }
    // The bank enters its slot and its routes are resolved within one critical section, so code
    // that takes the same section does not see a bank with half its routes.
    SNDSYS_entercritical();
    AEMSBANK *k = resolvebank(img, res, streamfile, streambase);
    if (k) {
        // Set here and not in resolvebank: if that fails, the handles are still the caller's to
        // remove.
        k->banka = ha;
        k->bankb = hb;
        sndaems.banks[slot] = k;
        resolveroutes(k);
    }
    SNDSYS_leavecritical();
    if (!k) {
        if (ha >= 0) SNDbankremove(ha);
        if (hb >= 0) SNDbankremove(hb);
        return SNDERR_NOMEMORY;
    }
    return slot;
}

// Frees the bank's records but not its image, which stays with whoever supplied it.
int32_t SNDAEMSI_removemodulebank(int32_t slot) {
    if (CALLLOG_add) CALLLOG_add("SNDAEMS_removemodulebank(%d)", static_cast<int>(slot));
    AEMSBANK *k = SNDAEMSI_bank(slot);
    if (!k) return SNDERR_BADHANDLE;
    SNDSYS_entercritical();
    // Routes are matched by bank id, not by slot, and that id is read from the record, so this
    // comes before freebank.
    eachroute([k](const uint8_t *, AEMSROUTEREF &ref) {
        if (ref.bank == k->bankid) ref.bank = AEMS_NOBANK;
    });
    sndaems.banks[slot] = nullptr;
    // The instances go first (stopping what they play), then the sound banks.
    const int32_t ha = k->banka, hb = k->bankb;
    // The two handles were copied out above because k is gone after this call.
    freebank(k);
    if (ha >= 0) SNDbankremove(ha);
    if (hb >= 0) SNDbankremove(hb);
    SNDSYS_leavecritical();
    return 0;
}

AEMSCOMPDYNAMIC *AEMSI_state(const MODULEINSTANCE *inst, const AEMSMODULE *module, int32_t c) {
    return reinterpret_cast<AEMSCOMPDYNAMIC *>(inst->states + module->comps[c].stateoffset);
}

// A value can live in three places: a constant's in its image record, a demux's behind its cells,
// and the others' from out on. With 3 cells, demux output 2 is in[5]. The links built by place
// keep these addresses, so neither the image nor the instance block may move.
int32_t *AEMSI_getcomponentvaladdr(const AEMSCOMPDYNAMIC *state, int32_t output) {
    const AEMSCOMP *c = state->comp;
    if (c->type == AEMS_CONSTANT) return reinterpret_cast<int32_t *>(const_cast<uint8_t *>(c->rec + 12));
    if (c->type == AEMS_DEMUX) return state->in + c->cells + output;
    return const_cast<int32_t *>(&state->out) + output;
}

int32_t AEMSI_getcomponentvalue(const AEMSCOMPDYNAMIC *state, int32_t output) {
    int32_t v;
    // Copied byte by byte, as a constant's address in the image need not be aligned.
    std::memcpy(&v, AEMSI_getcomponentvaladdr(state, output), 4);
    return v;
}

// Takes the lowest slot when several instances share an id; SNDAEMSI_createinstance does not test
// for that.
MODULEINSTANCE *SNDAEMSI_findinstance(const AEMSMODULE *module, int32_t id) {
    for (int32_t i = 0; i < module->maxinstances; i++)
        if (module->instances[i] && module->instances[i]->id == id) return module->instances[i];
    return nullptr;
}

// Builds the instance in one block: the header, then all states, then all cells with their extra
// space. Returns 0, not the slot; the instance is found again by its id.
int32_t SNDAEMSI_createinstance(AEMSBANK *bank, AEMSMODULE *module, int32_t id) {
    if (module->live >= module->maxinstances) return SNDERR_NOSLOT;
    // This search has no bound of its own. It ends because live, which counts the filled slots,
    // was just found to be below maxinstances.
    int32_t slot = 0;
    while (module->instances[slot]) slot++;
    const uint32_t bytes = sizeof(MODULEINSTANCE) + module->statebytes + module->cellbytes;
    uint8_t *block = static_cast<uint8_t *>(SNDMEMI_allocz(bytes));
    if (!block) return SNDERR_NOMEMORY;
    MODULEINSTANCE *inst = reinterpret_cast<MODULEINSTANCE *>(block);
    inst->id = id;
    inst->states = block + sizeof(MODULEINSTANCE);
    uint8_t *cells = inst->states + module->statebytes;
    for (int32_t c = 0; c < module->components; c++) {
        const AEMSCOMP &cp = module->comps[c];
        AEMSCOMPDYNAMIC *st = AEMSI_state(inst, module, c);
        st->comp = &cp;
        st->in = reinterpret_cast<int32_t *>(cells + cp.celloffset);
        void *extra = st->in + cp.cells;
        switch (cp.type) {
        case AEMS_PLAYER: {
            AEMSCOMPDYNAMICPLAYER *p = reinterpret_cast<AEMSCOMPDYNAMICPLAYER *>(st);
            p->request = p->prevrequest = p->channel = -1;
            break;
        }
        case AEMS_RANDOM:
            // Set only in the mode that AEMSI_extraof gives space to; a delay line below needs no
            // such test, as its space is at least 4 bytes.
            if (cp.extrabytes) reinterpret_cast<AEMSRANDSTATE *>(st)->uses = static_cast<uint16_t *>(extra);
            break;
        case AEMS_DELAYTRIG:
            reinterpret_cast<AEMSDELAYTRIGSTATE *>(st)->elapsed = -1;
            break;
        case AEMS_DELAYLINE:
            reinterpret_cast<AEMSDELAYLINESTATE *>(st)->ring = static_cast<int16_t *>(extra);
            break;
        case AEMS_STATEGEN:
            reinterpret_cast<AEMSSTATEGENSTATE *>(st)->prev = cp.extrabytes ? static_cast<int16_t *>(extra) : nullptr;
            break;
        case AEMS_DESTROY:
            reinterpret_cast<AEMSIDSTATE *>(st)->id = id;
            break;
        case AEMS_SEND: {
            AEMSSENDSTATE *s = reinterpret_cast<AEMSSENDSTATE *>(st);
            s->id = id;
            s->prev = cp.extrabytes ? static_cast<int32_t *>(extra) : nullptr;
            break;
        }
        case AEMS_RAMP: {
            AEMSRAMPSTATE *r = reinterpret_cast<AEMSRAMPSTATE *>(st);
            // State offsets are multiples of 4 but not of 8, so the pair of 64-bit values is
            // aligned inside store: 0x1014 becomes 0x1018. The store must have room for 16 bytes
            // plus this shift.
            const uintptr_t a = (reinterpret_cast<uintptr_t>(r->store) + 7) & ~uintptr_t{7};
            r->step = reinterpret_cast<int64_t *>(a);
            r->acc = reinterpret_cast<int64_t *>(a + 8);
            break;
        }
        default:
            break;
        }
    }
    inst->evaluate = 1;
    // From version 8 on, the records already stand in evaluation order; for older banks the order
    // is worked out from the routes.
    if (bank->version >= 8) SNDAEMSI_reordermodule2(module, inst);
    else SNDAEMSI_reordermodule(module, inst);
    // The ordering routines return nothing, so a missing order is the sign that their allocation
    // failed. The instance is in no slot yet, and freeing its block undoes everything.
    if (!inst->order) {
        SNDMEMI_free(block);
        return SNDERR_NOMEMORY;
    }
    module->instances[slot] = inst;
    module->live++;
    return 0;
}

namespace {

// Appends component c to the order (unless a constant) and feeds its
// targets: a constant writes its value into them, the others link to them.
void place(AEMSMODULE *module, MODULEINSTANCE *inst, int32_t c, uint32_t *nlinks) {
    // The states of all components must be set up before the first call, because a target can come
    // later in the module.
    AEMSCOMPDYNAMIC *st = AEMSI_state(inst, module, c);
    const AEMSCOMP *cp = st->comp;
    const bool constant = cp->type == AEMS_CONSTANT;
    if (!constant) {
        inst->order[inst->evaluated++] = st;
        // A component's links form one run, since it is placed completely before the next one
        // starts. If the first has 3 links, the second begins at links[3].
        st->links = inst->links + *nlinks;
    }
    for (int32_t o = 0; o < cp->outputs; o++) {
        const uint8_t *entry = cp->conns + 8 * o;
        const int32_t count = aemsrdi16(entry + 4);
        const uint8_t *list = count > 0 ? module->bank->image + aemsrd32(entry) : nullptr;
        for (int32_t k = 0; k < count; k++) {
            AEMSCOMPDYNAMIC *t = AEMSI_state(inst, module, aemsrd16(list + 4 * k));
            int32_t *cell = t->in + aemsrd16(list + 4 * k + 2);
            // Counts routes that arrive. Stopping at 255 prevents a wrap to 0, and still satisfies
            // the readiness test because the declared inputs fit a byte.
            if (t->resolved < 255) t->resolved++;
            // The constant is written once, while the instance is being built, and takes no part
            // in later evaluation.
            if (constant) {
                *cell = aemsrdi32(cp->rec + 12);
            } else {
                inst->links[(*nlinks)++] = AEMSLINK{AEMSI_getcomponentvaladdr(st, o), cell};
                st->nlinks++;
            }
        }
    }
    st->placed = 1;
}

// One block holds the order and, behind it, the links, so freeing inst->order releases both. With
// 4 components the links start at byte 16. On failure inst->order is left untouched.
bool allocorder(AEMSMODULE *module, MODULEINSTANCE *inst) {
    const uint32_t n = static_cast<uint32_t>(module->components);
    void *block = SNDMEMI_allocz(4u * (n ? n : 1) + sizeof(AEMSLINK) * module->links);
    if (!block) return false;
    inst->order = static_cast<AEMSCOMPDYNAMIC **>(block);
    inst->links = reinterpret_cast<AEMSLINK *>(inst->order + n);
    inst->evaluated = 0;
    return true;
}

}  // namespace

// A component is placed once as many routes have reached it as it has inputs, so its sources stand
// before it.
void SNDAEMSI_reordermodule(AEMSMODULE *module, MODULEINSTANCE *inst) {
    if (!allocorder(module, inst)) return;
    for (int32_t c = 0; c < module->components; c++) {
        AEMSCOMPDYNAMIC *st = AEMSI_state(inst, module, c);
        st->nlinks = 0;
        st->links = nullptr;
        st->placed = 0;
        // A warp starts with one input counted as fed, so one with a single input can be placed
        // before its source. This lets a loop that runs through it be ordered.
        st->resolved = st->comp->type == AEMS_WARP ? 1 : 0;
        // Remembered apart from the order: both loops below skip this type.
        if (st->comp->type == AEMS_DESTROY) inst->destroy = st;
    }
    uint32_t nlinks = 0;
    // Sources first, then whatever has all its inputs fed, pass after pass.
    for (int32_t c = 0; c < module->components; c++) {
        const AEMSCOMP &cp = module->comps[c];
        if (!cp.inputs && cp.type != AEMS_DESTROY) place(module, inst, c, &nlinks);
    }
    // Repeats until a pass places nothing. If 0 feeds 2 and 2 feeds 1, the first pass skips 1 and
    // places 2, the second places 1, and the third ends the loop, giving 0, 2, 1. A component
    // whose inputs are not all fed stays out of the order.
    for (bool progress = true; progress;) {
        progress = false;
        for (int32_t c = 0; c < module->components; c++) {
            AEMSCOMPDYNAMIC *st = AEMSI_state(inst, module, c);
            const AEMSCOMP &cp = module->comps[c];
            if (!cp.inputs || st->placed || cp.type == AEMS_DESTROY || st->resolved < cp.inputs) continue;
            place(module, inst, c, &nlinks);
            progress = true;
        }
    }
}

// Takes the components as they are stored, without testing whether their inputs are fed. Unlike in
// SNDAEMSI_reordermodule, a destroy component is both remembered and put into the order.
void SNDAEMSI_reordermodule2(AEMSMODULE *module, MODULEINSTANCE *inst) {
    if (!allocorder(module, inst)) return;
    uint32_t nlinks = 0;
    for (int32_t c = 0; c < module->components; c++) {
        AEMSCOMPDYNAMIC *st = AEMSI_state(inst, module, c);
        st->nlinks = 0;
        if (st->comp->type == AEMS_DESTROY) inst->destroy = st;
        place(module, inst, c, &nlinks);
        st->resolved = st->comp->inputs;
    }
}

// SNDERR_FAIL means the module has no instances at all, SNDERR_NOROOM that none of them has this
// id. Only the first match is destroyed.
int32_t SNDAEMSI_destroyinstance(AEMSMODULE *module, int32_t id) {
    if (!module->live) return SNDERR_FAIL;
    for (int32_t slot = 0; slot < module->maxinstances; slot++)
        if (module->instances[slot] && module->instances[slot]->id == id) {
            SNDAEMSI_destroyslot(module, slot);
            return 0;
        }
    return SNDERR_NOROOM;
}

// An empty slot is accepted, which freebank relies on when it runs through all of them. The slot
// is emptied before the teardown, so SNDAEMSI_findinstance no longer returns an instance that is
// being taken apart.
void SNDAEMSI_destroyslot(AEMSMODULE *module, int32_t slot) {
    MODULEINSTANCE *inst = module->instances[slot];
    if (!inst) return;
    module->instances[slot] = nullptr;
    module->live--;
    // Players are stopped while their state still exists, as it lies in the block freed below.
    for (int32_t c = 0; c < module->components; c++)
        if (module->comps[c].type == AEMS_PLAYER)
            SNDAEMSI_stopplayer(reinterpret_cast<AEMSCOMPDYNAMICPLAYER *>(AEMSI_state(inst, module, c)));
    SNDMEMI_free(inst->order);
    SNDMEMI_free(inst);
}
