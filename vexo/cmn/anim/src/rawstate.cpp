// The state channel.
#include "vexo/include/cmn/vexo/anim/rawstate.h"

#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
// Plays a keyed state: each key holds a time and packed values, which are unpacked into the fields
// of a state structure laid out by offsets. Values are held from one key to the next and not
// interpolated. Evaluation and the time search both check the field layout against the destination
// size before decoding. Evaluation also remembers the key it last used, so steady playback needs
// few steps to find the next.
static_assert(sizeof(FnRawStateChan) <= 20);

namespace {
// A descriptor keeps its encoding in bits 13 to 15, its size less one in bits 11 and 12, and its
// offset in the low byte. For example 0x8804 means encoding 4, two bytes, offset 4.
unsigned int encodingOf(uint16_t d) { return d >> 13; }
unsigned int sizeOf(uint16_t d) { return ((d >> 11) & 3) + 1; }
unsigned int offsetOf(uint16_t d) { return d & 0xFF; }

template <typename T>
T load(const uint8_t *p) {
    // Packed values may start at any byte, so they are copied out instead of being read through a
    // typed pointer.
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}
}  // namespace

float RawStateChannel::KeyTime(int k) const { return load<float>(Key(k)); }

bool RawStateChannel::Check(unsigned int stateSize) const {
    for (int i = 0; i < fields; ++i) {
        uint16_t d = Descriptors()[i];
        // A size of three is exempt because Decode writes nothing for it. Otherwise a four-byte
        // field at offset 6 needs a state of at least 10 bytes.
        if (sizeOf(d) != 3 && offsetOf(d) + sizeOf(d) > stateSize) return false;
    }
    return true;
}

bool RawStateChannel::Inside(const void *begin, const void *end) const {
    if (reinterpret_cast<uintptr_t>(this) % 4 || !DeltaSampling::Inside(this, sizeof *this, begin, end)) return false;
    // The bytes of a key's values that Decode reads, walked as it walks them
    // (a bit field may not cross into the next byte).
    uint64_t at = 0, bytes = 0;
    unsigned int bit = 0;
    for (int i = 0; i < fields; ++i) {
        // Each descriptor is tested before it is read, because fields itself may be too large for
        // the range.
        if (!DeltaSampling::Inside(Descriptors() + i, 2, begin, end)) return false;
        const unsigned int encoding = encodingOf(Descriptors()[i]);
        const uint64_t width = encoding <= 3 ? 1 : encoding == 4 ? 2 : encoding == 5 ? 4 : 0;
        if (encoding <= 2 && (bit += 1u << encoding) > 8) return false;
        // The furthest byte read is tracked apart from the position, since a partly used bit byte
        // is read without at moving on.
        if (width && at + width > bytes) bytes = at + width;
        if (encoding >= 3 && encoding <= 5) at += width;
        if (bit >= 8) ++at, bit = 0;
    }
    // Keys start at the next multiple of four after the descriptors: 14 becomes 16, and 16 stays.
    const uint64_t start = (sizeof(RawStateChannel) + 2u * fields + 3u) & ~3u;
    // A key is its four-byte time followed by the values, so keySize must cover both.
    return keySize >= 4 + bytes && DeltaSampling::Inside(this, start + uint64_t{keys} * keySize, begin, end);
}

void RawStateChannel::Decode(const uint8_t *values, uint8_t *state) const {
    const uint8_t *at = values;
    unsigned int bit = 0;
    // The value lives outside the loop so that encodings 6 and 7 can repeat it for another field
    // without using any input.
    uint32_t value = 0;
    for (int i = 0; i < fields; ++i) {
        uint16_t d = Descriptors()[i];
        switch (encodingOf(d)) {
            case 0:
            case 1:
            case 2: {
                unsigned int width = 1u << encodingOf(d);
                bit += width;
                // Bit fields are taken from the high end of the byte. With 0xB4 and two fields of
                // two bits, the shifts are 6 and 4 and the values 2 and 3.
                value = (*at >> (8 - bit)) & ((1u << width) - 1);
                break;
            }
            case 3: value = *at++; break;
            case 4: value = load<uint16_t>(at); at += 2; break;
            case 5: value = load<uint32_t>(at); at += 4; break;
            default: break;  // the previous value again
        }
        // A full byte is left behind only now, after its last field was read from it.
        if (bit >= 8) {
            ++at;
            bit = 0;
        }
        uint8_t *field = state + offsetOf(d);
        // The encoding sets how much input is read and the size how much is stored, so a wide
        // value is cut to its low bits in a smaller field.
        switch (sizeOf(d)) {
            case 1: *field = static_cast<uint8_t>(value); break;
            case 2: {
                uint16_t v = static_cast<uint16_t>(value);
                memcpy(field, &v, 2);
                break;
            }
            case 4: memcpy(field, &value, 4); break;
            default: break;  // three bytes: nothing written
        }
    }
}

void *FnRawStateChan::operator new(size_t size) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size), "VEXOAnim::FnRawStateChan new");
}
void *FnRawStateChan::operator new[](size_t size) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size), "VEXOAnim::FnRawStateChan new[]");
}
void FnRawStateChan::operator delete(void *block) { VEXOInternal::VEXOFree(block, 20); }
void FnRawStateChan::operator delete[](void *block) { VEXOInternal::VEXOFree(block, 20); }

void FnRawStateChan::Eval(float, float time, float *out) { EvalState(time, reinterpret_cast<State *>(out)); }

bool FnRawStateChan::GetLength(float &length) const {
    length = Record().length;
    return true;
}

bool FnRawStateChan::EvalState(float time, State *state) {
    const RawStateChannel &r = Record();
    if (r.keys == 0 || !r.Check(mStateSize)) return false;
    // The remembered key may lie past the end if the record now has fewer keys.
    int k = mLast < r.keys ? mLast : r.keys - 1;
    if (r.KeyTime(k) <= time) {
        while (k + 1 < r.keys && !(time < r.KeyTime(k + 1))) ++k;
    } else {
        // Stepping back from key 0 gives -1, which is clamped below, so times before the first key
        // use the first key. With keys at 0, 10 and 20, time 5 finds key 0 and time 25 key 2.
        --k;
        while (k > 0 && !(r.KeyTime(k) <= time)) --k;
        if (k < 0) k = 0;
    }
    r.Decode(r.Key(k) + 4, reinterpret_cast<uint8_t *>(state));
    mLast = k;
    return true;
}

bool FnRawStateChan::FindTime(const StateTest &test, float startTime, float &time) {
    const RawStateChannel &r = Record();
    if (!r.Check(FINDTIMESTATE)) return false;
    // Bytes that no field covers stay zero for the test, and fields carry over from key to key
    // unless decoded again.
    alignas(4) uint8_t temporary[FINDTIMESTATE] = {};
    for (int k = 0; k < r.keys; ++k) {
        // Only keys strictly later than startTime count, so passing back a found time continues
        // the search with the next key. The time output is written only on success.
        if (!(r.KeyTime(k) > startTime)) continue;
        r.Decode(r.Key(k) + 4, temporary);
        if (test.Accept(reinterpret_cast<const State *>(temporary))) {
            time = r.KeyTime(k);
            return true;
        }
    }
    return false;
}
}  // namespace VEXOAnim
