// The motion world's reset at match start.
//
// PLACEHOLDER: stands in for the motion core's reset until it is built: the
// call is recorded in the call log.
#pragma once

void MO_reset();
