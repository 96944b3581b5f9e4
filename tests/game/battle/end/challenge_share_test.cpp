/*
 * Checks the texts and links with which a player shares a win, using the English string tables.
 * The same inputs feed two outputs: a message with a headline, download link and friend code, and
 * the address of a share page with an encoded link and title. The last test maps the page's
 * one-word answer to an outcome.
 */
#include "game/battle/end/challenge_share.h"

#include "engine/net/url.h"
#include "game/core/server_config.h"
#include "tests/game/battle/end/english_text.h"

#include <gtest/gtest.h>

namespace vx {
namespace {


// The name is trimmed and loses its line break and escape character, while %s stays as ordinary
// text and is not taken as a placeholder. The friend code is trimmed as well.
TEST(ChallengeShare, an_online_win_names_the_opponent_as_plain_text) {
  EnglishText text;
  ChallengeInputs in{.is_online_pvp = true, .enemy_name = "  Mira\n%s\x1B ", .friend_code = " VX-4821 "};
  const std::string link = challenge_link(false);
  const std::string out = challenge_text(in, text.i18n);
  EXPECT_EQ(out, "🔥 Just crushed Mira%s in VORNIX! You are next? 😏 Dare to fight me?\n\nDownload: " + link +
                     "\nMy friend code: VX-4821. Add me and join the fight!");
  EXPECT_TRUE(link.ends_with("/"));
}

// The draw wraps around the three boasts: 5 gives the third and 3 gives the first again. A name
// made only of blanks counts as no name, even in an online duel.
TEST(ChallengeShare, without_a_name_one_of_three_boasts_is_drawn_and_the_code_falls_back) {
  EnglishText text;
  const struct {
    const char* name;
    ChallengeInputs in;
    std::string_view head;
  } cases[] = {
      {"arena, draw 0", {.draw = 0}, "🏆 Another win in VORNIX!"},
      {"arena, draw 1", {.draw = 1}, "😎 Nobody can beat me in VORNIX…"},
      {"arena, draw 5", {.draw = 5}, "⚔ I challenge you to a duel in VORNIX!"},
      {"online duel with a blank name", {.is_online_pvp = true, .enemy_name = " \t ", .draw = 3},
       "🏆 Another win in VORNIX!"},
      {"a name outside an online duel is not used", {.enemy_name = "Volt", .draw = 1}, "😎 Nobody"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = challenge_text(c.in, text.i18n);
    EXPECT_TRUE(out.starts_with(c.head)) << out;
    EXPECT_NE(out.find("\n\nDownload: "), std::string::npos);
    EXPECT_TRUE(out.ends_with("My friend code: VX-0000. Add me and join the fight!")) << out;
  }
}

TEST(ChallengeShare, the_store_build_links_its_store_page) {
  EnglishText text;
  const std::string out = challenge_text({.is_rustore = true, .friend_code = "VX-1"}, text.i18n);
  // The line break after the address makes sure that the link ends there, with nothing appended to
  // it.
  EXPECT_NE(out.find("Download: " + std::string(ServerConfig::RUSTORE_APP_URL) + "\n"), std::string::npos);
}

TEST(ChallengeShare, the_vk_page_gets_the_encoded_link_and_title) {
  EnglishText text;
  const std::string link = eng::percent_encode(challenge_link(false));
  EXPECT_EQ(vk_share_url({}, text.i18n), std::string(VK_SHARE_URL) + "?url=" + link + "&title=" +
                                              eng::percent_encode("I won in VORNIX! ⚔ Try it too!"));
  EXPECT_EQ(vk_share_url({.is_online_pvp = true, .enemy_name = "A&B"}, text.i18n),
            std::string(VK_SHARE_URL) + "?url=" + link + "&title=" +
                eng::percent_encode("I beat A&B in VORNIX! ⚔ Challenge me!"));
  // The & of the name must arrive as %26, since a bare one would end the title and begin another
  // query parameter.
  EXPECT_NE(vk_share_url({.is_online_pvp = true, .enemy_name = "A&B"}, text.i18n).find("A%26B"), std::string::npos);
}

// The answer is matched exactly, case included, so "Shared" falls back just like an empty or
// unknown word.
TEST(ChallengeShare, only_shared_and_copied_keep_the_share_on_the_page) {
  EXPECT_EQ(page_share_outcome("shared"), PageShareOutcome::SHARED);
  EXPECT_EQ(page_share_outcome("copied"), PageShareOutcome::COPIED);
  for (std::string_view other : {"", "failed", "Shared", "unsupported"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(page_share_outcome(other), PageShareOutcome::FALL_BACK);
  }
}

}  // namespace
}  // namespace vx
