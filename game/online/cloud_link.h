// What the cloud sync remembers between runs ("cloud_sync.json" in the data folder), and the decision
// between the local progress and the server's copy.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace vx {

inline constexpr const char* CLOUD_LINK_FILE = "cloud_sync.json";

struct CloudLink {
  std::int64_t uid = 0;   // the server account the local progress is linked to; 0 for none
  std::int64_t rev = 0;   // the server revision the local progress last matched; 0 for none
  std::string hash;       // fingerprint of the local progress at that moment
  bool reset = false;     // the local progress was reset since

  [[nodiscard]] nlohmann::json to_json() const;
  // Fields of the wrong type (or a value that is not an object) take their defaults.
  [[nodiscard]] static CloudLink from_json(const nlohmann::json& value);
  bool operator==(const CloudLink&) const = default;
};

// A missing or unreadable file gives the defaults.
[[nodiscard]] CloudLink read_cloud_link(const std::filesystem::path& file);
// Replaces the file whole; false when the write failed (the old file stays).
bool write_cloud_link(const std::filesystem::path& file, const CloudLink& link);

enum class CloudAction {
  CLAIM_EMPTY,   // the server holds nothing: remember uid with rev 0, upload local on base 0
  LINK,          // both sides are equal: link (uid, rev, local fingerprint)
  UPLOAD,        // upload local, force false, on base rev
  NOTHING,       // in step already
  APPLY,         // take the server's copy
  UPLOAD_FORCE,  // remember uid and rev, upload local with force on base rev
  ASK,           // both changed: the player chooses
};

struct CloudDecision {
  CloudAction action = CloudAction::NOTHING;
  std::int64_t uid = 0;
  std::int64_t rev = 0;
  nlohmann::json server_progress;  // the server's copy without the device keys
  std::string updated_at;
};

// reply: the cloud save reply ({"uid", "rev", "save", "updated_at"}); local: the local progress.
[[nodiscard]] CloudDecision resolve_cloud(const CloudLink& link, const nlohmann::json& reply,
                                          const nlohmann::json& local);

}  // namespace vx
