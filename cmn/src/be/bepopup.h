// Match pop-ups: the fading information panels over the match.
#pragma once

void BEPOPUP_update();
