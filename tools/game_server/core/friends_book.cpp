// Friendships, requests, the week's wins and the prizes of the stand-in server.
#include "tools/game_server/core/friends_book.h"

#include <algorithm>

namespace vxserver {

namespace {

// Keeps friendships, pending requests, win counts and prizes in memory, keyed by user id. A
// friendship is stored once, with its two ids put in ascending order, so a lookup or an erase
// gives the same result whichever side asks; requests keep their direction and their arrival
// order. A request turns into a friendship through befriend, which unlink also uses to clear
// requests. Nothing here checks that an id belongs to a known user.
std::pair<std::int64_t, std::int64_t> _pair(std::int64_t a, std::int64_t b) { return {std::min(a, b), std::max(a, b)}; }

constexpr std::int64_t DAY = 86400;
constexpr std::int64_t WEEK = 7 * DAY;
constexpr std::int64_t MOSCOW_OFFSET = 3 * 3600;
// 1970-01-01 was a Thursday: Monday 00:00 of that week lies three days before it.
constexpr std::int64_t MONDAY_SHIFT = 3 * DAY;

}  // namespace

bool FriendsBook::are_friends(std::int64_t a, std::int64_t b) const { return _pairs.count(_pair(a, b)) > 0; }

bool FriendsBook::has_request(std::int64_t from, std::int64_t to) const {
  return std::find(_requests.begin(), _requests.end(), std::make_pair(from, to)) != _requests.end();
}

std::vector<std::int64_t> FriendsBook::friends_of(std::int64_t user) const {
  std::vector<std::int64_t> out;
  for (const auto& [a, b] : _pairs) {
    if (a == user) out.push_back(b);
    if (b == user) out.push_back(a);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::int64_t> FriendsBook::requests_to(std::int64_t user) const {
  std::vector<std::int64_t> out;
  for (const auto& [from, to] : _requests)
    if (to == user) out.push_back(from);
  return out;
}

void FriendsBook::add_request(std::int64_t from, std::int64_t to) {
  if (!has_request(from, to)) _requests.emplace_back(from, to);
}

void FriendsBook::befriend(std::int64_t a, std::int64_t b) {
  _requests.erase(std::remove_if(_requests.begin(), _requests.end(),
                                 [a, b](const auto& r) { return _pair(r.first, r.second) == _pair(a, b); }),
                  _requests.end());
  _pairs.insert(_pair(a, b));
}

bool FriendsBook::unlink(std::int64_t a, std::int64_t b) {
  // Must be read first: the befriend call below removes the requests and inserts the pair, so the
  // answer would be lost.
  const bool linked = are_friends(a, b) || has_request(a, b) || has_request(b, a);
  befriend(a, b);  // drops the requests either way
  _pairs.erase(_pair(a, b));
  return linked;
}

// The total never drops below zero: 3 wins plus -5 gives 0. A user without an entry starts from 0.
void FriendsBook::add_wins(std::int64_t user, std::int64_t wins) { _wins[user] = std::max<std::int64_t>(0, _wins[user] + wins); }

std::int64_t FriendsBook::wins_of(std::int64_t user) const {
  const auto it = _wins.find(user);
  return it == _wins.end() ? 0 : it->second;
}

std::optional<WeeklyPrize> FriendsBook::prize_of(std::int64_t user) const {
  const auto it = _prizes.find(user);
  if (it == _prizes.end()) return std::nullopt;
  return it->second;
}

// Flips the flag in the stored prize, so a second call gives nothing, while prize_of still shows
// the prize. The returned copy already has claimable false.
std::optional<WeeklyPrize> FriendsBook::claim(std::int64_t user) {
  const auto it = _prizes.find(user);
  if (it == _prizes.end() || !it->second.claimable) return std::nullopt;
  it->second.claimable = false;
  return it->second;
}

void FriendsBook::forget_user(std::int64_t user) {
  for (const std::int64_t other : friends_of(user)) _pairs.erase(_pair(user, other));
  _requests.erase(std::remove_if(_requests.begin(), _requests.end(),
                                 [user](const auto& r) { return r.first == user || r.second == user; }),
                  _requests.end());
  _wins.erase(user);
  _prizes.erase(user);
}

void FriendsBook::reset() {
  _pairs.clear();
  _requests.clear();
  _wins.clear();
  _prizes.clear();
}

// The result runs from 1 to WEEK: exactly at Monday 00:00 it is a full week, not 0. For unix_now
// 0, local is 10800 + 259200 = 270000, and 604800 - 270000 = 334800 seconds, the 93 hours from
// Thursday 03:00 in Moscow to Monday.
std::int64_t seconds_to_week_end(std::int64_t unix_now) {
  const std::int64_t local = unix_now + MOSCOW_OFFSET + MONDAY_SHIFT;
  // In C++ the remainder of a negative number is negative or zero; adding WEEK and reducing again
  // brings times before 1970 into 0..WEEK-1 too.
  const std::int64_t into_week = ((local % WEEK) + WEEK) % WEEK;
  return WEEK - into_week;
}

}  // namespace vxserver
