// The web page bridge: refused tabs arm the address and show one open-page modal, the prepared tab,
// sharing, visibility reports and the fallback fonts.
#include "game/platform/web_bridge.h"

#include "engine/ui/button.h"
#include "tests/game/platform/platform_fakes.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

// A font list in memory: packed names the files that can be loaded, and stored counts how often
// the list was written back, which tells a real change from an idle rewrite.
class FakeThemeFonts final : public vx::ThemeFonts {
 public:
  bool has_font = true;
  std::vector<std::string> list{"base.ttf"};
  std::set<std::string> packed{"vx_symbols.ttf"};
  int stored = 0;
  bool has_default_font() const override { return has_font; }
  std::vector<std::string> fallbacks() const override { return list; }
  bool load_scaled(std::string_view name) override { return packed.count(std::string(name)) > 0; }
  void set_fallbacks(std::vector<std::string> names) override {
    list = std::move(names);
    ++stored;
  }
};

// Runs the bridge against a scripted page and a real scene tree, so modals can be counted as
// nodes. The tree's clock is driven from outside, and queued deletions wait until a test calls
// tree.frame.
class WebBridgeTest : public ::testing::Test {
 protected:
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::EXTERNAL};
  FakeSettings settings;
  vx::I18n i18n{settings};
  FakePage page;
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>();
  vx::WebBridge bridge{page, i18n, viewport};

  void SetUp() override { bridge.setup(); }
  // Looks two levels down, at the children of each layer under the viewport. Nodes queued for
  // deletion are skipped, as a closed or replaced modal stays in the tree until the next frame.
  int modal_count() {
    int n = 0;
    for (int i = 0; i < viewport->get_child_count(); ++i) {
      eng::Node* layer = viewport->get_child(i);
      for (int j = 0; j < layer->get_child_count(); ++j) {
        eng::Node* child = layer->get_child(j);
        if (child->get_name() == vx::WebBridge::MODAL_NAME && !child->is_queued_for_deletion()) ++n;
      }
    }
    return n;
  }
};

TEST_F(WebBridgeTest, setup_installs_the_helpers_and_the_visibility_callback) {
  EXPECT_EQ(page.count("vxPage.installHelpers"), 1u);
  ASSERT_NE(page.last("vxPage.setVisibilityCallback"), nullptr);
}

// When the page cannot open a tab, the address is armed for the player's next touch and a modal
// asks for that touch. A second refusal replaces the armed address but must not stack a second
// modal.
TEST_F(WebBridgeTest, a_refused_tab_arms_the_address_and_keeps_one_modal) {
  bridge.open_url("");
  bridge.open_url("  ");
  // Blank addresses are dropped before the page is asked.
  EXPECT_EQ(page.count("vx.open"), 0u);
  page.answers["vx.open"] = "false";
  bridge.open_url("https://a.example/1");
  bridge.open_url("https://a.example/2");
  EXPECT_EQ(page.count("vx.arm"), 2u);
  EXPECT_EQ(page.last("vx.arm")->args[0], "https://a.example/2");
  EXPECT_EQ(modal_count(), 1);
  ASSERT_NE(bridge.open_modal(), nullptr);
  EXPECT_NE(bridge.open_modal()->find_node("OpenButton"), nullptr);
  auto* button = dynamic_cast<eng::Button*>(bridge.open_modal()->find_node("OpenButton"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->get_text(), "ОТКРЫТЬ");
  button->press();
  // The bridge forgets the modal at once, while its node leaves the tree with the frame below.
  EXPECT_EQ(bridge.open_modal(), nullptr);
  tree.frame(0.0);
  EXPECT_EQ(modal_count(), 0);

  // A page without the helpers: every open shows the modal.
  page.answers.clear();
  // With no answer set for vx.open, the page counts as refusing, so this address is armed too and
  // makes the third.
  bridge.open_url("https://a.example/3");
  EXPECT_EQ(modal_count(), 1);
  page.answers["vx.open"] = "true";
  bridge.open_url("https://a.example/4");
  EXPECT_EQ(page.count("vx.arm"), 3u) << "an opened tab arms nothing";
}

// The modal closes on the release and not on the press, wherever the pointer is.
TEST_F(WebBridgeTest, a_release_anywhere_on_the_modal_closes_it) {
  bridge.open_url("https://a.example/1");
  ASSERT_NE(bridge.open_modal(), nullptr);
  // The layout must run first, so that the modal has its size when the pointer events look for a
  // target.
  viewport->layout();
  EXPECT_TRUE(viewport->push_input(eng::PointerEvent{eng::PointerPhase::PRESS, {20, 20}}));
  EXPECT_NE(bridge.open_modal(), nullptr);
  viewport->push_input(eng::PointerEvent{eng::PointerPhase::RELEASE, {20, 20}});
  EXPECT_EQ(bridge.open_modal(), nullptr);
}

// A prepared tab needs an address: an empty one closes the tab without navigating, and a failed
// navigation arms the address just as a refused open does.
TEST_F(WebBridgeTest, the_prepared_tab_and_sharing) {
  page.answers["vx.prepare"] = "true";
  EXPECT_TRUE(bridge.prepare_tab());
  bridge.navigate_prepared("");
  EXPECT_EQ(page.count("vx.closePending"), 1u);
  EXPECT_EQ(page.count("vx.navigate"), 0u);
  page.answers["vx.navigate"] = "false";
  bridge.navigate_prepared("https://id.vk.com/x");
  EXPECT_EQ(page.last("vx.arm")->args[0], "https://id.vk.com/x");

  for (const char* answer : {"shared", "copied", "", "weird"}) {
    SCOPED_TRACE(answer);
    page.answers["vx.share"] = answer;
    // Only the known answers pass through; an unknown word becomes the empty result, so callers
    // need to handle just three values.
    const std::string expected = std::string(answer) == "weird" ? "" : answer;
    EXPECT_EQ(bridge.share("text \"with\" quotes"), expected);
  }
  // The text arrives as a plain argument with its quotes unchanged, so it is not built into script
  // source.
  EXPECT_EQ(page.last("vx.share")->args[0], "text \"with\" quotes");
}

// The page sends 1 for hidden, and the bridge reports the opposite, visible. The page starts as
// visible, so the first 1 reports false, the second 1 repeats it and adds nothing, and the first 0
// reports true. The text and the 1.0 that follow give one hide between them, and the last 0 shows
// the page again.
TEST_F(WebBridgeTest, visibility_is_reported_only_on_a_change) {
  std::vector<bool> reports;
  bridge.page_visibility_changed.connect([&](bool visible) { reports.push_back(visible); });
  const vx::PageCallbackId id = page.last("vxPage.setVisibilityCallback")->args[0];
  for (const nlohmann::json& arg : {nlohmann::json(1), nlohmann::json(1), nlohmann::json(0), nlohmann::json("x"),
                                    nlohmann::json(1.0), nlohmann::json(0)}) {
    page.call_back(id, {arg});
  }
  EXPECT_EQ(reports, (std::vector<bool>{false, true, false, true}));
}

// The symbols font is packed and goes to the end of the list, so the base font keeps its first
// place. The second call finds it there, returns 0 and does not write the list again.
TEST_F(WebBridgeTest, fallback_fonts_skip_what_is_not_packed_or_already_there) {
  FakeThemeFonts fonts;
  vx::WebBridge with_fonts{page, i18n, viewport, &fonts};
  EXPECT_EQ(with_fonts.install_fallback_fonts(), 1);
  EXPECT_EQ(fonts.list, (std::vector<std::string>{"base.ttf", "vx_symbols.ttf"}));
  EXPECT_EQ(with_fonts.install_fallback_fonts(), 0);
  EXPECT_EQ(fonts.stored, 1);
  // Without a default font there is nothing to attach to, so the result is 0 even though another
  // font is now packed.
  fonts.has_font = false;
  fonts.packed.insert("vx_emoji.ttf");
  EXPECT_EQ(with_fonts.install_fallback_fonts(), 0);
}

}  // namespace
}  // namespace vxtest
