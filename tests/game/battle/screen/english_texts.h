// The English texts of the keys the battle screen shows, as the string table holds them.
#pragma once

#include "game/progress/text_lookup.h"

#include <map>
#include <string>

namespace vxtest {

// Looks each key up in one fixed map, so the wording a test sees does not depend on a loaded
// language. A missing key comes back as its own text, so only has_key tells a gap from a
// translation. Patterns are returned with %d and %s unfilled.
class EnglishTexts final : public vx::TextLookup {
 public:
  std::string t(std::string_view key) const override {
    // The map orders std::string keys and has no lookup by view, so the key is copied into a
    // string first.
    const auto it = TEXTS.find(std::string(key));
    return it == TEXTS.end() ? std::string(key) : it->second;
  }
  bool has_key(std::string_view key) const override { return TEXTS.count(std::string(key)) > 0; }
  std::string current_lang() const override { return "en"; }

 private:
  inline static const std::map<std::string, std::string> TEXTS{
      {"arena_enemy_lvl", "LVL %d"},
      {"stage_num", "STAGE %d"},
      {"stage_timed", "⏱ BONUS RUSH %d"},
      {"moves_left", "MOVES: %d"},
      {"time_left", "⏱ %02d:%02d"},
      {"score_lbl", "SCORE: %d"},
      {"boss_intent", "⚠ Next in %d mv: %s"},
      {"boss_intent_rage", "💢 ENRAGED! In %d mv: %s"},
      {"boss_tag_frost", "❄ Frost"},
      {"boss_tag_shield", "🛡 Shield"},
      {"boss_tag_slime", "🧪 Slime"},
      {"bst_extra_time_icon", "+12s"},
      {"bst_extra_moves_icon", "+5 mv"},
      {"turn_you", "YOUR TURN"},
      {"turn_enemy", "OPPONENT TURN"},
      {"enemy", "ENEMY"},
      {"fire_strike", "FIRE STRIKE"},
      {"fight", "GO!"},
      {"vs", "%s   VS   %s"},
      {"finisher_ko", "K.O.!"},
  };
};

}  // namespace vxtest
