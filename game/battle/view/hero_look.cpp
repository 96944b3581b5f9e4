// The hero figures' palettes and features, by hero id.
#include "game/battle/view/hero_look.h"

namespace vx {

namespace {

using eng::Color;

// Turns a theme colour, a side and a hero id into a HeroLook record, so the rest of the figure
// code can read plain values instead of comparing ids. HeroLook::of finds the id's row in a
// constant table, copies the body, headgear and weapon from it, then derives the palette from the
// theme with overrides for the side and some heroes. HeroLook::flashed later gives a changed copy
// of that palette for the hit flash. Nothing here is mutable shared state, so equal inputs give
// equal looks.
constexpr Color PLAYER_SKIN{1.0f, 0.85f, 0.74f};
constexpr Color ENEMY_SKIN{0.84f, 0.86f, 0.96f};
constexpr Color PINK_SKIN{1.0f, 0.88f, 0.94f};
constexpr Color BROWN_HAIR{0.42f, 0.22f, 0.16f};
constexpr Color BROWN_HIGHLIGHT{0.68f, 0.38f, 0.28f};
constexpr Color ICE_HAIR{0.92f, 0.96f, 1.0f};
constexpr Color ICE_HIGHLIGHT{0.65f, 0.9f, 1.0f};
constexpr Color COAT_WHITE{0.95f, 0.98f, 1.0f};
constexpr Color ENEMY_TRIM{0.75f, 0.82f, 0.95f};
constexpr Color GOLD_TRIM{1.0f, 0.82f, 0.28f};
constexpr Color BLADE{0.92f, 0.96f, 1.0f};
constexpr Color ENEMY_EYES{0.85f, 0.18f, 0.28f};
constexpr Color PLAYER_EYES{0.18f, 0.1f, 0.08f};
constexpr Color VIOLET_EYES{0.95f, 0.45f, 1.0f};
constexpr Color FLASH_ARMOR{1.0f, 1.0f, 1.0f};
constexpr Color FLASH_SKIN{1.0f, 0.45f, 0.45f};
constexpr float FLASH_ARMOR_MIX = 0.72f;
constexpr float FLASH_SKIN_MIX = 0.6f;

struct Features {
  std::string_view id;
  HeroBody body;
  HeadPiece head;
  Weapon weapon;
  StaffHead staff_head;
};

// Sword rows fill the staff_head column with ORB, which means nothing there:
// HeroPainter::has_layer tests the weapon before the staff head.
constexpr Features HEROES[] = {
    {"ray", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
    {"luna", HeroBody::FEMALE, HeadPiece::CRESCENT, Weapon::STAFF, StaffHead::ORB},
    {"mira", HeroBody::FEMALE, HeadPiece::NURSE_CAP, Weapon::STAFF, StaffHead::HEALER_ORB},
    {"flora", HeroBody::FEMALE, HeadPiece::FLOWERS, Weapon::STAFF, StaffHead::ORB},
    {"freya", HeroBody::FEMALE, HeadPiece::ICE_HORNS, Weapon::STAFF, StaffHead::ICE_SPIKE},
    {"volt", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
    {"aurora", HeroBody::FEMALE, HeadPiece::CROWN, Weapon::STAFF, StaffHead::ORB},
    {"shadow", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
    {"samurai", HeroBody::MALE, HeadPiece::HELMET, Weapon::SWORD, StaffHead::ORB},
    {"dragon", HeroBody::MALE, HeadPiece::DRAGON_HORNS, Weapon::SWORD, StaffHead::ORB},
    {"necromancer", HeroBody::MALE, HeadPiece::HOOD, Weapon::STAFF, StaffHead::SCYTHE},
};
constexpr Features OTHER{"other", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB};

const Features& features_of(std::string_view id) {
  for (const Features& f : HEROES)
    if (f.id == id) return f;
  return OTHER;
}

}  // namespace

HeroLook HeroLook::of(Color theme, bool is_enemy, std::string_view hero_id) {
  const Features& f = features_of(hero_id.empty() ? std::string_view("ray") : hero_id);
  HeroLook look;
  // kind views the literal in the table row, not the caller's hero_id, so it stays valid after the
  // caller's string is gone.
  look.kind = f.id;
  look.body = f.body;
  look.head = f.head;
  look.weapon = f.weapon;
  look.staff_head = f.staff_head;
  look.wings = f.id == "dragon";
  look.mask = f.id == "shadow";
  look.healer = f.id == "mira";
  look.theme = theme;
  look.is_enemy = is_enemy;

  HeroPalette& p = look.palette;
  // The hero is tested before the side: an enemy aurora keeps pink skin but still gets the enemy
  // trim and eyes.
  p.skin = f.id == "aurora" ? PINK_SKIN : is_enemy ? ENEMY_SKIN : PLAYER_SKIN;
  p.hair = theme.darkened(0.08f);
  p.hair_highlight = theme.lightened(0.35f);
  if (f.id == "mira") {
    p.hair = BROWN_HAIR;
    p.hair_highlight = BROWN_HIGHLIGHT;
  } else if (f.id == "freya") {
    p.hair = ICE_HAIR;
    p.hair_highlight = ICE_HIGHLIGHT;
  }
  p.armor = look.healer ? COAT_WHITE : theme.darkened(0.22f);
  p.armor_dark = theme.darkened(look.healer ? 0.45f : 0.52f);
  // Here the side comes first, so an enemy healer has ENEMY_TRIM and not the theme colour.
  p.trim = is_enemy ? ENEMY_TRIM : look.healer ? theme : GOLD_TRIM;
  p.cape = theme;
  p.blade = BLADE;
  p.glow = theme.lightened(0.15f);
  p.eyes = f.id == "shadow" || f.id == "necromancer" ? VIOLET_EYES : is_enemy ? ENEMY_EYES : PLAYER_EYES;
  return look;
}

HeroPalette HeroLook::flashed(float flash) const {
  HeroPalette p = palette;
  if (flash > 0.01f) {
    // The weights scale with the flash: 0.5 gives 0.36 for armour and 0.3 for skin. armor_dark is
    // left alone, so the legs do not whiten.
    p.armor = Color::mix(p.armor, FLASH_ARMOR, FLASH_ARMOR_MIX * flash);
    p.skin = Color::mix(p.skin, FLASH_SKIN, FLASH_SKIN_MIX * flash);
  }
  return p;
}

}  // namespace vx
