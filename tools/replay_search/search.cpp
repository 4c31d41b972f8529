// pwh_replay_search: finds a replay for a level and writes it to tools/replays/level-<s>-<l>.json.
//
//   pwh_replay_search STAGE LEVEL [LEVEL ...]
//
// Each candidate is played in-process from the start scene, as the runner plays a replay: the menu steps,
// then the touches. The search decides once per bounce which way to steer and for how long, tries the
// choices that bring the ball nearest its next target first (the leaves in the scene's order, then the
// flag) and backs out of dead ends. A choice counts only if the ball also survives it, with the same
// leaves, when everything after the level's load comes one frame earlier or later.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runner/runner.h"
#include "game/goals/goal_levels.h"
#include "tools/replay_search/level_run.h"

using engine::Json;
using levelrun::LevelId;

namespace {

struct Segment {
  int from = 0, to = 0;  // frames after the level button's click; the touch is held on [from, to)
  float x = 0;
};

struct Frame {
  bool alive = false, cleared = false;
  int leaves = 0;  // picked up so far
  float x = 0, y = 0, vy = 0;
};

struct Target {
  float x = 0, y = 0;
};

class Search {
 public:
  Search(LevelId level, std::filesystem::path work) : level_(level), work_(std::move(work)) {}

  bool Run(std::vector<Segment>& plan);
  int runs() const { return runs_; }
  bool panelOpens() const { return panelOpens_; }

 private:
  // Plays `plan` with every level frame moved by `shift` and records each frame up to `until`.
  std::vector<Frame> Play(const std::vector<Segment>& plan, int shift, int until);
  bool Dfs(std::vector<Segment>& plan, int f0, int depth, int waits, int before, float distance);
  int NextBounce(const std::vector<Frame>& frames, int after) const;

  LevelId level_;
  std::filesystem::path work_;
  std::vector<Target> targets_;  // the leaves in scene order, then the flag
  int leafCount_ = 0;
  int runs_ = 0;
  bool panelOpens_ = true;
  static constexpr int kBudget = 6000;
  static constexpr int kHopLimit = 150;
};

std::vector<Frame> Search::Play(const std::vector<Segment>& plan, int shift, int until) {
  ++runs_;
  std::filesystem::remove_all(work_);
  levelrun::WriteOpeningSave(work_, level_);
  auto rt = levelrun::MakeRuntime(work_);
  std::vector<Frame> frames;
  if (!rt->LoadSceneNow("Start")) return frames;
  std::ostringstream out;
  if (std::string problem = engine::PlayScript(*rt, levelrun::MenuSteps(level_, panelOpens_), out); !problem.empty()) {
    if (panelOpens_ && targets_.empty()) {  // no first-visit panel here: go on without closing one
      panelOpens_ = false;
      return Play(plan, shift, until);
    }
    std::cerr << level_.sceneName() << ": the menu steps stopped at " << problem << "\n";
    return frames;
  }
  if (targets_.empty()) rt->Step();  // the level's first frame: read its leaves and flag
  for (int t = 0; t <= until; ++t) {
    rt->input().touches.clear();
    for (const auto& s : plan) {
      if (t - shift >= s.from && t - shift < s.to) rt->input().touches.push_back({s.x, levelrun::kTouchY});
    }
    if (t > 0 || !targets_.empty()) rt->Step();
    if (targets_.empty()) {
      for (int i = 1;; ++i) {
        auto leaf = rt->Find("Leaf" + std::to_string(i));
        if (!leaf) break;
        targets_.push_back({leaf->transform().position().x, leaf->transform().position().y});
      }
      leafCount_ = int(targets_.size());
      if (auto goal = rt->Find("Goal")) targets_.push_back({goal->transform().position().x, goal->transform().position().y});
    }
    Frame f;
    auto ball = rt->FindWithTag("Player");
    for (int i = 1; i <= leafCount_; ++i) f.leaves += rt->Find("Leaf" + std::to_string(i)) ? 0 : 1;
    for (int k = 1; k <= leafCount_ + 1; ++k) f.cleared |= bool(rt->Find("Canvas/ClearPanel" + std::to_string(k)));
    f.alive = f.cleared || (bool(ball) && !rt->Find("Canvas/DiePanel"));
    if (ball) {
      f.x = ball->transform().position().x;
      f.y = ball->transform().position().y;
      if (auto body = ball->GetComponent<engine::Rigidbody2D>()) f.vy = body->velocity().y;
    }
    frames.push_back(f);
    if (!f.alive || f.cleared) break;
  }
  return frames;
}

int Search::NextBounce(const std::vector<Frame>& frames, int after) const {
  for (int t = std::max(after, 1); t < int(frames.size()); ++t) {
    if (frames[t - 1].vy <= 0.5f && frames[t].vy > 3) return t;
  }
  return -1;
}

bool Search::Run(std::vector<Segment>& plan) {
  auto first = Play({}, 0, 240);
  int f0 = NextBounce(first, 2);
  if (f0 < 0) {
    std::cerr << "no first bounce in " << level_.sceneName() << "\n";
    return false;
  }
  return Dfs(plan, f0, 0, 0, 0, 1e9f);
}

bool Search::Dfs(std::vector<Segment>& plan, int f0, int depth, int waits, int before, float distance) {
  if (runs_ > kBudget || depth > 90) return false;
  struct Option {
    Segment segment;
    bool none = false;
    int leaves = 0;
    float distance = 0;
    int next = -1;
    bool done = false;
  };
  std::vector<Option> options;
  const int lengths[] = {8, 16, 28, 42, 56, 72};
  options.push_back({{f0, f0, 0}, true});
  for (int len : lengths) {
    for (float x : {levelrun::kRightX, levelrun::kLeftX}) options.push_back({{f0, f0 + len, x}});
  }
  std::vector<Option> viable;
  for (auto& o : options) {
    std::vector<Segment> tried = plan;
    if (!o.none) tried.push_back(o.segment);
    auto base = Play(tried, 0, f0 + kHopLimit);
    if (base.empty() || !base.back().alive) continue;
    if (base.back().cleared) {
      if (base.back().leaves < leafCount_) continue;
      o.done = true;
      o.next = int(base.size()) - 1;
    } else {
      o.next = NextBounce(base, f0 + 3);
      if (o.next < 0) continue;
    }
    // The touch ends at the next bounce, or just after the winning frame.
    if (!o.none) o.segment.to = std::min(o.segment.to, o.done ? o.next + 1 : o.next);
    tried = plan;
    if (!o.none) tried.push_back(o.segment);
    const int until = o.done ? o.next + 30 : o.next + 3;  // a shifted run may reach the flag a little later
    bool steady = true;
    int leaves = 99;
    Frame end{};
    for (int shift : {0, -1, 1}) {
      std::vector<Frame> run;
      if (shift == 0) {
        run.assign(base.begin(), base.begin() + std::min<ptrdiff_t>(ptrdiff_t(base.size()), until + 1));
      } else {
        run = Play(tried, shift, until);
      }
      if (run.empty() || !run.back().alive) {
        steady = false;
        break;
      }
      if (o.done && !(run.back().cleared && run.back().leaves == leafCount_)) {
        steady = false;
        break;
      }
      if (!o.done && run.back().cleared) {
        steady = false;
        break;
      }
      if (shift == 0) end = run.back();
      if (leaves != 99 && run.back().leaves != leaves) steady = false;
      leaves = std::min(leaves, run.back().leaves);
    }
    if (!steady) continue;
    o.leaves = leaves;
    const Target& target = targets_[size_t(std::min(leaves, leafCount_))];
    o.distance = std::abs(end.x - target.x);
    viable.push_back(o);
  }
  // A win counts once the plan as it will be written (the touch ending at the winning frame) wins in all
  // three timings.
  for (const auto& o : viable) {
    if (!o.done) continue;
    if (!o.none) plan.push_back(o.segment);
    bool wins = true;
    for (int shift : {0, -1, 1}) {
      auto run = Play(plan, shift, o.next + 60);
      wins = wins && !run.empty() && run.back().cleared && run.back().leaves == leafCount_;
    }
    if (wins) return true;
    if (!o.none) plan.pop_back();
  }
  std::sort(viable.begin(), viable.end(), [](const Option& a, const Option& b) {
    if (a.leaves != b.leaves) return a.leaves > b.leaves;
    return a.distance < b.distance;
  });
  // Only what gets somewhere: a leaf, or nearer the target; a wait (for a better bounce) twice at most.
  int tried = 0;
  for (const auto& o : viable) {
    const bool progress = o.leaves > before || o.distance < distance - 0.25f;
    if (o.none ? waits >= 2 : !progress) continue;
    if (++tried > 3) break;
    if (!o.none) plan.push_back(o.segment);
    if (std::getenv("PWH_SEARCH_TRACE")) {
      std::cerr << std::string(size_t(depth), ' ') << "at " << f0 << ": " << (o.none ? 0 : o.segment.to - o.segment.from)
                << (o.segment.x > 1000 ? "R" : "L") << " -> frame " << o.next << " leaves " << o.leaves << " distance "
                << o.distance << " (of " << viable.size() << ")\n";
    }
    const float nextDistance = o.leaves > before ? 1e9f : std::min(distance, o.distance);
    if (Dfs(plan, o.next, depth + 1, o.none ? waits + 1 : 0, o.leaves, o.none ? distance : nextDistance)) return true;
    if (!o.none) plan.pop_back();
  }
  return false;
}

// The plan as runner steps after the menu: the first is a wait of at least one frame (f0 >= 2), so
// the replay can be shifted a frame either way.
Json Replay(LevelId level, bool panelOpens, const std::vector<Segment>& plan) {
  Json steps = levelrun::MenuSteps(level, panelOpens);
  int t = 0;
  for (const auto& s : plan) {
    if (s.to <= s.from) continue;
    steps.push_back({{"frames", s.from - t}});
    steps.push_back({{"touches", Json::array({Json::array({s.x, levelrun::kTouchY})})}});
    steps.push_back({{"frames", s.to - s.from}});
    steps.push_back({{"touches", Json::array()}});
    t = s.to;
  }
  steps.push_back({{"frames", 60}});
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
    std::ofstream(levelrun::ReplayDir() / level.replayName()) << Compact(Replay(level, search.panelOpens(), plan));
  }
  return failed ? 1 : 0;
}
