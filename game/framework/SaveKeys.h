#pragma once

#include <string>
#include <string_view>

// Every key the game saves through engine::PrefsStore, in one place. The texts are the saved
// data's format: changing one loses the players' saved value. Keys with an index or an
// enumeration member's name appended are small functions.
namespace game::SaveKeys {

// Level flow and clocks (GameLoop)
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view CurrentStage = "CurrentStage";
inline constexpr std::string_view LastInstallVersion = "LastInstallVersion";
inline constexpr std::string_view SavedGameTime = "SavedGameTime";
inline constexpr std::string_view ClickCount = "ClickCount";
// Kept for the player; nothing in the game reads them.
inline constexpr std::string_view PlayerName = "PlayerName";
inline constexpr std::string_view HighScore = "HighScore";

// Currencies and energy (GameLoop)
inline constexpr std::string_view CurrentCoin = "CurrentCoin";
inline constexpr std::string_view CurrentStatPoint = "CurrentStatPoint";
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view Energy = "Energy";

// Settings
inline constexpr std::string_view SoundEnabled = "SoundEnabled";
inline constexpr std::string_view HapticEnabled = "HapticEnabled";
inline constexpr std::string_view Localization = "localization";
inline constexpr std::string_view LastSavedTab = "LastSavedTab";

// Tutorial hints
inline constexpr std::string_view TutorialPassed = "TutorialPassed";

// Economy
inline constexpr std::string_view MaxEnergy = "MaxEnergy";
inline constexpr std::string_view LuckLevel = "LuckLevel";
inline constexpr std::string_view MaxMerge = "MaxMerge";
inline constexpr std::string_view CrowdLevel = "CrowdLevel";
inline constexpr std::string_view CharacterLevel = "CharacterLevel";
inline constexpr std::string_view CharacterExperience = "CharacterExperience";
inline constexpr std::string_view BegLevel = "BegLevel";
// Letters opened since the last change of day.
inline constexpr std::string_view MystLetters_Count = "MystLetters_Count";

// "{object name}TutorialKey": a stat button's hint was used.
inline std::string StatButtonTutorial(std::string_view objectName) {
    return std::string(objectName) + "TutorialKey";
}

// The merge board (cells by index)
inline constexpr std::string_view NumOfAdsWatchedForGrids = "NumOfAdsWatchedForGrids";
inline constexpr std::string_view MoneyCount = "moneyCount";
inline constexpr std::string_view IsMergeBefore = "isMergeBefore";
inline constexpr std::string_view GridNameForMergeSave = "GridNameForMergeSave";
inline constexpr std::string_view AfterMerge = "AfterMerge";
inline std::string MoneyLevelOnGrid(int cell) {
    return "MoneyLevelOnGrid" + std::to_string(cell);
}
inline std::string IsRewardedGrid(int cell) {
    return "IsRewardedGrid" + std::to_string(cell);
}
// A rewarded note waits under its bubble on the cell: dropped when the game restarts.
inline std::string MoneyBubbleOnGrid(int cell) {
    return "MoneyBubbleOnGrid" + std::to_string(cell);
}

// Onboarding milestones: how many of each family were already sent
inline constexpr std::string_view InputEventStatus = "InputEventStatus";
inline constexpr std::string_view MoneySpentEventStatus = "MoneySpentEvents";
inline constexpr std::string_view MergeEventStatus = "MergeEventStatus";
inline constexpr std::string_view MoneyEventStatus = "MoneyEventStatus";
inline constexpr std::string_view TaskEventStatus = "TaskEventStatus";
inline constexpr std::string_view StoryEventStatus = "StoryEventStatus";
inline constexpr std::string_view BeggingBarEventStatus = "BeggingBarEventStatus";
inline constexpr std::string_view PlayTimeEventStatus = "PlayTimeEventStatus";

// Review prompt
inline constexpr std::string_view ActivatedTaskCount = "ActivatedTaskCount";
inline constexpr std::string_view IsReviewPopUpShown = "IsReviewPopUpShown";

// Remote configuration, as last applied
inline constexpr std::string_view EnableAutoClick = "EnableAutoClick";
inline constexpr std::string_view EnableTrophies = "EnableTrophies";
inline constexpr std::string_view EnableMetaHouse = "EnableMetaHouse";
// 1 once the car chapter, or the club chapter, was completed.
inline constexpr std::string_view IsStoryCompletedFixCar = "IsStoryCompleted:FixCar";
inline constexpr std::string_view IsStoryCompletedInTheClub = "IsStoryCompleted:InTheClub";
inline constexpr std::string_view EnableAutoMerge = "EnableAutoMerge";
inline constexpr std::string_view EnableLetter = "EnableLetter";
inline constexpr std::string_view EnableGender = "EnableGender";
inline constexpr std::string_view EnableLowFPS = "EnableLowFPS";
inline constexpr std::string_view EnableGridAds = "EnableGridAds";
inline constexpr std::string_view EnableWallet = "EnableWallet";
inline constexpr std::string_view EnableBedroom = "EnableBedroom";
inline constexpr std::string_view DefaultEnergy = "DefaultEnergy";
inline constexpr std::string_view RequestReviewLevel = "RequestReviewLevel";
inline constexpr std::string_view AdInterval = "AdInterval";
inline constexpr std::string_view EnableAdPanel = "EnableAdPanel";

// Story cards and chapters
inline constexpr std::string_view CardTutorial = "CardTutorial";
inline constexpr std::string_view ActiveCharacterType = "ActiveCharacterType";
inline constexpr std::string_view IsBodyTypeSelected = "IsBodyTypeSelected";
inline constexpr std::string_view LastSelectedCharacter = "LastSelectedCharacter";
// The restaurant: the steak on the table, the hunger bar's amount and each meal's eaten flag.
inline constexpr std::string_view RestaurantIsMeatActive = "Restaurant_IsMeatActive";
inline constexpr std::string_view RestaurantHungerAmount = "RestaurantHungerAmount";
inline std::string RestaurantIsEaten(std::string_view meal) {
    return "Restaurant_IsEaten" + std::string(meal);
}
// The hangover: each repaired scene of the wrecked house, and the one look at the hanging man.
inline constexpr std::string_view HangoverIsHouseCleaned = "Hangover_IsHouseCleaned";
inline constexpr std::string_view HangoverDidCrowdWakeUp = "Hangover_DidCrowdWakeUp";
inline constexpr std::string_view HangoverIsGiraffeHidden = "Hangover_IsGiraffeHidden";
inline constexpr std::string_view HangoverIsCannonShooted = "Hangover_IsCannonShooted";
inline constexpr std::string_view HangoverIsFocusedToCannonGuy = "Hangover_IsFocusedToCannonGuy";
// The street fight: the fight cards bought in this play of the chapter.
inline constexpr std::string_view StoryFightNumAttack = "StoryFight_NumAttack";
// The first space episode: a guardian taken out, by its name.
inline std::string SpaceGuardian(std::string_view name) {
    return "SpaceGuardian_" + std::string(name);
}
// A card's done flag is its task name itself.
inline std::string CardDone(std::string_view taskName) {
    return std::string(taskName);
}
// The card records of slot 1 to 3.
inline std::string MoneySpendCardName(int slot) {
    return "MoneySpendCardName" + std::to_string(slot);
}
inline std::string MoneySpendOnCard(int slot) {
    return "MoneySpendOnCard" + std::to_string(slot);
}
inline std::string CardUnlockedWithRW(int slot) {
    return "CardUnlockedWithRW" + std::to_string(slot);
}
// "Story_Is{card}Bought": the card is the StoryCard member's name.
inline std::string StoryIsBought(std::string_view card) {
    return "Story_Is" + std::string(card) + "Bought";
}

// Meta house
inline constexpr std::string_view WasInMetaHouse = "WasInMetaHouse";
inline constexpr std::string_view EnterMetaHouse = "EnterMetaHouse";
inline constexpr std::string_view ExitMetaHouse = "ExitMetaHouse";
inline constexpr std::string_view LastDayThatPlayerEnteredMetaHouse =
    "LastDayThatPlayerEnteredMetaHouse";
// A station's level: "MetaItemIndex_" and the station type's member name.
inline std::string MetaItemIndex(std::string_view itemType) {
    return "MetaItemIndex_" + std::string(itemType);
}

// "MarketItem{category}{index}": the category is the enumeration member's name.
inline std::string MarketItem(std::string_view category, int index) {
    return "MarketItem" + std::string(category) + std::to_string(index);
}

// Achievements: one achievement's keys are its prefix (empty for the weekly ones), the key's
// name, "_" and its index; the controller's dates; the quest panel's tutorial.
inline std::string AchievementKey(std::string_view prefix, std::string_view name, int index) {
    return std::string(prefix) + std::string(name) + "_" + std::to_string(index);
}
inline constexpr std::string_view LastLogged = "LastLogged";
inline constexpr std::string_view WeekStart = "WeekStart";
inline constexpr std::string_view IsAchievementsTutorialFinished = "IsAchievementsTutorialFinished";

// Energy games: the road-crossing game's difficulty, the cups game's mixing, the drift track
inline constexpr std::string_view IncreaseDiffucultyStep = "IncreaseDiffucultyStep";
inline constexpr std::string_view MiniGameCrossyRoadDifficultyLevel =
    "MiniGameCrossyRoadDifficultyLevel";
inline constexpr std::string_view MaxIndexForCarPrefab = "MaxIndexForCarPrefab";
// A road-crossing hint's own key: the name of its object, then "tutoKey".
inline std::string CrossyTutoKey(std::string_view hintObject) {
    return std::string(hintObject) + "tutoKey";
}
inline constexpr std::string_view MixDurationPrefs = "MixDurationPrefs";
inline constexpr std::string_view MixerCountPrefs = "MixerCountPrefs";
// The drift game's track to play.
inline constexpr std::string_view DriftGameLevelIndexPrefs = "DriftGameLevelIndexPrefs";

// A saved date: three ints under the caller's prefix.
inline std::string DateDay(std::string_view prefix) {
    return std::string(prefix) + "Day";
}
inline std::string DateMonth(std::string_view prefix) {
    return std::string(prefix) + "Month";
}
inline std::string DateYear(std::string_view prefix) {
    return std::string(prefix) + "Year";
}

}  // namespace game::SaveKeys
