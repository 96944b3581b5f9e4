// Battle: the opponent by battle mode (the computer's foe in the arena and the tournament, the other
// player online) and the passives the heroes start with.
#include "game/battle/battle.h"

#include "engine/io/json.h"
#include "game/progress/hero_database.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {

// Fills in the foe's hero, level, health, damage multiplier and energy, from stage tables and a
// random draw for the computer or from the match data online. _setup_foe picks one path and then
// applies the start passives, which need the passive ids that the path has just set. Offline the
// player's passive sits in _pvp_passive_id; online that one is cleared and _online_passive_id and
// _enemy_passive_id are used instead.
BattleColor color_of(const CatalogColor& c) { return {c.r, c.g, c.b, 1.0}; }

// Goes byte by byte, which suits plain ASCII ids. The cast to unsigned char is needed because
// toupper is undefined for negative values.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void Battle::_setup_foe() {
  if (is_online_pvp)
    _setup_online_foe();
  else if (is_tournament)
    _setup_tournament_foe();
  else
    _setup_arena_foe();
  _apply_start_passives();
}

void Battle::_setup_arena_foe() {
  _arena_tier = std::clamp(_progress.current_arena_index(), 0, BattleRules::ARENA_TIER_COUNT - 1);
  const int difficulty = static_cast<int>(_progress.arena_difficulty());
  // A set _foe_level takes the place of the tier and the win streak.
  const FoeStats foe = _foe_level ? BattleRules::arena_foe_at_level(difficulty, *_foe_level)
                                  : BattleRules::arena_foe(difficulty, _arena_tier, _progress.arena_win_streak());
  _setup_computer_foe(foe);
}

void Battle::_setup_tournament_foe() {
  tournament_round_num = BattleRules::clamp_tournament_round(_progress.tournament_round());
  // The player's health is derived from the ratio kept in the progress, so a round need not start
  // at full health.
  player_hp = BattleRules::tournament_start_hp(player_max_hp, _progress.tournament_hp_ratio());
  _arena_tier = std::clamp(_progress.current_arena_index(), 0, BattleRules::ARENA_TIER_COUNT - 1);
  FoeStats foe = BattleRules::tournament_foe(tournament_round_num);
  // Replaces the level alone, with 1 as the lowest; health and damage multiplier stay those of the
  // round.
  if (_foe_level) foe.level = std::max(1, *_foe_level);
  _setup_computer_foe(foe);
}

// The computer's foe: its numbers, and a hero drawn uniformly on the battle's generator.
void Battle::_setup_computer_foe(const FoeStats& foe) {
  _battle_diff = foe.difficulty;
  enemy_level = foe.level;
  enemy_max_hp = enemy_hp = foe.max_hp;
  _enemy_damage_mult = foe.damage_mult;
  _pvp_passive_id = _hero.pvp_passive_id;
  // Drawn even when _foe_hero fixes the hero, so later draws from the generator do not depend on
  // that setting.
  const auto index = _rng.pick(static_cast<std::uint32_t>(BattleRules::FOE_HEROES.size()));
  _enemy_hero_id = _foe_hero ? *_foe_hero : std::string(BattleRules::FOE_HEROES[index]);
  // Has to follow the normal setup, whose values it overwrites, and precede the hero lookup, so
  // that name and colour fit the mirrored hero.
  if (_equal_strength) {
    _arena_tier = 0;
    _enemy_hero_id = _hero.id;
    enemy_level = _hero_level;
    enemy_max_hp = enemy_hp = player_max_hp;
    _damage_mult = _enemy_damage_mult = 1.0;
    _pvp_passive_id.clear();
  }
  const HeroData foe_hero = HeroDatabase::get_by_id(_enemy_hero_id, _text);
  enemy_name = foe_hero.display_name;
  _enemy_color = color_of(foe_hero.theme_color);
  enemy_energy = 0;
}

void Battle::_setup_online_foe() {
  const nlohmann::json& match = _progress.online_pvp_match();
  const nlohmann::json opponent = match.is_object() ? eng::json_object(match, "opponent") : nlohmann::json::object();
  _enemy_hero_id = eng::json_string(opponent, "hero_id", "ray");
  // The default above covers a missing id, this line an empty one.
  if (_enemy_hero_id.empty()) _enemy_hero_id = "ray";
  enemy_level = std::max(1, eng::json_int(opponent, "hero_level", 1));
  _enemy_hero = HeroDatabase::get_by_id(_enemy_hero_id, _text);
  std::string name = eng::json_string(opponent, "name", "");
  if (name.empty()) name = eng::json_string(opponent, "display_name", "");
  // The last resort is the hero id in capitals, so "ray" shows as "RAY".
  if (name.empty()) name = upper(_enemy_hero_id);
  enemy_name = name;
  enemy_max_hp = enemy_hp = _enemy_hero.effective_max_hp(enemy_level);
  _enemy_damage_mult = BattleRules::level_damage_mult(enemy_level);
  _enemy_color = color_of(_enemy_hero.theme_color);
  _arena_tier = 0;
  _online_passive_id = _hero.pvp_passive_id;
  // Keeps the offline dodge, thorns and chain passives, which read this id, out of an online
  // battle.
  _pvp_passive_id.clear();
  _enemy_passive_id = _enemy_hero.pvp_passive_id;
  _your_turn_first = eng::json_bool(match, "your_turn_first", true);
  enemy_energy = 0;
}

void Battle::_apply_start_passives() {
  const std::string& mine = is_online_pvp ? _online_passive_id : _pvp_passive_id;
  player_shield = BattleRules::start_shield(mine);
  if (mine == "start_energy") player_energy = BattleRules::START_ENERGY;
  // A computer foe gets no start passive.
  if (!is_online_pvp) return;
  enemy_shield = BattleRules::start_shield(_enemy_passive_id);
  if (_enemy_passive_id == "start_energy") enemy_energy = BattleRules::START_ENERGY;
}

}  // namespace vx
