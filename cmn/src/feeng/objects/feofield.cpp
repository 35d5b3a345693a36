// The formation field: a side's formation shown as player markers on the
// pitch image of the screen (an absolute place, one in the front end and one
// in the pause menus), or a message while too few players are active.
#include <cstring>
#include <iterator>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "core/ustr.h"

namespace {

// Shared by every field of a screen: the active players of the last line-up
// handed to any field, and that club's name.
int32_t numActivePlayers = 0;
uint16_t teamName[40];

FEOBJ_FIELD *field(FEOBJECT *o) { return reinterpret_cast<FEOBJ_FIELD *>(o); }

void fieldInit(FEOBJ_FIELD *f) {
    for (int32_t i = 0; i < FEOFIELD_SHAPES; ++i) f->textures[i] = FEOW_texture(f->shapeFile, f->ids[i]);
    f->h.flags |= FEOBJ_HILITABLE;
    numActivePlayers = 0;
}

void fieldPurge(FEOBJ_FIELD *f) {
    for (FETEXDESC *&t : f->textures) FEOW_purgeTexture(&t);
}

// The line-up record is read by its byte offsets: the u16 club id at 0, the
// shown players plus one at 2 and the copied byte at 7.  A byte of 0 shows
// nobody, and more than the formation's 11 positions are never read.
void takeLineup(FEOBJ_FIELD *f, const uint8_t *r) {
    if (!r) return;
    f->lineupByte = r[7];
    int32_t n = static_cast<int32_t>(r[2]) - 1;
    if (n < 0) n = 0;
    if (n > FEOFIELD_POSITIONS) n = FEOFIELD_POSITIONS;
    numActivePlayers = n;
    const uint32_t club = static_cast<uint32_t>(r[0]) | static_cast<uint32_t>(r[1]) << 8;
    static VZDBTEAM team;
    std::memset(teamName, 0, sizeof teamName);
    if (VZDB_readTeam(&team, club, 2)) {
        for (size_t i = 0; i + 1 < std::size(teamName) && i < std::size(team.longName) && team.longName[i]; ++i)
            teamName[i] = team.longName[i];
    }
}

void fieldDraw(FEOBJ_FIELD *f) {
    FEOBJECT *o = &f->h;
    if (o->flags & (FEOBJ_HIDDEN | FEOBJ_NODRAW)) return;
    FEOW_setClip(o);
    FER_setAlpha(o->alpha);
    FER_setShapeMode(0x89);
    if (numActivePlayers < 6) {
        // The message is a plain text: copied, never used as a format, so a
        // '%' in a translation cannot read arguments that are not there.
        uint16_t text[256] = {};
        if (const uint16_t *message = LANGUAGE_getString(1246))
            USTR_ncopy(text, message, static_cast<int32_t>(std::size(text)) - 1);
        FER_setFont(0);
        FER_setTextColour(0);
        float w = 0;
        FER_getTextRect(text, nullptr, nullptr, &w, nullptr);
        FER_drawText(text, o->x + (o->width - w) / 2, o->y + o->height / 2);
        return;
    }
    const FETEXDESC *marker = f->textures[1];
    if (!marker) return;
    const int32_t w = marker->width, h = marker->height;
    // The pitch image: 175 x 226 pixels from (118, 132) in the front end,
    // 134 x 171 from (251, 106) in a match; formation x runs -2150..2150
    // across, y up to 3225 towards the top.
    const bool ingame = FEENGINE_isIngame() != 0;
    const float across = ingame ? 134.0f : 175.0f, along = ingame ? 171.0f : 226.0f;
    const float left = ingame ? 251.0f : 118.0f, top = ingame ? 106.0f : 132.0f;
    for (int32_t i = 0; i < numActivePlayers; ++i) {
        const float px = static_cast<float>(f->formation[2 * i]), py = static_cast<float>(f->formation[2 * i + 1]);
        const float x = (px + 2150.0f) * (across / 4300.0f) + left - static_cast<float>(w / 2);
        const float y = (3225.0f - py) * (along / 6450.0f) + top - static_cast<float>(h / 2);
        FER_drawShape(marker, 0x89, x, y, static_cast<float>(w), static_cast<float>(h));
    }
}

}  // namespace

int32_t FEOBJ_FIELD_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_FIELD *f = field(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        fieldPurge(f);
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: fieldInit(f); return 0;
    case FEMSG_PURGE: fieldPurge(f); return 0;
    case FEMSG_DRAW:
    case 283: fieldDraw(f); return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case 1500:
    case 1504: return 0;
    case 1508: f->displayMode = static_cast<uint8_t>(p2); return 0;
    case 1509: takeLineup(f, FE_PTR<const uint8_t>(p1)); return 0;
    case 1510:
        if (const int32_t *words = FE_PTR<const int32_t>(p1))
            std::memcpy(f->formation, words, sizeof f->formation);
        return FEOBJ_defaultMessage(object, message, p1, p2);
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_FIELD_initModule() { FEOBJ_registerObj(15, FEOBJ_FIELD_message); }
