// The bounded send queue and the order in which it makes room.
#include "game/online/send_queue.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <string>

namespace vx {

// The match is exact, so a new frame type counts as OTHER and may be dropped until it is listed
// here.
SendQueue::Keep SendQueue::keep_of(std::string_view type) {
  constexpr std::array<std::string_view, 5> TURNS = {"turn_swap", "turn_ability", "turn_booster", "turn_pass", "emote"};
  constexpr std::array<std::string_view, 4> KEPT = {"match_over", "forfeit", "find_match", "cancel_match"};
  if (std::find(TURNS.begin(), TURNS.end(), type) != TURNS.end()) return Keep::TURN_OR_EMOTE;
  if (std::find(KEPT.begin(), KEPT.end(), type) != KEPT.end()) return Keep::NEVER_DROPPED;
  return Keep::OTHER;
}

bool SendQueue::push(nlohmann::json frame) {
  bool kept_all = true;
  // A push removes at most one frame. At 64 the size therefore stays 64, and a queue that has
  // grown beyond that does not shrink by pushing.
  if (_frames.size() >= CAPACITY) {
    kept_all = false;
    // Frames that are never dropped may exceed the capacity: they come from the player's presses.
    if (!_drop_oldest(Keep::TURN_OR_EMOTE)) (void)_drop_oldest(Keep::OTHER);
  }
  _frames.push_back(std::move(frame));
  return kept_all;
}

// Frames are appended at the back, so the first match from the front is the oldest of its kind.
bool SendQueue::_drop_oldest(Keep keep) {
  const auto it = std::find_if(_frames.begin(), _frames.end(), [keep](const nlohmann::json& f) {
    const auto type = f.find("type");
    // A type that is missing or not a string reads as an empty name, which keep_of counts as
    // OTHER.
    const std::string name = type != f.end() && type->is_string() ? type->get<std::string>() : std::string();
    return keep_of(name) == keep;
  });
  if (it == _frames.end()) return false;
  // Logged before the erase, which invalidates the iterator; only the type is written, not the
  // frame's content.
  eng::log_warning("[OnlinePvP]", "send queue full: an unsent ", (*it)["type"].dump(), " frame is dropped");
  _frames.erase(it);
  return true;
}

// The queue is already empty when the caller starts sending, so a frame pushed meanwhile starts a
// new queue.
std::deque<nlohmann::json> SendQueue::take_all() {
  std::deque<nlohmann::json> out;
  out.swap(_frames);
  return out;
}

}  // namespace vx
