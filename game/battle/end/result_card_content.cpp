// The result card's content by mode, outcome, stage or round and platform.
#include "game/battle/end/result_card_content.h"

#include "engine/text/utf8.h"
#include "game/core/balance.h"
#include "game/core/text_format.h"
#include "game/progress/game_manager.h"

#include <algorithm>

namespace vx {

namespace {
// Works out everything the result card shows before any node exists. result_card_content() first
// settles the mode through result_mode(), then derives the card's box, title, stars, reward lines
// and buttons from it, the outcome and the viewport. The helpers return plain values and keep no
// state, so equal inputs and texts give equal cards. bonus_button() and claimed_bonus_button() can
// also be called alone to restyle the bonus button later.
constexpr float CARD_MARGIN = 40.0f;
constexpr float CARD_WIDEST = 680.0f;
constexpr float CARD_TOP_FRACTION = 0.42f;
constexpr float CARD_LEAST_TOP = 16.0f;
constexpr float BONUS_TEXT = 26.0f;
constexpr std::int64_t EPILOGUE_STAGE = 100;
constexpr eng::Color VICTORY_COLOR{1.0f, 0.85f, 0.22f, 1.0f};
constexpr eng::Color DEFEAT_COLOR{0.95f, 0.32f, 0.35f, 1.0f};
constexpr eng::Color BONUS_COLOR{0.65f, 0.38f, 0.92f, 1.0f};
constexpr eng::Color WAIT_COLOR{0.36f, 0.38f, 0.48f, 1.0f};

std::string reward_lines(const ResultCardInputs& in, ResultMode mode, const I18n& i18n) {
  const BattleResult& r = in.result;
  std::string lines;
  // The break goes in front of each line but the first, so the text neither starts nor ends with
  // an empty line.
  auto add = [&lines](std::string line) {
    if (!lines.empty()) lines += "\n";
    lines += line;
  };
  // A negative number brings its own minus, so only zero and up get a plus: 12 gives "+12", 0
  // gives "+0" and -8 gives "-8".
  if (mode != ResultMode::CAMPAIGN)
    add(format_text("🏆 %s%d %s", {r.trophies >= 0 ? "+" : "", r.trophies, i18n.t("reward_trophies")}));
  if (mode == ResultMode::TOURNAMENT && in.won && r.tournament_next_round > 0)
    add("❤\xEF\xB8\x8F " + format_text(i18n.t("tournament_hp_carry"), {r.next_hp_pct}));
  add(format_text("💰 +%d %s", {r.gold, i18n.t("shop_gold_unit")}));
  if (r.gems > 0) add(format_text("💎 +%d %s", {r.gems, i18n.t("shop_gems_unit")}));
  add(format_text("⭐ +%d %s", {r.xp, i18n.t("reward_xp")}));
  // The chest's name becomes part of the text key, so each chest name needs a matching "chest_"
  // entry.
  if (!r.chest.empty()) add("🎁 " + i18n.t("chest_" + r.chest));
  if (!r.unlocked_hero.empty())
    add("🦸 " + format_text(i18n.t("hero_unlocked_toast"), {eng::utf8::to_upper(r.unlocked_hero)}));
  return lines;
}

std::string star_line(int stars) {
  // Counts outside 0 to 3 are clamped, so there are three marks whatever comes in: 2 gives two
  // full and one hollow, 5 gives three full.
  const int filled = std::clamp(stars, 0, 3);
  std::string line;
  for (int i = 0; i < filled; ++i) line += "⭐ ";
  for (int i = filled; i < 3; ++i) line += "☆ ";
  return line;
}
}  // namespace

ResultMode result_mode(const BattleResult& result, bool is_online_pvp) {
  // Tested first, because an online battle counts as ONLINE whatever mode its result carries.
  if (is_online_pvp) return ResultMode::ONLINE;
  if (result.mode == GameManager::MODE_CAMPAIGN) return ResultMode::CAMPAIGN;
  if (result.mode == GameManager::MODE_TOURNAMENT) return ResultMode::TOURNAMENT;
  return ResultMode::ARENA;
}

BonusButton bonus_button(bool has_rewarded_ads, std::int64_t cooldown_left, const I18n& i18n) {
  // With rewarded ads the video is offered at once and the cooldown is not looked at.
  if (has_rewarded_ads) return {BonusLook::VIDEO, i18n.t("ad_bonus"), BONUS_COLOR, BONUS_TEXT, true};
  if (cooldown_left > 0)
    return {BonusLook::WAITING,
            format_text(i18n.t("ad_bonus_wait"), {GameManager::format_cooldown(cooldown_left)}), WAIT_COLOR,
            BONUS_TEXT, false};
  return {BonusLook::FREE, i18n.t("ad_bonus_free"), BONUS_COLOR, BONUS_TEXT, true};
}

BonusButton claimed_bonus_button(const I18n& i18n) {
  return {BonusLook::CLAIMED, i18n.t("ad_bonus_claimed"), BONUS_COLOR, BONUS_TEXT, false};
}

ResultCardContent result_card_content(const ResultCardInputs& in, const I18n& i18n) {
  const BattleResult& r = in.result;
  ResultCardContent c;
  c.mode = result_mode(r, in.is_online_pvp);
  // A viewport 720 wide gives 680, the widest; one 400 wide gives 360.
  const float width = std::min(in.vp.x - CARD_MARGIN, CARD_WIDEST);
  const float height = in.won ? ResultCardContent::WIN_HEIGHT : ResultCardContent::LOSS_HEIGHT;
  // On 720 × 1280 a win sits at x 20 and y (1280 - 852) × 0.42, about 180. When the height barely
  // fits or falls short, the top stays at 16 and the card may run past the bottom.
  c.card = {{(in.vp.x - width) / 2.0f, std::max(CARD_LEAST_TOP, (in.vp.y - height) * CARD_TOP_FRACTION)},
            {width, height}};

  c.title = i18n.t(in.won ? "victory" : "defeat");
  c.title_color = in.won ? VICTORY_COLOR : DEFEAT_COLOR;
  // A tournament win that does not make a champion matches neither branch and keeps the victory
  // title at the default 72.
  if (c.mode == ResultMode::TOURNAMENT && in.won && r.tournament_champion) {
    c.title = i18n.t("tournament_champ");
    c.title_size = 50.0f;
  } else if (c.mode == ResultMode::TOURNAMENT && !in.won) {
    c.title = i18n.t("tournament_eliminated");
    c.title_size = 48.0f;
  }

  const bool campaign_win = c.mode == ResultMode::CAMPAIGN && in.won;
  if (campaign_win) c.stars = star_line(r.stars);
  c.lines = reward_lines(in, c.mode, i18n);
  // Both boxes end at 440, 16 above the bonus button; a campaign win starts lower to clear the
  // stars, which end at 180.
  c.lines_box = campaign_win ? eng::Rect2{{0.0f, 184.0f}, {width, 256.0f}} : eng::Rect2{{0.0f, 122.0f}, {width, 318.0f}};

  c.bonus = bonus_button(in.has_rewarded_ads, in.free_bonus_cooldown_left, i18n);

  // This must come before the plain campaign win, which would otherwise send stage 100 on to 101.
  if (campaign_win && r.stage >= EPILOGUE_STAGE) {
    c.next = ResultNext::EPILOGUE;
    c.next_text = i18n.t("story_epilogue_btn");
  } else if (campaign_win) {
    c.next = ResultNext::NEXT_STAGE;
    // Stage 7 leads to 8; a stage of 0 or less is treated as 1 and leads to 2.
    c.next_stage = std::max<std::int64_t>(1, r.stage) + 1;
    c.next_text = "➡ " + i18n.t("next_stage");
  } else if (c.mode == ResultMode::TOURNAMENT && in.won && r.tournament_next_round > 0) {
    c.next = ResultNext::NEXT_FIGHT;
    c.next_text = format_text(i18n.t("tournament_next_btn"), {r.tournament_next_round});
  } else if (c.mode == ResultMode::TOURNAMENT) {
    // Reached after a tournament loss, or a win with no further round, since the branch above took
    // the other wins.
    c.next = ResultNext::TO_ARENA;
    c.next_text = "⚔ " + i18n.t("arena");
  } else if (c.mode == ResultMode::ONLINE) {
    c.next = ResultNext::REMATCH;
    c.next_text = "⚔ " + i18n.t("rematch_btn");
  } else {
    // What is left is the arena, won or lost, and a lost campaign stage.
    c.next = ResultNext::REPLAY;
    c.next_text = i18n.t(in.won ? "play_again" : "retry");
  }

  if (c.mode == ResultMode::CAMPAIGN) {
    c.home_text = "🗺 " + i18n.t("campaign");
    c.home_scene = "campaign";
  } else {
    c.home_text = "🏠 " + i18n.t("home");
    // home_scene is a string_view, so it must point at text that outlives the content, as these
    // literals do.
    c.home_scene = c.mode == ResultMode::ONLINE ? "friends" : "menu";
  }

  c.has_challenge = in.won && !in.is_web_portal;
  if (c.has_challenge) c.challenge_text = i18n.t("share_challenge_btn");
  return c;
}

}  // namespace vx
