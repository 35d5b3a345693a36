// Stands in for the match audio director until match audio is built: its
// named subscriptions (the generic handler's list comes with the real
// module), with handlers that play nothing yet.
#include "cmn/src/aiaud/aiaudio.h"

#include "cmn/src/event/eventmgr.h"

int32_t AiAUDIO_ballCollisionEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_tackleEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_substituteTypeEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_AISpeechEventHandler(int32_t, void *) { return 0; }

void AiAUDIO_registerEvents() {
    static const int16_t contacts[] = {84, 85, 89};
    for (int16_t id : contacts) EVENTMGR_registerEvent(id, 4, AiAUDIO_ballCollisionEventHandler);
    // Tackle and foul records are 68 bytes; the other tackle ids carry a word.
    static const int16_t tackles[] = {130, 132, 133, 135, 136, 137, 138, 139, 140, 141, 144, 145, 180, 198};
    for (int16_t id : tackles) {
        bool record = id == 130 || id == 132 || (id >= 136 && id <= 139) || id == 141 || id == 145;
        EVENTMGR_registerEvent(id, record ? 68 : 4, AiAUDIO_tackleEventHandler);
    }
    EVENTMGR_registerEvent(12, 4, AiAUDIO_substituteTypeEventHandler);
    EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, 12, AiAUDIO_AISpeechEventHandler);
}
