// The value widgets: the bar (a value shown as pieces or one stretched
// image), the slider (a selectable value between a minimum and a maximum,
// optionally ranged by a list) and the scroll bar (the scroll position of
// the lists it serves, and their scroll commands).
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"

namespace {

// Draws and updates three widgets, each through a message procedure registered for its object
// type. The bar stores a value and works out its picture when drawn, while the slider moves its
// thumb's offset as its value or maximum changes. The scroll bar takes its figures from its first
// target at the tick, and a button release sends a scroll command to its targets. Init loads the
// textures that drawing reads, and purge releases them.
bool hiddenOrNoDraw(const FEOBJECT *o) { return (o->flags & (FEOBJ_HIDDEN | FEOBJ_NODRAW)) != 0; }
// Guards input and ticks. Drawing uses the test above instead, so a disabled widget is still
// drawn.
bool inactive(const FEOBJECT *o) { return (o->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) != 0; }

// A missing texture is skipped here, so callers can pass an empty slot.
void drawAtOwnSize(const FETEXDESC *t, uint32_t mode, float x, float y) {
    if (t) FER_drawShape(t, mode, x, y, static_cast<float>(t->width), static_cast<float>(t->height));
}

// A request to the default screen's sound object.
void sound(const FEOBJECT *o, int32_t id, int32_t priority) {
    FEOSND_play(o, id, priority);
}

// ---- bar -------------------------------------------------------------------

FEOBJ_BAR *bar(FEOBJECT *o) { return reinterpret_cast<FEOBJ_BAR *>(o); }

// Loads one image when bit 0x40 of flags2 asks for a stretched bar, otherwise the shapes of the
// file in file order. That order matters, as barDraw picks its pieces by slot number.
void barInit(FEOBJ_BAR *b) {
    FEOBJECT *o = &b->h;
    if (FERESFILE *file = b->shapeFile[0] ? FERES_getFileDescriptor(b->shapeFile) : nullptr) {
        if (o->flags2 & 0x40) {
            b->textureCount = 1;
            b->textures[0] = FEOW_texture(b->shapeFile, b->shapeId);
        } else {
            int32_t n = FERES_getNumShapes(file);
            if (n < 0) n = 0;
            if (n > 16) n = 16;  // the bar holds 16 texture slots
            b->textureCount = static_cast<uint8_t>(n);
            for (int32_t i = 0; i < n; ++i) {
                char name[8] = {};
                FERES_getShapeName(file, i, name);
                b->textures[i] = FEOW_texture(b->shapeFile, FESUB_strToID(name));
            }
        }
    }
    // Set on each init, so a maximum stored earlier is replaced by 100.
    b->maximum = 100;
}

void barPurge(FEOBJ_BAR *b) {
    for (int32_t i = 0; i < b->textureCount && i < 16; ++i) FEOW_purgeTexture(&b->textures[i]);
}

// Draws the value either as one image stretched in proportion or as a row of pieces that grows in
// quarters of the maximum.
void barDraw(FEOBJ_BAR *b) {
    FEOBJECT *o = &b->h;
    if (hiddenOrNoDraw(o)) return;
    FEOW_setClip(o);
    FER_setAlpha(o->alpha);
    const bool stretch = (o->flags2 & 0x40) != 0;
    // Counts whole quarters: 60 of 100 gives 240 / 100 = 2. A maximum of 0 or below is caught
    // before the division, and the result is then held between 1 and 4, so even an empty bar shows
    // its two end pieces.
    int32_t n = b->value == 0 || b->maximum <= 0 ? 0 : 4 * b->value / b->maximum;
    if (n > 4) n = 4;
    if (n < 1) n = 1;
    const bool horizontal = b->direction < 2;
    const float along = horizontal ? o->width : o->height;
    float s;
    // The stretched length is a straight share of the bar: 60 of 100 on a bar 200 wide gives 120.
    if (stretch) s = b->maximum > 0 ? along * static_cast<float>(b->value) / static_cast<float>(b->maximum) : 0;
    else if (b->textures[0]) s = static_cast<float>(horizontal ? b->textures[0]->width : b->textures[0]->height);
    else s = 0;
    float x = o->x, y = o->y, w = s, h = o->height, step = 0;
    switch (b->direction) {
    case 0: step = s; break;
    case 1:
        x = o->x + 6 * s;
        step = -s;
        break;
    case 2:
        w = o->width;
        h = s;
        // Direction 2 grows upwards: the lower edge stays at the bottom of the bar and the top
        // rises with the length.
        y = o->y + o->height - s;
        break;
    default:
        w = o->width;
        h = s;
        break;
    }
    FER_setShapeMode(o->flags2);
    if (stretch) {
        if (b->textures[0]) FER_drawShape(b->textures[0], o->flags2, x, y, w, h);
        return;
    }
    // The bound is inclusive, so n + 1 pieces are drawn: slot 1 first, slot 2 last and slot 0
    // between them. For n = 2 that is 1, 0, 2, and a full bar has five pieces. The first piece is
    // tested before the last.
    for (int32_t i = 0; i <= n; ++i) {
        const FETEXDESC *t = i == 0 ? b->textures[1] : i == n ? b->textures[2] : b->textures[0];
        drawAtOwnSize(t, o->flags2, x, y);
        if (horizontal) x += step;
    }
}

// ---- slider ----------------------------------------------------------------

FEOBJ_SLIDE *slide(FEOBJECT *o) { return reinterpret_cast<FEOBJ_SLIDE *>(o); }

// Indexes into the slider's textures. The first seven follow the order of ids, from which
// slideInit loads them, so the two have to change together.
enum { TRACK_NORMAL, TRACK_HILITED, TRACK_ACTIVE, TRACK_DISABLED, THUMB_NORMAL, THUMB_HILITED, THUMB_PRESSED,
       THUMB_DISABLED };

// Turns the value into the thumb's offset along the slider's axis. It has to run after a change of
// value or maximum, since slideDraw uses the stored offset.
void placeThumb(FEOBJ_SLIDE *s) {
    const int32_t axis = s->orientation == 1 ? 1 : 0;
    const float range = s->travelEnd - s->travelStart;
    // A maximum of 0 or below has no travel to share out: the thumb rests
    // at the start.
    const float share = s->maximum > 0 ? range / static_cast<float>(s->maximum) * static_cast<float>(s->value) : 0;
    s->thumbOffset[axis] = s->trackOffset[axis] + s->travelStart + share;
}

// Sets the value without a sound and also on a disabled slider, unlike slideAdd. The minimum is
// applied last, so it wins if the maximum lies below it.
void slideSet(FEOBJ_SLIDE *s, int32_t v) {
    // Setting the same value again keeps previous as it was and doesn't place the thumb, so code
    // that changes the maximum can't count on this call to move it.
    if (v == s->value) return;
    s->previous = s->value;
    s->value = v;
    if (s->value > s->maximum) s->value = s->maximum;
    if (s->value < s->minimum) s->value = s->minimum;
    placeThumb(s);
}

// Changes the value by d in answer to the user, with a sound, and keeps the old value in previous.
void slideAdd(FEOBJ_SLIDE *s, int32_t d) {
    if (inactive(&s->h)) return;
    s->previous = s->value;
    s->value += d;
    // Only going past an end counts as the limit. With a maximum of 10, a step from 9 to 10 gives
    // sound 7 and clears the flag; the next one gives 11, is cut back to 10, sets the flag and
    // asks for sound 9. That sound has the higher priority, so it isn't lost to a sound 7 queued
    // in the same frame.
    if (s->value > s->maximum || s->value < s->minimum) {
        s->value = s->value > s->maximum ? s->maximum : s->minimum;
        sound(&s->h, 9, 2);
        s->sliderFlags |= FEOSLIDE_LIMIT;
    } else {
        sound(&s->h, 7, 0);
        s->sliderFlags &= ~FEOSLIDE_LIMIT;
    }
    placeThumb(s);
}

// Moves the slider by step in the direction of sign. A step of 0 means that the screen decides:
// its procedure gets the address of step and may fill it in, and if it stays 0 nothing happens.
void slideStep(FEOBJ_SLIDE *s, int32_t screenMessage, int32_t step, int32_t sign) {
    if (step == 0) {
        FESCREENREC *screen = s->h.screen;
        // The message number tells the procedure the direction, 1304 up and 1305 down. The sign is
        // applied afterwards, so a 5 filled in for 1305 lowers the value by 5.
        if (screen && screen->procedure) screen->procedure(screen, screenMessage, FE_WORD(&step), s->h.id);
        if (step == 0) return;
    }
    slideAdd(s, sign * step);
    // Sent after the change so that the screen reads the new value. It goes out even when the
    // value was held at a limit; previous tells whether it differs.
    FESCREEN_messageProc(s->h.screen, 22, FE_WORD(&s->h), 0);
}

// Ranges the slider by a list: the maximum becomes the list's reply to 1008 less its reply to
// 1006, using the low 16 bits of each, so replies of 20 and 8 give 12. The id is kept even if the
// list isn't found, but range and value then stay as they were.
void slideTarget(FEOBJ_SLIDE *s, FEOBJID id) {
    s->target = id;
    FEOBJECT *list = FEOBJ_findObj(s->h.screen, id);
    if (!list) return;
    s->maximum = (FEOBJ_sendMessage(list, 1008, 0, 0) & 0xFFFF) - (FEOBJ_sendMessage(list, 1006, 0, 0) & 0xFFFF);
    // If the value is already 0 this returns early, which does no harm to the thumb, as a value of
    // 0 has no share of the travel under either maximum.
    slideSet(s, 0);
}

void slideInit(FEOBJ_SLIDE *s) {
    if (s->shapeFile[0]) {
        for (int32_t i = 0; i < 7; ++i) s->textures[i] = FEOW_texture(s->shapeFile, s->ids[i]);
        // The eighth image has no entry in ids and is looked up by a fixed name.
        s->textures[THUMB_DISABLED] = FEOW_texture(s->shapeFile, FE_ID("BTND"));
    }
    s->thumbOffset[s->orientation == 1 ? 1 : 0] = s->travelStart;
    s->sliderFlags = 0;
    s->previous = 0;
}

void slideButtonDown(FEOBJ_SLIDE *s, uint32_t b) {
    FEOBJECT *o = &s->h;
    if (inactive(o)) return;
    if (s->orientation == 1 ? (b & (FEBTN_UP | FEBTN_DOWN)) != 0 : (b & FEBTN_DIRECTIONS) == FEBTN_LEFT)
        o->flags |= FEOBJ_PRESSED;
    FEOBJ_deliverMessage(o, FEMSG_BUTTONDOWN, 0, b & 0xFFFF0000u);
}

// Draws the track and then the thumb, so the thumb lies on top.
void slideDraw(FEOBJ_SLIDE *s) {
    FEOBJECT *o = &s->h;
    if (hiddenOrNoDraw(o)) return;
    FEOW_setClip(o);
    FER_setShapeMode(o->flags2);
    // The first match wins: state 1, then highlighted, then disabled. For the thumb below,
    // disabled comes first.
    const FETEXDESC *track = o->state == 1                 ? s->textures[TRACK_ACTIVE]
                             : (o->flags & FEOBJ_HILITED)  ? s->textures[TRACK_HILITED]
                             : (o->flags & FEOBJ_DISABLED) ? s->textures[TRACK_DISABLED]
                                                           : s->textures[TRACK_NORMAL];
    drawAtOwnSize(track, o->flags2, o->x + s->trackOffset[0], o->y + s->trackOffset[1]);
    // Without a normal thumb image no thumb is drawn, even if the other thumb images are there.
    if (!s->textures[THUMB_NORMAL]) return;
    const FETEXDESC *thumb;
    // A disabled slider that has no image for it falls through to the highlighted or normal thumb.
    // The pressed image needs the highlight as well as the press.
    if ((o->flags & FEOBJ_DISABLED) && s->textures[THUMB_DISABLED]) thumb = s->textures[THUMB_DISABLED];
    else if (o->flags & FEOBJ_HILITED)
        thumb = (o->flags & FEOBJ_PRESSED) ? s->textures[THUMB_PRESSED] : s->textures[THUMB_HILITED];
    else thumb = s->textures[THUMB_NORMAL];
    drawAtOwnSize(thumb, o->flags2, o->x + s->thumbOffset[0], o->y + s->thumbOffset[1]);
}

// ---- scroll bar ------------------------------------------------------------

FEOBJ_SBAR *sbar(FEOBJECT *o) { return reinterpret_cast<FEOBJ_SBAR *>(o); }

// Sets up the bar's geometry, which sbarTick uses to place the thumb.
void sbarInit(FEOBJ_SBAR *b) {
    FEOBJECT *o = &b->h;
    o->clip[0] = 0;
    o->clip[1] = 0;
    o->clip[2] = o->width;
    o->clip[3] = o->height;
    if (b->shapeFile[0])
        for (int32_t i = 0; i < 8; ++i) b->textures[i] = FEOW_texture(b->shapeFile, b->ids[i]);
    if (b->orientation == 1) {
        b->trackStart[0] = 0;
        // The track gives up 6 at each end along the bar's axis: a track of 100 leaves a travel of
        // 88 starting at 6.
        b->trackStart[1] = 6;
        b->travel[0] = b->trackSize[0];
        b->travel[1] = b->trackSize[1] - 12;
    } else {
        b->trackStart[0] = 6;
        b->trackStart[1] = 0;
        b->travel[0] = b->trackSize[0] - 12;
        b->travel[1] = b->trackSize[1];
    }
    b->thumb[0] = b->trackStart[0];
    b->thumb[1] = b->trackStart[1];
}

// Asks the first target for its total, visible amount and position, then derives the thumb from
// them. When the bar is inactive or the list isn't found, the last figures stay.
void sbarTick(FEOBJ_SBAR *b) {
    FEOBJECT *o = &b->h;
    FEOW_transition();
    if (inactive(o) || b->targetCount <= 0) return;
    FEOBJECT *list = FEOBJ_findObj(o->screen, b->targets[0]);
    if (!list) return;
    const bool vertical = b->orientation == 1;
    // Index 0 is x and 1 is y; a runs along the bar, so the code below serves both orientations.
    const int32_t a = vertical ? 1 : 0, across = 1 - a;
    b->total = static_cast<uint16_t>(FEOBJ_sendMessage(list, vertical ? 1201 : 1200, 0, 0));
    b->visible = static_cast<uint16_t>(FEOBJ_sendMessage(list, vertical ? 1203 : 1202, 0, 0));
    b->position = static_cast<uint16_t>(FEOBJ_sendMessage(list, vertical ? 1205 : 1204, 0, 0));
    // Keeps total - visible from going negative and the proportional thumb from outgrowing the
    // travel.
    if (b->total < b->visible) b->total = b->visible;
    if (b->total == 0) return;  // no rows: the thumb keeps its size and place
    const bool proportional = (b->barFlags & FEOSBAR_PROPORTIONAL) != 0;
    if (proportional) {
        // With a travel of 88 and 10 of 40 visible the thumb is 880 / 40 = 22 long. The integer
        // division drops any fraction.
        b->thumbSize[a] = static_cast<float>(b->visible * static_cast<int32_t>(b->travel[a]) / b->total);
        b->thumbSize[across] = b->travel[across];
    }
    // While the bar is pressed the thumb keeps its place, though its size has already been brought
    // up to date.
    if (o->flags & FEOBJ_PRESSED) return;
    b->thumb[across] = b->trackStart[across];
    if (proportional) {
        // Uses the whole travel, because the thumb's length stands for the visible part: at
        // position 30 of 40 with 10 visible, it starts 66 into a travel of 88 and its length of 22
        // ends exactly at 88.
        b->thumb[a] = b->trackStart[a] + static_cast<float>(b->position) * b->travel[a] / static_cast<float>(b->total);
    } else if (b->total > b->visible) {
        // A thumb of fixed size can move only over the travel it leaves free. With a travel of 88,
        // a thumb of 12 and position 15 of 40 - 10, that is 15 * 76 / 30 = 38, halfway.
        b->thumb[a] = b->trackStart[a] + static_cast<float>(b->position) * (b->travel[a] - b->thumbSize[a]) /
                                              static_cast<float>(b->total - b->visible);
    } else {
        b->thumb[a] = b->trackStart[a];  // the list fits: nothing to scroll
    }
}

// Marks the press and the arrow it belongs to; the scroll command itself waits for sbarButtonUp. A
// bar whose list fits takes no press.
void sbarButtonDown(FEOBJ_SBAR *b, uint32_t buttons) {
    FEOBJECT *o = &b->h;
    if (inactive(o) || b->visible >= b->total) return;
    o->flags |= FEOBJ_PRESSED;
    if (b->barFlags & (FEOSBAR_ARROW1 | FEOSBAR_ARROW2)) {
        sound(o, 7, 0);
        if (b->barFlags & (8 | 16)) sound(o, 7, 0);
    }
    const bool vertical = b->orientation == 1;
    // Only the two directions along the bar's own axis mark an arrow, so left and right do nothing
    // to a vertical bar's arrows.
    if (buttons & (vertical ? FEBTN_UP : FEBTN_LEFT)) b->barFlags |= FEOSBAR_ARROW1;
    if (buttons & (vertical ? FEBTN_DOWN : FEBTN_RIGHT)) b->barFlags |= FEOSBAR_ARROW2;
    FEOBJ_deliverMessage(o, FEMSG_BUTTONDOWN, 0, buttons);
}

// Ends the press and turns the marks in barFlags into one command for the targets.
void sbarButtonUp(FEOBJ_SBAR *b, uint32_t buttons) {
    FEOBJECT *o = &b->h;
    if (inactive(o) || b->visible >= b->total) return;
    o->flags &= ~FEOBJ_PRESSED;
    const bool vertical = b->orientation == 1;
    // The order is the priority, as the search stops at the first bit found: a vertical bar with
    // bits 8 and 1 both set sends 1212, not 1208.
    static const struct {
        uint16_t bit;
        int32_t vertical, horizontal;
    } commands[] = {{8, 1212, 1215}, {16, 1213, 1214}, {1, 1208, 1211}, {2, 1209, 1210}, {4, 1216, 1216}};
    int32_t command = 0;
    for (const auto &c : commands)
        if (b->barFlags & c.bit) {
            command = vertical ? c.vertical : c.horizontal;
            break;
        }
    // A command of 0 means that no bit was set, and then nothing is sent. The second bound keeps
    // the loop inside the target array if the count is larger. Unlike the tick, which asks the
    // first target alone, this reaches them all.
    for (int32_t i = 0; command && i < b->targetCount && i < FEOSBAR_TARGETS; ++i)
        FEOBJ_sendMessage(FEOBJ_findObj(o->screen, b->targets[i]), command, 0, 0);
    FEOBJ_deliverMessage(o, FEMSG_BUTTONUP, 0, buttons);
}

void sbarDraw(FEOBJ_SBAR *b) {
    FEOBJECT *o = &b->h;
    if (o->flags & FEOBJ_HIDDEN) return;
    FER_setShapeMode(o->flags2);
    FEOW_setClip(o);
    if (const FETEXDESC *t = b->textures[0]) {
        const bool stretch = (o->flags2 & 0x40) != 0;
        FER_drawShape(t, o->flags2, o->x + b->trackImage[0], o->y + b->trackImage[1],
                      stretch ? b->trackSize[0] : static_cast<float>(t->width),
                      stretch ? b->trackSize[1] : static_cast<float>(t->height));
    }
    const bool pressed = (o->flags & FEOBJ_PRESSED) != 0;
    // An arrow shows its pressed image only while its mark and the press are both present, so a
    // mark that outlasts the release doesn't keep it pressed.
    const FETEXDESC *first = b->textures[(b->barFlags & FEOSBAR_ARROW1) && pressed ? 2 : 1];
    const FETEXDESC *second = b->textures[(b->barFlags & FEOSBAR_ARROW2) && pressed ? 5 : 4];
    if (first) FER_drawShape(first, o->flags2, o->x + b->arrow1[0], o->y + b->arrow1[1], b->arrow1Size[0], b->arrow1Size[1]);
    if (second)
        FER_drawShape(second, o->flags2, o->x + b->arrow2[0], o->y + b->arrow2[1], b->arrow2Size[0], b->arrow2Size[1]);
    // The thumb is left out when the whole list is visible, the same test that makes the bar
    // refuse a press.
    if (b->textures[7] && b->visible < b->total)
        FER_drawShape(b->textures[7], o->flags2, o->x + b->thumb[0], o->y + b->thumb[1], b->thumbSize[0],
                      b->thumbSize[1]);
}

}  // namespace

// Takes the bar's arguments from p1, whereas the slider's procedure reads its values from p2.
int32_t FEOBJ_BAR_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_BAR *b = bar(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        barPurge(b);
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: barInit(b); return 0;
    case FEMSG_PURGE: barPurge(b); return 0;
    case FEMSG_DRAW: barDraw(b); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    // Only stores the id; the texture for it is loaded in barInit.
    case 1100: b->shapeId = p1; return 0;
    case 1101: b->shapeNumber = static_cast<uint16_t>(static_cast<int16_t>(p1)); return 0;
    case 1102: {
        const int32_t v = static_cast<int32_t>(p1);
        b->value = v > b->maximum ? b->maximum : v;
        return 0;
    }
    // A relative change with p1 read as signed, held between 0 and the maximum: 95 plus 10 gives
    // 100, and 5 minus 10 gives 0.
    case 1103: {
        int32_t v = b->value + static_cast<int32_t>(p1);
        if (v > b->maximum) v = b->maximum;
        if (v < 0) v = 0;
        b->value = v;
        return 0;
    }
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_BAR_initModule() { FEOBJ_registerObj(5, FEOBJ_BAR_message); }

int32_t FEOBJ_SLIDE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_SLIDE *s = slide(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
    // Destroy and purge share the release of the textures, which must come before the instance
    // that holds their pointers is given up.
    case FEMSG_PURGE:
        for (FETEXDESC *&t : s->textures) FEOW_purgeTexture(&t);
        if ((message & 0xFFFF) == FEMSG_DESTROY) FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: slideInit(s); return 0;
    case FEMSG_DRAW:
    case 283: slideDraw(s); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case FEMSG_BUTTONDOWN: slideButtonDown(s, p2); return 0;
    case FEMSG_UNHILITE:
        object->flags &= ~FEOBJ_HILITED;
        s->sliderFlags &= ~0xBu;
        FESCREEN_unhilite();
        FEOBJ_deliverMessage(object, FEMSG_UNHILITE, p1, p2);
        return 0;
    case 1300: slideSet(s, static_cast<int32_t>(p2)); return 0;
    case 1301: return s->value;
    case 1302: slideAdd(s, static_cast<int32_t>(p2)); return 0;
    // The value is limited here instead of through slideSet, which returns early for an unchanged
    // value. The thumb has to move even then, because a new maximum changes its scale: with a
    // travel of 100, a value of 25 lies at 50 for a maximum of 50 and at 25 for 100.
    case 1303:
        s->maximum = static_cast<int32_t>(p2);
        if (s->value > s->maximum) s->value = s->maximum;
        if (s->value < s->minimum) s->value = s->minimum;
        placeThumb(s);
        return 0;
    case 1304: slideStep(s, 1304, static_cast<int32_t>(p2), 1); return 0;
    case 1305: slideStep(s, 1305, static_cast<int32_t>(p2), -1); return 0;
    case 1306: slideTarget(s, p2); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_SLIDE_initModule() { FEOBJ_registerObj(9, FEOBJ_SLIDE_message); }

int32_t FEOBJ_SBAR_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_SBAR *b = sbar(object);
    const int32_t axis = b->orientation == 1 ? 1 : 0;
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
    case FEMSG_PURGE:
        for (FETEXDESC *&t : b->textures) FEOW_purgeTexture(&t);
        if ((message & 0xFFFF) == FEMSG_DESTROY) FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: sbarInit(b); return 0;
    case FEMSG_DRAW:
    case 283: sbarDraw(b); return 0;
    case FEMSG_TICK: sbarTick(b); return 0;
    case FEMSG_BUTTONDOWN: sbarButtonDown(b, p2); return 0;
    case FEMSG_BUTTONUP: sbarButtonUp(b, p2); return 0;
    case FEMSG_MOUSE: return 0;
    case FEMSG_UNHILITE:
        object->flags &= ~FEOBJ_HILITED;
        // Clears the five bits that sbarButtonUp looks for, so a release that comes after the
        // highlight is gone sends no command.
        b->barFlags &= ~0x1Fu;
        FESCREEN_unhilite();
        FEOBJ_deliverMessage(object, FEMSG_UNHILITE, p1, p2);
        return 0;
    case 1217: return FEOW_round(b->thumb[axis]);
    // The free travel, or how far the thumb's start can move: a travel of 88 with a thumb of 22
    // gives 66. Together with 1217 it lets a caller relate the thumb's place to its range.
    case 1218: return FEOW_round(b->travel[axis] - b->thumbSize[axis]);
    case 1219:
        // The first target; a bar that served no list now serves this one.
        b->targets[0] = p2;
        if (b->targetCount <= 0) b->targetCount = 1;
        return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_SBAR_initModule() { FEOBJ_registerObj(6, FEOBJ_SBAR_message); }
