#pragma once
// The benchmarks' targets: a benchmark records a figure beside its limit, and the closing note after
// the whole run lists every one with "met" or "NOT met". A benchmark that the framework runs several
// times (to settle its iteration count) keeps the figure of its last run.

#include <string>

namespace bench {

// `value` must be at most `limit`.
void Target(const std::string& what, double value, double limit);
void PrintTargets();

}  // namespace bench
