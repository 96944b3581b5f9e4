/*
 * Checks what the result card shows after a battle, without building the card itself. Small
 * helpers make a battle result for each mode, and one table runs them through result_card_content
 * to compare the texts, the buttons, the next step and the layout. The bonus button is tested
 * apart, as it depends only on the video service and a cooldown in seconds.
 */
#include "game/battle/end/result_card_content.h"

#include "tests/game/battle/end/english_text.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// The online duel cases start from this result too. The lost duel even keeps the mode "arena", so
// its REMATCH button comes from the is_online_pvp flag and not from the mode.
BattleResult arena(bool won, std::int64_t trophies) {
  BattleResult r;
  r.mode = "arena";
  r.won = won;
  r.trophies = trophies;
  r.gold = won ? 40 : 10;
  r.xp = won ? 10 : 4;
  return r;
}

BattleResult campaign(bool won, std::int64_t stage, int stars) {
  BattleResult r;
  r.mode = "campaign";
  r.won = won;
  r.stage = stage;
  r.stars = stars;
  r.gold = won ? 50 : 0;
  r.xp = won ? 12 : 4;
  return r;
}

// A next round of 0 means that no fight follows, after the final or a defeat.
BattleResult tournament(bool won, int round, int next_round, bool champion) {
  BattleResult r;
  r.mode = "tournament";
  r.won = won;
  r.trophies = won ? 10 : -5;
  r.gold = champion ? 200 : 30;
  r.gems = champion ? 10 : 0;
  r.xp = 10;
  r.chest = champion ? "legendary" : "";
  r.tournament_round = round;
  r.tournament_next_round = next_round;
  r.tournament_champion = champion;
  // Set in every tournament result, but the carry-over line is expected only where another fight
  // follows.
  r.next_hp_pct = 72;
  return r;
}

// The lines keep a fixed order and leave out what does not apply: no gems line at 0 gems and no
// trophies line in the campaign, while gold is shown even as +0. Zero trophies carry a plus sign.
// From stage 100 on, a win leads to the epilogue instead of a next stage. The challenge button
// needs a win and is absent on the web portal.
TEST(ResultCardContent, every_mode_and_outcome_has_its_title_lines_buttons_and_height) {
  EnglishText text;
  BattleResult with_hero = campaign(true, 10, 3);
  // The name is stored as written and appears in capitals on the card.
  with_hero.unlocked_hero = "Flora";
  BattleResult online = arena(true, 15);
  online.mode = "online_pvp";
  const struct {
    const char* name;
    bool won;
    BattleResult result;
    bool online = false;
    bool portal = false;
    const char* title;
    float title_size;
    const char* stars;
    const char* lines;
    float lines_top;
    ResultNext next;
    const char* next_text;
    const char* home_text;
    std::string_view home_scene;
    bool challenge;
  } cases[] = {
      {"arena won", true, arena(true, 12), false, false, "VICTORY!", 72, "",
       "🏆 +12 TROPHIES\n💰 +40 GOLD\n⭐ +10 XP", 122, ResultNext::REPLAY, "PLAY AGAIN", "🏠 HOME", "menu", true},
      {"arena lost 8 trophies", false, arena(false, -8), false, false, "DEFEAT", 72, "",
       "🏆 -8 TROPHIES\n💰 +10 GOLD\n⭐ +4 XP", 122, ResultNext::REPLAY, "RETRY", "🏠 HOME", "menu", false},
      {"arena lost no trophies", false, arena(false, 0), false, false, "DEFEAT", 72, "",
       "🏆 +0 TROPHIES\n💰 +10 GOLD\n⭐ +4 XP", 122, ResultNext::REPLAY, "RETRY", "🏠 HOME", "menu", false},
      {"arena won on the portal", true, arena(true, 12), false, true, "VICTORY!", 72, "",
       "🏆 +12 TROPHIES\n💰 +40 GOLD\n⭐ +10 XP", 122, ResultNext::REPLAY, "PLAY AGAIN", "🏠 HOME", "menu", false},
      {"campaign stage 20 won with two stars", true, campaign(true, 20, 2), false, false, "VICTORY!", 72, "⭐ ⭐ ☆ ",
       "💰 +50 GOLD\n⭐ +12 XP", 184, ResultNext::NEXT_STAGE, "➡ NEXT STAGE", "🗺 CAMPAIGN", "campaign", true},
      {"campaign stage unlocking a hero", true, with_hero, false, false, "VICTORY!", 72, "⭐ ⭐ ⭐ ",
       "💰 +50 GOLD\n⭐ +12 XP\n🦸 HERO UNLOCKED: FLORA!", 184, ResultNext::NEXT_STAGE, "➡ NEXT STAGE", "🗺 CAMPAIGN",
       "campaign", true},
      {"campaign stage 100 won", true, campaign(true, 100, 3), false, false, "VICTORY!", 72, "⭐ ⭐ ⭐ ",
       "💰 +50 GOLD\n⭐ +12 XP", 184, ResultNext::EPILOGUE, "📜 VICTORY CHRONICLE", "🗺 CAMPAIGN", "campaign", true},
      {"campaign stage 104 won", true, campaign(true, 104, 1), false, false, "VICTORY!", 72, "⭐ ☆ ☆ ",
       "💰 +50 GOLD\n⭐ +12 XP", 184, ResultNext::EPILOGUE, "📜 VICTORY CHRONICLE", "🗺 CAMPAIGN", "campaign", true},
      {"campaign lost", false, campaign(false, 20, 0), false, false, "DEFEAT", 72, "", "💰 +0 GOLD\n⭐ +4 XP", 122,
       ResultNext::REPLAY, "RETRY", "🗺 CAMPAIGN", "campaign", false},
      {"tournament fight 1 won", true, tournament(true, 1, 2, false), false, false, "VICTORY!", 72, "",
       "🏆 +10 TROPHIES\n❤️ Carry-over HP: 72%\n💰 +30 GOLD\n⭐ +10 XP", 122, ResultNext::NEXT_FIGHT,
       "➡ NEXT FIGHT (2/3)", "🏠 HOME", "menu", true},
      {"tournament fight 2 won", true, tournament(true, 2, 3, false), false, false, "VICTORY!", 72, "",
       "🏆 +10 TROPHIES\n❤️ Carry-over HP: 72%\n💰 +30 GOLD\n⭐ +10 XP", 122, ResultNext::NEXT_FIGHT,
       "➡ NEXT FIGHT (3/3)", "🏠 HOME", "menu", true},
      {"tournament final won", true, tournament(true, 3, 0, true), false, false, "👑 TOURNAMENT CHAMPION!", 50, "",
       "🏆 +10 TROPHIES\n💰 +200 GOLD\n💎 +10 GEMS\n⭐ +10 XP\n🎁 GOLDEN CHEST", 122, ResultNext::TO_ARENA,
       "⚔ ARENA", "🏠 HOME", "menu", true},
      {"tournament fight 2 lost", false, tournament(false, 2, 0, false), false, false, "KNOCKED OUT", 48, "",
       "🏆 -5 TROPHIES\n💰 +30 GOLD\n⭐ +10 XP", 122, ResultNext::TO_ARENA, "⚔ ARENA", "🏠 HOME", "menu", false},
      {"online duel won", true, online, true, false, "VICTORY!", 72, "", "🏆 +15 TROPHIES\n💰 +40 GOLD\n⭐ +10 XP",
       122, ResultNext::REMATCH, "⚔ REMATCH", "🏠 HOME", "friends", true},
      {"online duel lost", false, arena(false, -8), true, false, "DEFEAT", 72, "",
       "🏆 -8 TROPHIES\n💰 +10 GOLD\n⭐ +4 XP", 122, ResultNext::REMATCH, "⚔ REMATCH", "🏠 HOME", "friends", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResultCardInputs in;
    in.won = c.won;
    in.result = c.result;
    in.is_online_pvp = c.online;
    in.is_web_portal = c.portal;
    const ResultCardContent card = result_card_content(in, text.i18n);
    EXPECT_EQ(card.title, c.title);
    EXPECT_FLOAT_EQ(card.title_size, c.title_size);
    EXPECT_EQ(card.stars, c.stars);
    EXPECT_EQ(card.lines, c.lines);
    EXPECT_FLOAT_EQ(card.lines_box.position.y, c.lines_top);
    // Only the star row pushes the lines down, from 122 to 184, and the box shrinks by the same
    // 62. Its lower edge therefore stays at 440 in both layouts: 122 + 318 and 184 + 256.
    EXPECT_FLOAT_EQ(card.lines_box.size.y, c.lines_top == 184 ? 256.0f : 318.0f);
    EXPECT_EQ(card.next, c.next);
    EXPECT_EQ(card.next_text, c.next_text);
    EXPECT_EQ(card.home_text, c.home_text);
    EXPECT_EQ(card.home_scene, c.home_scene);
    EXPECT_EQ(card.has_challenge, c.challenge);
    EXPECT_EQ(card.challenge_text, c.challenge ? "🔥 Challenge a friend" : "");
    // A won card is taller whether or not the challenge button is present, as the win on the
    // portal shows.
    const float height = c.won ? 852.0f : 760.0f;
    // No screen size is set in the inputs, so the default of 720 by 1280 applies. The free height
    // is split 42 % above the card and the rest below: a won card starts at (1280 − 852) × 0.42 =
    // 179.76 and a lost one at 218.4.
    EXPECT_EQ(card.card, (eng::Rect2{{20.0f, (1280.0f - height) * 0.42f}, {680.0f, height}}));
  }
}

TEST(ResultCardContent, the_next_stage_follows_the_stage_played_and_the_card_fits_small_screens) {
  EnglishText text;
  ResultCardInputs in;
  in.won = true;
  in.result = campaign(true, 20, 2);
  in.vp = {600.0f, 800.0f};
  const ResultCardContent card = result_card_content(in, text.i18n);
  EXPECT_EQ(card.next_stage, 21);
  // Narrower than 720 the card keeps 20 on each side; shorter than the card it stays 16 from the top.
  EXPECT_EQ(card.card, (eng::Rect2{{20.0f, 16.0f}, {560.0f, 852.0f}}));
  EXPECT_EQ(card.lines_box.size.x, 560.0f);
}

// The video service is looked at first, so a cooldown of 1200 s changes nothing while it is
// present. Without it, any cooldown above 0 blocks the button and is shown as minutes and seconds:
// 2467 = 41 × 60 + 7 gives 41:07.
TEST(ResultCardContent, the_bonus_offers_a_video_the_free_bonus_or_its_countdown) {
  EnglishText text;
  const struct {
    const char* name;
    bool ads;
    std::int64_t cooldown;
    BonusLook look;
    const char* text;
    bool enabled;
  } cases[] = {
      {"a video service", true, 0, BonusLook::VIDEO, "🎬 BONUS +60 GOLD", true},
      {"a video service ignores the free cooldown", true, 1200, BonusLook::VIDEO, "🎬 BONUS +60 GOLD", true},
      {"no video, no cooldown", false, 0, BonusLook::FREE, "🎁 BONUS +60 💰 (HOURLY)", true},
      {"no video, 41 min 7 s left", false, 2467, BonusLook::WAITING, "⏳ BONUS IN 41:07", false},
      {"no video, the last second", false, 1, BonusLook::WAITING, "⏳ BONUS IN 00:01", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BonusButton b = bonus_button(c.ads, c.cooldown, text.i18n);
    EXPECT_EQ(b.look, c.look);
    EXPECT_EQ(b.text, c.text);
    EXPECT_EQ(b.enabled, c.enabled);
    // Only the waiting look is grey. The video and the free bonus share one color and differ in
    // their text.
    EXPECT_EQ(b.color, c.look == BonusLook::WAITING ? (eng::Color{0.36f, 0.38f, 0.48f, 1.0f})
                                                     : (eng::Color{0.65f, 0.38f, 0.92f, 1.0f}));
  }
  // A claimed bonus has a button of its own, built without a cooldown, and it must stay disabled
  // so that it cannot be pressed for a second reward.
  const BonusButton claimed = claimed_bonus_button(text.i18n);
  EXPECT_EQ(claimed.text, "+60 GOLD CLAIMED!");
  EXPECT_FALSE(claimed.enabled);
}

}  // namespace
}  // namespace vx
