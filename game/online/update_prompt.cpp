// Reading the server's version configuration.
#include "game/online/update_prompt.h"

#include "game/online/frame_fields.h"

namespace vx {

ServerVersions read_server_versions(const nlohmann::json& reply, bool is_store_build, const std::string& store_page,
                                    bool trim) {
  const auto read = [&](std::string_view key) {
    std::string value = frame::text(reply, key);
    return trim ? frame::trimmed(value) : value;
  };
  ServerVersions v;
  v.min_code = frame::integer(reply, "min_app_version_code", 0);
  // Falling back to the minimum means that a reply without a latest version never causes an
  // optional prompt: a build that meets the minimum then meets the latest too.
  v.latest_code = frame::integer(reply, "latest_version_code", v.min_code);
  v.version_name = frame::text(reply, "latest_version_name");
  v.notes = read("update_notes");
  if (is_store_build) {
    v.update_url = read("rustore_update_url");
    if (v.update_url.empty()) v.update_url = store_page;
  } else {
    v.update_url = read("update_url");
    // Outside the store build the store's address is only second choice, and store_page is not
    // used, so the address may stay empty.
    if (v.update_url.empty()) v.update_url = read("rustore_update_url");
  }
  return v;
}

}  // namespace vx
