// The edit descriptor and the edit widget (see feolist.h).
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/lang/vzstr.h"

namespace {

// The kana range the stepping functions use. From 12532 they go straight to 12540 and back, so the
// codes 12533 to 12539 are left out.
constexpr uint32_t KANA_FIRST = 12449, KANA_LAST = 12540, KANA_SKIP = 12532;

// True when the text language lies outside 9 to 12; stepping then includes the accented letters
// from 192 to 255.
bool extendedSet() {
    const int32_t language = FEOW_textLanguage();
    return language < 9 || language > 12;
}
bool kanaSet() { return LANGUAGE_GetLoadedLanguageID() == 11; }

// The held-button rule of every refused move: the repeat delay restarts.
void edge(const FEOBJECT *obj) {
    if (!FEENGINE_isButtonDown()) return;
    FEOSND_play(obj, 9, 2);
    FEENGINE_resetFirstPress();
}

float textWidth(const uint16_t *text) {
    float w = 0;
    FER_getTextRect(text, nullptr, nullptr, &w, nullptr);
    return w;
}

// The width of one character in the current font; a space counts as 10.
float charWidth(uint32_t c) {
    if (c == 32) return 10;
    const uint16_t s[2] = {static_cast<uint16_t>(c), 0};
    return textWidth(s);
}

// Steps with the zero-width skip: at most one pass over the set, after
// which the starting character is kept (a font without any of the set's
// glyphs would otherwise loop for ever).
uint32_t stepVisible(uint32_t start, uint32_t (*step)(uint32_t)) {
    uint32_t c = start;
    for (int32_t i = 0; i < 512; ++i) {
        c = step(c);
        if (c == start) return start;
        if (charWidth(c) != 0) return c;
    }
    return start;
}

// Text is measured in the current font, so the font of the descriptor has to be set around each
// measurement. The destructor puts the former font back on every way out, early returns included.
class FontScope {
public:
    explicit FontScope(int32_t font) : previous(FER_getFont()) { FER_setFont(font); }
    ~FontScope() { FER_setFont(previous); }
    FontScope(const FontScope &) = delete;
    FontScope &operator=(const FontScope &) = delete;

private:
    int32_t previous;
};

// Writes c at index i of text, keeping the text terminated when i is its end.
void writeAt(uint16_t *text, int32_t i, uint32_t c) {
    // The new end is written first, while text[i] still shows that i was the end. With "AB",
    // writing C at 2 gives "ABC" and at 1 gives "AC". i must not lie beyond the end, and there
    // must be room for one character more.
    if (text[i] == 0) text[i + 1] = 0;
    text[i] = static_cast<uint16_t>(c);
}

}  // namespace

// Counts characters without the terminator; a null text counts as empty.
int32_t FEOEDIT_length(const uint16_t *text) {
    int32_t n = 0;
    while (text && text[n]) ++n;
    return n;
}

// The characters form a ring: space, 0 to 9, A to Z, a to z, and back to space. The extended set
// adds 192 to 255 without 247 after z; with kana loaded, z leads to 12449 and the end of the kana
// to space.
uint32_t FEOEDIT_stepForward(uint32_t c) {
    uint32_t n;
    if (kanaSet() && (c == 122 || c == 255)) {
        n = KANA_FIRST;
    } else if (kanaSet() && c > 255) {
        // A code above 255 but outside the kana range has no place in the ring, so it leads to
        // space like the last kana does.
        n = c == KANA_SKIP ? KANA_LAST : c == KANA_LAST || c < KANA_FIRST || c > KANA_LAST ? 32 : c + 1;
    } else {
        switch (c) {
        case 32: n = 48; break;
        case 57: n = 65; break;
        case 90: n = 97; break;
        case 122: n = extendedSet() ? 192 : 32; break;
        case 246: n = 248; break;
        case 255: n = 32; break;
        default: n = c + 1; break;
        }
    }
    // A semicolon is replaced by a colon, as FEOEDIT_addCharacter does with typed keys.
    return n == 59 ? 58 : n;
}

// The ring walked the other way: A leads to 9, 0 to space, and space to the last character of the
// set in use, which is 12540 with kana, 255 with the extended set and 122 otherwise.
uint32_t FEOEDIT_stepBack(uint32_t c) {
    uint32_t n;
    if (kanaSet() && c < 33) {
        n = KANA_LAST;
    } else if (kanaSet() && c > 255) {
        if (c < KANA_FIRST || c > KANA_LAST)
            n = KANA_LAST;
        else
            n = c == KANA_FIRST ? 122 : c == KANA_LAST ? KANA_SKIP : c - 1;
    } else if (c < 33) {
        n = extendedSet() ? 255 : 122;
    } else {
        switch (c) {
        case 48: n = 32; break;
        case 65: n = 57; break;
        case 97: n = 90; break;
        case 192: n = 122; break;
        case 248: n = 246; break;
        default: n = c - 1; break;
        }
    }
    return n == 59 ? 58 : n;
}

void FEOEDIT_initDesc(FEOEDITDESC *d, int32_t mode) {
    // A descriptor that already has a text buffer is left as it is, so this has to run before the
    // widget's INIT reserves one.
    if (!d || d->text) return;
    d->blinkPeriod = 30;
    d->mode = static_cast<uint8_t>(mode);
    d->selected = 32;
    d->cursor = 0;
    d->blinkCounter = 0;
    d->cursorVisible = 0;
}

void FEOEDIT_update(FEOEDITDESC *d, uint32_t elapsed) {
    // The counter restarts at 0 and drops the remainder. With a period of 30 and ticks of 20, it
    // goes to 20, then to 40, which flips the cursor and clears it. A single long tick flips the
    // cursor once.
    d->blinkCounter = static_cast<uint16_t>(d->blinkCounter + elapsed);
    if (d->blinkCounter >= d->blinkPeriod) {
        d->blinkCounter = 0;
        d->cursorVisible = !d->cursorVisible;
    }
}

void FEOEDIT_setText(FEOEDITDESC *d, const uint16_t *text, int32_t bufferChars) {
    if (!d->text || bufferChars < 1) return;
    for (int32_t i = 0; i < 128 && i < bufferChars; ++i) d->text[i] = 0;
    // One place is kept for the terminator, and maxLength lowers the limit further unless it is
    // negative. Longer text is cut.
    int32_t limit = bufferChars - 1;
    if (d->maxLength >= 0 && d->maxLength < limit) limit = d->maxLength;
    int32_t n = 0;
    for (; text && n < limit && text[n]; ++n) d->text[n] = text[n];
    d->text[n] = 0;
    // The cursor stands on the last character, not behind it: "ABC" gives cursor 2 with C
    // selected. For text language 10 it stands on the first. An empty text gives cursor 0 and a
    // space.
    d->cursor = static_cast<uint16_t>(n == 0 || FEOW_textLanguage() == 10 ? 0 : n - 1);
    d->selected = n ? d->text[d->cursor] : 32;
}

void FEOEDIT_clearText(FEOEDITDESC *d) {
    d->selected = 32;
    d->cursor = 0;
    if (d->text) d->text[0] = 0;
}

void FEOEDIT_cutExtraSpace(uint16_t *text) {
    if (!text) return;
    // Only spaces at the end are removed, those between words stay. A text of nothing but spaces
    // becomes empty.
    for (int32_t n = FEOEDIT_length(text); n > 0 && text[n - 1] == 32; --n) text[n - 1] = 0;
}

// Shortens the text from its end until it is narrower than the field with the selected character
// in place. Returns 1 if something was cut, which FEOEDIT_curRight takes as a refused move.
int32_t FEOEDIT_makeValidLength(FEOEDITDESC *d) {
    if (!d->text) return 0;
    FontScope font(d->font);
    int32_t removed = 0;
    for (;;) {
        int32_t n = FEOEDIT_length(d->text);
        uint16_t trial[FEOEDIT_BUFFERCHARS + 2];
        if (n > FEOEDIT_BUFFERCHARS) n = FEOEDIT_BUFFERCHARS;
        std::memcpy(trial, d->text, 2 * n);
        trial[n] = 0;
        // The selected character may not be in the text yet, so it is put into a copy for
        // measuring. With the cursor at the end it makes the copy one character longer, and the
        // terminator moves up first.
        if (d->cursor <= n && d->cursor < FEOEDIT_BUFFERCHARS) {
            if (d->cursor == n) trial[n + 1] = 0;
            trial[d->cursor] = static_cast<uint16_t>(d->selected);
        }
        if (textWidth(trial) < d->width || n == 0) return removed;
        d->text[n - 1] = 0;
        // The cursor may stand at most on the new end; otherwise it would point past the
        // terminator after the cut.
        if (d->cursor > n - 1) d->cursor = static_cast<uint16_t>(n - 1);
        removed = 1;
    }
}

// Returns 0 when the key was used up, or when there is no buffer or no character for it; otherwise
// the key comes back to the caller.
int32_t FEOEDIT_addCharacter(FEOBJECT *obj, FEOEDITDESC *d, uint32_t key, FEOEDITCALLBACK callback) {
    if (key == ';') key = ':';
    uint32_t c = key;
    if (key != 8 && key != 13 && LANGUAGE_GetLoadedLanguageID() != 2)
        c = VZSTR_scodeTOUnicode(static_cast<int32_t>(key));
    if (c == 0 || !d->text) return 0;
    const int32_t length = FEOEDIT_length(d->text);
    if (c == 8) {
        bool removed = false;
        if (FEOW_textLanguage() == 10) {
            if (d->cursor < length) {
                // For text language 10 the character at the cursor goes and the cursor stays;
                // otherwise the one before it goes and the cursor follows. Both moves include the
                // terminator, which keeps the shortened text closed.
                std::memmove(d->text + d->cursor, d->text + d->cursor + 1, 2 * (length - d->cursor));
                removed = true;
            }
        } else if (d->cursor > 0 && d->cursor <= length) {
            std::memmove(d->text + d->cursor - 1, d->text + d->cursor, 2 * (length - d->cursor + 1));
            --d->cursor;
            removed = true;
        }
        if (removed)
            FEOSND_play(obj, 1, 2);
        else
            edge(obj);
        return 0;
    }
    // Without a callback, control characters are refused, and in modes above 1 every character is.
    // With one, the callback decides instead, except for 13, which goes back to the caller in
    // either case.
    if (!(callback && c != 13) && (c < 32 || d->mode > 1)) return key;
    const int32_t limit = d->maxLength;
    if (length < limit && d->cursor < limit) {
        if (callback && c != 13 && !callback(c, d)) return key;
        d->text[d->cursor] = static_cast<uint16_t>(d->selected);
        d->text[d->cursor + 1] = 0;
        ++d->cursor;
        FontScope font(d->font);
        if (d->lines >= 2) {
            int32_t count = 0;
            uint16_t *lines[FEOEDIT_MAXLINES] = {};
            // The split serves only to count the lines, so its pieces are released at once.
            FESUB_splitText(d->text, &count, lines, FEOEDIT_MAXLINES, d->width);
            FESUB_splitTextPurge(count, lines);
            if (count > d->lines && d->cursor > 0) --d->cursor;
        } else {
            FEOEDIT_makeValidLength(d);
        }
        return 0;
    }
    edge(obj);
    return key;
}

void FEOEDIT_nextCharacter(FEOBJECT *obj, FEOEDITDESC *d) {
    {
        // The inner block ends the font setting before the sound and the length check; the latter
        // sets the font for itself.
        FontScope font(d->font);
        d->selected = stepVisible(d->selected, FEOEDIT_stepForward);
    }
    FEOSND_play(obj, 7, 2);
    // The new character may be wider than the last one, so the text can need shortening even
    // though its length didn't change.
    FEOEDIT_makeValidLength(d);
}

void FEOEDIT_prevCharacter(FEOBJECT *obj, FEOEDITDESC *d) {
    {
        FontScope font(d->font);
        d->selected = stepVisible(d->selected, FEOEDIT_stepBack);
    }
    FEOSND_play(obj, 7, 2);
    FEOEDIT_makeValidLength(d);
}

void FEOEDIT_curRight(FEOBJECT *obj, FEOEDITDESC *d) {
    bool moved = false;
    if (d->text && d->cursor < d->maxLength - 1) {
        // Fixes the selected character in the text before the cursor leaves it. At the end of the
        // text the next place starts with the same character: "AB" with the cursor on 1 and C
        // selected becomes "ACC", with the cursor on 2.
        writeAt(d->text, d->cursor, d->selected);
        ++d->cursor;
        if (d->cursor == FEOEDIT_length(d->text))
            writeAt(d->text, d->cursor, d->selected);
        else
            d->selected = d->text[d->cursor];
        moved = true;
    }
    const int32_t cut = FEOEDIT_makeValidLength(d);
    if (moved && !cut)
        FEOSND_play(obj, 1, 2);
    else
        edge(obj);
}

void FEOEDIT_curLeft(FEOBJECT *obj, FEOEDITDESC *d) {
    if (d->text && d->cursor > 0) {
        const int32_t length = FEOEDIT_length(d->text);
        // A space on the last place is dropped when the cursor leaves it to the left: "AB" plus a
        // space becomes "AB", with B selected. Otherwise stepping right and back would leave
        // spaces behind.
        if (d->selected == 32 && d->cursor == length - 1)
            d->text[d->cursor] = 0;
        else if (d->cursor <= length)
            writeAt(d->text, d->cursor, d->selected);
        --d->cursor;
        d->selected = d->text[d->cursor];
        FEOSND_play(obj, 1, 2);
    } else {
        edge(obj);
    }
    FEOEDIT_makeValidLength(d);
}

void FEOEDIT_draw(FEOEDITDESC *d, int32_t editing, float x, float y) {
    if (!d->text) return;
    FER_setFont(d->font);
    FER_setTextColour(d->colour);
    uint16_t *split[FEOEDIT_MAXLINES] = {};
    // A single-line text is drawn from the descriptor's own buffer, so the selected character
    // written at the cursor below goes into the text itself. With two or more lines it goes into
    // the split pieces, which are released at the end.
    uint16_t *single[1] = {d->text};
    int32_t count = 1;
    uint16_t **lines = single;
    if (d->lines >= 2) {
        FESUB_splitText(d->text, &count, split, FEOEDIT_MAXLINES, d->width);
        lines = split;
    }
    static const uint16_t N[2] = {'N', 0};
    const float nWidth = textWidth(N);
    // The text before the cursor on the last line, where it stands.
    int32_t lineStart = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t *line = lines[i];
        const int32_t length = FEOEDIT_length(line);
        const bool last = i == count - 1;
        float width = 0;
        uint16_t measure[FEOEDIT_BUFFERCHARS + 2];
        int32_t part = length;
        // While editing, the last line is measured only up to the cursor, because that width also
        // gives the cursor's place. Other lines are measured whole.
        if (last && editing) {
            part = d->cursor - lineStart;
            if (part < 0) part = 0;
            if (part > length) part = length;
        }
        if (part > FEOEDIT_BUFFERCHARS) part = FEOEDIT_BUFFERCHARS;
        if (part > 0) {
            std::memcpy(measure, line, 2 * part);
            // An N closes the measured string and its width is taken off again, so that a space
            // before the cursor isn't the last character when measuring.
            measure[part] = 'N';
            measure[part + 1] = 0;
            width = textWidth(measure) - nWidth;
        }
        if (last && editing && line) {
            const int32_t at = d->cursor - lineStart;
            if (at >= 0 && at <= length && at < FEOEDIT_BUFFERCHARS) {
                if (at == length) line[at + 1] = 0;
                line[at] = static_cast<uint16_t>(d->selected);
            }
        }
        float offset = 0;
        if (d->alignment == 1) offset = (d->width - width) / 2;
        if (d->alignment == 2) offset = d->width - width;
        const float lx = x + offset, ly = y + static_cast<float>(i) * d->lineHeight;
        if (last && editing && d->cursorVisible == 1 && d->cursorTexture) {
            // For text language 10 the cursor stands at the start of the line, otherwise behind
            // the measured part.
            const float cx = FEOW_textLanguage() == 10 ? lx - 2 : lx + width - 2;
            FER_drawShape(d->cursorTexture, 0, cx, ly - 4, static_cast<float>(d->cursorTexture->width),
                          static_cast<float>(d->cursorTexture->height));
        }
        if (line && line[0]) FER_drawText(line, lx, ly);
        lineStart += length;
    }
    if (d->lines >= 2) FESUB_splitTextPurge(count, split);
}

// ---- the edit widget --------------------------------------------------------

namespace {

FEOBJ_EDIT *edit(FEOBJECT *o) { return reinterpret_cast<FEOBJ_EDIT *>(o); }

void editInit(FEOBJ_EDIT *e) {
    if (e->shapeFile[0])
        for (int32_t i = 0; i < 4; ++i)
            if (e->shapes[i] && !e->textures[i]) e->textures[i] = FEOW_texture(e->shapeFile, e->shapes[i]);
    if (e->cursorFile[0] && e->cursorShape && !e->edit.cursorTexture) {
        char name[sizeof e->cursorFile];
        FESUB_cutPathname(e->cursorFile, name, sizeof name);
        const size_t n = std::strlen(name);
        // In a name with a three-letter extension, the first letter of the extension becomes s, so
        // a.fsh is looked up as a.ssh.
        if (n >= 4 && name[n - 4] == '.') name[n - 3] = 's';
        e->edit.cursorTexture = FEOW_texture(name, e->cursorShape);
    }
    if (!e->edit.text)
        e->edit.text = static_cast<uint16_t *>(FERES_reservememadr("feoedit", 2 * (FEOEDIT_BUFFERCHARS + 1), 0));
    if (e->edit.text) std::memset(e->edit.text, 0, 2 * (FEOEDIT_BUFFERCHARS + 1));
    e->h.state = 0;
}

void editPurge(FEOBJ_EDIT *e) {
    if (e->edit.text) FERES_purgememadr(e->edit.text);
    e->edit.text = nullptr;
    for (FETEXDESC *&t : e->textures) FEOW_purgeTexture(&t);
    FEOW_purgeTexture(&e->edit.cursorTexture);
}

void editDraw(FEOBJ_EDIT *e) {
    FEOBJECT *o = &e->h;
    if (o->flags & (FEOBJ_HIDDEN | FEOBJ_NODRAW)) return;
    FEOW_setClip(o);
    int32_t look = 0;
    // Editing comes before all the flags here, so an edit in progress keeps look 2 even when the
    // object is disabled. Look 1 serves both pressed and hilited.
    if (o->state == 1)
        look = 2;
    else if (o->flags & (FEOBJ_DISABLED | FEOBJ_PRESSED | FEOBJ_HILITED))
        look = o->flags & FEOBJ_DISABLED ? 3 : 1;
    if (const FETEXDESC *t = e->textures[look]) {
        const bool stretch = (o->flags2 & 0x40) != 0;
        FER_drawShape(t, o->flags2, o->x, o->y, stretch ? o->width : static_cast<float>(t->width),
                      stretch ? o->height : static_cast<float>(t->height));
    }
    float x = o->x + e->textOffset[0];
    // Places the text field inside the object; FEOEDIT_draw then aligns each line within the
    // field. Object 200 and field 120 wide give a shift of 40 when centred and 80 when
    // right-aligned.
    if (e->edit.alignment == 1) x += (o->width - e->edit.width) / 2;
    if (e->edit.alignment == 2) x += o->width - e->edit.width;
    e->edit.colour = e->colours[look];
    FEOEDIT_draw(&e->edit, o->state, x, o->y + e->textOffset[1]);
}

void editToggle(FEOBJ_EDIT *e) {
    FEOBJECT *o = &e->h;
    const int8_t before = o->state;
    FEOBJ_switchInputMode(o);
    // The switch may leave the state as it was. Going on would then lock or unlock the hilite
    // without a matching change of mode.
    if (o->state == before) return;
    FEOEDITDESC &d = e->edit;
    if (o->state == 1) {
        FESCREEN_lockHilite();
        int32_t n = FEOEDIT_length(d.text);
        if (n > d.maxLength) n = d.maxLength;
        // Editing starts on the last character; an empty text starts with A selected. The hilite
        // stays locked until editing ends, when spaces at the end are cut.
        d.cursor = static_cast<uint16_t>(n > 0 ? n - 1 : 0);
        const uint32_t c = d.text ? d.text[d.cursor] : 0;
        d.selected = c < 32 ? 'A' : c;
    } else {
        FESCREEN_unlockHilite();
        FEOEDIT_cutExtraSpace(d.text);
    }
    FEOSND_play(o, 2, 2);
}

}  // namespace

int32_t FEOBJ_EDIT_message(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (!o) return 0;
    FEOBJ_EDIT *e = edit(o);
    FEOEDITDESC &d = e->edit;
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        editPurge(e);
        FEOBJ_purgeInstance(o);
        return 0;
    case FEMSG_INIT: editInit(e); return 0;
    case FEMSG_PURGE: editPurge(e); return 0;
    case FEMSG_DRAW:
    case 283: editDraw(e); return 0;
    case FEMSG_TICK:
        FEOW_transition();
        FEOEDIT_update(&d, p2);
        return 0;
    case FEMSG_BUTTONUP:
        if (o->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) return 0;
        o->flags &= ~FEOBJ_PRESSED;
        // The low half of p2 carries a typed key, which is used only while editing. The message
        // goes to the receiver afterwards, so the text is up to date by then.
        if (o->state == 1 && (p2 & 0xFFFF)) FEOEDIT_addCharacter(o, &d, p2 & 0xFFFF, e->callback);
        FEOBJ_deliverMessage(o, FEMSG_BUTTONUP, 0, p2);
        return 0;
    case FEMSG_SWITCHINPUT:
        editToggle(e);
        FEOBJ_deliverMessage(o, FEMSG_SWITCHINPUT, p1, p2);
        return 0;
    case 1600: {
        // p1 is the address of the caller's buffer, which needs room for the text and its
        // terminator. Trailing spaces are cut in the copy, so the widget's own text stays
        // unchanged during editing.
        auto *out = FE_PTR<uint16_t>(p1);
        if (!out) return 0;
        const int32_t n = FEOEDIT_length(d.text);
        if (d.text) std::memcpy(out, d.text, 2 * n);
        out[n] = 0;
        FEOEDIT_cutExtraSpace(out);
        return static_cast<int32_t>(p1);
    }
    case 1601: FEOEDIT_setText(&d, FE_PTR<const uint16_t>(p1), FEOEDIT_BUFFERCHARS); return 0;
    case 1602:
        if (o->state == 1) FEOEDIT_clearText(&d);
        return 0;
    case 1603: FEOEDIT_prevCharacter(o, &d); return 0;
    case 1604: FEOEDIT_nextCharacter(o, &d); return 0;
    // Deletes as the backspace key does. Passing no callback makes no difference, since that key
    // is handled before the callback is consulted.
    case 1606: FEOEDIT_addCharacter(o, &d, 8, nullptr); return 0;
    case 1607: FEOEDIT_curLeft(o, &d); return 0;
    case 1608: FEOEDIT_curRight(o, &d); return 0;
    case 1609: e->callback = reinterpret_cast<FEOEDITCALLBACK>(static_cast<uintptr_t>(p1)); return 0;
    case 1610: return FEOEDIT_length(d.text);
    case 1611:
        // Values of 256 and more, including negative ones seen as unsigned, are ignored and the
        // old limit stays. Text that is already longer isn't cut here.
        if (p2 < 256) d.maxLength = static_cast<int16_t>(p2);
        return 0;
    default: return FEOBJ_defaultMessage(o, message, p1, p2);
    }
}

void FEOBJ_EDIT_initModule() { FEOBJ_registerObj(FEOBJTYPE_EDITWIDGET, FEOBJ_EDIT_message); }
