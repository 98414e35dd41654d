#include "content/shell/Localization.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace content {
namespace {

constexpr std::array<std::string_view, 4> kLanguages{"English", "German", "Spanish", "Chinese"};

void RegisterTable(std::string_view language) {
    const std::string file =
        std::string(SPARECHANGE_DATA_DIR "/Localization/") + std::string(language) + ".csv";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("Localization table {} couldn't be read from {}", language, file);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::Resources::RegisterAsset(
        "Localization/" + std::string(language),
        std::make_shared<engine::TextAsset>(engine::TextAsset{text.str()}));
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
    RegisterFlag("English_GB");
}

}  // namespace content
