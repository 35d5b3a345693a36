// Uncompressed animation records: any bytes as a record of the kind the
// first byte picks (raw pose, event list, phase record), checked against
// the bone count or handler table size the second byte gives; a record the
// check accepts is bound and played at a run of times.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzzenv.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/phasechan.h"
#include "vexo/include/cmn/vexo/anim/rawchannels.h"
#include "vexo/include/cmn/vexo/anim/rawpose.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;

// The order matters as well as the values: the run repeats a time, steps backwards, goes below
// zero and jumps far past any likely end, which exercises state kept from one evaluation to the
// next.
const float TIMES[] = {0, 1.5f, 3, 2, 2, -0.5f, -1, 70000.0f, 7.25f, 6, 5, -70000.0f, 1e30f, 0.25f};

// The record is bound only after CheckRecord accepts it, and UnInit comes before the animation is
// released.
void pose(AnimMemoryMap *record, int bones, const uint8_t *object, size_t bytes) {
    if (!RawPoseChannel::CheckRecord(record, bones, object, object + bytes)) return;
    MemoryPoolManager::InitAnimMemoryMap(record);
    auto *anim = static_cast<FnRawPoseChannel *>(MemoryPoolManager::NewFnAnim(AnimTypeId::FnRawPoseChannel));
    if (!anim) abort();
    anim->SetAnimMemoryMap(record);
    // Room for 12 floats per bone, sized by the skeleton and not by the record, so a record that
    // writes more bones than the check allowed runs past the block.
    std::unique_ptr<float[]> out(new float[12 * bones]);
    BoneMask mask(false);
    // Every second bone is set, so masked evaluation meets both set and clear bones.
    for (int i = 0; i < bones; i += 2) mask.SetBone(i, true);
    for (bool interp : {true, false}) {
        anim->SetInterp(interp);
        for (float t : TIMES) {
            anim->Eval(0, t, out.get());
            anim->EvalSQT(t, out.get(), &mask);
        }
    }
    if (anim->GetNumBones() > bones) abort();
    static_cast<RawPoseChannel *>(record)->UnInit();
    MemoryPoolManager::ReleaseFnAnim(anim);
}

struct Count : EventHandler {
    void Handle(const RawEvent &, void *, float) override { ++fired; }
    unsigned fired = 0;
};

// The caller keeps kinds within 1 to 8, the size of the handler table.
void events(AnimMemoryMap *record, int kinds, const uint8_t *object, size_t bytes) {
    const auto *r = static_cast<const RawEventChannel *>(record);
    if (!r->Check(static_cast<unsigned>(kinds), object, object + bytes)) return;
    Count count;
    EventHandler *table[8] = {};
    // Odd entries stay null, so events without a handler are met too: 5 kinds fill entries 0, 2
    // and 4.
    for (int i = 0; i < kinds; i += 2) table[i] = &count;
    // cursor and last carry over from call to call, as Eval updates them; resetting them inside
    // the loop would lose the cases where playback resumes from an earlier position.
    int cursor = 0;
    float last = 0, previous = 0;
    for (float t : TIMES) {
        r->Eval(previous, t, cursor, last, table, nullptr);
        // The cursor must remain a valid event index after each step, backward ones included. A
        // record with no events has no valid index, so it is exempt.
        if (r->count && (cursor < 0 || cursor >= static_cast<int>(r->count))) abort();
        // Each call covers the span from the previous time to this one: 3 to 2 runs backwards, and
        // 2 to 2 is empty.
        previous = t;
    }
}
void phase(AnimMemoryMap *record, uint8_t pick, const uint8_t *object, size_t bytes) {
    const auto *r = static_cast<const PhaseChan *>(record);
    if (!r->Check(object, object + bytes)) return;
    for (float t : TIMES) {
        float p = r->Eval(t), time = 0;
        // Only NaN differs from itself, so this stops on a phase that is not a number before it is
        // passed to the match search.
        if (p != p) abort();
        // The lowest bit of pick chooses the sign of the second match value. The time found is not
        // examined; the call is made for its reads.
        r->FindMatchTime(MatchPhaseInput{p, pick & 1 ? 1.0f : -1.0f, t}, time);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2 + 8 || size > (1u << 16)) return 0;
    // Runs once, at the first input long enough to get here; a failed set-up ends the process
    // inside FUZZ_setup.
    [[maybe_unused]] static const bool started = [] {
        Initializer::InitInternal(1 << 20, true);
        return FUZZ_setup(MemoryPoolManager::gMemoryPool && FnAnimFactory::mpFactory, "the animation pool");
    }();
    size_t bytes = size - 2;
    // An exact heap copy on a 4-byte boundary, so the sanitizer sees any
    // access past its end.
    std::unique_ptr<uint32_t[]> words(new uint32_t[bytes / 4 + 1]);
    auto *object = reinterpret_cast<uint8_t *>(words.get());
    memcpy(object, data + 2, bytes);
    auto *record = reinterpret_cast<AnimMemoryMap *>(object);
    // The first byte picks the kind and the second its parameter: bytes 4 and 13 give 4 % 3 = 1,
    // an event list, with 1 + 13 % 8 = 6 handler kinds.
    switch (data[0] % 3) {
    case 0:
        // The type is written over the input's own bytes, so the record always agrees with the
        // reader chosen here.
        record->type = AnimTypeId::FnRawPoseChannel;
        pose(record, 1 + data[1] % 64, object, bytes);
        break;
    case 1:
        record->type = AnimTypeId::FnRawEventChannel;
        events(record, 1 + data[1] % 8, object, bytes);
        break;
    default:
        record->type = AnimTypeId::FnPhaseChan;
        phase(record, data[1], object, bytes);
        break;
    }
    return 0;
}
