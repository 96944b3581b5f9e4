// Revisioned cloud saves of the stand-in.
#include "tools/game_server/core/save_book.h"

namespace vxserver {

// Keeps an append-only list of saves per user, where the last element is the current one and its
// number guards the next upload. put compares the base against it and answers a refusal through
// current.
Json SaveBook::current(std::int64_t uid) const {
  Json reply{{"uid", uid}, {"rev", 0}};
  const auto it = _saves.find(uid);
  if (it == _saves.end() || it->second.empty()) return reply;
  const SaveRevision& last = it->second.back();
  reply["rev"] = last.rev;
  reply["save"] = last.save;
  reply["updated_at"] = last.updated_at;
  return reply;
}

SaveBook::Put SaveBook::put(std::int64_t uid, Json save, std::int64_t base_rev, bool force, std::string updated_at) {
  std::vector<SaveRevision>& list = _saves[uid];
  const std::int64_t rev = list.empty() ? 0 : list.back().rev;
  // With rev 3 stored, base 2 is refused and base 3 stores rev 4; a first save needs base 0.
  if (!force && base_rev != rev) return {false, current(uid)};
  list.push_back(SaveRevision{rev + 1, std::move(save), std::move(updated_at)});
  // Read from the list because updated_at was moved away.
  return {true, Json{{"uid", uid}, {"rev", rev + 1}, {"updated_at", list.back().updated_at}}};
}

const std::vector<SaveRevision>& SaveBook::revisions(std::int64_t uid) const {
  static const std::vector<SaveRevision> NONE;
  const auto it = _saves.find(uid);
  return it == _saves.end() ? NONE : it->second;
}

}  // namespace vxserver
