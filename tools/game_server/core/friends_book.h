// What the stand-in server keeps of friendships: accepted pairs, requests waiting for their receiver,
// the online wins of the current week, and last week's prize of each player with its single claim.
//
// Plain values keyed by user id; the routes decide who may do what.
#pragma once

#include "tools/game_server/core/json_text.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vxserver {

struct WeeklyPrize {
  std::string chest = "common";
  std::int64_t place = 1;
  bool claimable = true;
};

class FriendsBook {
public:
  [[nodiscard]] bool are_friends(std::int64_t a, std::int64_t b) const;
  [[nodiscard]] bool has_request(std::int64_t from, std::int64_t to) const;
  // The friends of a user, in id order.
  [[nodiscard]] std::vector<std::int64_t> friends_of(std::int64_t user) const;
  // Who asked this user, oldest first.
  [[nodiscard]] std::vector<std::int64_t> requests_to(std::int64_t user) const;

  void add_request(std::int64_t from, std::int64_t to);
  // Both become friends; the requests either way are gone.
  void befriend(std::int64_t a, std::int64_t b);
  // The friendship and the requests either way are gone; false when there was none of them.
  bool unlink(std::int64_t a, std::int64_t b);

  void add_wins(std::int64_t user, std::int64_t wins);
  [[nodiscard]] std::int64_t wins_of(std::int64_t user) const;

  void set_prize(std::int64_t user, WeeklyPrize prize) { _prizes[user] = std::move(prize); }
  [[nodiscard]] std::optional<WeeklyPrize> prize_of(std::int64_t user) const;
  // The claimable prize, now claimed; nothing when there is none to claim.
  std::optional<WeeklyPrize> claim(std::int64_t user);

  void forget_user(std::int64_t user);
  void reset();

private:
  std::set<std::pair<std::int64_t, std::int64_t>> _pairs;             // (smaller id, larger id)
  std::vector<std::pair<std::int64_t, std::int64_t>> _requests;       // (from, to), oldest first
  std::map<std::int64_t, std::int64_t> _wins;
  std::map<std::int64_t, WeeklyPrize> _prizes;
};

// Seconds from a UTC unix time to the next Monday 00:00 in Moscow (UTC+3), when the week turns.
[[nodiscard]] std::int64_t seconds_to_week_end(std::int64_t unix_now);

}  // namespace vxserver
