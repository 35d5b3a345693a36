// Tackle commentary: a tackle that ends without a foul (a clean tackle
// that wins the ball, a last-ditch one by the last defender, a hard
// challenge let go, a tackle in the box, one that stops a run).  The
// performance points come first, from the tackle's facts; the lines are
// spoken together at the end, only while no other phrase plays (except the
// cut-in 2410 over an attacking move's line).
#pragma once

void AiAUDIOGEN_tackleNoFoul();
