#pragma once

namespace content {

// Registers the language tables under "Localization/" (each read when first loaded) and their
// flags under "LocalizationFlags/" (with "English_GB" for the English of Great Britain).
void RegisterLocalization();

}  // namespace content
