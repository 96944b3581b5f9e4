// In-memory board services.
#include "game/board/memory_board_services.h"

#include "engine/io/json.h"
#include "game/board/quest_counters.h"

namespace vx {

void MemoryBoardServices::record_quest_stat(std::string_view key, int amount) {
  auto next = QuestCounters::add_stat(_quests_progress, key, amount);
  if (!next) return;
  _quests_progress = std::move(*next);
  quests_changed.emit();
}

std::string MemoryBoardServices::equipped_effect_id() const { return QuestCounters::equipped_effect_id(_equipped_effect); }

std::int64_t MemoryBoardServices::quest_stat(std::string_view key) const {
  return eng::json_int64(_quests_progress, key, 0);
}

}  // namespace vx
