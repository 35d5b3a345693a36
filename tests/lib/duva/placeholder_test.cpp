// The models the scene stands on are real model assets the render layer
// makes models from: the built-in placeholder and the demo data set's
// pitch plane, goals and boards (the archives' other members are texture
// pages), the stadium's models textured by their slots' pages.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/big.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "lib/duva/duva.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/demorender.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {

using SceneModels = SgrFixture;

// Builds everything first and checks the pairing afterwards. The placeholder and each archive
// member are copied into blocks of their own; members with ".ssh" in their name become texture
// objects, the rest models, and the two maps carry them by member name to the second half. There
// each listed model is bound to its texture object and its texture list is walked to see which
// images its records show. The objects are deleted before the blocks go to the fixture's list.
TEST_F(SceneModels, ThePlaceholderAndTheDemoModelsMakeModels) {
    std::vector<void *> blocks;
    std::map<std::string, SGR_TexObj *> sets;
    std::map<std::string, SGR_Obj *> objects;
    // Members can start at any offset in an archive, and the archive's vector is gone after its
    // pass of the loop, so each gets a 16-byte aligned block that outlasts it. Every block is
    // noted for the hand-over at the end.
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
        // A size above zero marks a packed archive, which is unpacked into a second buffer and
        // must fill it exactly; otherwise the bytes are used as they are.
        if (unpacksize(image.data()) > 0) {
            std::vector<uint8_t> out(static_cast<size_t>(unpacksize(image.data())));
            ASSERT_EQ(unpack(image.data(), out.data()), static_cast<int32_t>(out.size()));
            image = out;
        }
        for (int32_t i = 0; i < BIG_count(image.data()); ++i) {
            uint32_t offset = 0, size = 0;
            // With no name given, the entry is picked by its index; the offset counts from the
            // start of the archive.
            const char *name = BIG_locateentry(image.data(), nullptr, i, &offset, &size);
            ASSERT_NE(name, nullptr);
            void *file = inMemory(image.data() + offset, size);
            if (std::strstr(name, ".ssh")) {
                // The models' texture files: each makes texture pages.
                SGR_TexObj *set = SGRTEX_createObject(name, 1, &file);
                ASSERT_NE(set, nullptr) << name;
                EXPECT_GT(set->count, 0) << name;
                sets[name] = set;
                continue;
            }
            SGR_Obj *o = SGR_createObject(name);
            SGR_Model *model = SGR_createModel(o, 0, 0, file, int32_t(size), nullptr, name, int32_t(size));
            ASSERT_NE(model, nullptr) << name;
            EXPECT_NE(model->model, nullptr) << name;
            objects[name] = o;
        }
    }
    // The stadium's models are textured by the pages of their slots' files:
    // every texture they list shows a page of that file once bound.
    const std::pair<const char *, const char *> slots[] = {{"fieldpln.o", "fieldpln.ssh"},
                                                           {"goalhome.o", "goalnet.ssh"},
                                                           {"goalaway.o", "goalnet.ssh"},
                                                           {"adboards.o", "adboards.ssh"}};
    for (const auto &[modelFile, textureFile] : slots) {
        SCOPED_TRACE(modelFile);
        // Checked before the lookups below, since operator[] on a missing name would insert a null
        // pointer.
        ASSERT_TRUE(objects.count(modelFile) && sets.count(textureFile));
        SGR_Obj *o = objects[modelFile];
        const SGR_TexObj *set = sets[textureFile];
        SGR_bindTextureObject(o, sets[textureFile]);
        const VEXO::Model *model = o->models[0]->model;
        ASSERT_NE(model->mpTextures, nullptr);
        int32_t shown = 0;
        // An entry is a name address, a count and that many record addresses, so one with three
        // records is five words long and the step is 2 + 3. A zero name address ends the list.
        for (const uint32_t *e = model->mpTextures; e[0]; e += 2 + e[1])
            for (uint32_t t = 0; t < e[1]; ++t) {
                const SHAPE *image = reinterpret_cast<const VEXO::TAR *>(static_cast<uintptr_t>(e[2 + t]))->GetShape();
                bool fromSet = false;
                // Compares addresses, not pixels: the record must point at the very image of one
                // of the set's pages.
                for (int32_t p = 0; p < set->count; ++p) fromSet = fromSet || set->pages[p]->image == image;
                EXPECT_TRUE(fromSet) << reinterpret_cast<const char *>(static_cast<uintptr_t>(e[0]));
                shown += fromSet;
            }
        // Without this, a model with an empty texture list would pass, as the loop would have
        // checked nothing.
        EXPECT_GT(shown, 0);
    }
    EXPECT_FALSE(warned("warning"));
    SGR_deleteAllObjects();
    for (void *b : blocks) files.push_back(b);
}

}  // namespace
