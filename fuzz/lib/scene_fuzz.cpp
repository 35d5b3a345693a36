// Scene scripts: any bytes as a script image, loaded, updated (normal and
// quick), drawn and freed over a render layer that does nothing.  Names
// resolve to a zeroed buffer ("buf") or to nothing, so no callback is ever
// called; the directory holds no files, so every model is the placeholder.
// A script the loader refuses must come back byte for byte; everything the
// scene took is given back.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "lib/duva/duva.h"

namespace {

alignas(16) uint8_t buffer[256];
uint8_t token[16];

void *resolve(const char *name) { return std::strcmp(name, "buf") == 0 ? buffer : nullptr; }

template <typename R, typename... A>
R none(A...) {
    return R(0);
}

const DUVARENDERLAYER layer = {
    [](const char *) { return reinterpret_cast<SGR_Obj *>(token); },
    none<void, SGR_Obj *, int32_t>,
    none<void, SGR_Obj *, const COORD3 *, float>,
    none<void, SGR_Obj *, void *>,
    none<void, SGR_Obj *, const MATRIX4 *>,
    none<int32_t, SGR_Obj *>,
    none<void, SGR_Obj *, int32_t>,
    none<void, SGR_Obj *>,
    [](SGR_Obj *, int32_t, int32_t, void *, int32_t, void *, const char *, int32_t) {
        return reinterpret_cast<SGR_Model *>(token);
    },
    [](SGR_Obj *, SGR_Model *m, void *file, int32_t size, void *, const char *name,
       void (*copy)(void *, int32_t, const char *)) {
        copy(file, size, name);
        return m;
    },
    none<void, SGR_Model *, const MATRIX4 *>,
    none<void, SGR_Model *, int32_t>,
    none<void, SGR_Model *, float, float>,
    none<void, SGR_Model *, const char *, int32_t>,
    none<void, SGR_Model *, int32_t, int32_t, float>,
    none<void, SGR_Model *, const COORD4 *>,
    none<void, SGR_Model *, int32_t>,
    none<void, SGR_Model *, int32_t>,
    none<int32_t, SGR_Model *, const char *>,
    none<void, SGR_Obj *, SGR_TexObj *>,
    none<void, SGR_Obj *, uint32_t, SGR_Texture *>,
    [](SGR_Obj *, uint32_t) { return reinterpret_cast<SGR_AnimTexture *>(token); },
    none<void, SGR_AnimTexture *, SGR_Texture *>,
    [](const char *, int32_t, void **) { return reinterpret_cast<SGR_TexObj *>(token); },
    none<void, SGR_TexObj *, int32_t, void **>,
    [](const SGR_TexObj *, uint32_t) { return reinterpret_cast<SGR_Texture *>(token); },
    none<void>,
    none<void>,
    none<int32_t, int32_t, SGR_Model *, const char *>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    DUVA_setRenderLayer(&layer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (256u << 10)) return 0;
    const int32_t before = FUZZ_allocatedblocks();
    void *image = MEM_alloc("fuzz scene", static_cast<int32_t>(size) + 4, 0);
    FUZZ_check(image != nullptr, "no memory for the image");
    if (size) std::memcpy(image, data, size);
    std::memset(buffer, 0, sizeof buffer);
    DUVASCENEHEADER *scene = DUVA_loadScene(image, static_cast<int32_t>(size), resolve);
    if (!scene) {
        FUZZ_check(size == 0 || std::memcmp(image, data, size) == 0, "a refused script was changed");
    } else {
        buffer[0] ^= 1;  // every int and float behind "buf" changes
        DUVA_quickUpdateScene(scene);
        DUVA_updateScene(scene);
        DUVA_renderScene(scene);
        DUVA_freeScene(scene);
    }
    MEM_free(image);
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
