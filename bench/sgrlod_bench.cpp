// The render layer's per-frame object work: level-of-detail choice for 120
// objects of three ranges each, then the batch sphere test over their
// spheres, beside a plain loop that tests the same spheres against the six
// planes of the same frustum (normalised plane equations).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/versus.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"

namespace {

// One set of random spheres is judged in two ways, by the render layer through its objects and by
// a loop over six planes. The constructor sets the layer's projection and view, creates the
// objects, then derives the planes from the settings it reads back, so both sides see the same
// frustum. Each side returns its count of visible spheres, which keeps the work from being
// optimised away.
struct Plane {
    float a, b, c, d;
};

// The objects' level-of-detail slots point into the ranges member, so a Scene must stay at one
// address for as long as its objects are used; it is neither copied nor moved.
struct Scene {
    std::vector<SGR_Obj *> objects;
    std::vector<COORD4> centres;
    std::vector<float> radii;
    SGR_Lod ranges[3] = {{-1.0f, 1000.0f}, {1000.0f, 100.0f}, {100.0f, 0.0f}};
    Plane planes[6];
    MATRIX4 view;

    Scene() {
        SGR_deleteAllObjects();
        SGR_setPerspectiveMatrix(35.0f, 20.0f, 5000.0f);
        view = {{0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 10.0f, -5.0f, -100.0f, 1}};
        SGR_setModelViewMatrix(&view);
        const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        SGR_setBatchCullMatrix(&identity);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coord(-2000.0f, 2000.0f), size(1.0f, 100.0f);
        for (int32_t i = 0; i < SGR_MAX_OBJECTS; ++i) {
            SGR_Obj *o = SGR_createObject("obj");
            SGR_LodSlot &s = o->slots[0];
            for (SGR_Lod &r : ranges) s.lods[s.count++] = &r;
            o->groupMask = 1;
            const COORD3 c = {coord(random), coord(random) * 0.2f, coord(random)};
            SGR_setObjectBSphere(o, &c, size(random));
            objects.push_back(o);
            centres.push_back({c.x, c.y, c.z, 1.0f});
            // Read back from the object, so the plain loop tests the radius the layer holds.
            radii.push_back(o->radius);
        }
        float fov, nearZ, farZ;
        SGR_getPerspectiveSettings(&fov, &nearZ, &farZ);
        const float t = std::tan(fov * 0.5f * 0.017453292f), tv = t / SGR_getWindowAspect();
        // Scales the side normals to unit length, so that a plane's result is a distance and can
        // be compared with a radius.
        const float n = 1.0f / std::sqrt(1 + t * t), nv = 1.0f / std::sqrt(1 + tv * tv);
        // Outside when a x + b y + c z + d > r, in view space.
        planes[0] = {0, 0, 1, nearZ};
        // The view looks along negative z. With a near distance of 20, a centre at z = -18 gives 2
        // on the near plane, so a sphere of radius 5 still counts as inside; at z = -10 the result
        // is 10 and it is out.
        planes[1] = {0, 0, -1, -farZ};
        planes[2] = {n, 0, t * n, 0};
        planes[3] = {-n, 0, t * n, 0};
        planes[4] = {0, nv, tv * nv, 0};
        planes[5] = {0, -nv, tv * nv, 0};
    }
    int32_t ours() {
        int32_t visible = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            SGR_calcObjectLOD(objects[i]);
            visible += SGR_batchSphereInView(&centres[i], radii[i]);
        }
        return visible;
    }
    int32_t plain() const {
        int32_t visible = 0;
        const float *m = view.m;
        for (size_t i = 0; i < centres.size(); ++i) {
            const COORD4 &c = centres[i];
            const float x = c.x * m[0] + c.y * m[4] + c.z * m[8] + m[12];
            const float y = c.x * m[1] + c.y * m[5] + c.z * m[9] + m[13];
            const float z = c.x * m[2] + c.y * m[6] + c.z * m[10] + m[14];
            bool in = true;
            for (const Plane &p : planes) in = in && p.a * x + p.b * y + p.c * z + p.d <= radii[i];
            visible += in;
        }
        return visible;
    }
};

void BM_SgrObjectLodAndCullVsSixPlanes(benchmark::State &state) {
    // Built on the first call and kept for later ones, so set-up stays out of the timed work.
    static Scene scene;
    BENCH_versus(
        state, [&] { benchmark::DoNotOptimize(scene.ours()); }, [&] { benchmark::DoNotOptimize(scene.plain()); });
    state.counters["objects"] = static_cast<double>(scene.objects.size());
}
BENCHMARK(BM_SgrObjectLodAndCullVsSixPlanes)->UseManualTime();

}  // namespace
