#pragma once

namespace game {

// Who speaks a balloon.
enum class TalkingOwner {
    None = -1,
    Player = 0,
    RestaurantChef = 1,
    ClubBodyguard = 2,
    ClubGirl = 3,
    Gangster = 4,
    LandladyGirl = 5,
    CannonGuy = 6,
    Landlord = 7,
    MysteriousMan = 8,
    Alien1 = 9,
    Alien2 = 10,
};

}  // namespace game
