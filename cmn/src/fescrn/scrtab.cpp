/*
 * Holds the state of one tab strip and one scrolling text line, and helpers that keep a slider and
 * a list in step. tabInit must come first; tabSetVisible then puts the titles on the buttons and
 * calls the screen's callback, and tabMessageProc turns input into steps through the same path.
 * The scrolling line is bound once and then moved by scrollTextTick from the elapsed ticks. Both
 * states are file-wide, so a second strip or line replaces the first.
 */
#include "cmn/src/fescrn/scrtab.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/fewidgetview.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "core/print.h"
#include "core/thread.h"
#include "core/ustr.h"

namespace {

enum {
    MSG_SETTEXT = 601,
    MSG_SETPICTURE = 700,
    MSG_LISTDOWN = 1000 + 1,
    MSG_LISTUP = 1000,
    MSG_SLIDERPOS = 1300,
    MSG_SLIDERMAX = 1303,
    TAB_SOUND = 5,
    LANGUAGE_JAPANESE = 11,
};

// The button and icon arrays are kept as pointers, not copied, so the caller's arrays must outlive
// the strip. A current of -1 means that no tab has been shown yet.
struct TABSTATE {
    int32_t numOf = 0;
    int32_t numVisible = 0;
    const FEOBJID *buttons = nullptr;
    int32_t current = -1;
    TABCALLBACK callback = nullptr;
    const FEOBJID *icons = nullptr;
    uint16_t titles[TAB_MAX][TAB_TITLECHARS] = {};
} tabs;

struct SCROLLSTATE {
    FEOBJECT *object = nullptr;
    float baseX = 0, limitX = 0;
    int32_t lastTick = 0;
} scroll;

const uint16_t emptyText[1] = {0};

// Wraps from the last tab to the first: with 4 tabs, 3 leads to 0. The modulo needs numOf above 0,
// which tabMessageProc checks before it calls this.
void stepTab(FESCREENREC *screen) {
    FEOSND_play(nullptr, TAB_SOUND, 2);
    tabSetVisible(screen, (tabs.current + 1) % tabs.numOf);
}

}  // namespace

void tabInit(FESCREENREC *screen, int32_t numTabs, int32_t numVisible, const FEOBJID *buttonIds,
             const int32_t *titleIds, const FEOBJID *iconIds, TABCALLBACK callback) {
    // The cut keeps later title indices, which run below numOf, inside the TAB_MAX rows of titles.
    if (numTabs > TAB_MAX) {
        PRINT_alert("tabInit: %d tabs cut to %d\n", static_cast<int>(numTabs), TAB_MAX);
        numTabs = TAB_MAX;
    }
    tabs.numOf = numTabs < 0 ? 0 : numTabs;
    tabs.numVisible = numVisible < 0 ? 0 : numVisible;
    tabs.buttons = buttonIds;
    tabs.callback = callback;
    tabs.icons = iconIds;
    std::memset(tabs.titles, 0, sizeof tabs.titles);
    if (titleIds)
        for (int32_t i = 0; i < tabs.numOf; ++i) tabSetTitleID(i, titleIds[i]);
    // Nothing is shown and the callback is not run until the screen calls tabSetVisible; titles
    // set by hand belong between the two calls.
    tabs.current = -1;
    if (iconIds) tabInitIcons(screen);
}

void tabInitIcons(FESCREENREC *screen) {
    if (!tabs.icons || !screen) return;
    const char *picture = FEENGINE_isIngame()                                       ? "BTPC"
                          : OPTIONS_getLocalInstalledLanguage() == LANGUAGE_JAPANESE ? "PS21"
                                                                                     : "PS20";
    const FEOBJID id = FEOBJ_strToID(picture);
    for (const FEOBJID *icon = tabs.icons; *icon; ++icon) FESCREEN_sendMessage(screen, *icon, MSG_SETPICTURE, 0, id);
}

void tabUninit() {
    tabs = TABSTATE{};
}

void tabSetVisible(FESCREENREC *screen, int32_t tab) {
    if (tabs.numOf <= 0) return;
    // The second modulo brings negative tabs into range: with 4 tabs, -1 gives -1 + 4 = 3, and 5
    // gives 1.
    tabs.current = ((tab % tabs.numOf) + tabs.numOf) % tabs.numOf;
    // Button i shows the title i places after the current one, wrapping at the end: with 4 tabs, 2
    // buttons and tab 3 current, the buttons show titles 3 and 0. The array needs at least
    // numVisible ids.
    if (tabs.buttons)
        for (int32_t i = 0; i < tabs.numVisible; ++i)
            FESCREEN_sendMessage(screen, tabs.buttons[i], MSG_SETTEXT,
                                 FE_WORD(tabs.titles[(tabs.current + i) % tabs.numOf]), 0);
    // The callback comes last, so tabGetVisible already returns the new tab inside it.
    if (tabs.callback) tabs.callback(screen, tabs.current);
}

int32_t tabGetVisible() { return tabs.current; }

void tabSetTitleID(int32_t tab, int32_t stringId) {
    if (tab < 0 || tab >= TAB_MAX) return;
    const uint16_t *text = stringId ? LANGUAGE_getString(stringId) : nullptr;
    tabSetTitleStr(tab, text);
}

void tabSetTitleStr(int32_t tab, const uint16_t *text) {
    if (tab < 0 || tab >= TAB_MAX) return;
    // The limit of 49 leaves the last of the 50 elements for the terminator.
    USTR_ncopy(tabs.titles[tab], text ? text : emptyText, TAB_TITLECHARS - 1);
}

const uint16_t *tabGetTitle(int32_t tab) { return tab >= 0 && tab < TAB_MAX ? tabs.titles[tab] : emptyText; }

int32_t tabMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (tabs.numOf <= 0) return 0;
    if (message == FESMSG_BUTTONUP && (p2 & TAB_BUTTONBIT)) {
        stepTab(screen);
        return 1;
    }
    if (message == FESMSG_CONSOLEACT && tabs.buttons && tabs.numOf >= 2) {
        const FEOBJECT *o = FE_PTR<FEOBJECT>(p1);
        if (!o) return 0;
        // Button 0 carries the current tab and is passed over. A press on a later visible button
        // moves one tab on, whichever button it was.
        for (int32_t i = 1; i < tabs.numOf && i < tabs.numVisible; ++i)
            if (tabs.buttons[i] == o->id) {
                stepTab(screen);
                return 1;
            }
    }
    return 0;
}

FEOBJECT *initSliderExtents(FESCREENREC *screen, FEOBJID sliderId, int32_t maxValue, FEOBJID upId, FEOBJID downId,
                            FEOBJID barId, FEOBJID fallbackId) {
    FEOBJECT *slider = screen ? FEOBJ_findObj(screen, sliderId) : nullptr;
    if (!slider) return nullptr;
    const int32_t maximum = maxValue < 0 ? 0 : maxValue;
    FEOBJ_sendMessage(slider, MSG_SLIDERMAX, 0, static_cast<uint32_t>(maximum));
    FEOBJ_sendMessage(slider, MSG_SLIDERPOS, 0, 0);
    // Hiding is asked for by passing upId: without it the slider stays shown even when there is
    // nothing to scroll, as for VKSLIDER_setExtents.
    const bool empty = maximum == 0 && upId != 0;
    if (empty && fallbackId) FESCREEN_sendMessage(screen, fallbackId, FEMSG_HILITE, 0, 0);
    const int32_t message = empty ? FEMSG_HIDE : FEMSG_SHOW;
    FEOBJ_sendMessage(slider, message, 0, 0);
    for (FEOBJID id : {upId, downId, barId})
        if (id) FESCREEN_sendMessage(screen, id, message, 0, 0);
    return slider;
}

void VKSLIDER_setExtents(FESCREENREC *screen, FEOBJID sliderId, int32_t count) {
    // Positions count from 0, so 10 entries give a maximum of 9.
    if (screen && FEOBJ_findObj(screen, sliderId)) initSliderExtents(screen, sliderId, count - 1, 0, 0, 0, 0);
}

void listSliderProcessDrag(FESCREENREC *screen, FEOBJECT *slider, FEOBJID listId) {
    const FESLIDERVIEW *s = FEVIEW_get<FESLIDERVIEW>(slider, FEOBJTYPE_SLIDER);
    FEOBJECT *listObject = screen ? FEOBJ_findObj(screen, listId) : nullptr;
    const FELISTVIEW *list = FEVIEW_get<FELISTVIEW>(listObject, FEOBJTYPE_LIST);
    if (!s || !list || list->cellHeight <= 0) return;
    // The list's first visible row is compared with the slider value and the list is stepped by
    // the difference. With a scrollY of 60, cells 20 high and a slider at 5, first is 3 and two
    // down messages follow. A negative difference runs the second loop instead.
    const int32_t first = static_cast<int32_t>(list->scrollY / static_cast<float>(list->cellHeight));
    const int32_t d = s->value - first;
    for (int32_t i = 0; i < d; ++i) FEOBJ_sendMessage(listObject, MSG_LISTDOWN, 0, 0);
    for (int32_t i = 0; i < -d; ++i) FEOBJ_sendMessage(listObject, MSG_LISTUP, 0, 0);
}

void VKSLIDER_processDrag(FESCREENREC *screen, FEOBJECT *slider, FEOBJID listId) {
    listSliderProcessDrag(screen, slider, listId);
}

void listSliderSetToTop(FESCREENREC *screen, FEOBJID sliderId) {
    if (FESLIDERVIEW *s = FEVIEW_get<FESLIDERVIEW>(screen ? FEOBJ_findObj(screen, sliderId) : nullptr,
                                                   FEOBJTYPE_SLIDER))
        s->value = 0;
}

void listSliderSetExtents(FESCREENREC *screen, FEOBJID sliderId, int32_t max) {
    if (FESLIDERVIEW *s = FEVIEW_get<FESLIDERVIEW>(screen ? FEOBJ_findObj(screen, sliderId) : nullptr,
                                                   FEOBJTYPE_SLIDER))
        s->maximum = max < 0 ? 0 : max;
}

void setSliderPos(FESCREENREC *screen, FEOBJID sliderId, int32_t pos) {
    FEOBJECT *o = screen ? FEOBJ_findObj(screen, sliderId) : nullptr;
    FESLIDERVIEW *s = FEVIEW_get<FESLIDERVIEW>(o, FEOBJTYPE_SLIDER);
    if (!s) return;
    if (s->value > s->maximum)
        s->value = s->maximum;
    else if (s->value < s->minimum)
        s->value = s->minimum;
    else
        FEOBJ_sendMessage(o, MSG_SLIDERPOS, 0, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(pos))));
}

// Restarting lastTick here keeps the time before the binding out of the first movement. A null
// object leaves nothing to move.
void scrollTextBind(FEOBJECT *object, float paddedCopyWidth) {
    scroll.object = object;
    scroll.baseX = object ? object->x : 0;
    scroll.limitX = scroll.baseX - paddedCopyWidth;
    scroll.lastTick = TIMER_gettick();
}

void scrollTextInit(FEOBJECT *textObject, const uint16_t *message) {
    FETEXTVIEW *view = FEVIEW_get<FETEXTVIEW>(textObject, FEOBJTYPE_TEXT);
    if (!view || !message) return;
    enum { CHARS = SCROLLTEXT_BYTES / 2 };
    auto *text = static_cast<uint16_t *>(FERES_reservememadr("tempString", SCROLLTEXT_BYTES, 0));
    if (!text) return;
    int32_t copyLength = SCROLLTEXT_PADDING;
    for (int32_t i = 0; i < SCROLLTEXT_PADDING; i++) text[i] = ' ';
    // Stops one short of the 1024 characters of the block so that the terminator fits; a longer
    // message is cut.
    for (const uint16_t *c = message; *c && copyLength < CHARS - 1; ++c) text[copyLength++] = *c;
    text[copyLength] = 0;
    const int32_t previous = FER_getFont();
    // The widths must be measured in the object's own font; the font in use before is put back
    // after the loop.
    FER_setFont(view->font);
    float copyWidth = 0, width = 0;
    FER_getTextRect(text, nullptr, nullptr, &copyWidth, nullptr);
    width = copyWidth;
    int32_t length = copyLength;
    // The doubled text must cover the object even when shifted by one whole copy. A copy 300 wide
    // in an object 500 wide needs 800, so the width goes 300, 600, 1200. The length test keeps the
    // doubled text and its terminator inside the block.
    while (copyWidth > 0 && width < copyWidth + textObject->width && 2 * length < CHARS) {
        for (int32_t i = 0; i < length; i++) text[length + i] = text[i];
        length *= 2;
        text[length] = 0;
        width *= 2;
    }
    FER_setFont(previous);
    FEOBJ_sendMessage(textObject, MSG_SETTEXT, FE_WORD(text), 0);
    FERES_purgememadr(text);
    // The cycle length is the width of one copy, not of the doubled text; any other value would
    // make the wrap visible as a jump.
    scrollTextBind(textObject, copyWidth);
}

void scrollTextTick() {
    const int32_t now = TIMER_gettick();
    // A tick count that has gone backwards counts as one step.
    const int32_t elapsed = now >= scroll.lastTick ? now - scroll.lastTick : 1;
    scroll.lastTick = now;
    if (!scroll.object) return;
    float x = scroll.object->x - static_cast<float>(elapsed);
    // The overshoot is carried into the new cycle to keep the speed even: with a base of 100 and a
    // limit of -200, an x of -205 becomes 95.
    if (x < scroll.limitX) x = scroll.baseX - (scroll.limitX - x);
    scroll.object->x = x;
}

// Dropping the object stops the movement; call it before the object goes away, since the tick
// writes through this pointer.
void scrollTextUninit() { scroll.object = nullptr; }

void initNextMatchTextScroll() {}
void initQualificationRulesTextScroll() {}
void initHubTextScroll() {}
void initHubTextScrollPS2() {}
void menuListOnArrowPress() {}
int32_t _getNumLeadingScorers() { return 0; }
int32_t menuListGetSliderIncreaseVal(int32_t value) { return value; }
int32_t menuListGetSliderDecreaseVal(int32_t value) { return value; }
