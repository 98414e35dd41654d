#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace game {

class CardHelper;

// A chapter's saved flags, cleared as its design says: deleted, or kept present with 0.
struct ChapterFlags {
    static void Delete(std::initializer_list<std::string_view> keys);
    static void StoreZero(std::initializer_list<std::string_view> keys);
    // Forgets every card helper's flag in one write.
    static void ClearHelpers(std::span<CardHelper* const> helpers);
    // A card paid just before a stop has its done flag saved but not yet its helper's bought flag
    // (the purchase plays a moment later): on resuming, such a helper is marked bought, in one
    // write. A helper's card is the card whose task is its member's name.
    static void SettleHelpers(std::span<CardHelper* const> helpers);
    // On a chapter's first frame: a fresh chapter (no required card used) forgets every card
    // helper's flag, then each helper shows its saved state at once.
    static void FreshStartHelpers(std::span<CardHelper* const> helpers);
};

}  // namespace game
