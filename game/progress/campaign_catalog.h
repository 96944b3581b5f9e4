// The campaign: an endless road of numbered stages in five chapters, every stage computed from its number.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/progress/stage_record.h"
#include "game/progress/text_lookup.h"

namespace vx {

class CampaignCatalog {
 public:
  // The map shows at least this many stages; the generator itself has no upper bound.
  static constexpr int TOTAL_DEFINED_STAGES = 100;
  static constexpr int STAGES_PER_CHAPTER = 20;

  static const std::array<ChapterRow, 5> CHAPTERS;
  // Goal icons by gem colour (0 RUBY .. 5 TOPAZ); screens index them by colour modulo 6.
  static const std::array<std::string_view, 6> GEM_ICONS;

  CampaignCatalog() = delete;

  // The chapter of stage n; stages past 100 stay in the fifth, stages below 1 are in the first.
  static const ChapterRow& chapter_for_stage(std::int64_t stage);

  // Every fifth stage from 5 on.
  static bool is_boss_stage(std::int64_t stage);
  // Stages 3, 7, 11 and 14 of every fifteen, unless they are boss stages.
  static bool is_timed_bonus_stage(std::int64_t stage);

  // The whole record of a stage. A number below 1 counts as 1; any number, however large (a save may
  // hold anything), gives a sane record: the arithmetic is 64-bit and saturates. The boss title follows
  // `text`'s current language at the moment of the call: Russian for "ru" or without a text service
  // (null), English for any other language.
  static StageRecord get_stage(std::int64_t stage, const TextLookup* text = nullptr);
};

}  // namespace vx
