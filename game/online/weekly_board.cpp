// Reading the weekly board and the texts of its rows.
#include "game/online/weekly_board.h"

#include "game/core/text_format.h"
#include "game/online/frame_fields.h"

#include <algorithm>

namespace vx {

namespace {

std::int64_t whole(const nlohmann::json& obj, std::string_view key, std::int64_t fallback) {
  return frame::integer64(obj, key, fallback);
}

}  // namespace

bool WeeklyBoard::has_wins() const {
  return std::any_of(rows.begin(), rows.end(), [](const WeeklyRow& r) { return r.wins > 0; });
}

// A reply that is not an object gives the board's defaults: no rows and nothing to claim.
WeeklyBoard read_weekly_board(const nlohmann::json& reply) {
  WeeklyBoard board;
  if (!reply.is_object()) return board;
  // Clamped so that days_left() and hours_left() cannot go negative: 90000 gives 1 day and 1 hour,
  // -5 gives 0 and 0.
  board.ends_in_sec = std::max<std::int64_t>(0, whole(reply, "ends_in_sec", 0));
  const auto entries = reply.find("entries");
  if (entries != reply.end() && entries->is_array()) {
    for (const nlohmann::json& e : *entries) {
      if (!e.is_object()) continue;
      // The values are matched by position, so their order must follow the fields of WeeklyRow.
      board.rows.push_back(WeeklyRow{whole(e, "place", 0), whole(e, "wins", 0), frame::boolean(e, "me", false),
                                     plain_name(frame::text(e, "name")), frame::boolean(e, "online", false)});
    }
  }
  const auto last = reply.find("last_week");
  if (last != reply.end() && last->is_object()) {
    board.claimable = frame::boolean(*last, "claimable", false);
    // The defaults here repeat those of WeeklyBoard, so a partial record reads like a missing one.
    board.chest = frame::text(*last, "chest", "common");
    board.last_place = whole(*last, "place", 1);
  }
  return board;
}

std::string place_mark(const WeeklyRow& row) {
  // Wins are tested before the place, so a row in place 1 without a win gets no medal.
  if (row.wins <= 0) return "•";
  if (row.place == 1) return "🥇";
  if (row.place == 2) return "🥈";
  if (row.place == 3) return "🥉";
  return std::to_string(row.place) + ".";
}

// The name itself is left unchanged; the marks are added to a copy.
std::string row_name(const WeeklyRow& row, const std::string& you) {
  std::string out = row.online ? "🟢 " + row.name : row.name;
  if (row.me) out += " (" + you + ")";
  return out;
}

bool is_podium(const WeeklyRow& row) { return row.place <= 3 && row.wins > 0; }

}  // namespace vx
