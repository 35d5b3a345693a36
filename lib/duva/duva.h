// The scene manager.
//
// PLACEHOLDER: stands in for the scene manager until it is built: records
// its calls in the shared call log; results are scripted by tests.
#pragma once
#include <cstdint>

// Non-zero while a scene is loading: scripted ("DUVA_isCurrentlyLoading"),
// 0 by default.
int32_t DUVA_isCurrentlyLoading();
