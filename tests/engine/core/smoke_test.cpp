/*
 * Loads a scene that has no objects, runs two frames and checks the active scene's name.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

TEST(Harness, LoadsAnEmptyScene) {
  pwhtest::Harness h;
  h.WriteScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Empty"));
  h.Frames(2);
  EXPECT_EQ(h.rt().activeSceneName(), "Empty");
}
