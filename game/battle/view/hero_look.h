// HeroLook: what a hero figure looks like, decided by three inputs: the theme colour (the hero's own
// or an equipped skin's), whether it stands for the enemy, and the hero id. The id picks the body,
// the hair or headgear, the weapon and a few features; the theme tints hair, armour, cape and glow.
// Everything here is a plain value, so the painter and the texture keys read the same record.
#pragma once

#include "engine/draw/color.h"

#include <string_view>

namespace vx {

enum class HeroBody { MALE, FEMALE };
enum class HeadPiece { SPIKY_HAIR, CRESCENT, NURSE_CAP, FLOWERS, ICE_HORNS, CROWN, HELMET, DRAGON_HORNS, HOOD, FRINGE_ONLY };
enum class Weapon { SWORD, STAFF };
enum class StaffHead { ORB, HEALER_ORB, ICE_SPIKE, SCYTHE };

struct HeroPalette {
  eng::Color skin;
  eng::Color hair;
  eng::Color hair_highlight;
  eng::Color armor;
  eng::Color armor_dark;
  eng::Color trim;
  eng::Color cape;
  eng::Color blade;
  eng::Color glow;
  eng::Color eyes;
};

struct HeroLook {
  // The id the figure is drawn as: one of the heroes' ids, or "other" for an id no hero has.
  std::string_view kind = "ray";
  HeroBody body = HeroBody::MALE;
  HeadPiece head = HeadPiece::SPIKY_HAIR;
  Weapon weapon = Weapon::SWORD;
  StaffHead staff_head = StaffHead::ORB;
  bool wings = false;
  bool mask = false;       // a cloth over the lower face, and no mouth
  bool healer = false;     // white coat with a red cross, pale staff
  eng::Color theme;
  bool is_enemy = false;
  HeroPalette palette;

  // An empty id is drawn as "ray".
  static HeroLook of(eng::Color theme, bool is_enemy, std::string_view hero_id);

  // The palette with the hit flash at `flash` (0..1): armour toward white, skin toward red.
  HeroPalette flashed(float flash) const;
};

}  // namespace vx
