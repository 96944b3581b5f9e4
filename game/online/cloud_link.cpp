// The cloud link file and the resolve table.
#include "game/online/cloud_link.h"

#include "engine/io/file_util.h"
#include "engine/io/json.h"
#include "game/online/cloud_progress.h"

namespace vx {

// Remembers which cloud save this device is tied to and decides what to do when that save and the
// local progress meet. The link is stored as JSON; a missing file, broken text or a field of the
// wrong type leaves the defaults. resolve_cloud changes nothing itself: it weighs reply, link and
// local progress and returns an action for its caller.
nlohmann::json CloudLink::to_json() const {
  return nlohmann::json{{"uid", uid}, {"rev", rev}, {"hash", hash}, {"reset", reset}};
}

CloudLink CloudLink::from_json(const nlohmann::json& value) {
  CloudLink link;
  if (!value.is_object()) return link;
  const nlohmann::json* uid = eng::json_find(value, "uid");
  const nlohmann::json* rev = eng::json_find(value, "rev");
  const nlohmann::json* hash = eng::json_find(value, "hash");
  const nlohmann::json* reset = eng::json_find(value, "reset");
  if (uid && uid->is_number()) link.uid = eng::json_int64(*uid, 0);
  if (rev && rev->is_number()) link.rev = eng::json_int64(*rev, 0);
  if (hash && hash->is_string()) link.hash = hash->get<std::string>();
  if (reset && reset->is_boolean()) link.reset = reset->get<bool>();
  return link;
}

CloudLink read_cloud_link(const std::filesystem::path& file) {
  const std::optional<std::string> text = eng::read_file(file);
  if (!text) return {};
  const std::optional<nlohmann::json> parsed = eng::parse_json(*text);
  return parsed ? CloudLink::from_json(*parsed) : CloudLink{};
}

bool write_cloud_link(const std::filesystem::path& file, const CloudLink& link) {
  return eng::write_file_atomic(file, link.to_json().dump());
}

CloudDecision resolve_cloud(const CloudLink& link, const nlohmann::json& reply, const nlohmann::json& local) {
  CloudDecision d;
  const nlohmann::json* uid = eng::json_find(reply, "uid");
  const nlohmann::json* rev = eng::json_find(reply, "rev");
  d.uid = uid && uid->is_number() ? eng::json_int64(*uid, 0) : 0;
  d.rev = rev && rev->is_number() ? eng::json_int64(*rev, 0) : 0;
  d.updated_at = eng::json_string(reply, "updated_at", "");
  const nlohmann::json* save = eng::json_find(reply, "save");
  if (!save || !save->is_object() || d.rev <= 0) {
    d.action = CloudAction::CLAIM_EMPTY;
    return d;
  }
  // The server's copy may hold device keys an older client sent: they never reach this device.
  d.server_progress = progress_of(*save);
  const std::string local_hash = hash_of(local);
  // Equal contents settle it before any revision is looked at: there is nothing to move, only the
  // link to renew.
  if (hash_of(d.server_progress) == local_hash) {
    d.action = CloudAction::LINK;
    return d;
  }
  const bool linked = d.uid != 0 && d.uid == link.uid && link.rev > 0 && !link.reset;
  if (linked) {
    // With a link at rev 4 and hash A: reply rev 4 and local B uploads; reply rev 6 and local A
    // applies the server's copy; reply rev 6 and local B means both sides moved, so the player is
    // asked.
    if (d.rev == link.rev) d.action = local_hash != link.hash ? CloudAction::UPLOAD : CloudAction::NOTHING;
    else if (local_hash == link.hash) d.action = CloudAction::APPLY;
    else d.action = CloudAction::ASK;
    return d;
  }
  // After a reset the fresh local progress is intended, so the server's copy must not replace it
  // unasked.
  if (!link.reset && is_fresh(local)) d.action = CloudAction::APPLY;
  else if (is_fresh(d.server_progress)) d.action = CloudAction::UPLOAD_FORCE;
  else d.action = CloudAction::ASK;
  return d;
}

}  // namespace vx
