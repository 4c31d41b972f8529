/*
 * Storage runs here on real temporary folders, and its calls report trouble by their return value,
 * not by throwing. A write fills a temporary file and then renames it over the target, so a
 * failure at either stage leaves the old file whole. FaultyWriter breaks a chosen stage, and a
 * second Storage on the same folder plays the next start. Where a result must not rest on
 * Storage's own reading, the tests look at the disk directly.
 */
#include "engine/platform/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/faulty_writer.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using engine::Storage;

namespace {

// Binary mode gives the bytes exactly as they are on disk. A missing file reads as an empty
// string, the same as an empty file.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(Storage, DataPathEndsWithSeparatorSoJoinedNamesLandInside) {
  pwhtest::Harness h;
  Storage& s = Storage::Of(h.rt());
  const std::string folder = s.persistentDataPath();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');

  // The game joins folder and name with nothing between.
  ASSERT_TRUE(s.WriteText(folder + "Purlwickhopper.json", "{}"));
  EXPECT_TRUE(fs::exists(h.dataDir() / "Purlwickhopper.json"));
  // Without the final slash the save would land beside the folder: /t/data would give
  // /t/dataPurlwickhopper.json.
  EXPECT_FALSE(fs::exists(h.dataDir().parent_path() / (h.dataDir().filename().string() + "Purlwickhopper.json")));
  EXPECT_TRUE(s.Exists(folder + "Purlwickhopper.json"));
  EXPECT_EQ(s.ReadText(folder + "Purlwickhopper.json"), "{}");
}

TEST(Storage, CreatesAMissingFolder) {
  pwhtest::TempDir root("pwh-storage");
  const fs::path nested = root.path() / "a" / "b";
  Storage s(nested);
  EXPECT_TRUE(fs::is_directory(nested));
  // A bare name is taken relative to the data folder, not to the working directory.
  EXPECT_TRUE(s.WriteText("x.json", "1"));
  EXPECT_EQ(Slurp(nested / "x.json"), "1");
}

TEST(Storage, WriteReadExistsDeleteRoundTrip) {
  pwhtest::Harness h;
  Storage& s = Storage::Of(h.rt());
  const std::string path = s.persistentDataPath() + "save.json";
  const std::string text = "{\"Key\": \"한글\", \"n\": 1}\n";
  EXPECT_FALSE(s.Exists(path));
  ASSERT_TRUE(s.WriteText(path, text));
  ASSERT_TRUE(s.WriteText(path, text + text));  // replacing an existing file
  EXPECT_EQ(s.ReadText(path), text + text);
  EXPECT_TRUE(s.Delete(path));
  EXPECT_FALSE(s.Exists(path));
  EXPECT_TRUE(s.Delete(path)) << "a missing file counts as deleted";
  EXPECT_EQ(s.ReadText(path), std::nullopt);
  // Deleting and reading a file that is not there are ordinary outcomes, so neither may log an
  // error.
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
  EXPECT_TRUE(pwhtest::TemporaryFilesIn(h.dataDir()).empty());
}

TEST(Storage, MoveRenamesInsideTheFolderAndNeverReplaces) {
  pwhtest::Harness h;
  Storage& s = Storage::Of(h.rt());
  const std::string folder = s.persistentDataPath();
  ASSERT_TRUE(s.WriteText(folder + "a.json", "A"));
  ASSERT_TRUE(s.WriteText(folder + "b.json", "B"));
  EXPECT_FALSE(s.Move(folder + "a.json", folder + "b.json"));
  EXPECT_EQ(s.ReadText(folder + "b.json"), "B");
  EXPECT_TRUE(s.Move(folder + "a.json", folder + "c.json"));
  EXPECT_EQ(s.ReadText(folder + "c.json"), "A");
  EXPECT_FALSE(s.Exists(folder + "a.json"));
  // The target lies outside the data folder, so the move is refused, and the source has to stay
  // where it was.
  EXPECT_FALSE(s.Move(folder + "c.json", "/tmp/outside.json"));
  EXPECT_TRUE(s.Exists(folder + "c.json"));
}

// A save that dies part-way must leave the previous save whole, whatever stage it dies at.
TEST(Storage, FailedWriteLeavesTheOldFileIntact) {
  struct Case {
    const char* name;
    pwhtest::FaultyWriter::Fault fault;
  };
  const Case cases[] = {
      {"stops after 10 bytes", {.failAfterBytes = 10}},
      {"stops after 0 bytes", {.failAfterBytes = 0}},
      {"crash after 10 bytes leaves the temporary", {.failAfterBytes = 10, .leaveTemporary = true}},
      {"stops before the rename", {.failBeforeRename = true}},
      {"crash before the rename", {.failBeforeRename = true, .leaveTemporary = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pwhtest::Harness h;
    Storage& s = Storage::Of(h.rt());
    const std::string path = s.persistentDataPath() + "Purlwickhopper.json";
    const std::string oldText = "{\"Leaf\": 12, \"GoldLeaf\": 3}";
    ASSERT_TRUE(s.WriteText(path, oldText));

    pwhtest::FaultyWriter::Install(s, c.fault);
    // The new text is longer than 10 bytes, so the 10-byte faults stop in the middle of it, and
    // its content differs from the old text, so even a partly replaced file would show.
    EXPECT_FALSE(s.WriteText(path, "{\"Leaf\": 99999, \"GoldLeaf\": 99999, \"more\": true}"));
    EXPECT_EQ(Slurp(path), oldText);
    EXPECT_TRUE(h.log.Contains("the previous file is kept")) << h.log.All();
    // A plain failure removes its temporary file; a simulated crash has no chance to and leaves
    // exactly one.
    EXPECT_EQ(pwhtest::TemporaryFilesIn(h.dataDir()).size(), c.fault.leaveTemporary ? 1u : 0u);

    // The next save after the fault goes through; the next start clears any leftover temporary file.
    s.SetWriter(nullptr);
    EXPECT_TRUE(s.WriteText(path, "{}"));
    EXPECT_EQ(Slurp(path), "{}");
    // The clean-up happens while the Storage is being built. It must take only temporary files, so
    // the save is read again afterwards.
    Storage restarted(h.dataDir());
    EXPECT_TRUE(pwhtest::TemporaryFilesIn(h.dataDir()).empty());
    EXPECT_EQ(Slurp(path), "{}");
  }
}

TEST(Storage, RefusesPathsOutsideTheDataFolder) {
  pwhtest::Harness h;
  pwhtest::TempDir elsewhere("pwh-outside");
  Storage& s = Storage::Of(h.rt());
  const std::string folder = s.persistentDataPath();
  // The link itself lies inside the data folder, so the text of link/x.json looks harmless; only
  // following the link shows that the path leads out.
  fs::create_symlink(elsewhere.path(), h.dataDir() / "link");

  const std::string refused[] = {
      (elsewhere.path() / "x.json").string(),  // another folder
      folder + "../x.json",                    // climbing out
      folder + "link/x.json",                  // a link that leads out
      folder,                                  // the folder itself
      "",
      std::string("a\0b", 3),
  };
  for (const auto& path : refused) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that a refusal logged for an earlier one cannot satisfy the check
    // below.
    h.log.Clear();
    EXPECT_FALSE(s.WriteText(path, "x"));
    EXPECT_FALSE(s.Delete(path));
    EXPECT_EQ(s.ReadText(path), std::nullopt);
    EXPECT_TRUE(h.log.Contains("refused")) << h.log.All();
  }
  // The return values alone would not reveal a file written in spite of the refusal, so both
  // places outside are checked on disk.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_FALSE(fs::exists(h.dataDir().parent_path() / "x.json"));
}

TEST(Storage, WriteErrorIsLoggedNotThrown) {
  pwhtest::Harness h;
  Storage& s = Storage::Of(h.rt());
  // A folder stands where the file should go: the rename fails.
  fs::create_directories(h.dataDir() / "taken" / "inner");
  EXPECT_FALSE(s.WriteText("taken", "x"));
  EXPECT_TRUE(h.log.Contains("failed")) << h.log.All();
  // Only the data folder itself is created when missing. A missing folder below it makes the write
  // fail, again without a leftover temporary file.
  EXPECT_FALSE(s.WriteText("missing-folder/x.json", "x"));
  EXPECT_TRUE(pwhtest::TemporaryFilesIn(h.dataDir()).empty());
}
