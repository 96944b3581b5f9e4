// The seven-day reward row, the repeating quests, the booster icons and booster lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

struct DailyRewardRow {
  int day = 1;                  // 1..7
  std::string_view kind;        // "gold", "gems" or "chest"
  std::string_view value_id;    // a chest's type; empty for an amount
  int value_amount = 0;         // gold or gems; 0 for a chest
  std::string_view booster;     // booster list, "hammer:1,rocket:1"

  bool operator==(const DailyRewardRow&) const = default;
};

// A quest repeats without end; each claim raises its tier by one.
struct QuestDef {
  std::string_view id;
  std::string_view stat;   // the lifetime counter it reads
  int base_target = 1;
  int gold = 0;
  int gems = 0;
  std::string_view icon;
  std::string_view name_key;
  std::string_view booster;  // paid on the claims whose tier is a multiple of booster_every
  int booster_every = 1;

  bool operator==(const QuestDef&) const = default;
};

// A quest as the quests modal shows it; the rewards are those of its next claim.
struct QuestStatus {
  std::string id;
  std::string icon;
  std::string name_key;
  std::int64_t current = 0;  // progress within the tier, 0..target
  std::int64_t target = 1;
  bool ready = false;
  std::int64_t gold = 0;
  std::int64_t gems = 0;
  std::string booster;       // kind or ""

  bool operator==(const QuestStatus&) const = default;
};

struct QuestClaim {
  std::int64_t gold = 0;
  std::int64_t gems = 0;
  std::string booster;

  bool operator==(const QuestClaim&) const = default;
};

class DailyTables {
 public:
  static const std::array<DailyRewardRow, 7> DAILY_REWARDS;
  static const std::array<QuestDef, 7> QUEST_DEFS;
  // The web-portal build has no online duels, so this quest is left out there.
  static constexpr std::string_view ONLINE_QUEST_ID = "q_online";

  DailyTables() = delete;

  // "🔨", "🚀", "💣", "☄️" for hammer, rocket, bomb, storm; "🎁" for any other kind.
  static std::string_view booster_icon(std::string_view kind);

  // The pairs of a booster list ("hammer:1, rocket:2"): every comma-separated part that splits at ":"
  // into exactly two pieces gives (first piece trimmed of white space, second piece as a whole number);
  // other parts are skipped. A count that is no number counts 0.
  static std::vector<std::pair<std::string, std::int64_t>> parse_booster_list(std::string_view list);
};

}  // namespace vx
