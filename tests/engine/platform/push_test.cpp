/*
 * Push tokens and messages are sent from another thread and from runner script steps, and the
 * tests check what the subscribers hear. A delivery is held until a frame runs and only then
 * reaches the callbacks, on the thread that plays the frame. So each test plays at least one
 * frame, directly or by a script step, before it compares the list.
 */
#include "engine/platform/push.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "engine/runner/runner.h"
#include "support/harness.h"

using engine::Push;

TEST(Push, TokenAndMessagesArriveOnTheMainThreadInOrder) {
  pwhtest::Harness h;
  h.WriteScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Empty"));
  Push& push = Push::Of(h.rt());
  std::vector<std::string> heard;
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  push.tokenReceived.Subscribe([&](const std::string& token) {
    heard.push_back("token " + token);
    allOnMain &= std::this_thread::get_id() == mainThread;
  });
  const auto messages = push.messageReceived.Subscribe([&](const engine::PushMessage& m) {
    heard.push_back("message from " + m.from + " " + m.data.at("level"));
    allOnMain &= std::this_thread::get_id() == mainThread;
  });

  std::thread service([&] {
    push.DeliverToken("tok-1");
    push.DeliverMessage({.from = "news", .data = {{"level", "3"}}});
  });
  // After the join both deliveries are complete, so the list being empty below shows that
  // delivering calls nobody by itself.
  service.join();
  EXPECT_TRUE(heard.empty());
  h.Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"token tok-1", "message from news 3"}));
  EXPECT_TRUE(allOnMain);

  // A frame is played after the late message, so the count staying at 2 shows that the callback is
  // gone, not that the message is still waiting.
  push.messageReceived.Unsubscribe(messages);
  push.DeliverMessage({.from = "news"});
  h.Frames(1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST(Push, RunnerStepDeliversTokenAndMessage) {
  pwhtest::Harness h;
  h.WriteScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Empty"));
  std::vector<std::string> heard;
  Push::Of(h.rt()).tokenReceived.Subscribe([&](const std::string& t) { heard.push_back(t); });
  Push::Of(h.rt()).messageReceived.Subscribe([&](const engine::PushMessage& m) { heard.push_back(m.from + ":" + m.body); });
  auto script = engine::Json::parse(
      R"([{"push": {"token": "abc"}}, {"push": {"from": "sender", "body": "hi", "data": {"k": "v"}}}, {"frames": 1}])");
  ASSERT_EQ(engine::CheckScript(script), "");
  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  EXPECT_EQ(heard, (std::vector<std::string>{"abc", "sender:hi"}));

  // One rule broken in each: a push is an object, a token is a string, a message needs "from", and
  // data values are strings.
  for (const char* bad : {R"([{"push": "abc"}])", R"([{"push": {"token": 5}}])", R"([{"push": {"body": "x"}}])",
                          R"([{"push": {"from": "s", "data": {"k": 1}}}])"}) {
    EXPECT_NE(engine::CheckScript(engine::Json::parse(bad)), "") << bad;
  }
}
