/*
 * Keeps one list of figures for the whole process, which Target fills or updates by name and
 * PrintTargets prints.
 */
#include "targets.h"

#include <cstdio>
#include <vector>

namespace bench {
namespace {

struct Figure {
  std::string what;
  double value, limit;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;  // in the order first recorded
  return figures;
}

}  // namespace

void Target(const std::string& what, double value, double limit) {
  for (auto& f : Figures()) {
    if (f.what == what) {
      // Replaced in place, so a repeated figure keeps its first position in the printed list.
      f = {what, value, limit};
      return;
    }
  }
  Figures().push_back({what, value, limit});
}

void PrintTargets() {
  if (Figures().empty()) return;
  std::printf("\nTargets (figure, limit):\n");
  for (const auto& [what, value, limit] : Figures()) {
    // A NaN value fails the comparison and prints as NOT met.
    std::printf("  %-64s %8.2f  <= %5.2f  %s\n", what.c_str(), value, limit, value <= limit ? "met" : "NOT met");
  }
}

}  // namespace bench
