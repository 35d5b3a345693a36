// Test support: the texts printed on the alert channel, as a test reads
// them back.
#pragma once
#include <string>
#include <vector>

// Starts (or restarts) collecting the alert channel's texts on print device
// 5; returns the texts collected since then, one entry per print call.
void PRINTLINES_start();
const std::vector<std::string> &PRINTLINES_get();
// The collected texts that begin with prefix.
std::vector<std::string> PRINTLINES_starting(const char *prefix);
