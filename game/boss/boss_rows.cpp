// The ten boss classes and their five kinds. A copy of a kind (Boss1_1, Boss2_2, ...) differs from the
// first class of its kind only in its stage, which names the boss clear value it writes.

#include "game/boss/boss.h"

namespace {

using F = Boss::Field;

// Every kind's fields start alike: the hit points, its spawn points, the ball, the panel, the notices
// and the looks. Then come its own countdown fields, its texts and the pause.
constexpr Boss::CountedSet kCounted1[] = {{"MissailePosition1_1", 25}};
constexpr Boss::Countdown kCountdowns1[] = {{"BossAttackGage", "BossAttackTime", "보스 공격 ", 3}};
constexpr F kFields1[] = {F::Bosshp,   F::Counted1, F::Ball,       F::Panel1,  F::HeartPlus,
                          F::GoldLeafPlus, F::LeafPlus, F::AlreadyLeafPlus, F::Sprite, F::Sprites,
                          F::Text1,    F::Seconds1, F::Threshold1, F::BossPause};

// On this kind "BossAttackGage" shows the power attack and "BossPowerAttackTime" the aimed attack.
constexpr Boss::CountedSet kCounted2[] = {{"MissailePosition2_1", 25}, {"MissailePosition2_3", 27}};
constexpr Boss::Countdown kCountdowns2[] = {{"BossAttackGage", "BossAttackTime", "파워 공격 ", 5},
                                            {"BossPowerAttackTime", "BossPowerAttackTime", "조준 공격 ", 4}};
constexpr F kFields2[] = {F::Bosshp,     F::Counted1,   F::Counted2,     F::Ball,     F::Panel1,
                          F::HeartPlus,  F::GoldLeafPlus, F::LeafPlus,   F::AlreadyLeafPlus, F::Sprite,
                          F::Sprites,    F::Seconds1,   F::Threshold1,   F::Threshold2, F::Seconds2,
                          F::Text1,      F::Text2,      F::BossPause};

constexpr Boss::CountedSet kCounted3[] = {{"MissailePosition3_2", 26}, {"MissailePosition3_3", 27}};
constexpr Boss::Countdown kCountdowns3[] = {{"BossAttackGage", "BossAttackTime", "조준 공격 ", 5},
                                            {"BossAttackTime1", "BossAttackTime1", "랜덤 위치 공격 ", 8}};
constexpr F kFields3[] = {F::Bosshp,     F::Counted1,   F::Counted2,     F::Ball,     F::Panel1,
                          F::HeartPlus,  F::GoldLeafPlus, F::LeafPlus,   F::AlreadyLeafPlus, F::Sprite,
                          F::Sprites,    F::Seconds1,   F::Seconds2,     F::Threshold1, F::Threshold2,
                          F::Text1,      F::Text2,      F::BossPause};

constexpr Boss::CountedSet kCounted4[] = {{"MissailePosition4_1", 25}, {"MissailePosition4_2", 26}};
constexpr Boss::Countdown kCountdowns4[] = {
    {"BossAttackGage", "BossAttackTime", "조준 공격 + 랜덤 위치 공격 ", 5}};
constexpr F kFields4[] = {F::Bosshp,   F::Counted1,     F::Counted2, F::Ball,     F::Panel1,
                          F::HeartPlus, F::GoldLeafPlus, F::LeafPlus, F::AlreadyLeafPlus, F::Sprite,
                          F::Sprites,  F::Seconds1,     F::Threshold1, F::Text1,  F::BossPause};

constexpr Boss::CountedSet kCounted5[] = {{"MissailePosition5_1", 25}};
constexpr Boss::Countdown kCountdowns5[] = {{"BossAttackGage", "BossAttackTime", "조준 공격 ", 5},
                                            {"BossAttackTime1", "BossAttackTime1", "고정 위치 공격 ", 4},
                                            {"BossAttackTime2", "BossAttackTime2", "랜덤 위치 공격", 8}};
constexpr F kFields5[] = {F::Bosshp,     F::Counted1,   F::Ball,       F::Panel1,     F::HeartPlus,
                          F::GoldLeafPlus, F::LeafPlus, F::AlreadyLeafPlus, F::Sprite, F::Sprites,
                          F::Seconds1,   F::Threshold1, F::Seconds2,   F::Threshold2, F::Seconds3,
                          F::Threshold3, F::Text1,      F::Text2,      F::Text3,      F::BossPause};

constexpr Boss::Kind kBoss1{"Managing1", "Eleven101", kCounted1, kCountdowns1, kFields1, false};
constexpr Boss::Kind kBoss2{"Managing2", "Eleven102", kCounted2, kCountdowns2, kFields2, true};
constexpr Boss::Kind kBoss3{"Managing3", "Eleven103", kCounted3, kCountdowns3, kFields3, false};
constexpr Boss::Kind kBoss4{"Managing4", "Eleven104", kCounted4, kCountdowns4, kFields4, false};
constexpr Boss::Kind kBoss5{"Managing5", "Eleven105", kCounted5, kCountdowns5, kFields5, false};

}  // namespace

// Constant-initialised, so the registration in boss.cpp may read it during static initialisation.
constinit const std::array<Boss::Row, 10> Boss::kRows = {{
    {"Boss1", 1, &kBoss1},
    {"Boss1_1", 2, &kBoss1},
    {"Boss2", 3, &kBoss2},
    {"Boss2_1", 4, &kBoss2},
    {"Boss2_2", 5, &kBoss2},
    {"Boss4", 6, &kBoss4},
    {"Boss4_1", 7, &kBoss4},
    {"Boss3", 8, &kBoss3},
    {"Boss3_1", 9, &kBoss3},
    {"Boss5", 10, &kBoss5},
}};
