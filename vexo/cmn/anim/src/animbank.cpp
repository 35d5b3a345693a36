// Animation banks, attribute blocks and the records' attributes.
#include <cstring>

#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace VEXOAnim {
bool FnAnim::gReverseDeltaSumEnabled = true;

AttributeBlock *AnimMemoryMap::GetAttributes() const {
    if (type != AnimTypeId::FnCompoundChannel) return nullptr;
    uint32_t word;
    memcpy(&word, reinterpret_cast<const uint8_t *>(this) + 4, 4);
    return reinterpret_cast<AttributeBlock *>(static_cast<uintptr_t>(word));
}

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
    if (entry->size < 5) {
        memcpy(values, &entry->value, 4);
        return true;
    }
    return copyData(*this, id, values);
}

void AnimBank::Constructor(void *bank, VEXO::DynamicLoader &) {
    auto self = static_cast<AnimBank *>(bank);
    for (int i = self->count - 1; i >= 0; --i) MemoryPoolManager::InitAnimMemoryMap(self->anims[i]);
}

void AnimBank::Destructor(void *) {}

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
