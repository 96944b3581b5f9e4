// BattleRoot: the root of the "battle" scene. It lays the arena's background (a fill, the arena's
// picture tinted by its row, a scrim), makes the battle with its drawn figures and effects, shows
// the battle's board, puts the battle screen over them, calls the screen's setup and then starts the
// match. With autoplay set, the computer player plays the player's side.
//
//   BattleRoot
//   ├── Background, ArenaImage, Scrim     full screen, taps pass through
//   ├── World (moved by the battle's shake and zoom)
//   │   ├── BoardView                     shows the battle's board
//   │   └── Battle (board, figures, computer player, effects)
//   ├── BattleScreenLayer (canvas layer 10)
//   │   └── BattleScreen
//   └── BattleAutoplay                    only with autoplay
#pragma once

#include "engine/core/random.h"
#include "engine/draw/canvas_item.h"
#include "game/battle/battle.h"
#include "game/battle/end/online_rematch.h"
#include "game/battle/screen/battle_screen.h"
#include "game/battle/view/battle_view_factory.h"
#include "game/board/board_services.h"
#include "game/menus/kit/screen_context.h"
#include "game/scenes/scene.h"

#include <functional>
#include <memory>
#include <optional>

namespace vx {

class BoardView;
class BattleAutoplay;
class BattleEnd;

struct BattleRootContext {
  ScreenContext& screens;
  BoardServices& board_services;
  BattleServices& battle_services;  // sounds, vibration and the portal's gameplay notices
  eng::Pcg32& looks;
  // The computer plays the player's side at this skill; nothing: the player plays.
  std::optional<Difficulty> autoplay;
  // The online duel's link to the hub, and what relays the hub's opponent moves to a new battle;
  // both empty where there is no online hub.
  OnlineDuelLink* online = nullptr;
  std::function<void(Battle&)> attach_online;
  // The online rematch's link to the hub, and what connects the hub's invites to the rematch node;
  // both empty where there is no online hub.
  RematchLink* rematch = nullptr;
  std::function<void(OnlineRematch&)> attach_rematch;
};

class BattleRoot final : public Scene {
 public:
  static constexpr eng::Color FILL{0.07f, 0.08f, 0.16f, 1.0f};
  static constexpr eng::Color SCRIM{0.05f, 0.06f, 0.14f, 0.58f};
  static constexpr std::string_view DEFAULT_BACKGROUND = "assets/backgrounds/crystal_valley.jpg";
  // The drawing layer of the battle screen, over the scene's layer 0 (board, figures, arena).
  static constexpr int SCREEN_LAYER = 10;

  explicit BattleRoot(BattleRootContext context);
  ~BattleRoot() override;

  [[nodiscard]] bool on_back_pressed() override;

  Battle* battle() const { return _battle; }
  BattleScreen* screen() const { return _screen; }
  BoardView* board_view() const { return _board_view; }
  BattleAutoplay* autoplay() const { return _autoplay; }
  // The tutorial, the result card, the stories and the quit, on the screen's overlay.
  BattleEnd* end() const { return _end; }

 protected:
  void ready() override;
  void process(double dt) override;

 private:
  void _build_background(eng::Vec2 vp);
  void _add_end_layer(eng::Vec2 vp);


  BattleRootContext _context;
  TextLookupOf<I18n> _text;
  std::unique_ptr<HeroViewFactory> _views;
  eng::Node2D* _world = nullptr;
  Battle* _battle = nullptr;
  BoardView* _board_view = nullptr;
  BattleScreen* _screen = nullptr;
  BattleAutoplay* _autoplay = nullptr;
  BattleEnd* _end = nullptr;
};

}  // namespace vx
