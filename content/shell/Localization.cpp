/*
 * Registers a text table and a flag sprite for each language under resource names made from the
 * language's name. The flags are created at once, while a table is only a loader until it is
 * needed.
 */
#include "content/shell/Localization.h"

#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/scene/Resources.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace content {
namespace {

// Each name also forms the file name: "German" stands for "Localization/German" and German.csv, so
// the two change together.
constexpr std::array<std::string_view, 4> kLanguages{"English", "German", "Spanish", "Chinese"};

// A table is read when a text of its language is first asked for, or the languages are listed.
void RegisterTable(std::string_view language) {
    engine::Resources::RegisterAssetLoader<engine::TextAsset>(
        "Localization/" + std::string(language),
        [language]() -> std::shared_ptr<engine::TextAsset> {
            const std::string file =
                std::string(SPARECHANGE_DATA_DIR "/Localization/") + std::string(language) + ".csv";
            std::optional<std::string> text = engine::ReadTextFile(file);
            if (!text) {
                engine::Log::Error("Localization table {} couldn't be read from {}", language,
                                   file);
                // Whoever loads the table must be ready for null.
                return nullptr;
            }
            return std::make_shared<engine::TextAsset>(engine::TextAsset{std::move(*text)});
        });
}

void RegisterFlag(std::string_view name) {
    engine::Resources::RegisterAsset("LocalizationFlags/" + std::string(name),
                                     std::make_shared<engine::Sprite>());
}

}  // namespace

void RegisterLocalization() {
    for (std::string_view language : kLanguages) {
        RegisterTable(language);
        RegisterFlag(language);
    }
    // A flag only; no table is registered under this name.
    RegisterFlag("English_GB");
}

}  // namespace content
