// InviteNotifier: a friend's battle invite in front of the player whatever scene is shown.
//
// Invites that the online hub announces wait in a queue (one per sender, each stamped with the time
// it arrived) and are shown one at a time as a popup with a 30-second answer countdown, counted from
// the moment of receipt. Nothing is shown on the boot screen, during a change of scene or inside an
// online duel: invites wait there, and one that has waited 27 s or more is dropped unseen. The popup
// and the service's toast live on a layer of their own (110), above every scene, so they stay through
// changes of scene; the countdown runs on whatever the game does.
//
//   idle (queue may hold invites) ──first showable invite younger than 27 s──► showing (one popup)
//   showing ──accept / decline / back key / countdown──► idle (an answer is sent)
//   showing ──newer invite of the same sender, or a match found──► idle (nothing is sent)
#pragma once

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/viewport.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/core/online_services.h"
#include "game/online/online_pvp.h"
#include "game/platform/platform.h"
#include "game/progress/game_manager.h"
#include "game/scenes/scene_manager.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <string>

namespace vx {

struct InviteNotifierServices {
  OnlinePvP& hub;
  SceneManager& scenes;
  GameManager& progress;
  I18n& i18n;
  AudioManager& audio;
  Platform& platform;
  eng::Viewport& viewport;
  const eng::Clock& clock;
  // The battle on screen has ended (its result card shows); empty: never.
  std::function<bool()> battle_is_over;
};

class InviteNotifier final : public InviteNotifierApi {
public:
  static constexpr double ANSWER_TIME = 30.0;
  static constexpr double TOO_OLD = ANSWER_TIME - 3.0;
  static constexpr int LAYER = 110;
  static constexpr double TOAST_SECONDS = 3.0;
  static constexpr double TOAST_FADE = 0.4;
  static constexpr float CARD_HEIGHT = 500.0f;
  static constexpr float CARD_HEIGHT_WARNED = 600.0f;
  static constexpr eng::Color ACCEPT_TOAST{0.42f, 0.92f, 0.56f, 1.0f};
  static constexpr eng::Color DECLINED_TOAST{1.0f, 0.62f, 0.4f, 1.0f};

  explicit InviteNotifier(InviteNotifierServices services);
  ~InviteNotifier() override;
  InviteNotifier(const InviteNotifier&) = delete;
  InviteNotifier& operator=(const InviteNotifier&) = delete;

  // The per-frame step (its layer's pump calls it).
  void update(double dt);

  [[nodiscard]] bool has_open_modal() const { return _current.has_value(); }
  // With the popup shown: declines it as its decline button does and answers true.
  [[nodiscard]] bool on_back_pressed() override;
  void show_toast(std::string_view text, eng::Color color = eng::Color::WHITE);

  void accept();
  void decline();

  [[nodiscard]] const std::deque<nlohmann::json>& queue() const { return _queue; }
  [[nodiscard]] const nlohmann::json* current() const { return _current ? &*_current : nullptr; }
  [[nodiscard]] double time_left() const { return _time_left; }
  // The warning the popup shows for accepting now ("" for none).
  [[nodiscard]] std::string loss_warning() const;

private:
  void _on_invite(const nlohmann::json& invite);
  void _on_declined(const std::string& room_code, const std::string& name);
  void _on_match_found();
  [[nodiscard]] bool _is_held_back() const;
  [[nodiscard]] bool _in_online_battle() const;
  [[nodiscard]] double _now_ms() const { return _s.clock.now() * 1000.0; }
  void _open(nlohmann::json invite, double time_left);
  void _close_popup();
  void _refresh_timer();
  enum class Answer { ACCEPT, DECLINE };
  void _answer(Answer answer);

  InviteNotifierServices _s;
  eng::ObjectRef<eng::CanvasLayer> _layer;
  std::deque<nlohmann::json> _queue;
  std::optional<nlohmann::json> _current;
  double _time_left = 0.0;
  eng::ObjectRef<eng::Control> _popup;
  eng::ObjectRef<eng::Label> _timer;
  eng::ObjectRef<eng::Panel> _toast;
};

}  // namespace vx
