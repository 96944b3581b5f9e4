// The screenshot director's target over the game's own services: the progress service (anything with
// GameManager's operations) and the scene navigator. A template, so that the platform layer needs
// nothing of the progress layer's code.
#pragma once

#include "game/core/scene_navigator.h"
#include "game/platform/shot_director.h"

namespace vx {

template <class Progress>
class ShotTourOf final : public ShotTourTarget {
 public:
  ShotTourOf(Progress& progress, SceneNavigator& scenes) : _progress(&progress), _scenes(&scenes) {}

  void skip_onboarding() override { _progress->skip_onboarding(); }
  void goto_scene(std::string_view key) override { _scenes->goto_scene(key); }
  void start_arena_battle() override { _progress->start_arena_battle(); }
  void start_campaign_battle(std::int64_t stage) override { _progress->start_campaign_battle(stage); }
  void start_tournament() override { (void)_progress->start_tournament(); }
  [[nodiscard]] std::int64_t gems() const override { return _progress->gems(); }
  void try_purchase(std::string_view product_id) override { (void)_progress->try_purchase(product_id); }

 private:
  Progress* _progress;
  SceneNavigator* _scenes;
};

}  // namespace vx
