// The update prompts: what the server's configuration says of this build's version, and the prompt
// the hub shows for it (mandatory when the build is below the minimum, optional below the latest).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vx {

struct UpdatePrompt {
  bool is_mandatory = true;
  std::string update_url;  // where the update button leads; "" when nowhere
  std::string version_name;
  std::string notes;
};

// The server's configuration reply (or min_version frame), read field by field.
struct ServerVersions {
  int min_code = 0;
  int latest_code = 0;  // the minimum when missing
  std::string version_name;
  std::string notes;
  std::string update_url;
};

// trim: the HTTP reply's notes and addresses are trimmed, the socket frame's taken as sent (the
// address is always checked before it is opened). On the store build the store's address comes first
// and falls back to `store_page`.
[[nodiscard]] ServerVersions read_server_versions(const nlohmann::json& reply, bool is_store_build,
                                                  const std::string& store_page, bool trim);

}  // namespace vx
