#include "cmn/src/mo/moxcheck.h"

#include <cstring>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/compound.h"
#include "vexo/include/cmn/vexo/anim/deltachan.h"
#include "vexo/include/cmn/vexo/anim/deltafloat.h"
#include "vexo/include/cmn/vexo/anim/deltaq.h"
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"
#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"
#include "vexo/include/cmn/vexo/anim/phasechan.h"
#include "vexo/include/cmn/vexo/anim/rawchannels.h"
#include "vexo/include/cmn/vexo/anim/rawpose.h"
#include "vexo/include/cmn/vexo/anim/rawstate.h"

using namespace VEXOAnim;

namespace {
bool inside(const void *at, uint64_t bytes, const uint8_t *begin, const uint8_t *end) {
    return reinterpret_cast<uintptr_t>(at) % 4 == 0 && DeltaSampling::Inside(at, bytes, begin, end);
}

// A delta-values record names its store by address: the store's header,
// its value headers and its delta rows (one between each two samples or
// keys) lie inside the bank's object, and so do the record's output indices
// and, for a key channel, its key times, before anything reads them.
bool deltaValuesInside(const AnimMemoryMap *record, const uint8_t *begin, const uint8_t *end) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(record);
    uint32_t address;
    memcpy(&address, bytes + 4, 4);
    const auto *store = reinterpret_cast<const DeltaCompressedData *>(static_cast<uintptr_t>(address));
    if (!inside(store, sizeof *store, begin, end)) return false;
    const uint64_t count = store->count;
    if (!inside(store, sizeof *store + 12 * count, begin, end)) return false;
    const bool key = record->type == AnimTypeId::FnKeyLerpChan || record->type == AnimTypeId::FnKeyQuatChan;
    const bool quat = record->type == AnimTypeId::FnDeltaQuatChan || record->type == AnimTypeId::FnKeyQuatChan;
    const uint64_t groups = count / (quat ? 4 : 1);
    if (!DeltaSampling::Inside(record, (key ? 14 : 10) + 2 * groups, begin, end)) return false;
    uint16_t samples;
    memcpy(&samples, bytes + (key ? 12 : 8), 2);
    const uint64_t rowBytes = store->width == 4 ? (count + 1) / 2 : store->width == 8 ? count : store->width == 16 ? 2 * count : 0;
    const uint64_t rows = samples ? samples - 1u : 0u;
    if (!inside(store, sizeof *store + 12 * count + rows * rowBytes, begin, end)) return false;
    if (!key) return true;
    memcpy(&address, bytes + 8, 4);
    return address % 2 == 0 &&
           DeltaSampling::Inside(reinterpret_cast<const void *>(static_cast<uintptr_t>(address)), 2 * uint64_t{samples}, begin, end);
}

// A delta-float record of C components: its quantisation, sample groups and
// constants follow it in the object, and its track indices and key times
// (one per sample) lie there too, before the channel reads any of them.
bool deltaFloatInside(const AnimMemoryMap *record, int c, const uint8_t *begin, const uint8_t *end) {
    const auto *r = reinterpret_cast<const DeltaFloatRecord *>(record);
    if (!inside(r, sizeof *r, begin, end) || r->shift > 15) return false;
    const uint64_t tracks = r->tracks, full = 2 * c * tracks, delta = c * tracks;
    const auto even = [](uint64_t n) { return (n + 1) & ~uint64_t{1}; };
    const uint64_t groupBytes = even(full + ((uint64_t{1} << r->shift) - 1) * delta);
    const uint64_t whole = r->samples >> r->shift, rest = r->samples & ((1u << r->shift) - 1);
    const uint64_t constantIndices = sizeof *r + 12 * c * tracks + whole * groupBytes + (rest ? even(full + (rest - 1) * delta) : 0);
    const uint64_t constantValues = (constantIndices + 2 * uint64_t{r->constants} + 3) & ~uint64_t{3};
    if (!inside(r, constantValues + 4 * c * uint64_t{r->constants}, begin, end)) return false;
    const auto array = [&](uint32_t address, uint64_t count) {
        const void *at = reinterpret_cast<const void *>(static_cast<uintptr_t>(address));
        return address % 2 == 0 && DeltaSampling::Inside(at, 2 * count, begin, end);
    };
    return array(r->indices, tracks) && (!r->keyTimes || array(r->keyTimes, r->samples));
}

// A pooled object bound to the record runs the class's own output check.
template <typename T>
bool boundCheck(const AnimMemoryMap *record, unsigned int outputs) {
    FnAnim *anim = MemoryPoolManager::NewFnAnim(static_cast<AnimTypeId::Type>(record->type));
    if (!anim) return false;
    static_cast<FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(const_cast<AnimMemoryMap *>(record));
    bool ok = static_cast<T *>(anim)->Check(outputs);
    MemoryPoolManager::ReleaseFnAnim(anim);
    return ok;
}

bool channel(const AnimMemoryMap *r, int32_t bones, const uint8_t *begin, const uint8_t *end, bool nested) {
    if (!inside(r, sizeof *r, begin, end)) return false;
    const unsigned int outputs = 12u * static_cast<unsigned int>(bones);
    switch (r->type) {
    case AnimTypeId::FnRawPoseChannel:
        return FnRawPoseChannel::CheckRecord(r, bones, begin, end);
    case AnimTypeId::FnRawLinearChannel: {
        auto *raw = reinterpret_cast<const RawLinearChannel *>(r);
        if (!inside(raw, sizeof *raw, begin, end)) return false;
        uint64_t bytes = sizeof *raw + 4 * ((uint64_t{raw->count} + 1) / 2) + 4 * uint64_t{raw->frames} * raw->count;
        return raw->frames > 0 && inside(raw, bytes, begin, end) && raw->Check(outputs);
    }
    case AnimTypeId::FnDeltaQ:
        return FnDeltaQ::CheckRecord(r, bones, begin, end);
    case AnimTypeId::FnDeltaQFast:
        return FnDeltaQFast::CheckRecord(r, bones, begin, end);
    case AnimTypeId::FnDeltaSingleQ:
        return FnDeltaSingleQ::CheckRecord(r, bones, begin, end);
    case AnimTypeId::FnDeltaLerpChan:
    case AnimTypeId::FnDeltaQuatChan:
    case AnimTypeId::FnKeyLerpChan:
    case AnimTypeId::FnKeyQuatChan:
        return inside(r, 16, begin, end) && deltaValuesInside(r, begin, end) && boundCheck<FnDeltaValues>(r, outputs);
    case AnimTypeId::FnDeltaF3:
        return deltaFloatInside(r, 3, begin, end) && boundCheck<FnDeltaF3>(r, outputs);
    case AnimTypeId::FnDeltaF1:
        return deltaFloatInside(r, 1, begin, end) && boundCheck<FnDeltaF1>(r, outputs);
    case AnimTypeId::FnCompoundChannel: {
        if (nested) return false;
        auto *c = reinterpret_cast<const CompoundChannel *>(r);
        if (!inside(c, sizeof *c + 4 * uint64_t{c->count}, begin, end)) return false;
        for (int i = 0; i < c->count; ++i)
            if (!channel(c->Channel(i), bones, begin, end, true)) return false;
        return true;
    }
    // Channels that write no pose stand only inside a compound channel; they
    // are read in place like the others, so they must lie inside the object
    // too.  An event record's kinds are checked against the handler table
    // it is played with, when it is played.
    case AnimTypeId::FnRawEventChannel:
        return nested && reinterpret_cast<const RawEventChannel *>(r)->Check(~0u, begin, end);
    case AnimTypeId::FnPhaseChan:
        return nested && reinterpret_cast<const PhaseChan *>(r)->Check(begin, end);
    case AnimTypeId::FnRawStateChan:
        return nested && reinterpret_cast<const RawStateChannel *>(r)->Inside(begin, end);
    default:
        // Classes that play no record cannot be bank records.
        return false;
    }
}
}  // namespace

bool MOXCHECK_record(const AnimMemoryMap *record, int32_t bones, const uint8_t *begin, const uint8_t *end) {
    return record && bones > 0 && channel(record, bones, begin, end, false);
}
