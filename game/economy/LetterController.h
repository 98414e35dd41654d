#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace game {

// Decides when a passer-by may throw a letter, picks the text of the letter being opened and
// opens the letter the player taps.
class LetterController : public ScriptBase {
public:
    // Scene values
    std::vector<std::string> _letterTexts{"Hello, don't be afraid! I am your friend.",
                                          "Don't worry, I've got your back!",
                                          "We're getting close, could meet soon!"};
    bool HasLetter = false;
    engine::LayerMask _gridCamera = 1 << 9;  // the layers the tap ray tests

    // Seconds after a letter was taken before it is offered again, unless one landed.
    static constexpr float kOfferAgainDelay = 10.0f;
    // The key of a letter text is this and a number: the day's letters from 1, a letter drawn at
    // random (and the only one of a controller without texts) from 0.
    static constexpr const char* kTextKey = "letter";

    static LetterController* Instance();
    // Letters opened since the last change of day ("MystLetters_Count").
    static int NumOfLettersOpened();
    static void SetNumOfLettersOpened(int count);

    // A passer-by has taken the letter.
    void OnLetterSelectedToThrow();
    // The message of the letter being opened: the day's letters in order, then random ones.
    std::string LetterText() const;
    bool IsAnyLetterSpawnedOnGrid() const { return _isAnyLetterSpawnedOnGrid; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void TouchBegin(int finger);
    void MoneyThrowedToBoard(const Payload& payload);
    void DayChanged();
    engine::Routine OfferAgain();

    engine::Ref<engine::Camera> _mainCamera;
    bool _isAnyLetterSpawnedOnGrid = false;
};

}  // namespace game
