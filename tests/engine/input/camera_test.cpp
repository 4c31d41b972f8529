/*
 * Loads one scene with four camera objects and checks which of them main() picks, how it maps
 * pixels to world units and back, and how hiding and showing objects changes the answer. The
 * screen size goes into the config before the load, and the expected numbers follow from it.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "support/harness.h"

TEST(Camera, MainIsTheCameraOnTheFirstShownObjectTaggedMainCamera) {
  pwhtest::Harness h;
  h.config.screenWidth = 2000;
  h.config.screenHeight = 1000;
  h.WriteScene("Level", R"({"objects": [
    {"name": "Hidden", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Minimap", "components": [{"type": "Camera", "orthographicSize": 20}]},
    {"name": "Switched off", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]},
    {"name": "Main", "tag": "MainCamera", "position": [3, 4, -10],
     "components": [{"type": "Camera", "orthographicSize": 7.5}]}
  ]})");
  ASSERT_TRUE(h.Load("Level"));

  // AllObjects also yields inactive objects, so the hidden one can be kept here and shown at the
  // end.
  engine::Ref<engine::GameObject> hidden;
  for (const auto& o : h.rt().AllObjects()) {
    if (o->name() == "Hidden") hidden = o;
  }
  auto main = engine::Camera::main();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->gameObject()->name(), "Main");
  EXPECT_FLOAT_EQ(main->orthographicSize, 7.5f);
  EXPECT_FLOAT_EQ(main->aspect(), 2.0f);

  // The view is 15 units high and 30 wide around (3, 4): the screen's corners and centre map onto it.
  EXPECT_EQ(main->WorldToScreenPoint({3, 4}), (engine::Vec3{1000, 500, 0}));
  // Half the view is 15 by 7.5, so the first corner is (3 - 15, 4 - 7.5).
  EXPECT_EQ(main->ScreenToWorldPoint({0, 0}), (engine::Vec3{-12, -3.5f, 0}));
  EXPECT_EQ(main->ScreenToWorldPoint({2000, 1000}), (engine::Vec3{18, 11.5f, 0}));
  // The round trip passes through world point (-8.25, 7.75).
  engine::Vec3 back = main->WorldToScreenPoint(main->ScreenToWorldPoint({250, 750}));
  EXPECT_NEAR(back.x, 250, 1e-3);
  EXPECT_NEAR(back.y, 750, 1e-3);

  // The camera follows its object, and hiding it hands "main" to nobody here.
  main->transform().SetPosition({0, 0, -10});
  EXPECT_EQ(main->WorldToScreenPoint({0, 0}), (engine::Vec3{1000, 500, 0}));
  main->gameObject()->SetActive(false);
  EXPECT_FALSE(engine::Camera::main());
  hidden->SetActive(true);
  // Main is inactive by now, and the switched off camera still does not count.
  EXPECT_EQ(engine::Camera::main()->gameObject()->name(), "Hidden");
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}
