// The settings screen as the player uses it: every switch reaches the save and the service it drives,
// the language switches the whole game, and the two-step deletion wipes the progress on this device.
#include "tests/game/services/menu_fixture.h"

#include "engine/io/file_util.h"
#include "game/menus/ad_diagnostics_modal.h"
#include "game/menus/settings_screen.h"

#include <fstream>

namespace vx {
namespace {

// Plays the settings scene by taps and then compares what the player sees with three outcomes: the
// save file on disk, the state of the audio and board services, and the scene or modal that is
// current. A test first calls the helper that enters the scene, since controls are looked up by
// name in what is showing. The file is read afresh for each check, so a value found there has
// really been written. The derived fixture at the end swaps in an asset folder with a marker file
// and runs the same scene with its extra button.
struct SettingsScreenTest : MenuFixture {
  SettingsScreen& open() {
    show_menu();
    game->scenes().goto_scene("settings");
    settle();
    // The cast is unchecked, so it holds only once settle() has made the "settings" scene the
    // current one.
    return *static_cast<SettingsScreen*>(game->scenes().current_scene());
  }
  nlohmann::json saved_settings() {
    std::ifstream in(folder.path() / "vornix_save.json");
    // Parsing does not throw here: a missing or broken file gives a discarded value, on which
    // value() throws and so fails the test. A file without the section gives an empty object.
    return nlohmann::json::parse(in, nullptr, false).value("settings", nlohmann::json::object());
  }
  std::string text_of(std::string_view name) {
    const auto* b = named<eng::Button>(name);
    return b ? b->get_text() : std::string("<none>");
  }
  int sounds = 0;
};

TEST_F(SettingsScreenTest, each_switch_writes_the_save_at_once_and_drives_its_service) {
  open();
  mixer.set_start_listener([this](const eng::VoiceStart&) { ++sounds; });
  const struct {
    const char* button;
    const char* key;
    // Held as JSON because the off state is a boolean for three switches and the string "low" for
    // graphics.
    nlohmann::json off;
  } switches[] = {{"MusicButton", "music", false},
                  {"SoundButton", "sound", false},
                  {"VibrationButton", "vibration", false},
                  {"GraphicsButton", "graphics", "low"}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.button);
    tap(s.button);
    frames(0.05);
    EXPECT_EQ(saved_settings()[s.key], s.off);
    // Wrapping the literal in std::string compares the characters; two const char pointers would
    // compare addresses. The labels are Russian because this test leaves the language at "ru", as
    // its last check confirms.
    EXPECT_EQ(text_of(s.button), s.key == std::string("graphics") ? "НИЗКАЯ" : "ВЫКЛ");
  }
  EXPECT_FALSE(game->audio().music_enabled());
  EXPECT_FALSE(game->audio().sound_enabled());
  EXPECT_TRUE(game->board_services().low_graphics());
  // With sound off a press is silent.
  sounds = 0;
  // The second tap on this switch turns vibration back to true, so the press is shown to work
  // although it makes no sound.
  tap("VibrationButton");
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(saved_settings()["vibration"], true);
  // Back on: sound clicks once, music restarts the menu music, graphics high again.
  tap("SoundButton");
  // The press that turns sound on is itself heard: the count goes from 0 to 1. It is read before
  // the music tap, so nothing the music starts can enter it.
  EXPECT_EQ(sounds, 1);
  tap("MusicButton");
  tap("GraphicsButton");
  EXPECT_TRUE(game->audio().sound_enabled());
  EXPECT_TRUE(game->audio().music_enabled());
  EXPECT_FALSE(game->board_services().low_graphics());
  EXPECT_EQ(saved_settings()["language"], "ru");
}

TEST_F(SettingsScreenTest, music_off_stops_the_menu_music_at_once_and_on_restarts_it_without_the_master_mute) {
  open();
  const eng::AudioPlayer& music = game->audio().music_player();
  game->audio().play_music("menu");
  // Stops the test if no music plays, since the check after the switch would then pass without the
  // switch doing anything.
  ASSERT_TRUE(music.is_playing());
  tap("MusicButton");
  EXPECT_FALSE(music.is_playing());
  // Tells stopping the player apart from muting the whole output, which would silence the other
  // sounds too.
  EXPECT_FALSE(mixer.is_master_muted());
  tap("MusicButton");
  EXPECT_TRUE(music.is_playing());
  // Playing alone is not enough: the stream must be the menu track again.
  EXPECT_EQ(music.stream(), game->audio().music_stream("menu"));
  // The sound switch leaves the music and the master output alone.
  tap("SoundButton");
  EXPECT_TRUE(music.is_playing());
  EXPECT_FALSE(mixer.is_master_muted());
}

TEST_F(SettingsScreenTest, replaying_the_tutorial_clears_its_flag_and_starts_the_tour_on_the_menu) {
  open();
  // Fixes the starting state, so the flag found set further down can only come from the replay
  // button.
  ASSERT_FALSE(progress().should_start_onboarding());
  tap("ReplayTutorialButton");
  settle();
  EXPECT_TRUE(progress().should_start_onboarding());
  EXPECT_EQ(progress().onboarding_step(), 1);
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
  frames(1.0);
  EXPECT_NE(named("NextBtn"), nullptr);
}

TEST_F(SettingsScreenTest, a_field_the_screen_does_not_know_is_written_back_unchanged) {
  // The number goes into the save in memory before the screen opens. The music tap then causes a
  // write, so the 7 read back has passed through a save made by the screen.
  game->save().data["settings"]["volume_hint"] = 7;
  open();
  tap("MusicButton");
  EXPECT_EQ(saved_settings()["volume_hint"], 7);
}

TEST_F(SettingsScreenTest, the_language_switch_rebuilds_the_screen_and_every_later_screen_in_english) {
  open();
  EXPECT_EQ(named<eng::Label>("Title")->get_text(), game->i18n().t("settings_title"));
  tap("LangEnButton");
  settle();
  // The rebuilt screen keeps its scene key. Texts are fetched by name after settle(), not through
  // a reference kept from before the switch.
  EXPECT_EQ(game->scenes().current_scene_key(), "settings");
  EXPECT_EQ(saved_settings()["language"], "en");
  EXPECT_EQ(text_of("MusicButton"), "ON");
  EXPECT_EQ(text_of("BackButton"), game->i18n().t("back"));
  game->scenes().goto_scene("menu");
  settle();
  EXPECT_EQ(text_of("PlayButton"), "⚔  ARENA PvE");
  game->scenes().goto_scene("settings");
  settle();
  tap("LangRuButton");
  settle();
  EXPECT_EQ(saved_settings()["language"], "ru");
  EXPECT_EQ(text_of("MusicButton"), "ВКЛ");
}

TEST_F(SettingsScreenTest, deletion_steps_close_by_cancel_or_back_and_ignore_taps_on_the_dim) {
  SettingsScreen& s = open();
  tap("DeleteAccountButton");
  ASSERT_TRUE(s.modal_layer()->has_modal());
  EXPECT_NE(named("DeleteNextButton"), nullptr);
  tap(eng::Vec2{20.0f, 1260.0f});  // the dim
  EXPECT_TRUE(s.modal_layer()->has_modal());
  // An open modal uses up the back press: the first one closes the step and stays in settings,
  // while the one at the end of the test finds no modal and leads to the menu.
  back();
  EXPECT_FALSE(s.modal_layer()->has_modal());
  EXPECT_EQ(game->scenes().current_scene_key(), "settings");
  tap("DeleteAccountButton");
  frames(0.3);
  tap("DeleteNextButton");
  frames(0.3);
  EXPECT_NE(named("DeleteConfirmButton"), nullptr);
  tap("DeleteCancelButton");
  EXPECT_FALSE(s.modal_layer()->has_modal());
  back();
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
}

TEST_F(SettingsScreenTest, the_local_wipe_keeps_only_the_language_and_removes_backups_and_the_token_file) {
  const auto& dir = folder.path();
  // Besides real targets the list holds near misses: "backup_" with no digits after it, an
  // unrelated note and a lock file, all of which must survive.
  for (const char* name : {"vornix_save.backup_1700000000.json", "vornix_save.corrupt_1690000000.json", "secrets.json",
                           "cloud_sync.json", "notes.txt", "vornix_save.backup_.json", "data.lock"})
    std::ofstream(dir / name) << "{}";
  std::filesystem::create_directory(dir / "keep");
  std::ofstream(dir / "keep" / "precious.json") << "1";
  // The name fits the numbered backups, so only its being a link sets it apart. Its target lies in
  // a subfolder to show whether a removal would reach through it.
  std::filesystem::create_symlink(dir / "keep" / "precious.json", dir / "vornix_save.backup_9.json");

  // English differs from the "ru" a fresh game uses, so finding "en" after the wipe proves that
  // the language was kept and not reset.
  game->i18n().set_language("en");
  SettingsScreen& s = open();
  ASSERT_TRUE(game->save().set_value(SaveManager::TOKEN_KEY, "token-of-this-device"));
  tap("MusicButton");
  tap("GraphicsButton");
  // Gold, a chest and two changed switches give the wipe something to undo; with untouched values
  // the later checks would hold even if nothing were wiped.
  progress().add_gold(5000);
  progress().add_chest("rare");
  tap("DeleteAccountButton");
  frames(0.3);
  tap("DeleteNextButton");
  frames(0.3);
  tap("DeleteConfirmButton");
  frames(0.05);

  EXPECT_FALSE(s.modal_layer()->has_modal());
  EXPECT_EQ(game->scenes().current_scene_key(), "settings");
  const nlohmann::json settings = saved_settings();
  EXPECT_EQ(settings["language"], "en");
  EXPECT_EQ(settings["music"], true);
  EXPECT_EQ(settings["graphics"], "high");
  EXPECT_EQ(text_of("MusicButton"), "ON");  // restyled, in the language that was kept
  EXPECT_TRUE(game->audio().music_enabled());
  // Back to the starting gold of 250, with nothing left of the 5000 added above.
  EXPECT_EQ(progress().gold(), 250);
  EXPECT_TRUE(progress().chests().empty());
  EXPECT_EQ(progress().current_hero_id(), "ray");
  EXPECT_EQ(progress().current_arena_id(), "crystal_valley");
  // The token is gone from the secret store as well as from its file.
  EXPECT_EQ(game->save().get_value(SaveManager::TOKEN_KEY, ""), "");

  const struct {
    const char* name;
    bool kept;
  } files[] = {{"vornix_save.backup_1700000000.json", false}, {"vornix_save.corrupt_1690000000.json", false},
               {"secrets.json", false}, {"cloud_sync.json", false}, {"notes.txt", true},
               {"vornix_save.backup_.json", true}, {"data.lock", true}, {"vornix_save.json", true},
               {"keep/precious.json", true}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    // exists() follows links, so the link itself is left out of this table and checked with
    // is_symlink() below.
    EXPECT_EQ(std::filesystem::exists(dir / f.name), f.kept);
  }
  // The link is neither followed nor removed.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "vornix_save.backup_9.json"));
}

// An ad-test build: the packed assets hold the marker file.
struct AdTestSettingsTest : SettingsScreenTest {
  AdTestSettingsTest() {
    // Links each entry of the real assets into the temporary folder, so the marker can be added
    // beside them without touching the source tree. The swap happens in the constructor, before a
    // test shows any screen.
    for (const auto& entry : std::filesystem::directory_iterator(VX_SOURCE_DIR "/assets"))
      std::filesystem::create_symlink(entry.path(), pack.path() / entry.path().filename());
    std::ofstream(pack.path() / "adtest.flag") << "1";
    assets = eng::Assets(pack.path());
  }
  // Deleting this folder removes the links and not the assets behind them, since remove_all does
  // not follow symbolic links.
  vxtest::TempFolder pack;
};

TEST_F(AdTestSettingsTest, the_diagnostics_button_shows_both_placements_and_closes_by_button_dim_or_back) {
  SettingsScreen& s = open();
  EXPECT_FLOAT_EQ(named("OptionsPanel")->get_size().y, SettingsScreen::PANEL_HEIGHT_AD_TEST);
  EXPECT_FLOAT_EQ(named("AdDiagnosticsButton")->get_position().y, named("DeleteAccountButton")->get_position().y + 68.0f);
  EXPECT_NE(named<eng::Label>("BuildInfo")->get_text().find("site-adtest"), std::string::npos);

  tap("AdDiagnosticsButton");
  frames(0.3);
  ASSERT_NE(s.ad_diagnostics(), nullptr);
  const std::string text = named<eng::Label>("AdDiagnosticsText")->get_text();
  for (const char* part : {"[shop_gems]", "[post_battle_gold]", "Stage: DESKTOP_PREVIEW", "Unit: demo-rewarded-yandex"}) {
    SCOPED_TRACE(part);
    EXPECT_NE(text.find(part), std::string::npos);
  }
  // One field a line, never the joined line.
  EXPECT_EQ(text.find(" | "), std::string::npos);
  // The separator becomes a line break and each field is indented by two spaces.
  EXPECT_EQ(AdDiagnosticsModal::field_lines("Stage: A | Unit: B"), "  Stage: A\n  Unit: B");

  const struct {
    const char* how;
  } closes[] = {{"close button"}, {"dim"}, {"back key"}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    // The first round uses the modal opened above; later rounds find it closed and open it again,
    // so each way of closing starts from an open modal.
    if (!s.ad_diagnostics()) {
      tap("AdDiagnosticsButton");
      frames(0.3);
    }
    ASSERT_NE(s.ad_diagnostics(), nullptr);
    if (c.how == std::string("close button")) tap("AdDiagnosticsClose");
    if (c.how == std::string("dim")) tap(eng::Vec2{20.0f, 1260.0f});
    if (c.how == std::string("back key")) back();
    frames(0.05);
    EXPECT_EQ(s.ad_diagnostics(), nullptr);
    // Looks in the scene as well, so a cleared pointer with the modal still showing would fail.
    EXPECT_EQ(named("AdDiagnosticsModal"), nullptr);
    EXPECT_EQ(game->scenes().current_scene_key(), "settings");
  }
  // Closed, the screen takes taps again.
  tap("MusicButton");
  EXPECT_EQ(saved_settings()["music"], false);
}

}  // namespace
}  // namespace vx
