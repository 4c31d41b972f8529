/*
 * Keeps the character table as constants and answers every lookup from it, so nothing here is
 * built or changed at run time. A row holds no flag values, only pointers to members; a flag meets
 * the live save records when Get asks the data controller for them and In applies the pointer.
 * IsOne and IsZero read through Get on each call, so they see the current value. The lookups hand
 * out pointers into the table itself, which stay valid for the whole run.
 */
#include "game/shop/roster.h"

#include "game/core/data_controller.h"

namespace roster {
namespace {

// In1 and In2 fill one side of a SaveFlag and leave the other null, which is how In later tells
// the records apart. Row 13 uses In2(&G2::Char13), so its owned flag resolves to Char13 in the
// second record.
constexpr SaveFlag In1(int32_t GameData::*field) { return {field, nullptr}; }
constexpr SaveFlag In2(int32_t GameData2::*field) { return {nullptr, field}; }
constexpr SaveFlag kNone{};

using G = GameData;
using G2 = GameData2;

// The pictures and descriptions of characters 6, 8, 9 and 10 break the "n + 1" / "n" pattern on
// purpose: that is how the art was numbered.
constexpr std::array<Character, kCount> kRoster = {{
    {0, "FreeSkin", In1(&G::FreeChar), In1(&G::SelectFreeChar), kNone, "Prefabs/ball1", "", "Character/(1)",
     "Description/Char0"},
    {1, "OneSkin", In1(&G::oneChar), In1(&G::SelectoneChar), In1(&G::Test1Char), "Prefabs/ball2", "Prefabs/Test1",
     "Character/(2)", "Description/Char1"},
    {2, "TwoSkin", In1(&G::twoChar), In1(&G::SelecttwoChar), In1(&G::Test2Char), "Prefabs/ball3", "Prefabs/Test2",
     "Character/(3)", "Description/Char2"},
    {3, "ThreeSkin", In1(&G::threeChar), In1(&G::SelectthreeChar), In1(&G::Test3Char), "Prefabs/ball4",
     "Prefabs/Test3", "Character/(4)", "Description/Char3"},
    {4, "FourSkin", In1(&G::fourChar), In1(&G::SelectfourChar), In1(&G::Test4Char), "Prefabs/ball5",
     "Prefabs/Test4", "Character/(5)", "Description/Char4"},
    {5, "FiveSkin", In1(&G::fiveChar), In1(&G::SelectfiveChar), In1(&G::Test5Char), "Prefabs/ball6",
     "Prefabs/Test5", "Character/(6)", "Description/Char5"},
    {6, "SixSkin", In1(&G::SixChar), In1(&G::SelectSixChar), In1(&G::Test6Char), "Prefabs/ball7", "Prefabs/Test6",
     "Character/(9)", "Description/Char8"},
    {7, "SevenSkin", In1(&G::SevenChar), In1(&G::SelectSevenChar), In1(&G::Test7Char), "Prefabs/ball8",
     "Prefabs/Test7", "Character/(8)", "Description/Char7"},
    {8, "EightSkin", In1(&G::EightChar), In1(&G::SelectEightChar), In1(&G::Test8Char), "Prefabs/ball9",
     "Prefabs/Test8", "Character/(7)", "Description/Char6"},
    {9, "NineSkin", In1(&G::NineChar), In1(&G::SelectNineChar), In1(&G::Test9Char), "Prefabs/ball10",
     "Prefabs/Test9", "Character/(11)", "Description/Char9"},
    {10, "TenSkin", In1(&G::TenChar), In1(&G::SelectTenChar), In1(&G::Test10Char), "Prefabs/ball11",
     "Prefabs/Test10", "Character/(10)", "Description/Char10"},
    {11, "ElevenSkin", In1(&G::ElevenChar), In1(&G::SelectElevenChar), In1(&G::Test11Char), "Prefabs/ball12",
     "Prefabs/Test11", "Character/(12)", "Description/Char11"},
    {12, "TwelveSkin", In1(&G::TwelveChar), In1(&G::SelectTwelveChar), In1(&G::Test12Char), "Prefabs/ball13",
     "Prefabs/Test12", "Character/(13)", "Description/Char12"},
    {13, "13Skin", In2(&G2::Char13), In2(&G2::Select13Char), In2(&G2::Test13Char), "Prefabs/ball14",
     "Prefabs/Test13", "Character/(14)", "Description/Char13"},
    {14, "14Skin", In2(&G2::Char14), In2(&G2::Select14Char), In2(&G2::Test14Char), "Prefabs/ball15",
     "Prefabs/Test14", "Character/(15)", "Description/Char14"},
    {15, "15Skin", In2(&G2::Char15), In2(&G2::Select15Char), In2(&G2::Test15Char), "Prefabs/ball16",
     "Prefabs/Test15", "Character/(16)", "Description/Char15"},
    {16, "16Skin", In2(&G2::Char16), In2(&G2::Select16Char), In2(&G2::Test16Char), "Prefabs/ball17",
     "Prefabs/Test16", "Character/(17)", "Description/Char16"},
    {17, "17Skin", In2(&G2::Char17), In2(&G2::Select17Char), In2(&G2::Test17Char), "Prefabs/ball18",
     "Prefabs/Test17", "Character/(18)", "Description/Char17"},
}};

}  // namespace

// The result points into the record passed in, so writing through it changes that record, and it
// lives no longer than the record does.
int32_t* SaveFlag::In(GameData& record, GameData2& record2) const {
  if (first) return &(record.*first);
  if (second) return &(record2.*second);
  return nullptr;
}

int32_t* SaveFlag::Get() const {
  // A character without this flag is answered before the data controller is touched.
  if (!exists()) return nullptr;
  auto data = DataController::Instance();
  return In(data->gameData(), data->gameData2());
}

bool SaveFlag::IsOne() const {
  const int32_t* flag = Get();
  return flag && *flag == 1;
}

// Not the opposite of IsOne: a value of 2 and a flag that does not exist fail both tests. A caller
// that writes !IsZero() therefore counts such a 2 as set.
bool SaveFlag::IsZero() const {
  const int32_t* flag = Get();
  return flag && *flag == 0;
}

std::span<const Character, kCount> All() { return kRoster; }

const Character* BySkin(std::string_view skin) {
  for (const Character& c : kRoster) {
    if (c.skin == skin) return &c;
  }
  return nullptr;
}

// Indexes straight into the table, so row n must stay at position n and carry number n. 17 gives
// the last row; -1 and 18 give null.
const Character* ByNumber(int number) { return number >= 0 && number < kCount ? &kRoster[number] : nullptr; }

const Character* FirstSet(SaveFlag Character::*kind) {
  for (const Character& c : kRoster) {
    // `kind` picks one of the row's flags, such as &Character::selected. Rows are tried from 0 up,
    // so if characters 3 and 7 both hold 1, row 3 is returned.
    if ((c.*kind).IsOne()) return &c;
  }
  return nullptr;
}

}  // namespace roster
