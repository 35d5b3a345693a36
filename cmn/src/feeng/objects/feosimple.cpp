// The simple drawing widgets: the rectangle family (rectangle, box,
// triangle), the line, the arc family, the text, the fade text, the title,
// and the group that remembers the last hilited member of a navigation
// group.
#include <cstring>

#include "cmn/src/feeng/engine/fenav.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"

namespace {

// Types that share a handler are told apart by object->type when drawing. TYPE_RECT and TYPE_ARC
// are never tested: they are the fallback of their handlers, so a further type registered with one
// of these would be drawn as a rectangle or a plain arc.
enum { TYPE_RECT = 12, TYPE_BOX = 13, TYPE_TRIANGLE = 28, TYPE_ARC = 24, TYPE_INVARC = 25, TYPE_ARCLINE = 27 };
// The most lines a wrapped text can have; it sizes the array of line pointers in drawTextObject.
enum { MAXSPLIT = 128 };

// Indexes langXlate, so both places that set it, titleInit and message 2400, replace an
// out-of-range value by 0.
int32_t titleColumn;  // shared by every title
// Turns the language column into the row of a title's counts and rows tables. Each column has the
// row of the same number here, but titleRow goes through this table, so two languages could be
// made to share a row.
const int8_t langXlate[FEOTITLE_LANGUAGES] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

bool hidden(const FEOBJECT *o) { return (o->flags & FEOBJ_HIDDEN) != 0; }

float textWidth(const uint16_t *text) {
    float w = 0;
    FER_getTextRect(text, nullptr, nullptr, &w, nullptr);
    return w;
}

}  // namespace

// ---- rectangle family --------------------------------------------------

int32_t FEOBJ_RECT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    auto *r = reinterpret_cast<FEOBJ_RECT *>(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    case FEMSG_INIT:
    // Nothing is loaded or held by a rectangle, so both messages end here without reaching the
    // default handler.
    case FEMSG_PURGE: return 0;
    case FEMSG_DRAW:
    case 283:
        if (hidden(object)) return 0;
        // Alpha, shape mode and clip are settings of the renderer and not arguments of the draw
        // calls, so they have to be set before the shape is drawn.
        FER_setAlpha(object->alpha);
        FER_setShapeMode(object->flags2);
        FEOW_setClip(object);
        if (object->type == TYPE_BOX)
            FER_drawBox(r->colours, object->x, object->y, object->width, object->height);
        else if (object->type == TYPE_TRIANGLE)
            FER_drawTriangle(r->colours, object->x, object->y, object->width, object->height);
        else
            FER_drawRect(r->colours, object->x, object->y, object->width, object->height);
        return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case FEMSG_SHOW:  // the state byte stays, unlike the default handler's
        object->flags &= ~FEOBJ_HIDDEN;
        // Passed on after the flag has changed, so whoever receives it sees the object's new
        // state.
        FEOBJ_deliverMessage(object, FEMSG_SHOW, p1, p2);
        return 0;
    case FEMSG_HIDE:
        object->flags |= FEOBJ_HIDDEN;
        FEOBJ_deliverMessage(object, FEMSG_HIDE, p1, p2);
        return 0;
    // Gives all colours of the shape the same value, p2, which removes any gradient between them.
    case 515:
        for (uint32_t &c : r->colours) c = p2;
        return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_RECT_initModule() {
    FEOBJ_registerObj(TYPE_RECT, FEOBJ_RECT_message);
    FEOBJ_registerObj(TYPE_BOX, FEOBJ_RECT_message);
    FEOBJ_registerObj(TYPE_TRIANGLE, FEOBJ_RECT_message);
}

// ---- line and arcs -----------------------------------------------------

int32_t FEOBJ_LINE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    auto *l = reinterpret_cast<FEOBJ_LINE *>(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    case FEMSG_INIT:
    case FEMSG_PURGE: return 0;
    case FEMSG_DRAW:
    case 283:
        if (hidden(object)) return 0;
        FEOW_setClip(object);
        // The end points come from the line's own from and to fields. Changing the object's x, y,
        // width or height does not alter the coordinates passed here.
        FER_drawLine(l->from[0], l->from[1], l->to[0], l->to[1], l->colours);
        return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_LINE_initModule() { FEOBJ_registerObj(26, FEOBJ_LINE_message); }

int32_t FEOBJ_ARC_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    auto *a = reinterpret_cast<FEOBJ_ARC *>(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    case FEMSG_INIT:
    case FEMSG_PURGE: return 0;
    case FEMSG_DRAW:
    case 283: {
        // Arcs respect FEOBJ_NODRAW as well as FEOBJ_HIDDEN; the rectangle and line handlers test
        // only the latter.
        if (hidden(object) || (object->flags & FEOBJ_NODRAW)) return 0;
        FEOW_setClip(object);
        // The arc calls take whole numbers, so position and size are each rounded first.
        const int32_t x = FEOW_round(object->x), y = FEOW_round(object->y);
        const int32_t w = FEOW_round(object->width), h = FEOW_round(object->height);
        // Only the low four bits are used: 5 stays 5, while 16 becomes 0 and 21 becomes 5.
        const uint32_t s = a->segments & 15;
        if (object->type == TYPE_INVARC)
            FER_drawInverseArc(s, a->colours, x, y, w, h);
        else if (object->type == TYPE_ARCLINE)
            FER_drawArcLine(s, a->colours, x, y, w, h);
        else
            FER_drawArc(s, a->colours, x, y, w, h);
        return 0;
    }
    case FEMSG_TICK: FEOW_transition(); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_ARC_initModule() {
    FEOBJ_registerObj(TYPE_ARC, FEOBJ_ARC_message);
    FEOBJ_registerObj(TYPE_INVARC, FEOBJ_ARC_message);
    FEOBJ_registerObj(TYPE_ARCLINE, FEOBJ_ARC_message);
}

// ---- text --------------------------------------------------------------

void FEOTEXT_drawText(const uint16_t *text, float width, int32_t, int32_t alignment, float x, float y) {
    if (!text) return;
    // Alignment 0 starts at x, 1 centres and 2 puts the text against the right edge. The mask
    // leaves 3 as the only other value, and it behaves like 0.
    alignment &= 3;
    // At x 10 and width 200, a text 120 wide starts at 50 when centred and at 90 when set right. A
    // text wider than the box gets a negative shift: 220 wide and centred, it starts at 0 and
    // sticks out equally on both sides.
    if (alignment == 1) x += (width - textWidth(text)) / 2;
    else if (alignment == 2) x += width - textWidth(text);
    FER_drawText(text, x, y);
}

namespace {

// Replaces the object's text by its own copy of a language string. The id is cut to 16 bits and
// stored even when it is below 1; such an id just leaves the object without text.
void setTextFromId(FEOBJ_TEXT *t, int32_t id) {
    t->textId = static_cast<int16_t>(id);
    FEOW_freeText(&t->text);
    if (t->textId >= 1) t->text = FEOW_copyText(LANGUAGE_getString(t->textId), "otext");
}

// Draws one line directly, or splits the text to the object's width and stacks the pieces. The
// font is set before anything is measured, because the widths and heights depend on it.
void drawTextObject(FEOBJ_TEXT *t) {
    FEOBJECT *o = &t->h;
    if (hidden(o) || !t->text) return;
    FER_setFont(t->font);
    FER_setTextColour(t->colour);
    FER_setAlpha(o->alpha);
    FEOW_setClip(o);
    const int32_t alignment = t->layout & 3;
    if (!(t->layout & FEOTEXT_WRAP)) {
        FEOTEXT_drawText(t->text, o->width, 0, alignment, o->x, o->y);
        return;
    }
    // All pointers start as null, so slots the split leaves unused can be recognised below.
    uint16_t *lines[MAXSPLIT] = {};
    int32_t count = 0;
    FESUB_splitText(t->text, &count, lines, MAXSPLIT, o->width);
    // The reported count is capped to the array before it serves as a loop limit and as the count
    // for the purge.
    if (count > MAXSPLIT) count = MAXSPLIT;
    float advance = 0;
    for (int32_t i = 0; i < count; ++i) {
        float h = 0;
        if (lines[i]) FER_getTextRect(lines[i], nullptr, nullptr, nullptr, &h);
        // The tallest line sets the step for all of them, which keeps the spacing even. With
        // heights 12, 14 and 12 and y at 100, the lines are drawn at 100, 114 and 128.
        if (h > advance) advance = h;
    }
    float y = o->y;
    for (int32_t i = 0; i < count; ++i) {
        if (!lines[i] || !lines[i][0]) continue;  // an empty line takes no room
        FEOTEXT_drawText(lines[i], o->width, 0, alignment, o->x, y);
        y += advance;
    }
    // The pieces belong to this draw alone and are released once they have been drawn; the wrapped
    // text is split anew each time.
    FESUB_splitTextPurge(count, lines);
}

}  // namespace

int32_t FEOBJ_TEXT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    auto *t = reinterpret_cast<FEOBJ_TEXT *>(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        // The text is a separate block and must be freed while the record that points to it still
        // exists.
        FEOW_freeText(&t->text);
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT:
        // Loads the string only when there is no text yet, so a text set before FEMSG_INIT is
        // kept.
        if (!t->text && t->textId != 0) setTextFromId(t, t->textId);
        return 0;
    case FEMSG_PURGE: FEOW_freeText(&t->text); return 0;
    case FEMSG_DRAW:
    case 283: drawTextObject(t); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case 600: setTextFromId(t, static_cast<int16_t>(p2)); return 0;
    // Sets a text directly. The id is cleared so that message 602 does not replace this text with
    // a language string.
    case 601:
        t->textId = 0;
        FEOW_freeText(&t->text);
        t->text = FEOW_copyText(FE_PTR<const uint16_t>(p1), "otext");
        return 0;
    // Fetches the string of the stored id again, which picks up a changed language. Texts set by
    // message 601 have id 0 and stay as they are.
    case 602:
        if (t->textId != 0) setTextFromId(t, t->textId);
        return 0;
    case 603: t->colour = static_cast<uint8_t>(p2); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_TEXT_initModule() { FEOBJ_registerObj(1, FEOBJ_TEXT_message); }

// ---- fade text -----------------------------------------------------------

void FEOFADE_setFadeFrames(FEOBJECT *object, int32_t frames) {
    // The length is kept in one byte, so only the low eight bits of frames count: 300 becomes 44.
    if (object) reinterpret_cast<FEOBJ_FADETEXT *>(object)->length = static_cast<uint8_t>(frames);
}

namespace {

// Goes through every slot and not just the first lineCount. The count itself is left alone, so
// message 2302 resets it separately.
void freeLines(FEOBJ_FADETEXT *f) {
    for (uint16_t *&line : f->lines) FEOW_freeText(&line);
}

// Leaves font 0 and text colour 1 in force, as fadeDraw changes both and does not restore them.
void resetFont() {
    FER_setFont(0);
    FER_setTextColour(0);
    FER_setTextColour(1);
}

// Advances the fade by one step per tick. With length 4, a fade in counts 1, 2, 3 and on the
// fourth tick reaches 4, where it turns steady with the counter set back to 3. A fade out starts
// at 4 and turns steady on the fourth tick, at 0.
void fadeTick(FEOBJ_FADETEXT *f) {
    FEOW_transition();
    if (f->state == FEOFADE_IN) {
        // A length of 0 ends a fade in at once with the counter wrapped to
        // 255; a fade out from 0 wraps too and runs 256 ticks.
        ++f->counter;
        if (f->counter >= f->length) {
            f->state = FEOFADE_STEADY;
            f->counter = static_cast<uint8_t>(f->length - 1);
        }
    } else if (f->state == FEOFADE_OUT) {
        --f->counter;
        if (f->counter == 0) f->state = FEOFADE_STEADY;
    }
}

void fadeDraw(FEOBJ_FADETEXT *f) {
    FEOBJECT *o = &f->h;
    if (hidden(o)) return;
    FEOW_setClip(o);
    for (int32_t i = 0; i < f->lineCount && i < FEOFADE_LINES; ++i) {
        FER_setFont(f->font);
        FER_setTextColour(f->lineColours[i]);
        if (f->lines[i])
            FEOTEXT_drawText(f->lines[i], o->width, 0, f->alignment, o->x,
                             o->y + static_cast<float>(i * f->lineSpacing));
    }
}

}  // namespace

int32_t FEOBJ_FADETEXT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    auto *f = reinterpret_cast<FEOBJ_FADETEXT *>(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        freeLines(f);
        FEOBJ_purgeInstance(object);
        resetFont();
        return 0;
    // Clears the line pointers without freeing them, so this has to come before any line is added.
    case FEMSG_INIT:
        std::memset(f->lines, 0, sizeof f->lines);
        std::memset(f->lineColours, 0, sizeof f->lineColours);
        f->state = FEOFADE_STEADY;
        return 0;
    case FEMSG_PURGE:
        freeLines(f);
        resetFont();
        return 0;
    case FEMSG_DRAW:
    case 283: fadeDraw(f); return 0;
    case FEMSG_TICK: fadeTick(f); return 0;
    case 2300:
        f->counter = 0;
        f->state = FEOFADE_IN;
        return 0;
    // Starts from the full length wherever the counter stood, so a fade in that is cut short does
    // not shorten the fade out.
    case 2301:
        f->counter = f->length;
        f->state = FEOFADE_OUT;
        return 0;
    case 2302:
        freeLines(f);
        f->lineCount = 0;
        return 0;
    // Appends a copy of the text at p1. Once all FEOFADE_LINES slots are taken, further lines are
    // dropped without notice. The slot is freed first, as it may still hold an older text.
    case 2303:
        if (f->lineCount >= FEOFADE_LINES) return 0;
        FEOW_freeText(&f->lines[f->lineCount]);
        f->lines[f->lineCount] = FEOW_copyText(FE_PTR<const uint16_t>(p1), "ftext_item");
        ++f->lineCount;
        return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_FADETEXT_initModule() { FEOBJ_registerObj(22, FEOBJ_FADETEXT_message); }

// ---- title ---------------------------------------------------------------

int32_t FEOTITLE_getLanguageColumn() { return titleColumn; }

namespace {

// Returns the list of shape indexes for the current language, with its length in count. The length
// from the layout is held to 0 through 4: 6 becomes 4 and -1 becomes 0.
const int16_t *titleRow(const FEOBJ_TITLE *t, int32_t *count) {
    const int32_t row = langXlate[titleColumn];
    int32_t n = t->counts[row];
    if (n < 0) n = 0;
    if (n > 4) n = 4;
    *count = n;
    return t->rows[row];
}

// Checks the index against both the title's own shapeCount and the fixed size of the table, since
// a layout may state more shapes than fit. Callers treat null as a shape without width.
const FEOTITLESHAPE *titleEntry(const FEOBJ_TITLE *t, int16_t index) {
    return index >= 0 && index < t->shapeCount && index < FEOTITLE_SHAPES ? &t->shapes[index] : nullptr;
}

// Needs the textures loaded, so it runs after titleInit. With alignment 0 the width becomes the
// sum of the row's shapes: 40, 60 and 20 give 120. Otherwise the width stays, because titleDraw
// takes the right edge from it.
void titleDimensions(FEOBJ_TITLE *t) {
    int32_t n;
    const int16_t *row = titleRow(t, &n);
    t->current = row[0];
    if (t->alignment != 0) return;
    t->h.width = 0;
    t->h.clip[2] = 0;
    for (int32_t i = 0; i < n; ++i)
        if (const FEOTITLESHAPE *e = titleEntry(t, row[i]); e && e->texture)
            t->h.width += static_cast<float>(e->texture->width);
}

// Sets the column shared by all titles, then looks up every shape the title can use and not just
// the current row. Message 2400 can therefore change language without loading anything.
void titleInit(FEOBJ_TITLE *t) {
    titleColumn = FEOW_textLanguage();
    if (titleColumn < 0 || titleColumn >= FEOTITLE_LANGUAGES) titleColumn = 0;
    FERESFILE *file = t->shapeFile[0] ? FERES_getFileDescriptor(t->shapeFile) : nullptr;
    const int32_t used = t->shapeCount < FEOTITLE_SHAPES ? t->shapeCount : static_cast<int32_t>(FEOTITLE_SHAPES);
    for (int32_t i = 0; file && i < used; ++i) {
        FEOTITLESHAPE &e = t->shapes[i];
        const int32_t n = FERES_getShapeNo(file, e.id);
        // 65535 marks a shape that the file does not have, and it also stands in for results that
        // do not fit 16 bits. Such shapes are skipped and get no texture here.
        e.number = n >= 0 && n < 65535 ? static_cast<uint16_t>(n) : 65535;
        if (e.number == 65535) continue;
        e.texture = FEOW_texture(t->shapeFile, e.id);
        e.extra = nullptr;
        // The height only grows, so it ends as the larger of the layout's height and the tallest
        // texture.
        if (e.texture && static_cast<float>(e.texture->height) > t->h.height)
            t->h.height = static_cast<float>(e.texture->height);
    }
    t->h.alpha = 1.0f;
}

void titlePurge(FEOBJ_TITLE *t) {
    // With this option set, the first texture is a plain memory block to be freed directly, and
    // the other shapes are not touched.
    if (t->options & 0x20) {
        if (t->shapes[0].texture) FERES_purgememadr(t->shapes[0].texture);
        t->shapes[0].texture = nullptr;
        return;
    }
    const int32_t used = t->shapeCount < FEOTITLE_SHAPES ? t->shapeCount : static_cast<int32_t>(FEOTITLE_SHAPES);
    for (int32_t i = 0; i < used; ++i) {
        FEOW_purgeTexture(&t->shapes[i].texture);
        if (t->shapes[i].extra) FERES_purgememadr(t->shapes[i].extra);
        t->shapes[i].extra = nullptr;
    }
}

void titleDraw(FEOBJ_TITLE *t) {
    FEOBJECT *o = &t->h;
    int32_t n;
    const int16_t *row = titleRow(t, &n);
    if ((o->flags & FEOBJ_NODRAW) || hidden(o) || n == 0) return;
    // The pen is the left edge of the next shape for alignment 0; otherwise it starts at the right
    // edge of the object. Both are cut to whole numbers.
    int32_t pen = t->alignment == 0 ? static_cast<int32_t>(o->x) : static_cast<int32_t>(o->x + o->width);
    for (int32_t i = 0; i < n; ++i) {
        const FEOTITLESHAPE *e = titleEntry(t, row[i]);
        const int32_t w = e && e->texture ? e->texture->width : 0;
        // With alignment 1 the pen moves before drawing, so the row's first shape ends up
        // rightmost. From a right edge of 400, widths 50 and 30 are drawn at 350 and 320. For
        // alignment 0 the pen moves after drawing instead.
        if (t->alignment == 1) pen -= w;
        if (e && e->texture) {
            FER_setAlpha(o->alpha);
            FER_setShapeMode(o->flags2);
            if (e->texture->page)
                FER_drawShape(e->texture, o->flags2 & 0x340, static_cast<float>(pen),
                              static_cast<float>(static_cast<int32_t>(o->y)), static_cast<float>(e->texture->width),
                              static_cast<float>(e->texture->height));
        }
        if (t->alignment == 0) pen += w;
    }
}

}  // namespace

int32_t FEOBJ_TITLE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    auto *t = reinterpret_cast<FEOBJ_TITLE *>(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    // The order matters: the textures must be loaded before titleDimensions can add up their
    // widths.
    case FEMSG_INIT:
        titleInit(t);
        FEOBJ_deliverMessage(object, FEMSG_INIT, 0, 0);
        titleDimensions(t);
        return 0;
    case FEMSG_PURGE: titlePurge(t); return 0;
    case FEMSG_DRAW:
    case 283: titleDraw(t); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    // Changes the column for every title but recomputes only this one's size, so each title has to
    // receive the message. Values past the table select column 0.
    case 2400:
        titleColumn = p2 < FEOTITLE_LANGUAGES ? static_cast<int32_t>(p2) : 0;
        titleDimensions(t);
        return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_TITLE_initModule() { FEOBJ_registerObj(29, FEOBJ_TITLE_message); }

// ---- group ---------------------------------------------------------------

namespace {

bool usable(const FEOBJECT *o) { return !(o->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)); }

// Hilites the remembered member if it can still be used. Otherwise the first usable, hilitable
// object in the screen's list with this group's id is taken and remembered. If there is none,
// nothing is sent and the old member is kept.
void groupHilite(FEOBJ_GROUP *g, uint32_t p2) {
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (!screen) return;
    if (g->member && usable(g->member)) {
        FEOBJ_sendMessage(g->member, FEMSG_HILITE, 0, p2);
        return;
    }
    for (FEOBJECT *o = screen->objects; o; o = o->next) {
        if (!FEOBJ_isHilitable(o) || o->group != g->h.id || o == g->member || !usable(o)) continue;
        g->member = o;
        FEOBJ_sendMessage(o, FEMSG_HILITE, 0, p2);
        return;
    }
}

}  // namespace

int32_t FEOBJ_GROUP_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    const int32_t m = message & 0xFFFF;
    // Handled before the null test because creation does not use object: it makes a new record and
    // returns its address as the result, or 0 if no memory could be reserved.
    if (m == FEMSG_CREATE) {
        auto *g = static_cast<FEOBJ_GROUP *>(FERES_reservememadr("pGROUP", sizeof(FEOBJ_GROUP), 0));
        if (!g) return 0;
        g->h.size = sizeof(FEOBJ_GROUP);
        g->h.type = 20;
        g->h.flags = 0;
        g->h.sound = -1;
        // FEOGROUP_updateHilite recognises a group by this handler together with type 20, so both
        // must stay as set here.
        g->h.handler = g->h.defaultHandler = FEOBJ_GROUP_message;
        if (auto *screen = FE_PTR<FESCREENREC>(p1)) FESCREEN_messageProc(screen, FESMSG_REGISTER, FE_WORD(g), 0);
        return static_cast<int32_t>(FE_WORD(g));
    }
    if (!object) return 0;
    auto *g = reinterpret_cast<FEOBJ_GROUP *>(object);
    switch (m) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    case FEMSG_INIT: g->member = nullptr; return 0;
    case 261: return 1;
    case FEMSG_HILITE:
        // While hiliting is locked, neither the navigation direction nor the remembered member may
        // change.
        if (FESCREEN_isHiliteLocked()) return 0;
        FESCREEN_clearLastNavDirection();
        groupHilite(g, p2);
        return 0;
    default: return 0;
    }
}

// Makes the group remember this object, so that the next FEMSG_HILITE to the group returns to it.
// The type and handler are checked before the cast, as another kind of object could carry the same
// id.
void FEOGROUP_updateHilite(FEOBJECT *object) {
    if (!object || !object->group) return;
    FEOBJECT *g = FEOBJ_findObj(FESCREEN_getDefaultScreen(), object->group);
    if (g && g->type == 20 && g->handler == FEOBJ_GROUP_message) reinterpret_cast<FEOBJ_GROUP *>(g)->member = object;
}

void FEOBJ_GROUP_initModule() { FEOBJ_registerObj(20, FEOBJ_GROUP_message); }
