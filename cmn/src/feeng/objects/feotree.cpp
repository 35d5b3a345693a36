// The tree (knock-out bracket) widget: columns of ties, one column per
// round, each tie with both sides' names and leg scores; scrolled by whole
// cells with an eased move of 20 timer ticks.
#include "cmn/src/feeng/objects/feotree.h"

#include <cstring>

#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "core/thread.h"
#include "core/ustr.h"

namespace {

// Builds, scrolls and draws a bracket kept as linked lists: a tree holds groups, a group holds
// brackets, and FEOTREE_message is where the engine's messages come in. Init sets default sizes
// and empties the list, so columns, ties and tree dimensions have to be set after it. A scroll
// request is first limited by validateX or validateY and then recorded in the shared trans. The
// tick moves scrollX and scrollY towards the recorded target, and drawing only reads them. Purge
// gives back the nodes and the textures.
constexpr float ANIMTICKS = 20.0f;  // the timer ticks of a scroll move

// The scroll animation, shared by every tree.
struct AXIS {
    // While this is set, a further scroll request on the same axis is ignored; treeTick clears it
    // once the target is reached.
    bool running;
    float curve[4];
    float start, target, distance;
    int32_t startTick;
};
struct TRANS {
    AXIS x, y;
} trans;

// The cast, and its reverse &t->h, need the object header to stay the first member of FEOBJ_TREE.
FEOBJ_TREE *tree(FEOBJECT *o) { return reinterpret_cast<FEOBJ_TREE *>(o); }
const FEOBJ_TREE *tree(const FEOBJECT *o) { return reinterpret_cast<const FEOBJ_TREE *>(o); }

// The horizontal pitch, from the left edge of one column to that of the next: a cell 128 wide with
// a gap of 32 gives 160. Scrolling, limits and drawing all use it, so they stay in step.
float matrixH(const FEOBJ_TREE *t) { return t->cellWidth + t->gapX; }
float matrixV(const FEOBJ_TREE *t) { return t->cellHeight + t->gapY; }

// A rounded pitch used as a divisor: a pitch that rounds below 1 counts as 1.
int32_t divisor(float m) {
    const int32_t n = FEOW_round(m);
    return n < 1 ? 1 : n;
}

// Cuts v back to a whole number of pitches, towards zero: with a pitch of 30, 100 becomes 90 and
// -100 becomes -90.
float snap(float v, float m) {
    const int32_t r = FEOW_round(v);
    return static_cast<float>(r - r % divisor(m));
}

// Both axes get the same easing curve, which has to be copied in after the memset, as that clears
// the whole state and with it any move under way.
void resetTrans() {
    static const float curve[4] = {0.0f, 0.7f, 0.9f, 1.0f};
    std::memset(&trans, 0, sizeof trans);
    std::memcpy(trans.x.curve, curve, sizeof curve);
    std::memcpy(trans.y.curve, curve, sizeof curve);
}

// Walks the list to the column at index. A negative index, or one past the last column, gives
// null, which validateY relies on.
const FEOTREEGROUP *groupAt(const FEOBJ_TREE *t, int32_t index) {
    const FEOTREEGROUP *g = t->groups.first;
    for (int32_t i = 0; g && i < index; ++i) g = g->next;
    return index < 0 ? nullptr : g;
}

// Limits a horizontal scroll position. The upper limit is applied first, so the lower one wins
// when a tree narrower than the widget makes the two cross.
float validateX(const FEOBJ_TREE *t, float x) {
    const float h = matrixH(t);
    const int32_t n = divisor(h);
    // The added cellWidth - 1 lets a partly covered last column count before the division cuts to
    // whole pitches. With a tree of 640, a widget of 320, cells of 128 and no gap, 447 / 128 is 3
    // and the limit is 384.
    const float most = static_cast<float>(n * (FEOW_round(t->treeWidth - t->h.width + t->cellWidth - 1) / n));
    if (x > most) x = most;
    if (t->treeFlags & FEOTREE_FINAL) {
        if (x < 0) x = 0;
    } else {
        // Here the scroll may go below 0, which shifts the first column to the right. A widget 320
        // wide with a pitch of 160 and cells of 128 gives k = 2 and a limit of 2 - 319 + 64 =
        // -253.
        const float k = static_cast<float>(FEOW_round(t->h.width / h));
        const float least = k - (h * k - 1) + t->cellWidth / 2;
        if (x < least) x = least;
    }
    return x;
}

// Limits a vertical scroll position for the column that scrollX puts at the left edge. scrollX is
// a parameter of its own because the height to scroll over differs from column to column.
float validateY(const FEOBJ_TREE *t, float scrollX, float y) {
    const float v = matrixV(t);
    const FEOTREEGROUP *g = groupAt(t, FEOW_round(scrollX) / divisor(matrixH(t)));
    // A position that falls on no column is treated as a column of four ties.
    const float b = static_cast<float>(g ? g->count : 4);
    const float view = snap(t->h.height, v);
    const float columnHeight = b * v;
    const float columnTop = (t->treeHeight - columnHeight) / 2;
    // A column that fits has one fixed place, whatever y was asked for. With a tree height of 480,
    // a pitch of 30 and a widget 240 high, four ties take 120 and the result is (480 - 240) / 2 =
    // 120.
    if (columnHeight <= t->h.height) return snap((t->treeHeight - view) / 2, v);
    // A taller column may move between its own top and the place where its last ties fill the
    // view. Twelve ties at a pitch of 30 take 360 of 480, so the top is 60 and the lowest position
    // 60 + 360 - 240 = 180.
    const float lowest = snap(columnTop + columnHeight - view, v);
    if (y > lowest) y = lowest;
    if (y < columnTop) y = columnTop;
    return y;
}

// Records a move from the current tick on; the scroll value itself changes only when treeTick next
// runs.
void startAxis(AXIS &a, float from, float to) {
    a.running = true;
    a.start = from;
    a.target = to;
    a.distance = to - from;
    a.startTick = TIMER_gettick();
}

// Starts an eased vertical move by d. The limited target is compared with the present position, so
// a request that can't move the tree gets sound 9 and starts nothing. A d of 0 is useful too: it
// brings the tree to a valid place for the current column.
void addScrollY(FEOBJ_TREE *t, float d) {
    if (trans.y.running) return;
    const float target = validateY(t, t->scrollX, t->scrollY + d);
    if (target != t->scrollY) {
        startAxis(trans.y, t->scrollY, target);
        FEOSND_play(&t->h, 7, 2);
    } else {
        FEOSND_play(&t->h, 9, 2);
    }
}

void addScrollX(FEOBJ_TREE *t, float d) {
    if (trans.x.running) return;
    const float target = validateX(t, t->scrollX + d);
    if (target != t->scrollX) {
        startAxis(trans.x, t->scrollX, target);
        // The new column may need another vertical place.
        const float keep = t->scrollX;
        // addScrollY limits against t->scrollX, so the target column is put there for the call.
        // The old value must come back afterwards, or a draw before the next tick would already
        // show the tree at its target.
        t->scrollX = target;
        addScrollY(t, 0);
        t->scrollX = keep;
        // Requested after addScrollY because that call asks for a sound at the same priority, 9
        // when the column needs no vertical move. An equal priority replaces the queued sound, so
        // the successful move is heard as 7.
        FEOSND_play(&t->h, 7, 2);
    } else {
        FEOSND_play(&t->h, 9, 2);
    }
}

// Advances both axes by the time passed, not by the number of calls, so missed ticks shorten no
// distance and lengthen no move.
void treeTick(FEOBJ_TREE *t) {
    FEOW_transition();
    const int32_t now = TIMER_gettick();
    AXIS *axes[2] = {&trans.x, &trans.y};
    float *scroll[2] = {&t->scrollX, &t->scrollY};
    for (int32_t i = 0; i < 2; ++i) {
        AXIS &a = *axes[i];
        if (!a.running) continue;
        // The share of the move that is done: 5 ticks after the start it is 0.25, and at 20 ticks
        // it is 1 and still takes the curve branch. Any later tick sets the exact target, so no
        // rounding from the curve is left behind.
        const float s = static_cast<float>(now - a.startTick) / ANIMTICKS;
        if (s <= 1.0f) {
            *scroll[i] = a.start + a.distance * FESUB_bezier(a.curve, s);
        } else {
            *scroll[i] = a.target;
            a.running = false;
        }
    }
}

void treeInit(FEOBJ_TREE *t) {
    FEOBJECT *o = &t->h;
    o->flags |= FEOBJ_HILITABLE;
    t->scrollX = t->scrollY = 0;
    for (int32_t i = 0; i < 3; ++i) t->textures[i] = FEOW_texture(t->shapeFile, t->ids[i]);
    // The list is emptied without freeing anything, so nodes added before init would be lost to
    // treePurge.
    t->groups = FEOTREEGROUPS{};
    // A width of 0 stands for an unset cell and replaces the height as well. This comes before the
    // finals below, which take the cell size as their own default.
    if (t->cellWidth == 0) {
        t->cellWidth = 128;
        t->cellHeight = 24;
    }
    if (t->finals[2] == 0 && t->finals[3] == 0) {
        t->finals[2] = t->cellWidth;
        t->finals[3] = t->cellHeight;
    }
    if (t->finals[4] == 0 && t->finals[5] == 0) {
        t->finals[4] = t->cellWidth;
        t->finals[5] = o->height;
    }
    t->offsetX = t->offsetY = 0;
    t->nameColour = 3;
    t->treeWidth = 640;
    t->treeHeight = 480;
    resetTrans();
}

// Frees ties before the group that links to them. Emptying the list at the end lets a purge
// followed by a destroy run without visiting freed nodes.
void treePurge(FEOBJ_TREE *t) {
    for (FETEXDESC *&x : t->textures) FEOW_purgeTexture(&x);
    for (FEOTREEGROUP *g = t->groups.first; g;) {
        for (FEOTREEBRACKET *b = g->first; b;) {
            // The link is read before the node is freed, since it lies in that memory.
            FEOTREEBRACKET *next = b->next;
            FERES_purgememadr(b);
            b = next;
        }
        FEOTREEGROUP *next = g->next;
        FERES_purgememadr(g);
        g = next;
    }
    t->groups = FEOTREEGROUPS{};
}

float textWidth(const uint16_t *text) {
    float w = 0;
    FER_getTextRect(text, nullptr, nullptr, &w, nullptr);
    return w;
}

// Draws one side's name, aligned within nameWidth: 0 at the left, 1 centred, 2 at the right. A
// name can begin with a colour code, so "{c5}Home" is drawn as "Home" in colour 5.
void drawName(const FEOBJ_TREE *t, const FEOTREESIDE &s, const float *offset, float x, float y) {
    const uint16_t *text = s.name;
    if (!text[0]) return;
    int32_t colour = t->nameColour;
    if (text[0] == '{') {
        if (text[1] == 'c' && text[2] >= '0' && text[2] <= '9' && text[3] == '}') colour = text[2] - '0';
        // Four characters are dropped after any opening brace, even when they form no valid code;
        // the test on text[0] stops at the end of a shorter name. This has to precede the
        // alignment, which measures the remaining text.
        for (int32_t i = 0; i < 4 && text[0]; ++i) ++text;
    }
    FER_setTextColour(colour);
    float at = x + offset[0];
    if (t->alignment == 1) at += (t->nameWidth - textWidth(text)) / 2;
    else if (t->alignment == 2) at += t->nameWidth - textWidth(text);
    FER_drawText(text, at, y + offset[1]);
}

void drawScores(const FEOBJ_TREE *t, const FEOTREESIDE &s, const float *offset, float x, float y) {
    static const uint16_t number[] = {'%', 'd', 0}, dash[] = {'-', 0};
    FER_setTextColour(0);
    const float base = offset[0] + t->scoreWidth / 4;
    // A new tie has 0 legs and still shows one score; the upper bound keeps the loop within the
    // three scores of a side.
    const int32_t legs = s.legs < 1 ? 1 : s.legs > 3 ? 3 : s.legs;
    float lastStart = x + base;
    for (int32_t i = 0; i < legs; ++i) {
        uint16_t text[16];
        // A score of 255 is the mark for no number and is drawn as a dash.
        if (s.scores[i] == 255) USTR_copy(text, dash);
        else USTR_snprintf(text, 16, number, static_cast<int>(s.scores[i]));
        // Scores are centred half a scoreWidth apart, starting a quarter in: with a scoreWidth of
        // 40 the centres lie 10, 30 and 50 from the offset.
        const float centre = x + base + static_cast<float>(i) * t->scoreWidth / 2;
        lastStart = centre - textWidth(text) / 2;
        FER_drawText(text, lastStart, y + offset[1]);
    }
    if (s.extraMode == 1 || s.extraMode == 2) {
        // Zero-filled, so the text is empty if the language string is missing and is terminated
        // when 63 characters are copied.
        uint16_t text[64] = {};
        if (s.extraMode == 2) {
            USTR_snprintf(text, 64, number, static_cast<int>(s.extra));
        } else if (const uint16_t *after = LANGUAGE_getString(8795)) {
            USTR_ncopy(text, after, 63);  // a plain text, never a format
        }
        FER_setTextColour(6);
        FER_drawText(text, lastStart + 24, y + offset[1]);
    }
}

void drawSideBox(const FEOBJ_TREE *t, const FEOTREESIDE &s, float x, float y) {
    static const uint32_t black[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    if (s.sideFlags & 4) return;
    // Leaves a gap of 4 between the sides: in a cell 24 high the home box covers 0 to 10 and the
    // away box, drawn from 14, ends at 24.
    const float h = t->cellHeight / 2 - 2;
    if (s.sideFlags & 3) FER_drawRect(black, x, y, t->cellWidth, h);
    else FER_drawBox(black, x, y, t->cellWidth, h);
}

void treeDraw(FEOBJ_TREE *t) {
    FEOBJECT *o = &t->h;
    if (o->flags & (FEOBJ_HIDDEN | FEOBJ_NODRAW)) return;
    FEOW_setClip(o);
    FER_setShapeMode(o->flags2);
    FER_setFont(t->font);
    if (!t->groups.first) return;
    const FETEXDESC *tie = t->textures[2];
    float column = t->offsetX + t->originX;
    for (const FEOTREEGROUP *g = t->groups.first; g; g = g->next) {
        const float x = o->x + column - t->scrollX;
        // Each column is centred in the tree height by its own number of ties: at a height of 480
        // and a pitch of 30, four ties start at 180 and two at 210.
        float row = t->offsetY + t->originY + (t->treeHeight - static_cast<float>(g->count) * matrixV(t)) / 2;
        for (const FEOTREEBRACKET *b = g->first; b; b = b->next) {
            const float y = o->y + row - t->scrollY;
            // Advanced before the visibility test, because a tie skipped by the continue must
            // still take up its place in the column.
            row += matrixV(t);
            if (!(-t->cellHeight <= y && -t->cellWidth <= x && y < o->clip[3] && x < o->clip[2] && y > o->clip[1] &&
                  x > o->clip[0]))
                continue;
            if (tie) {
                // Two names that begin with a space mark an empty tie, which gets no image.
                if (!(b->home.name[0] == ' ' && b->away.name[0] == ' '))
                    FER_drawShape(tie, o->flags2, x, y, static_cast<float>(tie->width),
                                  static_cast<float>(tie->height));
            } else {
                drawSideBox(t, b->home, x, y);
                drawSideBox(t, b->away, x, y + t->cellHeight / 2 + 2);
            }
            drawName(t, b->home, t->homeName, x, y);
            drawScores(t, b->home, t->homeScore, x, y);
            drawName(t, b->away, t->awayName, x, y);
            drawScores(t, b->away, t->awayScore, x, y);
        }
        column += matrixH(t);
    }
}

// Fills one side of a tie. The name is cut to fit and stays terminated because the buffer is
// cleared first; a null name leaves it blank. A user of 0 leaves an earlier mark in place, and the
// number of legs is set separately.
void setSide(FEOTREESIDE &s, const uint16_t *name, const uint32_t *scores, int32_t user, uint16_t teamId,
             int32_t extraMode, int32_t extra) {
    std::memset(s.name, 0, sizeof s.name);
    for (int32_t i = 0; name && i < FEOTREE_NAMECHARS - 1 && name[i]; ++i) s.name[i] = name[i];
    if (scores) std::memcpy(s.scores, scores, sizeof s.scores);
    s.extraMode = static_cast<int8_t>(extraMode);
    s.extra = extra;
    if (user) s.sideFlags = (user & 2) ? 2 : 3;
    s.teamId = teamId;
}

}  // namespace

// Appends a zeroed column at the end, so the order of the calls is the order of the rounds on
// screen. The tree's list owns the node until treePurge; null means no list or no memory, and then
// the count is unchanged.
FEOTREEGROUP *FEOTREE_addGroup(FEOTREEGROUPS *groups) {
    if (!groups) return nullptr;
    auto *g = static_cast<FEOTREEGROUP *>(FERES_reservememadr("group", sizeof(FEOTREEGROUP), 0));
    if (!g) return nullptr;
    std::memset(g, 0, sizeof *g);
    FEOTREEGROUP **end = &groups->first;
    while (*end) end = &(*end)->next;
    *end = g;
    ++groups->count;
    return g;
}

// Appends a zeroed tie to the column. The count must match the list, as drawing and the vertical
// limits work out the column's height from it.
FEOTREEBRACKET *FEOTREE_addBracket(FEOTREEGROUP *group) {
    if (!group) return nullptr;
    auto *b = static_cast<FEOTREEBRACKET *>(FERES_reservememadr("bracket", sizeof(FEOTREEBRACKET), 0));
    if (!b) return nullptr;
    std::memset(b, 0, sizeof *b);
    FEOTREEBRACKET **end = &group->first;
    while (*end) end = &(*end)->next;
    *end = b;
    ++group->count;
    return b;
}

void FEOTREE_setHomeTeam(FEOTREEBRACKET *b, const uint16_t *name, const uint32_t *scores, int32_t user,
                         uint16_t teamId, int32_t extraMode, int32_t extra) {
    if (b) setSide(b->home, name, scores, user, teamId, extraMode, extra);
}

void FEOTREE_setAwayTeam(FEOTREEBRACKET *b, const uint16_t *name, const uint32_t *scores, int32_t user,
                         uint16_t teamId, int32_t extraMode, int32_t extra) {
    if (b) setSide(b->away, name, scores, user, teamId, extraMode, extra);
}

void FEOTREE_setNumLegs(FEOTREESIDE *side, int32_t legs) {
    if (side) side->legs = static_cast<uint8_t>(legs);
}

// Set this before FEOTREE_setTreeDimension, which reads the flag for the size. It also raises the
// lower horizontal scroll limit to 0.
void FEOTREE_setFinalKnockOut(FEOBJECT *o, int32_t on) {
    if (!o) return;
    if (on) tree(o)->treeFlags |= FEOTREE_FINAL;
    else tree(o)->treeFlags &= ~FEOTREE_FINAL;
}

int32_t FEOTREE_isFinalKnockOut(const FEOBJECT *o) { return o && (tree(o)->treeFlags & FEOTREE_FINAL) ? 1 : 0; }

// Sizes the tree in cells, using the cell and gap sizes of the moment, so these have to be set
// first. Four columns at a pitch of 160 give 640, or 800 for a final tree, which gets one column
// more. The scroll position isn't limited again here.
void FEOTREE_setTreeDimension(FEOBJECT *o, int32_t columns, int32_t rows) {
    if (!o) return;
    FEOBJ_TREE *t = tree(o);
    t->treeWidth = static_cast<float>(columns) * matrixH(t);
    t->treeHeight = static_cast<float>(rows) * matrixV(t);
    if (t->treeFlags & FEOTREE_FINAL) {
        t->treeWidth += matrixH(t);
        const float least = t->finals[1] + t->finals[3] - t->finals[7];
        if (t->treeHeight < least) t->treeHeight = least;
    }
    t->offsetX = t->offsetY = 0;
}

float FEOTREE_getTreeMatrixH(const FEOBJECT *o) { return o ? matrixH(tree(o)) : 0; }
float FEOTREE_getTreeMatrixV(const FEOBJECT *o) { return o ? matrixV(tree(o)) : 0; }

void FEOTREE_setTrophy(FEOBJECT *o, uint32_t id) {
    if (!o) return;
    FEOBJ_TREE *t = tree(o);
    // The old texture is released before its pointer is overwritten, as nothing else in the tree
    // keeps it.
    FEOW_purgeTexture(&t->textures[1]);
    t->ids[1] = id;
    t->textures[1] = FEOW_texture(t->shapeFile, id);
}

void FEOTREE_addScrollX(FEOBJECT *o, float d) {
    if (o) addScrollX(tree(o), d);
}

void FEOTREE_addScrollY(FEOBJECT *o, float d) {
    if (o) addScrollY(tree(o), d);
}

// Turns buttons into moves of one cell. A refused left or right returns at once, so an up or down
// in the same call is dropped too.
void FEOTREE_scroll(FEOBJECT *o, uint32_t buttons) {
    if (!o) return;
    FEOBJ_TREE *t = tree(o);
    if (buttons & FEBTN_RIGHT) {
        const FEOTREEGROUP *first = t->groups.first;
        // Moving right needs ties in both of the first two columns.
        if (!first || !first->count || !first->next || !first->next->count) {
            FEOSND_play(o, 9, 2);
            return;
        }
        addScrollX(t, matrixH(t));
    }
    if (buttons & FEBTN_LEFT) {
        if (t->scrollX <= 0) {
            FEOSND_play(o, 9, 2);
            return;
        }
        addScrollX(t, -matrixH(t));
    }
    // Has no effect if the horizontal move above has already started a vertical one.
    if (buttons & FEBTN_UP) addScrollY(t, -matrixV(t));
    if (buttons & FEBTN_DOWN) addScrollY(t, matrixV(t));
}

int32_t FEOTREE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_TREE *t = tree(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        // The textures and lists hang off the instance, so they go before it does.
        treePurge(t);
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: treeInit(t); return 0;
    case FEMSG_PURGE: treePurge(t); return 0;
    case FEMSG_DRAW:
    case 283: treeDraw(t); return 0;
    case FEMSG_TICK: treeTick(t); return 0;
    case 276: return 0;
    // 1800 and 1801 place the tree at once, while 1802 and 1803 ease it there. 1801 limits against
    // the present scrollX, so when both are sent 1800 belongs first.
    case 1800: t->scrollX = validateX(t, static_cast<float>(static_cast<int32_t>(p2))); return 0;
    case 1801: t->scrollY = validateY(t, t->scrollX, static_cast<float>(p2)); return 0;
    case 1802: addScrollX(t, static_cast<float>(static_cast<int32_t>(p2))); return 0;
    case 1803: addScrollY(t, static_cast<float>(static_cast<int32_t>(p2))); return 0;
    case 1804: FEOTREE_scroll(object, p2); return 0;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOTREE_initModule() { FEOBJ_registerObj(17, FEOTREE_message); }
