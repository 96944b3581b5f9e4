// OnlineRematch: the rematch at the end of an online duel. The result card's primary button invites
// the same opponent through the online hub and waits up to 20 s, counting down on the button; the
// opponent's invite opens an offer card with its own 20 s countdown (accept or decline). When both
// press at about the same time the invites cross, and the player with the smaller user id accepts the
// other's. An accepted invite makes the server send a new match frame, whose battle replaces this scene;
// until then the button shows that it is joining.
//
// It lives on the battle screen's overlay from the start of the duel, so that an invite arriving during
// the battle or the finisher is remembered for the card. The hub is reached through RematchLink.
//
//   ┌──── 0.86 × width, 360 high ────┐
//   │               ⚔️               │
//   │      NAME wants a rematch!     │
//   │               20               │
//   │   ▕████████████████████▏       │
//   │   [ ✅ ACCEPT ]   [ ✖ NO ]     │
//   └────────────────────────────────┘
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// What the rematch asks of the online hub.
class RematchLink {
 public:
  virtual ~RematchLink() = default;
  virtual void invite_friend_to_battle(std::string_view user_id) = 0;
  virtual void cancel_matchmaking() = 0;
  // Joins the invite's room and drops the invite from the hub's lists.
  virtual void accept_battle_invite(std::string_view room_code) = 0;
  // Drops the invite from the hub's lists, sending nothing.
  virtual void decline_battle_invite(std::string_view room_code) = 0;
  // Tells the server (and so the inviter) that the invite was declined.
  virtual void send_invite_decline(std::string_view room_code) = 0;
  // The live invites, newest first, then the stored ones.
  [[nodiscard]] virtual nlohmann::json get_battle_invites() const = 0;
  // This player's user id as the server knows it ("id" of the profile); empty when unknown.
  [[nodiscard]] virtual std::string own_user_id() const = 0;
};

class OnlineRematch final : public eng::Control {
 public:
  static constexpr int REMATCH_SECONDS = 20;
  static constexpr double OFFER_TICK = 0.1;
  static constexpr eng::Color TOAST_COLOR{1.0f, 0.4f, 0.4f, 1.0f};

  enum class Face { READY, WAITING, JOINING };

  struct Services {
    RematchLink& link;
    const I18n& i18n;
    AudioManager& audio;
    std::function<void(const std::string&, eng::Color)> toast;
  };

  // opponent: the "opponent" record of the online match record ({} when it is not a record).
  OnlineRematch(Services services, nlohmann::json opponent, eng::Vec2 vp);

  // The result card was built with this primary button; the pending invites are looked at on the next
  // frame.
  void card_shown(eng::Button& button);
  // The button was pressed (after its click).
  void request_rematch();
  // The hub's battle_invite_received and invite_declined.
  void on_invite(const nlohmann::json& invite);
  void on_declined(std::string_view room_code, std::string_view by_name);

  [[nodiscard]] bool is_waiting() const { return _waiting; }
  [[nodiscard]] bool is_result_shown() const { return _result_shown; }
  [[nodiscard]] Face face() const { return _face; }
  [[nodiscard]] const std::string& incoming_room() const { return _incoming_room; }
  [[nodiscard]] bool has_offer() const { return static_cast<bool>(_offer); }
  [[nodiscard]] double offer_time_left() const { return _offer_left; }

  // Reads a user id as a whole number; a missing or non-numeric one counts as 0.
  [[nodiscard]] static std::int64_t id_number(std::string_view id);
  // A record's field as an id text: a text as it is, a whole number written out, else empty.
  [[nodiscard]] static std::string id_text(const nlohmann::json& record, std::string_view key);

 private:
  eng::Task<> _wait_for_answer(std::uint64_t wait);
  eng::Task<> _check_pending_next_frame();
  eng::Task<> _count_down_offer(eng::ObjectId offer);
  void _check_pending();
  void _accept(const std::string& room_code);
  void _decline(const std::string& room_code);
  void _show_offer(const nlohmann::json& invite);
  void _close_offer();
  void _set_face(Face face, int seconds = 0);
  void _toast(std::string_view key);
  [[nodiscard]] eng::Clock& _clock() const;

  Services _s;
  nlohmann::json _opponent;
  std::string _opponent_uid;
  eng::Vec2 _vp;
  eng::ObjectRef<eng::Button> _button;
  bool _waiting = false;
  std::uint64_t _wait_serial = 0;
  bool _result_shown = false;
  Face _face = Face::READY;
  std::string _incoming_room;
  nlohmann::json _incoming_invite = nlohmann::json::object();
  eng::ObjectRef<eng::Control> _offer;
  eng::ObjectRef<eng::Label> _offer_seconds;
  eng::ObjectRef<eng::ColorRect> _offer_fill;
  double _offer_left = 0.0;
  double _offer_opened_at = 0.0;
  float _track_width = 0.0f;
};

}  // namespace vx
