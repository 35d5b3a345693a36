// The scene manager; see duva.h.
#include "lib/duva/duva.h"

#include <cstdio>
#include <cstring>

#include "core/calllog.h"
#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrext_ps2.h"
#include "lib/sgr/sgr_var.h"
#include "lib/vfs/vfs.h"

// Their addresses matter as much as their values: a name "0" or "-1" in a scene is patched to
// point here, so readers can dereference such a field like any program variable.
const int32_t INTZERO = 0, INTNEGATIVEONE = -1;
const float FLOATZERO = 0.0f, FLOATNEGATIVEONE = -1.0f;

// The draw list: entries of type 2 open a render group, type 0 draws a slot's object and type 1
// runs its render callback. optimiseScene builds it, DUVA_renderScene walks it and DUVA_freeScene
// gives it back.
DUVARENDERSLOT *sRenderSlots;
int32_t sNumRenderSlots;

namespace {

// Raised when a model or texture file is about to be fetched and lowered at the end of
// updateScene, so it stays up across all the slots of one pass.
int32_t gnIsCurrentlyLoading;

// Symbols the linker provides: only their addresses mean anything, marking where the program image
// starts and where its code ends.
extern "C" char __executable_start[], etext[];
// Whether an address lies in the program's code.
bool isCode(const void *address) {
    const auto *p = static_cast<const char *>(address);
    // The range is half open: etext itself is the first address past the code.
    return p >= __executable_start && p < etext;
}

// A model variable's iterator lands in the scene's 32-bit variable words.
static_assert(sizeof(void *) == sizeof(int32_t));
int32_t createVar(SGR_Model *model, const char *name) {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(SGR_createVEXOVar(model, name)));
}
// Turns the stored word back into the iterator pointer, so held must be a word that createVar or
// an earlier renewVar returned.
int32_t renewVar(int32_t held, SGR_Model *model, const char *name) {
    auto *it = reinterpret_cast<SGR_VEXOIter *>(static_cast<uintptr_t>(static_cast<uint32_t>(held)));
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(SGR_renewVEXOVar(it, model, name)));
}

// Filled by position, so the order here has to follow the field order of DUVARENDERLAYER; two
// entries with the same signature could be exchanged without the compiler noticing.
const DUVARENDERLAYER kRenderLayer = {
    SGR_createObject, SGR_enableObject, SGR_setObjectBSphere, SGR_setObjectPose, SGR_setObjectModelMatrix,
    SGR_calcObjectLOD, SGR_renderObject, SGR_optimiseObject, SGR_createModel,
    SGR_swapModel,
    SGR_setModelMatrix, SGR_enableModel, SGR_setModelLodRange, SGR_enableModelGeo, SGR_setModelLightset,
    SGR_enableModelShadowed, SGREXT_setModelKValue, SGREXT_setModelMaxLevelUploaded, createVar,
    SGR_bindTextureObject, SGR_bindTexture, SGR_createAnimTexture, SGR_bindAnimTexture, SGRTEX_createObject,
    SGRTEX_updateObject, SGRTEX_getTexture, SGR_hackAllocateReorderBuffer, SGR_hackFreeReorderBuffer, renewVar,
};
// Read afresh at each call. Changing the layer while a scene is up would hand objects made by one
// layer to the functions of another.
const DUVARENDERLAYER *rl = &kRenderLayer;

// Placeholder copies the scene made for models without name variables
// (those files are otherwise the directory's, given back by VFS_release).
enum { OWNED = 512 };
// A null entry is free. The table decides in DUVA_freeScene whether a block goes to MEM_free or
// VFS_release.
void *ownedBlocks[OWNED];

bool isOwned(const void *p) {
    // Free entries are skipped, so a null pointer is not reported as owned.
    for (void *b : ownedBlocks)
        if (b && b == p) return true;
    return false;
}
// Takes the first free entry, reusing those that disown has cleared.
void own(void *p) {
    for (void *&b : ownedBlocks)
        if (!b) {
            b = p;
            return;
        }
}
// Has to happen before the block is freed: a stale entry could match a directory file that later
// lands on the same address, and that file would then go to MEM_free.
void disown(void *p) {
    for (void *&b : ownedBlocks)
        if (b == p) b = nullptr;
}

// ---------------------------------------------------------------------------
// Preparing the image.  check() runs first and reads only; patch() then
// writes, trusting what check() accepted.

struct Preparer {
    uint8_t *image;
    int32_t size;
    // False for the checking pass and true for the writing pass; the same code walks the image
    // both times, so the two passes visit the same fields.
    bool patch;
    DUVARESOLVER resolver;
    uint8_t *claimed;  // one byte per word of the image
    // Maps a string index to its text; indexStrings fills it again on each pass.
    const char **strings;
    int32_t stringCount;
    // Half-open range of offsets covered by the string table. Both are 0 when there are no
    // strings, and then only offset 0 passes string().
    uint32_t strBegin, strEnd;
    const char *error;

    // Until patched, a field declared as a pointer holds an offset or a string index, so its four
    // bytes are copied out rather than read through its declared type.
    uint32_t raw(const void *field) const {
        uint32_t v;
        std::memcpy(&v, field, 4);
        return v;
    }
    void put(void *field, uintptr_t v) const {
        const auto w = static_cast<uint32_t>(v);
        std::memcpy(field, &w, 4);
    }
    // Keeps the first reason only, since later ones may merely follow from it. Returning false
    // lets callers write "return fail(...)".
    bool fail(const char *why) {
        if (!error) error = why;
        return false;
    }
    // A record array: inside the image, aligned, overlapping nothing else.
    bool claim(uint32_t offset, int32_t count, int32_t bytes, const char *what) {
        // Dividing instead of multiplying keeps count * bytes from overflowing below. With size
        // 1000 and records of 104 bytes the limit is 9, so a count of 10 is refused.
        if (count < 0 || count > size / bytes) return fail(what);
        // With no records the offset is not looked at.
        if (count == 0) return true;
        // The offset is compared with size before the subtraction, which would otherwise wrap
        // round. Offset 0 is the header, so it cannot hold records.
        if (offset == 0 || offset % 4 || offset > static_cast<uint32_t>(size) ||
            static_cast<uint32_t>(count * bytes) > static_cast<uint32_t>(size) - offset)
            return fail(what);
        // The first pass has already marked these words; testing the marks again would make each
        // array appear to overlap itself.
        if (patch) return true;
        // Two records of 12 bytes at offset 40 mark words 10 to 15.
        for (uint32_t w = offset / 4; w < (offset + static_cast<uint32_t>(count * bytes)) / 4; ++w) {
            if (claimed[w]) return fail(what);
            claimed[w] = 1;
        }
        return true;
    }
    // A record array field: checked, then its address.
    uint8_t *array(void *field, int32_t count, int32_t bytes, const char *what) {
        const uint32_t offset = raw(field);
        if (!claim(offset, count, bytes, what)) return nullptr;
        if (count == 0) {
            if (patch) put(field, 0);
            return nullptr;
        }
        if (patch) put(field, reinterpret_cast<uintptr_t>(image + offset));
        // In the checking pass the field still holds an offset, so callers reach the records
        // through this return value and not through the field.
        return image + offset;
    }
    // An offset of a string inside the string table (0: none).
    bool string(void *field, const char *what) {
        const uint32_t offset = raw(field);
        // An offset may point into the middle of a string. The table's last byte is a terminator,
        // so text starting at any accepted offset ends inside the table.
        if (offset != 0 && (offset < strBegin || offset >= strEnd)) return fail(what);
        if (patch) put(field, offset ? reinterpret_cast<uintptr_t>(image + offset) : 0);
        return true;
    }
    // A name field: -1, "0", "-1" or a name for the resolver.
    bool name(void *field, const void *zero, const void *minusOne, const char *what, bool callable = false) {
        // -1 means no name. Other values index the string table and have to be below stringCount.
        const auto index = static_cast<int32_t>(raw(field));
        if (index != -1 && (index < 0 || index >= stringCount)) return fail(what);
        if (!patch) {
            // A callback must name code: a name bound to data is refused
            // before anything is patched, never called.
            if (!callable || index < 0 || !resolver) return true;
            const char *s = strings[index];
            if (std::strcmp(s, "0") == 0 || std::strcmp(s, "-1") == 0) return true;
            // A name the resolver does not know passes the check and is patched to null in the
            // second pass, which leaves the callback out.
            const void *v = resolver(s);
            return !v || isCode(v) ? true : fail(what);
        }
        // Index -1 and the string "-1" give the same pointer, "0" gives the zero pointer, and
        // other names give what the resolver returns.
        const void *v = minusOne;
        if (index >= 0) {
            const char *s = strings[index];
            if (std::strcmp(s, "0") == 0) v = zero;
            else if (std::strcmp(s, "-1") == 0) v = minusOne;
            else v = resolver ? resolver(s) : nullptr;
        }
        put(field, reinterpret_cast<uintptr_t>(v));
        return true;
    }
    // For optional fields: no name, "0" and "-1" all become null, which the update and render code
    // tests for before dereferencing.
    bool nullName(void *field, const char *what) { return name(field, nullptr, nullptr, what); }
    bool callbackName(void *field, const char *what) { return name(field, nullptr, nullptr, what, true); }
    // For fields read as numbers: a field with no name points at INTNEGATIVEONE and reads as -1,
    // while "0" reads as 0.
    bool intName(void *field, const char *what) { return name(field, &INTZERO, &INTNEGATIVEONE, what); }
    bool floatName(void *field, const char *what) { return name(field, &FLOATZERO, &FLOATNEGATIVEONE, what); }

    bool nameVars(void *countField, void *arrayField) {
        const auto count = static_cast<int32_t>(raw(countField));
        // The limit is also the size of the argument array in buildName.
        if (count < 0 || count > DUVA_MAXNAMEVARS) return fail("too many name variables");
        auto *vars = reinterpret_cast<DUVANAMEVAR *>(array(arrayField, count, 8, "name variables"));
        if (count && !vars) return false;
        for (int32_t i = 0; i < count; ++i) {
            if (!intName(&vars[i].value, "name variable")) return false;
            // Only a starting value; keepVars replaces it with the variable's real value once the
            // file has been loaded.
            if (patch) vars[i].last = 0;
        }
        return true;
    }

    bool texSet(DUVATEXSET &t) {
        const auto files = static_cast<int32_t>(raw(&t.fileCount)), anims = static_cast<int32_t>(raw(&t.animCount));
        // updateTexobjs collects a set's images in a local array of this size, so a larger count
        // would run past it.
        if (files > DUVA_MAXTEXFILES) return fail("too many texture files");
        if (!string(&t.name, "texture-set name")) return false;
        auto *file = reinterpret_cast<DUVATEXFILE *>(array(&t.files, files, 12, "texture files"));
        if (files > 0 && !file) return false;
        auto *anim = reinterpret_cast<DUVAANIMTEX *>(array(&t.anims, anims, 20, "animated textures"));
        if (anims > 0 && !anim) return false;
        for (int32_t i = 0; i < files; ++i)
            if (!string(&file[i].format, "texture-file name") || !nameVars(&file[i].nameVarCount, &file[i].nameVars))
                return false;
        for (int32_t i = 0; i < anims; ++i) {
            if (!intName(&anim[i].shownPage, "shown page")) return false;
            // Page 0 counts as already shown, so an animated texture whose variable is 0 at load
            // binds nothing until the variable changes.
            if (patch) anim[i].lastShown = 0, anim[i].anim = nullptr, anim[i].changes = 0;
        }
        if (patch) t.texObj = nullptr;
        return true;
    }

    // Checks one model record and what hangs from it; in the writing pass it also clears the
    // fields that hold run-time state.
    bool model(DUVAMODEL &m) {
        const auto group = static_cast<int32_t>(raw(&m.group)), lod = static_cast<int32_t>(raw(&m.lodSlot));
        if (group < 0 || group >= DUVA_MAXGROUPS) return fail("model group");
        if (lod < 0 || lod >= DUVA_LODSLOTS) return fail("level-of-detail slot");
        if (!string(&m.format, "model file name") || !floatName(&m.upper, "lod bound") ||
            !floatName(&m.lower, "lod bound") || !nameVars(&m.nameVarCount, &m.nameVars))
            return false;
        const auto switches = static_cast<int32_t>(raw(&m.switchCount));
        auto *sw = reinterpret_cast<DUVAGEOSWITCH *>(array(&m.switches, switches, 12, "geometry switches"));
        if (switches > 0 && !sw) return false;
        for (int32_t i = 0; i < switches; ++i) {
            if (!string(&sw[i].geometry, "geometry name") || !intName(&sw[i].value, "geometry switch")) return false;
            if (patch) sw[i].last = 0;
        }
        const auto requests = static_cast<int32_t>(raw(&m.requestCount));
        auto *rq = reinterpret_cast<DUVAVARREQUEST *>(array(&m.requests, requests, 8, "variable requests"));
        if (requests > 0 && !rq) return false;
        for (int32_t i = 0; i < requests; ++i)
            if (!string(&rq[i].name, "variable name") || !intName(&rq[i].destination, "variable destination"))
                return false;
        if (!nullName(&m.matrix, "model matrix") || !nullName(&m.enable, "model enable") ||
            !nullName(&m.shadowColour, "shadow colour"))
            return false;
        // The light set is optional and has no count field: a non-zero offset stands for one
        // record, and offset 0 for none, which leaves the field null.
        const uint32_t lightOffset = raw(&m.lightSet);
        auto *ls = reinterpret_cast<DUVALIGHTSET *>(array(&m.lightSet, lightOffset ? 1 : 0, 24, "light set"));
        if (lightOffset && !ls) return false;
        if (ls && (!nullName(&ls->setA, "light set") || !nullName(&ls->setB, "light set") ||
                   !nullName(&ls->weight, "light set")))
            return false;
        if (patch) {
            // The saved values, image and model are whatever the file contained until now. Later
            // code takes a null image or model as "not loaded", so they have to be cleared before
            // loading starts.
            m.lastUpper = m.lastLower = 0.0f;
            m.lastEnable = 0;
            m.image = nullptr;
            m.model = nullptr;
            if (ls) ls->lastA = ls->lastB = 0, ls->lastWeight = 0.0f;
        }
        return true;
    }

    bool slot(DUVASLOT &s) {
        if (!nullName(&s.condition, "slot condition") || !nullName(&s.enable, "slot enable") ||
            !nullName(&s.pose, "slot pose") || !nullName(&s.matrix, "slot matrix") || !intName(&s.kValue, "K value"))
            return false;
        if (!string(&s.name, "slot name")) return false;
        const auto sets = static_cast<int32_t>(raw(&s.texSetCount)), models = static_cast<int32_t>(raw(&s.modelCount));
        // All models of a slot are created on one render object, hence the limit from the render
        // library.
        if (models > SGR_OBJ_MODELS) return fail("too many models in a slot");
        auto *t = reinterpret_cast<DUVATEXSET *>(array(&s.texSets, sets, 24, "texture sets"));
        if (sets > 0 && !t) return false;
        auto *m = reinterpret_cast<DUVAMODEL *>(array(&s.models, models, 84, "model records"));
        if (models > 0 && !m) return false;
        if (!callbackName(&s.setup, "set-up callback") || !callbackName(&s.render, "render callback") ||
            !callbackName(&s.purge, "purge callback") || !nullName(&s.argument, "callback argument"))
            return false;
        for (int32_t i = 0; i < sets; ++i)
            if (!texSet(t[i])) return false;
        for (int32_t i = 0; i < models; ++i)
            if (!model(m[i])) return false;
        // created stays 0 until updateScene makes the slot, so a slot that no update entry names
        // is passed over by updating, rendering and freeing.
        if (patch) s.created = 0, s.lastEnable = 0, s.lastK = 0, s.object = nullptr;
        return true;
    }

    // Walks the table as zero-terminated strings and skips further zeros between them, so an empty
    // string cannot have an index. For "ab", two zeros, "c" and a zero at offset 200, the strings
    // start at 200 and 204 and strEnd is 206.
    bool indexStrings(DUVASCENEHEADER *h) {
        stringCount = static_cast<int32_t>(raw(&h->stringCount));
        if (stringCount < 0 || stringCount > DUVA_MAXSTRINGS) return fail("string count");
        const uint32_t offset = raw(&h->strings);
        strBegin = strEnd = 0;
        // With no strings, -1 is the only name index that name() will take.
        if (stringCount == 0) return true;
        if (offset < sizeof(DUVASCENEHEADER) || offset >= static_cast<uint32_t>(size)) return fail("string table");
        uint32_t p = offset;
        for (int32_t i = 0; i < stringCount; ++i) {
            while (p < static_cast<uint32_t>(size) && image[p] == 0) ++p;
            const void *end = p < static_cast<uint32_t>(size)
                                  ? std::memchr(image + p, 0, static_cast<size_t>(static_cast<uint32_t>(size) - p))
                                  : nullptr;
            // Reached when the image runs out before a string begins or before its terminator.
            if (!end) return fail("string table");
            strings[i] = reinterpret_cast<const char *>(image + p);
            p = static_cast<uint32_t>(static_cast<const uint8_t *>(end) - image) + 1;
        }
        strBegin = offset;
        strEnd = p;
        // The end is rounded up to a whole word: a table from 200 to 206 marks words 50 and 51, so
        // no record can start in the word holding its last bytes.
        if (!patch)
            for (uint32_t w = offset / 4; w < (p + 3) / 4; ++w) {
                if (claimed[w]) return fail("string table");
                claimed[w] = 1;
            }
        if (patch) put(&h->strings, reinterpret_cast<uintptr_t>(image + offset));
        return true;
    }

    // One pass over the image. Strings come first because the later checks need their count and
    // range; the top-level arrays are claimed next, and only then are their records visited.
    // Counts are not rewritten, so both passes read the same ones.
    bool run() {
        auto *h = reinterpret_cast<DUVASCENEHEADER *>(image);
        // Marks the header as taken, so no record array or string table can lie over it.
        if (!patch)
            for (uint32_t w = 0; w < sizeof(DUVASCENEHEADER) / 4; ++w) claimed[w] = 1;
        if (!indexStrings(h)) return false;
        const auto slots = static_cast<int32_t>(raw(&h->slotCount));
        const auto groups = static_cast<int32_t>(raw(&h->groupCount));
        const auto extras = static_cast<int32_t>(raw(&h->extraCount));
        const auto updates = static_cast<int32_t>(raw(&h->updateCount));
        if (groups < 0 || groups > DUVA_MAXGROUPS) return fail("render group count");
        if (slots < 0) return fail("render slot count");
        if (extras < 0) return fail("extra record count");
        if (updates < 0) return fail("update entry count");
        auto *s = reinterpret_cast<DUVASLOT *>(array(&h->slots, slots, 104, "render slots"));
        if (slots > 0 && !s) return false;
        auto *x = reinterpret_cast<DUVAEXTRA *>(array(&h->extras, extras, 20, "extra records"));
        if (extras > 0 && !x) return false;
        auto *u = reinterpret_cast<DUVAUPDATE *>(array(&h->updates, updates, 8, "update entries"));
        if (updates > 0 && !u) return false;
        for (int32_t i = 0; i < slots; ++i)
            if (!slot(s[i])) return false;
        for (int32_t i = 0; i < extras; ++i) {
            for (void *&o : x[i].offsets) {
                const uint32_t offset = raw(&o);
                // These offsets may point anywhere in the image without alignment or overlap
                // checks. One equal to size is accepted and gives the address just past the end.
                if (offset > static_cast<uint32_t>(size)) return fail("extra record");
                if (patch) put(&o, offset ? reinterpret_cast<uintptr_t>(image + offset) : 0);
            }
            if (!intName(&x[i].value, "extra record")) return false;
        }
        for (int32_t i = 0; i < updates; ++i) {
            // The kind decides how value is read: non-zero makes it the name of a callback, and 0
            // makes it a slot index, which stays an index after patching.
            if (raw(&u[i].kind) != 0) {
                if (!callbackName(&u[i].value, "loading callback")) return false;
            } else if (raw(&u[i].value) >= static_cast<uint32_t>(slots)) {
                return fail("update entry");
            } else if (!patch) {
                // A slot named twice would be made twice, and the objects
                // and models of its first making never given back: its
                // first word's claim mark records that it was named.
                uint8_t &mark = claimed[(reinterpret_cast<uint8_t *>(&s[raw(&u[i].value)]) - image) / 4];
                // Claiming the slot array left a 1 in this byte, so a 2 can only come from an
                // earlier update entry.
                if (mark == 2) return fail("update entry naming a slot twice");
                mark = 2;
            }
        }
        return true;
    }
};

// ---------------------------------------------------------------------------
// File names.

// Builds a file name from a format and its name variables: only integer
// conversions, no more than there are variables.  false when the format is
// refused or the name does not fit.
bool buildName(const char *format, int32_t count, const DUVANAMEVAR *vars, char (&out)[DUVA_NAMEBYTES]) {
    if (!format || count < 0 || count > DUVA_MAXNAMEVARS) return false;
    // Without variables the format is the name itself, copied as it stands: a percent sign in it
    // has no special meaning.
    if (count == 0) {
        if (std::strlen(format) >= sizeof out) return false;
        std::strcpy(out, format);
        return true;
    }
    // Each accepted conversion takes exactly one int. A star for the width, a length modifier or a
    // conversion such as %s is refused, because it would read arguments that are not there or of
    // another type.
    int32_t conversions = 0;
    for (const char *p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        // strchr also finds the terminating zero, so the end of the format has to be tested first.
        if (!*p || !std::strchr("diuxXo", *p)) return false;
        // Fewer conversions than variables is allowed; the remaining values are ignored by
        // snprintf.
        if (++conversions > count) return false;
    }
    int a[DUVA_MAXNAMEVARS] = {};
    for (int32_t i = 0; i < count; ++i) a[i] = vars[i].value ? *vars[i].value : 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Passes five values whatever the count, the unused ones being 0. Raising DUVA_MAXNAMEVARS
    // would need more arguments here. The format "car%02d.ord" with the value 7 gives "car07.ord".
    const int n = std::snprintf(out, sizeof out, format, a[0], a[1], a[2], a[3], a[4]);
#pragma GCC diagnostic pop
    // snprintf returns the length the full name would have had, so a result equal to the buffer
    // size already means it was cut short.
    return n >= 0 && n < static_cast<int>(sizeof out);
}

// A variable without an address counts as unchanged, as its value is taken as 0 throughout.
bool varsChanged(int32_t count, const DUVANAMEVAR *vars) {
    for (int32_t i = 0; i < count; ++i)
        if (vars[i].value && *vars[i].value != vars[i].last) return true;
    return false;
}

// Called after an attempt to load, whether or not the file was found, so a missing file is not
// tried again on each update but only when a variable changes.
void keepVars(int32_t count, DUVANAMEVAR *vars) {
    for (int32_t i = 0; i < count; ++i) vars[i].last = vars[i].value ? *vars[i].value : 0;
}

// Looks at the last three characters only and is case-sensitive.
bool isSplit(const char *name) {
    const size_t n = std::strlen(name);
    return n >= 3 && std::strcmp(name + n - 3, "ord") == 0;
}

void couldNotLoad(const char *name) { SGRD_console("DUVA: couldn't load '%s', using dummy geometery\n", name); }

// The companion of a split file: its data after the first word, and that
// word (checked against the model block it describes).
struct Companion {
    void *file = nullptr;
    // Points into file, so it is good only until the callers release that file.
    void *second = nullptr;
    // -1 when there is no companion or its word was refused; the callers then pass the model
    // file's own size.
    int32_t firstWord = -1;
};

Companion fetchCompanion(const char *name, int32_t capacity) {
    Companion c;
    if (!isSplit(name)) return c;
    char other[DUVA_NAMEBYTES];
    // A name too long for the buffer has no companion to find.
    if (std::strlen(name) >= sizeof other) return c;
    std::snprintf(other, sizeof other, "%s", name);
    // Only the last letter differs: "car07.ord" has the companion "car07.orp".
    other[std::strlen(other) - 1] = 'p';
    int32_t size = 0;
    c.file = VFS_get(other, 1, &size);
    if (!c.file) return c;
    if (size < 4) {
        SGRD_console("warning: DUVA: %s is too short\n", other);
        VFS_release(c.file);
        c.file = nullptr;
        return c;
    }
    std::memcpy(&c.firstWord, c.file, 4);
    // The word is used as a size within the model's block, so it has to be positive and no larger
    // than capacity. The data after it is still handed on when the word is refused.
    if (c.firstWord <= 0 || c.firstWord > capacity) {
        SGRD_console("warning: DUVA: %s names a size beyond its model\n", other);
        c.firstWord = -1;
    }
    c.second = static_cast<uint8_t *>(c.file) + 4;
    return c;
}

// The whole placeholder is copied, so bytes has to be at least DUVA_placeholderModelSize.
void *placeholderBlock(const char *tag, int32_t bytes) {
    void *b = MEM_alloc(tag, bytes, 1024);
    if (b) std::memcpy(b, DUVA_placeholderModel, static_cast<size_t>(DUVA_placeholderModelSize));
    return b;
}

// The file a reload copies in: the name, or null for the placeholder.
const char *reloadName;
// Together with reloadName this carries reloadModel's choice to reloadCopy, whose fixed signature
// has no room for it. reloadModel sets both before swapModel.
int32_t reloadCapacity;

// Overwrites the model's block in place. If the named file cannot be read after all, the
// placeholder is copied instead, which fits because loadModel made the block at least that large.
void reloadCopy(void *file, int32_t, const char *) {
    if (reloadName && VFS_getAt(reloadName, 0, file, reloadCapacity)) return;
    if (reloadName) couldNotLoad(reloadName);
    std::memcpy(file, DUVA_placeholderModel, static_cast<size_t>(DUVA_placeholderModelSize));
}

void loadModel(DUVAMODEL &m, DUVASLOT &s) {
    char name[DUVA_NAMEBYTES] = "";
    const bool named = buildName(m.format, m.nameVarCount, m.nameVars, name);
    gnIsCurrentlyLoading = 1;
    int32_t size = 0;
    bool real = false;
    // With a fixed name the model uses the directory's file directly. With name variables it gets
    // a block of its own, since later reloads overwrite that block.
    if (m.nameVarCount == 0) {
        m.image = named ? VFS_get(name, 0, &size) : nullptr;
        real = m.image != nullptr;
        if (!real) {
            couldNotLoad(name);
            size = DUVA_placeholderModelSize;
            m.image = placeholderBlock("missing_geometry", size);
            // Records that this image is a block from MEM_alloc although the model has no name
            // variables, which is what freeing relies on.
            if (m.image) own(m.image);
        }
    } else {
        size = named ? VFS_getSize(name) : -1;
        if (size < 0) size = DUVA_placeholderModelSize;
        // Room for the placeholder whatever the file's size.
        const int32_t block = size > DUVA_placeholderModelSize ? size : DUVA_placeholderModelSize;
        m.image = MEM_alloc(named ? name : "missing_geometry", block, 1024);
        // The read itself can fail even when a size was found; the same block then takes the
        // placeholder.
        if (m.image && named && VFS_getAt(name, 0, m.image, size)) {
            real = true;
        } else if (m.image) {
            couldNotLoad(name);
            size = DUVA_placeholderModelSize;
            std::memcpy(m.image, DUVA_placeholderModel, static_cast<size_t>(size));
        }
    }
    if (!m.image) {
        SGRD_console("warning: DUVA: no memory for model '%s'\n", name);
        // Leaves both image and model null, so later updates neither reload this model nor set
        // anything on it.
        return;
    }
    // A placeholder has no companion, even if one exists under the name that failed.
    Companion c = real ? fetchCompanion(name, size) : Companion{};
    int32_t passed = size;
    // Only models with name variables take the size from the companion's first word; the full file
    // size still goes along as the last argument.
    if (c.file && m.nameVarCount > 0 && c.firstWord > 0) passed = c.firstWord;
    m.model = rl->createModel(s.object, m.lodSlot, m.group, m.image, passed, c.second, name, size);
    // Has to wait until createModel returns, because c.second points into this file.
    if (c.file) VFS_release(c.file);
    keepVars(m.nameVarCount, m.nameVars);
}

// Reloads the model's file in place; true when the render layer swapped it.
bool reloadModel(DUVAMODEL &m, DUVASLOT &s) {
    char name[DUVA_NAMEBYTES] = "";
    const bool named = buildName(m.format, m.nameVarCount, m.nameVars, name);
    // The limit is the size of the block allocated at load, not that of the file now in it, so a
    // larger file fits as long as it stays within the first one's block.
    const int32_t capacity = MEM_size(m.image);
    int32_t size = named ? VFS_getSize(name) : -1;
    reloadName = named ? name : nullptr;
    // The block cannot grow in place, so a file that is too large is replaced by the placeholder.
    // With a block of 40000 bytes, a file of 50000 is turned away and one of 30000 is read.
    if (size > capacity) {
        SGRD_console("warning: DUVA: '%s' does not fit the block of the model it replaces\n", name);
        reloadName = nullptr;
    }
    if (!reloadName || size < 0) {
        if (reloadName) couldNotLoad(name);
        reloadName = nullptr;
        size = DUVA_placeholderModelSize;
    }
    reloadCapacity = size;
    Companion c = reloadName ? fetchCompanion(name, size) : Companion{};
    const int32_t passed = c.file && c.firstWord > 0 ? c.firstWord : size;
    // reloadCopy is handed over rather than called here, so the old contents stay until swapModel
    // asks for the copy. Without a model nothing is copied and the result is false.
    const bool swapped = m.model && rl->swapModel(s.object, m.model, m.image, passed, c.second, name, reloadCopy);
    if (c.file) VFS_release(c.file);
    reloadName = nullptr;
    keepVars(m.nameVarCount, m.nameVars);
    return swapped;
}

// The variable requests' iterators: made at load, filled again over the
// reloaded file (same records) after a reload.
void handVars(DUVAMODEL &m, bool full) {
    for (int32_t i = 0; i < m.requestCount; ++i) {
        const char *name = m.requests[i].name ? m.requests[i].name : "";
        int32_t *d = m.requests[i].destination;
        // The constants stand for "nowhere": never written.
        const bool somewhere = d && d != &INTZERO && d != &INTNEGATIVEONE;
        if (full) {
            // At load an iterator is made for every request, even one with no destination. At a
            // reload the word at the destination is passed back to renewVar, so the program has to
            // leave that word alone in between.
            const int32_t v = rl->createVar(m.model, name);
            if (somewhere) *d = v;
        } else if (somewhere) {
            *d = rl->renewVar(*d, m.model, name);
        }
    }
}

// true when the model's file was reloaded in place.
bool updateModel(DUVAMODEL &m, DUVASLOT &s, bool full, bool quick) {
    if (full) loadModel(m, s);
    // A reloaded file comes in as its writer left it: every geometry on and
    // nothing of what the scene set on the model, so the light set, the
    // geometry switches, the shadow-receiving render state and the
    // variable iterators are handed to it again as at load.
    bool fresh = full;
    // A quick update does not look at name variables; a change waits for the next ordinary update,
    // because the old values are kept until then.
    if (!full && !quick && m.nameVarCount > 0 && m.image && varsChanged(m.nameVarCount, m.nameVars))
        fresh = reloadModel(m, s);
    const bool reloaded = fresh && !full;
    // True for a model that could not be created: there is nothing to set values on.
    if (!m.model) return reloaded;
    if (DUVALIGHTSET *l = m.lightSet) {
        const int32_t a = l->setA ? *l->setA : 0, b = l->setB ? *l->setB : 0;
        const float w = l->weight ? *l->weight : 0.0f;
        // Sent only when a value differs from the last one sent or the file is new. The float is
        // compared exactly, so the smallest change counts.
        if (fresh || a != l->lastA || b != l->lastB || w != l->lastWeight) {
            rl->setModelLightset(m.model, a, b, w);
            l->lastA = a, l->lastB = b, l->lastWeight = w;
        }
    }
    if (m.enable && (full || *m.enable != m.lastEnable)) {
        rl->enableModel(m.model, *m.enable);
        m.lastEnable = *m.enable;
    }
    for (int32_t i = 0; i < m.switchCount; ++i) {
        DUVAGEOSWITCH &g = m.switches[i];
        const int32_t v = g.value ? *g.value : 0;
        // fresh forces even unchanged switches through: a switch at 0 before a reload has to be
        // set to 0 again, as the new file comes in with that geometry on.
        if (fresh || v != g.last) {
            rl->enableModelGeo(m.model, g.geometry ? g.geometry : "", v);
            g.last = v;
        }
    }
    // A quick update ends here, having covered the light set, the enable flag and the geometry
    // switches but not the level-of-detail range.
    if (quick) return reloaded;
    const float up = m.upper ? *m.upper : 0.0f, low = m.lower ? *m.lower : 0.0f;
    if (full || up != m.lastUpper || low != m.lastLower) {
        rl->setModelLodRange(m.model, up, low);
        m.lastUpper = up, m.lastLower = low;
    }
    if (!full) {
        if (reloaded) {
            handVars(m, false);
            if (m.shadowColour) rl->enableModelShadowed(m.model, m.shadowColour);
        }
        return reloaded;
    }
    rl->setModelMatrix(m.model, m.matrix);
    handVars(m, true);
    if (m.shadowColour) rl->enableModelShadowed(m.model, m.shadowColour);
    // The first load is not reported as a reload: no animated texture has an earlier page to
    // restore yet.
    return false;
}

// Texture files found damaged while the scene is up: each is named once
// and never handed to the texture builder.
enum { DAMAGEDTEXFILES = 32 };
// Files are recognised by the address of their image, which holds only while the scene is up;
// DUVA_freeScene empties the list.
const void *sDamagedTexFiles[DAMAGEDTEXFILES];
int32_t sNumDamagedTexFiles;

// A file that says it is a shape file is checked here, where its name is
// known; the texture builder checks every file again, without names.
bool textureFileReadable(const void *image, int32_t size, const char *name) {
    for (int32_t i = 0; i < sNumDamagedTexFiles; ++i)
        if (sDamagedTexFiles[i] == image) return false;
    const auto *b = static_cast<const uint8_t *>(image);
    // Puts the first byte highest, whatever the machine's byte order. A file under four bytes
    // gives 0.
    const uint32_t magic = size >= 4 ? uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3] : 0;
    // Files with any other first word are let through unexamined here.
    if ((magic != SHAPE_MAGIC_S && magic != SHAPE_MAGIC_E) || SHAPE_validate(image, size, name)) return true;
    SGRD_console("warning: DUVA: texture file %s is damaged, not used\n", name);
    // When the list is full the file is still refused, but it will be checked and reported again
    // next time.
    if (sNumDamagedTexFiles < DAMAGEDTEXFILES) sDamagedTexFiles[sNumDamagedTexFiles++] = image;
    return false;
}

void updateTexobjs(DUVASLOT &s, bool full) {
    for (int32_t t = 0; t < s.texSetCount; ++t) {
        DUVATEXSET &set = s.texSets[t];
        void *images[DUVA_MAXTEXFILES];
        int32_t count = 0;
        bool any = false;
        for (int32_t i = 0; i < set.fileCount; ++i) {
            DUVATEXFILE &f = set.files[i];
            // An ordinary update fetches only the files whose variables changed, so the texture
            // object may be given fewer images than the set has files.
            if (!full && !varsChanged(f.nameVarCount, f.nameVars)) continue;
            // Set before the file is fetched, so a file that fails still gets its variables
            // recorded below.
            any = true;
            char name[DUVA_NAMEBYTES];
            if (!f.format || !buildName(f.format, f.nameVarCount, f.nameVars, name)) continue;
            gnIsCurrentlyLoading = 1;
            int32_t size = 0;
            void *image = VFS_get(name, 1, &size);
            if (image && size > 0 && textureFileReadable(image, size, name)) images[count++] = image;
            else if (image) VFS_release(image);
        }
        if (!any) continue;
        if (full) set.texObj = rl->texCreateObject(set.name ? set.name : "", count, images);
        else if (set.texObj) rl->texUpdateObject(set.texObj, count, images);
        if (set.texObj) rl->bindTextureObject(s.object, set.texObj);
        for (int32_t i = 0; i < set.fileCount; ++i) keepVars(set.files[i].nameVarCount, set.files[i].nameVars);
        // The images have to stay until the texture object has been created or updated from them.
        for (int32_t i = 0; i < count; ++i) VFS_release(images[i]);
    }
}

// After a reload of one of the slot's files an animated texture that swaps
// its pages into a texture record shows its page again (its record may have
// been the old file's); pages bound by id the render layer binds again.
void updateTextureAnimations(DUVASLOT &s, bool reloaded) {
    for (int32_t t = 0; t < s.texSetCount; ++t) {
        DUVATEXSET &set = s.texSets[t];
        for (int32_t i = 0; i < set.animCount; ++i) {
            DUVAANIMTEX &a = set.anims[i];
            const int32_t shown = a.shownPage ? *a.shownPage : 0;
            // An unchanged page is skipped, except after a reload when the texture swaps pages
            // through an animation record.
            if (shown == a.lastShown && !(reloaded && a.anim)) continue;
            SGR_Texture *page = set.texObj ? rl->texGetTexture(set.texObj, static_cast<uint32_t>(shown)) : nullptr;
            if (shown == a.lastShown) {
                if (page) rl->bindAnimTexture(a.anim, page);
                continue;
            }
            // The first two changes bind the page by id; the third creates the animation record.
            // For pages 0, 1, 2, 3, showing 1 and 2 uses bindTexture and showing 3 uses
            // bindAnimTexture. If the record cannot be made, binding by id goes on and the next
            // change tries again.
            if (a.changes >= 2 && !a.anim) a.anim = rl->createAnimTexture(s.object, a.targetPage);
            if (page) {
                if (a.anim) rl->bindAnimTexture(a.anim, page);
                else rl->bindTexture(s.object, a.targetPage, page);
            }
            // Recorded even when the page was not found, so the search is repeated only at the
            // next change.
            a.lastShown = shown;
            ++a.changes;
        }
    }
}

// Walks the update entries in the scene's order, so a loading callback runs between the slots
// listed around it. full makes everything at load; afterwards only changed values are sent, and
// quick narrows that further.
void updateScene(DUVASCENEHEADER *scene, bool full, bool quick) {
    for (int32_t e = 0; e < scene->updateCount; ++e) {
        const DUVAUPDATE &u = scene->updates[e];
        if (u.kind != 0) {
            if (full && u.value) {
                reinterpret_cast<DUVALOADCALLBACK>(u.value)();
                VFS_update();
            }
            continue;
        }
        DUVASLOT &s = scene->slots[u.value];
        if (full) {
            // Tested at load only. A slot left out here stays out for the scene's life, even if
            // the condition variable changes later.
            if (s.condition && *s.condition != s.conditionValue) {
                s.created = 0;
                continue;
            }
            s.object = rl->createObject(s.name ? s.name : "");
            if (!s.object) {
                SGRD_console("warning: DUVA: no render object for slot '%s'\n", s.name ? s.name : "");
                continue;
            }
            s.created = 1;
            if (s.sphereFlag) rl->setObjectBSphere(s.object, &s.sphereCenter, s.sphereRadius);
            rl->setObjectPose(s.object, s.pose);
            rl->setObjectModelMatrix(s.object, s.matrix);
        }
        if (!s.created) continue;
        if (s.enable && (full || (!quick && *s.enable != s.lastEnable))) {
            rl->enableObject(s.object, *s.enable);
            s.lastEnable = *s.enable;
        }
        if (full || !quick) updateTexobjs(s, full);
        bool reloaded = false;
        // updateModel stands first in the "or" on purpose: the other way round, one reloaded model
        // would keep the rest of the slot's models from being updated.
        for (int32_t i = 0; i < s.modelCount; ++i) reloaded = updateModel(s.models[i], s, full, quick) || reloaded;
        // Comes after the textures, whose objects supply the pages, and after the models, which
        // decide whether a reload happened.
        updateTextureAnimations(s, reloaded);
        if (s.kValue && (full || *s.kValue != s.lastK)) {
            for (int32_t i = 0; i < s.modelCount; ++i)
                if (s.models[i].model) rl->setModelKValue(s.models[i].model, *s.kValue);
            s.lastK = *s.kValue;
        }
        if (full) {
            for (int32_t i = 0; i < s.modelCount; ++i)
                if (s.models[i].model) rl->setModelMaxLevelUploaded(s.models[i].model, s.models[i].mipLevel);
            // Runs last, when the object has its textures, models and settings in place.
            if (s.setup) s.setup(s.object, s.argument);
        }
    }
    gnIsCurrentlyLoading = 0;
}

// Sorts the created slots into the draw list by render group, first in a temporary block of the
// largest possible size and then in one of the exact size.
void optimiseScene(DUVASCENEHEADER *scene) {
    const int32_t groups = scene->groupCount, slots = scene->slotCount;
    // An upper bound. With 3 groups and 10 slots it gives 53, while at most 43 are written: 3
    // group markers, 10 callbacks and 30 object entries.
    const int32_t potential = (groups + 2) * slots + groups;
    auto *temp = potential > 0 ? static_cast<DUVARENDERSLOT *>(
                                     MEM_alloc("Temp DUVA Render Slots", potential * sizeof(DUVARENDERSLOT), 256))
                               : nullptr;
    int32_t n = 0;
    if (temp)
        for (int32_t g = 0; g < groups; ++g) {
            // Written for empty groups too; it tells DUVA_renderScene which group the following
            // entries belong to.
            temp[n++] = {static_cast<uintptr_t>(g), 2};
            for (int32_t i = 0; i < slots; ++i) {
                DUVASLOT &s = scene->slots[i];
                if (!s.created) continue;
                // A slot's callback belongs to a single group and comes ahead of the slot's own
                // object there.
                if (s.render && s.renderGroup == g) temp[n++] = {reinterpret_cast<uintptr_t>(&s), 1};
                for (int32_t m = 0; m < s.modelCount; ++m)
                    if (s.models[m].group == g) {
                        temp[n++] = {reinterpret_cast<uintptr_t>(&s), 0};
                        // One entry per slot and group is enough, however many of its models share
                        // the group, because renderObject is called with the group.
                        break;
                    }
            }
        }
    sRenderSlots = n ? static_cast<DUVARENDERSLOT *>(MEM_alloc("DUVA Render Slots", n * sizeof(DUVARENDERSLOT), 0))
                     : nullptr;
    if (sRenderSlots) std::memcpy(sRenderSlots, temp, static_cast<size_t>(n) * sizeof(DUVARENDERSLOT));
    sNumRenderSlots = sRenderSlots ? n : 0;
    SGRD_console("DUVA: allocated %d render slots out of a potential %d\n", static_cast<int>(sNumRenderSlots),
                 static_cast<int>(potential));
    if (temp) MEM_free(temp);
    for (int32_t i = 0; i < slots; ++i)
        if (scene->slots[i].created) rl->optimiseObject(scene->slots[i].object);
    // Pairs with allocateReorderBuffer in DUVA_loadScene, so the buffer exists only while a scene
    // is being loaded and optimised.
    rl->freeReorderBuffer();
}

}  // namespace

void DUVA_setRenderLayer(const DUVARENDERLAYER *layer) { rl = layer ? layer : &kRenderLayer; }

// Returns the image itself, patched in place, so the caller's buffer has to outlive the scene. A
// patched image holds addresses where offsets stood and cannot be loaded a second time.
DUVASCENEHEADER *DUVA_loadScene(void *image, int32_t size, DUVARESOLVER resolver) {
    if (!image) {
        CALLLOG_add("DUVA_loadScene(null)");
        return nullptr;
    }
    CALLLOG_add("DUVA_loadScene");
    // The header has to fit before its fields are read, and a word-aligned start is what makes
    // aligned offsets into aligned addresses.
    if (size < static_cast<int32_t>(sizeof(DUVASCENEHEADER)) || reinterpret_cast<uintptr_t>(image) % 4) {
        SGRD_console("warning: DUVA: the scene is too short\n");
        return nullptr;
    }
    Preparer p{static_cast<uint8_t *>(image), size, false, resolver, nullptr, nullptr, 0, 0, 0, nullptr};
    // One byte per word, rounded up: 1001 bytes need 251 marks.
    p.claimed = static_cast<uint8_t *>(MEM_alloc("DUVA scene check", (size + 3) / 4, 256));
    p.strings = static_cast<const char **>(MEM_alloc("DUVA strings", DUVA_MAXSTRINGS * sizeof(char *), 256));
    bool ok = p.claimed && p.strings;
    if (ok) {
        std::memset(p.claimed, 0, static_cast<size_t>((size + 3) / 4));
        // The checking pass has to accept the whole image before the writing pass starts, so an
        // image refused there is left unchanged.
        ok = p.run();
        if (ok) {
            p.patch = true;
            ok = p.run();
        }
    }
    if (p.claimed) MEM_free(p.claimed);
    if (p.strings) MEM_free(p.strings);
    if (!ok) {
        SGRD_console("warning: DUVA: scene refused: bad %s\n", p.error ? p.error : "memory");
        return nullptr;
    }
    auto *scene = static_cast<DUVASCENEHEADER *>(image);
    scene->loaded = 1;
    if (sRenderSlots) {
        // One scene at a time: the list of a scene never freed goes.
        SGRD_console("warning: DUVA: a scene is loaded over one never freed\n");
        MEM_free(sRenderSlots);
        sRenderSlots = nullptr;
        sNumRenderSlots = 0;
    }
    // The order matters: the buffer has to exist before models are made, and optimiseScene, which
    // gives it back, needs the slots already created.
    rl->allocateReorderBuffer();
    updateScene(scene, true, false);
    optimiseScene(scene);
    SGRD_console("DUVA: initialized scene\n");
    return scene;
}

void DUVA_updateScene(DUVASCENEHEADER *scene) {
    CALLLOG_tally("DUVA_updateScene");
    if (scene) updateScene(scene, false, false);
}

void DUVA_quickUpdateScene(DUVASCENEHEADER *scene) {
    CALLLOG_tally("DUVA_quickUpdateScene");
    if (scene) updateScene(scene, false, true);
}

// Works out the level of detail for all visible objects first, then walks the draw list, which
// belongs to the scene loaded last.
void DUVA_renderScene(DUVASCENEHEADER *scene) {
    CALLLOG_tally("DUVA_renderScene");
    if (!scene) return;
    for (int32_t i = 0; i < scene->slotCount; ++i) {
        DUVASLOT &s = scene->slots[i];
        if (s.created && (!s.enable || *s.enable)) rl->calcObjectLOD(s.object);
    }
    int32_t group = 0;
    for (int32_t i = 0; i < sNumRenderSlots; ++i) {
        const DUVARENDERSLOT &r = sRenderSlots[i];
        if (r.type == 2) {
            group = static_cast<int32_t>(r.value);
            continue;
        }
        auto *s = reinterpret_cast<DUVASLOT *>(r.value);
        // The enable variable is read straight from the program, so a slot switched off since the
        // last update is already left out, callback included.
        if (s->enable && *s->enable == 0) continue;
        if (r.type == 0) rl->renderObject(s->object, group);
        else if (s->render) s->render(s->object, s->argument);
    }
}

void DUVA_freeScene(DUVASCENEHEADER *scene) {
    CALLLOG_add("DUVA_freeScene");
    if (!scene) return;
    for (int32_t i = 0; i < scene->slotCount; ++i) {
        DUVASLOT &s = scene->slots[i];
        if (!s.created) continue;
        // Called while the object and its models still exist, so the callback can use them.
        if (s.purge) s.purge(s.object, s.argument);
        for (int32_t k = 0; k < s.modelCount; ++k) {
            DUVAMODEL &m = s.models[k];
            if (!m.image) continue;
            // The loader over the file goes first: what it built in place
            // in the file is released while the file is still there.
            SGR_releaseFile(m.image);
            // Blocks made for models with name variables and recorded placeholders came from
            // MEM_alloc; other images belong to the file directory and go back to it.
            if (m.nameVarCount > 0 || isOwned(m.image)) {
                disown(m.image);
                MEM_free(m.image);
            } else {
                VFS_release(m.image);
            }
            m.image = nullptr;
        }
        // Takes the slot out of later updates and renders, and keeps a second call from purging it
        // again.
        s.created = 0;
    }
    if (sRenderSlots) MEM_free(sRenderSlots);
    sRenderSlots = nullptr;
    sNumRenderSlots = 0;
    // Once the files are released, a new file may occupy a listed address and would be taken for
    // the damaged one.
    sNumDamagedTexFiles = 0;
    SGRD_console("DUVA: purged scene\n");
}

int32_t DUVA_isCurrentlyLoading() { return gnIsCurrentlyLoading; }

// Gives 0 on each call, so the difference between two readings is 0 too.
int32_t SGSMPROFILE_getTimer() { return 0; }
