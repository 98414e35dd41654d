/*
 * Enter steps for the activities that carry a scene value or a fixed card: each raises its own
 * event, then the base step raises StoryActivityBegin. FightActivity goes through
 * GeneralStoryActivity, so its animator event comes before the card event.
 */
#include "game/story/StoryActivities.h"

namespace game {

void InRestaurantStoryActivity::OnEnter(bool isRequired, float delay) {
    Events::InvokeEvent(EventName::StoryInRestaurantCardCompleted, _cardType);
    StoryActivityBase::OnEnter(isRequired, delay);
}

void OrderMealStoryActivity::OnEnter(bool isRequired, float delay) {
    Events::InvokeEvent(EventName::StoryInRestaurantCardCompleted, RestaurantCard::OrderMeat);
    StoryActivityBase::OnEnter(isRequired, delay);
}

void GeneralStoryActivity::OnEnter(bool isRequired, float delay) {
    Events::InvokeEvent(EventName::StoryCardBought, _cardType);
    StoryActivityBase::OnEnter(isRequired, delay);
}

void FightActivity::OnEnter(bool isRequired, float delay) {
    Events::InvokeEvent(EventName::CustomAnimatorState, animationState);
    GeneralStoryActivity::OnEnter(isRequired, delay);
}

// Raises neither the card event nor StoryActivityBegin, so a restore isn't taken for a purchase.
void FightActivity::ImmediateEffect() {
    Events::InvokeEvent(EventName::CustomAnimatorStateImmediate, animationState);
}

void HangoverStoryActivity::OnEnter(bool isRequired, float delay) {
    // The payload is a HangoverCard here, not a StoryCard.
    Events::InvokeEvent(EventName::StoryCardBought, _cardType);
    StoryActivityBase::OnEnter(isRequired, delay);
}

}  // namespace game
