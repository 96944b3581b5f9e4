// The weekly board of friends as the game reads the server's reply: every field typed, with its
// default when missing or of another kind, names made plain, and the texts of one row.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct WeeklyRow {
  std::int64_t place = 0;
  std::int64_t wins = 0;
  bool me = false;
  std::string name;
  bool online = false;
};

struct WeeklyBoard {
  std::int64_t ends_in_sec = 0;  // never negative
  std::vector<WeeklyRow> rows;   // in the reply's order; entries that are not records are skipped
  bool claimable = false;
  std::string chest = "common";
  std::int64_t last_place = 1;

  [[nodiscard]] bool has_wins() const;
  [[nodiscard]] std::int64_t days_left() const { return ends_in_sec / 86400; }
  [[nodiscard]] std::int64_t hours_left() const { return (ends_in_sec % 86400) / 3600; }
};

[[nodiscard]] WeeklyBoard read_weekly_board(const nlohmann::json& reply);

// The mark before a name: a medal for the first three places with wins, "N." further down, "•"
// without a win.
[[nodiscard]] std::string place_mark(const WeeklyRow& row);
// The shown name: "🟢 " first when online, " (you)" after on the player's own row.
[[nodiscard]] std::string row_name(const WeeklyRow& row, const std::string& you);
// Whether the row's border is gold: one of the first three places with a win.
[[nodiscard]] bool is_podium(const WeeklyRow& row);

}  // namespace vx
