// The virtual file directory's name lookup (the registered path of VFS_get:
// hash once, compare 32-bit hashes, count a reference) over a few hundred
// names beside std::unordered_map<uint32_t, ...> lookups of the same hashes;
// and the scene manager's normal update beside its quick update over a full
// table of slots (a render layer that does nothing, every model the
// placeholder).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/versus.h"
#include "core/mem.h"
#include "lib/duva/duva.h"
#include "lib/vfs/vfs.h"
#include "lib/vfs/vfshash.h"
#include "platform/memory/eemap.h"
#include "tools/lib/scenewriter.h"

namespace {

// Two benchmarks share a helper that gives memory class 0 the console's main memory when it has
// none yet. The first fills a hash table and a map with pointers to the same records, then counts
// references through either one. The second builds a scene image in memory, loads it against stub
// render calls and a small variable resolver, and runs both updates on that one scene.
void ensureclass0() {
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
}

void VfsLookupVsUnorderedMap(benchmark::State &state) {
    ensureclass0();
    const int32_t n = static_cast<int32_t>(state.range(0));
    VFSHASHTABLE *table = vfshash_createTable(VFS_FILES, 0);
    // Sized in full before the loop, because the table and the map are given addresses of its
    // elements and a growing vector would move them.
    std::vector<VFSMETADATA> records(static_cast<size_t>(n));
    std::unordered_map<uint32_t, VFSMETADATA *> map;
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        names.push_back("plyr" + std::to_string(1300 + i) + "\\model_" + std::to_string(i) + ".o");
        vfshash_add(table, names.back().c_str(), &records[size_t(i)]);
        map[vfshash_hash(VFSHASH_SEED, names.back().c_str())] = &records[size_t(i)];
    }
    BENCH_versus(
        state,
        [&] {
            for (const std::string &s : names)
                ++static_cast<VFSMETADATA *>(vfshash_locate(table, s.c_str()))->refCount;
        },
        [&] {
            // Every name was put in the map above, so find never returns end here. The string is
            // hashed inside this loop too, so both sides pay for hashing.
            for (const std::string &s : names) ++map.find(vfshash_hash(VFSHASH_SEED, s.c_str()))->second->refCount;
        });
    vfshash_purgeTable(table);
}
BENCHMARK(VfsLookupVsUnorderedMap)->Arg(300)->UseManualTime();

// Only its address matters: the stubs hand it out as object, model or texture, so callers get a
// non-null handle.
uint8_t token[16];
template <typename R, typename... A>
R none(A...) {
    return R(0);
}
// Entries match the members of DUVARENDERLAYER by position, so a change of order there needs the
// same change here; neighbours of equal signature would swap without a compile error.
const DUVARENDERLAYER quiet = {
    [](const char *) { return reinterpret_cast<SGR_Obj *>(token); },
    none<void, SGR_Obj *, int32_t>, none<void, SGR_Obj *, const COORD3 *, float>, none<void, SGR_Obj *, void *>,
    none<void, SGR_Obj *, const MATRIX4 *>, none<int32_t, SGR_Obj *>, none<void, SGR_Obj *, int32_t>,
    none<void, SGR_Obj *>,
    [](SGR_Obj *, int32_t, int32_t, void *, int32_t, void *, const char *, int32_t) {
        return reinterpret_cast<SGR_Model *>(token);
    },
    [](SGR_Obj *, SGR_Model *m, void *, int32_t, void *, const char *, void (*)(void *, int32_t, const char *)) {
        return m;
    },
    none<void, SGR_Model *, const MATRIX4 *>, none<void, SGR_Model *, int32_t>, none<void, SGR_Model *, float, float>,
    none<void, SGR_Model *, const char *, int32_t>, none<void, SGR_Model *, int32_t, int32_t, float>,
    none<void, SGR_Model *, const COORD4 *>, none<void, SGR_Model *, int32_t>, none<void, SGR_Model *, int32_t>,
    none<int32_t, SGR_Model *, const char *>, none<void, SGR_Obj *, SGR_TexObj *>,
    none<void, SGR_Obj *, uint32_t, SGR_Texture *>,
    [](SGR_Obj *, uint32_t) { return reinterpret_cast<SGR_AnimTexture *>(token); },
    none<void, SGR_AnimTexture *, SGR_Texture *>,
    [](const char *, int32_t, void **) { return reinterpret_cast<SGR_TexObj *>(token); },
    none<void, SGR_TexObj *, int32_t, void **>, [](const SGR_TexObj *, uint32_t) { return reinterpret_cast<SGR_Texture *>(token); },
    none<void>, none<void>, none<int32_t, int32_t, SGR_Model *, const char *>,
};

int32_t vars[8];
float floats[4] = {100.0f, 0.0f, 1.0f, 0.0f};
// "f2" gives &floats[2] and "v7" gives &vars[7]. The digit is not checked, so names must stay
// within f0 to f3 and v0 to v7.
void *resolve(const char *name) {
    if (name[0] == 'f') return &floats[name[1] - '0'];
    return &vars[name[1] - '0'];
}

void SceneNormalVsQuickUpdate(benchmark::State &state) {
    ensureclass0();
    SCENESCRIPT sc;
    sc.groups = 4;
    // All 120 slots name the same variables, and no code here writes them between passes: f0 and
    // f1 stay 100 and 0.
    for (int32_t i = 0; i < 120; ++i) {
        SCENESLOT s = SCENEWRITER_moduleSlot("s" + std::to_string(i), "", "", "", "v0");
        s.kValue = "v1";
        for (int32_t m = 0; m < 3; ++m) {
            SCENEMODEL model;
            model.group = m;
            model.format = "m" + std::to_string(m) + ".o";
            model.upper = "f0";
            model.lower = "f1";
            model.enable = "v2";
            model.switches = {{"geo", "v3"}};
            model.lightSet = true;
            model.lightA = "v4", model.lightB = "v5", model.lightWeight = "f2";
            s.models.push_back(model);
        }
        s.texSets.push_back({"kit", {{"t%d.fsh", {"v6"}}}, {{0x41414141u, "v7"}}});
        sc.slots.push_back(s);
    }
    sc.updates = SCENEWRITER_updates({}, static_cast<int32_t>(sc.slots.size()));
    std::vector<uint8_t> image = SCENEWRITER_build(sc);
    // Set before the load and withdrawn after the free, so calls made during either reach the
    // stubs.
    DUVA_setRenderLayer(&quiet);
    DUVASCENEHEADER *scene = DUVA_loadScene(image.data(), static_cast<int32_t>(image.size()), resolve);
    BENCH_versus(
        state, [&] { DUVA_updateScene(scene); }, [&] { DUVA_quickUpdateScene(scene); });
    DUVA_freeScene(scene);
    DUVA_setRenderLayer(nullptr);
}
BENCHMARK(SceneNormalVsQuickUpdate)->UseManualTime();

}  // namespace
