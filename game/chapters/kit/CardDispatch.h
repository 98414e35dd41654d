#pragma once

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A chapter's card routines by the card's enumeration value. An unknown value logs the chapter's
// warning and starts nothing; the undefined card (value 0) logs its own warning when one is given.
template <class Chapter, class Card>
class CardDispatch {
public:
    using CardRoutine = engine::Routine (Chapter::*)();

    CardDispatch(std::initializer_list<std::pair<Card, CardRoutine>> rows,
                 std::string_view unknownWarning, std::string_view undefinedWarning = {})
        : rows_(rows), unknownWarning_(unknownWarning), undefinedWarning_(undefinedWarning) {}

    // Starts the card's routine on the chapter; false for a card the table does not hold.
    bool Dispatch(Chapter& chapter, Card card) const {
        for (const auto& [value, routine] : rows_)
            if (value == card) {
                chapter.StartRoutine((chapter.*routine)());
                return true;
            }
        const bool undefined = card == Card{} && !undefinedWarning_.empty();
        engine::Log::Warning("{} ({})", undefined ? undefinedWarning_ : unknownWarning_,
                             chapter.gameObject().name());
        return false;
    }

private:
    std::vector<std::pair<Card, CardRoutine>> rows_;
    std::string_view unknownWarning_;
    std::string_view undefinedWarning_;
};

}  // namespace game
