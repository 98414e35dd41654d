/*
 * Copies remote configuration values into saved preferences and serves the game from those copies.
 * The kRows table ties each remote key to its stored key, kind, default and range, and the
 * getters, setters and ApplyRemoteConfig all work from it. On start, the one instance that claims
 * the run polls until the remote values are ready, applies them and raises ConfigFetched.
 * EnableAutoTap also has a cached copy in the run's state, which must be updated along with the
 * store.
 */
#include "game/services/QVRemoteConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/economy/Stats.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/services/OnePerRun.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace game {
namespace {

// A Flag is stored as 0 or 1 and parsed as a truth word; an Int is parsed as a number and checked
// against its row's range.
enum class Kind { Flag, Int };

// The two keys can differ: EnableAutoTap is stored under EnableAutoClick, and RateUsReqCard under
// RequestReviewLevel. Code should therefore look up the row instead of using a remote key on the
// store.
struct Row {
    std::string_view remoteKey;
    std::string_view storedKey;
    Kind kind;
    int defaultValue;
    // The values the game can use; a remote value outside them is refused.
    int least = std::numeric_limits<int>::min();
    int most = std::numeric_limits<int>::max();
};

// In the order ApplyRemoteConfig processes them.
constexpr std::array<Row, 14> kRows{{
    {"EnableAutoTap", SaveKeys::EnableAutoClick, Kind::Flag, 1},
    {"EnableTrophies", SaveKeys::EnableTrophies, Kind::Flag, 1},
    {"EnableMetaHouse", SaveKeys::EnableMetaHouse, Kind::Flag, 1},
    {"EnableAutoMerge", SaveKeys::EnableAutoMerge, Kind::Flag, 1},
    {"EnableLetter", SaveKeys::EnableLetter, Kind::Flag, 1},
    {"EnableGender", SaveKeys::EnableGender, Kind::Flag, 0},
    {"EnableLowFPS", SaveKeys::EnableLowFPS, Kind::Flag, 1},
    {"EnableGridAds", SaveKeys::EnableGridAds, Kind::Flag, 0},
    {"EnableWallet", SaveKeys::EnableWallet, Kind::Flag, 1},
    {"EnableBedroom", SaveKeys::EnableBedroom, Kind::Flag, 0},
    {"DefaultEnergy", SaveKeys::DefaultEnergy, Kind::Int, 10, 0, 1000},
    {"RateUsReqCard", SaveKeys::RequestReviewLevel, Kind::Int, 2147483647},
    {"AdInterval", SaveKeys::AdInterval, Kind::Int, 30},
    {"EnableAdPanel", SaveKeys::EnableAdPanel, Kind::Flag, 1},
}};

// The key must be one of the table's remote keys, as there is no fallback row. A new getter or
// setter needs its row first.
const Row& RowOf(std::string_view remoteKey) {
    return *std::find_if(kRows.begin(), kRows.end(),
                         [&](const Row& r) { return r.remoteKey == remoteKey; });
}

int Stored(std::string_view remoteKey) {
    const Row& row = RowOf(remoteKey);
    return engine::PrefsStore::GetIntIn(row.storedKey, row.defaultValue, row.least, row.most);
}
bool StoredFlag(std::string_view remoteKey) {
    // Only a stored 1 counts as true; other numbers read as false.
    return Stored(remoteKey) == 1;
}
void Store(std::string_view remoteKey, int value) {
    engine::PrefsStore::SetInt(RowOf(remoteKey).storedKey, value);
}
void StoreFlag(std::string_view remoteKey, bool value) {
    Store(remoteKey, value ? 1 : 0);
}

// The run's own state.
struct RemoteConfigState {
    bool isConstructed = false;
    bool EnableAutoTap = true;
};

RemoteConfigState& State() {
    return PerRun<RemoteConfigState>();
}

// Callers take an empty text to mean that there is no remote value and keep what they have.
std::string RemoteText(std::string_view key) {
    return engine::AnalyticsService::Current().GetRemoteConfigsValueAsString(key);
}

bool IsSpace(char c) {
    // The cast is needed because std::isspace is undefined for negative char values, which
    // non-ASCII text can contain.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A decimal 32-bit integer with optional surrounding white space and a leading sign; 0, with a
// warning naming the key, otherwise (a silent 0 would switch energy off unseen).
int ParseInt(std::string_view key, std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so "+25" is cut to "25" and gives 25. The
    // plus in "+-5" is left in place so that the text fails to parse instead of passing as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12abc" stops early and 3000000000 overflows, so both give
    // 0.
    if (error == std::errc() && end == text.data() + text.size()) return value;
    engine::Log::Warning(
        "QVRemoteConfig: remote value '{}' is not a 32-bit integer; it counts as 0", key);
    return 0;
}

bool IsTrue(std::string_view text) {
    constexpr std::string_view kTrue = "TRUE";
    // Compares the full length, ignoring case: "true" and "True" match, while "1", "yes" or "TRUE
    // " with a trailing space do not.
    return std::equal(text.begin(), text.end(), kTrue.begin(), kTrue.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

bool& QVRemoteConfig::isConstructed() {
    return State().isConstructed;
}
// Writing through this reference changes only the run's cached copy; Set_EnableAutoTap changes the
// stored flag as well.
bool& QVRemoteConfig::EnableAutoTap() {
    return State().EnableAutoTap;
}

int QVRemoteConfig::AdInterval() {
    return Stored("AdInterval");
}
void QVRemoteConfig::SetAdInterval(int value) {
    Store("AdInterval", value);
}
int QVRemoteConfig::RateUsReqCard() {
    return Stored("RateUsReqCard");
}
void QVRemoteConfig::SetRateUsReqCard(int value) {
    Store("RateUsReqCard", value);
}
bool QVRemoteConfig::_EnableAutoTap() {
    return StoredFlag("EnableAutoTap");
}
void QVRemoteConfig::Set_EnableAutoTap(bool value) {
    StoreFlag("EnableAutoTap", value);
    State().EnableAutoTap = value;
}
bool QVRemoteConfig::EnableAutoMerge() {
    return StoredFlag("EnableAutoMerge");
}
void QVRemoteConfig::SetEnableAutoMerge(bool value) {
    StoreFlag("EnableAutoMerge", value);
}
bool QVRemoteConfig::EnableTrophies() {
    return StoredFlag("EnableTrophies");
}
void QVRemoteConfig::SetEnableTrophies(bool value) {
    StoreFlag("EnableTrophies", value);
}
bool QVRemoteConfig::EnableMetaHouse() {
    return StoredFlag("EnableMetaHouse");
}
void QVRemoteConfig::SetEnableMetaHouse(bool value) {
    StoreFlag("EnableMetaHouse", value);
}
bool QVRemoteConfig::EnableLetter() {
    return StoredFlag("EnableLetter");
}
void QVRemoteConfig::SetEnableLetter(bool value) {
    StoreFlag("EnableLetter", value);
}
bool QVRemoteConfig::EnableGender() {
    return StoredFlag("EnableGender");
}
void QVRemoteConfig::SetEnableGender(bool value) {
    StoreFlag("EnableGender", value);
}
bool QVRemoteConfig::EnableAdPanel() {
    return StoredFlag("EnableAdPanel");
}
void QVRemoteConfig::SetEnableAdPanel(bool value) {
    StoreFlag("EnableAdPanel", value);
}
bool QVRemoteConfig::EnableLowFPS() {
    return StoredFlag("EnableLowFPS");
}
void QVRemoteConfig::SetEnableLowFPS(bool value) {
    StoreFlag("EnableLowFPS", value);
}
bool QVRemoteConfig::EnableGridAds() {
    return StoredFlag("EnableGridAds");
}
void QVRemoteConfig::SetEnableGridAds(bool value) {
    StoreFlag("EnableGridAds", value);
}
bool QVRemoteConfig::EnableWallet() {
    return StoredFlag("EnableWallet");
}
void QVRemoteConfig::SetEnableWallet(bool value) {
    StoreFlag("EnableWallet", value);
}
bool QVRemoteConfig::EnableBedroom() {
    return StoredFlag("EnableBedroom");
}
void QVRemoteConfig::SetEnableBedroom(bool value) {
    StoreFlag("EnableBedroom", value);
}
int QVRemoteConfig::DefaultEnergy() {
    return Stored("DefaultEnergy");
}
void QVRemoteConfig::SetDefaultEnergy(int value) {
    Store("DefaultEnergy", value);
}
int QVRemoteConfig::UsableUserEnergy() {
    // A default energy of 10 and a Stats value of 5 give 15.
    return engine::AddSaturated(DefaultEnergy(), Stats::MaxEnergyValue());
}
bool QVRemoteConfig::EnergyEnabled() {
    // A DefaultEnergy of 0, the lowest value its row allows, turns energy off.
    return DefaultEnergy() > 0;
}

bool QVRemoteConfig::GetBoolValue(std::string_view key, bool currentValue) {
    const std::string text = RemoteText(key);
    // A non-empty text other than "true" gives false, not the current value.
    return text.empty() ? currentValue : IsTrue(text);
}

int QVRemoteConfig::GetIntValue(std::string_view key, int currentValue) {
    const std::string text = RemoteText(key);
    // Only an empty text keeps the current value; one that cannot be parsed gives 0.
    return text.empty() ? currentValue : ParseInt(key, text);
}

std::string QVRemoteConfig::GetStringValue(std::string_view key) {
    std::string text = RemoteText(key);
    return text.empty() ? "NULL" : text;
}

void QVRemoteConfig::ApplyRemoteConfig() {
    for (const Row& row : kRows) {
        if (row.kind == Kind::Int) {
            const int stored = Stored(row.remoteKey);
            // Without a remote value this returns the stored one, which is then written back
            // unchanged.
            const int remote = GetIntValue(row.remoteKey, stored);
            // For DefaultEnergy, with a range of 0 to 1000 and 10 stored, a remote 50 is saved,
            // while 5000 or -1 is refused and 10 stays. Rows without limits of their own accept
            // the full int range.
            if (remote >= row.least && remote <= row.most) {
                engine::PrefsStore::SetInt(row.storedKey, remote);
                continue;
            }
            engine::Log::Warning(
                "QVRemoteConfig: remote value '{}' of {} is outside {}..{}; {} is kept",
                row.remoteKey, remote, row.least, row.most, stored);
            continue;
        }
        const int stored = engine::PrefsStore::GetInt(row.storedKey, row.defaultValue);
        const bool result = GetBoolValue(row.remoteKey, stored == 1);
        engine::PrefsStore::SetInt(row.storedKey, result ? 1 : 0);
        // Finds EnableAutoTap by its place as the first row, so that row must stay at the front of
        // the table or the cached copy would follow another flag.
        if (&row == &kRows.front()) State().EnableAutoTap = result;
    }
    // Raised after the loop, so listeners that read the properties see all the new values
    // together.
    InvokeEvent(EventName::ConfigFetched);
}

void QVRemoteConfig::OnCreate() {
    // Gives the cached flag its last saved value, so readers have it before the remote values
    // arrive.
    State().EnableAutoTap = _EnableAutoTap();
}

void QVRemoteConfig::OnStart() {
    // An instance that does not get the claim starts no fetch, which keeps the copy and its event
    // to one per run.
    if (!ClaimOnePerRun(State().isConstructed, *this)) return;
    StartRoutine(FetchRoutine());
}

engine::Routine QVRemoteConfig::FetchRoutine() {
    for (;;) {
        // Waits before the first check, so even values that are ready at once are applied at the
        // end of the frame rather than inside OnStart. Until then the getters return the stored
        // copies or defaults.
        co_await engine::EndOfFrame();
        if (engine::AnalyticsService::Current().IsRemoteConfigsReady()) break;
    }
    ApplyRemoteConfig();
}

}  // namespace game
