/*
 * Builds two object files in memory, a skeleton and a bank of short face and hand animations, and
 * returns them as named members. DEMOFACES_anims lists the clips, and DEMOFACES_bank encodes each
 * one as up to five channels: raw, per-frame delta and three delta-quaternion types. Every channel
 * of a clip plays the same list of angles, turned into rotations about x. Channels address bones
 * by number, so the clip lists must agree with the order in which DEMOFACES_skeleton lays the
 * bones out.
 */
#include "tools/lib/demofaces.h"

#include <cmath>

#include "tools/lib/animchannels.h"
#include "tools/lib/animwriter.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "tools/lib/deltasingleqwriter.h"
#include "tools/lib/elfwriter.h"

namespace {
// A parent comes before its children both here and in FACE, which lets DEMOFACES_skeleton add up
// offsets in a single pass. A new bone must keep that order.
const int32_t BODY_PARENT[26] = {-1, 0, 1, 2, 3, 2, 5, 6, 7, 2, 9, 10, 11, 0, 13, 14, 15, 16, 13, 18, 19, 20, 5, 9, 7, 11};
// Pairs point at each other, as 5 names 9 and 9 names 5; a bone without a partner names its own
// index.
const int32_t BODY_MIRROR[26] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8, 13, 18, 19, 20, 21, 14, 15, 16, 17, 23, 22, 25, 24};
// HEAD and the wrists index the body tables. BONES is the 26 body bones plus the 25 of FACE, and
// must change with them.
enum { HEAD = 4, LEFT_WRIST = 7, RIGHT_WRIST = 11, BONES = 51 };

struct FACEBONE {
    const char *name;
    int32_t parent;
    int32_t mirror;  // -1: itself
    float y, z;      // offset from the parent
};
// Bones 26 to 50.
const FACEBONE FACE[25] = {
    {"jaw", HEAD, -1, -2, 3},        {"lipupper", HEAD, -1, -3, 5},   {"browleft", HEAD, 29, 4, 5},
    {"browright", HEAD, 28, 4, 5},   {"lidupleft", HEAD, 31, 2, 5},   {"lidupright", HEAD, 30, 2, 5},
    {"liddownleft", HEAD, 33, 1, 5}, {"liddownright", HEAD, 32, 1, 5}, {"eyeleft", HEAD, 35, 2, 4},
    {"eyeright", HEAD, 34, 2, 4},    {"cheekleft", HEAD, 37, 0, 5},  {"cheekright", HEAD, 36, 0, 5},
    {"cornerleft", 26, 39, -1, 2},   {"cornerright", 26, 38, -1, 2}, {"tongue", 26, -1, 0, 1},
    {"thumbleft", LEFT_WRIST, 46, -1, 1}, {"indexleft", LEFT_WRIST, 47, -3, 0}, {"middleleft", LEFT_WRIST, 48, -3, 0},
    {"ringleft", LEFT_WRIST, 49, -3, 0},  {"pinkyleft", LEFT_WRIST, 50, -3, 0}, {"thumbright", RIGHT_WRIST, 41, -1, 1},
    {"indexright", RIGHT_WRIST, 42, -3, 0}, {"middleright", RIGHT_WRIST, 43, -3, 0},
    {"ringright", RIGHT_WRIST, 44, -3, 0},  {"pinkyright", RIGHT_WRIST, 45, -3, 0},
};

std::vector<uint8_t> image(const ELFOBJECT &o) {
    std::vector<uint8_t> out;
    ELFWRITER_build(o, out);
    return out;
}

// A quaternion in the order x, y, z, w for a turn about x in radians. Angle 0 gives 0, 0, 0, 1,
// and y and z are zero at any angle.
std::vector<float> turn(float angle) { return {std::sin(angle / 2), 0.0f, 0.0f, std::cos(angle / 2)}; }

std::vector<uint8_t> rawTurn(const std::vector<int32_t> &bones, const std::vector<float> &angles) {
    int32_t last = 0;
    for (int32_t b : bones) last = b > last ? b : last;
    // The table is indexed by bone number, so it reaches up to the highest bone used; bones left
    // empty add no values to a frame.
    std::vector<std::vector<uint32_t>> kinds(static_cast<size_t>(last) + 1);
    for (int32_t b : bones) kinds[b] = {0};  // a quaternion
    std::vector<std::vector<float>> frames;
    for (float angle : angles) {
        std::vector<float> f;
        // Values are packed in ascending bone order, whatever the order of the caller's list, to
        // match kinds.
        for (size_t b = 0; b < kinds.size(); b++)
            if (!kinds[b].empty()) {
                std::vector<float> q = turn(angle);
                f.insert(f.end(), q.begin(), q.end());
            }
        frames.push_back(f);
    }
    return ANIMCHANNELS_rawPose(0, kinds, frames);
}

// A per-frame quaternion channel of the bones with its store behind it: the
// store field (at byte 4) holds the store's offset from the channel's start,
// which the bank writer turns into its address.  Each of the four values of
// a bone steps by byte codes spread over its own range of steps.
std::vector<uint8_t> deltaTurn(const std::vector<int32_t> &bones, const std::vector<float> &angles) {
    std::vector<uint16_t> indices;
    // Bone 26, for example, gives 12 * 26 + 4 = 316.
    for (int32_t b : bones) indices.push_back(static_cast<uint16_t>(12 * b + 4));
    const uint16_t frames = static_cast<uint16_t>(angles.size());
    // A first build with store offset 0 serves only to measure the channel; the second carries the
    // real offset. This relies on the length not depending on the offset's value.
    const size_t storeAt = ANIMCHANNELS_deltaChannel(11, 0, 0, frames, indices).size();
    std::vector<uint8_t> out = ANIMCHANNELS_deltaChannel(11, 0, static_cast<uint32_t>(storeAt), frames, indices);
    std::vector<DELTAVALUE> values;
    std::vector<std::vector<uint16_t>> rows(angles.size() > 1 ? angles.size() - 1 : 0);
    // Bones outside, components inside: values and every row must share this order, four entries
    // to a bone.
    for (size_t b = 0; b < bones.size(); b++)
        for (int c = 0; c < 4; c++) {
            std::vector<float> steps;
            for (size_t k = 0; k + 1 < angles.size(); k++) steps.push_back(turn(angles[k + 1])[c] - turn(angles[k])[c]);
            float low = 0, high = 0;
            for (size_t k = 0; k < steps.size(); k++) {
                // The first step sets both bounds, so the starting zeros never widen the range.
                low = k == 0 || steps[k] < low ? steps[k] : low;
                high = k == 0 || steps[k] > high ? steps[k] : high;
            }
            // A step is low + code * scale. With steps from -0.1 to 0.155 the scale is 0.001, and
            // a step of 0 gets code 100. When all steps are equal the scale is 0, low alone
            // carries the step and the codes stay 0, which avoids a division by zero.
            const float scale = (high - low) / 255.0f;
            values.push_back({low, scale, turn(angles.empty() ? 0.0f : angles[0])[c]});
            for (size_t k = 0; k < steps.size(); k++)
                rows[k].push_back(static_cast<uint16_t>(scale > 0 ? std::lround((steps[k] - low) / scale) : 0));
        }
    std::vector<uint8_t> store = ANIMCHANNELS_deltaStore(8, values, rows);
    out.insert(out.end(), store.begin(), store.end());
    return out;
}

// A delta-quaternion record (type 17 or 18, or 19 about x) of the bones in
// groups of four samples, its bone list and key table behind it: its two
// address fields (at bytes 8 and 12) hold their offsets from the record's
// start, which the bank writer turns into addresses.  Keyed, it leaves out
// the frames that hold the angle of both their neighbours.
std::vector<uint8_t> quatTurn(uint16_t type, const std::vector<int32_t> &bones, const std::vector<float> &angles,
                              bool keyed, std::vector<uint32_t> &pointers) {
    // Keyed, the blink's twelve angles (eight zeros, 0.6, 1.2, 0.6, 0) keep frames 0, 7, 8, 9, 10
    // and 11. Frame 7 stays because its next neighbour differs. The first and last frames are kept
    // before any neighbour is read, so the index never leaves the list.
    std::vector<size_t> frames;
    for (size_t f = 0; f < angles.size(); f++)
        if (!keyed || f == 0 || f + 1 == angles.size() || angles[f] != angles[f - 1] || angles[f] != angles[f + 1])
            frames.push_back(f);
    DELTAQIMAGE image;
    if (type == 19) {
        DELTASINGLEQSOURCE s;
        s.groupShift = 2;
        for (int32_t b : bones) s.bones.push_back(DELTASINGLEQBONE{static_cast<uint8_t>(b), 0, 0.0f, 0.0f});
        // This type takes one angle per bone, where the others take a whole quaternion.
        for (size_t f : frames) s.angles.push_back(std::vector<float>(bones.size(), angles[f]));
        // Key times start at the second kept frame, since the first is always frame 0; the blink
        // gives 7 to 11.
        for (size_t j = 1; keyed && j < frames.size(); j++) s.keyTimes.push_back(static_cast<uint16_t>(frames[j]));
        image = DELTASINGLEQWRITER_encode(s);
    } else {
        DELTAQSOURCE s;
        s.groupShift = 2;
        for (int32_t b : bones) s.bones.push_back(static_cast<uint8_t>(b));
        for (size_t f : frames) {
            const std::vector<float> q = turn(angles[f]);
            s.samples.push_back(std::vector<DELTAQUAT>(bones.size(), DELTAQUAT{q[0], q[1], q[2], q[3]}));
        }
        for (size_t j = 1; keyed && j < frames.size(); j++) s.keyTimes.push_back(static_cast<uint16_t>(frames[j]));
        image = type == 17 ? DELTAQWRITER_encode(s) : DELTAQFASTWRITER_encode(s);
    }
    DELTAQWRITER_place(image.bytes.data(), image, 0);
    // Without a key table the field at byte 8 must stay off this list, or the bank writer would
    // treat it as an offset.
    pointers = image.keysAt ? std::vector<uint32_t>{8, 12} : std::vector<uint32_t>{12};
    return image.bytes;
}
}  // namespace

std::vector<uint8_t> DEMOFACES_skeleton(int32_t extraBones) {
    std::vector<ANIMBONE> bones(BONES);
    float global[BONES][3] = {};
    for (int32_t i = 0; i < BONES; i++) {
        ANIMBONE &b = bones[i];
        if (i < 26) {
            b.name = "body" + std::to_string(i);
            b.parent = BODY_PARENT[i];
            b.mirror = BODY_MIRROR[i];
            b.translation[1] = i ? 10.0f : 0.0f;
        } else {
            const FACEBONE &f = FACE[i - 26];
            b.name = f.name;
            b.parent = f.parent;
            b.mirror = f.mirror;
            b.translation[1] = f.y;
            b.translation[2] = f.z;
        }
        // Unrotated rest pose: the bind matrix is the summed offsets.
        for (int k = 0; k < 3; k++) {
            // The jaw (26) hangs from bone 4, which sits at y 40, so it lands at y 38, z 3 and its
            // inverse bind translation is -38 and -3.
            global[i][k] = b.translation[k] + (b.parent >= 0 ? global[b.parent][k] : 0.0f);
            b.inverseBind[12 + k] = -global[i][k];
        }
    }
    // Extra bones are numbered from 51, hang from the root and mirror themselves, so the numbers
    // the clips use do not shift.
    for (int32_t i = 0; i < extraBones; i++) {
        ANIMBONE b;
        b.name = "extra" + std::to_string(i);
        b.parent = 0;
        b.mirror = BONES + i;
        bones.push_back(b);
    }
    ELFOBJECT o;
    ANIMWRITER_addSkeleton(o, "skeleton", bones);
    return image(o);
}


std::vector<uint8_t> DEMOFACES_bank(const std::vector<FACEANIM> &anims) {
    std::vector<ANIMRECORD> records;
    for (const FACEANIM &a : anims) {
        ANIMRECORD r;
        r.name = a.name;
        r.attributes = {{1, {a.frameRate}}};
        if (!a.bones.empty()) r.channels.push_back(rawTurn(a.bones, a.angles));
        if (!a.deltaBones.empty()) {
            // channelPointers runs parallel to channels, so a raw channel before this one needs
            // its own empty entry.
            r.channelPointers.resize(r.channels.size());
            r.channels.push_back(deltaTurn(a.deltaBones, a.angles));
            r.channelPointers.push_back({4});
        }
        const struct {
            uint16_t type;
            const std::vector<int32_t> &bones;
        } quats[] = {{17, a.deltaQBones}, {18, a.fastQBones}, {19, a.singleQBones}};
        for (const auto &q : quats) {
            if (q.bones.empty() || a.angles.empty()) continue;
            // Makes the entry for the channel about to be added; quatTurn fills it through the
            // reference.
            r.channelPointers.resize(r.channels.size() + 1);
            r.channels.push_back(quatTurn(q.type, q.bones, a.angles, q.type == 17, r.channelPointers.back()));
        }
        r.length = static_cast<uint16_t>(a.angles.size());
        records.push_back(r);
    }
    ELFOBJECT o;
    ANIMWRITER_addBank(o, "bank", records);
    return image(o);
}

std::vector<FACEANIM> DEMOFACES_anims() {
    // These are skeleton bone numbers, with FACE starting at 26. Within a clip no bone stands in
    // two lists, so no two channels drive the same bone.
    const std::vector<int32_t> lids = {30, 31, 32, 33};
    // All three are children of the jaw, so they also move with it when it turns.
    const std::vector<int32_t> corners = {38, 39, 40};
    const std::vector<int32_t> jaw = {26};
    const std::vector<int32_t> fingers = {42, 43, 44, 45, 47, 48, 49, 50};
    const std::vector<int32_t> thumbs = {41, 46};
    const std::vector<int32_t> brows = {28, 29};
    const std::vector<int32_t> cheeks = {36, 37};
    const std::vector<int32_t> lip = {27};
    return {
        // Eyes open for a while, then a quick blink; the brows follow it.
        {"blink_face", lids, {0, 0, 0, 0, 0, 0, 0, 0, 0.6f, 1.2f, 0.6f, 0}, 30, {}, brows},
        // Beside the raw channels, bones of every delta-coded kind: the
        // shout's jaw, cheeks and upper lip, the hands' thumbs.
        {"shout_face", corners, {0, 0.2f, 0.45f, 0.6f, 0.6f, 0.6f, 0.45f, 0.2f, 0}, 30, jaw, {}, cheeks, lip},
        {"open_hands", fingers, {0.1f, 0.05f, 0}, 30, {}, {}, {}, thumbs},
        {"closed_hands", fingers, {0.5f, 1.0f, 1.4f}, 30, {}, {41}, {46}},
        {"clap_hands", fingers, {0, 0.3f, 0.6f, 0.3f, 0}, 30, thumbs},
    };
}

std::vector<BIGMEMBER> DEMOFACES_members() {
    return {{"!skel.o", DEMOFACES_skeleton()}, {"!vexo", DEMOFACES_bank(DEMOFACES_anims())}};
}
