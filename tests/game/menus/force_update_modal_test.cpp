/*
 * Checks which addresses the update prompt agrees to open and how its text is put together.
 */
#include "game/menus/force_update_modal.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ForceUpdateModal, only_a_well_formed_https_address_from_the_server_is_opened) {
  // The address is not trimmed first, so a leading blank is enough to refuse it, as are a blank or
  // a quote further on.
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"https://vornix.example/download", true}, {"http://vornix.example/download", false},
               {"file:///etc/passwd", false},           {"https://x.example/a b", false},
               {"https://x.example/\"q\"", false},  {"javascript:alert(1)", false},
               {"", false},                             {" https://x.example", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ForceUpdateModal::may_open(c.url), c.opens);
  }
}

TEST(ForceUpdateModal, the_body_carries_the_version_line_and_the_notes) {
  UpdatePrompt p{true, "", "2.40", "Faster boards"};
  EXPECT_EQ(ForceUpdateModal::body_text("Body", p, false), "Версия: 2.40\nBody\n\nFaster boards");
  EXPECT_EQ(ForceUpdateModal::body_text("Body", p, true), "Доступна версия 2.40!\nBody\n\nFaster boards");
  // The last argument picks the wording of the version line. An empty prompt adds neither that
  // line nor the blank line before the notes.
  EXPECT_EQ(ForceUpdateModal::body_text("Body", UpdatePrompt{}, true), "Body");
}

}  // namespace
}  // namespace vx
