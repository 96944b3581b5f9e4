// The stand-in's cloud saves: one list of revisions per user. An upload on a stale base revision is
// refused (409) unless forced; every revision stays readable through the test API.
#pragma once

#include "tools/game_server/core/json_text.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vxserver {

struct SaveRevision {
  std::int64_t rev = 0;
  Json save;
  std::string updated_at;  // ISO date and time in UTC
};

class SaveBook {
public:
  // The cloud save reply: {"uid", "rev"} and, when there is one, "save" and "updated_at".
  [[nodiscard]] Json current(std::int64_t uid) const;
  // {"ok": true, reply} for a stored revision, or {"ok": false, the current reply} on a stale base.
  struct Put {
    bool stored = false;
    Json reply;
  };
  Put put(std::int64_t uid, Json save, std::int64_t base_rev, bool force, std::string updated_at);
  [[nodiscard]] const std::vector<SaveRevision>& revisions(std::int64_t uid) const;
  void forget_user(std::int64_t uid) { _saves.erase(uid); }
  void reset() { _saves.clear(); }

private:
  std::map<std::int64_t, std::vector<SaveRevision>> _saves;
};

}  // namespace vxserver
