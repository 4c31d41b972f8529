// Hostile or unlucky files in the data folder and the environment: too deep, not UTF-8, a planted
// link, two writers at once, a second copy of the game.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/json_text.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/platform/storage.h"
#include "support/faulty_writer.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using engine::Preferences;
using engine::Settings;
using engine::Storage;

namespace {

// Binary mode and raw iterators hand back the bytes unchanged, so a comparison with the written
// text is exact. A file that can't be opened gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A value nested `depth` lists deep under `key`.
std::string Nested(const std::string& key, int depth) {
  // Depth 2 under k gives {"k": [[]]}. The object around the lists adds a level, so the text nests
  // depth + 1 deep.
  return "{\"" + key + "\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

std::vector<fs::path> AsideFiles(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    // What follows .damaged- is not known here, so the copies are found by the start of their
    // name.
    if (e.path().filename().string().starts_with(name + ".damaged-")) found.push_back(e.path());
  }
  return found;
}

}  // namespace

TEST(JsonText, DepthIsCountedOutsideStringsAndRefusedPastTheLimit) {
  // The outer object, the list and the inner object make 3. The brackets in b don't count, and the
  // escaped quote in c must not end its string early, or the bracket after it would count as well.
  EXPECT_EQ(engine::JsonNestingDepth(R"({"a": [1, {"b": "[[[{{{"}], "c": "\"]"})"), 3);
  std::string error;
  // With the object's own level, kMaxJsonDepth - 1 lists reach the limit exactly, which is
  // accepted; one list more is refused.
  EXPECT_TRUE(engine::ParseJsonText<nlohmann::json>(Nested("k", engine::kMaxJsonDepth - 1), error)) << error;
  EXPECT_FALSE(engine::ParseJsonText<nlohmann::json>(Nested("k", engine::kMaxJsonDepth), error));
  EXPECT_NE(error.find("nests deeper than"), std::string::npos) << error;
  // A cut-off text fails for another reason, and the message has to tell the two cases apart.
  EXPECT_FALSE(engine::ParseJsonText<nlohmann::ordered_json>("{\"a\": ", error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

// 100,000 lists deep used to overflow the stack in the merge and in its warning's dump, every start.
TEST(DamagedFiles, DeepSettingsFileIsRefusedWithOneLineAndTheRestApplies) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"bannerAdUnitId": "asset-banner"})");
  // The stream is a temporary and closes the file at the end of this statement, before the
  // settings are read. The file names the same key as the asset; since it is refused whole, the
  // asset's value has to remain.
  std::ofstream(h.dataDir() / "settings.json") << Nested("bannerAdUnitId", 100000);
  Settings& s = Settings::Of(h.rt());
  EXPECT_EQ(s.GetString("bannerAdUnitId"), "asset-banner");
  EXPECT_EQ(h.log.Count("nests deeper than 256 levels"), 1) << h.log.All();
  EXPECT_TRUE(h.log.Contains("settings.json")) << "the line names the file";
}

TEST(DamagedFiles, DamagedOrDeepPreferencesAreKeptAside) {
  // Three ways to be unusable: cut off in the middle, nested too deep, and valid JSON that is a
  // list instead of an object.
  const std::string texts[] = {R"({"Time": "12)", Nested("Time", 100000), R"(["Time"])"};
  for (const auto& text : texts) {
    // The trace shows the first 20 characters, as the deep text runs to over 200,000.
    SCOPED_TRACE(text.substr(0, 20));
    pwhtest::Harness h;
    std::ofstream(h.dataDir() / Preferences::kFileName, std::ios::binary) << text;
    Preferences& p = Preferences::Of(h.rt());
    EXPECT_FALSE(p.HasKey("Time"));
    p.SetString("Time", "1");
    ASSERT_TRUE(p.Save());
    auto aside = AsideFiles(h.dataDir(), std::string(Preferences::kFileName));
    ASSERT_EQ(aside.size(), 1u) << h.log.All();
    EXPECT_EQ(Slurp(aside[0]), text) << "the damaged file is kept as it was";
    // One error for each damaged file: the save that follows must not report another.
    EXPECT_EQ(h.log.Errors(), 1) << h.log.All();
  }
}

TEST(DamagedFiles, PreferencesWithSkippedValuesAreCopiedAsideBeforeTheSaveReplacesThem) {
  pwhtest::Harness h;
  // This file is valid JSON, but b is a number and is skipped on reading. The save would lose it
  // for good, so the whole text has to be copied aside first.
  const std::string text = R"({"a": "1", "b": 2})";
  std::ofstream(h.dataDir() / Preferences::kFileName) << text;
  Preferences& p = Preferences::Of(h.rt());
  EXPECT_EQ(p.GetString("a"), "1");
  p.SetString("a", "2");
  ASSERT_TRUE(p.Save());
  auto aside = AsideFiles(h.dataDir(), std::string(Preferences::kFileName));
  ASSERT_EQ(aside.size(), 1u) << h.log.All();
  EXPECT_EQ(Slurp(aside[0]), text);
  EXPECT_EQ(h.log.Count("skipped key 'b'"), 1) << h.log.All();
}

TEST(DamagedFiles, EnvironmentValueThatIsNotUtf8IsIgnoredWithOneLine) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"bannerAdUnitId": "asset-banner"})");
  // The settings are built here with their own lookup function, so the test leaves the real
  // environment alone. The names follow from the keys: bannerAdUnitId is asked for as
  // PWH_SETTING_BANNER_AD_UNIT_ID.
  Settings s(h.rt().resources(), Storage::Of(h.rt()), [](const std::string& name) -> std::optional<std::string> {
    // The bytes ff and fe occur nowhere in valid UTF-8.
    if (name == "PWH_SETTING_BANNER_AD_UNIT_ID") return std::string("bad\xff\xfe");
    if (name == "PWH_SETTING_SOCIAL_PAGE_LINK") return std::string("https://example.org/");
    return std::nullopt;
  });
  EXPECT_EQ(s.GetString("bannerAdUnitId"), "asset-banner");
  EXPECT_EQ(s.GetString("socialPageLink"), "https://example.org/");
  EXPECT_EQ(h.log.Count("PWH_SETTING_BANNER_AD_UNIT_ID is not UTF-8"), 1) << h.log.All();
  // The JSON library throws when it dumps a string that is not UTF-8, so this shows that the bad
  // value did not get in.
  EXPECT_NO_THROW((void)s.values().dump());
}

// A link planted where the save's temporary file used to be made its write land outside the folder.
TEST(DamagedFiles, APlantedLinkNeverRedirectsASave) {
  pwhtest::Harness h;
  pwhtest::TempDir elsewhere("pwh-outside");
  const fs::path victim = elsewhere.path() / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, h.dataDir() / "Purlwickhopper.json.tmp");
  Storage& s = Storage::Of(h.rt());
  // The save has to work around the occupied name: it may neither write through the link nor
  // remove it.
  ASSERT_TRUE(s.WriteText("Purlwickhopper.json", "{\"Leaf\":1}"));
  EXPECT_EQ(Slurp(victim), "keep me");
  EXPECT_EQ(Slurp(h.dataDir() / "Purlwickhopper.json"), "{\"Leaf\":1}");
  EXPECT_TRUE(fs::is_symlink(h.dataDir() / "Purlwickhopper.json.tmp")) << "the link is no file of ours";
}

// Two writers sharing one temporary name lost saves to failed renames and could tear the file.
TEST(DamagedFiles, ConcurrentSavesOfOneFileAllLandWhole) {
  pwhtest::Harness h;
  Storage& s = Storage::Of(h.rt());
  // The texts differ in both letter and length, so a mixture of the two equals neither.
  const std::string a(20000, 'a'), b(30000, 'b');
  std::atomic<int> failed{0};
  auto writer = [&](const std::string& text) {
    // Both threads add to the same counter, which is why it is atomic.
    for (int i = 0; i < 200; ++i) failed += s.WriteText("shared.json", text) ? 0 : 1;
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  EXPECT_EQ(failed.load(), 0) << h.log.All();
  const std::string final = Slurp(h.dataDir() / "shared.json");
  // Either writer may finish last, so both texts are accepted, but only in full.
  EXPECT_TRUE(final == a || final == b) << "torn: " << final.size() << " bytes";
  EXPECT_TRUE(pwhtest::TemporaryFilesIn(h.dataDir()).empty());
}

TEST(DataFolderLock, OneHolderAtATimeAndTheLockDiesWithItsProcess) {
  pwhtest::TempDir folder("pwh-lock");
  std::string error;
  {
    auto first = engine::DataFolderLock::Acquire(folder.path(), error);
    ASSERT_TRUE(first) << error;
    // The second attempt is refused even though it comes from the same process.
    EXPECT_FALSE(engine::DataFolderLock::Acquire(folder.path(), error));
    EXPECT_NE(error.find("is in use by another running copy"), std::string::npos) << error;
  }
  // This lock is a temporary and ends with the statement, which leaves the file free for the child
  // below.
  EXPECT_TRUE(engine::DataFolderLock::Acquire(folder.path(), error)) << "released when the holder ends";

  // Another process takes the lock and is killed: no marker is left to lock the next run out.
  int ready[2];
  // The pipe tells the parent when the child holds the lock. Without waiting for that byte, the
  // attempt below could come first and succeed.
  ASSERT_EQ(pipe(ready), 0);
  const std::string file = (folder.path() / engine::DataFolderLock::kFileName).string();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The descriptor is opened without close-on-exec, so it stays open in the sleep program and
    // the lock with it.
    int fd = open(file.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    (void)!write(ready[1], "x", 1);
    execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    // Reached when exec fails. _exit ends the forked copy without running the test program's own
    // exit handlers.
    _exit(1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_FALSE(engine::DataFolderLock::Acquire(folder.path(), error));
  // SIGKILL can't be caught, so the child cleans nothing up; the kernel drops the lock when the
  // descriptor closes.
  kill(child, SIGKILL);
  // Until the child is really gone it may still hold the lock, so the parent waits before it tries
  // again.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(engine::DataFolderLock::Acquire(folder.path(), error)) << error;
}
