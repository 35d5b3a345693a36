// The script camera as the scripted-sequence player drives it (the camera
// side is cmn/src/camera/camscript.h).
#pragma once
#include <cstdint>

// Clears the script camera's state (every script reset).
void SCRIPTCAM_reset();
// Once per script frame: the camera commands of the block at the variant
// stream's cursor when it is this frame's (a block: u16 frame, u16 count,
// the commands).  "SCRIPT_changeFocusObject(n)" is kept in the call log.
void _SCRIPT_updateCameraCommands();
// to 0: the camera's focus objects follow the presentation ball (slow
// motion); 1: the simulated ball again.
void SCRIPT_changeFocusObject(int32_t simulated);
// The end of a script switches depth of field off (SGRDOF_setParam 0 = 0).
void SCRIPTCAM_depthOfFieldOff();
// A camera heading (65536 units a turn) under the script's mirror signs:
// mirrored in z, h becomes 0x8000 - h up to 0x8000 and 0x8050 - h above it
// (the scripts' cameras were authored against that constant); mirrored in
// x it is then negated.  Kept to 16 bits.  Pitches are not mirrored.
uint16_t SCRIPTCAM_mirrorHeading(uint16_t heading);
