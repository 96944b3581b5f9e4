// Scene changes under the curtain, their error lines, and the back chain with its debounce.
#include "game/scenes/scene_manager.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "tests/game/scenes/scene_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// A scene that counts the back presses it is asked about and answers as the test says.
class ProbeScene final : public Scene {
public:
  // Holds references to the fixture's values, so the count carries over from one scene instance to
  // the next and a test can change the answer while a scene is up.
  explicit ProbeScene(int& backs, bool& takes_back) : Scene("Probe"), _backs(backs), _takes_back(takes_back) {}
  bool on_back_pressed() override {
    ++_backs;
    return _takes_back;
  }

private:
  int& _backs;
  bool& _takes_back;
};

// Registers a ProbeScene under each key of SCENES, so the key alone tells the screens apart. The
// log of entered scenes comes from the scene_changed signal and is stamped with the manual clock,
// which lets tests check order and timing together.
struct SceneManagerTest : ::testing::Test, SceneRig {
  int backs = 0;          // back presses that reached a scene
  bool takes_back = false;
  std::vector<std::string> shown;  // keys, in the order their scenes entered
  std::vector<double> shown_at;

  SceneManagerTest() {
    // The factory builds a new probe at each call, and all probes share the fixture's counter.
    // EXPECT is used because an ASSERT cannot return out of a constructor.
    for (const auto& e : SceneManager::SCENES)
      EXPECT_TRUE(scenes->register_scene(e.key, [this] { return std::make_unique<ProbeScene>(backs, takes_back); }));
    scenes->scene_changed.connect([this](const std::string& key) {
      shown.push_back(key);
      shown_at.push_back(clock.now());
    });
  }

  // Shows `key` as the first scene and lets half a second pass, so the first presses are not debounced.
  void start_on(std::string_view key) {
    ASSERT_TRUE(scenes->show_first_scene(key));
    run(0.5);
    // Empties the log, so a test sees only the changes it asks for itself.
    shown.clear();
    shown_at.clear();
  }
  // Runs frames until the change is over (or a second has passed).
  void finish_change() {
    for (int i = 0; i < 100 && scenes->is_busy(); ++i) tree.frame(0.01);
  }
};

TEST_F(SceneManagerTest, the_curtain_closes_in_0_14_s_switches_and_is_clear_0_28_s_and_a_frame_later) {
  start_on("menu");
  Scene* menu = scenes->current_scene();
  const double start = clock.now();
  // Starts at -1, which no curtain has, so a signal that never fires cannot pass for an opacity.
  // Sampling inside the signal catches the curtain at the very switch, between frames.
  float opacity_at_switch = -1.0f;
  scenes->scene_changed.connect([&](const std::string&) { opacity_at_switch = scenes->curtain().get_opacity(); });

  scenes->goto_scene("shop");
  EXPECT_TRUE(scenes->is_busy());
  // The curtain takes every tap from the start of the change.
  viewport->layout();
  EXPECT_EQ(scenes->curtain().get_mouse_filter(), eng::MouseFilter::STOP);
  EXPECT_EQ(viewport->find_control_at({360, 640}), &scenes->curtain());

  run_to(start + 0.13);
  EXPECT_EQ(scenes->current_scene(), menu);
  // A straight-line fade would stand at 0.13 / 0.14, about 0.93, here: nearly closed, with the old
  // scene still current.
  EXPECT_GT(scenes->curtain().get_opacity(), 0.85f);
  EXPECT_LT(scenes->curtain().get_opacity(), 1.0f);

  run_to(start + 0.15);
  ASSERT_EQ(shown, std::vector<std::string>{"shop"});
  // The switch can only happen on a frame, so it may come one step of 0.01 s late; the extra 0.001
  // is for rounding.
  EXPECT_NEAR(shown_at[0] - start, 0.14, 0.011);
  EXPECT_FLOAT_EQ(opacity_at_switch, 1.0f);
  EXPECT_EQ(scenes->current_scene_key(), "shop");

  run_to(start + 0.27);
  EXPECT_TRUE(scenes->is_busy());
  EXPECT_GT(scenes->curtain().get_opacity(), 0.0f);
  // The curtain stops taking taps while it is still partly visible, so the new scene can be used
  // before the fade has ended.
  EXPECT_EQ(scenes->curtain().get_mouse_filter(), eng::MouseFilter::IGNORE);

  run_to(start + 0.30);
  EXPECT_FALSE(scenes->is_busy());
  EXPECT_FLOAT_EQ(scenes->curtain().get_opacity(), 0.0f);
  viewport->layout();
  EXPECT_NE(viewport->find_control_at({360, 640}), &scenes->curtain());
  // The old scene went at the end of the frame it was replaced in.
  EXPECT_EQ(viewport->find_node("Probe"), scenes->current_scene());
}

TEST_F(SceneManagerTest, the_curtain_keeps_taps_from_the_scene_until_it_starts_to_lift) {
  start_on("menu");
  auto* button = scenes->current_scene()->create_child<eng::Button>("Tap me", "Target");
  // The button fills the scene, so a tap at (360, 640) would press it if the curtain were not in
  // the way.
  button->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  int pressed = 0;
  button->pressed.connect([&] { ++pressed; });
  viewport->layout();
  auto tap = [&] {
    viewport->push_input(eng::PointerEvent{eng::PointerPhase::PRESS, {360, 640}, true});
    viewport->push_input(eng::PointerEvent{eng::PointerPhase::RELEASE, {360, 640}, true});
  };

  // Changing to the key already shown still runs the full curtain. Both taps, at 0 and 0.1 s, come
  // before the switch at 0.14 s, so the button's scene is still the current one and only the
  // curtain can stop them.
  scenes->goto_scene("menu");
  tap();
  run(0.1);
  tap();
  EXPECT_EQ(pressed, 0);
}

TEST_F(SceneManagerTest, a_change_asked_for_during_a_change_is_dropped_not_queued) {
  start_on("menu");
  scenes->goto_scene("shop");
  scenes->goto_scene("heroes");  // the same frame
  // At 0.2 s the switch at 0.14 s is done but the curtain is not clear until about 0.28 s, so the
  // manager is still busy. This covers the second half of a change, as the request in the same
  // frame covers the first.
  run(0.2);
  scenes->goto_scene("arena");   // behind the curtain, before it lifts
  finish_change();
  // Half a second is longer than a whole change, so a request that had been queued would show up
  // in the log by now.
  run(0.5);
  EXPECT_EQ(shown, std::vector<std::string>{"shop"});

  scenes->goto_scene("heroes");  // once idle, changes work again
  finish_change();
  EXPECT_EQ(shown, (std::vector<std::string>{"shop", "heroes"}));
}

TEST_F(SceneManagerTest, going_to_the_scene_shown_builds_it_afresh) {
  start_on("shop");
  // An ObjectRef turns empty when its object is freed. Comparing raw pointers would prove less,
  // because the new scene could be given the old one's address.
  const eng::ObjectRef<Scene> before(scenes->current_scene());
  scenes->goto_scene("shop");
  finish_change();
  EXPECT_FALSE(before);
  ASSERT_NE(scenes->current_scene(), nullptr);
  EXPECT_EQ(scenes->current_scene_key(), "shop");
}

TEST_F(SceneManagerTest, an_unknown_key_is_reported_and_changes_nothing) {
  start_on("menu");
  Scene* menu = scenes->current_scene();
  // The capture starts after the first scene is up, so the single line expected below comes from
  // the unknown key.
  eng::LogCapture log;
  scenes->goto_scene("castle");
  // The key is checked before the curtain starts, so a wrong key does not even cause a flicker. A
  // scene that fails to build is found out later, behind the curtain.
  EXPECT_FALSE(scenes->is_busy());
  run(0.5);
  EXPECT_EQ(scenes->current_scene(), menu);
  EXPECT_FLOAT_EQ(scenes->curtain().get_opacity(), 0.0f);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "SceneManager: unknown scene key 'castle'");
  EXPECT_EQ(log.lines()[0].level, eng::LogLevel::ERROR);
}

TEST_F(SceneManagerTest, a_scene_that_cannot_be_built_is_reported_and_the_curtain_still_lifts) {
  struct Case {
    const char* name;
    SceneManager::SceneFactory factory;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"factory builds nothing", [] { return std::unique_ptr<Scene>(); },
       "SceneManager: failed to load scenes/arena (err 20)"},
      {"no factory", SceneManager::SceneFactory(), "SceneManager: failed to load scenes/arena (err 7)"},
  };
  start_on("menu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registering a key a second time is accepted and replaces its factory, which is how one key
    // serves both cases.
    ASSERT_TRUE(scenes->register_scene("arena", c.factory));
    Scene* menu = scenes->current_scene();
    eng::LogCapture log;
    scenes->goto_scene("arena");
    finish_change();
    EXPECT_FALSE(scenes->is_busy());
    EXPECT_FLOAT_EQ(scenes->curtain().get_opacity(), 0.0f);
    EXPECT_EQ(scenes->current_scene(), menu);  // the old scene stays
    EXPECT_EQ(log.count(c.line), 1u);
  }
  // After two failed changes the manager must still take a normal one; a busy state left behind
  // would drop this request.
  scenes->goto_scene("shop");
  finish_change();
  EXPECT_EQ(scenes->current_scene_key(), "shop");
}

TEST_F(SceneManagerTest, keys_and_scenes_map_both_ways) {
  // A scene added to the table or removed from it has to change this number too.
  EXPECT_EQ(SceneManager::SCENES.size(), 11u);
  for (const auto& e : SceneManager::SCENES) {
    SCOPED_TRACE(std::string(e.key));
    EXPECT_EQ(SceneManager::key_of_scene(e.scene), e.key);
    EXPECT_EQ(SceneManager::scene_of(e.key), e.scene);
  }
  EXPECT_FALSE(SceneManager::key_of_scene("scenes/lobby"));
  eng::LogCapture log;
  // A factory can only be registered for a key in SCENES; others are refused with an error line,
  // whatever the factory is.
  EXPECT_FALSE(scenes->register_scene("lobby", [] { return std::unique_ptr<Scene>(); }));
  EXPECT_TRUE(log.contains("SceneManager: unknown scene key 'lobby'"));
}

// --- the back chain ---------------------------------------------------------------------------

struct BackCase {
  const char* name;
  const char* scene;
  // The first five flags set up the situation and the last four say what must come of it. All
  // default to false, so a case names only what differs.
  bool invite_open = false;
  bool blocking = false;
  bool optional = false;
  bool cloud = false;
  bool scene_takes = false;
  // what should happen
  bool declined = false;
  bool dismissed = false;
  bool reaches_scene = false;
  bool to_menu = false;
};

TEST_F(SceneManagerTest, the_back_chain_runs_the_overlays_then_the_scene_then_the_menu) {
  // Cases with two prompts open fix the order. Invite with mandatory update: the invite answers.
  // Mandatory with optional: nothing is dismissed, so the mandatory one came first. Optional with
  // cloud choice: the optional one is dismissed. The scene is asked only when no prompt is open,
  // and the menu follows only if the scene lets the press go.
  const std::vector<BackCase> cases = {
      {.name = "invite popup declines", .scene = "shop", .invite_open = true, .blocking = true, .declined = true},
      {.name = "mandatory update swallows", .scene = "shop", .blocking = true, .optional = true},
      {.name = "optional update is dismissed", .scene = "shop", .optional = true, .cloud = true, .dismissed = true},
      {.name = "cloud choice swallows", .scene = "shop", .cloud = true},
      {.name = "scene takes it", .scene = "heroes", .scene_takes = true, .reaches_scene = true},
      {.name = "scene lets it go", .scene = "collection", .reaches_scene = true, .to_menu = true},
      {.name = "main menu: never a change", .scene = "menu", .reaches_scene = true},
      {.name = "boot screen: nothing", .scene = "boot", .reaches_scene = true},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    start_on(c.scene);
    invites.popup_open = c.invite_open;
    online.blocking_update = c.blocking;
    online.optional_update = c.optional;
    online.cloud_modal = c.cloud;
    takes_back = c.scene_takes;
    backs = 0;
    invites.declined = online.dismissed = 0;
    // The click sound is in the cache once it has been played, and it stays there for later cases.
    // The check below therefore means something only while the sound is not cached yet.
    const bool clicked_before = audio.has_cached_sfx("click");

    scenes->handle_go_back();
    EXPECT_EQ(invites.declined, c.declined ? 1 : 0);
    EXPECT_EQ(online.dismissed, c.dismissed ? 1 : 0);
    EXPECT_EQ(backs, c.reaches_scene ? 1 : 0);
    // The change to the menu starts within the call itself, so the manager is busy before another
    // frame has run.
    EXPECT_EQ(scenes->is_busy(), c.to_menu);
    if (!clicked_before) {
      EXPECT_EQ(audio.has_cached_sfx("click"), c.to_menu);
    }
    finish_change();
    EXPECT_EQ(scenes->current_scene_key(), c.to_menu ? "menu" : c.scene);

    // The mandatory update and the cloud choice do not close themselves on a back press, so they
    // are closed here or they would swallow the press of the next case.
    invites.popup_open = online.blocking_update = online.optional_update = online.cloud_modal = false;
    run(0.5);
  }
}

TEST_F(SceneManagerTest, the_invite_popup_answers_the_back_key_even_during_a_change) {
  start_on("menu");
  scenes->goto_scene("shop");
  invites.popup_open = true;
  // The fake counts each question put to the online service. Starting from zero, the check below
  // shows that the running change stops the press before a prompt is looked at.
  online.asked = 0;
  scenes->handle_go_back();
  EXPECT_EQ(invites.declined, 1);
  scenes->handle_go_back();  // nothing open now, and a change runs: dropped before the online service
  EXPECT_EQ(online.asked, 0);
  EXPECT_EQ(backs, 0);
}

TEST_F(SceneManagerTest, a_press_within_200_ms_of_the_last_one_that_got_through_is_dropped) {
  start_on("heroes");
  takes_back = true;  // the scene keeps every press, so no change interferes
  const double t0 = clock.now();
  scenes->handle_go_back();
  EXPECT_EQ(backs, 1);
  // If the dropped press at 0.15 s restarted the 200 ms, the one at 0.21 s would come only 60 ms
  // after it and be dropped as well. The count of 2 shows that it does not.
  run_to(t0 + 0.15);
  scenes->handle_go_back();  // dropped, and does not move the debounce on
  EXPECT_EQ(backs, 1);
  run_to(t0 + 0.21);
  scenes->handle_go_back();  // 210 ms after the last press that got through
  EXPECT_EQ(backs, 2);
}

TEST_F(SceneManagerTest, presses_swallowed_by_an_overlay_do_not_count_for_the_debounce) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop open and close each of the three prompts on the same fake.
    bool FakeOnline::*flag;
  };
  const std::vector<Case> cases = {
      {"mandatory update", &FakeOnline::blocking_update},
      {"optional update", &FakeOnline::optional_update},
      {"cloud choice", &FakeOnline::cloud_modal},
  };
  start_on("heroes");
  takes_back = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gets past the 200 ms since the last counted press of the case before.
    run(0.5);
    backs = 0;
    online.*(c.flag) = true;
    scenes->handle_go_back();
    online.*(c.flag) = false;
    // 0.15 s is inside the 200 ms window, so the second press reaches the scene only if the
    // swallowed one left the debounce alone.
    run(0.15);
    scenes->handle_go_back();
    EXPECT_EQ(backs, 1);
  }
  run(0.5);
  backs = 0;
  // The invite popup is tested apart because its flag is in another fake, and declining closes it,
  // so it needs no reset before the second press.
  invites.popup_open = true;
  scenes->handle_go_back();
  run(0.15);
  scenes->handle_go_back();
  EXPECT_EQ(invites.declined, 1);
  EXPECT_EQ(backs, 1);
}

TEST_F(SceneManagerTest, escape_is_one_back_press_and_its_repeats_and_release_are_none) {
  start_on("heroes");
  takes_back = true;
  viewport->push_input(eng::KeyEvent{eng::Key::ESCAPE, true, false});
  // With 0.3 s gone the debounce is over, so the repeats below must be ignored for being repeats
  // and not for coming too soon.
  run(0.3);
  viewport->push_input(eng::KeyEvent{eng::Key::ESCAPE, true, true});
  viewport->push_input(eng::KeyEvent{eng::Key::ESCAPE, true, true});
  viewport->push_input(eng::KeyEvent{eng::Key::ESCAPE, false, false});
  EXPECT_EQ(backs, 1);
  // No time has passed since the repeats and the release. Had one of them counted as a press, this
  // one would fall inside its 200 ms and be dropped.
  viewport->push_input(eng::KeyEvent{eng::Key::BACK, true, false});  // the device's back request
  EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace vx
