#pragma once

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A chapter's card routines by the card's enumeration value. An unknown value logs the chapter's
// warning and starts nothing.
template <class Chapter, class Card>
class CardDispatch {
public:
    using CardRoutine = engine::Routine (Chapter::*)();

    CardDispatch(std::initializer_list<std::pair<Card, CardRoutine>> rows,
                 std::string_view unknownWarning)
        : rows_(rows), unknownWarning_(unknownWarning) {}

    // Starts the card's routine on the chapter; false for a card the table does not hold.
    bool Dispatch(Chapter& chapter, Card card) const {
        for (const auto& [value, routine] : rows_)
            if (value == card) {
                chapter.StartRoutine((chapter.*routine)());
                return true;
            }
        engine::Log::Warning("{} ({})", unknownWarning_, chapter.gameObject().name());
        return false;
    }

private:
    std::vector<std::pair<Card, CardRoutine>> rows_;
    std::string_view unknownWarning_;
};

}  // namespace game
