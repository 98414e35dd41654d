/*
 * Lists the sounds that code can name, each with an explicit number from 0 to 30 without gaps, so
 * reordering the lines does not change a value.
 */
#pragma once

namespace game {

// The game's named sounds.
enum class SoundName {
    DragMoneyBegin = 0,
    DragMoneyEnd = 1,
    MoneyThrowToGrid = 2,
    MoneyDropOnGrid = 3,
    MoneyMerge = 4,
    MoneySpawnedAfterMerge = 5,
    MoneySpendOnCard = 6,
    CardCompleted = 7,
    CardSpawned = 8,
    CardUnlocked = 9,
    TapForMoney = 10,
    ChangeAfterMoneySpend = 11,
    LevelUpSound = 12,
    FaceSadSoft = 13,
    FaceSadMiddle = 14,
    FaceSadHard = 15,
    FaceConfusedSoft = 16,
    FaceConfusedMiddle = 17,
    FaceConfusedHard = 18,
    FaceAngrySoft = 19,
    FaceAngryMiddle = 20,
    FaceAngryHard = 21,
    // Happy has no Middle: its Hard is Soft + 1, against Soft + 2 in the other face groups.
    FaceHappySoft = 22,
    FaceHappyHard = 23,
    FireTheCannon = 24,
    HangoverHiHatRinged = 25,
    Footstep = 26,
    Sizzle = 27,
    UmbrellaOpened = 28,
    CampfireStart = 29,
    PaperCrumbling = 30,
};

}  // namespace game
