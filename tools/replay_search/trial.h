#pragma once
// One play of a plan of touches, as the runner plays a replay: from the start scene through the menu steps
// into the level, then the touches, the ball recorded frame by frame. The search's decision points are
// read from the record: each bounce, and each moment a level object takes hold of the ball (a rail, the
// start rail or a cannon keeps it until a touch).

#include <filesystem>
#include <vector>

#include "tools/replay_search/level_run.h"

namespace replaysearch {

struct Segment {
  int from = 0, to = 0;  // frames after the level button's click; the touch is held on [from, to)
  float x = 0;
  int fingers = 1;  // 2: a second finger beside the first, for the jump items
};

// Where the second finger of a two-finger touch goes; the first finger's side decides the jump.
inline constexpr float kSecondTouchY = 900;

struct Frame {
  bool alive = false, cleared = false;
  bool held = false;  // on a rail or in a cannon: it waits for a touch instead of bouncing
  int leaves = 0;     // picked up so far
  unsigned picked = 0;  // which: bit i - 1 for "Leaf<i>"
  float x = 0, y = 0, vy = 0;
  bool doubleJump = false, upJump = false;  // an item held
};

struct Target {
  float x = 0, y = 0;
};

struct Decision {
  enum Kind { Bounce, Hold };
  int frame = -1;  // -1: none
  Kind kind = Bounce;
};

// The first bounce or hold at or after `after` (and at frame 1 or later); a bounce while held is none.
Decision NextDecision(const std::vector<Frame>& frames, int after);

class Trials {
 public:
  Trials(levelrun::LevelId level, std::filesystem::path work) : level_(level), work_(std::move(work)) {}

  // Plays `plan` with every level frame moved by `shift` and records each frame up to `until`, or up to
  // the death or the clear. Empty when the level could not be reached.
  std::vector<Frame> Play(const std::vector<Segment>& plan, int shift, int until);

  levelrun::LevelId level() const { return level_; }
  int runs() const { return runs_; }
  bool panelOpens() const { return panelOpens_; }
  int leafCount() const { return leafCount_; }
  // The leaves in scene order, then the flag: read in the first play.
  const std::vector<Target>& targets() const { return targets_; }

 private:
  levelrun::LevelId level_;
  std::filesystem::path work_;
  std::vector<Target> targets_;
  int leafCount_ = 0;
  int runs_ = 0;
  bool panelOpens_ = true;
};

}  // namespace replaysearch
