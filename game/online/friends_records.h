// The friends lists as plain values: friend codes as the player types them, the refusals decided
// before anything is sent, the server's invite list cut to one invite per sender, the texts of the
// server's records made plain, and the prize chests a claim may grant.
//
// Everything here works on JSON values and knows nothing of sockets, requests or screens.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vx::friends {

// The shortest friend code that is sent at all.
inline constexpr std::size_t MIN_CODE_LENGTH = 3;
// The longest server message shown in a toast, in code points.
inline constexpr std::size_t MAX_MESSAGE_LENGTH = 120;
// The chest types that last week's prize may name.
inline constexpr std::array<std::string_view, 4> PRIZE_CHESTS = {"common", "rare", "epic", "legendary"};

// A typed code: blanks at both ends dropped, letters in capitals ("  vx-a7k2 " -> "VX-A7K2").
[[nodiscard]] std::string normalized_code(std::string_view raw);

// Why a normalised code is refused before it is sent ("friends_invalid_code", "friends_self_code",
// "friends_already_added"), or nothing when it may go. A friend matches by its code or its id.
[[nodiscard]] std::optional<std::string> refusal_of(std::string_view code, std::string_view own_code,
                                                    const nlohmann::json& friends);

// The server's invite list as the hub keeps it: from its last entry to its first, the first object of
// each sender ("from_id" compared as text) kept and everything else dropped.
[[nodiscard]] nlohmann::json latest_invite_per_sender(const nlohmann::json& server_invites);

// A copy of a list from the server with the shown texts of its records made plain ("display_name",
// "from_name", "name": control characters dropped and cut to a name's length); entries that are not
// records stay as they are, so counts count them.
[[nodiscard]] nlohmann::json plain_records(const nlohmann::json& list);

// A text the server sent to be shown as a message: plain, on one line, cut.
[[nodiscard]] std::string plain_message(std::string_view text);

// A list field of a reply: the field when it is an array, else an empty list.
[[nodiscard]] nlohmann::json list_field(const nlohmann::json& reply, std::string_view key);

[[nodiscard]] bool is_prize_chest(std::string_view chest);

// The local friend record that adding a code while signed out makes.
[[nodiscard]] nlohmann::json local_friend(const std::string& code);

}  // namespace vx::friends
