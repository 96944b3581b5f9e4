// The challenge a player sends a friend after a win: its text (a boast, the game's link and the
// player's friend code), and where it goes: the web page's own share (which may share it or copy it),
// else the VK share page opened in the browser. The opponent's name is shown as plain text.
#pragma once

#include "game/core/i18n.h"

#include <cstdint>
#include <string>
#include <string_view>

// The VK share page that takes "?url=...&title=..."; a deployment may set another.
#ifndef VX_VK_SHARE_URL
#define VX_VK_SHARE_URL "https://vk.com/share.php"
#endif

namespace vx {

inline constexpr std::string_view VK_SHARE_URL = VX_VK_SHARE_URL;
inline constexpr std::string_view FALLBACK_FRIEND_CODE = "VX-0000";
inline constexpr int CHALLENGE_HEADS = 3;  // the boasts without a name, share_challenge_2..4

struct ChallengeInputs {
  bool is_online_pvp = false;
  std::string enemy_name;   // as the battle holds it; made plain here
  bool is_rustore = false;  // the store build links to its store page
  std::string friend_code;  // trimmed; empty falls back to VX-0000
  std::uint32_t draw = 0;   // picks one of the boasts without a name
};

// The link: the store page on the store build, the game's fixed API base and "/" on every other.
[[nodiscard]] std::string challenge_link(bool is_rustore);
[[nodiscard]] std::string challenge_text(const ChallengeInputs& in, const I18n& i18n);
// The VK share page's address with the link and the title, both URI-encoded.
[[nodiscard]] std::string vk_share_url(const ChallengeInputs& in, const I18n& i18n);

// What the page's answer to a share leads to.
enum class PageShareOutcome { SHARED, COPIED, FALL_BACK };
[[nodiscard]] PageShareOutcome page_share_outcome(std::string_view answer);

}  // namespace vx
