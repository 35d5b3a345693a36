// Crowd event sequences and sounds.
#pragma once

void AUDCRD_stop();
