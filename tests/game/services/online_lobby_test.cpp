// The online lobby opened from the main menu, on a game without a network: the hub is enabled but
// cannot connect, so every press shows what it sends in the hub's send queue.
#include "engine/ui/line_edit.h"
#include "tests/game/services/menu_fixture.h"

namespace vx {
namespace {

struct OnlineLobby : MenuFixture {
  void open_lobby() {
    game->i18n().set_language("en");
    show_menu();
    tap("OnlinePvPMenuBtn");
    frames(0.3);
    ASSERT_NE(named("OnlinePvPCard"), nullptr);
  }
  std::string text_of(std::string_view name) {
    const auto* l = named<eng::Label>(name);
    return l ? l->get_text() : std::string("<none>");
  }
  // The text of the newest toast on the menu.
  std::string last_toast() {
    std::string text;
    collect(*game->scenes().current_scene(), text);
    return text;
  }
  static void collect(const eng::Node& node, std::string& text) {
    for (int i = 0; i < node.get_child_count(); ++i) {
      const eng::Node* child = node.get_child(i);
      if (child->get_name() == "ToastLabel" && !child->is_queued_for_deletion())
        text = static_cast<const eng::Label*>(child)->get_text();
      collect(*child, text);
    }
  }
};

TEST_F(OnlineLobby, the_code_input_sends_a_trimmed_code_in_capitals_and_refuses_a_blank_one) {
  open_lobby();
  auto* input = named<eng::LineEdit>("OnlinePvPCodeInput");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->get_max_length(), 8u);
  input->insert_text("abcdefghijk");
  EXPECT_EQ(input->get_text(), "abcdefgh");
  struct Case {
    const char* typed;
    std::string toast;
    bool sends;
  };
  const Case cases[] = {{"   ", "ROOM CODE", false}, {" ab3k ", "Подключаемся к комнате AB3K...", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input->set_text(c.typed);
    const std::size_t before = game->online_hub().queued_frames();
    tap("OnlinePvPJoinBtn");
    frames(0.1);
    EXPECT_EQ(last_toast(), c.toast);
    EXPECT_EQ(game->online_hub().queued_frames(), before + (c.sends ? 1u : 0u));
  }
  const nlohmann::json& sent = game->online_hub().send_queue().frames().back();
  EXPECT_EQ(sent["type"], "join_room");
  EXPECT_EQ(sent["room_code"], "AB3K");
}

TEST_F(OnlineLobby, without_a_connection_a_search_waits_in_the_queue_and_the_card_says_offline) {
  open_lobby();
  EXPECT_EQ(text_of("OnlinePvPStatus"), "Status: server disconnected");
  tap("OnlinePvPFindBtn");
  frames(0.1);
  EXPECT_EQ(last_toast(), "Поиск соперника...");
  // The socket cannot be made here: the hub says so and keeps the search frame for the next socket.
  EXPECT_EQ(game->online_hub().state(), ConnState::DISCONNECTED);
  EXPECT_EQ(text_of("OnlinePvPStatus"), "Status: server disconnected");
  EXPECT_EQ(named<eng::Button>("OnlinePvPFindBtn")->get_text(), "⚔ FIND OPPONENT");
  ASSERT_EQ(game->online_hub().queued_frames(), 1u);
  EXPECT_EQ(game->online_hub().send_queue().frames().front()["type"], "find_match");
  tap("OnlinePvPCloseBtn");
  frames(0.3);
  EXPECT_EQ(named("OnlinePvPCard"), nullptr);
  EXPECT_EQ(game->online_hub().queued_frames(), 1u);
}

}  // namespace
}  // namespace vx
