// The layout builder (see felay.h).
#include "cmn/src/feeng/engine/felay.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "core/print.h"

namespace {

// Turns a layout that LAYMAN has parsed into a screen's linked list of widget records.
// FELAY_loadLayout opens the layout, walks its objects and, for those it keeps, calls
// FELAY_createObject and then FELAY_FEOBJ_setProperties. The first reserves a record by the create
// table and fills the type's own fields through fillWidget; the second applies the fields common
// to all types and overrides some just set, so that order matters. Console icons, their shadows
// and a line whose width depends on them are chosen and placed in the loop itself. The screen's
// procedure runs at the end, while the layout is still open.
struct CREATE {
    uint8_t code;
    uint8_t recordType;  // the type byte the record carries
    const char *tag;
    int32_t size;
    uint32_t flags, flags2;
};

// The create table: type code, record type, tag, size and the type's
// header defaults.
const CREATE creates[] = {
    {0, 0, "FEOBJ_picture", 292, 0, 0x81},       {1, 1, "FEOBJ_text", 196, 0, 0},
    {2, 2, "FEOBJ_button", 228, 0x2001, 137},    {4, 4, "FEOBJ_list", 3328, 0x2001, 129},
    {5, 5, "FEOBJ_bar", 340, 0, 137},            {6, 6, "FEOBJ_sbar", 440, 0x2001, 137},
    {7, 7, "FEOBJ_animp", 572, 0, 9},            {8, 8, "FEOBJ_animbutton", 720, 0x2001, 137},
    {9, 9, "FEOBJ_slide", 372, 0x2001, 9},       {12, 12, "FEOBJ_rect", 240, 0, 0},
    {13, 13, "FEOBJ_rect", 240, 0, 0},           {28, 28, "FEOBJ_rect", 240, 0, 0},
    {14, 14, "FEOBJ_edit", 412, 0x2001, 0},      {15, 15, "FEOBJ_field", 496, 0, 0},
    {17, 17, "FEOBJ_tree", 444, 0, 9},           {18, 18, "FEOBJ_video", 212, 0, 0},
    {19, 19, "FEOBJ_player", 292, 0, 0},         {22, 1, "FEOBJ_fadetext", 364, 0, 0},
    {24, 24, "FEOBJ_ARC", 216, 0, 0},            {25, 25, "FEOBJ_ARC", 216, 0, 0},
    {27, 27, "FEOBJ_ARC", 216, 0, 0},            {29, 29, "FEOBJ_title", 1728, 0, 137},
    {31, 31, "FEOBJ_fiesta", 184, 0, 0},
};

const CREATE *findCreate(uint8_t code) {
    for (const CREATE &c : creates)
        if (c.code == code) return &c;
    return nullptr;
}

bool isConsoleButton(FEOBJID id) {
    return id == FE_ID("BUTA") || id == FE_ID("BUTB") || id == FE_ID("BUTC") || id == FE_ID("BUTX");
}

// Layout words are unsigned: 0xFFFFFFFF becomes about 4.29 billion, not -1. The tree's tag 125 is
// converted as signed instead.
float unsignedFloat(uint32_t v) { return static_cast<float>(v); }

// The tag only tells whether the layout gave this colour; the value comes from the look. That
// keeps a given colour of 0 apart from one that was not given, which becomes the fallback.
uint16_t lookColour(const LAYMANOBJ *lo, int32_t look, int32_t tag, uint16_t fallback) {
    return LAYMAN_seen(lo, tag) ? static_cast<uint16_t>(lo->looks[look].colour) : fallback;
}

const char *firstShapeFile(const LAYMANOBJ *lo) { return lo->setCount ? lo->shapeFiles[0] : nullptr; }

void shapeFile(char *destination, size_t size, const char *name) {
    // Goes through the full-size buffer so that null and NULL names become empty there; the copy
    // is then cut to the record's own field.
    char full[FELAY_SHAPEFILENAME];
    FELAY_FEOBJC_setShapeFilename(full, nullptr, name);
    std::snprintf(destination, size, "%s", full);
}

void colours(FEOBJECT *o, uint32_t *c, const LAYMANOBJ *lo) {
    // Colour 0 fills all four entries and must come before the single colours, which replace
    // entries 1 to 3. With colour 0 and the single colour of i = 1 given, entry 2 holds the single
    // colour and the others colour 0.
    if (lo->layoutFlags & LAYMANF_COLOUR0) {
        o->flags2 |= 2;
        for (int32_t i = 0; i < 4; ++i) c[i] = lo->colour0;
    }
    for (int32_t i = 0; i < 3; ++i)
        if (lo->layoutFlags & (LAYMANF_COLOUR1 << i)) c[i + 1] = lo->colours[i];
}

// The type's own fields from the layout object; the header defaults of the
// create table are already in place.
void fillWidget(FEOBJECT *o, const LAYMANOBJ *lo, uint8_t code) {
    // Switches on the create code, not the record's type byte: a fade text is code 22 but carries
    // type 1, and would otherwise be filled as a plain text.
    switch (code) {
    case 0: {
        auto *p = reinterpret_cast<FEOBJ_PICTURE *>(o);
        shapeFile(p->shapeFile, sizeof p->shapeFile, firstShapeFile(lo));
        const int32_t count = LAYMAN_seen(lo, 113) ? 2 : 1;
        p->table = static_cast<FEOPICTENTRY *>(FERES_reservememadr("FEOBJ_picture texture", 16 * count, 0));
        // A failed reservation leaves count 0, so count never exceeds the table.
        p->count = p->table ? static_cast<int16_t>(count) : 0;
        if (p->table) {
            p->table[0] = FEOPICTENTRY{lo->mainShape, -1, nullptr, nullptr};
            if (count == 2) p->table[1] = FEOPICTENTRY{0, static_cast<int16_t>(LAYMAN_bit(lo, 113)), nullptr, nullptr};
        }
        // Tag 109 gives bit 0 and tag 110 bit 1: both set make layoutBits 3 and add 0x300 to
        // flags2.
        p->layoutBits = (LAYMAN_bit(lo, 109) ? 1u : 0u) | (LAYMAN_bit(lo, 110) ? 2u : 0u);
        if (p->layoutBits & 1) o->flags2 |= 0x100;
        if (p->layoutBits & 2) o->flags2 |= 0x200;
        p->flags = LAYMAN_bit(lo, 66) ? FEOPICT_ALLSHAPES : 0;
        break;
    }
    case 1: {
        auto *t = reinterpret_cast<FEOBJ_TEXT *>(o);
        t->textId = static_cast<int16_t>(lo->textId);
        t->font = static_cast<int8_t>(lo->fontSlot);
        t->layout = static_cast<uint8_t>((lo->alignment & 0x7F) | (LAYMAN_bit(lo, 49) ? FEOTEXT_WRAP : 0));
        t->colour = LAYMAN_seen(lo, 28) ? static_cast<uint8_t>(lo->w28) : 0;
        break;
    }
    case 2: {
        auto *b = reinterpret_cast<FEOBJ_BUTTON *>(o);
        b->stateCount = static_cast<int8_t>(lo->setCount);
        if (b->stateCount > 0) {
            b->states = static_cast<FEOBUTTONSTATE *>(
                FERES_reservememadr("FEOBJ_button set", 100 * b->stateCount, 0));
            if (!b->states) b->stateCount = 0;
        }
        static const int32_t looks[4] = {LAYMAN_NORMAL, LAYMAN_HILITED, LAYMAN_PRESSED, LAYMAN_DISABLED};
        for (int32_t i = 0; i < b->stateCount; ++i) {
            FEOBUTTONSTATE &st = b->states[i];
            shapeFile(st.shapeFile, sizeof st.shapeFile, lo->shapeFiles[i]);
            // The order of ids is normal, hilited, pressed, disabled, whatever the numbers of the
            // look constants; i is the set, k the look.
            for (int32_t k = 0; k < 4; ++k) st.ids[k] = lo->looks[looks[k]].setShapes[i];
            // Only the normal shape of the first set falls back to the main shape; other shapes
            // left at 0 stay 0.
            if (i == 0 && st.ids[0] == 0) st.ids[0] = lo->mainShape;
        }
        o->navigation = lo->navigation;
        b->textId = lo->textId;
        b->font = lo->fontSlot;
        b->colours[0] = lookColour(lo, LAYMAN_NORMAL, 72, 0);
        b->colours[1] = lookColour(lo, LAYMAN_HILITED, 62, 3);
        b->colours[2] = lookColour(lo, LAYMAN_PRESSED, 84, 3);
        b->colours[3] = lookColour(lo, LAYMAN_DISABLED, 56, 4);
        b->alignment = lo->alignment;
        b->textOffset[0] = unsignedFloat(lo->textOffset[0]);
        b->textOffset[1] = unsignedFloat(lo->textOffset[1]);
        break;
    }
    case 8: {
        auto *b = reinterpret_cast<FEOBJ_ANIMB *>(o);
        shapeFile(b->shapeFile, sizeof b->shapeFile, firstShapeFile(lo));
        b->textId = lo->textId;
        b->font = lo->fontSlot;
        b->colours[0] = lookColour(lo, LAYMAN_NORMAL, 72, 0);
        b->colours[1] = lookColour(lo, LAYMAN_HILITED, 62, 3);
        b->colours[2] = lookColour(lo, LAYMAN_PRESSED, 84, 3);
        b->colours[3] = lookColour(lo, LAYMAN_DISABLED, 56, 4);
        b->textOffset[0] = unsignedFloat(lo->textOffset[0]);
        b->textOffset[1] = unsignedFloat(lo->textOffset[1]);
        b->alignment = lo->alignment;
        static const int32_t tags[4] = {69, 59, 77, 53};
        for (int32_t k = 0; k < 4; ++k)
            if (LAYMAN_seen(lo, tags[k])) FELAY_setAnim(&b->anims[k], lo->looks[k].anim);
        o->navigation = lo->navigation;
        break;
    }
    case 7: {
        auto *p = reinterpret_cast<FEOBJ_ANIMP *>(o);
        shapeFile(p->shapeFile, sizeof p->shapeFile, firstShapeFile(lo));
        if (LAYMAN_seen(lo, 48)) FELAY_setAnim(&p->anim, lo->pictureAnim);
        if (LAYMAN_bit(lo, 94)) p->animFlags |= FEOANIM_STREAMING;
        break;
    }
    case 5: {
        auto *b = reinterpret_cast<FEOBJ_BAR *>(o);
        shapeFile(b->shapeFile, sizeof b->shapeFile, firstShapeFile(lo));
        b->shapeId = lo->mainShape;
        b->shapeNumber = static_cast<uint16_t>(LAYMAN_bit(lo, 113));
        b->direction = static_cast<uint8_t>(LAYMAN_bit(lo, 132));
        b->maximum = lo->v67;
        b->value = 100;
        break;
    }
    case 9: {
        auto *s = reinterpret_cast<FEOBJ_SLIDE *>(o);
        shapeFile(s->shapeFile, sizeof s->shapeFile, firstShapeFile(lo));
        // Only the normal shape has the main shape to fall back on; the other three are taken as
        // they are, 0 included.
        s->ids[0] = lo->looks[LAYMAN_NORMAL].shape ? lo->looks[LAYMAN_NORMAL].shape : lo->mainShape;
        s->ids[1] = lo->looks[LAYMAN_HILITED].shape;
        s->ids[2] = lo->looks[LAYMAN_PRESSED].shape;
        s->ids[3] = lo->looks[LAYMAN_DISABLED].shape;
        s->ids[4] = lo->w89;
        s->ids[5] = lo->w220;
        s->ids[6] = lo->w221;
        s->orientation = static_cast<uint8_t>(LAYMAN_bit(lo, 132));
        for (int32_t i = 0; i < 2; ++i) {
            s->trackOffset[i] = unsignedFloat(lo->p79[i]);
            s->thumbOffset[i] = unsignedFloat(lo->p82[i]);
            s->extra[i] = unsignedFloat(lo->p130[i]);
            s->extra[2 + i] = unsignedFloat(lo->p131[i]);
        }
        s->travelStart = unsignedFloat(lo->v80);
        s->travelEnd = unsignedFloat(lo->v81);
        s->minimum = lo->v68;
        s->maximum = lo->v67;
        o->navigation = lo->navigation;
        break;
    }
    case 6: {
        auto *b = reinterpret_cast<FEOBJ_SBAR *>(o);
        shapeFile(b->shapeFile, sizeof b->shapeFile, firstShapeFile(lo));
        b->ids[7] = lo->w89;
        b->orientation = static_cast<uint8_t>(LAYMAN_bit(lo, 132));
        for (int32_t i = 0; i < 2; ++i) {
            b->trackImage[i] = unsignedFloat(lo->p79[i]);
            b->thumb[i] = unsignedFloat(lo->p82[i]);
            b->trackSize[i] = unsignedFloat(lo->p130[i]);
            b->thumbSize[i] = unsignedFloat(lo->p131[i]);
        }
        break;
    }
    case 22: {
        auto *f = reinterpret_cast<FEOBJ_FADETEXT *>(o);
        f->font = static_cast<int8_t>(lo->fontSlot);
        // Either tag 4 or tag 30 makes the layout's alignment count; with neither it is 1, even if
        // the parsed field holds 0.
        f->alignment = LAYMAN_seen(lo, 4) || LAYMAN_seen(lo, 30) ? lo->alignment : 1;
        f->lineSpacing = lo->lineSpacing;
        f->length = LAYMAN_seen(lo, 140) ? lo->fadeLength : 0;
        break;
    }
    case 29: {
        auto *t = reinterpret_cast<FEOBJ_TITLE *>(o);
        shapeFile(t->shapeFile, sizeof t->shapeFile, firstShapeFile(lo));
        // Collapses to 0 or 1: only an explicit 0 with tag 4 gives 0, so an alignment of 2 becomes
        // 1.
        t->alignment = LAYMAN_seen(lo, 4) && lo->alignment == 0 ? 0 : 1;
        break;
    }
    case 12:
    case 13:
    case 28: {
        auto *r = reinterpret_cast<FEOBJ_RECT *>(o);
        // All ones first, so entries the layout does not colour keep that value; the arcs below
        // get no such default.
        for (uint32_t &c : r->colours) c = 0xFFFFFFFFu;
        colours(o, r->colours, lo);
        break;
    }
    case 24:
    case 25:
    case 27: {
        auto *a = reinterpret_cast<FEOBJ_ARC *>(o);
        a->segments = 15;
        colours(o, a->colours, lo);
        break;
    }
    case 4: {
        auto *l = reinterpret_cast<FEOBJ_LIST *>(o);
        // Defaults first; nonzero layout words replace them further down. A word of 0 counts as
        // not given there, so maxItems stays 700 when v114 is 0.
        l->maxItems = 700;
        l->itemLength = 63;
        l->gridColumns = 1;
        l->gridRows = 700;
        l->cellHeight = 16;
        l->cellWidth = 320;
        l->visibleColumns = 2;
        l->visibleRows = 3;
        l->normalColour = static_cast<uint8_t>(lookColour(lo, LAYMAN_NORMAL, 72, 0));
        l->currentColour = static_cast<uint8_t>(lookColour(lo, LAYMAN_HILITED, 62, 3));
        l->markedColour = static_cast<uint8_t>(lookColour(lo, LAYMAN_PRESSED, 84, 3));
        l->unavailableColour = static_cast<uint8_t>(lookColour(lo, LAYMAN_DISABLED, 56, 4));
        l->hiliteColours[0] = 0xFFE0E010u;
        l->hiliteColours[1] = 0xFFFFFFFFu;
        l->hiliteColours[2] = 0xFFFFFFFFu;
        l->hiliteColours[3] = 0xFFE0E010u;
        l->repeatRate = -1;
        l->editLength = 16;
        shapeFile(l->hiliteFile, sizeof l->hiliteFile, firstShapeFile(lo));
        if (lo->listShapeFile) shapeFile(l->cursorFile, sizeof l->cursorFile, lo->listShapeFile);
        l->hiliteShape = lo->listShape ? lo->listShape : lo->mainShape;
        l->cursorShape = lo->w144;
        l->font = static_cast<int8_t>(lo->fontSlot);
        o->navigation = lo->navigation;
        if (LAYMAN_bit(lo, 87)) o->flags |= 0x20;
        l->hiliteMode = lo->v135;
        for (int32_t i = 0; i < 2; ++i) {
            l->hiliteOffset[i] = unsignedFloat(lo->p142[i]);
            l->hiliteSize[i] = unsignedFloat(lo->p145[i]);
        }
        // The layout's 8-bit format, widened and cut to what the list holds.
        int32_t n = 0;
        // Stops at the text's zero or after FEOLIST_FORMATCHARS characters; a null text gives an
        // empty format. The 0 written next may land at index FEOLIST_FORMATCHARS, so format needs
        // one element more.
        for (const char *t = lo->text; t && t[n] && n < FEOLIST_FORMATCHARS; ++n)
            l->format[n] = static_cast<uint8_t>(t[n]);
        l->format[n] = 0;
        if (lo->v114) l->maxItems = lo->v114;
        // Clamped rather than just cast: 40,000 gives 32,767, where a cast to 16 bits would give
        // -25,536.
        if (lo->w64) l->itemLength = static_cast<int16_t>(lo->w64 > 0x7FFF ? 0x7FFF : lo->w64);
        if (lo->w76 & 0xFFFF) l->visibleRows = static_cast<int16_t>(lo->w76 & 0x7FFF);
        if (lo->v73) l->visibleColumns = static_cast<int16_t>(lo->v73 & 0x7FFF);
        if (lo->v74) l->gridColumns = static_cast<int16_t>(lo->v74);
        if (lo->v75) l->gridRows = static_cast<int16_t>(lo->v75);
        // Dropping bit 15 keeps the 16-bit result from going negative: 0x8140 gives 320.
        if (lo->v65) l->cellWidth = static_cast<int16_t>(lo->v65 & 0x7FFF);
        if (lo->v63) l->cellHeight = static_cast<int16_t>(lo->v63 & 0x7FFF);
        if (lo->v207) l->editLength = lo->v207;
        if (lo->v202) l->repeatRate = lo->v202;
        if (LAYMAN_bit(lo, 134)) l->listFlags |= FEOLIST_WRAP;
        break;
    }
    case 14: {
        auto *e = reinterpret_cast<FEOBJ_EDIT *>(o);
        shapeFile(e->shapeFile, sizeof e->shapeFile, firstShapeFile(lo));
        // An edit field uses only the first shape set, and its normal shape alone falls back to
        // the main shape.
        e->shapes[0] = lo->looks[LAYMAN_NORMAL].setShapes[0] ? lo->looks[LAYMAN_NORMAL].setShapes[0] : lo->mainShape;
        e->shapes[1] = lo->looks[LAYMAN_HILITED].setShapes[0];
        e->shapes[2] = lo->looks[LAYMAN_PRESSED].setShapes[0];
        e->shapes[3] = lo->looks[LAYMAN_DISABLED].setShapes[0];
        if (lo->shapeFile2) shapeFile(e->cursorFile, sizeof e->cursorFile, lo->shapeFile2);
        e->cursorShape = lo->listShape;
        FEOEDITDESC &d = e->edit;
        d.blinkPeriod = 30;
        d.selected = 32;
        d.maxLength = FEOEDIT_BUFFERCHARS;
        d.width = 128;
        d.lineHeight = 16;
        d.lines = 1;
        d.font = static_cast<int8_t>(lo->fontSlot);
        d.alignment = lo->alignment;
        if (lo->w88) d.width = unsignedFloat(lo->w88);
        if (lo->editLength) d.maxLength = lo->editLength;
        e->textOffset[0] = unsignedFloat(lo->textOffset[0]);
        e->textOffset[1] = unsignedFloat(lo->textOffset[1]);
        e->colours[0] = static_cast<uint8_t>(lookColour(lo, LAYMAN_NORMAL, 72, 0));
        e->colours[1] = 3;
        e->colours[2] = static_cast<uint8_t>(lookColour(lo, LAYMAN_PRESSED, 84, 0));
        e->colours[3] = static_cast<uint8_t>(lookColour(lo, LAYMAN_DISABLED, 56, 0));
        o->navigation = lo->navigation;
        break;
    }
    case 15: {
        auto *f = reinterpret_cast<FEOBJ_FIELD *>(o);
        shapeFile(f->shapeFile, sizeof f->shapeFile, firstShapeFile(lo));
        // These words belong to the screen, not to the object, so two fields in one layout would
        // get the same shapes.
        const uint32_t *w = LAYMANscreen()->field;
        // The words of tags 155-159, 161, 178, 176 and 180, then the pairs of
        // tags 194, 179, 177 and 181.
        static const int32_t ids[FEOFIELD_SHAPES] = {0, 1, 2, 3, 4, 6, 29, 26, 32};
        static const int32_t pairs[4] = {55, 30, 27, 33};
        for (int32_t i = 0; i < FEOFIELD_SHAPES; ++i) f->ids[i] = w[ids[i]];
        for (int32_t i = 0; i < 4; ++i) {
            f->pairs[i][0] = unsignedFloat(w[pairs[i]]);
            f->pairs[i][1] = unsignedFloat(w[pairs[i] + 1]);
        }
        break;
    }
    case 17: {
        auto *t = reinterpret_cast<FEOBJ_TREE *>(o);
        // Each pointer stands for two floats, the named one and the one behind it, so cellWidth,
        // gapX, originX, nameWidth and offsetX must be followed directly by their partners in the
        // record. The arrays pair, defaults, tags and words are parallel: row i of each describes
        // the same pair.
        float *pair[13] = {&t->cellWidth, &t->gapX,      &t->originX,   t->homeName,    t->awayName,
                           t->homeScore,  t->awayScore,  &t->nameWidth, &t->offsetX,    &t->finals[0],
                           &t->finals[2], &t->finals[4], &t->finals[6]};
        static const float defaults[13][2] = {{128, 32}, {32, 16}, {0, 0}, {0, 0},  {0, 16}, {100, 0}, {100, 16},
                                              {0, 0},    {0, 0},   {32, 64}, {0, 0}, {0, 0},  {32, -64}};
        // The tree word pair of each pair's tag (-1: none).
        static const int32_t tags[13] = {120, -1, 116, 117, 118, 196, 197, 128, 129, 122, 123, 124, 125};
        static const int32_t words[13] = {8, -1, 0, 2, 4, 24, 26, 20, 22, 10, 12, 14, 16};
        const uint32_t *w = LAYMANscreen()->tree;
        shapeFile(t->shapeFile, sizeof t->shapeFile, firstShapeFile(lo));
        t->ids[0] = lo->mainShape;
        t->ids[1] = w[18];
        t->ids[2] = w[19];
        t->alignment = lo->alignment;
        t->font = lo->fontSlot;
        t->treeFlags = w[28];
        for (int32_t i = 0; i < 13; ++i) {
            pair[i][0] = defaults[i][0];
            pair[i][1] = defaults[i][1];
            // The gapX row has tag -1 and always keeps its default 32, 16; testing the tag first
            // means -1 is never used as an index into w.
            if (tags[i] < 0 || !LAYMAN_seen(lo, tags[i])) continue;
            const uint32_t a = w[words[i]], b = w[words[i] + 1];
            // This pair may go below zero, as its default 32, -64 shows: the word 0xFFFFFFC0 must
            // give -64.
            pair[i][0] = tags[i] == 125 ? static_cast<float>(static_cast<int32_t>(a)) : unsignedFloat(a);
            pair[i][1] = tags[i] == 125 ? static_cast<float>(static_cast<int32_t>(b)) : unsignedFloat(b);
        }
        break;
    }
    case 19: {
        auto *p = reinterpret_cast<FEOBJ_PLAYER *>(o);
        const float far = 1000.0f, one = 1.0f;
        // Copied as bytes: 1000.0 goes to offset 48 and 1.0 to offsets 64, 68 and 72, the loop's
        // three steps.
        std::memcpy(p->attributes + 48, &far, 4);
        for (int32_t at = 64; at <= 72; at += 4) std::memcpy(p->attributes + at, &one, 4);
        break;
    }
    default: break;
    }
}

}  // namespace

int32_t FELAY_recordSize(uint8_t type) {
    const CREATE *c = findCreate(type);
    // Looks up by create code. For code 22 this is 364, but the finished record carries type 1,
    // which would look up 196; its size field holds the real length.
    return c ? c->size : 0;
}

const char *FELAY_recordTag(uint8_t type) {
    const CREATE *c = findCreate(type);
    return c ? c->tag : nullptr;
}

// Reserves and fills one record; null for an unknown code or when memory runs out. A null layout
// gives a record with header defaults only, and position, id and list links are left to the
// caller.
FEOBJECT *FELAY_createObject(FESCREENREC *screen, const LAYMANOBJ *layout, uint8_t type) {
    const CREATE *c = findCreate(type);
    if (!c) return nullptr;
    auto *o = static_cast<FEOBJECT *>(FERES_reservememadr(c->tag, c->size, 0));
    if (!o) {
        PRINT_string(PRINT_ALERT, "FELAY: no memory for a %s\n", c->tag);
        return nullptr;
    }
    o->size = static_cast<uint16_t>(c->size);
    o->type = c->recordType;
    o->screen = screen;
    o->flags = c->flags;
    o->flags2 = c->flags2;
    o->sound = -1;
    // Found by create code, so code 22 is looked up as itself although its record says type 1. A
    // code without a handler uses FEOBJ_defaultMessage.
    FEOBJHANDLER h = FEOBJ_findObjCreator(c->code);
    o->handler = o->defaultHandler = h ? h : FEOBJ_defaultMessage;
    // Must follow the flag assignments: fillWidget ORs bits into flags and flags2, and a later
    // assignment would wipe them.
    if (layout) fillWidget(o, layout, c->code);
    return o;
}

// Applies what all types share. Expects a record from FELAY_createObject, whose flags it changes
// bit by bit and whose navigation it may clear; returns 0 only when an argument is null.
int32_t FELAY_FEOBJ_setProperties(FEOBJECT *o, const LAYMANOBJ *lo) {
    if (!o || !lo) return 0;
    if (lo->routeCount && lo->routes) {
        auto *rows = static_cast<FEROUTE *>(
            FERES_reservememadr("MESSAGES", lo->routeCount * static_cast<int32_t>(sizeof(FEROUTE)), 0));
        if (rows) {
            for (int32_t i = 0; i < lo->routeCount; ++i) {
                const uint32_t *w = lo->routes[i].w;
                // The route words are reordered: words 7 and 8 come first as signed bytes, then
                // words 0 to 6.
                rows[i] = FEROUTE{static_cast<int8_t>(w[7]), static_cast<int8_t>(w[8]), static_cast<uint16_t>(w[0]),
                                  w[1], w[2], w[3], static_cast<uint16_t>(w[4]), w[5], w[6]};
            }
            o->routes = rows;
            o->routeCount = lo->routeCount;
        }
    }
    if (LAYMAN_seen(lo, 16) && o->helpCount >= 0 && o->helpCount < FEHELP_MAX) o->help[o->helpCount++] = lo->helpTextId;
    for (int32_t i = 0; i < 4; ++i) o->clip[i] = lo->clip[i];
    o->flags |= FEOBJ_FROMLAYOUT | FEOBJ_HASCLIP;
    // The home position is recorded before the parent's offset is added below, so it stays the
    // layout position: x 10 under a parent at 100 gives x 110 and homeX 10.
    o->x = o->homeX = lo->x;
    o->y = o->homeY = lo->y;
    o->z = o->homeZ = static_cast<float>(lo->depth);
    o->width = lo->width;
    o->height = lo->height;
    o->id = lo->id;
    // Hidden here only when tag 86 is present and 0; a layout without the tag leaves the flag
    // alone.
    if (LAYMAN_seen(lo, 86) && !LAYMAN_bit(lo, 86)) o->flags |= FEOBJ_HIDDEN;
    if (LAYMAN_seen(lo, 112) && LAYMAN_bit(lo, 112)) o->flags |= FEOBJ_AUTOREPEATMOUSE;
    if (LAYMAN_seen(lo, 211)) o->flags2 = (o->flags2 & ~0x40u) | (LAYMAN_bit(lo, 211) ? 0x40u : 0u);
    if (LAYMAN_seen(lo, 212) && LAYMAN_bit(lo, 212) && lo->parent) {
        o->x += lo->parent->x;
        o->y += lo->parent->y;
    }
    // Takes away bits 0x800, 0x80 and 0x08, some of which the create table gives: a button's 137
    // (0x89) is left with 1.
    o->flags2 &= ~0x888u;
    // The low byte is read as signed, so 255 becomes -1, the value a new record starts with.
    o->sound = static_cast<int8_t>(lo->buttonUpSound & 0xFF);
    o->group = lo->navGroup;
    // Three cases: no tag gives 0, the value 10 gives 0xFF, and anything else names bits to remove
    // from the mask already in the record.
    if (!LAYMAN_seen(lo, 201))
        o->soundMask = 0;
    else if (lo->soundMask == 10)
        o->soundMask = 0xFF;
    else
        o->soundMask = static_cast<uint8_t>(o->soundMask & ~(lo->soundMask & 0xFF));
    if (LAYMAN_bit(lo, 52)) o->flags &= ~FEOBJ_HILITABLE;
    if (LAYMAN_bit(lo, 109)) o->flags2 |= 0x100;
    if (LAYMAN_bit(lo, 110)) o->flags2 |= 0x200;
    // Must come after fillWidget, which may have set navigation. FELAY_loadLayout marks the icons
    // it places off screen this way, so they take no navigation or highlight.
    if (lo->layoutFlags & LAYMANF_OFFSCREEN) {
        o->navigation = 0;
        o->flags &= ~FEOBJ_HILITABLE;
    }
    if (LAYMAN_bit(lo, 213)) o->flags |= FEOBJ_HIDDEN;
    o->alpha = static_cast<float>(lo->alpha) / 100.0f;
    return 1;
}

void FELAY_setAnim(FEANIM *a, const LAYMANANIM *d) {
    if (!a || !d) return;
    a->firstFrame = static_cast<uint16_t>(d->firstFrame);
    a->frameCount = static_cast<int16_t>(d->frameCount);
    a->defaultDelay = d->frameTime;
    a->loop = static_cast<uint32_t>(d->mode);
    // A negative value announces a list of that many entries instead of a plain number. frameCount
    // -3 and frameTime -2 need five words: list[0] to list[2] are frames, list[3] and list[4]
    // delays.
    const int32_t frames = d->frameCount < 0 ? -d->frameCount : 0;
    const int32_t times = d->frameTime < 0 ? -d->frameTime : 0;
    if (frames + times > d->words) return;  // a description always holds its lists
    if (d->frameCount < 0) {
        a->frameCount = static_cast<int16_t>(frames);
        a->frames = static_cast<int16_t *>(FERES_reservememadr("ANIM FRAMES", 2 * frames, 0));
        for (int32_t i = 0; a->frames && i < frames; ++i) a->frames[i] = static_cast<int16_t>(d->list[i]);
    }
    if (d->frameTime < 0) {
        // With a delay list, defaultDelay holds the number of entries in it rather than a time.
        a->defaultDelay = times;
        a->delays = static_cast<int32_t *>(FERES_reservememadr("ANIM DELAYS", 4 * times, 0));
        // Delays start after the frames, or at list[0] when frameCount is a plain number and
        // frames is 0.
        for (int32_t i = 0; a->delays && i < times; ++i) a->delays[i] = d->list[frames + i];
    }
}

void FELAY_FEOBJC_setShapeFilename(char *destination, const char *, const char *name) {
    if (!destination) return;
    destination[0] = 0;
    // Compares four characters in any case, so a name that merely begins with null also counts as
    // no file and leaves the empty string.
    if (!name || strncasecmp(name, "NULL", 4) == 0) return;
    std::snprintf(destination, FELAY_SHAPEFILENAME, "%s", name);
}

int32_t FELAY_loadLayout(const char *name, const char *directory, FESCREENREC *screen) {
    if (!screen) return 0;
    const int32_t count = LAYMANcountBlyObjects(name, directory);
    if (!LAYMANopen(count, 1)) return 0;
    LAYMANinterpretBly(name, directory, nullptr);
    LAYMANremapDirectButtons();
    const LAYMANSCREEN *ls = LAYMANscreen();
    for (int32_t i = 0; i < FECONSOLE_SLOTS; ++i) screen->console[i] = ls->directIds[i];
    screen->ownsObjects = 1;
    // 12, 0.225 and 0.2 apply where the layout gives no transition value of its own.
    screen->transitionType = LAYMAN_seen(nullptr, 85) ? ls->transition : 12;
    screen->transitionTime = LAYMAN_seen(nullptr, 90) ? ls->transitionTime : 0.225f;
    screen->transitionDelay = LAYMAN_seen(nullptr, 91) ? ls->transitionDelay : 0.2f;

    FEOBJECT *first = nullptr, *last = nullptr;
    int32_t made = 0;
    FEOBJID needed[FELAY_MAXICONS];
    int32_t neededCount = 0, shadows = 0;
    FEOBJECT *lastIcon = nullptr;
    float iconX = FELAY_ICONX, shadowX = FELAY_ICONX;
    for (LAYMANOBJ *lo = LAYMANfirst(); lo; lo = lo->next) {
        bool icon = false, shadow = false;
        uint8_t type = lo->type;
        if (lo->id == FE_ID("FIST")) type = 31;
        if (lo->id == FE_ID("NULL") || type >= 105) continue;
        FEOBJECT *o = nullptr;
        if (type == 0 && lo->navGroup == FE_ID("ICSH")) {
            // A shadow takes the id of the next unshadowed icon as its shape, so icons must come
            // earlier in the layout; a shadow with no icon left is dropped.
            if (neededCount <= shadows) continue;
            lo->mainShape = needed[shadows];
            shadow = true;
            o = FELAY_createObject(screen, lo, type);
        } else if (type == 2) {
            o = FELAY_createObject(screen, lo, type);
            if (o && isConsoleButton(lo->id) && lo->textId == 0) o->flags |= FEOBJ_DISABLED;
        } else if (type == 8) {
            int32_t isIcon = 0;
            const int32_t notNeeded = LAYMANisNotNeededIcon(lo, &isIcon);
            if (isIcon && !notNeeded) {
                if (neededCount >= FELAY_MAXICONS) {
                    PRINT_string(PRINT_ALERT, "FELAY: %s: more than %d console icons\n", name,
                                 static_cast<int>(FELAY_MAXICONS));
                    continue;
                }
                // Recorded in layout order: with icons A and B, the first shadow gets A's id and
                // the second B's.
                needed[neededCount++] = lo->id;
                icon = true;
                o = FELAY_createObject(screen, lo, type);
                lastIcon = o;
            } else if (!isIcon) {
                o = FELAY_createObject(screen, lo, type);
            } else {
                bool direct = false;
                // An icon that is not needed is still built when it is one of the direct buttons;
                // testing d first keeps empty slots from matching an id of 0.
                for (FEOBJID d : ls->directIds) direct = direct || (d && d == lo->id);
                if (!direct) continue;
                // Moved far down and flagged, so FELAY_FEOBJ_setProperties takes it out of
                // navigation and highlighting while it stays in the list.
                lo->y = 3000;
                lo->layoutFlags |= LAYMANF_OFFSCREEN;
                o = FELAY_createObject(screen, lo, type);
            }
        } else if (type == 12 && lo->id == FE_ID("LINA")) {
            if (!lastIcon) continue;
            // Reaches from the line's x to 12 past the last icon so far: an icon at 500 and a
            // start of 100 give 412. The line has to follow the icons in the layout, and without
            // one it is left out.
            lo->width = static_cast<uint16_t>(FER_round(lastIcon->x) - lo->x + 12);
            o = FELAY_createObject(screen, lo, type);
        } else {
            o = FELAY_createObject(screen, lo, type);
        }
        if (!o) continue;
        // Comes before the icon placement, since it writes x and homeX from the layout and would
        // undo it.
        FELAY_FEOBJ_setProperties(o, lo);
        if (icon) {
            o->x = o->homeX = iconX;
            iconX -= static_cast<float>(FELAY_ICONSTEP);
        } else if (shadow) {
            // Shadows step left as the icons do, each 12 to the right of the icon position with
            // the same number.
            o->x = o->homeX = shadowX + 12;
            shadowX -= static_cast<float>(FELAY_ICONSTEP);
            ++shadows;
        }
        // Appends at the tail, so the list keeps layout order; the first object made becomes the
        // head.
        o->prev = last;
        (last ? last->next : first) = o;
        o->screen = screen;
        last = o;
        ++made;
    }
    if (last) last->next = nullptr;
    screen->objects = first;
    screen->count = static_cast<uint16_t>(made);
    // Called once the object list is in place and before LAYMANclose, as the initial highlight id
    // still comes from the layout.
    if (screen->procedure) screen->procedure(screen, FESMSG_INITIALHILITE, 0, LAYMANgetInitialHiliteId());
    return LAYMANclose();
}
