// Encoder of fast delta-quaternion records: the source of deltaqwriter.h,
// with full samples of twelve bits per component (w included) and deltas of
// six bits per component; placed as in deltaqwriter.h.
#pragma once
#include "tools/lib/deltaqwriter.h"

DELTAQIMAGE DELTAQFASTWRITER_encode(const DELTAQSOURCE &source);
