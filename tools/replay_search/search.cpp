// pwh_replay_search: finds a replay for a level and writes it to tools/replays/level-<s>-<l>.json.
//
//   pwh_replay_search STAGE LEVEL [LEVEL ...]
//
// Each candidate is played in-process from the start scene, as the runner plays a replay: the menu steps,
// then the touches. The search decides at each bounce which way to steer and for how long, and at each
// moment a rail, the start rail or a cannon takes hold of the ball after how many frames a brief touch
// lets it go. It tries the choices that bring the ball nearest its next target first (the first leaf not
// yet taken, in the scene's order, then the flag) and backs out of dead ends. A choice counts only if the ball also
// survives it, with the same leaves, when everything after the level's load comes one frame earlier or
// later; of the delays that work for a hold, those in the middle of a run of working delays are taken.
// While the ball holds a jump item, a bounce also offers two fingers down: the up jump's hop near the top
// of the bounce, or the double jump's throw toward the next target with a brake on the other side, after
// which the next choice is made in the air.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/core/log.h"
#include "tools/replay_search/level_run.h"
#include "tools/replay_search/trial.h"

using engine::Json;
using levelrun::LevelId;
using namespace replaysearch;

namespace {

struct Option {
  Segment segment;
  std::vector<Segment> then;  // further touches of a two-finger option, after `segment`
  int decideAt = -1;          // the next decision at this frame, in the air after a throw's brake
  bool none = false;  // no touch at this decision
  bool done = false;  // reaches the flag with every leaf
  int leaves = 0;
  float distance = 0;  // from the next target when the next decision comes
  float landing = 0;   // the ball's height then
  Decision next;
  Frame state;  // the ball then: the items it holds, how fast it rises
};

class Search {
 public:
  Search(LevelId level, std::filesystem::path work) : trials_(level, std::move(work)) {}

  bool Run(std::vector<Segment>& plan);
  int runs() const { return trials_.runs(); }
  bool panelOpens() const { return trials_.panelOpens(); }
  int clearFrame() const { return clearFrame_; }  // of the plan found

 private:
  std::vector<Option> BounceOptions(const std::vector<Segment>& plan, int f0, const Frame& state);
  void AddItemOptions(std::vector<Option>& options, int f0, const Frame& state) const;
  std::vector<Option> HoldOptions(const std::vector<Segment>& plan, int f0);
  // The option's outcome when played as it is; false when the ball dies, clears short of leaves or
  // comes to no next decision. The touch is cut at the next decision.
  bool Outcome(const std::vector<Segment>& plan, Option& o, int decidedAfter, std::vector<Frame>& base);
  // The option's leaves and distance, as long as it also holds a frame earlier and later; the run on
  // time is `base` (its frames up to the decision are the cut touch's) or played again.
  bool Steady(const std::vector<Segment>& plan, Option& o, const std::vector<Frame>* base = nullptr);
  bool Wins(std::vector<Segment>& plan, const Option& o);
  bool Dfs(std::vector<Segment>& plan, Decision at, const Frame& state, int depth, int waits, int before,
           float distance);
  float DistanceAt(const Frame& f) const;

  static std::vector<Segment> With(const std::vector<Segment>& plan, const Option& o) {
    std::vector<Segment> tried = plan;
    if (!o.none) tried.push_back(o.segment);
    tried.insert(tried.end(), o.then.begin(), o.then.end());
    return tried;
  }
  static size_t SegmentsOf(const Option& o) { return (o.none ? 0 : 1) + o.then.size(); }

  Trials trials_;
  int clearFrame_ = 0;
  bool airborne_ = false;  // deciding high in a throw: the way down is long
  static constexpr int kBudget = 6000;
  static constexpr int kHopLimit = 150;
  static constexpr int kCatchMargin = 2;  // frames between a touch's end and a catch
  static constexpr int kTap = 2;          // frames of a brief touch: at least one physics step
  static constexpr int kDelayStep = 4;    // the delays tried for a hold
  static constexpr int kMaxDelay = 300;   // 5 s: a cannon swinging 60 degrees either way, there and back
  static constexpr int kWindowMargin = 2; // delays kept off each end of a run of working ones
};

// From the first leaf in scene order not yet picked up, or from the flag.
float Search::DistanceAt(const Frame& f) const {
  int next = 0;
  while (next < trials_.leafCount() && (f.picked & (1u << next))) ++next;
  return std::abs(f.x - trials_.targets()[size_t(next)].x);
}

bool Search::Run(std::vector<Segment>& plan) {
  auto first = trials_.Play({}, 0, 240);
  // A start rail may hold the ball from its first frames.
  Decision f0 = first.size() > 2 && first[2].held ? Decision{2, Decision::Hold} : NextDecision(first, 2);
  if (f0.frame < 0) {
    std::cerr << "no first bounce in " << trials_.level().sceneName() << "\n";
    return false;
  }
  return Dfs(plan, f0, first[size_t(f0.frame)], 0, 0, 0, 1e9f);
}

std::vector<Option> Search::BounceOptions(const std::vector<Segment>& plan, int f0, const Frame& state) {
  std::vector<Option> options;
  options.push_back({.segment = {f0, f0, 0}, .none = true});
  for (int len : {8, 16, 28, 42, 56, 72}) {
    for (float x : {levelrun::kRightX, levelrun::kLeftX}) options.push_back({.segment = {f0, f0 + len, x}});
  }
  airborne_ = state.vy > 12;  // faster than any bounce: thrown
  if (airborne_) {
    for (int len : {100, 130, 160, 190}) {
      for (float x : {levelrun::kRightX, levelrun::kLeftX}) options.push_back({.segment = {f0, f0 + len, x}});
    }
  }
  AddItemOptions(options, f0, state);
  std::vector<Option> viable;
  for (auto& o : options) {
    std::vector<Frame> base;
    if (Outcome(plan, o, f0 + 3, base) && Steady(plan, o, &base)) viable.push_back(o);
  }
  return viable;
}

// The up jump zeroes the fall and hops 1 unit: near the top of a bounce, steering all along, it carries
// the ball further. The double jump throws it 78 units a second sideways and 26 up until a touch on the
// other side brakes it; it is thrown toward the next target. The brake comes a whole number of 0.1 s
// after the throw's first frame: six frames always hold five physics steps, so the throw is as long
// when the replay runs a frame early or late.
void Search::AddItemOptions(std::vector<Option>& options, int f0, const Frame& state) const {
  if (state.upJump) {
    for (float x : {levelrun::kRightX, levelrun::kLeftX}) {
      for (int d : {30, 40}) {
        for (int tail : {30, 60}) {
          options.push_back({.segment = {f0, f0 + d, x},
                             .then = {{f0 + d, f0 + d + kTap, x, 2}, {f0 + d + kTap, f0 + d + kTap + tail, x}}});
        }
      }
    }
  }
  if (state.doubleJump) {
    int next = 0;
    while (next < trials_.leafCount() && (state.picked & (1u << next))) ++next;
    const bool right = trials_.targets()[size_t(next)].x >= state.x;
    const float x = right ? levelrun::kRightX : levelrun::kLeftX, other = right ? levelrun::kLeftX : levelrun::kRightX;
    for (int d : {2, 18, 32}) {
      for (int brake : {6, 12, 18, 24}) {
        Option o{.segment = {f0 + d, f0 + d + kTap, x, 2}, .then = {{f0 + d + brake, f0 + d + brake + kTap, other}}};
        o.decideAt = f0 + d + brake + kTap;
        options.push_back(o);
      }
    }
  }
}

// One brief touch per delay on a grid; delays next to each other with the same outcome (leaves, flag,
// where the ball lands) form a run, and each run offers its delay nearest the target away from the
// run's ends, or else its middle.
std::vector<Option> Search::HoldOptions(const std::vector<Segment>& plan, int f0) {
  std::vector<Option> viable;
  // Left alone, the ball may glide to the flag or to its end, or be let go by something else (a door, a
  // wall): delays past that change nothing.
  auto alone = trials_.Play(plan, 0, f0 + kMaxDelay);
  if (alone.empty()) return viable;
  int end = f0 + 1;
  while (end < int(alone.size()) - 1 && alone[size_t(end)].held) ++end;
  Option untouched{.segment = {end, end, 0}, .none = true};
  std::vector<Frame> base;
  if (end < int(alone.size()) - 1 || alone.back().cleared) {
    if (Outcome(plan, untouched, end, base) && Steady(plan, untouched, &base)) viable.push_back(untouched);
  }
  const int maxDelay = std::min(kMaxDelay, end - f0);
  const bool leftward = alone.size() > size_t(f0) + 5 && alone[size_t(f0) + 5].x < alone[size_t(f0)].x;
  const float x = leftward ? levelrun::kLeftX : levelrun::kRightX;

  struct Point {
    Option option;
    std::vector<Frame> base;
    bool works = false;
    std::tuple<int, bool, long> outcome;  // leaves, flag, landing height in half units
  };
  std::vector<Point> grid;
  for (int d = 0; d <= maxDelay; d += kDelayStep) {
    Point p;
    p.option.segment = {f0 + d, f0 + d + kTap, x};
    p.works = Outcome(plan, p.option, p.option.segment.to, p.base);
    if (p.works) p.outcome = {p.option.leaves, p.option.done, std::lround(2 * p.option.landing)};
    grid.push_back(std::move(p));
  }
  for (size_t lo = 0; lo < grid.size();) {
    if (!grid[lo].works) {
      ++lo;
      continue;
    }
    size_t hi = lo;
    while (hi + 1 < grid.size() && grid[hi + 1].works && grid[hi + 1].outcome == grid[lo].outcome) ++hi;
    const size_t middle = (lo + hi) / 2;
    size_t best = middle;
    if (hi - lo >= 2 * kWindowMargin) {
      for (size_t i = lo + kWindowMargin; i + kWindowMargin <= hi; ++i) {
        if (grid[i].option.distance < grid[best].option.distance) best = i;
      }
    }
    for (size_t pick : {best, middle}) {
      Option o = grid[pick].option;
      if (Steady(plan, o, &grid[pick].base)) {
        viable.push_back(o);
        break;
      }
      if (best == middle) break;
    }
    lo = hi + 1;
  }
  return viable;
}

bool Search::Outcome(const std::vector<Segment>& plan, Option& o, int decidedAfter, std::vector<Frame>& base) {
  const int limit = (airborne_ ? 2 : 1) * kHopLimit + (o.decideAt >= 0 ? o.decideAt - o.segment.from : 0);
  base = trials_.Play(With(plan, o), 0, o.segment.from + limit);
  // In a throw the ball only has to live to the next choice, made in the air: the crumbling block it
  // comes down on may drop it later.
  const bool toNextChoice = airborne_ || o.decideAt >= 0;
  if (base.empty() || (!toNextChoice && !base.back().alive)) return false;
  if (base.back().cleared) {
    if (base.back().leaves < trials_.leafCount()) return false;
    o.done = true;
    o.next = {int(base.size()) - 1, Decision::Bounce};
  } else if (o.decideAt >= 0) {
    if (int(base.size()) <= o.decideAt) return false;
    o.next = {o.decideAt, Decision::Bounce};
  } else {
    o.next = NextDecision(base, o.then.empty() ? decidedAfter : std::max(decidedAfter, o.then.back().from + 3));
    if (o.next.frame < 0) return false;
  }
  if (!base[size_t(o.next.frame)].alive) return false;
  // The touch ends at the next decision, or just after the winning frame; touches past that go. A touch
  // that lasts into a catch lets the ball go at once, so it ends a little before, as a frame later must
  // still catch.
  int stop = o.done ? o.next.frame + 1 : o.next.frame;
  if (o.next.kind == Decision::Hold) stop = o.next.frame - kCatchMargin;
  std::erase_if(o.then, [stop](const Segment& s) { return s.from >= stop; });
  if (!o.then.empty()) {
    o.then.back().to = std::min(o.then.back().to, stop);
  } else if (!o.none) {
    o.segment.to = std::min(o.segment.to, stop);
  }
  const Frame& at = base[size_t(o.next.frame)];
  o.state = at;
  o.leaves = at.leaves;
  o.distance = DistanceAt(at);
  o.landing = at.y;
  return true;
}

bool Search::Steady(const std::vector<Segment>& plan, Option& o, const std::vector<Frame>* base) {
  const auto tried = With(plan, o);
  // The run on time played with the touch cut before a catch differs from `base`.
  const bool cutBefore = o.next.kind == Decision::Hold && !o.none;
  const int until = o.done ? o.next.frame + 30 : o.next.frame + 3;  // a shifted run may reach the flag a little later
  const int count = trials_.leafCount();
  int leaves = 99;
  Frame end{};
  for (int shift : {0, -1, 1}) {
    std::vector<Frame> run;
    if (shift == 0 && base && !cutBefore) {
      run.assign(base->begin(), base->begin() + std::min<ptrdiff_t>(ptrdiff_t(base->size()), until + 1));
    } else {
      run = trials_.Play(tried, shift, until);
    }
    if (run.empty() || !run.back().alive) return false;
    if (o.done != (run.back().cleared && run.back().leaves == count)) return false;
    if (!o.done && run.back().cleared) return false;
    if (o.next.kind == Decision::Hold && !run.back().held) return false;
    if (shift == 0) end = run.back();
    if (leaves != 99 && run.back().leaves != leaves) return false;
    leaves = std::min(leaves, run.back().leaves);
  }
  o.leaves = leaves;
  o.distance = DistanceAt(end);
  return true;
}

// A win counts once the plan as it will be written (the touch ending at the winning frame) wins in all
// three timings.
bool Search::Wins(std::vector<Segment>& plan, const Option& o) {
  plan = With(plan, o);
  for (int shift : {0, -1, 1}) {
    auto run = trials_.Play(plan, shift, o.next.frame + 60);
    if (run.empty() || !run.back().cleared || run.back().leaves != trials_.leafCount()) {
      plan.resize(plan.size() - SegmentsOf(o));
      return false;
    }
  }
  clearFrame_ = o.next.frame;
  return true;
}

bool Search::Dfs(std::vector<Segment>& plan, Decision at, const Frame& state, int depth, int waits, int before,
                 float distance) {
  if (trials_.runs() > kBudget || depth > 90) return false;
  const bool hold = at.kind == Decision::Hold;
  airborne_ = false;
  auto viable = hold ? HoldOptions(plan, at.frame) : BounceOptions(plan, at.frame, state);
  for (const auto& o : viable) {
    if (o.done && Wins(plan, o)) return true;
  }
  std::sort(viable.begin(), viable.end(), [](const Option& a, const Option& b) {
    if (a.leaves != b.leaves) return a.leaves > b.leaves;
    return a.distance < b.distance;
  });
  // Only what gets somewhere: a leaf, or nearer the target; a wait (for a better bounce) twice at most.
  // A hold must be left, so any way out of it counts.
  int tried = 0;
  for (const auto& o : viable) {
    const bool progress = hold || o.leaves > before || o.distance < distance - 0.25f;
    if (o.none ? waits >= 2 : !progress) continue;
    if (++tried > 3) break;
    if (std::getenv("PWH_SEARCH_TRACE")) {
      std::cerr << std::string(size_t(depth), ' ') << "at " << at.frame << (hold ? " (held)" : "") << ": ";
      if (hold && o.none) {
        std::cerr << "no touch";
      } else if (hold) {
        std::cerr << "touch after " << o.segment.from - at.frame;
      } else {
        std::cerr << (o.none ? 0 : o.segment.to - o.segment.from) << (o.segment.x > 1000 ? "R" : "L")
                  << (o.segment.fingers > 1 ? "2" : "");
        for (const auto& s : o.then) {
          std::cerr << " " << s.from - at.frame << "+" << s.to - s.from << (s.x > 1000 ? "R" : "L")
                    << (s.fingers > 1 ? "2" : "");
        }
      }
      std::cerr << " -> frame " << o.next.frame << (o.next.kind == Decision::Hold ? " (held)" : "") << " leaves "
                << o.leaves << " distance " << o.distance << " (of " << viable.size() << ")\n";
    }
    plan = With(plan, o);
    const float nextDistance = o.leaves > before ? 1e9f : std::min(distance, o.distance);
    if (Dfs(plan, o.next, o.state, depth + 1, o.none ? waits + 1 : 0, o.leaves, o.none ? distance : nextDistance)) {
      return true;
    }
    plan.resize(plan.size() - SegmentsOf(o));
  }
  return false;
}

// The plan as runner steps after the menu: the first is a wait of at least one frame (f0 >= 2), so
// the replay can be shifted a frame either way. It ends a second after the clear, or after the last touch.
Json Replay(LevelId level, bool panelOpens, const std::vector<Segment>& plan, int clearFrame) {
  Json steps = levelrun::MenuSteps(level, panelOpens);
  int t = 0;
  for (const auto& s : plan) {
    if (s.to <= s.from) continue;
    steps.push_back({{"frames", s.from - t}});
    Json touches = Json::array({Json::array({s.x, levelrun::kTouchY})});
    if (s.fingers > 1) touches.push_back(Json::array({s.x, kSecondTouchY}));
    steps.push_back({{"touches", touches}});
    steps.push_back({{"frames", s.to - s.from}});
    steps.push_back({{"touches", Json::array()}});
    t = s.to;
  }
  steps.push_back({{"frames", std::max(60, clearFrame + 60 - t)}});
  return steps;
}

std::string Compact(const Json& steps) {
  std::string text = "[\n";
  for (size_t i = 0; i < steps.size(); ++i) text += "  " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
  return text + "]\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pwh_replay_search STAGE LEVEL [LEVEL ...]\n";
    return 2;
  }
  int problems = 0;
  engine::SetLogSink([&problems](engine::LogLevel level, std::string_view) {
    if (level >= engine::LogLevel::Warning) ++problems;
  });
  const int stage = std::atoi(argv[1]);
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    LevelId level{stage, std::atoi(argv[i])};
    problems = 0;
    auto work = std::filesystem::temp_directory_path() / ("pwh-search-" + std::to_string(getpid()));
    Search search(level, work);
    std::vector<Segment> plan;
    bool found = search.Run(plan);
    std::filesystem::remove_all(work);
    std::cout << level.sceneName() << ": " << (found ? "found" : "NOT FOUND") << " after " << search.runs()
              << " runs" << (problems ? ", with logged warnings or errors" : "") << std::endl;
    if (!found) {
      ++failed;
      continue;
    }
    std::ofstream(levelrun::ReplayDir() / level.replayName()) << Compact(Replay(level, search.panelOpens(), plan, search.clearFrame()));
  }
  return failed ? 1 : 0;
}
