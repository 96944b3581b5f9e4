// The figure's palette and features by hero id and side.
#include "game/battle/view/hero_look.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::Color;

// Builds figures with HeroLook::of from one theme colour, a side flag and a hero id, then compares
// the result with tables of expected values. The first test covers shape and gear, the second the
// palette on both sides, and the third takes a finished look and checks the copy that flashed
// returns. The tests share nothing but this constant, so expected shades are derived from it and
// follow if it changes.
constexpr Color THEME{0.4f, 0.6f, 0.8f, 1.0f};

TEST(HeroLook, ids_pick_body_headgear_and_weapon_and_unknown_ids_draw_the_default_knight) {
  struct Case {
    const char* id;
    HeroBody body;
    HeadPiece head;
    Weapon weapon;
    StaffHead staff;
  };
  // Ids match exactly, case included: "Luna" gets the same sword and spiky hair as "goblin", not
  // luna's crescent and staff.
  const Case cases[] = {
      {"ray", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
      {"", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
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
      {"Luna", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
      {"goblin", HeroBody::MALE, HeadPiece::SPIKY_HAIR, Weapon::SWORD, StaffHead::ORB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const HeroLook look = HeroLook::of(THEME, false, c.id);
    EXPECT_EQ(look.body, c.body);
    EXPECT_EQ(look.head, c.head);
    EXPECT_EQ(look.weapon, c.weapon);
    // The staff head is compared just for staff carriers, so the ORB in the sword rows is a filler
    // that no check reads.
    if (c.weapon == Weapon::STAFF) {
      EXPECT_EQ(look.staff_head, c.staff);
    }
    // The string_view compares the characters; comparing the bare const char* with a literal would
    // compare addresses.
    EXPECT_EQ(look.wings, std::string_view(c.id) == "dragon");
    EXPECT_EQ(look.mask, std::string_view(c.id) == "shadow");
  }
  // An unknown id and an empty one draw the same figure but differ in kind: "goblin" reports
  // "other", while "" counts as "ray" itself.
  EXPECT_EQ(HeroLook::of(THEME, false, "goblin").kind, "other");
  EXPECT_EQ(HeroLook::of(THEME, false, "").kind, "ray");
}

TEST(HeroLook, palettes_follow_the_theme_the_side_and_the_heroes_own_colours) {
  struct Case {
    const char* name;
    const char* id;
    bool enemy;
    Color skin, hair, armor, armor_dark, trim, eyes;
  };
  const Color player_skin{1.0f, 0.85f, 0.74f}, enemy_skin{0.84f, 0.86f, 0.96f}, pink{1.0f, 0.88f, 0.94f};
  const Color gold{1.0f, 0.82f, 0.28f}, silver{0.75f, 0.82f, 0.95f};
  const Color brown_eyes{0.18f, 0.1f, 0.08f}, red_eyes{0.85f, 0.18f, 0.28f}, violet{0.95f, 0.45f, 1.0f};
  const Color hair = THEME.darkened(0.08f), armor = THEME.darkened(0.22f), dark = THEME.darkened(0.52f);
  // The rows pin which rule wins when several apply. The enemy side replaces skin, trim and eyes,
  // yet aurora's pink skin and shadow's violet eyes outlast it. The healer's trim is the theme
  // colour on the player's side but silver as an enemy, while her own hair and armour stay on
  // both.
  const Case cases[] = {
      {"player knight", "ray", false, player_skin, hair, armor, dark, gold, brown_eyes},
      {"enemy knight", "ray", true, enemy_skin, hair, armor, dark, silver, red_eyes},
      {"enemy aurora keeps her pink skin", "aurora", true, pink, hair, armor, dark, silver, red_eyes},
      {"enemy shadow keeps violet eyes", "shadow", true, enemy_skin, hair, armor, dark, silver, violet},
      {"necromancer", "necromancer", false, player_skin, hair, armor, dark, gold, violet},
      {"healer", "mira", false, player_skin, {0.42f, 0.22f, 0.16f}, {0.95f, 0.98f, 1.0f}, THEME.darkened(0.45f),
       THEME, brown_eyes},
      {"enemy healer", "mira", true, enemy_skin, {0.42f, 0.22f, 0.16f}, {0.95f, 0.98f, 1.0f}, THEME.darkened(0.45f),
       silver, red_eyes},
      {"ice queen", "freya", false, player_skin, {0.92f, 0.96f, 1.0f}, armor, dark, gold, brown_eyes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeroPalette p = HeroLook::of(THEME, c.enemy, c.id).palette;
    EXPECT_EQ(p.skin, c.skin);
    EXPECT_EQ(p.hair, c.hair);
    EXPECT_EQ(p.armor, c.armor);
    EXPECT_EQ(p.armor_dark, c.armor_dark);
    EXPECT_EQ(p.trim, c.trim);
    EXPECT_EQ(p.eyes, c.eyes);
    // Cape and glow have no column in the table because neither side nor hero changes them in
    // these rows.
    EXPECT_EQ(p.cape, THEME);
    EXPECT_EQ(p.glow, THEME.lightened(0.15f));
  }
}

TEST(HeroLook, the_hit_flash_mixes_armour_toward_white_and_skin_toward_red) {
  const HeroLook look = HeroLook::of(THEME, false, "ray");
  const HeroPalette half = look.flashed(0.5f);
  // At strength 0.5 the armour goes 0.36 of the way to white and the skin 0.3 toward light red, so
  // the two have separate scales; the cape keeps its colour.
  EXPECT_EQ(half.armor, Color::mix(look.palette.armor, Color::WHITE, 0.36f));
  EXPECT_EQ(half.skin, Color::mix(look.palette.skin, {1.0f, 0.45f, 0.45f}, 0.3f));
  EXPECT_EQ(half.cape, look.palette.cape);
  EXPECT_EQ(look.flashed(0.01f).armor, look.palette.armor);  // too faint to show
}

}  // namespace
}  // namespace vx
