// CampaignScreen: the scene of the key "campaign", the campaign as one tall map that scrolls. Every
// stage is a round button on a road that winds up from stage 1 at the bottom over the coloured bands
// of the five chapters. An open stage opens its popup (goals, limits, boss, reward, boosters) whose
// play button starts the battle; chapter banners replay the chapter stories, and the newest unseen one
// opens by itself once on entry. The top bar holds the star chest.
//
// The map's nodes and banners are built once on entry; only the bands' twinkles, the road and the
// pulse under the current stage are painted every frame.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "engine/ui/scroll_list.h"
#include "game/menus/kit/kit_screen.h"
#include "game/progress/stage_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

enum class NodeState { CLEARED, CURRENT, LOCKED };

struct NodeLook {
  eng::Color fill;
  std::string text;
  float font = 22.0f;
  float size = 86.0f;
  float border = 3.0f;
  eng::Color border_color;
};

class CampaignScreen final : public KitScreen {
public:
  static constexpr float NODE_SPACING = 128.0f;
  static constexpr float NODE_SIZE = 86.0f;
  static constexpr float BOSS_SCALE = 1.22f;
  static constexpr float MAP_PAD_TOP = 220.0f;
  static constexpr float MAP_PAD_BOTTOM = 160.0f;

  explicit CampaignScreen(ScreenContext& context);

  // The map's geometry for n nodes on a map w wide.
  [[nodiscard]] static int node_count(std::int64_t max_stage);
  [[nodiscard]] static float map_height(int nodes);
  [[nodiscard]] static eng::Vec2 node_centre(int index, float width, float height);
  // The scroll offset that puts the current stage's node at 55 % of the viewport's height.
  [[nodiscard]] static float first_scroll(std::int64_t max_stage, int nodes, eng::Vec2 vp);
  [[nodiscard]] static NodeState node_state(std::int64_t stage, std::int64_t max_stage);
  [[nodiscard]] static NodeLook node_look(const StageRecord& stage, NodeState state);
  // The accent of a chapter story by the first three letters of its id.
  [[nodiscard]] static eng::Color story_accent(std::string_view story_id);
  // The popup's heading and its body lines in order (the booster line is not among them).
  [[nodiscard]] static std::string popup_heading(const StageRecord& stage, const I18n& i18n);
  [[nodiscard]] static std::vector<std::string> popup_lines(const StageRecord& stage, int stars, const I18n& i18n);

  void open_stage_popup(std::int64_t stage);
  void open_chapter_story(const std::string& story_id);
  void press_star_chest();

  [[nodiscard]] eng::ScrollList& map_scroll() const { return *_scroll; }
  [[nodiscard]] eng::Button& star_chest_button() const { return *_chest; }
  [[nodiscard]] std::int64_t max_stage() const { return _max_stage; }
  [[nodiscard]] int nodes() const { return _nodes; }
  [[nodiscard]] double time() const { return _time; }

  void process(double dt) override;

protected:
  void build() override;

private:
  void _build_map();
  void _build_node(eng::Control& map, int index);
  void _build_banners(eng::Control& map);
  void _refresh_chest();

  std::int64_t _max_stage = 1;
  int _nodes = 100;
  float _map_height = 0.0f;
  eng::ScrollList* _scroll = nullptr;
  eng::Button* _chest = nullptr;
  double _time = 0.0;
  int _frames = 0;
};

}  // namespace vx
