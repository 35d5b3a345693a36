// The match's lighting; see rmlightman.h.
#include "cmn/src/rm/rmlightman.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "core/shape.h"
#include "lib/sgr/sgr_light.h"
#include "ps2/src/fs/fs.h"

// Fills one global record with two light sets and the stadium's coverage map, then hands the sets
// to the render layer. RMLIGHTMAN_init works in layers: built-in values first, then whatever the
// files supply, then the hand-over, so values loaded after that call would not reach the renderer.
// The coverage map stays loaded for lookups until the purge. A lookup scales a pixel by the
// minimum and maximum measured at init, so map and limits must come from the same start.
RMLIGHTMAN gRMLightman;
// Indexed by lighting type like the names below, so types 3 ("cn") and 5 ("rn") use the rim light.
const int32_t anUseRimLight[6] = {0, 0, 0, 1, 0, 1};
const char *const aszLightdataNames[6] = {"od", "sd", "rd", "cn", "ss", "rn"};

namespace {
float sphereAngle;  // turns

// The map points into the file's memory, so both pointers are cleared together. A second call then
// finds nothing to unload, which lets both init and purge call this.
void freeCoverage() {
    if (gRMLightman.pCoverageFile) VMFILE_unload(gRMLightman.pCoverageFile);
    gRMLightman.pCoverageFile = nullptr;
    gRMLightman.pCoverageMap = nullptr;
}

// The result indexes tables of six, so a type outside 0 to 5 falls back to 0: both -1 and 6 give
// "od".
int32_t lightingType() {
    const int32_t t = gWVWorld.nLightingType;
    return t >= 0 && t < 6 ? t : 0;
}

// Thirty floats a set: ten rows of red, green and blue, without the fourth value a file may add.
const float defaultIrradiance[2][30] = {
    {1.083373f, 1.165696f, 1.232657f, 0.055184f, 0.045014f, 0.057963f, -0.055184f, -0.045014f, -0.057963f,
     0.258974f, 0.305228f, 0.52074f, -0.27574f, -0.283856f, -0.258306f, -0.038711f, -0.043221f, -0.07261f,
     0.108117f, 0.133604f, 0.232334f, 0.128387f, 0.075271f, -0.093406f, 0.590283f, 0.708094f, 1.045206f,
     0.333611f, 0.40726f, 0.721652f},
    {0.645931f, 0.704706f, 0.870325f, 0.191503f, 0.199555f, 0.218869f, -0.191503f, -0.199555f, -0.218869f,
     0.330115f, 0.384862f, 0.60381f, -0.047303f, -0.051394f, -0.081604f, -0.050051f, -0.062402f, -0.100802f,
     0.110168f, 0.139938f, 0.241839f, 0.089038f, 0.069198f, -0.008432f, 0.383343f, 0.441724f, 0.606121f,
     0.37456f, 0.448117f, 0.75345f},
};

void rmlightman_applyDefaultValues() {
    RMLIGHTMAN &l = gRMLightman;
    for (int32_t s = 0; s < 2; ++s) {
        l.directions[s][0] = {1.0f, 0.0f, 0.0f, 1.0f};
        l.directions[s][1] = {0.0f, 1.0f, 0.0f, 1.0f};
        l.directions[s][2] = {0.0f, 0.0f, 1.0f, 1.0f};
        l.irradiance[s] = VEXO::Irradiance(defaultIrradiance[s]);
    }
    l.colours[0][0] = {1.0f, 0.0f, 0.0f, 1.0f};
    l.colours[0][1] = {0.5f, 1.0f, 0.5f, 1.0f};
    l.colours[0][2] = {0.2f, 0.2f, 1.0f, 1.0f};
    l.colours[0][3] = {0.1f, 0.1f, 0.1f, 1.0f};
    for (int32_t i = 0; i < 3; ++i) l.colours[1][i] = {0.5f, 0.5f, 0.5f, 1.0f};
    l.colours[1][3] = {0.1f, 0.1f, 0.1f, 1.0f};
    for (float &r : l.rimIrradiance) r = 0.0f;
    l.rimIrradiance[9] = 0.375f;
}

void rmlightman_getCoveragemapMinMax() {
    RMLIGHTMAN &l = gRMLightman;
    // The limits start crossed over. Without a map they stay so, the range is 0 - 255 = -255, and
    // the lookup's test for a range of 0 or less answers "fully lit".
    l.nCoverageMin = 255;
    l.nCoverageMax = 0;
    const SHAPE *map = l.pCoverageMap;
    if (!map) return;
    const uint8_t *pixels = SHAPE_pixels(map);
    // Rows are stepped by the shape's own row length, which need not equal its width.
    const int32_t rowBytes = SHAPE_rowbytes(map);
    for (int32_t r = 0; r < map->h; ++r)
        for (int32_t c = 0; c < map->w; ++c) {
            const int32_t p = pixels[r * rowBytes + c];
            if (p < l.nCoverageMin) l.nCoverageMin = p;
            if (p > l.nCoverageMax) l.nCoverageMax = p;
        }
}

// The map is the file's first shape; only a readable file holding an 8-bit
// map of plain (not packed) pixels is used, anything else counts as no map.
void loadCoverageMap() {
    char name[48];
    std::snprintf(name, sizeof name, "data\\cmn\\be\\covmap%02i.fsh",
                  static_cast<int>(gWVWorld.stadium.nWhichStadium));
    if (!VMFILE_exists(name)) return;
    int32_t size = 0;
    void *file = VMFILE_loadSize(name, 0, &size);
    if (!file) return;
    // The order of the tests matters: the shapes are counted and fetched only after the file has
    // been validated against its loaded size.
    SHAPE *map = SHAPE_validate(file, size, name) && SHAPE_count(file) > 0 ? SHAPE_pointer(file, 0) : nullptr;
    // An empty map is refused as well, because the lookup clamps its cells to n - 1, which would
    // be -1 here.
    if (map && ((map->type & 0x80) || SHAPE_depth(map) != 8 || map->w == 0 || map->h == 0)) {
        std::printf("RMLIGHTMAN: %s is not an 8-bit coverage map, not used\n", name);
        map = nullptr;
    }
    if (!map) {
        VMFILE_unload(file);
        return;
    }
    // The file must stay loaded as long as the map is in use, since the map lies inside it.
    gRMLightman.pCoverageFile = file;
    gRMLightman.pCoverageMap = map;
}

void rmlightman_readDirectionalValuesFromVar() {
    RMLIGHTMAN &l = gRMLightman;
    char key[32];
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t i = 0; i < 4; ++i) {
            // Indexing from x reaches y and z, which relies on the vector's floats lying one after
            // another. LIGHTS/COL_1_3_0 is thus the first component of set 1's ambient colour.
            float *c = &l.colours[s][i].x;
            for (int32_t k = 0; k < 3; ++k) {
                std::snprintf(key, sizeof key, "LIGHTS/COL_%i_%i_%i", static_cast<int>(s), static_cast<int>(i),
                              static_cast<int>(k));
                VAR_storeFloat(key, &c[k]);
            }
            l.colours[s][i].w = 1.0f;
        }
        for (int32_t i = 0; i < 3; ++i) {
            float *d = &l.directions[s][i].x;
            for (int32_t k = 0; k < 3; ++k) {
                std::snprintf(key, sizeof key, "LIGHTS/DIR_%i_%i_%i", static_cast<int>(s), static_cast<int>(i),
                              static_cast<int>(k));
                VAR_storeFloat(key, &d[k]);
            }
            // A direction may be written at any length and is brought to unit length here: (0, 3,
            // 4) becomes (0, 0.6, 0.8).
            COORD3 v = {d[0], d[1], d[2]};
            v3unit(&v, &v);
            l.directions[s][i] = {v.x, v.y, v.z, 1.0f};
        }
    }
}

void rmlightman_loadDirectionalData() {
    char name[40];
    // Baked lighting takes precedence, and the lighting type then plays no part in the choice of
    // file.
    if (SGR_getEnableBakedLighting())
        std::snprintf(name, sizeof name, "data\\baked.ini");
    else
        std::snprintf(name, sizeof name, "data\\direct_%s.ini", aszLightdataNames[lightingType()]);
    // Returning before the variables are read keeps the built-in lights when the file is missing.
    if (!VMFILE_exists(name)) return;
    VAR_readFromINIFile(name, nullptr);
    rmlightman_readDirectionalValuesFromVar();
}

void rmlightman_parseIrradianceFile(const char *name, VEXO::Irradiance *destination) {
    if (!VMFILE_exists(name)) return;
    int32_t size = 0;
    void *image = VMFILE_loadSize(name, 0, &size);
    if (!image) return;
    RMLIGHTMAN_parseIrradianceText(static_cast<const char *>(image), size, destination);
    VMFILE_unload(image);
}

void rmlightman_loadIrradianceData() {
    RMLIGHTMAN &l = gRMLightman;
    const int32_t type = lightingType();
    char name[40];
    for (int32_t s = 0; s < 2; ++s) {
        std::snprintf(name, sizeof name, "data\\irad_%s%i.dat", aszLightdataNames[type], static_cast<int>(s));
        rmlightman_parseIrradianceFile(name, &l.irradiance[s]);
    }
    // The rim light has no file of its own: it travels as the fourth column of set 0. That column
    // is moved out and zeroed, so set 0 is handed over without it.
    if (anUseRimLight[type])
        for (int32_t r = 0; r < 10; ++r) {
            l.rimIrradiance[r] = l.irradiance[0].mRows[r][3];
            l.irradiance[0].mRows[r][3] = 0.0f;
        }
}

void rmlightman_applyLightValues() {
    RMLIGHTMAN &l = gRMLightman;
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t i = 0; i < 3; ++i) {
            const COORD3 d = {l.directions[s][i].x, l.directions[s][i].y, l.directions[s][i].z};
            SGR_setLightDirectional(s, i, &d, &l.colours[s][i]);
        }
        // The fourth light is the ambient colour, which has no direction, hence the null.
        SGR_setLightDirectional(s, 3, nullptr, &l.colours[s][3]);
        // Set 1 gets no rim light, whatever the type.
        const bool rim = s == 0 && anUseRimLight[lightingType()];
        SGR_setLightIrradiance(s, &l.irradiance[s], rim ? l.rimIrradiance : nullptr);
    }
}

// Skips blanks, then reads one number written "<number>f," (white space
// allowed before the f and the comma).  A number without its "f" is still
// taken, but ends the line's reading.
bool readNumber(const char *&p, const char *end, float &out, bool &more) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    // The word is copied out because the file's text has a length but no promised end mark, and
    // strtod needs one.
    char buffer[64];
    int32_t n = 0;
    while (p < end && n < 63 && *p != '\n' && *p != ',' && *p != 'f' && *p != 'F' && *p != ' ' && *p != '\t' &&
           *p != '\r')
        buffer[n++] = *p++;
    buffer[n] = 0;
    // Nothing before the line's end or a comma: no number is counted and the caller's loop stops.
    if (n == 0) return false;
    char *stop = nullptr;
    const double v = std::strtod(buffer, &stop);
    // "1.5x" gives 1.5 and ends the line, while "abc" gives nothing.
    if (stop != buffer + n) {
        // Only part of the word is a number: that part counts, nothing after.
        if (stop == buffer) return false;
        out = static_cast<float>(v);
        more = false;
        return true;
    }
    out = static_cast<float>(v);
    // Reading goes on only after both "f" and comma. "0.5f, 0.25, 0.1f" therefore yields 0.5 and
    // 0.25, and the third number is not read.
    if (p < end && (*p == 'f' || *p == 'F')) {
        ++p;
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        if (p < end && *p == ',') {
            ++p;
            more = true;
            return true;
        }
    }
    more = false;
    return true;
}
}  // namespace

int32_t RMLIGHTMAN_parseIrradianceText(const char *text, int32_t size, VEXO::Irradiance *destination) {
    if (!text || size <= 0 || !destination) return 0;
    const char *p = text, *end = text + size;
    int32_t row = 0;
    for (; row < 10; ++row) {
        if (p >= end) break;
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        // The last line may lack its line feed.
        if (!lineEnd) lineEnd = end;
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        int32_t got = 0;
        bool more = true;
        const char *q = p;
        while (got < 4 && more && readNumber(q, lineEnd, values[got], more)) ++got;
        // What was read is kept, as far as it goes; a short line ends the file.
        for (int32_t k = 0; k < got && k < 3; ++k) destination->mRows[row][k] = values[k];
        // Leaving before the row is counted: if the third line holds two numbers, row 2 has its
        // red and green replaced, yet 2 is returned. A blank line ends the parse the same way.
        if (got < 3) break;
        destination->mRows[row][3] = got == 4 ? values[3] : 0.0f;
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    return row;
}

void RMLIGHTMAN_init() {
    CALLLOG_add("RMLIGHTMAN_init");
    // A map from an earlier start is dropped first. loadCoverageMap sets the pointers only on
    // success, so an old map would otherwise leak or serve the wrong stadium.
    freeCoverage();
    rmlightman_applyDefaultValues();
    loadCoverageMap();
    rmlightman_getCoveragemapMinMax();
    rmlightman_loadDirectionalData();
    rmlightman_loadIrradianceData();
    rmlightman_applyLightValues();
}

void RMLIGHTMAN_purge() {
    CALLLOG_add("RMLIGHTMAN_purge");
    freeCoverage();
}

float RMLIGHTMAN_interpLightShadowFromLightmap(const COORD3 *position) {
    const RMLIGHTMAN &l = gRMLightman;
    const SHAPE *map = l.pCoverageMap;
    if (!map || !position) return 0.0f;
    const int32_t range = l.nCoverageMax - l.nCoverageMin;
    if (range <= 0) return 0.0f;  // a flat map: everywhere as lit as the rest
    const int32_t W = map->w, H = map->h;
    // Across the pitch the map reaches 300 units beyond the corner flag; along it, the map ends at
    // the flag.
    const float hw = gWVWorld.cornerFlags[0].position.x + 300.0f;
    const float hl = gWVWorld.cornerFlags[0].position.z;
    auto cell = [](float f, int32_t n) {
        // Clamping comes before the cast, because converting a float that does not fit an integer
        // is undefined.
        if (!(f > 0.0f)) return 0;  // negative, or not a number
        if (f >= static_cast<float>(n - 1)) return n - 1;
        return static_cast<int32_t>(f);
    };
    // Columns run against z. With hl = 5000 and W = 100, z = 5000 gives column 0, z = 0 column 50,
    // and z = -5000 gives 100, clamped to 99.
    const int32_t column = hl != 0.0f ? cell((hl - position->z) / (2.0f * hl) * W, W) : 0;
    const int32_t row = hw != 0.0f ? cell((position->x + hw) / (2.0f * hw) * H, H) : 0;
    const int32_t p = SHAPE_pixels(map)[row * SHAPE_rowbytes(map) + column];
    // With limits 20 and 220, pixel 220 gives 0, pixel 20 gives 1 and pixel 170 gives 1 - 150 /
    // 200 = 0.25.
    return 1.0f - static_cast<float>(p - l.nCoverageMin) / static_cast<float>(range);
}

void RMLIGHTMAN_updateSphere(void *) {
    auto &sphere = gWVWorld.lighting.lightTuneSphere;
    sphereAngle += 0.1f;
    if (sphereAngle > 1.0f) sphereAngle = 0.0f;
    // The position is saved first, since the whole transform is replaced below.
    const COORD3 at = {sphere.transform[12], sphere.transform[13], sphere.transform[14]};
    const COORD4 scale = {20.0f, 20.0f, 20.0f, 1.0f};
    const COORD4 move = {at.x, at.y, at.z, 1.0f};
    MATRIX4 m;
    // Starting from identity keeps the scale at 20 instead of multiplying it call after call.
    // Scaling and turning before the move keeps the sphere turning on its own centre.
    MATRIX4_multscale(&identitymatrix4, &scale, &m);
    MATRIX4_multyrot(&m, &m, sphereAngle);
    MATRIX4_multxlate(&m, &move, &m);
    sphere.transform = m;
    sphere.fLightInterpolateValue = RMLIGHTMAN_interpLightShadowFromLightmap(&at);
}
