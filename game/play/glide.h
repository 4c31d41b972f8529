#pragma once
// The ball's gravity scales. A rail glide is told apart from a fall by these exact values, so the level
// ball and the shop's preview ball must share them.

namespace glide {

inline constexpr float kRightGlide = 0;
inline constexpr float kLeftGlide = 0.001f;
inline constexpr float kFalling = 2;

}  // namespace glide
