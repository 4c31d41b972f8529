#pragma once
// DataController: the one owner of the game's persistent state. It holds both save records and writes
// them to their files, records the last-play time in the preference store every 3 seconds, loads the two
// catalogues, keeps the main screen's back-key window flag, logs push messages, and saves when the app
// goes to the background, comes back and quits.
//
// It is in no scene: the first call of Instance() creates an object named "DataController" for it, kept
// across scene loads for the rest of the run.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/platform/event.h"
#include "engine/scene/field_codec.h"
#include "game/core/catalogues.h"
#include "game/core/game_data.h"

class DataController : public engine::Behaviour {
 public:
  static engine::Ref<engine::GameObject> Container();
  // The live controller, made on first use. Never empty.
  static engine::Ref<DataController> Instance();

  LeafItemListData leafItemData;
  CharacterSelectListData characterSelectListData;
  bool Back = false;
  std::string gameDataProjectFilePath = "Purlwickhopper.json";
  std::string gameDataProjectFilePath2 = "Purlwickhopper2.json";
  bool bPaused = false;

  // The records, loaded (and at once written back) by the first access of either.
  GameData& gameData();
  GameData2& gameData2();

  void LoadGameData();
  // Writes both records whole, each atomically.
  void SaveGameData();
  // Deletes the first save file only; the held records stay, so the next save writes it again.
  void deleteFile();

  // Whole seconds since the stored last-play time; empty when the stored value is damaged.
  std::optional<int> TimeAfterLastPlay();
  // The stored last-play time as local ticks (now when nothing is stored); empty when damaged.
  std::optional<int64_t> GetLastPlayDate();
  void UpdateLastPlayDate();

  const LeafItemListData& GetLeafItemList();
  const CharacterSelectListData& GetPurchaseCharacterList();
  void LoadLeafItemData();
  void PurchaseCharacterData();

  // The main screen's back-key window: Back is true from 0.1 s to 0.35 s after the start.
  void BackTime();
  engine::Routine Backtime();

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender);

  void Awake() override;
  void Start() override;
  // The held records as JSON, for the runner's dumps (null before the first access).
  engine::Json DumpGameData() const;
  engine::Json DumpGameData2() const;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  std::string SavePath(const std::string& fileName) const;
  // A damaged save file that could not be moved aside is never written over this run.
  struct KeptFile {
    bool damaged = false;
    bool skipLogged = false;  // the first skipped save says so; later ones are quiet
  };
  template <class Record>
  std::unique_ptr<Record> LoadRecord(const std::string& fileName, KeptFile& kept);
  template <class Record>
  void SaveRecord(const Record& record, const std::string& fileName, KeptFile& kept);

  std::unique_ptr<GameData2> gameData2_;
  std::unique_ptr<GameData> gameData_;
  bool leafItemsLoaded_ = false;
  bool charactersLoaded_ = false;
  KeptFile firstKept_;
  KeptFile secondKept_;
  engine::Subscription tokenSubscription_ = 0;
  engine::Subscription messageSubscription_ = 0;
};
