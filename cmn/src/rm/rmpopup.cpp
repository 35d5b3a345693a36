// Pop-up drawing and pictures; see rmpopup.h.
#include "cmn/src/rm/rmpopup.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bepopio.h"
#include "cmn/src/be/bepopup.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/wv/wvworld.h"
#include "core/big.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "core/shape.h"
#include "lib/sgr/sgr_im.h"
#include "ps2/src/fs/fs.h"

// Two paths meet in the picture table sFileDesc. RMPOPUP_takeArchive keeps an unpacked archive
// image, and RMPOPUP_initTextures walks it and fills the table with texture handles.
// RMPOPUP_render passes the current layout to _drawPopup, which picks a drawing helper by object
// type, and drawPicture looks its handle up in the table. The archive therefore has to be taken
// before RMPOPUP_initTextures runs. RMPOPUP_purge forgets the logo handles alone, while
// RMPOPUP_purgeBigFile empties the table and frees the archive memory.
RMPOPUP_FILEDESC sFileDesc;
void *gRMPopup_BigFile;
int32_t gRMPopup_BigSize;
FETEXDESC *homeLogoTexture, *awayLogoTexture, *leagueLogoTexture;

namespace {

const char ARCHIVE[] = "data\\popups\\popups.abg";

// The members of an archive of shape files, each copied into a block of its
// own: the texture manager bounds its reads by the block holding a shape
// file.  Kept while their pictures are registered.
void *members[RMPOPUP_MAXSHAPES];
int32_t memberCount;

// The slots keep their old pointers; the count of 0 is what stops a second call from freeing them
// again. Callers clear sFileDesc first, so the table holds no picture whose shape file is gone.
void freeMembers() {
    for (int32_t i = 0; i < memberCount; ++i) MEM_free(members[i]);
    memberCount = 0;
}

// Gives 0 when no options are active. competitionLogo then falls through to its default logo, and
// drawPicture hides QUR3.
int32_t internalMode() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? OPTIONS_getInternalGameMode(o) : 0;
}

// Registers the pictures of one shape file of size bytes, up to the table's
// room.
void uploadShapeFile(void *file, int32_t size) {
    // Counts this file's pictures alone, while total runs on across the members of the archive.
    sFileDesc.added = 0;
    if (!SHAPE_validate(file, size)) {
        std::printf("RMPOPUP: a member of %s is not a readable shape file\n", ARCHIVE);
        return;
    }
    const int32_t count = SHAPE_count(file);
    for (int32_t i = 0; i < count; ++i) {
        char id[5] = {};
        // A shape whose name starts with XX ends the file's list, so shapes after it are not
        // registered.
        if (!SHAPE_name(file, i, id) || (id[0] == 'X' && id[1] == 'X')) break;
        if (sFileDesc.total >= RMPOPUP_MAXSHAPES) {
            std::printf("RMPOPUP: only %d popup shapes are kept, the rest of %s is left out\n", RMPOPUP_MAXSHAPES,
                        ARCHIVE);
            break;
        }
        FETEXDESC *d = FETEXMGR_uploadShape(ARCHIVE, FEOBJ_strToID(id), i, file);
        // A failed upload ends this file, but the pictures already registered from it stay in the
        // table.
        if (!d) break;
        sFileDesc.desc[sFileDesc.total++] = d;
        ++sFileDesc.added;
    }
    std::printf("Loaded %d popup shapes, total %d\n", sFileDesc.added, sFileDesc.total);
}

// The logo of an art file's first shape, when the resource manager holds
// the file.
FETEXDESC *logoOf(const char *file) {
    const FERESFILE *d = FERES_getFileDescriptor(file);
    if (!d) return nullptr;
    char name[8] = {};
    FERES_getShapeName(d, 0, name);
    return FETEXMGR_getDescriptor(file, FESUB_strToID(name));
}

// Team 12 asks for "t0012.ssh"; when that gives no logo, "tdefault.ssh" is tried. The result can
// still be null, and drawPicture then draws nothing.
FETEXDESC *teamLogo(int32_t side) {
    char file[32];
    std::snprintf(file, sizeof file, "t%04d%s", FEDB_getSelectedTeam(side), ".ssh");
    if (FETEXDESC *d = logoOf(file)) return d;
    std::snprintf(file, sizeof file, "tdefault%s", ".ssh");
    return logoOf(file);
}

// Modes that are not listed, including the 0 of missing options, use "lTOUR.ssh".
FETEXDESC *competitionLogo() {
    const int32_t mode = internalMode();
    const char *stem = "lTOUR";
    if (mode == 37 || mode == 38)
        stem = "l0332";
    else if (mode == 1 || mode == 2 || mode == 6)
        stem = "lFRIE";
    else if (mode == 10)
        stem = "lSEAS";
    char file[32];
    std::snprintf(file, sizeof file, "%s%s", stem, ".ssh");
    return logoOf(file);
}

// ---- drawing ---------------------------------------------------------------

// A layout colour (alpha on the 0 to 128 scale) as RGBA bytes with the alpha
// on the 0 to 255 scale and multiplied by a.
void cornerBytes(const BEPOPIO_COLOUR &c, float a, uint8_t *out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    // Doubling 128 would give 256, which does not fit a byte, so 128 and above become 255. An
    // alpha of 64 becomes 128, and a fade of 0.5 brings it back to 64.
    const float full = static_cast<float>(c.a >= 128 ? 255 : c.a * 2);
    out[3] = static_cast<uint8_t>(full * a);
}

float clampAlpha(float a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }

void drawBox(const BEPOPIO_POPUP &layout, const BEPOPIO_OBJECT &o, int32_t ox, int32_t oy, float a) {
    float x = static_cast<float>(o.rect.x + ox), y = static_cast<float>(o.rect.y + oy);
    float w = static_cast<float>(o.rect.width), h = static_cast<float>(o.rect.height);
    // In this popup type a box at least 640 wide takes the whole screen width, and one whose
    // layout bottom reaches 480 runs down to the screen's bottom edge. With a screen height of 600
    // and y at 400, h becomes 200. The tests use the layout's own numbers, without the offsets.
    if (layout.type == 30) {
        if (o.rect.width >= 640) w = static_cast<float>(SCREENwidth);
        if (o.rect.y + o.rect.height >= 480) h = static_cast<float>(SCREENheight) - y;
    }
    uint8_t colours[16];
    // One RGBA group per corner, so the four corners fill the 16 bytes and may differ in colour.
    for (int32_t i = 0; i < 4; ++i) cornerBytes(o.rect.colour[i], a, colours + 4 * i);
    if (o.type == BEPOPOBJ_RECT2)
        RMSIMPLE_drawHollowQuad(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                                static_cast<int32_t>(h), colours);
    else
        RMSIMPLE_drawQuad(0, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                          static_cast<int32_t>(h), colours, nullptr, nullptr);
}

void drawArc(const BEPOPIO_OBJECT &o, int32_t ox, int32_t oy, float a) {
    uint8_t c[4];
    // The whole arc takes the first corner's colour.
    cornerBytes(o.round.colour[0], a, c);
    const int32_t x = o.round.x + ox, y = o.round.y + oy;
    if (o.type == BEPOPOBJ_ROUND)
        RMSIMPLE_drawArc(o.round.quarters, x, y, o.round.width, o.round.height, c);
    else if (o.type == BEPOPOBJ_ROUND2)
        RMSIMPLE_drawInverseArc(o.round.quarters, x, y, o.round.width, o.round.height, c);
    else
        RMSIMPLE_drawArcLine(o.round.quarters, x, y, o.round.width, o.round.height, c);
}

void drawText(BEPOPIO_OBJECT &o, int32_t ox, int32_t oy, float a) {
    // A field id takes precedence over a text id: if the callback returns null, nothing is drawn,
    // even when the object also has a text id.
    const uint16_t *text = nullptr;
    if (o.fieldId)
        text = BEPOPUP_IOCallback(&o, o.fieldId);
    else if (o.text.textId)
        text = LANGUAGE_getString(o.text.textId);
    if (!text || a <= 0.0f) return;
    const int32_t slot = gBEFont ? o.text.fontId : 0;
    RMFONT_setFont(slot);
    const int32_t font = RMFONT_getFont();
    uint16_t *lines[4] = {};
    int32_t count = 0;
    FESUB_splitText(text, &count, lines, 4, static_cast<float>(o.text.width));
    // Keeps the loop below within the four slots of lines.
    if (count > 4) count = 4;
    const uint32_t c = FER_getTextColour(o.text.textColourId);
    // Exchanges the lowest and third bytes and drops the colour's own top byte: 0x00112233 becomes
    // 0x00332211. The fade then supplies the alpha, so 0.5 gives 128 in the top byte.
    const uint32_t swapped = (c & 0x0000FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
    const uint32_t colour = swapped | static_cast<uint32_t>(std::lround(clampAlpha(a) * 255.0f)) << 24;
    const int32_t lineHeight = RMFONT_getHeight(font) + 2;
    for (int32_t i = 0; i < count; ++i) {
        // An empty line is skipped but still takes up its row, because the vertical position comes
        // from i.
        if (!lines[i] || !lines[i][0]) continue;
        const int32_t lw = RMFONT_getWidthW(font, lines[i]);
        int32_t d = 0;
        // Alignment 1 centres and 2 sets the line to the right. A 150 wide line in a 200 wide box
        // moves by 25 or 50; a line wider than the box gets a negative shift.
        if (o.text.align == 1)
            d = (o.text.width - lw) / 2;
        else if (o.text.align == 2)
            d = o.text.width - lw;
        RMFONT_drawTextW(o.text.x + ox + d, o.text.y + oy + i * lineHeight, colour, lines[i]);
    }
    // The split lines are released only after the loop has drawn them.
    FESUB_splitTextPurge(count, lines);
}

bool named(const BEPOPIO_OBJECT &o, const char *code) { return std::strncmp(o.name, code, 4) == 0; }

void drawPicture(const BEPOPIO_POPUP &layout, BEPOPIO_OBJECT &o, int32_t ox, int32_t oy, float a) {
    // This picture of popup type 31 is drawn in modes 37 and 38 alone, the two for which
    // competitionLogo picks "l0332".
    if (layout.type == 31 && named(o, "QUR3")) {
        const int32_t mode = internalMode();
        if (mode != 37 && mode != 38) return;
    }
    FETEXDESC *d = nullptr;
    bool logo = true;
    if (named(o, "TTTH"))
        d = homeLogoTexture;
    else if (named(o, "TTTA"))
        d = awayLogoTexture;
    else if (named(o, "TTTX"))
        d = bepopup.content.block[0].side == 1 ? awayLogoTexture : homeLogoTexture;
    else if (named(o, "LTLX"))
        d = leagueLogoTexture;
    else
        logo = false;
    // Tested after the logo choice, so logos can be hidden by their field id as well.
    if (!_showPicture(o.fieldId, layout.type)) return;
    if (!logo) {
        // The archive picture is looked up once and kept (as its place in the
        // table plus one) in the word after the picture name.
        int32_t &cached = o.picture.afterName;
        // The stored value is the place plus one, so 0 can mean not looked up yet; place 3 is
        // stored as 4. A miss stores -1, which is searched for again on the next draw, and so is a
        // number beyond the current total.
        if (cached <= 0 || cached > sFileDesc.total) {
            cached = -1;
            // The fifth byte ends the string, since just the four name characters are copied.
            char sname[5] = {};
            std::memcpy(sname, o.picture.sname, 4);
            const uint32_t id = FEOBJ_strToID(sname);
            for (int32_t i = 0; i < sFileDesc.total; ++i)
                if (sFileDesc.desc[i] && sFileDesc.desc[i]->shapeId == id) {
                    cached = i + 1;
                    break;
                }
        }
        if (cached > 0) d = sFileDesc.desc[cached - 1];
    }
    // A page without width or height would make the divisions below divide by zero.
    if (!d || !d->page || !d->page->w || !d->page->h) return;
    const float W = d->page->w, H = d->page->h;
    // Texture coordinates are fractions of the page: on a page 256 wide, a picture at 64 with
    // width 32 spans 0.25 to 0.375. Swapping the two ends mirrors the picture without moving the
    // quad.
    float u0 = static_cast<float>(d->pageX) / W, u1 = static_cast<float>(d->pageX + d->width) / W;
    float v0 = static_cast<float>(d->pageY) / H, v1 = static_cast<float>(d->pageY + d->height) / H;
    if (o.picture.flipHoriz) std::swap(u0, u1);
    if (o.picture.flipVert) std::swap(v0, v1);
    // Corner order is top left, top right, bottom left, bottom right.
    const float uv[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
    const uint8_t alpha = static_cast<uint8_t>(clampAlpha(a) * 255.0f);
    const uint8_t colours[16] = {255, 255, 255, alpha, 255, 255, 255, alpha,
                                 255, 255, 255, alpha, 255, 255, 255, alpha};
    int32_t x = o.picture.x + ox, w = o.picture.width;
    if (layout.type == 30) {
        if (o.picture.x + o.picture.width >= 640) w = SCREENwidth - o.picture.x;
        if (o.picture.x > 320) x = o.picture.x + SCREENwidth - 640;
    }
    RMSIMPLE_drawQuad(1, x, o.picture.y + oy, w, o.picture.height, colours, uv, d->page);
}

}  // namespace

// Ids 113 to 142 form three blocks of ten, each with five kicks of team 0 and then five of team 1.
// Id 127 gives k = 4, so team 0, kick 4, and lies in the second block. The first block shows
// unless the result is 2, the second when it is 1, the third when it is 2. For one kick the first
// and third pictures thus never appear together, while a result of 1 shows the first and second.
int32_t _showPicture(int32_t id, int32_t type) {
    if (id >= 113 && id <= 142) {
        const int32_t k = (id - 113) % 10;
        const int32_t team = k < 5 ? 0 : 1, kick = k % 5;
        const uint32_t result = AIstats.shootOut.results[team][kick];
        if (id <= 122) return result != 2;
        if (id <= 132) return result == 1;
        return result == 2;
    }
    // Popup types 13 and 14 each leave out two ids; other combinations are shown.
    if ((id == 77 || id == 78) && type == 13) return 0;
    if ((id == 76 || id == 79) && type == 14) return 0;
    return 1;
}

int32_t RMPOPUP_takeArchive(void *image, int32_t size) {
    // Whatever was held goes first, so a refused image leaves no archive. The image passed in must
    // not be the block already held, since this call frees that one.
    RMPOPUP_purgeBigFile();
    if (!image || size <= 0) {
        MEM_free(image);
        return 0;
    }
    const int32_t unpacked = REF_unpacksize(image, size);
    if (unpacked > 0) {
        void *cache = MEM_alloc("popups cache", unpacked, MEMF_ALTALIGN);
        const int32_t got = cache ? REF_unpack(image, size, cache, unpacked) : 0;
        MEM_free(image);
        // A failed allocation leaves got at 0 and ends here too. The packed image is already freed
        // by now, so the caller must not use it after a refusal either.
        if (got != unpacked) {
            std::printf("RMPOPUP: %s does not unpack\n", ARCHIVE);
            MEM_free(cache);
            return 0;
        }
        image = cache;
        size = unpacked;
    }
    gRMPopup_BigFile = image;
    gRMPopup_BigSize = size;
    return 1;
}

void RMPOPUP_loadBigFile() {
    CALLLOG_add("RMPOPUP_loadBigFile");
    int32_t size = 0;
    void *image = VMFILE_loadSize(ARCHIVE, 0, &size);
    // Ownership passes on here, so the image is not freed in this function whatever the result.
    if (image) RMPOPUP_takeArchive(image, size);
}

// Clearing the pointer after the free lets this run repeatedly, as RMPOPUP_takeArchive does on
// every call.
void RMPOPUP_purgeBigFile() {
    if (gRMPopup_BigFile) MEM_free(gRMPopup_BigFile);
    gRMPopup_BigFile = nullptr;
    gRMPopup_BigSize = 0;
    sFileDesc = RMPOPUP_FILEDESC{};
    freeMembers();
}

void RMPOPUP_initTextures() {
    CALLLOG_add("RMPOPUP_initTextures");
    // Starting from an empty table keeps a second match entry from listing the pictures twice.
    sFileDesc = RMPOPUP_FILEDESC{};
    freeMembers();
    if (void *image = gRMPopup_BigFile) {
        const int32_t size = gRMPopup_BigSize;
        // The size is tested before the header is read. An image that fails one of these tests is
        // treated as a single shape file.
        if (size >= 16 && BIG_typeofheader(image) && BIG_sizeofheader(image) <= size) {
            const int32_t n = BIG_count(image);
            for (int32_t i = 0; i < n; ++i) {
                uint32_t offset = 0, length = 0;
                if (!BIG_locateentry(image, nullptr, i, &offset, &length)) break;
                // Subtracting avoids a sum that wraps: offset 100 plus length 0xFFFFFFF0 would
                // come to 84 and pass, whereas against a size of 1000 the length is compared with
                // 900 and refused.
                if (offset > static_cast<uint32_t>(size) || length > static_cast<uint32_t>(size) - offset) {
                    std::printf("RMPOPUP: member %d of %s lies outside it\n", i, ARCHIVE);
                    continue;
                }
                if (memberCount >= RMPOPUP_MAXSHAPES || sFileDesc.total >= RMPOPUP_MAXSHAPES) {
                    std::printf("RMPOPUP: only %d popup shapes are kept, the rest of %s is left out\n",
                                RMPOPUP_MAXSHAPES, ARCHIVE);
                    break;
                }
                void *copy = length ? MEM_alloc("popups member", static_cast<int32_t>(length), MEMF_ALTALIGN) : nullptr;
                // Empty members and failed allocations are passed over, and the following members
                // are still tried.
                if (!copy) continue;
                std::memcpy(copy, static_cast<uint8_t *>(image) + offset, length);
                // Recorded before the upload, so the copy is freed later even if no picture came
                // out of it.
                members[memberCount++] = copy;
                uploadShapeFile(copy, static_cast<int32_t>(length));
            }
        } else {
            uploadShapeFile(image, size);
        }
    }
    // One missing logo causes all three to be looked up again. When all are set they are kept, so
    // RMPOPUP_purge has to clear them before another match can get its own.
    if (!(homeLogoTexture && awayLogoTexture && leagueLogoTexture)) {
        homeLogoTexture = teamLogo(0);
        awayLogoTexture = teamLogo(1);
        leagueLogoTexture = competitionLogo();
    }
}

void RMPOPUP_init(void *) { CALLLOG_add("RMPOPUP_init"); }

void RMPOPUP_purge(void *) {
    CALLLOG_add("RMPOPUP_purge");
    homeLogoTexture = awayLogoTexture = leagueLogoTexture = nullptr;
}

// Objects are drawn in list order between the 2D begin and end calls. Null entries and unknown
// types are skipped.
void _drawPopup(BEPOPIO_POPUP *layout) {
    if (!layout) return;
    SGRIM_setTextureFilterMode(0);
    RMSIMPLE_draw2DBegin();
    for (int32_t i = 0; i < layout->numObjects; ++i) {
        BEPOPIO_OBJECT *o = layout->objects ? layout->objects[i] : nullptr;
        if (!o) continue;
        int32_t ox = 0, oy = 0;
        float a = 1.0f;
        BEPOPUP_getLocations(layout, o, &ox, &oy, &a);
        switch (o->type) {
            case BEPOPOBJ_RECT:
            case BEPOPOBJ_RECT2: drawBox(*layout, *o, ox, oy, a); break;
            case BEPOPOBJ_ROUND:
            case BEPOPOBJ_ROUND2:
            case BEPOPOBJ_ROUND3: drawArc(*o, ox, oy, a); break;
            case BEPOPOBJ_TEXTBOX: drawText(*o, ox, oy, a); break;
            case BEPOPOBJ_PICTURE: drawPicture(*layout, *o, ox, oy, a); break;
            default: break;
        }
    }
    RMSIMPLE_draw2DEnd();
}

void RMPOPUP_render(void *) {
    CALLLOG_tally("RMPOPUP_render");
    if (bepopup.state == BEPOPUP_NONE || !bepopup.layout) return;
    // Any nonzero pause mode hides the popup without changing its state.
    if (gWVWorld.overlay.nPauseMode) return;
    _drawPopup(bepopup.layout);
}
