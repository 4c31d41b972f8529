/*
 * Fixes at compile time what each stage's select screen reads and shows. A panel design joins a
 * list of objects with the steps for opening, closing and, where there is a second page, going on
 * to it; the steps run in the order written. The rows point at these designs, and some stages
 * share one, so a change to a shared design reaches all of them.
 */
#include "game/select/stage_screens.h"

#include <array>

namespace {

using O = InformObject;
using K = PanelStep::Kind;
constexpr SaveRecord kFirst = SaveRecord::First;
constexpr SaveRecord kSecond = SaveRecord::Second;

// Stage 1: a picture and its close button.
constexpr std::array kStage1Fields = {O::InformPanel, O::InformDown, O::InformUp1};
// The panel is switched on before its contents, and the close list switches them off in the
// reverse order.
constexpr std::array<PanelStep, 5> kStage1Open = {{{K::Click},
                                                   {K::HideBanner},
                                                   {K::Show, O::InformPanel},
                                                   {K::Show, O::InformUp1},
                                                   {K::Show, O::InformDown}}};
constexpr std::array<PanelStep, 5> kStage1Close = {{{K::BackClick},
                                                    {K::ShowBanner},
                                                    {K::Hide, O::InformDown},
                                                    {K::Hide, O::InformUp1},
                                                    {K::Hide, O::InformPanel}}};
// The close handler is registered under exactly this text, here with a small d. The empty last
// list means that InformNext is not registered for this stage.
constexpr InformPanelDesign kStage1Panel{kStage1Fields, kStage1Open, "Informdown", kStage1Close, {}};

// Stage 3: the same with the banner step first.
constexpr std::array kStage3Fields = {O::InformPanel, O::Inform1, O::InformDown};
// The picture here is Inform1, not InformUp1. They are separate enumerators with separate slots in
// the manager's object array, so one cannot stand in for the other.
constexpr std::array<PanelStep, 5> kStage3Open = {{{K::HideBanner},
                                                   {K::Click},
                                                   {K::Show, O::InformPanel},
                                                   {K::Show, O::Inform1},
                                                   {K::Show, O::InformDown}}};
constexpr std::array<PanelStep, 5> kStage3Close = {{{K::ShowBanner},
                                                    {K::BackClick},
                                                    {K::Hide, O::InformDown},
                                                    {K::Hide, O::Inform1},
                                                    {K::Hide, O::InformPanel}}};
constexpr InformPanelDesign kStage3Panel{kStage3Fields, kStage3Open, "Informdown", kStage3Close, {}};

// Stage 6: two pages; the close button appears with the second.
constexpr std::array kStage6Fields = {O::InformPanel, O::InformDown, O::Informnext, O::InformUp1, O::InformUp2};
// This list does not touch InformUp2 and InformDown. The first page looks right only if both are
// already hidden, as the close list leaves them.
constexpr std::array<PanelStep, 5> kStage6Open = {{{K::Click},
                                                   {K::HideBanner},
                                                   {K::Show, O::InformPanel},
                                                   {K::Show, O::InformUp1},
                                                   {K::Show, O::Informnext}}};
// Swaps the pages while InformPanel stays up: the first page's picture and its next button go,
// then the second picture and the close button come.
constexpr std::array<PanelStep, 5> kStage6Next = {{{K::Click},
                                                   {K::Hide, O::Informnext},
                                                   {K::Hide, O::InformUp1},
                                                   {K::Show, O::InformUp2},
                                                   {K::Show, O::InformDown}}};
// Hides only what the second page shows. InformUp1 and Informnext were hidden by the next list; a
// close without that step would leave both switched on for the next opening.
constexpr std::array<PanelStep, 5> kStage6Close = {{{K::BackClick},
                                                    {K::ShowBanner},
                                                    {K::Hide, O::InformDown},
                                                    {K::Hide, O::InformUp2},
                                                    {K::Hide, O::InformPanel}}};
// The one design with a filled next list, which is what makes the manager register InformNext.
constexpr InformPanelDesign kStage6Panel{kStage6Fields, kStage6Open, "Informdown", kStage6Close, kStage6Next};

// Stages 8, 10 and 13 to 20: the panel alone.
constexpr std::array kPanelOnlyFields = {O::InformPanel};
// Only InformPanel is switched here, so whatever lies inside it needs no field and no step of its
// own.
constexpr std::array<PanelStep, 3> kPanelOnlyOpen = {{{K::HideBanner}, {K::Click}, {K::Show, O::InformPanel}}};
constexpr std::array<PanelStep, 3> kPanelOnlyClose = {{{K::ShowBanner}, {K::BackClick}, {K::Hide, O::InformPanel}}};
// The handler's name has a capital D here, unlike in the designs above. Ten rows of the table
// share this design.
constexpr InformPanelDesign kPanelOnly{kPanelOnlyFields, kPanelOnlyOpen, "InformDown", kPanelOnlyClose, {}};

// The columns of the table go together: a kNone row names no visit flag and has no panel, a
// kCounted row names a flag but has no panel, and a kPanel row has both. A kPanel row with a null
// panel would raise its flag and show nothing.
constexpr FirstVisit kNone = FirstVisit::None;
constexpr FirstVisit kCounted = FirstVisit::Counted;
// In the table below, the gate value of stages 2 to 13 is the stage number plus 3: stage 2 wants 5
// and stage 13 wants 16.
constexpr FirstVisit kPanel = FirstVisit::Panel;

// stage, class, level record, gate, first visit, panel, panel fields before the buttons
constexpr std::array<StageScreen, kStages> kScreens = {{
    {1, "Stage1StartManager", kFirst, {}, 0, kPanel, {kFirst, "Stage1"}, &kStage1Panel, false},
    {2, "Stage2StartManager", kFirst, {kFirst, "Clear1_Boss"}, 5, kNone, {}, nullptr, false},
    {3, "Stage3StartManager", kFirst, {kFirst, "Clear2_Boss"}, 6, kPanel, {kFirst, "Stage3"}, &kStage3Panel, true},
    {4, "Stage4StartManager", kFirst, {kFirst, "Clear3_Boss"}, 7, kNone, {}, nullptr, false},
    {5, "Stage5StartManager", kFirst, {kFirst, "Clear4_Boss"}, 8, kNone, {}, nullptr, false},
    {6, "Stage6StartManager", kSecond, {kFirst, "Clear5_Boss"}, 9, kPanel, {kSecond, "Stage6"}, &kStage6Panel, true},
    {7, "Stage7StartManager", kSecond, {kSecond, "Clear6_Boss"}, 10, kNone, {}, nullptr, false},
    {8, "Stage8StartManager", kSecond, {kSecond, "Clear7_Boss"}, 11, kPanel, {kSecond, "Stage8"}, &kPanelOnly, true},
    {9, "Stage9StartManager", kSecond, {kSecond, "Clear8_Boss"}, 12, kNone, {}, nullptr, false},
    {10, "Stage10StartManager", kSecond, {kSecond, "Clear9_Boss"}, 13, kPanel, {kSecond, "Stage10"}, &kPanelOnly, true},
    {11, "Stage11StartManager", kSecond, {kSecond, "Clear10_Boss"}, 14, kCounted, {kSecond, "Stage11"}, nullptr, false},
    {12, "Stage12StartManager", kSecond, {kSecond, "Clear11_Boss"}, 15, kCounted, {kSecond, "Stage12"}, nullptr, false},
    {13, "Stage13StartManager", kSecond, {kSecond, "Clear12_Boss"}, 16, kPanel, {kSecond, "Stage13"}, &kPanelOnly, false},
    // From stage 14 on the gate compares with 1, not with the stage before's boss value.
    {14, "Stage14StartManager", kSecond, {kSecond, "Clear13_Boss"}, 1, kPanel, {kSecond, "Stage14"}, &kPanelOnly, false},
    {15, "Stage15StartManager", kSecond, {kSecond, "Clear14_Boss"}, 1, kPanel, {kSecond, "Stage15"}, &kPanelOnly, false},
    {16, "Stage16StartManager", kSecond, {kSecond, "Clear15_Boss"}, 1, kPanel, {kSecond, "Stage16"}, &kPanelOnly, false},
    {17, "Stage17StartManager", kSecond, {kSecond, "Clear16_Boss"}, 1, kPanel, {kSecond, "Stage17"}, &kPanelOnly, false},
    {18, "Stage18StartManager", kSecond, {kSecond, "Clear17_Boss"}, 1, kPanel, {kSecond, "Stage18"}, &kPanelOnly, false},
    {19, "Stage19StartManager", kSecond, {kSecond, "Clear18_Boss"}, 1, kPanel, {kSecond, "Stage19"}, &kPanelOnly, false},
    {20, "Stage20StartManager", kSecond, {kSecond, "Clear19_Boss"}, 1, kPanel, {kSecond, "Stage20"}, &kPanelOnly, false},
}};

// Indexed by the enumerator's value, so the names must stand in the order of InformObject: Inform1
// has the value 3 and is the fourth name. The manager also registers its fields under these names.
constexpr std::array<std::string_view, kInformObjects> kInformNames = {"InformPanel", "InformDown", "InformUp1",
                                                                       "Inform1",     "Informnext", "InformUp2"};

}  // namespace

// The index is not checked. A new enumerator needs kInformObjects raised and a name added at the
// matching place; with the count raised alone, its name would come back empty.
std::string_view InformObjectName(InformObject object) { return kInformNames[static_cast<size_t>(object)]; }

// The span views the constant table, so its rows stay valid as long as the program runs.
std::span<const StageScreen> StageScreens() { return kScreens; }
