// Animation banks, attribute blocks and the records' attributes.
#include <cstring>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/compound.h"
#include "vexo/include/cmn/vexo/anim/rawpose.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"

namespace VEXOAnim {
// Checks animation banks as the dynamic loader constructs them, prepares their records, and finds
// animations by name and attributes by id. AnimBank::Constructor reads a bank only as far as its
// bytes are shown to lie inside the loaded object, and hands records to MemoryPoolManager once the
// whole bank has passed. Both lookups are binary searches, so names and attribute entries must be
// stored in ascending order. Addresses in attribute words and entries are 32-bit and are widened
// through uintptr_t.
bool FnAnim::gReverseDeltaSumEnabled = true;

AttributeBlock *AnimMemoryMap::GetAttributes() const {
    if (type != AnimTypeId::FnCompoundChannel) return nullptr;
    uint32_t word;
    memcpy(&word, reinterpret_cast<const uint8_t *>(this) + 4, 4);
    return reinterpret_cast<AttributeBlock *>(static_cast<uintptr_t>(word));
}

// Entries must ascend by id. With a count of 0, hi starts at -1, the loop is skipped and the
// result is null.
AttributeBlock::Entry *AttributeBlock::FindAttribute(AttributeId id) {
    int lo = 0, hi = static_cast<int>(count) - 1;
    Entry *entries = Entries();
    while (lo <= hi) {
        int mid = (lo + hi) >> 1;
        if (entries[mid].id == id) return &entries[mid];
        if (entries[mid].id < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

// Gives the address held in the entry, with no copy. When the id is absent, value keeps what it
// had.
bool AttributeBlock::GetAttribute(AttributeId id, void *&value) {
    Entry *entry = FindAttribute(id);
    if (!entry) return false;
    value = reinterpret_cast<void *>(static_cast<uintptr_t>(entry->value));
    return true;
}

namespace {
bool copyData(AttributeBlock &block, AttributeId id, void *out) {
    AttributeBlock::Entry *entry = block.FindAttribute(id);
    if (!entry) return false;
    // Here entry->value is an address, and the entry's own size, not the type of out, sets how
    // many bytes are copied.
    memcpy(out, reinterpret_cast<const void *>(static_cast<uintptr_t>(entry->value)), entry->size);
    return true;
}
}  // namespace

bool AttributeBlock::GetAttribute(AttributeId id, COORD3 &value) { return copyData(*this, id, &value); }
bool AttributeBlock::GetAttribute(AttributeId id, COORD4 &value) { return copyData(*this, id, &value); }
bool AttributeBlock::GetAttribute(AttributeId id, COORD3 *value) { return copyData(*this, id, value); }
bool AttributeBlock::GetAttribute(AttributeId id, COORD4 *value) { return copyData(*this, id, value); }

bool AttributeBlock::GetAttribute(AttributeId id, float *values) {
    Entry *entry = FindAttribute(id);
    if (!entry) return false;
    // Values of up to 4 bytes sit in the entry word itself; larger ones are reached through it. A
    // size of 4 copies the word as one float, while 12 treats it as the address of three.
    if (entry->size < 5) {
        memcpy(values, &entry->value, 4);
        return true;
    }
    return copyData(*this, id, values);
}

namespace {
// Whether bytes at at lie inside the loaded object, on a 4-byte boundary.
bool inObject(const VEXO::DynamicLoader &loader, const void *at, uint64_t bytes) {
    unsigned int room = loader.BytesFrom(at);
    return reinterpret_cast<uintptr_t>(at) % 4 == 0 && room > 0 && bytes <= room;
}

// What preparing a record and finding its attributes read: the header and
// attribute word, a compound's channel list (of channels, not compounds)
// and a raw pose's two signatures.
bool recordInObject(const VEXO::DynamicLoader &loader, const AnimMemoryMap *record, bool channel) {
    // The range test must come first, because type may be read only once the record's bytes are
    // known to be inside.
    if (!inObject(loader, record, channel ? sizeof *record : 8) || record->type >= AnimTypeId::Count) return false;
    if (record->type == AnimTypeId::FnRawPoseChannel) {
        auto *raw = static_cast<const RawPoseChannel *>(record);
        // The fixed part is checked before signatureWords is read from it. The second test adds 8
        // bytes per word, one 4-byte word for each signature: 3 words need 24 bytes more.
        return inObject(loader, raw, sizeof *raw) && inObject(loader, raw, sizeof *raw + 8 * uint64_t{raw->signatureWords});
    }
    if (record->type != AnimTypeId::FnCompoundChannel) return true;
    auto *compound = reinterpret_cast<const CompoundChannel *>(record);
    // Refusing a compound as a channel keeps the recursion one level deep, even if a channel list
    // points back at its own record.
    if (channel || !inObject(loader, compound, sizeof *compound + 4 * uint64_t{compound->count})) return false;
    for (int i = 0; i < compound->count; ++i)
        if (!recordInObject(loader, compound->Channel(i), true)) return false;
    return true;
}

bool nameInObject(const VEXO::DynamicLoader &loader, const char *name) {
    unsigned int room = loader.BytesFrom(name);
    // The terminator must come before the object's end, so the strcmp in GetAnimIndex stays inside
    // it.
    return room > 0 && memchr(name, 0, room) != nullptr;
}

bool bankInObject(const VEXO::DynamicLoader &loader, const AnimBank &bank) {
    // A negative count would otherwise skip both the array test and the loop, and pass.
    if (bank.count < 0) return false;
    // Widened before multiplying: in 32 bits, 0x40000000 * 4 would wrap to 0 and fit anywhere.
    uint64_t arrays = 4 * uint64_t(bank.count);
    if (bank.count > 0 && (!inObject(loader, bank.anims, arrays) || !inObject(loader, bank.names, arrays))) return false;
    for (int i = 0; i < bank.count; ++i)
        if (!recordInObject(loader, bank.anims[i], false) || !nameInObject(loader, bank.names[i])) return false;
    return true;
}
}  // namespace

// A bank that does not lie inside its object is left empty, nothing bound.
void AnimBank::Constructor(void *bank, VEXO::DynamicLoader &loader) {
    auto self = static_cast<AnimBank *>(bank);
    bool header = inObject(loader, self, sizeof *self);
    if (!header || !bankInObject(loader, *self)) {
        VEXO::PrintMessage(0, "VEXOAnim: an animation bank holds a record outside its object; it is left empty.\n");
        // The count is written only if the header itself lies inside the object. At 0,
        // GetAnimIndex finds nothing.
        if (header) self->count = 0;
        return;
    }
    for (int i = self->count - 1; i >= 0; --i) MemoryPoolManager::InitAnimMemoryMap(self->anims[i]);
}

void AnimBank::Destructor(void *) {}

// Relies on names being in strcmp order. Returns -1 for an unknown name or an empty bank.
int AnimBank::GetAnimIndex(const char *name) const {
    int lo = 0, hi = count - 1;
    while (lo <= hi) {
        int mid = (lo + hi) >> 1;
        int order = strcmp(name, names[mid]);
        if (order == 0) return mid;
        if (order > 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

AttributeBlock *AnimBank::GetAttributes(int i) const {
    uint32_t word;
    memcpy(&word, reinterpret_cast<const uint8_t *>(anims[i]) + 4, 4);
    return reinterpret_cast<AttributeBlock *>(static_cast<uintptr_t>(word));
}

FnAnim *AnimBank::NewFnAnim(int i) const { return NewFnAnim(anims[i]); }

// The object is a compound channel whatever the record's type, with the record attached
// afterwards. Null means the pool had no block for it.
FnAnim *AnimBank::NewFnAnim(AnimMemoryMap *record) {
    FnAnim *anim = MemoryPoolManager::NewFnAnim(AnimTypeId::FnCompoundChannel);
    if (anim) static_cast<FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(record);
    return anim;
}

AnimMemoryMap *FnDefaultAnimBank::GetAnim(const char *name) {
    int i = mpBank->GetAnimIndex(name);
    return i < 0 ? nullptr : mpBank->anims[i];
}
}  // namespace VEXOAnim
