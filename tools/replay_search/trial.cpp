#include "tools/replay_search/trial.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runner/runner.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/glide.h"

namespace replaysearch {

namespace {

// A rail or the start rail glides the ball with gravity off, a cannon holds it with gravity off and hides
// it; a touch before the launcher is armed turns the gravity back on, but the ball stays hidden inside.
bool Held(engine::GameObject& ball) {
  auto body = ball.GetComponent<engine::Rigidbody2D>();
  auto ctrl = ball.GetComponent<BallCtrl5>();
  const bool gliding = body && body->gravityScale() < glide::kFalling * 0.5f;
  const bool hidden = ctrl && ctrl->sprite && !ctrl->sprite->enabled();
  return gliding || hidden;
}

}  // namespace

Decision NextDecision(const std::vector<Frame>& frames, int after) {
  for (int t = std::max(after, 1); t < int(frames.size()); ++t) {
    const Frame &before = frames[size_t(t) - 1], &now = frames[size_t(t)];
    if (now.held && !before.held) return {t, Decision::Hold};
    if (!now.held && !before.held && before.vy <= 0.5f && now.vy > 3) return {t, Decision::Bounce};
  }
  return {};
}

std::vector<Frame> Trials::Play(const std::vector<Segment>& plan, int shift, int until) {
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
      rt.reset();  // one runtime at a time: the game's kept services belong to the current one
      return Play(plan, shift, until);
    }
    std::cerr << level_.sceneName() << ": the menu steps stopped at " << problem << "\n";
    return frames;
  }
  if (targets_.empty()) rt->Step();  // the level's first frame: read its leaves and flag
  for (int t = 0; t <= until; ++t) {
    rt->input().touches.clear();
    for (const auto& s : plan) {
      if (t - shift < s.from || t - shift >= s.to) continue;
      rt->input().touches.push_back({s.x, levelrun::kTouchY});
      if (s.fingers > 1) rt->input().touches.push_back({s.x, kSecondTouchY});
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
    for (int i = 1; i <= leafCount_; ++i) {
      if (rt->Find("Leaf" + std::to_string(i))) continue;
      ++f.leaves;
      f.picked |= 1u << (i - 1);
    }
    // The clear counts the leaves the flag credited: a leaf taken in the frame of the clear may come too late.
    for (int k = 1; k <= leafCount_ + 1; ++k) {
      if (!rt->Find("Canvas/ClearPanel" + std::to_string(k))) continue;
      f.cleared = true;
      f.leaves = k - 1;
    }
    f.alive = f.cleared || (bool(ball) && !rt->Find("Canvas/DiePanel"));
    if (ball) {
      f.x = ball->transform().position().x;
      f.y = ball->transform().position().y;
      if (auto body = ball->GetComponent<engine::Rigidbody2D>()) f.vy = body->velocity().y;
      f.held = Held(*ball);
      if (auto ctrl = ball->GetComponent<BallCtrl5>()) {
        f.doubleJump = ctrl->DoubleJump;
        f.upJump = ctrl->DoubleUpJump;
      }
    }
    frames.push_back(f);
    if (!f.alive || f.cleared) break;
  }
  return frames;
}

}  // namespace replaysearch
