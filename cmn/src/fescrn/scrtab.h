// Shared screen helpers: the tab strip that steps between pages, sliders
// that mirror a scrolling list, and a horizontally scrolling text line.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

struct FESCREENREC;

enum { TAB_MAX = 12, TAB_TITLECHARS = 50, TAB_BUTTONBIT = 0x20000, SCROLLTEXT_PADDING = 28 };

typedef void (*TABCALLBACK)(FESCREENREC *screen, int32_t tab);

// At most TAB_MAX tabs (more are cut, with a report).  titleIds (string ids,
// one per tab) and iconIds (ended by 0) may be null.
void tabInit(FESCREENREC *screen, int32_t numTabs, int32_t numVisible, const FEOBJID *buttonIds,
             const int32_t *titleIds, const FEOBJID *iconIds, TABCALLBACK callback);
void tabInitIcons(FESCREENREC *screen);
void tabUninit();
void tabSetVisible(FESCREENREC *screen, int32_t tab);
int32_t tabGetVisible();
void tabSetTitleID(int32_t tab, int32_t stringId);
void tabSetTitleStr(int32_t tab, const uint16_t *text);
const uint16_t *tabGetTitle(int32_t tab);
// 1 when the message was a tab step (and was consumed), else 0.
int32_t tabMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

FEOBJECT *initSliderExtents(FESCREENREC *screen, FEOBJID sliderId, int32_t maxValue, FEOBJID upId, FEOBJID downId,
                            FEOBJID barId, FEOBJID fallbackId);
void VKSLIDER_setExtents(FESCREENREC *screen, FEOBJID sliderId, int32_t count);
void listSliderProcessDrag(FESCREENREC *screen, FEOBJECT *slider, FEOBJID listId);
void VKSLIDER_processDrag(FESCREENREC *screen, FEOBJECT *slider, FEOBJID listId);
void listSliderSetToTop(FESCREENREC *screen, FEOBJID sliderId);
void listSliderSetExtents(FESCREENREC *screen, FEOBJID sliderId, int32_t max);
void setSliderPos(FESCREENREC *screen, FEOBJID sliderId, int32_t pos);

// Binds a text object: its x at bind time starts the cycle, which restarts
// after one padded copy of the message (width measured in the current font).
void scrollTextBind(FEOBJECT *object, float paddedCopyWidth);
// Makes a text object scroll message: its text becomes the message behind
// SCROLLTEXT_PADDING blanks, doubled until the whole is at least one such
// copy wider than the object (as far as SCROLLTEXT_BYTES allow), and the
// object is bound so that the wrap after one copy is seamless.
enum { SCROLLTEXT_BYTES = 2048 };
void scrollTextInit(FEOBJECT *textObject, const uint16_t *message);
void scrollTextTick();
void scrollTextUninit();

// Text scrolls and menu-list hooks the screens call that do nothing in this
// build.
void initNextMatchTextScroll();
void initQualificationRulesTextScroll();
void initHubTextScroll();
void initHubTextScrollPS2();
void menuListOnArrowPress();
int32_t _getNumLeadingScorers();
int32_t menuListGetSliderIncreaseVal(int32_t value);
int32_t menuListGetSliderDecreaseVal(int32_t value);
