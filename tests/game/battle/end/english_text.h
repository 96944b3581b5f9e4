// The game's compiled string tables in English, for tests that read the texts a player sees.
#pragma once

#include "game/core/i18n.h"
#include "game/core/settings_access.h"

namespace vx {

class EnglishSettings final : public SettingsAccess {
 public:
  nlohmann::json read_settings() const override { return {{"language", "en"}}; }
  void store_settings(nlohmann::json) override {}
};

struct EnglishText {
  EnglishSettings settings;
  I18n i18n{settings};
};

}  // namespace vx
