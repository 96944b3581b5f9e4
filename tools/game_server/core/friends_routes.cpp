// Friend requests by code, accepting and removing with a push to the other side, presence from the
// duel sockets, and the weekly board of a player and their friends with last week's single claim.
#include "tools/game_server/core/friends_routes.h"

#include <algorithm>
#include <chrono>

namespace vxserver {

namespace {

// Turns friend and leaderboard requests into calls on the FriendsBook held by the server state. A
// player's route first resolves the bearer user, then checks the body if it needs one, changes or
// reads the book, and answers with JSON; a change to a friendship or a request is also pushed to
// the other player through the duel hub. Names and codes come from the state, presence and
// trophies from the hub. The test routes reach the same book without a sign-in and push nothing.
HttpOut _ok(const Json& body) { return json_reply(200, to_text(body)); }

// Accepts an id as a JSON integer or as a string of digits, because the replies here print player
// ids as strings. A missing field, another type, an empty string or one with a non-digit such as
// "-5" or "12a" gives 0.
std::int64_t _id_field(const Json& body, std::string_view key) {
  const auto it = body.find(key);
  if (it == body.end()) return 0;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (!it->is_string()) return 0;
  std::int64_t id = 0;
  for (const char ch : it->get<std::string>()) {
    // The bound is checked before the multiplication, so id stays near 10^16 at most and cannot
    // overflow 64 bits.
    if (ch < '0' || ch > '9' || id > 1'000'000'000'000'000) return 0;
    id = id * 10 + (ch - '0');
  }
  return id;
}

// What the player routes share. It holds references, so the state and the hub must outlive the
// router whose handlers keep it.
struct Routes {
  ServerState& state;
  PvpHub& hub;

  // Trophies are those of the player's open signed-in socket, so a friend who is offline shows 0.
  Json friend_record(const UserRecord& u) const {
    return Json{{"id", std::to_string(u.id)}, {"friend_code", u.friend_code}, {"display_name", u.name},
                {"trophies", hub.trophies_of(u.id)}, {"online", hub.is_online(u.id)}, {"status", "accepted"}};
  }
  // Builds both lists from the book's ids and leaves out an id that the state no longer resolves
  // to a user. Accept and remove answer with this too, so the client gets the new lists without a
  // second request.
  Json lists(std::int64_t user) const {
    Json friends = Json::array();
    for (const std::int64_t id : state.friends().friends_of(user))
      if (const UserRecord* u = state.user_by_id(id)) friends.push_back(friend_record(*u));
    Json requests = Json::array();
    for (const std::int64_t id : state.friends().requests_to(user))
      if (const UserRecord* u = state.user_by_id(id))
        requests.push_back(Json{{"id", std::to_string(u->id)}, {"display_name", u->name}, {"friend_code", u->friend_code}});
    return Json{{"friends", friends}, {"incoming_requests", requests}};
  }
  // The count of reached sockets is dropped on purpose: a player with no open socket is a normal
  // case and sees the change at the next GET.
  void tell(std::int64_t user) { (void)hub.push_to_user(user, to_text(Json{{"type", "friends_changed"}})); }
};

// The signed-in user of a request and its JSON body (an empty object for a GET).
struct Caller {
  const UserRecord* user = nullptr;
  std::optional<Json> body;
};

// Leaves both failures to the route: user is null when the bearer token gives no user, and body is
// empty when the text is not a JSON object. An empty request body counts as an empty object, so it
// passes the 400 check and fails later on the missing field.
Caller _caller(const ServerState& state, const HttpIn& request) {
  Caller c{state.bearer_user(request.headers), std::nullopt};
  c.body = request.body.empty() ? std::optional<Json>(Json::object()) : parse_object(request.body);
  return c;
}

}  // namespace

// Each handler captures the shared Routes by value, which keeps it alive for as long as the router
// holds the handlers. The 401 check comes first in each, since the code after it dereferences
// c.user.
void register_friends_routes(HttpRouter& router, ServerState& state, PvpHub& hub, std::function<std::int64_t()> now) {
  auto routes = std::make_shared<Routes>(Routes{state, hub});

  router.add("GET", "/api/friends", [routes](const HttpIn& request) {
    const Caller c = _caller(routes->state, request);
    if (!c.user) return error_reply(401, "sign in first");
    Json reply = routes->lists(c.user->id);
    reply["friend_code"] = c.user->friend_code;
    reply["battle_invites"] = routes->hub.invites_for(c.user->id);
    return _ok(reply);
  });

  router.add("POST", "/api/friends/add", [routes](const HttpIn& request) {
    const Caller c = _caller(routes->state, request);
    if (!c.user) return error_reply(401, "sign in first");
    if (!c.body) return error_reply(400, "a JSON object is expected");
    const UserRecord* other = routes->state.user_by_friend_code(text_field(*c.body, "friend_code"));
    if (!other) return error_reply(404, "No player has this code");
    if (other->id == c.user->id) return error_reply(400, "This is your own code");
    FriendsBook& book = routes->state.friends();
    // Tested before the requests, so a pair that is already linked never gets a new request beside
    // its friendship.
    if (book.are_friends(c.user->id, other->id)) return error_reply(409, "You are friends already");
    // Asked by the other already: the two are friends now.
    if (book.has_request(other->id, c.user->id)) {
      book.befriend(c.user->id, other->id);
    } else {
      book.add_request(c.user->id, other->id);
    }
    // Sent in both cases: the other player has either a new request or a new friend.
    routes->tell(other->id);
    return _ok(Json{{"ok", true}});
  });

  router.add("POST", "/api/friends/accept", [routes](const HttpIn& request) {
    const Caller c = _caller(routes->state, request);
    if (!c.user) return error_reply(401, "sign in first");
    if (!c.body) return error_reply(400, "a JSON object is expected");
    const std::int64_t from = _id_field(*c.body, "friend_id");
    FriendsBook& book = routes->state.friends();
    // The direction matters: the request must run from friend_id to the caller. A player therefore
    // cannot accept a request of their own; asking 7 and then accepting 7 gives 404 unless 7 asked
    // as well.
    if (!book.has_request(from, c.user->id)) return error_reply(404, "No such request");
    book.befriend(from, c.user->id);
    routes->tell(from);
    return _ok(routes->lists(c.user->id));
  });

  router.add("POST", "/api/friends/remove", [routes](const HttpIn& request) {
    const Caller c = _caller(routes->state, request);
    if (!c.user) return error_reply(401, "sign in first");
    if (!c.body) return error_reply(400, "a JSON object is expected");
    const std::int64_t other = _id_field(*c.body, "friend_id");
    // One route covers three actions, since unlink clears the friendship and the requests in both
    // directions: ending a friendship, refusing a request and taking back one's own.
    if (!routes->state.friends().unlink(c.user->id, other)) return error_reply(404, "No such friend or request");
    routes->tell(other);
    return _ok(routes->lists(c.user->id));
  });

  router.add("GET", "/api/leaderboard/weekly", [routes, now](const HttpIn& request) {
    const Caller c = _caller(routes->state, request);
    if (!c.user) return error_reply(401, "sign in first");
    const FriendsBook& book = routes->state.friends();
    std::vector<std::int64_t> ids = book.friends_of(c.user->id);
    // friends_of leaves the user out, so the caller is added here and the board has at least one
    // candidate even without friends.
    ids.push_back(c.user->id);
    // Most wins first; among equal wins, the lower id first, so the order never wobbles.
    std::sort(ids.begin(), ids.end(), [&book](std::int64_t a, std::int64_t b) {
      const std::int64_t wa = book.wins_of(a), wb = book.wins_of(b);
      return wa != wb ? wa > wb : a < b;
    });
    Json entries = Json::array();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const UserRecord* u = routes->state.user_by_id(ids[i]);
      if (!u) continue;
      entries.push_back(Json{{"place", static_cast<std::int64_t>(i + 1)}, {"wins", book.wins_of(u->id)},
                             {"me", u->id == c.user->id}, {"name", u->name}, {"online", routes->hub.is_online(u->id)}});
    }
    // Stays an empty object when the player has no prize. A claimed prize is still listed, with
    // claimable false.
    Json last_week = Json::object();
    if (const std::optional<WeeklyPrize> prize = book.prize_of(c.user->id))
      last_week = Json{{"claimable", prize->claimable}, {"chest", prize->chest}, {"place", prize->place}};
    return _ok(Json{{"ends_in_sec", seconds_to_week_end(now())}, {"entries", entries}, {"last_week", last_week}});
  });

  router.add("POST", "/api/leaderboard/claim", [routes](const HttpIn& request) {
    const Caller c = _caller(routes->state, request);
    if (!c.user) return error_reply(401, "sign in first");
    // Check and claim are one call on the book, so repeating the request gives 409 rather than the
    // chest again.
    const std::optional<WeeklyPrize> prize = routes->state.friends().claim(c.user->id);
    if (!prize) return json_reply(409, to_text(Json{{"ok", false}, {"error", "nothing to claim"}}));
    return _ok(Json{{"ok", true}, {"chest", prize->chest}});
  });
}

// These routes ask for no bearer token and name the users in the body or the query. The handlers
// hold a reference to state, which must outlive the router.
void register_friends_test_routes(HttpRouter& router, ServerState& state) {
  router.add("POST", "/test/friends", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    const std::int64_t a = _id_field(*body, "user_id"), b = _id_field(*body, "friend_id");
    // Both ids must resolve to users before befriend, which would store whatever it is given.
    // Equal ids are refused too, as the pair would make a user their own friend.
    if (!state.user_by_id(a) || !state.user_by_id(b) || a == b) return error_reply(404, "two known users are expected");
    state.friends().befriend(a, b);
    return _ok(Json{{"ok", true}});
  });

  router.add("POST", "/test/weekly", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    const std::int64_t user = _id_field(*body, "user_id");
    if (!state.user_by_id(user)) return error_reply(404, "unknown user");
    // Adds to the present count rather than setting it; without a wins field it adds 0, so a body
    // can set the prize alone.
    state.friends().add_wins(user, int_field(*body, "wins", 0));
    const auto last = body->find("last_week");
    // A last_week object replaces the whole prize: fields left out take the defaults here, not the
    // earlier values, so a claimed prize becomes claimable again unless claimable is false.
    if (last != body->end() && last->is_object())
      state.friends().set_prize(user, WeeklyPrize{text_field(*last, "chest", "common"), int_field(*last, "place", 1),
                                                  bool_field(*last, "claimable", true)});
    return _ok(Json{{"ok", true}});
  });

  router.add("GET", "/test/friends", [&state](const HttpIn& request) {
    const auto q = request.query.find("user_id");
    // The query text is wrapped in an object so that it goes through the same digit parser; a
    // missing or malformed user_id becomes 0.
    const std::int64_t user = q == request.query.end() ? 0 : _id_field(Json{{"id", q->second}}, "id");
    const FriendsBook& book = state.friends();
    Json last_week = nullptr;
    if (const std::optional<WeeklyPrize> prize = book.prize_of(user))
      last_week = Json{{"chest", prize->chest}, {"place", prize->place}, {"claimable", prize->claimable}};
    return _ok(Json{{"friends", book.friends_of(user)}, {"incoming", book.requests_to(user)},
                    {"wins", book.wins_of(user)}, {"last_week", last_week}});
  });
}

}  // namespace vxserver
