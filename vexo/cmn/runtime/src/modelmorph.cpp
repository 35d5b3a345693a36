// Model morphs: weighted targets added onto a model's morphable values, and
// the unmorphed values put back.
//
// Morph variable groups (the model's field at 184): one unread word, then
// groups of (name, count, count Variable records sorted by the address of
// their name), ended by a null name.  A morph target is (group name, entry
// count, entries); an entry (weight index, block count, blocks); a block
// four words (header: bits 0-27 data bytes, 28-29 component type, 30-31
// components per element with 0 meaning 4; element count; byte offset in
// each destination element; key, the address of the variable's name) and
// its data padded to whole words.
#include <cstring>

#include "vexo/include/cmn/vexo/model.h"

namespace VEXO {
namespace {
using Variable = Model::Variable;

enum : uint32_t { TYPE_F32 = 0, TYPE_U8 = 1, TYPE_S16 = 2, TYPE_NONE = 3 };

template <typename T>
T *at(uint32_t address) {
    return reinterpret_cast<T *>(static_cast<uintptr_t>(address));
}
uint32_t address(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

struct Group {
    const char *name;
    uint32_t count;
    Variable *variables;
};

// The group after g (a group is two words and its records).
const uint32_t *nextGroup(const uint32_t *g) { return g + 2 + g[1] * (sizeof(Variable) / 4); }

bool findGroup(const uint32_t *groups, const char *name, Group &out) {
    if (!groups) return false;
    for (const uint32_t *g = groups + 1; g[0]; g = nextGroup(g)) {
        if (std::strcmp(at<const char>(g[0]), name) == 0) {
            out = {at<const char>(g[0]), g[1], reinterpret_cast<Variable *>(const_cast<uint32_t *>(g + 2))};
            return true;
        }
    }
    return false;
}

uint32_t blockWords(const uint32_t *block) { return 4 + (((block[0] & 0x0FFFFFFFu) + 3) / 4); }

void addBlock(const uint32_t *block, const Variable &v, int32_t variation, float w) {
    const uint32_t header = block[0], elements = block[1], offset = block[2];
    const uint32_t bytes = header & 0x0FFFFFFFu, type = (header >> 28) & 3u;
    const uint32_t components = (header >> 30) ? (header >> 30) : 4u;
    const uint32_t sourceStride = bytes / elements;
    const int32_t step = static_cast<int16_t>(v.mFlags) >> 1;
    uint8_t *dst = v.mpData + static_cast<ptrdiff_t>(v.mStride) * variation + offset;
    const uint8_t *src = reinterpret_cast<const uint8_t *>(block + 4);
    for (uint32_t e = 0; e < elements; ++e, dst += step, src += sourceStride) {
        for (uint32_t c = 0; c < components; ++c) {
            if (type == TYPE_F32) {
                float d, s;
                std::memcpy(&d, dst + 4 * c, 4);
                std::memcpy(&s, src + 4 * c, 4);
                d += s * w;
                std::memcpy(dst + 4 * c, &d, 4);
            } else if (type == TYPE_U8) {
                dst[c] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(dst[c]) + src[c] * w));
            } else {
                int16_t d, s;
                std::memcpy(&d, dst + 2 * c, 2);
                std::memcpy(&s, src + 2 * c, 2);
                d = static_cast<int16_t>(static_cast<int32_t>(static_cast<float>(d) + s * w));
                std::memcpy(dst + 2 * c, &d, 2);
            }
        }
    }
}
}  // namespace

void Model::Variable::CopyData(void *dst, void *src, int n) {
    if (n > 0) std::memmove(dst, src, static_cast<size_t>(n));
}

static bool hasPrefix(const Model::Variable &v, const char *prefix) {
    return std::strncmp(v.mpName, prefix, std::strlen(prefix)) == 0;
}

Model::Variable *Model::VariableTable::find_first(const char *prefix) const {
    for (int32_t i = 0; i < mCount; ++i)
        if (hasPrefix(mpVariables[i], prefix)) return mpVariables + i;
    return mpVariables + (mCount > 0 ? mCount : 0);
}

Model::Variable *Model::VariableTable::find_end(const char *prefix) const {
    for (int32_t i = mCount - 1; i >= 0; --i)
        if (hasPrefix(mpVariables[i], prefix)) return mpVariables + i + 1;
    return mpVariables + (mCount > 0 ? mCount : 0);
}

void Model::MorphModel() {
    if (!mpMorph || !mpMorph->mTargetCount) return;
    const uint32_t *t = mpMorph->Targets();
    for (uint32_t target = 0; target < mpMorph->mTargetCount; ++target) {
        Group group;
        const bool found = findGroup(mpMorphGroups, at<const char>(t[0]), group);
        const uint32_t entries = t[1];
        const uint32_t *e = t + 2;
        uint32_t position = 0;  // where the previous block's search stopped
        for (uint32_t entry = 0; entry < entries; ++entry) {
            const float w = mpMorph->GetWeight(e[0]);
            const uint32_t blocks = e[1];
            const uint32_t *b = e + 2;
            for (uint32_t block = 0; block < blocks; ++block, b += blockWords(b)) {
                if (!found) continue;
                const uint32_t key = b[3];
                if (position >= group.count || key < address(group.variables[position].mpName)) position = 0;
                while (position < group.count && address(group.variables[position].mpName) < key) ++position;
                if (position >= group.count || address(group.variables[position].mpName) != key) continue;
                const Variable &v = group.variables[position];
                const uint32_t elements = b[1], type = (b[0] >> 28) & 3u;
                // An empty block has no source stride; a mismatched one
                // belongs to another layout.
                if (elements == 0 || elements != static_cast<uint32_t>(v.mElementCount) || type == TYPE_NONE)
                    continue;
                addBlock(b, v, mVariation, w);
            }
            e = b;
        }
        t = e;
    }
}

void Model::ClearMorphModel() {
    if (!mpMorphGroups) return;
    for (const uint32_t *g = mpMorphGroups + 1; g[0]; g = nextGroup(g)) {
        Variable *v = reinterpret_cast<Variable *>(const_cast<uint32_t *>(g + 2));
        for (uint32_t i = 0; i < g[1]; ++i) {
            const int32_t bytes = v[i].mElementCount * (static_cast<int16_t>(v[i].mFlags) >> 1);
            uint8_t *dst = (v[i].mFlags & 1u) ? v[i].mpData + static_cast<ptrdiff_t>(v[i].mStride) * mVariation
                                              : v[i].mpData;
            Variable::CopyData(dst, v[i].mpData - v[i].mStride, bytes);
        }
    }
}

}  // namespace VEXO
