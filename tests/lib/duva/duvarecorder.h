// A recording render layer for the scene manager's tests: every call the
// scene makes becomes one line of text; objects, models, texture objects and
// pages are opaque tokens named after what made them.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lib/duva/duva.h"

namespace duvatest {

struct Recorder {
    std::vector<std::string> log;
    std::map<const void *, std::string> names;
    std::vector<std::vector<char>> tokens;
    int32_t nextVar = 100;

    // The address is the identity: of() looks it up, and the 16 bytes behind it stay zero here.
    // Growing the outer vector moves the inner ones but not their heap blocks, so pointers given
    // out earlier stay valid. No token is freed, so no address comes up twice, though two tokens
    // may share a name.
    void *token(const std::string &name) {
        tokens.emplace_back(16, 0);
        void *t = tokens.back().data();
        names[t] = name;
        return t;
    }
    // Gives "?" for a pointer that did not come from token(); the pointer is only compared, not
    // read through.
    std::string of(const void *p) const {
        if (!p) return "null";
        auto it = names.find(p);
        return it == names.end() ? "?" : it->second;
    }
    // Names, tokens and nextVar stay, so pointers the scene still holds keep their names after the
    // log is emptied.
    void clear() { log.clear(); }
};

// A single static instance, because the layer's entries are lambdas without captures, as plain
// function pointers need, and have nowhere else to keep state.
inline Recorder &rec() {
    static Recorder r;
    return r;
}

// Declared apart from its body to carry the attribute, which lets the compiler check arguments
// against the format. A line longer than 511 characters is cut off there.
inline std::string fmt(const char *f, ...) __attribute__((format(printf, 1, 2)));
inline std::string fmt(const char *f, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// The text stays good for three further calls and is overwritten by the fourth, so one fmt() call
// can take up to four names. With a single buffer, bindTextureObject would log the same name
// twice.
inline const char *o(const void *p) {
    static std::string s[4];
    static int32_t i = 0;
    i = (i + 1) % 4;
    s[i] = rec().of(p);
    return s[i].c_str();
}

inline const DUVARENDERLAYER *recordingLayer() {
    // The initialisers are matched to the struct's fields by position, so a new or moved field in
    // DUVARENDERLAYER needs its lambda at the same place here.
    static const DUVARENDERLAYER layer = {
        [](const char *name) {
            auto *obj = static_cast<SGR_Obj *>(rec().token(name));
            rec().log.push_back(fmt("createObject(%s)", name));
            return obj;
        },
        [](SGR_Obj *obj, int32_t on) { rec().log.push_back(fmt("enableObject(%s,%d)", o(obj), on)); },
        [](SGR_Obj *obj, const COORD3 *c, float r) {
            rec().log.push_back(fmt("setObjectBSphere(%s,%g,%g,%g,%g)", o(obj), c->x, c->y, c->z, r));
        },
        [](SGR_Obj *obj, void *pose) { rec().log.push_back(fmt("setObjectPose(%s,%s)", o(obj), pose ? "pose" : "null")); },
        [](SGR_Obj *obj, const MATRIX4 *m) {
            rec().log.push_back(fmt("setObjectModelMatrix(%s,%s)", o(obj), m ? "matrix" : "null"));
        },
        [](SGR_Obj *obj) {
            rec().log.push_back(fmt("calcObjectLOD(%s)", o(obj)));
            return 0;
        },
        [](SGR_Obj *obj, int32_t group) { rec().log.push_back(fmt("renderObject(%s,%d)", o(obj), group)); },
        [](SGR_Obj *obj) { rec().log.push_back(fmt("optimiseObject(%s)", o(obj))); },
        [](SGR_Obj *obj, int32_t slot, int32_t group, void *file, int32_t size, void *second, const char *name,
           int32_t value) {
            // The file's first bytes name it (a placeholder copy begins with the ELF mark).
            const std::string head(static_cast<const char *>(file), 4);
            // A test's file must have at least four readable bytes, and a second file must be
            // zero-terminated text, as it is printed whole.
            rec().log.push_back(fmt("createModel(%s,%d,%d,%s,%d,%s,%s,%d)", o(obj), slot, group,
                                    head == "\177ELF" ? "placeholder" : head.c_str(), size,
                                    second ? static_cast<const char *>(second) : "null", name, value));
            return static_cast<SGR_Model *>(rec().token(std::string("m:") + name));
        },
        [](SGR_Obj *obj, SGR_Model *model, void *file, int32_t size, void *second, const char *name,
           void (*copy)(void *, int32_t, const char *)) {
            // The copy callback runs first, so the four bytes read next are those in the block
            // after it has run.
            copy(file, size, name);
            const std::string head(static_cast<const char *>(file), 4);
            rec().log.push_back(fmt("swapModel(%s,%s,%s,%d,%s,%s)", o(obj), o(model),
                                    head == "\177ELF" ? "placeholder" : head.c_str(), size,
                                    second ? static_cast<const char *>(second) : "null", name));
            // The same token goes back, so later lines still show the name the model was created
            // under, not the one it was swapped to.
            return model;
        },
        [](SGR_Model *m, const MATRIX4 *mat) {
            rec().log.push_back(fmt("setModelMatrix(%s,%s)", o(m), mat ? "matrix" : "null"));
        },
        [](SGR_Model *m, int32_t on) { rec().log.push_back(fmt("enableModel(%s,%d)", o(m), on)); },
        [](SGR_Model *m, float u, float l) { rec().log.push_back(fmt("setModelLodRange(%s,%g,%g)", o(m), u, l)); },
        [](SGR_Model *m, const char *g, int32_t on) {
            rec().log.push_back(fmt("enableModelGeo(%s,%s,%d)", o(m), g, on));
        },
        [](SGR_Model *m, int32_t a, int32_t b, float w) {
            rec().log.push_back(fmt("setModelLightset(%s,%d,%d,%g)", o(m), a, b, w));
        },
        [](SGR_Model *m, const COORD4 *) { rec().log.push_back(fmt("enableModelShadowed(%s)", o(m))); },
        [](SGR_Model *m, int32_t k) { rec().log.push_back(fmt("setModelKValue(%s,%d)", o(m), k)); },
        [](SGR_Model *m, int32_t l) { rec().log.push_back(fmt("setModelMaxLevelUploaded(%s,%d)", o(m), l)); },
        [](SGR_Model *m, const char *name) {
            rec().log.push_back(fmt("createVar(%s,%s)", o(m), name));
            // Numbers count up from 100 over the whole run, whichever model or name is asked for.
            return rec().nextVar++;
        },
        [](SGR_Obj *obj, SGR_TexObj *t) { rec().log.push_back(fmt("bindTextureObject(%s,%s)", o(obj), o(t))); },
        [](SGR_Obj *obj, uint32_t id, SGR_Texture *page) {
            rec().log.push_back(fmt("bindTexture(%s,%08x,%s)", o(obj), id, o(page)));
        },
        [](SGR_Obj *obj, uint32_t id) {
            rec().log.push_back(fmt("createAnimTexture(%s,%08x)", o(obj), id));
            return static_cast<SGR_AnimTexture *>(rec().token(fmt("anim%08x", id)));
        },
        [](SGR_AnimTexture *a, SGR_Texture *page) { rec().log.push_back(fmt("bindAnimTexture(%s,%s)", o(a), o(page))); },
        [](const char *name, int32_t count, void **images) {
            std::string files;
            // Each image is read as zero-terminated text and brings its own comma: two images "a"
            // and "b" for "kit" log texCreateObject(kit,2,a,b), and none logs
            // texCreateObject(kit,0).
            for (int32_t i = 0; i < count; ++i) files += std::string(",") + static_cast<const char *>(images[i]);
            rec().log.push_back(fmt("texCreateObject(%s,%d%s)", name, count, files.c_str()));
            return static_cast<SGR_TexObj *>(rec().token(std::string("t:") + name));
        },
        [](SGR_TexObj *t, int32_t count, void **images) {
            std::string files;
            for (int32_t i = 0; i < count; ++i) files += std::string(",") + static_cast<const char *>(images[i]);
            rec().log.push_back(fmt("texUpdateObject(%s,%d%s)", o(t), count, files.c_str()));
        },
        [](const SGR_TexObj *t, uint32_t id) {
            rec().log.push_back(fmt("texGetTexture(%s,%08x)", o(t), id));
            // Asking twice for one id gives two different pointers with the same name, such as
            // page70673120 for id 0x70673120.
            return static_cast<SGR_Texture *>(rec().token(fmt("page%08x", id)));
        },
        [] { rec().log.push_back("allocateReorderBuffer"); },
        [] { rec().log.push_back("freeReorderBuffer"); },
        [](int32_t held, SGR_Model *m, const char *name) {
            rec().log.push_back(fmt("renewVar(%d,%s,%s)", held, o(m), name));
            // The number held comes back unchanged, so a holder sees the same number before and
            // after.
            return held;
        },
    };
    return &layer;
}

}  // namespace duvatest
