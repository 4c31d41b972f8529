/*
 * Loads, holds and writes the game's persistent state behind one lazily created object. The first
 * access to either record reads both files and writes them straight back; later saves write
 * whatever the records hold in memory. A file that was damaged and could not be set aside blocks
 * saving to that file alone. The last-play time takes a separate path through the preference
 * store, encoded on writing and decoded on reading. The catalogues load once, either in Start or
 * at an earlier getter call.
 */
#include "game/core/data_controller.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/preferences.h"
#include "engine/platform/push.h"
#include "engine/platform/storage.h"
#include "engine/platform/ticks.h"
#include "engine/platform/wall_clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "game/core/last_play_time.h"
#include "game/core/save_json.h"
#include "game/play/pause.h"

namespace {

engine::Ref<engine::GameObject> g_container;
engine::Ref<DataController> g_instance;

constexpr const char* kTimeKey = "Time";
// Scenes from this build index on may hold a level pause; the menus stand before it.
constexpr int kFirstLevelBuildIndex = 16;

// When a damaged save was found, for the name it is kept aside under.
std::string Stamp() { return engine::ticks::FileStamp(engine::WallClock::Current().NowLocal()); }

// The fields a load had to leave at their defaults, for one log line.
std::string Summary(const std::vector<std::string>& warnings) {
  constexpr size_t kShown = 3;
  std::string text;
  for (size_t i = 0; i < warnings.size() && i < kShown; ++i) text += (i ? "; " : "") + warnings[i];
  // Five warnings give the first three texts followed by "; and 2 more".
  if (warnings.size() > kShown) text += "; and " + std::to_string(warnings.size() - kShown) + " more";
  return text;
}

// A push token is a credential: only its first characters go to the log.
std::string Shortened(const std::string& token) {
  constexpr size_t kShown = 6;
  // A token of six characters or fewer is masked whole, because its first six characters would be
  // all of it: "abcdef" logs as "******", "abcdefgh" as "abcdef...".
  return token.size() <= kShown ? std::string(token.size(), '*') : token.substr(0, kShown) + "...";
}

}  // namespace

engine::Ref<engine::GameObject> DataController::Container() { return g_container; }

engine::Ref<DataController> DataController::Instance() {
  if (!g_instance) {
    auto& rt = engine::Runtime::Current();
    g_container = rt.CreateObject("DataController");
    rt.DontDestroyOnLoad(g_container);
    g_instance = g_container->AddComponent<DataController>();
  }
  return g_instance;
}

void DataController::Awake() {
  // First write at the next processing of delayed calls, so a caller in this frame still reads the
  // time the previous run stored.
  InvokeRepeating("UpdateLastPlayDate", 0, 3);
}

void DataController::Start() {
  // The flags, not the list sizes, tell whether a getter has already loaded a catalogue; a size
  // test would load an empty one again.
  if (!leafItemsLoaded_) LoadLeafItemData();
  if (!charactersLoaded_) PurchaseCharacterData();
  auto& push = engine::Push::Current();
  engine::Ref<DataController> self = engine::RefTo(*this);
  // The handlers capture a reference that is tested before use, not a bare this, so an event that
  // arrives after the component has gone does nothing.
  tokenSubscription_ = push.tokenReceived.Subscribe([self](const std::string& token) {
    if (self) self->OnTokenReceived(token);
  });
  messageSubscription_ = push.messageReceived.Subscribe([self](const engine::PushMessage& message) {
    if (self) self->OnMessageReceived(message.from);
  });
}

void DataController::OnDestroy() {
  // The runtime may already be gone during shutdown, and then there is no push service to
  // unsubscribe from.
  if (auto* rt = engine::Runtime::TryCurrent()) {
    auto& push = engine::Push::Of(*rt);
    push.tokenReceived.Unsubscribe(tokenSubscription_);
    push.messageReceived.Unsubscribe(messageSubscription_);
  }
}

// ---------------------------------------------------------------------------------------------------
// Save records

GameData& DataController::gameData() {
  // LoadGameData must fill both pointers before SaveGameData runs, because the save goes back
  // through both accessors. With the pointers set they return at once; with either still null they
  // would load and save again without end.
  if (!gameData_) {
    LoadGameData();
    SaveGameData();
  }
  return *gameData_;
}

GameData2& DataController::gameData2() {
  if (!gameData2_) {
    LoadGameData();
    SaveGameData();
  }
  return *gameData2_;
}

std::string DataController::SavePath(const std::string& fileName) const {
  // The data-folder path ends with a separator, so the name lands inside the folder.
  return engine::Storage::Current().persistentDataPath() + fileName;
}

// Has three outcomes. No file, or a clean one, gives a record that may be saved. A readable file
// with bad fields is copied aside and its good fields are used. An unreadable or invalid file is
// moved aside and a default record takes its place. The result is never null, which the accessors
// rely on.
template <class Record>
std::unique_ptr<Record> DataController::LoadRecord(const std::string& fileName, KeptFile& kept) {
  auto& storage = engine::Storage::Current();
  const std::string path = SavePath(fileName);
  auto record = std::make_unique<Record>();
  // Clears the result of an earlier load, so a file that now loads properly can be saved again.
  kept = KeptFile{};
  if (!storage.Exists(path)) {
    engine::Log("Create new");
    return record;
  }
  engine::Log("loaded!");
  // No text means the file exists but could not be read; that case falls through to the damaged
  // branch below.
  auto text = storage.ReadText(path);
  SaveReadResult result;
  if (text) result = ReadSaveJson(*text, *record);
  if (text && result.ok) {
    if (result.warnings.empty()) return record;
    // The record is written back at once with those fields at their defaults: keep the original first.
    // It stays in place as well until that write, so a crash in between loses nothing.
    if (auto aside = storage.KeepAside(path, Stamp(), /*copy=*/true)) {
      engine::LogWarning("save file " + fileName + ": " + Summary(result.warnings) + "; the original is kept as " +
                         *aside);
    } else {
      // Only saving is blocked. The fields that were read are still returned and used for this
      // run.
      kept.damaged = true;
      engine::LogError("save file " + fileName + ": " + Summary(result.warnings) +
                       "; the original could not be kept aside, so it will not be written over this run");
    }
    return record;
  }
  // Keep the player's data: the damaged file goes aside and the record starts from its defaults.
  const std::string why = text ? result.error : std::string("it cannot be read");
  if (auto aside = storage.KeepAside(path, Stamp(), /*copy=*/false)) {
    engine::LogError("save file " + fileName + " is damaged (" + why + "); moved aside to " + *aside +
                     " and started from a new record");
  } else {
    kept.damaged = true;
    engine::LogError("save file " + fileName + " is damaged (" + why +
                     ") and could not be moved aside; it will not be written over this run");
  }
  // A new record is returned instead of the one passed to the reader, so that nothing a failed
  // read may have filled in gets through.
  return std::make_unique<Record>();
}

// Replaces both record objects, so references obtained earlier from gameData() or gameData2()
// dangle afterwards, and changes not yet saved are lost.
void DataController::LoadGameData() {
  gameData_ = LoadRecord<GameData>(gameDataProjectFilePath, firstKept_);
  gameData2_ = LoadRecord<GameData2>(gameDataProjectFilePath2, secondKept_);
}

template <class Record>
void DataController::SaveRecord(const Record& record, const std::string& fileName, KeptFile& kept) {
  // Progress then lives in memory only until the app exits. Each file has its own state, so damage
  // to one does not stop the other from being saved.
  if (kept.damaged) {
    if (!kept.skipLogged) engine::LogWarning("save file " + fileName + " was damaged and kept; not saved over");
    kept.skipLogged = true;
    return;
  }
  engine::Storage::Current().WriteText(SavePath(fileName), WriteSaveJson(record));
}

void DataController::SaveGameData() {
  // Going through the accessors means that a save made before any load reads the files first,
  // instead of writing defaults over them.
  SaveRecord(gameData(), gameDataProjectFilePath, firstKept_);
  SaveRecord(gameData2(), gameDataProjectFilePath2, secondKept_);
}

void DataController::deleteFile() { engine::Storage::Current().Delete(SavePath(gameDataProjectFilePath)); }

// ---------------------------------------------------------------------------------------------------
// Last-play time

void DataController::UpdateLastPlayDate() {
  auto& clock = engine::WallClock::Current();
  int64_t utc = clock.NowUtc();
  // The offset is asked for the same instant that is stored, so the pair still agrees when a zone
  // change falls between two clock readings. Encode subtracts this offset again.
  int64_t offset = clock.UtcOffsetTicksAt(utc);
  engine::Preferences::Current().SetString(kTimeKey, last_play::FormatStored(last_play::Encode(utc + offset, offset)));
}

std::optional<int64_t> DataController::GetLastPlayDate() {
  auto& clock = engine::WallClock::Current();
  auto& prefs = engine::Preferences::Current();
  // With nothing stored, the current time makes the time away come out as about zero. A damaged
  // value gives an empty result instead, so callers can tell the two cases apart.
  if (!prefs.HasKey(kTimeKey)) return clock.NowLocal();
  auto stored = last_play::ParseStored(prefs.GetString(kTimeKey));
  if (!stored) return std::nullopt;
  return last_play::Decode(*stored, [&clock](int64_t utc) { return clock.UtcOffsetTicksAt(utc); });
}

std::optional<int> DataController::TimeAfterLastPlay() {
  auto then = GetLastPlayDate();
  if (!then) return std::nullopt;
  // The result is negative when the device clock has been set back since the last write.
  return last_play::SecondsBetween(*then, engine::WallClock::Current().NowLocal());
}

// ---------------------------------------------------------------------------------------------------
// Catalogues

void DataController::LoadLeafItemData() {
  const char* path = "MetaData/LeafItem";
  auto text = engine::Runtime::Current().resources().LoadText(path);
  if (!text) engine::LogError(std::string("catalogue ") + path + " not found; it is empty");
  leafItemData = text ? ParseLeafItemList(*text, path) : LeafItemListData{};
  // Set even when the resource is missing, so the getter does not search for it and log the error
  // again on every call.
  leafItemsLoaded_ = true;
}

void DataController::PurchaseCharacterData() {
  const char* path = "MetaData/CharacterSelect";
  auto text = engine::Runtime::Current().resources().LoadText(path);
  if (!text) engine::LogError(std::string("catalogue ") + path + " not found; it is empty");
  characterSelectListData = text ? ParseCharacterSelectList(*text, path) : CharacterSelectListData{};
  charactersLoaded_ = true;
}

const LeafItemListData& DataController::GetLeafItemList() {
  if (!leafItemsLoaded_) LoadLeafItemData();
  return leafItemData;
}

const CharacterSelectListData& DataController::GetPurchaseCharacterList() {
  if (!charactersLoaded_) PurchaseCharacterData();
  return characterSelectListData;
}

// ---------------------------------------------------------------------------------------------------
// Back-key window, push messages, app lifecycle

void DataController::BackTime() { StartCoroutine(Backtime()); }

// Calls are not merged, and clearing Back elsewhere does not stop a run in progress. If two runs
// start 0.05 s apart, the first lowers the flag at 0.35 s although the second would have held it
// until 0.40 s.
engine::Routine DataController::Backtime() {
  co_await engine::Seconds(0.1);
  Back = true;
  co_await engine::Seconds(0.25);
  Back = false;
}

void DataController::OnTokenReceived(const std::string& token) {
  engine::Log("Received Registration Token: " + Shortened(token));
}

void DataController::OnMessageReceived(const std::string& sender) {
  engine::Log("Received a new message from: " + sender);
}

void DataController::OnApplicationPause(bool paused) {
  if (paused) {
    bPaused = true;
    // Written now instead of at the next 3-second repeat, because the system may end a background
    // app without any further call.
    UpdateLastPlayDate();
    auto& rt = engine::Runtime::Current();
    // The level is stopped before the save below, so any record change made by Stop is included in
    // it. The instance is tested as well, since the build index alone does not prove that a pause
    // object exists.
    if (rt.activeSceneBuildIndex() >= kFirstLevelBuildIndex && Pause::instance) Pause::instance->Stop();
    SaveGameData();
  } else {
    bPaused = false;
    SaveGameData();
  }
}

engine::Json DataController::DumpGameData() const {
  // Reads the pointer directly, because the accessor would load and write the save files as a side
  // effect of a dump.
  return gameData_ ? SaveJsonValue(*gameData_) : engine::Json();
}

engine::Json DataController::DumpGameData2() const {
  return gameData2_ ? SaveJsonValue(*gameData2_) : engine::Json();
}

void DataController::OnApplicationQuit() {
  UpdateLastPlayDate();
  SaveGameData();
}

PWH_REGISTER(DataController) {
  c.Field("Back", &DataController::Back);
  c.Field("bPaused", &DataController::bPaused);
  c.DumpOnly("gameData", &DataController::DumpGameData);
  c.DumpOnly("gameData2", &DataController::DumpGameData2);
  // InvokeRepeating in Awake refers to this method by the same string, so the two must be renamed
  // together.
  c.Method("UpdateLastPlayDate", &DataController::UpdateLastPlayDate);
  c.Method("SaveGameData", &DataController::SaveGameData);
  c.Method("deleteFile", &DataController::deleteFile);
  c.Method("BackTime", &DataController::BackTime);
  c.Method("Backtime", &DataController::Backtime);
}
