// Where a computer slider aims: at the tacklee's next steps when he
// defends his own third against a carrier who is wide or no further out
// than himself, else at where the ball is going.
#pragma once
#include <cstdint>

struct PLAYER;

// The slide direction (0..1023) of a computer slider: without a tacklee his
// facing; in his own defensive third, with his |x| not below the tacklee's
// |x| + 20 or the tacklee's |x| not beyond 1056, the tacklee's position plus
// 8 times his velocity; otherwise the ball's position plus 10 times its
// velocity (whole units of the 16.16 velocities).
int32_t TACKLE_computerSlideAim(const PLAYER *slider, const PLAYER *tacklee);
