// The picture widget: one image out of a small table of textures, chosen by
// shape id, shape number, stepping or the text language, or a waving flag
// in a small 3D scene.
#include <cstring>

#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "core/shape.h"
#include "ps2/src/fe/fe3d.h"

namespace {

// The cast relies on the widget record starting with its FEOBJECT header h. Null has to be ruled
// out before the result is used.
FEOBJ_PICTURE *pict(FEOBJECT *o) { return reinterpret_cast<FEOBJ_PICTURE *>(o); }

// Returns the index of the first entry with this id; with duplicates the lowest index wins. No
// match, or no table, gives count, an index that currentEntry turns into null, so a failed search
// blanks the picture instead of keeping the old one.
int32_t findById(const FEOBJ_PICTURE *p, uint32_t id) {
    for (int32_t i = 0; p->table && i < p->count; ++i)
        if (p->table[i].id == id) return i;
    return p->count;
}

// Searches the number field, not the table index: the two differ when the layout lists shapes in
// its own order. A miss gives count, as in findById.
int32_t findByNumber(const FEOBJ_PICTURE *p, int16_t n) {
    for (int32_t i = 0; p->table && i < p->count; ++i)
        if (p->table[i].number == n) return i;
    return p->count;
}

// The one place that checks current before it is used. The index may be stale or past the end,
// because the searches return count on a miss and FEOPICT_setNumTextures can shrink the table
// without touching current.
const FEOPICTENTRY *currentEntry(const FEOBJ_PICTURE *p) {
    return p->table && p->current >= 0 && p->current < p->count ? &p->table[p->current] : nullptr;
}

// Places the scene at the object's position and size, cut to whole numbers, and puts one flag
// object into it. The flag gets its texture later, since draw sets it from the current entry each
// time.
void buildScene(FEOBJ_PICTURE *p) {
    const FEOBJECT &o = p->h;
    p->scene = FE3D_createScene(4096, 4096, 640, 448, static_cast<int32_t>(o.x), static_cast<int32_t>(o.y),
                                static_cast<int32_t>(o.width), static_cast<int32_t>(o.height), 100.0f, 1.0f, 10000.0f);
    // A scene that could not be made stays null; tick and draw both test for that and skip the 3D
    // work.
    if (!p->scene) return;
    FE3D_moveCamera(p->scene, 0, 0, -150);
    FE3D_addLight(p->scene, FE3DLIGHT_create(FE3DLIGHT_DIRECTIONAL, nullptr, 0, nullptr, 0.4f));
    FE3D_addLight(p->scene, FE3DLIGHT_create(FE3DLIGHT_AMBIENT, nullptr, 0, nullptr, 0.35f));
    static const float rotation[4] = {-0.03490658f, -0.4363323f, 0.0f, 1.0f};
    if (FE3DFLAG *flag = FE3DFLAG_create(nullptr, rotation, nullptr, 18, 12, 0.27925268f, 0.08f))
        FE3D_addObject(p->scene, &flag->h);
}

// Fills in whichever of id and number an entry lacks, then loads its texture. Without a shape
// file, or when its descriptor is not found, it returns at once: the table keeps its contents and
// no flag scene is built.
void init(FEOBJ_PICTURE *p) {
    FERESFILE *file = p->shapeFile[0] ? FERES_getFileDescriptor(p->shapeFile) : nullptr;
    if (!file) return;
    if (p->h.id == FE_ID("TITL")) p->flags |= FEOPICT_ALLSHAPES;
    bool entries = true;
    // The table is resized to the file, and entry i takes shape i, so index and number agree. The
    // loop also checks count, because the table may be shorter than the file: it is capped, and
    // count is 0 if the memory could not be reserved.
    if (p->flags & FEOPICT_ALLSHAPES) {
        const int32_t shapes = FERES_getNumShapes(file);
        FEOPICT_setNumTextures(&p->h, shapes);
        for (int32_t i = 0; p->table && i < shapes && i < p->count; ++i) {
            char name[8] = {};
            FERES_getShapeName(file, i, name);
            p->table[i].id = FESUB_strToID(name);
            p->table[i].number = static_cast<int16_t>(i);
        }
        // An empty file still leaves a table of one entry, which has no shape behind it, so the
        // loading loop must not run.
        entries = shapes > 0;
    }
    for (int32_t i = 0; entries && p->table && i < p->count; ++i) {
        FEOPICTENTRY &e = p->table[i];
        // A number takes precedence over an id, and -1 means that no number was given. An entry
        // with number 3 gets the id of shape 3 even if it had another id; one with number -1 and
        // id 0 is left alone.
        if (e.number != -1) {
            char name[8] = {};
            FERES_getShapeName(file, e.number, name);
            e.id = FESUB_strToID(name);
        } else if (e.id) {
            e.number = static_cast<int16_t>(FERES_getShapeNo(file, e.id));
        } else {
            continue;
        }
        e.texture = FEOW_texture(p->shapeFile, e.id);
        e.extra = nullptr;
    }
    if (p->flags & FEOPICT_FLAG3D) buildScene(p);
    else p->scene = nullptr;
}

// Releases what the entries hold before the table itself, as the pointers are lost with it. The
// count is not reset, which is why the loops here also test the table.
void purge(FEOBJ_PICTURE *p) {
    // A local texture is a descriptor that FEOPICT_setLocalTexture reserved itself, so it is given
    // back as plain memory and not through FEOW_purgeTexture. The SHAPE it points to is not
    // released here.
    if (p->flags & FEOPICT_LOCALTEX) {
        if (p->table && p->table[0].texture) FERES_purgememadr(p->table[0].texture);
        if (p->table) p->table[0].texture = nullptr;
    } else {
        for (int32_t i = 0; p->table && i < p->count; ++i) {
            FEOW_purgeTexture(&p->table[i].texture);
            if (p->table[i].extra && !(p->flags & FEOPICT_PALETTE)) FERES_purgememadr(p->table[i].extra);
            p->table[i].extra = nullptr;
        }
    }
    if (p->palette) FERES_purgememadr(p->palette);
    p->palette = nullptr;
    if (p->flags & FEOPICT_FLAG3D) {
        FE3D_purgeScene(p->scene);
        p->scene = nullptr;
    }
    if (p->table) FERES_purgememadr(p->table);
    p->table = nullptr;
}

// Settles the entry and the position first, then draws either a flat shape or the flag scene.
void draw(FEOBJ_PICTURE *p) {
    FEOBJECT &o = p->h;
    if ((o.flags & FEOBJ_NODRAW) || (o.flags & FEOBJ_HIDDEN)) return;
    // Looked up again on each draw, so a change of text language shows at once. It also overrides
    // any entry picked by messages 700 to 703.
    if (p->flags & FEOPICT_LANGUAGE) p->current = static_cast<int16_t>(FEOPICT_languageEntry(FEOW_textLanguage()));
    // A position from message 276 takes effect here. As hidden objects return earlier, their move
    // waits for the first draw after they are shown. It precedes the texture test, so a picture
    // without a texture still moves.
    if (p->flags & FEOPICT_MOVE) {
        o.x = p->waiting[0];
        o.y = p->waiting[1];
        o.z = p->waiting[2];
        p->flags &= ~FEOPICT_MOVE;
    }
    if (p->flags & FEOPICT_PALETTE) FER_setClut(FER_getClut());
    const FEOPICTENTRY *e = currentEntry(p);
    if (!e || !e->texture) return;
    FER_setAlpha(o.alpha);
    FER_setShapeMode(o.flags2);
    FEOW_setClip(&o);
    if (!(p->flags & FEOPICT_FLAG3D)) {
        if (e->texture->page) {
            // Bit 0x40 stretches the texture to the object: a 64 by 32 texture in a 200 by 100
            // object is drawn 200 by 100 with the bit and 64 by 32 without it.
            const bool stretch = (o.flags2 & 0x40) != 0;
            FER_drawShape(e->texture, o.flags2 & 0x340, o.x, o.y,
                          stretch ? o.width : static_cast<float>(e->texture->width),
                          stretch ? o.height : static_cast<float>(e->texture->height));
        }
        p->flags &= ~FEOPICT_DRAWN;
    } else if (p->scene) {
        if (FE3DOBJ *flag = p->scene->objects) {
            // The type is checked before the cast, since only an FE3DFLAG has this texture field.
            // Setting it on each draw lets the flag follow a change of current.
            if (flag->type == FE3DOBJ_FLAG) reinterpret_cast<FE3DFLAG *>(flag)->texture = e->texture;
            FE3DOBJ_setAlpha(flag, o.alpha);
        }
        FE3D_render(p->scene);
    }
}

}  // namespace

// Maps a text language to a table index: language 0 gives entry 6, 3 gives 2 and 5 gives 7.
// Negative languages, like those of 8 and up, give entry 0.
int32_t FEOPICT_languageEntry(int32_t language) {
    static const int8_t entries[8] = {6, 0, 1, 2, 3, 7, 4, 5};
    // Languages past the table show the entry of language 1.
    return language >= 0 && language < 8 ? entries[language] : entries[1];
}

// The entry's number becomes its index, so that messages 701 to 703, which search by number, can
// find it. A null texture empties the entry, and draw then shows nothing for it. An index outside
// the table is ignored.
void FEOPICT_setTexture(FEOBJECT *object, FETEXDESC *texture, int32_t index) {
    if (!object) return;
    FEOBJ_PICTURE *p = pict(object);
    if (!p->table || index < 0 || index >= p->count) return;
    FEOPICTENTRY &e = p->table[index];
    e.texture = texture;
    e.id = texture ? texture->shapeId : 0;
    e.number = static_cast<int16_t>(index);
    e.extra = nullptr;
}

// Asking for the present size keeps the table and its contents. Any other size replaces the table,
// and the old entries are not carried over. Counts are held to 1 through 32767 to fit the 16-bit
// count field, so 0 gives one entry.
void FEOPICT_setNumTextures(FEOBJECT *object, int32_t count) {
    if (!object) return;
    FEOBJ_PICTURE *p = pict(object);
    if (count < 1) count = 1;  // a table always holds one entry
    if (count > 0x7FFF) count = 0x7FFF;
    if (count == p->count && p->table) return;
    if (p->table) FERES_purgememadr(p->table);
    p->table = static_cast<FEOPICTENTRY *>(
        FERES_reservememadr("FEOBJ_picture texture", count * static_cast<int32_t>(sizeof(FEOPICTENTRY)), 0));
    p->count = p->table ? static_cast<int16_t>(count) : 0;
    // Marks each entry as having no shape number; a 0 here would make init load shape 0 into it.
    for (int32_t i = 0; i < p->count; ++i) p->table[i].number = -1;
}

void FEOPICT_setLocalTexture(FEOBJECT *object, const SHAPE *shape) {
    if (!object) return;
    FEOBJ_PICTURE *p = pict(object);
    if (!p->table) FEOPICT_setNumTextures(object, 1);
    if (!p->table) return;
    FEOPICTENTRY &e = p->table[0];
    // Only an earlier local descriptor is freed here. Without the flag the texture did not come
    // from this function.
    if ((p->flags & FEOPICT_LOCALTEX) && e.texture) FERES_purgememadr(e.texture);
    e.texture = nullptr;
    auto *d = static_cast<FETEXDESC *>(FERES_reservememadr("localtex", sizeof(FETEXDESC), 0));
    if (d && shape) {
        d->page = const_cast<SHAPE *>(shape);
        d->width = shape->w;
        d->height = shape->h;
        d->flags = FETEX_INUSE;
    }
    e.texture = d;
    e.id = 0;
    // With id 0 and number -1 init passes over the entry, so the local texture survives a later
    // FEMSG_INIT unless FEOPICT_ALLSHAPES refills the table.
    e.number = -1;
    e.extra = nullptr;
    p->flags |= FEOPICT_LOCALTEX;
}

// The low 16 bits of message choose the case. The numbers from 700 up change the table or the
// entry shown.
int32_t FEOBJ_PICTURE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_PICTURE *p = pict(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    case FEMSG_INIT:
        init(p);
        FEOBJ_deliverMessage(object, FEMSG_INIT, 0, 0);
        return 0;
    case FEMSG_PURGE: purge(p); return 0;
    case FEMSG_DRAW:
    case 283: draw(p); return 0;
    case FEMSG_TICK:
        FEOW_transition();
        // Moves the flag scene along with the object. A move applied by draw therefore reaches the
        // scene on the next tick.
        if (p->scene) FE3D_moveScene(p->scene, static_cast<int32_t>(object->x), static_cast<int32_t>(object->y));
        return 0;
    // Only stores the new position; x, y and z change in the next draw that is not hidden.
    case 276:
        if (const float *v = FE_PTR<const float>(p1)) {
            std::memcpy(p->waiting, v, sizeof p->waiting);
            p->flags |= FEOPICT_MOVE;
        }
        return 0;
    case 512: p->flags |= FEOPICT_MARKED; return 0;
    case 513:
    case 515:
    case 516:
    case 519:
    case 704: return 0;
    case 514:
        if (p->table && p->current >= 0 && p->current < p->count && p->table[p->current].extra) {
            FERES_purgememadr(p->table[p->current].extra);
            p->table[p->current].extra = nullptr;
        }
        return 0;
    case 520:
        if (p->palette) FERES_purgememadr(p->palette);
        p->palette = nullptr;
        return 0;
    case 700: p->current = static_cast<int16_t>(findById(p, p2)); return 0;
    case 701: p->current = static_cast<int16_t>(findByNumber(p, static_cast<int16_t>(p2))); return 0;
    // Steps to the next shape number, wrapping at the end: with 5 entries, number 4 gives 5, which
    // becomes 0. With no current entry it starts at number 0.
    case 702: {
        const FEOPICTENTRY *e = currentEntry(p);
        int32_t n = (e ? e->number : -1) + 1;
        if (n >= p->count) n = 0;
        p->current = static_cast<int16_t>(findByNumber(p, static_cast<int16_t>(n)));
        return 0;
    }
    // The same step backwards: with 5 entries, number 0 gives -1, which becomes 4. With no current
    // entry it also goes to the last number.
    case 703: {
        const FEOPICTENTRY *e = currentEntry(p);
        int32_t n = (e ? e->number : 0) - 1;
        if (n < 0) n = p->count - 1;
        p->current = static_cast<int16_t>(findByNumber(p, static_cast<int16_t>(n)));
        return 0;
    }
    case 705: FEOPICT_setTexture(object, FE_PTR<FETEXDESC>(p1), static_cast<int32_t>(p2)); return 0;
    case 706: FEOPICT_setNumTextures(object, static_cast<int16_t>(p2)); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_PICTURE_initModule() { FEOBJ_registerObj(0, FEOBJ_PICTURE_message); }
