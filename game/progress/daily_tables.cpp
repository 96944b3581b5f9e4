// The daily reward and quest tables, and reading booster lists.
#include "game/progress/daily_tables.h"

#include "game/core/save_numbers.h"

#include <cerrno>
#include <cstdlib>

namespace vx {

// Holds the daily reward and quest tables and turns booster text into pairs of kind and count. The
// booster column of the daily rows is written in the form that parse_booster_list reads, while a
// quest row names a bare kind. Parsing never fails as a whole: malformed parts drop out and the
// rest is kept.
const std::array<DailyRewardRow, 7> DailyTables::DAILY_REWARDS = {{
    {1, "gold", "", 70, "hammer:1"},
    {2, "gold", "", 110, "rocket:1"},
    {3, "chest", "common", 0, "bomb:1"},
    {4, "gems", "", 6, "storm:1"},
    {5, "gold", "", 160, "hammer:2"},
    {6, "chest", "rare", 0, "rocket:1,bomb:1"},
    {7, "chest", "epic", 0, "hammer:1,rocket:1,bomb:1,storm:1"},
}};

// The booster here has no count: given to parse_booster_list, "hammer" would be skipped for want
// of a colon.
const std::array<QuestDef, 7> DailyTables::QUEST_DEFS = {{
    {"q_gems", "gems_matched", 60, 6, 1, "💎", "quest_gems", "hammer", 8},
    {"q_specials", "specials_used", 5, 8, 1, "💣", "quest_specials", "bomb", 8},
    {"q_campaign", "campaign_wins", 2, 9, 1, "🗺", "quest_campaign", "rocket", 4},
    {"q_ability", "abilities_used", 3, 6, 1, "⚡", "quest_ability", "storm", 8},
    {"q_arena", "arena_wins", 1, 8, 1, "⚔", "quest_arena", "rocket", 8},
    {"q_boosters", "boosters_used", 3, 8, 1, "🔨", "quest_boosters", "storm", 4},
    {"q_online", "online_wins", 1, 10, 1, "🌐", "quest_online", "bomb", 4},
}};

std::string_view DailyTables::booster_icon(std::string_view kind) {
  if (kind == "hammer") return "🔨";
  if (kind == "rocket") return "🚀";
  if (kind == "bomb") return "💣";
  if (kind == "storm") return "☄\xEF\xB8\x8F";
  return "🎁";
}

namespace {

std::string_view trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// The whole number that a count piece reads as: leading digits with an optional sign, held like every
// save number; 0 when it does not start with one.
std::int64_t count_of(std::string_view piece) {
  // strtoll needs a terminated string, which a view into the middle of a list is not, hence the
  // copy.
  const std::string text(trim(piece));
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // No digits were read, as in "x" or an empty piece. Trailing text is ignored, so "2x" gives 2.
  if (end == text.c_str()) return 0;
  return clamp_save_number(static_cast<std::int64_t>(value));
}

}  // namespace

std::vector<std::pair<std::string, std::int64_t>> DailyTables::parse_booster_list(std::string_view list) {
  std::vector<std::pair<std::string, std::int64_t>> pairs;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view part = list.substr(0, comma);
    const std::size_t colon = part.find(':');
    // "hammer" and "a:1:2" are skipped, but ":3" passes with an empty kind. Repeated kinds stay
    // separate pairs and are not summed.
    if (colon != std::string_view::npos && part.find(':', colon + 1) == std::string_view::npos)
      pairs.emplace_back(std::string(trim(part.substr(0, colon))), count_of(part.substr(colon + 1)));
    // The last part has no comma after it. Without this break, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return pairs;
}

}  // namespace vx
