// The pitch record, its area tests and restart positions, and the stadium's
// collision objects.
#include "cmn/src/ai/rules/field.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/wv/wv.h"
#include "core/intmath.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "cmn/src/mathematics/planar.h"
#include "ps2/src/fs/fs.h"

FIELD Field;

namespace {

// An object record is two corners of three floats (24 bytes) and four 16-bit counts (8 bytes),
// followed by its arrays.
enum : int32_t { HEADER_BYTES = 12, OBJECT_BYTES = 32 };

const char objectTag[] = "FIELD_initCollisionGeometry:COLLISION_OBJECT_DEF";
const char arrayTag[] = "BALL_loadCollisionGeometry";

void setPoint(int32_t *p, int32_t x, int32_t y, int32_t z) {
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// Reads goalLineZ, so it must run after FIELD_initField has set both ends.
void ComputePointsOnField() {
    for (int32_t end = 0; end < 2; ++end) setPoint(Field.goalMidpoint[end], 0, 0, Field.goalLineZ[end]);
}

float readFloat(const uint8_t *p) {
    // Assembled from little-endian bytes and copied bit for bit, so neither the alignment of the
    // file data nor the host's byte order matters.
    const uint32_t bits = LE_read32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void readFloats(const uint8_t *p, float *out, int32_t n) {
    for (int32_t i = 0; i < n; ++i) out[i] = readFloat(p + 4 * i);
}

void freeArrays(COLLISION_OBJECT &o) {
    if (o.vertices) MEM_free(o.vertices);
    if (o.normals) MEM_free(o.normals);
    if (o.triangles) MEM_free(o.triangles);
    // Clearing the pointers and counts lets the slot be filled again and makes a second call
    // harmless.
    o = COLLISION_OBJECT{};
}

// Every triangle names a normal of array B and three vertices of array A.
bool trianglesInRange(const uint8_t *tri, uint32_t countA, uint32_t countB, uint32_t countC) {
    for (uint32_t t = 0; t < countC; ++t, tri += 8) {
        if (LE_read16(tri) >= countB) return false;
        for (int32_t k = 1; k < 4; ++k)
            if (LE_read16(tri + 2 * k) >= countA) return false;
    }
    return true;
}

// Allocates and fills one object's arrays from its record; false (nothing
// kept) when an allocation fails.
bool copyArrays(const uint8_t *rec, COLLISION_OBJECT &o) {
    // The counts must already be in o, and the caller must have checked that the record's arrays
    // fit in the image.
    const int32_t a = o.countA, b = o.countB, c = o.countC;
    o.vertices = static_cast<float *>(MEM_alloc(arrayTag, 12 * a, 0));
    o.normals = static_cast<float *>(MEM_alloc(arrayTag, 12 * b, 0));
    o.triangles = static_cast<uint16_t *>(MEM_alloc(arrayTag, 8 * c, 0));
    // A null pointer is a failure only when its count is not 0, since an empty array needs no
    // memory. Arrays obtained before the failure stay in o for the caller to release with
    // freeArrays.
    if ((a && !o.vertices) || (b && !o.normals) || (c && !o.triangles)) return false;
    const uint8_t *p = rec + OBJECT_BYTES;
    readFloats(p, o.vertices, 3 * a);
    p += 12 * a;
    readFloats(p, o.normals, 3 * b);
    p += 12 * b;
    for (int32_t i = 0; i < 4 * c; ++i) o.triangles[i] = static_cast<uint16_t>(LE_read16(p + 2 * i));
    return true;
}

}  // namespace

int32_t FIELD_initField(int32_t width, int32_t length) {
    // Rejected before anything is written, so an earlier pitch record stays intact.
    if (width <= 0 || length <= 0) {
        PRINT_alert("FIELD_initField: the pitch size %d x %d is not positive\n", static_cast<int>(width),
                    static_cast<int>(length));
        return -1;
    }
    FIELD &f = Field;
    f.width = width;
    f.length = length;
    // These are fixed sizes at 48 units to the yard, as tenYards = 480 shows: the box is 864 / 48
    // = 18 yards deep and the goal area 288 / 48 = 6. Only the pitch's width and length vary.
    f.boxWidth = 2112;
    f.boxDepth = 864;
    f.spotDist = 576;
    f.twentyYards = 960;
    f.goalAreaDepth = 288;
    f.goalHeight = 128;
    f.goalWidth = 384;
    f.netSize = 128;
    f.netDepth = 128;
    f.postSize = 6;
    f.barSize = 6;
    f.tenYards = 480;
    f.halfWidth = width / 2;
    f.halfLength = length / 2;
    f.boxHalfWidth = 1056;
    // For a length of 5040 the goal lines lie at z -2520 and 2520, and the box line is 2520 - 864
    // = 1656 from the middle.
    f.boxLineZ = length / 2 - 864;
    f.goalAreaHalfWidth = 480;
    f.goalHalfWidth = 192;
    f.sixYardLineZ = length / 2 - 288;
    setPoint(f.kickOffSpot, 0, 0, 0);
    setPoint(f.penaltySpot0, 0, 0, -(length / 2 - 576));
    setPoint(f.penaltySpot1, 0, 0, length / 2 - 576);
    setPoint(f.entrance[0], f.halfWidth + 720, 0, -80);
    setPoint(f.entrance[1], f.halfWidth + 720, 0, 80);
    setPoint(f.entrance[2], f.halfWidth - 480, 0, -112);
    setPoint(f.entrance[3], f.halfWidth - 480, 0, 112);
    // End 0 is the negative z end and end 1 the positive one; the area tests below follow the same
    // convention.
    f.goalLineZ[0] = -(length / 2);
    f.goalLineZ[1] = length / 2;
    f.thirdLineZ[0] = -(length / 6);
    f.thirdLineZ[1] = length / 6;
    f.quarterLength = length / 4;
    f.halfBoxDepth = 432;
    ComputePointsOnField();
    // A missing or damaged collision file does not fail the pitch: the result is still 0, with
    // fewer collision objects or none.
    FIELD_initCollisionGeometry();
    return 0;
}

void FIELD_initCollisionGeometry() {
    // The old pointer is dropped, not freed, so geometry that is already loaded has to be purged
    // before this runs again.
    Field.collisionCount = 0;
    Field.collisionObjects = nullptr;
    char name[64];
    std::snprintf(name, sizeof name, "data\\cmn\\be\\collid%i.bin", static_cast<int>(WV_getStadiumModelFromOptions()));
    if (!VMFILE_exists(name)) return;
    int32_t size = 0;
    void *image = VMFILE_loadSize(name, 256, &size);
    if (!image) return;
    FIELD_loadCollisionImage(static_cast<const uint8_t *>(image), size);
    // The loader copies what it keeps, so nothing in Field points into the image.
    VMFILE_unload(image);
}

int32_t FIELD_loadCollisionImage(const uint8_t *image, int32_t size) {
    if (!image || size < HEADER_BYTES) {
        PRINT_alert("FIELD: the collision file is too short for its header\n");
        return 0;
    }
    const uint32_t stated = LE_read32(image + 8);
    const uint32_t room = static_cast<uint32_t>(size - HEADER_BYTES);
    // An object takes at least its fixed record: more than fit cannot be.
    uint32_t count = stated;
    // Also bounds the allocation below, whatever the header says. A file of 108 bytes has room for
    // 96 / 32 = 3 objects, so a stated 10 is cut to 3.
    if (count > room / OBJECT_BYTES) {
        PRINT_alert("FIELD: the collision file states %u objects, room for at most %u\n", stated,
                    room / OBJECT_BYTES);
        count = room / OBJECT_BYTES;
    }
    if (count == 0) return 0;
    auto *objects = static_cast<COLLISION_OBJECT *>(
        MEM_alloc(objectTag, static_cast<int32_t>(count * sizeof(COLLISION_OBJECT)), 0));
    if (!objects) return 0;
    // Zeroed so that unused array pointers are null when freeArrays looks at a slot.
    std::memset(objects, 0, count * sizeof(COLLISION_OBJECT));
    Field.collisionObjects = objects;

    uint32_t at = HEADER_BYTES, kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t *rec = image + at;
        // at moves on only after a full record was found to fit, so it does not pass size and the
        // unsigned subtraction cannot wrap.
        if (static_cast<uint32_t>(size) - at < OBJECT_BYTES) {
            PRINT_alert("FIELD: collision object %u of %u is cut short; it and the rest are dropped\n", i, stated);
            break;
        }
        const uint32_t a = LE_read16(rec + 24), b = LE_read16(rec + 26), c = LE_read16(rec + 28),
                       d = LE_read16(rec + 30);
        // The fourth count stands for 4-byte entries that are skipped and not stored. Counts 4, 2,
        // 2 and 1 give 32 + 48 + 24 + 16 + 4 = 124 bytes. Even with four counts of 65535 the sum
        // fits in 32 bits.
        const uint32_t bytes = OBJECT_BYTES + 12 * a + 12 * b + 8 * c + 4 * d;
        // A record that runs past the end leaves no start for the next one, so reading stops here,
        // while a bad triangle or a failed allocation costs just that object.
        if (static_cast<uint32_t>(size) - at < bytes) {
            PRINT_alert("FIELD: collision object %u of %u is cut short; it and the rest are dropped\n", i, stated);
            break;
        }
        // Advanced before the triangle check, so the continue below lands on the next record.
        at += bytes;
        if (!trianglesInRange(rec + OBJECT_BYTES + 12 * a + 12 * b, a, b, c)) {
            PRINT_alert("FIELD: collision object %u has a triangle outside its arrays; dropped\n", i);
            continue;
        }
        // kept grows only on success, so the stored objects have no gaps and a slot that failed is
        // used again.
        COLLISION_OBJECT &o = objects[kept];
        readFloats(rec, o.boxMin, 3);
        readFloats(rec + 12, o.boxMax, 3);
        o.countA = static_cast<uint16_t>(a);
        o.countB = static_cast<uint16_t>(b);
        o.countC = static_cast<uint16_t>(c);
        if (!copyArrays(rec, o)) {
            PRINT_alert("FIELD: no memory for collision object %u; dropped\n", i);
            freeArrays(o);
            continue;
        }
        ++kept;
    }
    Field.collisionCount = static_cast<int32_t>(kept);
    // The count is already 0 here, so this releases just the object array and leaves the pointer
    // null.
    if (kept == 0) FIELD_purgeCollisionGeometry();
    return static_cast<int32_t>(kept);
}

void FIELD_purgeCollisionGeometry() {
    if (Field.collisionObjects) {
        // Relies on collisionCount covering the filled slots; the arrays go before the block that
        // holds their pointers.
        for (int32_t i = 0; i < Field.collisionCount; ++i) freeArrays(Field.collisionObjects[i]);
        MEM_free(Field.collisionObjects);
    }
    Field.collisionObjects = nullptr;
    Field.collisionCount = 0;
}

void FIELD_purgeField() { FIELD_purgeCollisionGeometry(); }

void FIELD_get_goalkick_position(const int32_t *ref, int32_t *out) {
    // The spot is 16 inside the goal area's side and 32 inside its front line. For a length of
    // 5040 that is x 464 and z 2520 - 288 + 32 = 2264, with the signs taken from ref; a 0 counts
    // as positive.
    const int32_t x = Field.goalAreaHalfWidth - 16, z = Field.halfLength - Field.goalAreaDepth + 32;
    setPoint(out, ref[0] < 0 ? -x : x, 0, ref[2] < 0 ? -z : z);
}

void FIELD_get_corner_position(const int32_t *ref, int32_t *out) {
    const int32_t x = Field.halfWidth - 16, z = Field.halfLength - 28;
    setPoint(out, ref[0] < 0 ? -x : x, 0, ref[2] < 0 ? -z : z);
}

int32_t FIELD_inpenaltyarea(const int32_t *pos) {
    // Covers both ends. A point on a line is outside, and there is no limit at the goal line, so a
    // point behind it still counts as inside.
    return std::abs(pos[2]) > Field.boxLineZ && std::abs(pos[0]) < Field.boxHalfWidth;
}

int32_t FIELD_inSpecifiedPenaltyBox(int32_t end, const int32_t *pos) {
    // Unlike FIELD_inpenaltyarea, the lines belong to the box and the goal line limits it. An end
    // other than 1 means the negative z end.
    if (std::abs(pos[0]) > Field.boxHalfWidth || std::abs(pos[2]) > Field.halfLength) return 0;
    if (end == 1) return pos[2] >= Field.halfLength - Field.boxDepth;
    return pos[2] <= Field.boxDepth - Field.halfLength;
}

int32_t FIELD_inPlayingArea(const int32_t *pos) {
    return std::abs(pos[0]) <= Field.halfWidth && std::abs(pos[2]) <= Field.halfLength;
}

void FIELD_keep_outside_penaltyarea(int32_t end, const int32_t *ref, int32_t *pos) {
    // Nothing to do while ref is more than 144 short of the box line, or when the ball is in the
    // other half.
    if (std::abs(ref[2]) < Field.boxLineZ - 144) return;
    if ((ref[2] > 0 && Ball.pos[2] < 0) || (ref[2] < 0 && Ball.pos[2] > 0)) return;
    int32_t p[3] = {ref[0], ref[1], ref[2]};
    // Looks 32 units ahead from ref towards pos; pos is changed only if that step enters the box
    // widened by 32.
    addpolarcoordxz(ref, 32, intatan(pos[0] - ref[0], pos[2] - ref[2]), p);
    if (std::abs(p[2]) <= Field.boxLineZ - 32 || std::abs(p[0]) >= Field.boxHalfWidth + 32) return;
    // From beside the box x is held at 1056 + 32 = 1088; from in front z is held 32 short of the
    // box line. The other coordinate is left alone, so movement along the edge stays possible.
    if (std::abs(ref[0]) >= Field.boxHalfWidth) {
        pos[0] = p[0] > 0 ? Field.boxHalfWidth + 32 : -(Field.boxHalfWidth + 32);
    } else if (end == 1 && p[2] > 0) {
        pos[2] = Field.boxLineZ - 32;
    } else if (end == 0 && p[2] < 0) {
        pos[2] = -(Field.boxLineZ - 32);
    }
}
