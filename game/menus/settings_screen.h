// SettingsScreen: the scene "settings". Switches for music, sound, vibration and the graphics level,
// the language (Russian or English: the screen is entered anew in the new language), the guided tour
// replayed, the privacy and terms pages (not on the games portal), and the account deletion in two
// confirmed steps: on the game server when signed in, otherwise the progress on this device only.
//
// Every switch writes the whole settings record to the save at once, keeping fields it does not know.
//
//   idle ──DELETE──► step 1 ──CONTINUE──► step 2 ──DELETE FOREVER──► deleting (server) / wiped (local)
//          ◄──CANCEL / back key──┘          ◄──CANCEL / back key──┘
#pragma once

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/save_manager.h"
#include "game/menus/kit/kit_screen.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vx {

class AdDiagnosticsModal;

class SettingsScreen final : public KitScreen {
public:
  static constexpr float PANEL_HEIGHT = 700.0f;
  static constexpr float PANEL_HEIGHT_AD_TEST = 770.0f;
  static constexpr int VIBRATION_MS = 30;
  static constexpr std::string_view BROWSER_FAILED = "Не удалось открыть браузер:";

  // data_folder: where the save lives; the local wipe clears the progress files there.
  SettingsScreen(ScreenContext& context, SaveManager& save, std::filesystem::path data_folder);

  // The working copy of the settings record with its defaults filled in.
  [[nodiscard]] const nlohmann::json& settings() const { return _settings; }
  // The switch texts and colours as the record has them.
  void restyle();

  void toggle_music();
  void toggle_sound();
  void toggle_vibration();
  void toggle_graphics();
  void choose_language(std::string_view code);
  void open_page(std::string_view url);
  void open_deletion_step1();
  void open_deletion_step2();
  void confirm_deletion();
  // The progress on this device wiped: the save (the language kept), its backups and token store.
  void local_wipe();

  // The ad diagnostics view of an ad-test build, over the whole screen until it is closed.
  void open_ad_diagnostics();
  [[nodiscard]] AdDiagnosticsModal* ad_diagnostics() const;
  // The diagnostics view, else a deletion step, is closed by the back key.
  [[nodiscard]] bool on_back_pressed() override;

  // Whether the player is signed in, as the deletion asks it.
  [[nodiscard]] bool signed_in() const;

protected:
  void build() override;

private:
  [[nodiscard]] nlohmann::json _read_settings() const;
  void _write();
  [[nodiscard]] bool _flag(std::string_view key) const;
  void _style_switch(eng::Button* button, bool on);
  eng::Label* _row_label(eng::Node& panel, float y, std::string_view key);
  void _add_account_card(float top, float width);
  eng::Panel* _deletion_card(float dim, std::string_view title_key, eng::Color title_color, std::string body,
                             eng::Color body_color);

  SaveManager& _save;
  std::filesystem::path _folder;
  nlohmann::json _settings;
  eng::Button* _music = nullptr;
  eng::Button* _sound = nullptr;
  eng::Button* _vibration = nullptr;
  eng::Button* _graphics = nullptr;
  eng::Button* _ru = nullptr;
  eng::Button* _en = nullptr;
  eng::ObjectRef<AdDiagnosticsModal> _diagnostics;
};

}  // namespace vx
