// PLACEHOLDERS: the module registrations of the widget types that are not
// built yet (formation field, 3D player, tree, video, fiesta).  Each
// registers nothing, so the layout builder gives such objects the default
// handler until its module replaces the function here.
#include "cmn/src/feeng/objects/feobjects.h"

void FEOBJ_FIELD_initModule() {}
void FEOBJ_PLAYER_initModule() {}
void FEOTREE_initModule() {}
void FEOBJ_VIDEO_initModule() {}
void FEOBJ_FIESTA_initModule() {}
