// The challenge's text, its link and the VK share address.
#include "game/battle/end/challenge_share.h"

#include "engine/net/url.h"
#include "game/core/server_config.h"
#include "game/core/text_format.h"

#include <string>

namespace vx {

namespace {
// Builds what a winner sends a friend and the VK address that carries it, and reads the web page's
// answer to a share. The text and the VK title both take the opponent's name from one helper, so
// an offline battle and a name that comes out empty lead to the same nameless wording.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The opponent's name as shown: only in an online duel, plain and cut; empty when there is none.
std::string opponent(const ChallengeInputs& in) { return in.is_online_pvp ? plain_name(in.enemy_name) : std::string(); }
}  // namespace

std::string challenge_link(bool is_rustore) {
  if (is_rustore) return std::string(ServerConfig::RUSTORE_APP_URL);
  return std::string(ServerConfig::API_BASE_URL) + "/";
}

std::string challenge_text(const ChallengeInputs& in, const I18n& i18n) {
  const std::string name = opponent(in);
  std::string head;
  if (!name.empty()) {
    head = format_text(i18n.t("share_challenge_1"), {name});
  } else {
    // The remainder is 0 to 2, so the pick is 2 to 4: a draw of 7 leaves 1 and picks
    // share_challenge_3.
    const int pick = 2 + static_cast<int>(in.draw % CHALLENGE_HEADS);
    head = i18n.t("share_challenge_" + std::to_string(pick));
  }
  std::string code = plain_name(trimmed(in.friend_code));
  // Tested after trimming and cleaning, so a code of spaces alone also gets the fallback.
  if (code.empty()) code = std::string(FALLBACK_FRIEND_CODE);
  return head + "\n\n" + format_text(i18n.t("share_challenge_tail"), {challenge_link(in.is_rustore), code});
}

std::string vk_share_url(const ChallengeInputs& in, const I18n& i18n) {
  const std::string name = opponent(in);
  const std::string title =
      name.empty() ? i18n.t("share_vk_text") : format_text(i18n.t("share_vk_text_online"), {name});
  // Encoding keeps an "&" or "=" in the link or title from splitting the query.
  return format_text("%s?url=%s&title=%s", {VK_SHARE_URL, eng::percent_encode(challenge_link(in.is_rustore)),
                                            eng::percent_encode(title)});
}

PageShareOutcome page_share_outcome(std::string_view answer) {
  if (answer == "shared") return PageShareOutcome::SHARED;
  if (answer == "copied") return PageShareOutcome::COPIED;
  // Any other answer, an empty one included, falls back.
  return PageShareOutcome::FALL_BACK;
}

}  // namespace vx
