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

// Currencies and energy (GameLoop)
inline constexpr std::string_view CurrentCoin = "CurrentCoin";
inline constexpr std::string_view CurrentStatPoint = "CurrentStatPoint";
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view Energy = "Energy";

// Settings
inline constexpr std::string_view SoundEnabled = "SoundEnabled";
inline constexpr std::string_view HapticEnabled = "HapticEnabled";
inline constexpr std::string_view Localization = "localization";

// Economy
inline constexpr std::string_view MaxEnergy = "MaxEnergy";
inline constexpr std::string_view LuckLevel = "LuckLevel";
inline constexpr std::string_view MaxMerge = "MaxMerge";
inline constexpr std::string_view CrowdLevel = "CrowdLevel";
inline constexpr std::string_view CharacterLevel = "CharacterLevel";
inline constexpr std::string_view CharacterExperience = "CharacterExperience";
inline constexpr std::string_view BegLevel = "BegLevel";

// "{object name}TutorialKey": a stat button's hint was used.
inline std::string StatButtonTutorial(std::string_view objectName) {
    return std::string(objectName) + "TutorialKey";
}

// Review prompt
inline constexpr std::string_view ActivatedTaskCount = "ActivatedTaskCount";
inline constexpr std::string_view IsReviewPopUpShown = "IsReviewPopUpShown";

// Remote configuration, as last applied
inline constexpr std::string_view EnableAutoClick = "EnableAutoClick";
inline constexpr std::string_view EnableTrophies = "EnableTrophies";
inline constexpr std::string_view EnableMetaHouse = "EnableMetaHouse";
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

// Meta house
inline constexpr std::string_view WasInMetaHouse = "WasInMetaHouse";
inline constexpr std::string_view EnterMetaHouse = "EnterMetaHouse";
inline constexpr std::string_view ExitMetaHouse = "ExitMetaHouse";

// "MarketItem{category}{index}": the category is the enumeration member's name.
inline std::string MarketItem(std::string_view category, int index) {
    return "MarketItem" + std::string(category) + std::to_string(index);
}

}  // namespace game::SaveKeys
