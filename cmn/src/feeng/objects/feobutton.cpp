// The selectable image widgets: the multi-state button, the animated
// button, the animated picture (with its streamed animation file) and the
// check box.  Their looks follow the object flags: disabled over pressed
// over hilited over normal.
#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "core/mem.h"

namespace {

// Doubles as an index: a button state's textures, the label colours and the animated button's
// records are all addressed by these values, so their order has to match the order of those
// arrays.
enum { LOOK_NORMAL = 0, LOOK_HILITED = 1, LOOK_PRESSED = 2, LOOK_DISABLED = 3 };
// Both have the value 0x1 but live in different words: LOCKED in the button's buttonFlags,
// SELECTABLE in the flags of a single button state. Testing one against the other's word would
// compile and give a wrong answer.
enum : uint16_t { LOCKED = 0x1, SELECTABLE = 0x1 };

// The order of the tests is the priority, so a disabled object that is also pressed yields 3, not
// 2. statePressed lets a caller count another condition as pressed; the button passes state == 1,
// the animated button passes false.
int32_t look(const FEOBJECT *o, bool statePressed) {
    if (o->flags & FEOBJ_DISABLED) return LOOK_DISABLED;
    if ((o->flags & FEOBJ_PRESSED) || statePressed) return LOOK_PRESSED;
    if (o->flags & FEOBJ_HILITED) return LOOK_HILITED;
    return LOOK_NORMAL;
}

bool hiddenOrNoDraw(const FEOBJECT *o) { return (o->flags & (FEOBJ_HIDDEN | FEOBJ_NODRAW)) != 0; }

// Bit 0x40 of flags2 stretches the image to the object's width and height; without it the texture
// is drawn at its own size. A null texture draws nothing, so callers may pass an empty slot
// straight through.
void drawImage(const FEOBJECT *o, const FETEXDESC *t) {
    if (!t) return;
    const bool stretch = (o->flags2 & 0x40) != 0;
    FER_drawShape(t, o->flags2, o->x, o->y, stretch ? o->width : static_cast<float>(t->width),
                  stretch ? o->height : static_cast<float>(t->height));
}

// Added to a label's y by both button kinds, so labels sit 4 units further along y while the game
// is running.
float labelDrop() { return FEENGINE_isIngame() ? 4.0f : 0.0f; }

// Frames from the shapes of a shape file, in file order, at most 65.
uint16_t loadFrames(const char *file, FETEXDESC **frames) {
    // An empty file name or a file without a descriptor gives 0 frames, and the frames array is
    // then left as it was.
    FERESFILE *d = file[0] ? FERES_getFileDescriptor(file) : nullptr;
    if (!d) return 0;
    int32_t n = FERES_getNumShapes(d);
    if (n < 0) n = 0;
    if (n > FEOBJ_MAXFRAMES) n = FEOBJ_MAXFRAMES;
    for (int32_t i = 0; i < n; ++i) {
        char name[8] = {};
        FERES_getShapeName(d, i, name);
        // Each shape is looked up by the id made from its name, so a slot's index is the shape's
        // position in the file. The frame numbers of the animation records index this same array.
        frames[i] = FEOW_texture(file, FESUB_strToID(name));
    }
    return static_cast<uint16_t>(n);
}

// The count must be the one loadFrames returned. The second bound keeps the loop inside the array
// even when a streamed picture supplied the count.
void purgeFrames(FETEXDESC **frames, uint16_t count) {
    for (int32_t i = 0; i < count && i < FEOBJ_MAXFRAMES; ++i) FEOW_purgeTexture(&frames[i]);
}

// Advances one animation record; 2102 goes out when it ends without a
// last frame change.
void animTick(FEOBJECT *o, FEANIM *a, bool still, int32_t elapsed) {
    FEOW_transition();
    // The transition call above runs on every tick, even for an animation that is held still or
    // has ended. Returning here for a stopped record also means that 2102 goes out once per run
    // and not on every later tick.
    if (still || a->stopped) return;
    FEANIM_tick(a, elapsed);
    if (a->stopped && !a->frameChanged) FEOBJ_deliverMessage(o, 2102, FE_WORD(FESCREEN_getActiveScreen()), 0);
}

// A negative frame holds the animation where it stands; 0 or more also jumps to that frame. The
// stopped mark is untouched, so an animation that had ended stays ended until animRun clears it.
void animStill(FEANIM *a, uint8_t *flags, int32_t frame) {
    *flags |= FEOANIM_STILL;
    if (frame >= 0) a->currentFrame = static_cast<int16_t>(frame);
}

// Unlike animStill it takes the frame as given, without a test for negative values. Clearing
// stopped is what lets animTick advance a record that had already run to its end.
void animRun(FEANIM *a, uint8_t *flags, int32_t frame) {
    *flags &= ~FEOANIM_STILL;
    a->currentFrame = static_cast<int16_t>(frame);
    a->stopped = 0;
}

// ---- button ----------------------------------------------------------------

FEOBJ_BUTTON *button(FEOBJECT *o) { return reinterpret_cast<FEOBJ_BUTTON *>(o); }

// A state becomes selectable here by having a shape file. States without one are skipped and keep
// the flags they had, and buttonStep passes over them unless message 908 marks them.
void buttonInit(FEOBJ_BUTTON *b) {
    for (int32_t s = 0; b->states && s < b->stateCount; ++s) {
        FEOBUTTONSTATE &st = b->states[s];
        if (!st.shapeFile[0]) continue;
        st.flags |= SELECTABLE;
        for (int32_t i = 0; i < 4; ++i) st.textures[i] = FEOW_texture(st.shapeFile, st.ids[i]);
    }
}

// The textures are held inside the state array, so they have to go before the array itself is
// freed. Pointer and count are then reset, which lets a DESTROY that follows a PURGE, as well as a
// late draw or step, find no states.
void buttonPurge(FEOBJ_BUTTON *b) {
    FEOW_freeText(&b->text);
    for (int32_t s = 0; b->states && s < b->stateCount; ++s)
        for (FETEXDESC *&t : b->states[s].textures) FEOW_purgeTexture(&t);
    if (b->states) FERES_purgememadr(b->states);
    b->states = nullptr;
    b->stateCount = 0;
}

// One step at a time in direction until a selectable state; one full round
// at most, leaving the state unchanged when none is selectable.
void buttonStep(FEOBJ_BUTTON *b, int32_t direction) {
    // A locked button keeps its state, and so does one without states; this also keeps the wrap
    // below from working with a count of 0.
    if ((b->buttonFlags & LOCKED) || !b->states || b->stateCount <= 0) return;
    int32_t s = b->current;
    for (int32_t i = 0; i < b->stateCount; ++i) {
        // With 3 states of which 0 and 2 are selectable, going forward from 0 tries 1, then
        // settles on 2; forward from 2 reaches 3, wraps to 0 and settles there. Going back from 0
        // gives -1, which wraps to 2. The last candidate of a full round is the starting state.
        s += direction;
        if (s >= b->stateCount) s = 0;
        if (s < 0) s = b->stateCount - 1;
        if (b->states[s].flags & SELECTABLE) {
            b->current = static_cast<int8_t>(s);
            return;
        }
    }
}

// The argument is handed on to the label drawing: 0 for a plain draw message, p1 for message 283.
// The image comes first, so the label lies on top of it.
void buttonDraw(FEOBJ_BUTTON *b, uint32_t argument) {
    FEOBJECT *o = &b->h;
    if (o->flags & FEOBJ_HIDDEN) return;
    FEOW_setClip(o);
    const int32_t l = look(o, o->state == 1);
    // Message 902 stores an index without checking it, so the range is tested here before it is
    // used. With no valid state the image is left out and the label is still drawn.
    if (b->states && b->stateCount > 0 && b->current >= 0 && b->current < b->stateCount) {
        const FETEXDESC *t = b->states[b->current].textures[l];
        FER_setAlpha(o->alpha);
        drawImage(o, t);
    }
    // Text set directly wins over a text id. The messages that set one clear the other, so that a
    // leftover text can't hide a new id.
    const uint16_t *label = b->text ? b->text : b->textId ? LANGUAGE_getString(b->textId) : nullptr;
    if (label) {
        FER_setFont(b->font);
        FER_setTextColour(b->colours[l]);
        FEOTEXT_drawText(label, o->width, static_cast<int32_t>(argument), b->alignment, o->x + b->textOffset[0],
                         o->y + b->textOffset[1] + labelDrop());
    }
    FER_resetClip();
}

// ---- animated button -------------------------------------------------------

FEOBJ_ANIMB *animb(FEOBJECT *o) { return reinterpret_cast<FEOBJ_ANIMB *>(o); }

void animbDraw(FEOBJ_ANIMB *b) {
    FEOBJECT *o = &b->h;
    if (hiddenOrNoDraw(o)) return;
    FEOW_setClip(o);
    FER_setAlpha(o->alpha);
    // Each look has its own animation record, but all of them pick from the one shared frame
    // array. The look is therefore an index into anims and colours, and the record's frame number
    // an index into frames.
    const int32_t l = look(o, false);
    const int32_t frame = FEANIM_getFrameNo(&b->anims[l]);
    if (frame >= 0 && frame < b->frameCount && frame < FEOBJ_MAXFRAMES && b->frames[frame]) {
        FER_setShapeMode(o->flags2);
        drawImage(o, b->frames[frame]);
        // The change marks of all the records are cleared, not just that of the record shown. This
        // happens only when a frame was really drawn; animTick reads the mark to decide whether
        // the end of a run is reported.
        for (FEANIM &a : b->anims) a.frameChanged = 0;
    }
    const uint16_t *label = b->text ? b->text : b->textId ? LANGUAGE_getString(b->textId) : nullptr;
    if (!label) return;
    FER_setTextColour(b->colours[l]);
    FER_setFont(b->font);
    float w = 0;
    FER_getTextRect(label, nullptr, nullptr, &w, nullptr);
    float x = o->x + b->textOffset[0];
    // The low two bits of alignment choose the placement: 1 centres, 2 aligns right, other values
    // start at the left. In an object 100 wide, a label 40 wide moves by 30 when centred and by 60
    // when right-aligned.
    if ((b->alignment & 3) == 1) x += (o->width - w) / 2;
    else if ((b->alignment & 3) == 2) x += o->width - w;
    FER_drawText(label, x, o->y + b->textOffset[1] + labelDrop());
}

// ---- animated picture ------------------------------------------------------

FEOBJ_ANIMP *animp(FEOBJECT *o) { return reinterpret_cast<FEOBJ_ANIMP *>(o); }

// Names that streamPath looks for in the flags directory. The comparison is exact, including case,
// so a new flag file has to be added here in the spelling the objects use.
const char *const flagFiles[] = {
    "flagdenm.ssh", "flagbelg.ssh", "flagengl.ssh", "flagbraz.ssh", "flagfran.ssh", "flaggerm.ssh",
    "flaggree.ssh", "flagisra.ssh", "flagital.ssh", "flagneth.ssh", "flagnorw.ssh", "flagport.ssh",
    "flagscot.ssh", "flagspai.ssh", "flagswed.ssh", "flagturk.ssh", "flagclas.ssh", "flagmls.ssh",
    "flagefa.ssh",  "flagrow.ssh",  "flagecc.ssh",  "flaginte.ssh", "flagwcup.ssh",
};

// A name in the table gives a path such as flags\flagbraz.ssh, any other name goes under anims. A
// path too long for the buffer is cut at size and stays terminated.
void streamPath(const char *name, char *out, size_t size) {
    const char *directory = "anims";
    for (const char *f : flagFiles)
        if (std::strcmp(f, name) == 0) directory = "flags";
    std::snprintf(out, size, "%s\\%s", directory, name);
}

// The picture owns data from here on, and FEOANIMP_purgeStreamingData frees it. Setting request to
// -1 marks the load as finished, so that a later cancel leaves it alone. The animation then runs
// from frame 0.
void takeStream(FEOBJ_ANIMP *p, void *data) {
    p->data = data;
    p->request = -1;
    p->frameCount = static_cast<uint16_t>(FEOANIMP_streamFrameCount(data, MEM_size(data)));
    p->streamMark = 0;
    animRun(&p->anim, &p->animFlags, 0);
}

void animpInit(FEOBJ_ANIMP *p) {
    // These are the values for no stream and no request. They have to be set before the load
    // below, because takeStream replaces them when the file is there.
    p->streamMark = 65535;
    p->request = -1;
    p->data = nullptr;
    // A streaming picture loads its whole file at once here and takes the frame count from its
    // header; any other picture gets a texture for each frame.
    if (p->shapeFile[0] && (p->animFlags & FEOANIM_STREAMING)) {
        char path[96];
        streamPath(p->shapeFile, path, sizeof path);
        if (void *data = FERES_loadFileadraPath(0, path, 0, 0, 0)) takeStream(p, data);
    } else if (p->shapeFile[0]) {
        p->frameCount = loadFrames(p->shapeFile, p->frames);
    }
    FEANIM_init(&p->anim);
}

void animpDraw(FEOBJ_ANIMP *p) {
    FEOBJECT *o = &p->h;
    if (hiddenOrNoDraw(o)) return;
    FEOW_setClip(o);
    const int32_t frame = FEANIM_getFrameNo(&p->anim);
    if (frame < 0 || frame >= p->frameCount) return;
    FER_setAlpha(o->alpha);
    FER_setShapeMode(o->flags2);
    if (!(p->animFlags & FEOANIM_STREAMING) && frame < FEOBJ_MAXFRAMES) drawImage(o, p->frames[frame]);
    p->anim.frameChanged = 0;
}

// ---- check box -------------------------------------------------------------

FEOBJ_CHECK *check(FEOBJECT *o) { return reinterpret_cast<FEOBJ_CHECK *>(o); }

// The order of the ids and textures in the widget: INIT fills the six slots by index, and
// checkDraw picks them by these names.
enum { CHECK_NORMAL, CHECK_HILITED, CHECK_PRESSED, CHECK_DISABLED, CHECK_ON, CHECK_OFF };

void checkDraw(FEOBJ_CHECK *c) {
    FEOBJECT *o = &c->h;
    if (hiddenOrNoDraw(o)) return;
    FEOW_setClip(o);
    FER_setShapeMode(o->flags2);
    const FETEXDESC *back = nullptr;
    if (o->flags & FEOBJ_PRESSED) back = c->textures[CHECK_PRESSED];
    else if (o->flags & FEOBJ_HILITED) back = c->textures[CHECK_HILITED];
    // Tested last so that disabled overrides pressed and hilited. A look without a texture of its
    // own falls back to the normal one, and the on or off mark is drawn over the result.
    if (o->flags & FEOBJ_DISABLED) back = c->textures[CHECK_DISABLED];
    if (!back) back = c->textures[CHECK_NORMAL];
    drawImage(o, back);
    drawImage(o, c->textures[c->value == 1 ? CHECK_ON : CHECK_OFF]);
}

}  // namespace

// The low 16 bits of message select the case, while the default handler receives the whole value.
int32_t FEOBJ_BUTTON_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_BUTTON *b = button(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        buttonPurge(b);
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: buttonInit(b); return 0;
    case FEMSG_PURGE: buttonPurge(b); return 0;
    case FEMSG_DRAW: buttonDraw(b, 0); return 0;
    case 283: buttonDraw(b, p1); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case FEMSG_BUTTONDOWN:
    // Only the upper half of p2 is passed on, so the default handler sees no low-half value from a
    // button.
    case FEMSG_BUTTONUP: return FEOBJ_defaultMessage(object, message, p1, p2 & 0xFFFF0000u);
    case FEMSG_SWITCHINPUT:
        if (!(b->buttonFlags & LOCKED)) FEOBJ_switchInputMode(object);
        return 0;
    case 284: return 1;
    case 600:
    case 905:
        b->textId = static_cast<uint16_t>(static_cast<int16_t>(p2));
        FEOW_freeText(&b->text);
        return 0;
    case 601:
    case 904:
        b->textId = 0;
        FEOW_freeText(&b->text);
        b->text = FEOW_copyText(FE_PTR<const uint16_t>(p1), "otext");
        return 0;
    case 900: buttonStep(b, 1); return 0;
    case 901: buttonStep(b, -1); return 0;
    // Sets the state directly: neither the lock nor the selectable mark is checked, in contrast to
    // stepping with 900 and 901.
    case 902: b->current = static_cast<int8_t>(p2); return 0;
    case 903: return b->current;
    case 906:
        b->buttonFlags |= LOCKED;
        object->state = 0;
        return 0;
    case 907: b->buttonFlags &= ~LOCKED; return 0;
    case 908:
    case 909:
        // p2 is unsigned, so a negative index arrives as a huge number and fails the comparison; a
        // negative count is treated as 0. The mark affects stepping only, and a current state that
        // loses it stays current.
        if (b->states && p2 < static_cast<uint32_t>(b->stateCount > 0 ? b->stateCount : 0)) {
            if ((message & 0xFFFF) == 908) b->states[p2].flags |= SELECTABLE;
            else b->states[p2].flags &= ~SELECTABLE;
        }
        return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_BUTTON_initModule() { FEOBJ_registerObj(2, FEOBJ_BUTTON_message); }

int32_t FEOBJ_ANIMB_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_ANIMB *b = animb(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
    case FEMSG_PURGE:
        for (FEANIM &a : b->anims) FEANIM_purge(&a);
        purgeFrames(b->frames, b->frameCount);
        if ((message & 0xFFFF) == FEMSG_DESTROY) FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT:
        if (FERES_getFileDescriptor(b->shapeFile)) b->frameCount = loadFrames(b->shapeFile, b->frames);
        for (FEANIM &a : b->anims) FEANIM_init(&a);
        return 0;
    case FEMSG_DRAW:
    case 283: animbDraw(b); return 0;
    case FEMSG_TICK:
        animTick(object, &b->anims[look(object, false)], b->animFlags & FEOANIM_STILL, static_cast<int32_t>(p2));
        return 0;
    case FEMSG_BUTTONDOWN:
        // The record is set up afresh before the default handler runs, so the pressed animation
        // starts over with each press. The hilite and unhilite cases do the same for their
        // records.
        FEANIM_init(&b->anims[LOOK_PRESSED]);
        return FEOBJ_defaultMessage(object, message, p1, p2);
    case FEMSG_HILITE:
        // While the hilite is locked the message is dropped whole: the animation isn't restarted
        // and the default handler doesn't see it.
        if (FESCREEN_isHiliteLocked()) return 0;
        FEANIM_init(&b->anims[LOOK_HILITED]);
        return FEOBJ_defaultMessage(object, message, p1, p2);
    case FEMSG_UNHILITE:
        FEANIM_init(&b->anims[LOOK_NORMAL]);
        return FEOBJ_defaultMessage(object, message, p1, p2);
    case 600:
    case 905:
        b->textId = static_cast<uint16_t>(static_cast<int16_t>(p2));
        FEOW_freeText(&b->text);
        return 0;
    // Holding and running act on the record of the look at this moment, but the still flag belongs
    // to the whole widget, so a change of look doesn't set the animation going again.
    case 2100: animStill(&b->anims[look(object, false)], &b->animFlags, static_cast<int32_t>(p2)); return 0;
    case 2101: animRun(&b->anims[look(object, false)], &b->animFlags, static_cast<int32_t>(p2)); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_ANIMB_initModule() { FEOBJ_registerObj(8, FEOBJ_ANIMB_message); }

// The count is the little-endian 16-bit value at offset 8, limited by the bytes after the 10-byte
// header and by the frame limit. Bytes 0x0C 0x01 mean 268: a file of 60 bytes gives 50, one of
// 1000 bytes gives 65.
int32_t FEOANIMP_streamFrameCount(const void *data, int32_t size) {
    if (!data || size < 10) return 0;
    const auto *b = static_cast<const uint8_t *>(data);
    int32_t n = b[8] | b[9] << 8;
    if (n > size - 10) n = size - 10;  // a frame takes at least a byte of the file
    return n > FEOBJ_MAXFRAMES ? FEOBJ_MAXFRAMES : n;
}

// Starts a load and returns without waiting. The request number kept here is what
// FEOBJ_ANIMP_loadFileDoneCB later uses to find the picture.
void FEOANIMP_loadStreamingData(FEOBJECT *object, const char *name) {
    if (!object || !name || !name[0]) return;
    FEOBJ_ANIMP *p = animp(object);
    char path[96];
    streamPath(name, path, sizeof path);
    p->request = FERES_ASYNC_request(path, static_cast<int32_t>(FE_WORD(reinterpret_cast<const void *>(
                                               &FEOBJ_ANIMP_loadFileDoneCB))),
                                     0, 0, 0);
}

void FEOANIMP_cancelStreamingData(FEOBJECT *object) {
    if (!object) return;
    FEOBJ_ANIMP *p = animp(object);
    if (p->request != -1) FERES_ASYNC_cancel(p->request);
    // -1 stands for no request, so a second cancel does nothing and the done callback no longer
    // matches this picture.
    p->request = -1;
}

void FEOANIMP_purgeStreamingData(FEOBJECT *object) {
    if (!object) return;
    FEOBJ_ANIMP *p = animp(object);
    p->streamMark = 65535;
    if (p->data) FERES_purgememadr(p->data);
    p->data = nullptr;
    // With the data gone the animation is held at frame 0; takeStream sets it running again when
    // new data arrives.
    animStill(&p->anim, &p->animFlags, 0);
}

int32_t FEOBJ_ANIMP_loadFileDoneCB(void *data, int32_t request) {
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o; o = o->next) {
        // Type and handler are both checked before the object is treated as an animated picture,
        // since the list holds widgets of other layouts.
        if (o->type != 7 || o->handler != FEOBJ_ANIMP_message) continue;
        FEOBJ_ANIMP *p = animp(o);
        if (!(p->animFlags & FEOANIM_STREAMING) || p->request != request) continue;
        if (data) takeStream(p, data);
        return 1;
    }
    // No picture on the active screen claimed the request, for instance because the screen changed
    // during the load. The data has no owner then and is freed here.
    if (data) FERES_purgememadr(data);
    return 0;
}

int32_t FEOBJ_ANIMP_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_ANIMP *p = animp(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
    case FEMSG_PURGE:
        FEANIM_purge(&p->anim);
        // The request is cancelled before the data is freed, so that a load still under way can't
        // be matched to this picture afterwards.
        FEOANIMP_cancelStreamingData(object);
        FEOANIMP_purgeStreamingData(object);
        purgeFrames(p->frames, p->frameCount);
        if ((message & 0xFFFF) == FEMSG_DESTROY) FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: animpInit(p); return 0;
    case FEMSG_DRAW:
    case 283: animpDraw(p); return 0;
    case FEMSG_TICK: animTick(object, &p->anim, p->animFlags & FEOANIM_STILL, static_cast<int32_t>(p2)); return 0;
    case 2100: animStill(&p->anim, &p->animFlags, static_cast<int32_t>(p2)); return 0;
    case 2101: animRun(&p->anim, &p->animFlags, static_cast<int32_t>(p2)); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

// The number 7 is also what FEOBJ_ANIMP_loadFileDoneCB compares types with, so the two must change
// together.
void FEOBJ_ANIMP_initModule() { FEOBJ_registerObj(7, FEOBJ_ANIMP_message); }

int32_t FEOBJ_CHECK_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_CHECK *c = check(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
    case FEMSG_PURGE:
        for (FETEXDESC *&t : c->textures) FEOW_purgeTexture(&t);
        if ((message & 0xFFFF) == FEMSG_DESTROY) FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT:
        for (int32_t i = 0; i < 6; ++i) c->textures[i] = FEOW_texture(c->shapeFile, c->ids[i]);
        return 0;
    case FEMSG_DRAW:
    case 283: checkDraw(c); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case FEMSG_BUTTONUP:
        if (object->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) return 0;
        if (p2 != 0x40000u && p2 != 0x40000000u) return 0;  // only an exact confirm toggles
        object->flags &= ~FEOBJ_PRESSED;
        // Flips between 0 and 1. It comes before the message goes out, so a receiver that asks for
        // the value with 1401 gets the new one.
        c->value ^= 1;
        FEOBJ_deliverMessage(object, FEMSG_BUTTONUP, p1, p2);
        return 0;
    case 1400: c->value = static_cast<int32_t>(p2); return 0;
    case 1401: return c->value;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_CHECK_initModule() { FEOBJ_registerObj(10, FEOBJ_CHECK_message); }
