/*
 * Routes the static preference calls to the one installed backend and tracks at most one open
 * batch. Typed reads go through FindAs, which treats a missing key and a value of another type
 * alike, so callers fall back to their default. Batch objects count nesting depth: the outermost
 * begins the backend's batch, and the end of the last one commits it, then runs a flush that was
 * asked for meanwhile.
 */
#include "engine/save/PrefsStore.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

PrefsBackend* installed = nullptr;

// The open batch: the backend it began on, how deep it is nested, and which batch it is, so
// that the Batch objects of one that was closed early leave the next alone.
struct OpenBatch {
    PrefsBackend* backend = nullptr;
    int depth = 0;
    unsigned generation = 0;
    bool flushAfter = false;
};
OpenBatch batch;

// Forgets the open batch, committing it first when its backend is still there.
void CloseBatch(bool commit) {
    PrefsBackend* backend = batch.backend;
    // Reset before the commit, so the store already counts the batch as closed while the backend
    // saves; the higher generation makes leftover Batch objects stale.
    batch = OpenBatch{.generation = batch.generation + 1};
    if (commit && backend) backend->CommitBatch();
}

PrefsBackend& Backend() {
    if (!installed) throw std::logic_error("PrefsStore: no preferences backend is installed");
    return *installed;
}

template <class T>
const T* FindAs(std::string_view key) {
    const PrefValue* value = Backend().Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

const PrefValue* MemoryPrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefs::Put(std::string_view key, PrefValue value) {
    // Looked up first so that overwriting an existing key builds no new key string.
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryPrefs::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::EraseAll() {
    values_.clear();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    const int* v = FindAs<int>(key);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    const float* v = FindAs<float>(key);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = FindAs<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Backend().Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Backend().Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Backend().Put(key, std::string(value));
}
namespace {

// Written back, so the warning comes once and not at every read.
template <class T>
T Replaced(std::string_view key, T defaultValue) {
    Log::Warning("Saved value of '{}' is not one the game can use; it is reset to {}", key,
                 defaultValue);
    Backend().Put(key, defaultValue);
    return defaultValue;
}

}  // namespace

int PrefsStore::GetIntIn(std::string_view key, int defaultValue, int least, int most) {
    const int* v = FindAs<int>(key);
    // A missing key or another type gives the default and leaves the store as it is; only a stored
    // int out of range is written back. With least 0 and most 10, a saved 12 is overwritten by the
    // default.
    if (!v) return defaultValue;
    return *v >= least && *v <= most ? *v : Replaced(key, defaultValue);
}

float PrefsStore::GetFloatIn(std::string_view key, float defaultValue, float least, float most) {
    const float* v = FindAs<float>(key);
    if (!v) return defaultValue;
    return std::isfinite(*v) && *v >= least && *v <= most ? *v : Replaced(key, defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) {
    return Backend().Find(key) != nullptr;
}
void PrefsStore::DeleteKey(std::string_view key) {
    Backend().Erase(key);
}
void PrefsStore::DeleteAll() {
    Backend().EraseAll();
}

PrefsBackend::~PrefsBackend() {
    // No commit here: the derived part is already destroyed, so a virtual CommitBatch would reach
    // only the base's empty one.
    if (batch.backend == this) CloseBatch(false);
    if (installed == this) installed = nullptr;
}

PrefsStore::Batch::Batch() {
    // Fetched before the depth changes, so a missing backend throws without leaving a batch
    // counted as open.
    PrefsBackend& backend = Backend();
    generation_ = batch.generation;
    if (batch.depth++ > 0) return;
    batch.backend = &backend;
    backend.BeginBatch();
}

PrefsStore::Batch::~Batch() {
    // The generation test comes first, so a stale Batch never lowers the depth of a newer one: one
    // made in generation 0 does nothing once Install has closed its batch and moved the count to
    // 1.
    if (generation_ != batch.generation || --batch.depth > 0) return;
    // Copied out because CloseBatch resets the record.
    PrefsBackend* backend = batch.backend;
    const bool flush = batch.flushAfter;
    CloseBatch(true);
    if (flush && backend == installed) backend->Flush();
}

void PrefsStore::Flush() {
    if (batch.depth > 0)
        batch.flushAfter = true;
    else if (installed)
        installed->Flush();
}

void PrefsStore::Install(PrefsBackend* backend) {
    if (batch.depth > 0) CloseBatch(true);
    installed = backend;
}
PrefsBackend* PrefsStore::Installed() {
    return installed;
}

}  // namespace engine
