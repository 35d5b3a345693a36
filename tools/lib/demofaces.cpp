#include "tools/lib/demofaces.h"

#include <cmath>

#include "tools/lib/animchannels.h"
#include "tools/lib/animwriter.h"
#include "tools/lib/elfwriter.h"

namespace {
const int32_t BODY_PARENT[26] = {-1, 0, 1, 2, 3, 2, 5, 6, 7, 2, 9, 10, 11, 0, 13, 14, 15, 16, 13, 18, 19, 20, 5, 9, 7, 11};
const int32_t BODY_MIRROR[26] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8, 13, 18, 19, 20, 21, 14, 15, 16, 17, 23, 22, 25, 24};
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
            global[i][k] = b.translation[k] + (b.parent >= 0 ? global[b.parent][k] : 0.0f);
            b.inverseBind[12 + k] = -global[i][k];
        }
    }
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
        int32_t last = 0;
        for (int32_t b : a.bones) last = b > last ? b : last;
        std::vector<std::vector<uint32_t>> kinds(static_cast<size_t>(last) + 1);
        for (int32_t b : a.bones) kinds[b] = {0};  // a quaternion
        std::vector<std::vector<float>> frames;
        for (float angle : a.angles) {
            std::vector<float> f;
            for (size_t b = 0; b < kinds.size(); b++)
                if (!kinds[b].empty()) f.insert(f.end(), {std::sin(angle / 2), 0.0f, 0.0f, std::cos(angle / 2)});
            frames.push_back(f);
        }
        ANIMRECORD r;
        r.name = a.name;
        r.attributes = {{1, {a.frameRate}}};
        r.channels = {ANIMCHANNELS_rawPose(0, kinds, frames)};
        r.length = static_cast<uint16_t>(a.angles.size());
        records.push_back(r);
    }
    ELFOBJECT o;
    ANIMWRITER_addBank(o, "bank", records);
    return image(o);
}

std::vector<FACEANIM> DEMOFACES_anims() {
    const std::vector<int32_t> lids = {30, 31, 32, 33};
    const std::vector<int32_t> mouth = {26, 38, 39, 40};
    const std::vector<int32_t> fingers = {42, 43, 44, 45, 47, 48, 49, 50};
    const std::vector<int32_t> hands = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    return {
        // Eyes open for a while, then a quick blink.
        {"blink_face", lids, {0, 0, 0, 0, 0, 0, 0, 0, 0.6f, 1.2f, 0.6f, 0}},
        {"shout_face", mouth, {0, 0.2f, 0.45f, 0.6f, 0.6f, 0.6f, 0.45f, 0.2f, 0}},
        {"open_hands", fingers, {0.1f, 0.05f, 0}},
        {"closed_hands", fingers, {0.5f, 1.0f, 1.4f}},
        {"clap_hands", hands, {0, 0.3f, 0.6f, 0.3f, 0}},
    };
}

std::vector<BIGMEMBER> DEMOFACES_members() {
    return {{"!skel.o", DEMOFACES_skeleton()}, {"!vexo", DEMOFACES_bank(DEMOFACES_anims())}};
}
