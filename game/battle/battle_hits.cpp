// Battle: hits, shields and heals of both sides, energy, the hero passives of a chain, fever, and the
// world's shake and zoom with the short effects that go with them.
#include "game/battle/battle.h"

#include "game/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// A hit on the foe passes the boss's shield, then the health, then the enrage test; a hit on the
// player passes dodge and thorns, then the shield, then the health. _resolve_offline_chain turns a
// finished chain into such hits, heals and energy for whichever side was acting. Fever is a charge
// that decays until it fills and then becomes a countdown, with a flag on the board. Shake and
// zoom share _shake_origin: the zoom moves it, and the shake scatters the position around it.
constexpr BattleColor HEAL_GREEN{0.35, 0.95, 0.55, 1.0};
constexpr BattleColor SHIELD_BLUE{0.45, 0.9, 1.0, 1.0};
constexpr BattleColor HEAVY_HIT_FLASH{1.0, 0.9, 0.3, 1.0};
constexpr BattleColor PLAYER_HIT_FLASH{1.0, 0.2, 0.2, 1.0};
// Floating numbers rise from a point over the figure's head.
constexpr eng::Vec2 FLOAT_OFFSET{0.0f, -96.0f};
// The highest point a number or label starts from: the foe stands near the top edge, and a number
// over its head would rise off the screen (with its critical line 52 above it) before it is read.
constexpr float FLOAT_TOP = 130.0f;
// A number's box is 160 wide about its point; beside the foe it keeps clear of the screen's menu
// button in the top right corner (78 from the right edge).
constexpr float FLOAT_HALF_WIDTH = 80.0f;
constexpr float FLOAT_RIGHT_CORNER = 78.0f;

// Keeps a starting point inside the readable area. On a viewport 720 wide the right limit is 720 -
// 78 - 80 = 562, so x 600 becomes 562, x 50 becomes 80 and y 40 becomes 130. On a very narrow
// viewport the left limit wins.
eng::Vec2 on_screen(eng::Vec2 at, eng::Vec2 viewport) {
  const float right = viewport.x - FLOAT_RIGHT_CORNER - FLOAT_HALF_WIDTH;
  return {std::max(FLOAT_HALF_WIDTH, std::min(at.x, right)), std::max(at.y, FLOAT_TOP)};
}
constexpr const char* SHIELD_LABEL = "\xF0\x9F\x9B\xA1 -%d";

}  // namespace

// --- hits ---------------------------------------------------------------------------------------------

void Battle::_deal_damage_to_enemy(int amount) {
  if (amount <= 0 || !_enemy_figure) return;
  // May reduce amount, even to 0. The hit is still passed on, so the figure reacts to a fully
  // absorbed blow.
  if (_is_boss) _boss_absorb_and_enrage(amount);
  _enemy_hit_after_shield(amount);
  // Tested after the health has dropped, because the threshold is compared with what is left.
  if (_is_boss) _boss_enrage_test();
}

void Battle::_enemy_hit_after_shield(int amount) {
  if (!_enemy_figure) return;
  if (amount <= 0) {
    _enemy_figure->play_hit();
    return;
  }
  enemy_hp = std::max(0, enemy_hp - amount);
  _enemy_figure->play_hit();
  _float_damage(_enemy_figure, amount);
  _sfx("damage");
  hp_changed.emit("enemy", enemy_hp, enemy_max_hp);
  if (amount >= Balance::CRITICAL_DAMAGE_THRESHOLD) {
    screen_shake(6.5, 0.22);
    if (ui) ui->flash(HEAVY_HIT_FLASH, 0.32, 0.24);
  }
}

// The passives here apply outside the campaign and see the hit before the player's shield does.
void Battle::_deal_damage_to_player(int amount) {
  if (amount <= 0) return;
  if (!is_campaign) {
    const std::string& passive = _pvp_passive_id;
    // The generator is asked only if the hero has this passive, since the name is compared first.
    // A dodge softens the hit by dodged_hit and does not skip the steps after it.
    if (passive == "dodge_18" && _rng.real() < BattleRules::DODGE_CHANCE) {
      amount = BattleRules::dodged_hit(amount);
      _popup("proc_dodge");
    }
    // Reflects a share of the incoming hit, counted before the shield takes its part. A foe
    // already at zero is not hit again. The reflected hit cannot come back, as damage to the foe
    // never leads here.
    if (passive == "thorns_20" && amount > 0 && enemy_hp > 0) {
      const int reflected = BattleRules::thorns_reflect(amount);
      _popup_text(format_text(text("proc_thorns"), {reflected}));
      _deal_damage_to_enemy(reflected);
    }
  }
  _player_hit_after_defences(amount);
}

void Battle::_player_hit_after_defences(int amount) {
  // Shield 15 against a hit of 20 absorbs 15 and lets 5 through to the health.
  if (player_shield > 0 && amount > 0) {
    const int absorbed = std::min(player_shield, amount);
    player_shield -= absorbed;
    amount -= absorbed;
    _float_label(_player_figure, format_text(SHIELD_LABEL, {absorbed}), SHIELD_BLUE);
    _sfx("click");
    // Sent although player_hp is unchanged, because the shield is not.
    hp_changed.emit("player", player_hp, player_max_hp);
  }
  if (amount <= 0) {
    if (_player_figure) _player_figure->play_hit();
    return;
  }
  player_hp = std::max(0, player_hp - amount);
  if (_player_figure) _player_figure->play_hit();
  _float_damage(_player_figure, amount);
  _sfx("damage");
  hp_changed.emit("player", player_hp, player_max_hp);
  const bool heavy = amount >= Balance::CRITICAL_DAMAGE_THRESHOLD;
  if (ui) ui->flash(PLAYER_HIT_FLASH, heavy ? 0.45 : 0.22, 0.26);
  if (heavy) {
    screen_shake(6.5, 0.22);
    _vibrate(40);
  }
}

// --- heals and energy -----------------------------------------------------------------------------------

void Battle::_heal_player(int amount) {
  if (amount <= 0) return;
  // Health stops at the maximum while the label shows the full heal: 95 of 100 healed by 20 gives
  // 100 and "+20 HP".
  player_hp = std::min(player_max_hp, player_hp + amount);
  hp_changed.emit("player", player_hp, player_max_hp);
  _float_label(_player_figure, format_text("+%d HP", {amount}), HEAL_GREEN);
}

void Battle::_heal_enemy(int amount) {
  if (amount <= 0 || !_enemy_figure) return;
  enemy_hp = std::min(enemy_max_hp, enemy_hp + amount);
  hp_changed.emit("enemy", enemy_hp, enemy_max_hp);
  _float_label(_enemy_figure, format_text("+%d HP", {amount}), HEAL_GREEN);
}

// Also takes negative amounts for a drain. The bar stays between 0 and the hero's requirement, so
// a full bar is exactly what use_ability asks for.
void Battle::_add_energy(int amount) {
  player_energy = std::clamp(player_energy + amount, 0, _hero.energy_required);
  energy_changed.emit(player_energy, _hero.energy_required);
}

void Battle::_add_enemy_energy(int amount) {
  enemy_energy = std::clamp(enemy_energy + amount, 0, Balance::MAX_ENERGY);
  enemy_energy_changed.emit(enemy_energy, Balance::MAX_ENERGY);
}

// --- a finished chain offline -----------------------------------------------------------------------------

int Battle::_attack_passives(const std::string& passive, int damage, int max_cascade, eng::Pcg32& rng) {
  if (passive == "crit_20" && damage > 0) {
    // One draw per damaging chain of a hero with this passive; without the passive or the damage
    // the generator is left untouched.
    if (rng.real() < BattleRules::CRIT_CHANCE) {
      _popup("proc_crit");
      return round_to_int(damage * BattleRules::CRIT_MULT);
    }
    return damage;
  }
  // Needs at least one cascade; a chain with max_cascade 0 keeps its damage.
  if (passive == "combo_amp" && max_cascade >= 1) return round_to_int(damage * BattleRules::COMBO_AMP_MULT);
  return damage;
}

void Battle::_resolve_offline_chain(int total_damage, int total_energy, int max_cascade) {
  const double damage_factor = BattleRules::tier_damage_factor(_arena_tier);
  const int energy = round_to_int(total_energy * BattleRules::tier_energy_factor(_arena_tier));
  // The foe's chain uses its own multiplier and none of the attack passives. Boosters and the
  // ability set the flag, so their chains count for the player.
  if (!_player_was_acting) {
    _deal_damage_to_player(round_to_int(total_damage * _enemy_damage_mult * damage_factor));
    _add_enemy_energy(energy);
    return;
  }
  int damage = round_to_int(total_damage * _damage_mult * damage_factor);
  damage = _attack_passives(_pvp_passive_id, damage, max_cascade, _rng);
  // The boost is applied to energy already scaled by the tier and rounded, so the two roundings
  // follow one another.
  const int gained = _pvp_passive_id == "energy_boost" ? round_to_int(energy * BattleRules::ENERGY_BOOST_MULT) : energy;
  _deal_damage_to_enemy(damage);
  // The heal is worked out from the damage after passives, whatever a shield may have absorbed.
  _heal_player(BattleRules::chain_heal(_pvp_passive_id, damage));
  _add_energy(gained);
  player_matched.emit(max_cascade);
}

// --- fever ------------------------------------------------------------------------------------------------

void Battle::_add_fever_charge(double amount) {
  // Charge earned while fever runs is dropped, so fever cannot be extended or stored up.
  if (is_online_pvp || fever_time_left > 0.0) return;
  fever_charge = std::min(BattleRules::FEVER_FULL, fever_charge + amount);
  if (fever_charge >= BattleRules::FEVER_FULL) {
    // Anything above the full mark is lost; the next fever starts charging from zero.
    fever_charge = 0.0;
    fever_time_left = BattleRules::FEVER_LENGTH;
    _board->fever_active = true;
    _sfx("special");
    _popup("fever_active");
    fever_changed.emit(true, 1.0);
    return;
  }
  fever_changed.emit(false, fever_charge / BattleRules::FEVER_FULL);
}

void Battle::_update_fever(double dt) {
  if (is_online_pvp) return;
  // While the countdown runs the charge does not decay. The step that reaches zero reports fever
  // as off and clears the board's flag, which ends the doubled campaign scores.
  if (fever_time_left > 0.0) {
    fever_time_left = std::max(0.0, fever_time_left - dt);
    fever_changed.emit(fever_time_left > 0.0, fever_time_left / BattleRules::FEVER_LENGTH);
    if (fever_time_left <= 0.0) _board->fever_active = false;
    return;
  }
  if (fever_charge > 0.0) {
    fever_charge = std::max(0.0, fever_charge - BattleRules::FEVER_DECAY * dt);
    fever_changed.emit(false, fever_charge / BattleRules::FEVER_FULL);
  }
}

// --- shake and zoom ---------------------------------------------------------------------------------------

void Battle::screen_shake(double magnitude, double duration) {
  // Overlapping shakes take the larger of each value and do not add up: 8.0 for 0.25 during 14.0
  // for 0.55 changes nothing at the start.
  _shake_magnitude = std::max(_shake_magnitude, magnitude);
  _shake_time = std::max(_shake_time, duration);
}

void Battle::_update_shake(double dt) {
  if (_shake_time <= 0.0) return;
  _shake_time -= dt;
  if (_shake_time <= 0.0) {
    _shake_time = 0.0;
    _shake_magnitude = 0.0;
    // Returns exactly to the origin, or the last random offset would stay.
    position = _shake_origin;
    return;
  }
  // The strength fades over the last half second: magnitude 14 with 0.25 left gives 7. Shorter
  // shakes therefore never reach their full magnitude.
  const double amplitude = _shake_magnitude * std::clamp(_shake_time / 0.5, 0.0, 1.0);
  // Uses _looks and not _rng, so the jitter does not shift the battle's own draws.
  const double ox = (_looks.real() * 2.0 - 1.0) * amplitude;
  const double oy = (_looks.real() * 2.0 - 1.0) * amplitude;
  position = _shake_origin + eng::Vec2{static_cast<float>(ox), static_cast<float>(oy)};
}

void Battle::_zoom_world(float target, double duration) {
  const eng::Vec2 centre = _viewport * 0.5f;
  // Starts from the current scale and origin, so a zoom can take over from an unfinished one
  // without a jump. The target origin keeps the centre still: with a centre of 360 and a target of
  // 1.06 it is -21.6, and 360 * 1.06 - 21.6 is 360 again.
  _zoom = {scale, target, _shake_origin, centre - centre * target, 0.0, duration, true};
  // With no duration the end values are applied right away, without waiting for an update.
  if (duration <= 0.0) _update_zoom(0.0);
}

void Battle::_update_zoom(double dt) {
  if (!_zoom.running) return;
  _zoom.elapsed += dt;
  const double t = _zoom.duration > 0.0 ? std::clamp(_zoom.elapsed / _zoom.duration, 0.0, 1.0) : 1.0;
  // Fast at first, then slowing: halfway through the time the zoom is at 0.75 of its way.
  const auto eased = static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));  // quadratic, out
  scale = _zoom.from_scale + (_zoom.to_scale - _zoom.from_scale) * eased;
  _shake_origin = eng::Vec2::lerp(_zoom.from_origin, _zoom.to_origin, eased);
  // During a shake _update_shake writes the position from the moved origin, so it is left alone
  // here.
  if (_shake_time <= 0.0) position = _shake_origin;
  if (t >= 1.0) _zoom.running = false;
}

// --- effects ----------------------------------------------------------------------------------------------

void Battle::_spawn_fire_wave(BattleColor tint, std::string_view style) {
  if (!_board) return;
  const float cell = _board->cell_size();
  BattleColor modulate{};
  // This style gets the tint moved a quarter of the way to white, so a channel of 0.2 becomes 0.4;
  // other styles keep the default modulate.
  if (style == "fire")
    modulate = {tint.r + (1.0 - tint.r) * 0.25, tint.g + (1.0 - tint.g) * 0.25, tint.b + (1.0 - tint.b) * 0.25, tint.a};
  _views->spawn_fire_wave(*this, board_rect().center(), 8.0f * cell, 1.8f * cell, 0.6, style, tint, modulate);
}

void Battle::_float_label(HeroFigure* figure, std::string text_line, BattleColor color) {
  if (!figure) return;
  _views->show_label(*this, on_screen(figure->position() + FLOAT_OFFSET, _viewport), text_line, color);
}

void Battle::_float_damage(HeroFigure* figure, int amount) {
  if (!figure) return;
  const auto look = amount >= Balance::CRITICAL_DAMAGE_THRESHOLD ? BattleViewFactory::DamageLook::CRITICAL
                                                                   : BattleViewFactory::DamageLook::NORMAL;
  // Starts 36 higher than a label, so the two do not cover each other when shown together. For a
  // figure at y 200 this gives 68, which on_screen lowers to 130.
  const eng::Vec2 at = figure->position() + FLOAT_OFFSET + eng::Vec2{0.0f, -36.0f};
  _views->show_damage(*this, on_screen(at, _viewport), amount, look);
}

}  // namespace vx
