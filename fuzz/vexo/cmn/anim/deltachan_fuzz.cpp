// Delta rotation records: any bytes as an object holding one record of the
// type the first byte picks, with its bone list and key table at offsets
// the input gives; a record the check accepts is played at a run of times,
// with and without a mask, into a pose of the skeleton's size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltaq.h"
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;

bool check(AnimTypeId::Type t, const AnimMemoryMap *r, int bones, const void *begin, const void *end) {
    if (t == AnimTypeId::FnDeltaQ) return FnDeltaQ::CheckRecord(r, bones, begin, end);
    if (t == AnimTypeId::FnDeltaQFast) return FnDeltaQFast::CheckRecord(r, bones, begin, end);
    return FnDeltaSingleQ::CheckRecord(r, bones, begin, end);
}

// 0 stays 0; offsets past the object stand for a relocation that points
// anywhere.
uint32_t address(const uint8_t *object, uint16_t offset) {
    return offset ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)) + offset : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 6 + 20 || size > (1u << 16)) return 0;
    [[maybe_unused]] static const bool started = [] {
        Initializer::InitInternal(1 << 20, true);
        return FUZZ_setup(MemoryPoolManager::gMemoryPool && FnAnimFactory::mpFactory, "the animation pool");
    }();
    const AnimTypeId::Type types[] = {AnimTypeId::FnDeltaQ, AnimTypeId::FnDeltaQFast, AnimTypeId::FnDeltaSingleQ};
    AnimTypeId::Type t = types[data[0] % 3];
    int bones = 1 + data[1] % 128;
    uint16_t keys = static_cast<uint16_t>(data[2] | data[3] << 8), list = static_cast<uint16_t>(data[4] | data[5] << 8);
    size_t bytes = size - 6;
    // An exact heap copy on a 4-byte boundary, so the sanitizer sees any
    // access past its end.
    std::unique_ptr<uint32_t[]> words(new uint32_t[bytes / 4 + 1]);
    auto *object = reinterpret_cast<uint8_t *>(words.get());
    memcpy(object, data + 6, bytes);
    uint32_t k = address(object, keys), b = address(object, list);
    memcpy(object + 8, &k, 4);
    memcpy(object + 12, &b, 4);
    object[0] = static_cast<uint8_t>(t), object[1] = 0;
    auto *record = reinterpret_cast<AnimMemoryMap *>(object);
    if (!check(t, record, bones, object, object + bytes)) return 0;
    auto *anim = static_cast<FnAnimMemoryMap *>(MemoryPoolManager::NewFnAnim(t));
    if (!anim) abort();
    anim->SetAnimMemoryMap(record);
    std::unique_ptr<float[]> pose(new float[12 * bones]);
    BoneMask mask(false);
    for (int i = 0; i < bones; i += 3) mask.SetBone(i, true);
    const float times[] = {0, 1.5f, 3, 2, -0.5f, 70000.0f, 7.25f, 6, 5, -70000.0f, 1e30f};
    for (float time : times) {
        anim->EvalSQT(time, pose.get(), nullptr);
        anim->EvalSQT(time, pose.get(), &mask);
    }
    float length;
    anim->GetLength(length);
    MemoryPoolManager::ReleaseFnAnim(anim);
    return 0;
}
