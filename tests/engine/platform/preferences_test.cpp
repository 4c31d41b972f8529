/*
 * Follows string values from memory to the preferences file and back. SetString changes memory;
 * the file is written by Save, when the app is paused, when it quits, and when the runtime ends.
 * The tests therefore compare what GetString returns with what is on disk or what a new runtime
 * reads. Damaged files and single bad values are logged and passed over, and a failed save leaves
 * the old file as it was.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/storage.h"
#include "support/faulty_writer.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using engine::Preferences;

TEST(Preferences, ValuesSurviveARestart) {
  pwhtest::TempDir data("pwh-prefs");
  engine::RuntimeConfig config;
  config.dataDir = data.path();
  {
    // The block ends this runtime before the next one starts, so the second can know only what
    // reached the disk.
    engine::Runtime rt(config);
    Preferences& p = Preferences::Of(rt);
    EXPECT_FALSE(p.HasKey("Time"));
    EXPECT_EQ(p.GetString("Time", "none"), "none");
    // A number this long can lose digits as a double. Kept as text, it has to come back character
    // for character.
    p.SetString("Time", "-8584563046134775808");
    p.SetString("Name", "공");
    p.SetString("Gone", "x");
    p.DeleteKey("Gone");
    EXPECT_TRUE(p.Save());
    p.SetString("LastWords", "set in a quit handler");  // no save: the end of the runtime writes it
  }
  engine::Runtime rt(config);
  Preferences& p = Preferences::Of(rt);
  EXPECT_EQ(p.GetString("Time"), "-8584563046134775808");
  EXPECT_EQ(p.GetString("Name"), "공");
  EXPECT_EQ(p.GetString("LastWords"), "set in a quit handler");
  EXPECT_FALSE(p.HasKey("Gone"));
}

TEST(Preferences, ChangesReachTheFileWhenTheAppGoesToTheBackgroundOrQuits) {
  pwhtest::Harness h;
  h.WriteScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Empty"));
  Preferences& p = Preferences::Of(h.rt());
  const fs::path file = h.dataDir() / Preferences::kFileName;
  // Reads the file anew on each call, because its content changes between the checks.
  auto text = [&] {
    std::ifstream in(file);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  p.SetString("k", "v");
  h.Frames(3);
  EXPECT_FALSE(fs::exists(file)) << "no disk write per frame";
  h.rt().SendApplicationPause(true);
  // The pattern has a space after the colon, so it depends on the file's layout. In a compact
  // layout this check would fail, while the one after the resume would pass without testing
  // anything.
  EXPECT_NE(text().find("\"k\": \"v\""), std::string::npos) << text();
  p.SetString("k", "w");
  h.rt().SendApplicationPause(false);
  EXPECT_EQ(text().find("\"k\": \"w\""), std::string::npos) << "coming back writes nothing";
  h.rt().SendApplicationQuit();
  EXPECT_NE(text().find("\"k\": \"w\""), std::string::npos) << text();
}

TEST(Preferences, CorruptFileIsLoggedAndReadAsEmpty) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"torn JSON", R"({"Time": "-85845)", "not a JSON object"},
      {"not an object", R"(["Time"])", "not a JSON object"},
      {"binary junk", "\x01\x02\xff", "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pwhtest::Harness h;
    // Binary mode keeps the junk bytes as they are, and the temporary stream closes the file
    // before the preferences read it.
    std::ofstream(h.dataDir() / Preferences::kFileName, std::ios::binary) << c.text;
    Preferences& p = Preferences::Of(h.rt());
    EXPECT_FALSE(p.HasKey("Time"));
    EXPECT_TRUE(h.log.Contains(c.logged)) << h.log.All();
    // The store still works and the next save replaces the bad file.
    p.SetString("Time", "1");
    EXPECT_TRUE(p.Save());
  }
}

TEST(Preferences, NonTextValuesAreSkippedOneByOne) {
  pwhtest::Harness h;
  // The bad value sits between two good ones, so c shows that reading goes on after the skip.
  std::ofstream(h.dataDir() / Preferences::kFileName) << R"({"a": "1", "b": 2, "c": "3"})";
  Preferences& p = Preferences::Of(h.rt());
  EXPECT_EQ(p.GetString("a"), "1");
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_EQ(p.GetString("c"), "3");
  EXPECT_TRUE(h.log.Contains("skipped key 'b'"));
}

TEST(Preferences, FailedSaveKeepsTheOldFileAndReportsFalse) {
  pwhtest::Harness h;
  Preferences& p = Preferences::Of(h.rt());
  p.SetString("Time", "old");
  ASSERT_TRUE(p.Save());
  // The writer gives up after 3 bytes, in the middle of the new content. The old file must still
  // be whole at that point.
  pwhtest::FaultyWriter::Install(engine::Storage::Of(h.rt()), {.failAfterBytes = 3});
  p.SetString("Time", "new");
  EXPECT_FALSE(p.Save());
  // Memory keeps the new value although the save failed, so a later save can still write it.
  EXPECT_EQ(p.GetString("Time"), "new");
  std::ifstream in(h.dataDir() / Preferences::kFileName);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(text.find("old"), std::string::npos);
  // Takes the failing writer out before the runtime ends, since changes not yet saved are written
  // once more at that point.
  engine::Storage::Of(h.rt()).SetWriter(nullptr);
}
