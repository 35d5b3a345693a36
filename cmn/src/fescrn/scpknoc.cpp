// The knock-out screen; see scpknoc.h.
#include "cmn/src/fescrn/scpknoc.h"

#include <cstring>

#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feotree.h"
#include "cmn/src/fescrn/fstandings.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"

// Fills the tree object "PLOF" with the knock-out ties of the current competition stage and lets
// the player scroll it. At set-up buildPlayoffTree reads the standings into record, and
// SCPKNOC_fillTree cuts them to size and fills the cells. The fill leaves the tree's size in
// scpknoc, and the first view is set from it, so the order of those steps matters. Later messages
// scroll the tree or move the flow on.
SCPKNOCSTATE scpknoc;

namespace {

enum : int32_t {
    SCREEN_TYPE = 25,
    MSG_SWALLOWED = 19,
    MSG_TREESCROLLX = 1800,
    FORWARD_SOUND = 10,
    TREE_TYPE = 17,
};
constexpr uint32_t BUTTON_CONTINUE = 1u << 25;

// The standings record of the stage shown, read afresh by each build.
TMSTANDINGSINFO record;

FEOBJECT *find(FESCREENREC *screen, FEOBJID id) { return screen ? FEOBJ_findObj(screen, id) : nullptr; }
// The type check matters because getTeamFromBracket casts the result to FEOBJ_TREE; an object of
// another type counts as no tree.
FEOBJECT *treeOf(FESCREENREC *screen) {
    FEOBJECT *tree = find(screen, FE_ID("PLOF"));
    return tree && tree->type == TREE_TYPE ? tree : nullptr;
}
bool isObject(uint32_t p1, FEOBJID id) {
    const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1);
    return o && o->id == id;
}
void forward() { FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0); }

}  // namespace

void SCPKNOC_fillTree(FESCREENREC *screen, const TMSTANDINGSINFO &standings) {
    // buildPlayoffTree passes record itself, which needs no copy. Any other record is copied, so
    // the clamp below never changes the caller's.
    if (&standings != &record) record = standings;
    STAND_clampRecord(record);
    // No marks and no shoot-out goals here; the user flags are the
    // competition's; a pair's bracket always shows two legs.
    const STANDTREESTYLE style{false, true, false, 2};
    STAND_fillTree(treeOf(screen), record, style, &scpknoc.maxStage, &scpknoc.maxBracket);
}

void buildPlayoffTree(FESCREENREC *screen) {
    int32_t competition = 0, stage = 0;
    TOURN_getCompetitionStage(&competition, &stage);
    std::memset(&record, 0, sizeof record);
    TOURN_getStandingsInfo(&record, competition, stage);
    SCPKNOC_fillTree(screen, record);
}

// Walks the linked groups and then that group's brackets, both counted from 0: group 1, tie 2 is
// the third bracket of the second group. A list that ends too soon gives -1, and any side other
// than 0 means away.
int32_t getTeamFromBracket(FESCREENREC *screen, int32_t group, int32_t tie, int32_t side) {
    const FEOBJECT *tree = treeOf(screen);
    if (!tree || group < 0 || tie < 0) return -1;
    const FEOTREEGROUP *g = reinterpret_cast<const FEOBJ_TREE *>(tree)->groups.first;
    for (int32_t i = 0; g && i < group; ++i) g = g->next;
    const FEOTREEBRACKET *b = g ? g->first : nullptr;
    for (int32_t i = 0; b && i < tie; ++i) b = b->next;
    if (!b) return -1;
    return side == 0 ? b->home.teamId : b->away.teamId;
}

void setQualifierTextPos() {}
void initQualifierText() {}
void LocalInit() {}

void _scpknocSaveCallBack(int32_t *) {
    scpknoc.inSaveScreen = 0;
    scpknoc.button_O_Disable = 0;
}

int32_t FESCREEN_SCPKNOC_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        FERES_audioFunc(0);
        // Zeroed before the build, which writes the new size into maxStage and maxBracket; the
        // view call below needs those values.
        scpknoc.maxStage = scpknoc.maxBracket = scpknoc.userStage = scpknoc.userBracket = 0;
        buildPlayoffTree(screen);
        scpknoc.button_O_Disable = 0;
        STAND_setTreeView(treeOf(screen), scpknoc.maxStage, scpknoc.maxBracket, scpknoc.userStage,
                          scpknoc.userBracket);
        if (FEOBJECT *o = find(screen, FE_ID("VIRT"))) FEOBJ_sendMessage(o, FEMSG_HILITE, 0, 0);
        break;
    case FESMSG_REMOVING: scrollTextUninit(); break;
    // Forward only plays a sound here; it is back that sends the mode's forward message.
    case FESMSG_FORWARD: FEOSND_play(nullptr, FORWARD_SOUND, 2); return 1;
    case FESMSG_BACK: forward(); return 1;
    case FESMSG_CONSOLEACT: {
        static const struct {
            FEOBJID id;
            uint32_t buttons;
        } arrows[] = {{FE_ID("AR01"), FEBTN_UP}, {FE_ID("AR02"), FEBTN_DOWN}, {FE_ID("AR03"), FEBTN_LEFT},
                      {FE_ID("AR04"), FEBTN_RIGHT}};
        // Stays 0 when the object is none of the four arrows; the scroll call is made all the
        // same.
        uint32_t buttons = 0;
        for (const auto &a : arrows)
            if (isObject(p1, a.id)) buttons = a.buttons;
        FEOTREE_scroll(treeOf(screen), buttons);
        break;
    }
    case MSG_SWALLOWED:
    case MSG_TREESCROLLX: return 1;
    case FESMSG_CONSOLE:
        if (p2 == BUTTON_CONTINUE) forward();
        if (isObject(p1, FE_ID("IBAC"))) forward();
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

void FESCREEN_SCPKNOC_init() { FESCREEN_registerScreenMsgProc(SCREEN_TYPE, 0, FESCREEN_SCPKNOC_messageProc); }
