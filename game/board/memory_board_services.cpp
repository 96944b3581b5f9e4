// In-memory board services.
#include "game/board/memory_board_services.h"


namespace vx {

// Keeps quest counts in a JSON object that is replaced before the signal goes out, so listeners
// read the new count; an amount of zero or less changes nothing and stays silent.
void MemoryBoardServices::record_quest_stat(std::string_view key, int amount) {
  auto next = QuestCounters::add_stat(_quests_progress, key, amount);
  if (!next) return;
  _quests_progress = std::move(*next);
  quests_changed.emit();
}

std::string MemoryBoardServices::equipped_effect_id() const { return QuestCounters::equipped_effect_id(_effect_record); }

std::int64_t MemoryBoardServices::quest_stat(std::string_view key) const {
  return QuestCounters::stat(_quests_progress, key);
}

}  // namespace vx
