// The battle screen's read-outs as texts.
#include "game/battle/screen/battle_hud_text.h"

#include "engine/text/utf8.h"
#include "game/core/text_format.h"

#include <cmath>

namespace vx::hud {

// Builds the short strings the battle screen writes, keeping no state between calls, so the same
// values give the same text. Wording comes from TextLookup keys and the signs mostly from the
// header's constants, and format_text joins them with the numbers. Both clocks round through
// whole_seconds_up, and score_text takes its row of signs from stars_reached.
std::string hp_text(std::int64_t hp, std::int64_t max_hp, std::int64_t shield) {
  if (shield > 0) return format_text("%s %d/%d  %s %d", {HEART, hp, max_hp, SHIELD, shield});
  return format_text("%s %d / %d", {HEART, hp, max_hp});
}

std::string energy_text(std::int64_t energy, std::int64_t max_energy) {
  return format_text("%s %d / %d", {BOLT, energy, max_energy});
}

std::int64_t whole_seconds_up(double seconds) {
  // The negated test also catches NaN, which a plain "seconds <= 0.0" would let through to the
  // integer cast.
  if (!(seconds > 0.0)) return 0;
  return static_cast<std::int64_t>(std::ceil(seconds));
}

std::string campaign_counter(const TextLookup& text, bool timed, double time_left, std::int64_t moves_left) {
  if (timed) {
    const std::int64_t s = whole_seconds_up(time_left);
    // With 74.2 seconds left, s is 75 and the text gets 1 and 15.
    return format_text(text.t("time_left"), {s / 60, s % 60});
  }
  return format_text(text.t("moves_left"), {moves_left});
}

int stars_reached(std::int64_t score, const StarScores& stars) {
  // Tested from the top down, so the thresholds must ascend: with 300, 500, 750 a score of 620
  // fails the first test and gives 2.
  if (score >= stars[2]) return 3;
  if (score >= stars[1]) return 2;
  if (score >= stars[0]) return 1;
  return 0;
}

std::string score_text(const TextLookup& text, std::int64_t score, const StarScores& stars) {
  const int reached = stars_reached(score, stars);
  std::string signs;
  for (int i = 0; i < 3; ++i) signs += i < reached ? STAR : NO_STAR;
  return format_text("%s / %d   %s", {format_text(text.t("score_lbl"), {score}), stars[2], signs});
}

BossLine boss_line(const TextLookup& text, const nlohmann::json& intent) {
  std::int64_t moves = 3;
  std::string action = "frost";
  bool enraged = false;
  if (intent.is_object()) {
    // Each field is type-checked before get, which throws on a mismatch; a wrong type, such as 2.0
    // for the moves, keeps the default.
    if (auto it = intent.find("moves_until"); it != intent.end() && it->is_number_integer()) moves = it->get<std::int64_t>();
    if (auto it = intent.find("action"); it != intent.end() && it->is_string()) action = it->get<std::string>();
    if (auto it = intent.find("enraged"); it != intent.end() && it->is_boolean()) enraged = it->get<bool>();
  }
  BossLine line;
  // The action completes a key: "frost" looks up "boss_tag_frost".
  line.text = format_text(text.t(enraged ? "boss_intent_rage" : "boss_intent"), {moves, text.t("boss_tag_" + action)});
  line.urgent = enraged || moves <= 1;
  return line;
}

std::string booster_text(std::string_view icon, std::int64_t count, std::int64_t price) {
  if (count > 0) return format_text("%s %s%d", {icon, TIMES, count});
  return format_text("%s %d%s", {icon, price, COIN});
}

const BoosterLook& booster_look(std::string_view kind) {
  for (const BoosterLook& b : BOOSTERS)
    if (b.kind == kind) return b;
  // An unknown kind gets the first row, so the returned reference is always valid.
  return BOOSTERS[0];
}

std::string enemy_name_line(const TextLookup& text, const NameLineInput& in) {
  const std::string lvl = text.t("arena_enemy_lvl");
  // An online opponent names itself: its name is shown as plain text on one line, cut to length.
  const std::string name = plain_name(in.name);
  // The order decides when several flags are set: campaign, then tournament, then online. The
  // online form alone keeps the name's own letter case.
  if (in.campaign) return format_text("%s [%s]", {eng::utf8::to_upper(name), format_text(lvl, {in.stage})});
  if (in.tournament)
    return format_text("\xF0\x9F\x8F\x86 %d/3  %s  %s", {in.round, eng::utf8::to_upper(name), format_text(lvl, {in.level})});
  if (in.online) return format_text("\xF0\x9F\x8C\x90 %s  %s", {name, format_text(lvl, {in.level})});
  return format_text("%s  %s", {eng::utf8::to_upper(name), format_text(lvl, {in.level})});
}

std::string turn_timer_text(const TextLookup& text, double seconds_left, int phase) {
  return format_text("\xE2\x8F\xB1 %d \xC2\xB7 %s",
                     {whole_seconds_up(seconds_left), text.t(phase == 1 ? "turn_you" : "turn_enemy")});
}

}  // namespace vx::hud
