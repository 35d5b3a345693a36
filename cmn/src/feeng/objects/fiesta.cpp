// The celebration effect (see fiesta.h) and its widget.
#include "cmn/src/feeng/objects/fiesta.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/random.h"
#include "core/shape.h"

namespace {

// The frame tables are flat, one set after the other: frame 3 of confetti set 2 is slot 2 * 10 + 3
// = 23.
enum { CONFETTI_FRAMES = 10, CONFETTI_SETS = 4, STREAMER_FRAMES = 16, STREAMER_SETS = 2 };

// Colours are held as alpha, red, green, blue from the top byte down. The alpha is already halved,
// and the variation is a fraction of the full channel range 255.
struct PALETTE {
    uint32_t colours[FIESTA_COLOURS];
    int32_t count;
    int32_t alpha;
    float variation;
};

// The one effect of the program, zero at start. The setters fill palettes and viewport,
// FIESTA_init builds textures and sprites from them, tick moves the sprites and draw reads them.
// Sprites only point into the frame tables here, so the textures belong to this state and not to a
// sprite.
struct STATE {
    int32_t counts[FIESTA_KINDS];
    int32_t total;
    FIESTASPRITE *sprites;
    void *archive;
    FETEXDESC *balloonBase[1], *balloonSpecular[1];
    FETEXDESC *confetti[CONFETTI_FRAMES * CONFETTI_SETS];
    FETEXDESC *streamer[STREAMER_FRAMES * STREAMER_SETS];
    PALETTE palettes[FIESTA_KINDS];
    int32_t viewport[4];
    float bounds[4];  // x - 128, y - 128, width + 128, height + 128
    bool initialised;
} fiesta;

// The low 16 bits of random() make a fraction from 0 to 65535/65536, so a is reachable and b is
// approached from below.
float between(float a, float b) {
    return a + static_cast<float>(random() & 0xFFFF) / 65536.0f * (b - a);
}

// Moves one 8-bit channel and clamps it to 0..255, so that a shift cannot spill into the
// neighbouring channel: 253 moved by 5 stays at 255. The cast drops the fraction of the shift.
int32_t channel(uint32_t colour, int32_t shift, float shiftBy) {
    int32_t v = static_cast<int32_t>((colour >> shift) & 0xFF) + static_cast<int32_t>(shiftBy);
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// A colour of the kind's palette moved by its variation.  A kind without
// colours uses white (with its alpha) rather than pick from nothing.
uint32_t randomColour(int32_t kind) {
    const PALETTE &p = fiesta.palettes[kind];
    const uint32_t base = p.count > 0 ? p.colours[std::rand() % p.count]
                                      : static_cast<uint32_t>(p.alpha & 0xFF) << 24 | 0xFFFFFFu;
    // A variation of 0.02 gives 5.1, which the cast in channel() turns into whole shifts of -5 to
    // 5. Each channel draws its own shift, so the hue moves as well as the brightness; the alpha
    // is left alone.
    const float v = p.variation * 255.0f;
    const int32_t r = channel(base, 16, between(-v, v));
    const int32_t g = channel(base, 8, between(-v, v));
    const int32_t b = channel(base, 0, between(-v, v));
    return (base & 0xFF000000u) | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// The shape file member of the archive, checked to lie inside it and to be
// a readable shape file; null otherwise.
void *member(const char *name) {
    void *image = fiesta.archive;
    const int32_t bytes = image ? MEM_size(image) : 0;
    // An image under 16 bytes is refused before its header is looked at.
    if (bytes < 16 || BIG_typeofheader(image) == 0 || BIG_sizeofheader(image) > bytes) return nullptr;
    uint32_t offset = 0, size = 0;
    if (!BIG_locateentryz(image, name, 0, &offset, &size)) return nullptr;
    // The offset is tested first so that the subtraction cannot wrap below zero; comparing offset
    // + size instead could overflow 32 bits.
    if (offset > static_cast<uint32_t>(bytes) || size > static_cast<uint32_t>(bytes) - offset) return nullptr;
    void *file = static_cast<uint8_t *>(image) + offset;
    return SHAPE_validate(file, static_cast<int32_t>(size), name) ? file : nullptr;
}

// Uploads the file's images into out; images beyond the room the kind uses
// are released again.
void upload(const char *name, FETEXDESC **out, int32_t room) {
    void *file = member(name);
    const int32_t count = file ? SHAPE_count(file) : 0;
    if (count <= 0) return;
    // Sized by the file's own image count and not by room, because the upload call is given no
    // limit and writes one descriptor per image.
    std::vector<FETEXDESC *> all(static_cast<size_t>(count), nullptr);
    const int32_t n = FETEXMGR_uploadShapeFile(name, file, all.data());
    for (int32_t i = 0; i < n; ++i) {
        // With fewer images than room the remaining slots stay null, and FIESTA_draw skips a null
        // frame.
        if (i < room) out[i] = all[static_cast<size_t>(i)];
        else FETEXMGR_purgeTexture(all[static_cast<size_t>(i)]);
    }
}

// Each slot is cleared after its release, since a later FIESTA_init may upload fewer images or
// leave a kind out, and draw takes a slot that is not null for a live texture.
void purgeTextures() {
    for (FETEXDESC **t : {fiesta.balloonBase, fiesta.balloonSpecular}) {
        if (*t) FETEXMGR_purgeTexture(*t);
        *t = nullptr;
    }
    for (FETEXDESC *&t : fiesta.confetti) {
        if (t) FETEXMGR_purgeTexture(t);
        t = nullptr;
    }
    for (FETEXDESC *&t : fiesta.streamer) {
        if (t) FETEXMGR_purgeTexture(t);
        t = nullptr;
    }
}

// Reads the kind's palette and the viewport, so both have to be set before the sprites are built.
void makeSprite(FIESTASPRITE &s, int32_t kind) {
    // Zeroes the second-layer fields too, which only a balloon sets; draw tests them for every
    // visible sprite.
    std::memset(&s, 0, sizeof s);
    s.kind = kind;
    s.visible = 1;
    s.pending = FIESTA_SHOWATWRAP;
    static const float sizes[FIESTA_KINDS][2] = {{64, 64}, {32, 32}, {16, 256}};
    s.width = sizes[kind][0];
    s.height = sizes[kind][1];
    s.colour = randomColour(kind);
    // The start may lie up to one sprite size outside the viewport on either side, so some sprites
    // begin out of sight and drift in.
    s.x = between(-s.width, static_cast<float>(fiesta.viewport[2]) + s.width);
    s.y = between(-s.height, static_cast<float>(fiesta.viewport[3]) + s.height);
    switch (kind) {
    case FIESTA_BALLOON:
        s.vx = between(-1, 1);
        s.vy = between(-2, -1.5f);
        s.frameCount = 1;
        s.frames = fiesta.balloonBase;
        s.secondLayer = 1;
        s.secondColour = 0xFFFFFFFFu;
        s.secondFrames = fiesta.balloonSpecular;
        s.frame = 0;
        break;
    case FIESTA_CONFETTI:
        s.vx = between(-2, 2);
        s.vy = between(1.5f, 2);
        s.frameCount = CONFETTI_FRAMES;
        // Picks one of the four sets for the sprite's life; a pick of 3 starts at slot 30. The
        // start frame is drawn as well, so that the pieces do not turn in step.
        s.frames = fiesta.confetti + CONFETTI_FRAMES * (random() & 3);
        s.frame = random() % CONFETTI_FRAMES;
        break;
    default:
        s.vx = between(-0.3f, 0.3f);
        s.vy = between(5, 7);
        s.frameCount = STREAMER_FRAMES;
        s.frames = fiesta.streamer + STREAMER_FRAMES * (random() & 1);
        s.frame = random() & 15;
        break;
    }
}

// Runs at each wrap, when the sprite is out of view, so that neither the new colour nor a change
// of visibility is seen to jump. The pending request is used up here; later wraps change only the
// colour.
void wrapped(FIESTASPRITE &s) {
    s.colour = randomColour(s.kind);
    if (s.pending == FIESTA_SHOWATWRAP || s.pending == FIESTA_HIDEATWRAP) {
        s.visible = s.pending == FIESTA_SHOWATWRAP;
        s.pending = FIESTA_NOPENDING;
    }
}

// Re-enters a sprite that passed a bound on the other side, its overshoot
// kept; true when it did.
bool wrapAxis(float &p, float v, float lower, float upper) {
    // The direction counts as well as the place. A streamer can start at y -200, beyond a lower
    // bound of -128, but it falls into view and must not be thrown to the other side.
    if (v > 0 && p > upper) {
        // With bounds -128 and 768, a sprite at 770 comes back at -126.
        p = lower + (p - upper);
        return true;
    }
    if (v < 0 && p < lower) {
        p = upper + (p - lower);
        return true;
    }
    return false;
}

// Does not look at visible: a hidden sprite has to keep moving, or it would never reach the wrap
// that can show it again.
void step(FIESTASPRITE &s) {
    s.x += s.vx;
    s.y += s.vy;
    if (wrapAxis(s.x, s.vx, fiesta.bounds[0], fiesta.bounds[2])) wrapped(s);
    if (wrapAxis(s.y, s.vy, fiesta.bounds[1], fiesta.bounds[3])) wrapped(s);
    // Keeps the frame inside the sprite's set. A balloon has a frame count of 1 and so stays at
    // frame 0, the one slot its two tables have.
    if (++s.frame >= s.frameCount) s.frame = 0;
}

// The kinds lie one after the other in the sprite array, so a kind starts at the sum of the counts
// before it: with 10 balloons and 180 confetti the streamers start at 190.
int32_t firstSprite(int32_t kind) {
    int32_t at = 0;
    for (int32_t k = 0; k < kind; ++k) at += fiesta.counts[k];
    return at;
}

}  // namespace

// Starts by releasing an earlier effect, so it can be called again with other counts. Negative
// counts are taken as 0.
int32_t FIESTA_init(int32_t balloons, int32_t confetti, int32_t streamers) {
    FIESTA_purge();
    const int32_t counts[FIESTA_KINDS] = {balloons < 0 ? 0 : balloons, confetti < 0 ? 0 : confetti,
                                          streamers < 0 ? 0 : streamers};
    fiesta.archive = FERES_loadFileadraPath(0, "fiesta.big", 0x80000000u, 0, 0);
    std::memcpy(fiesta.counts, counts, sizeof counts);
    fiesta.total = counts[0] + counts[1] + counts[2];
    fiesta.sprites = nullptr;
    if (fiesta.total > 0) {
        fiesta.sprites = static_cast<FIESTASPRITE *>(
            MEM_alloc("FIESTA::_sprites", fiesta.total * static_cast<int32_t>(sizeof(FIESTASPRITE)), 0));
        if (!fiesta.sprites) {
            // Total and counts go to 0 together, so the uploads and the building loop below find
            // nothing to do and tick and draw run over no sprites.
            fiesta.total = 0;
            std::memset(fiesta.counts, 0, sizeof fiesta.counts);
        }
    }
    if (fiesta.counts[FIESTA_BALLOON]) {
        upload("balnbase.ssh", fiesta.balloonBase, 1);
        upload("balnspec.ssh", fiesta.balloonSpecular, 1);
    }
    if (fiesta.counts[FIESTA_CONFETTI]) upload("confetti.ssh", fiesta.confetti, CONFETTI_FRAMES * CONFETTI_SETS);
    if (fiesta.counts[FIESTA_STREAMER]) upload("streamer.ssh", fiesta.streamer, STREAMER_FRAMES * STREAMER_SETS);
    int32_t at = 0;
    for (int32_t kind = 0; kind < FIESTA_KINDS; ++kind)
        for (int32_t i = 0; i < fiesta.counts[kind]; ++i) makeSprite(fiesta.sprites[at++], kind);
    // Set even when the archive or the sprites were not had, so that FIESTA_purge releases
    // whatever was.
    fiesta.initialised = true;
    return 1;
}

// Leaves palettes and viewport alone. FIESTA_init calls this first and then builds from the
// settings made before it, so clearing them here would lose them.
void FIESTA_purge() {
    if (!fiesta.initialised) return;
    if (fiesta.archive) FERES_purgememadr(fiesta.archive);
    fiesta.archive = nullptr;
    purgeTextures();
    MEM_free(fiesta.sprites);
    fiesta.sprites = nullptr;
    fiesta.total = 0;
    std::memset(fiesta.counts, 0, sizeof fiesta.counts);
    fiesta.initialised = false;
}

void FIESTA_setViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t v[4] = {x, y, width, height};
    std::memcpy(fiesta.viewport, v, sizeof v);
    fiesta.bounds[0] = static_cast<float>(x - FIESTA_WRAP);
    fiesta.bounds[1] = static_cast<float>(y - FIESTA_WRAP);
    fiesta.bounds[2] = static_cast<float>(width + FIESTA_WRAP);
    fiesta.bounds[3] = static_cast<float>(height + FIESTA_WRAP);
}

// Only the number of colours goes to 0; alpha and variation stay. Until a colour is added, the
// kind's picks are white.
void FIESTA_resetColours(uint32_t mask) {
    for (int32_t k = 0; k < FIESTA_KINDS; ++k)
        if (mask & (1u << k)) fiesta.palettes[k].count = 0;
}

void FIESTA_setColour(uint32_t mask, int32_t r, int32_t g, int32_t b) {
    for (int32_t k = 0; k < FIESTA_KINDS; ++k) {
        PALETTE &p = fiesta.palettes[k];
        if (!(mask & (1u << k)) || p.count >= FIESTA_COLOURS) continue;
        p.colours[p.count++] = static_cast<uint32_t>(p.alpha & 0xFF) << 24 | static_cast<uint32_t>(r & 0xFF) << 16 |
                               static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF);
    }
}

// An alpha of 70 is held as 35, and the colour 85, 205, 249 then reads 0x2355CDF9. Colours already
// held are rewritten, so setAlpha and setColour may come in either order. Sprites carry their own
// copy and change at their next pick.
void FIESTA_setAlpha(uint32_t mask, int32_t alpha) {
    for (int32_t k = 0; k < FIESTA_KINDS; ++k) {
        PALETTE &p = fiesta.palettes[k];
        if (!(mask & (1u << k))) continue;
        p.alpha = alpha / 2;
        for (int32_t i = 0; i < p.count; ++i)
            p.colours[i] = (p.colours[i] & 0xFFFFFFu) | static_cast<uint32_t>(p.alpha & 0xFF) << 24;
    }
}

void FIESTA_setColourVariation(uint32_t mask, float variation) {
    for (int32_t k = 0; k < FIESTA_KINDS; ++k)
        if (mask & (1u << k)) fiesta.palettes[k].variation = variation;
}

// Answers for the lowest kind in the mask and stops there. The alpha is the halved one, 35 after a
// set of 70; an empty palette gives zeros. A mask without a kind leaves the outputs untouched, and
// each output may be null.
void FIESTA_getColours(uint32_t mask, int32_t *alpha, int32_t *r, int32_t *g, int32_t *b, float *variation) {
    for (int32_t k = 0; k < FIESTA_KINDS; ++k) {
        if (!(mask & (1u << k))) continue;
        const PALETTE &p = fiesta.palettes[k];
        const uint32_t c = p.count ? p.colours[0] : 0;
        if (alpha) *alpha = static_cast<int32_t>(c >> 24);
        if (r) *r = static_cast<int32_t>((c >> 16) & 0xFF);
        if (g) *g = static_cast<int32_t>((c >> 8) & 0xFF);
        if (b) *b = static_cast<int32_t>(c & 0xFF);
        if (variation) *variation = p.variation;
        return;
    }
}

// Needs the sprites, so it has no effect before FIESTA_init. The amount on screen changes
// gradually, as each sprite reaches its own wrap.
void FIESTA_setLevel(uint32_t mask, float fraction) {
    for (int32_t kind = 0; kind < FIESTA_KINDS; ++kind) {
        if (!(mask & (1u << kind)) || !fiesta.sprites) continue;
        const int32_t n = fiesta.counts[kind];
        // The part is cut to a whole number, then held to 0..n: 0.25 of 180 shows 45, and a
        // fraction above 1 shows all of them.
        int32_t shown = static_cast<int32_t>(fraction * static_cast<float>(n));
        if (shown < 0) shown = 0;
        if (shown > n) shown = n;
        FIESTASPRITE *s = fiesta.sprites + firstSprite(kind);
        for (int32_t i = 0; i < n; ++i) s[i].pending = i < shown ? FIESTA_SHOWATWRAP : FIESTA_HIDEATWRAP;
    }
}

// Gives new palette settings to the sprites at once instead of at their wraps.
void FIESTA_forceColour() {
    for (int32_t i = 0; i < fiesta.total; ++i) fiesta.sprites[i].colour = randomColour(fiesta.sprites[i].kind);
}

// Speeds are per step, so a larger count moves the effect faster; zero or less does nothing.
void FIESTA_tick(int32_t steps) {
    for (int32_t n = 0; n < steps; ++n)
        for (int32_t i = 0; i < fiesta.total; ++i) step(fiesta.sprites[i]);
}

void FIESTA_draw() {
    const uint32_t mode = FER_getShapeMode();
    for (int32_t i = 0; i < fiesta.total; ++i) {
        const FIESTASPRITE &s = fiesta.sprites[i];
        if (!s.visible) continue;
        if (const FETEXDESC *t = s.frames ? s.frames[s.frame] : nullptr)
            FER_drawShapeColour(t, mode, s.colour, s.x, s.y, s.width, s.height);
        // Drawn after the base image in the same rectangle, so the second layer lies on top of it.
        if (s.secondLayer && s.secondFrames)
            if (const FETEXDESC *t = s.secondFrames[s.frame])
                FER_drawShapeColour(t, mode, s.secondColour, s.x, s.y, s.width, s.height);
    }
}

// Null when no sprites were built; the pointer holds until the next FIESTA_init or FIESTA_purge.
FIESTASPRITE *FIESTA_sprites() { return fiesta.sprites; }
int32_t FIESTA_spriteCount() { return fiesta.total; }

// ---- the widget -------------------------------------------------------------

int32_t FEOBJ_FIESTA_message(FEOBJECT *object, int32_t message, uint32_t, uint32_t) {
    if (!object) return 0;
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        // The effect's state is shared by the program and not held in the object, so this ends it
        // for any other widget of this type too.
        FIESTA_purge();
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT:
        // Palettes outlive a purge, so without this a repeated INIT would add to the old colours
        // until the three places are full.
        FIESTA_resetColours(FIESTA_BALLOONS | FIESTA_CONFETTIS | FIESTA_STREAMERS);
        FIESTA_setAlpha(FIESTA_BALLOONS, 0);
        FIESTA_setColourVariation(FIESTA_BALLOONS, 0);
        FIESTA_setAlpha(FIESTA_CONFETTIS, 70);
        FIESTA_setColour(FIESTA_CONFETTIS, 85, 205, 249);
        FIESTA_setColour(FIESTA_CONFETTIS, 85, 249, 235);
        FIESTA_setColour(FIESTA_CONFETTIS, 253, 41, 31);
        FIESTA_setColourVariation(FIESTA_CONFETTIS, 0.02f);
        FIESTA_setAlpha(FIESTA_STREAMERS, 70);
        FIESTA_setColour(FIESTA_STREAMERS, 127, 212, 252);
        FIESTA_setColourVariation(FIESTA_STREAMERS, 0.03f);
        FIESTA_setViewport(static_cast<int32_t>(object->x), static_cast<int32_t>(object->y),
                           static_cast<int32_t>(object->width), static_cast<int32_t>(object->height));
        // Comes last because the sprites take place and colour from the settings above. With 0
        // balloons and streamers, only the confetti textures are uploaded.
        FIESTA_init(0, 180, 0);
        return 0;
    case FEMSG_PURGE: FIESTA_purge(); return 0;
    case FEMSG_DRAW: FIESTA_draw(); return 0;
    case FEMSG_TICK: FIESTA_tick(1); return 0;
    default: return 0;
    }
}

void FEOBJ_FIESTA_initModule() { FEOBJ_registerObj(31, FEOBJ_FIESTA_message); }
