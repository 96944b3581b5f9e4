// The hub's send queue: frames waiting for an authenticated socket, oldest first, each a copy.
//
// It is bounded. When it is full, the oldest turn or emote frame goes first (a duel that lost its
// socket for long is out of step anyway, and the server's result decides it), then the oldest of the
// other frames; an end, search or cancel frame is never dropped, so a forfeit or a cancel always
// reaches the server once a socket is up again.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <string_view>

namespace vx {

class SendQueue {
 public:
  static constexpr std::size_t CAPACITY = 64;

  // Whether a frame of that type may be dropped to make room, and in which order (lower first).
  enum class Keep { TURN_OR_EMOTE = 0, OTHER = 1, NEVER_DROPPED = 2 };
  [[nodiscard]] static Keep keep_of(std::string_view type);

  // Adds the frame; answers false when another frame had to be dropped to make room for it.
  bool push(nlohmann::json frame);
  // Every frame, oldest first; the queue is empty afterwards.
  [[nodiscard]] std::deque<nlohmann::json> take_all();
  void clear() { _frames.clear(); }
  [[nodiscard]] std::size_t size() const { return _frames.size(); }
  [[nodiscard]] const std::deque<nlohmann::json>& frames() const { return _frames; }

 private:
  bool _drop_oldest(Keep keep);

  std::deque<nlohmann::json> _frames;
};

}  // namespace vx
