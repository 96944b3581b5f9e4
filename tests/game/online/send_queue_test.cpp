#include "game/online/send_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using json = nlohmann::json;

std::vector<std::string> types(const SendQueue& q) {
  std::vector<std::string> out;
  for (const json& f : q.frames()) out.push_back(f["type"].get<std::string>());
  return out;
}

TEST(SendQueue, a_full_queue_drops_the_oldest_turn_or_emote_then_others_and_never_end_search_or_cancel) {
  SendQueue q;
  q.push(json{{"type", "forfeit"}});
  q.push(json{{"type", "create_room"}});
  q.push(json{{"type", "emote"}, {"n", 0}});
  for (std::size_t i = 3; i < SendQueue::CAPACITY; ++i) q.push(json{{"type", "turn_swap"}, {"n", i}});
  ASSERT_EQ(q.size(), SendQueue::CAPACITY);
  EXPECT_FALSE(q.push(json{{"type", "cancel_match"}}));
  EXPECT_EQ(q.size(), SendQueue::CAPACITY);
  EXPECT_EQ(types(q)[2], "turn_swap");  // the emote, oldest of the turns, went first
  // Once only kept frames and one other remain, the other goes; then the queue grows past its size.
  SendQueue kept;
  kept.push(json{{"type", "join_room"}});
  for (std::size_t i = 1; i < SendQueue::CAPACITY; ++i) kept.push(json{{"type", i % 2 ? "find_match" : "match_over"}});
  kept.push(json{{"type", "forfeit"}});
  EXPECT_EQ(kept.size(), SendQueue::CAPACITY);
  EXPECT_NE(types(kept).front(), "join_room");
  kept.push(json{{"type", "cancel_match"}});
  EXPECT_EQ(kept.size(), SendQueue::CAPACITY + 1);
  EXPECT_EQ(types(kept).back(), "cancel_match");
}

}  // namespace
}  // namespace vx
