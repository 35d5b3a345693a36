// The models the scene stands on are real model assets the render layer
// makes models from: the built-in placeholder and the demo data set's
// pitch plane, goals and boards (the archives' other members are texture
// pages).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/big.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "lib/duva/duva.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/demorender.h"

namespace {

using SceneModels = SgrFixture;

TEST_F(SceneModels, ThePlaceholderAndTheDemoModelsMakeModels) {
    std::vector<void *> blocks;
    auto inMemory = [&](const void *data, size_t size) {
        void *at = MEM_allocalign("scene model", static_cast<int32_t>(size), 16, 0, 0);
        std::memcpy(at, data, size);
        blocks.push_back(at);
        return at;
    };
    SGR_Obj *obj = SGR_createObject("plc");
    void *copy = inMemory(DUVA_placeholderModel, size_t(DUVA_placeholderModelSize));
    SGR_Model *m = SGR_createModel(obj, 0, 0, copy, DUVA_placeholderModelSize, nullptr, "missing_geometry",
                                   DUVA_placeholderModelSize);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->model, nullptr);

    for (const char *archive : {"static.big", "stad1.big"}) {
        std::vector<uint8_t> image = DEMORENDER_archive(archive);
        ASSERT_FALSE(image.empty()) << archive;
        if (unpacksize(image.data()) > 0) {
            std::vector<uint8_t> out(static_cast<size_t>(unpacksize(image.data())));
            ASSERT_EQ(unpack(image.data(), out.data()), static_cast<int32_t>(out.size()));
            image = out;
        }
        for (int32_t i = 0; i < BIG_count(image.data()); ++i) {
            uint32_t offset = 0, size = 0;
            const char *name = BIG_locateentry(image.data(), nullptr, i, &offset, &size);
            ASSERT_NE(name, nullptr);
            void *file = inMemory(image.data() + offset, size);
            if (std::strstr(name, ".ssh")) {
                // The models' texture files: each makes texture pages.
                SGR_TexObj *set = SGRTEX_createObject(name, 1, &file);
                ASSERT_NE(set, nullptr) << name;
                EXPECT_GT(set->count, 0) << name;
                continue;
            }
            SGR_Obj *o = SGR_createObject(name);
            SGR_Model *model = SGR_createModel(o, 0, 0, file, int32_t(size), nullptr, name, int32_t(size));
            ASSERT_NE(model, nullptr) << name;
            EXPECT_NE(model->model, nullptr) << name;
        }
    }
    EXPECT_FALSE(warned("warning"));
    SGR_deleteAllObjects();
    for (void *b : blocks) files.push_back(b);
}

}  // namespace
