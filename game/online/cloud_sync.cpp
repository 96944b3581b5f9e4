// Uploads, downloads and the choice between two copies of the progress.
#include "game/online/cloud_sync.h"

#include "engine/io/json.h"
#include "game/online/save_backups.h"

#include <cmath>

namespace vx {

// Keeps the save record in step with the server's copy. Local saves arm a timer and download
// requests set a flag; update turns these into _maybe_push and _pull. A successful download, or an
// upload answered with 409, leads to _resolve, which links, uploads, applies or asks. _st holds
// the account, revision and fingerprint last agreed on and is written to the link file after
// changes. start must run before local saves are heard.
CloudSync::CloudSync(OnlineHttp& http, SaveManager& save, std::filesystem::path data_folder, Hooks hooks)
    : _http(&http), _save(&save), _folder(std::move(data_folder)), _hooks(std::move(hooks)) {}

void CloudSync::start() {
  _st = _folder.empty() ? CloudLink{} : read_cloud_link(_folder / CLOUD_LINK_FILE);
  _saved_connection = _save->saved.connect([this] {
    if (_applying) return;
    // A running timer is not restarted, so saves at 0 and 10 seconds share one upload at 15, and
    // constant saving cannot put it off forever.
    if (_push_timer < 0.0) _push_timer = PUSH_DELAY_SEC;
  });
  _start_timer = START_PULL_DELAY_SEC;
}

// A missing server_enabled hook counts as enabled, a missing token hook as signed out.
bool CloudSync::_can_sync() const {
  return !_disabled && !_postponed && (!_hooks.server_enabled || _hooks.server_enabled()) && _hooks.token &&
         !_hooks.token().empty();
}

void CloudSync::_write_link() {
  if (!_folder.empty()) (void)write_cloud_link(_folder / CLOUD_LINK_FILE, _st);
}

void CloudSync::update(double dt) {
  // A negative timer is off; passing below zero fires it once.
  if (_start_timer >= 0.0) {
    _start_timer -= dt;
    if (_start_timer < 0.0) request_pull(true);
  }
  if (_push_timer >= 0.0) {
    _push_timer -= dt;
    if (_push_timer < 0.0) {
      _push_timer = -1.0;
      _maybe_push();
    }
  }
  const bool in_battle = _hooks.in_battle && _hooks.in_battle();
  // The wish stays set while a request, the modal or a battle is in the way. It is cleared before
  // _pull, so a download that _pull declines is not tried again by itself.
  if (_want_pull && !_busy && !_modal_open && !in_battle) {
    const bool force = _force_next_pull;
    _want_pull = false;
    _force_next_pull = false;
    _pull(force);
  }
}

void CloudSync::request_pull(bool force) {
  _want_pull = true;
  // Force sticks until the next download: a later unforced request does not weaken it.
  if (force) _force_next_pull = true;
}

void CloudSync::on_local_reset() {
  _st.reset = true;
  // An empty text equals no fingerprint, so the progress counts as changed; uid and rev stay, as
  // the account is still the same.
  _st.hash.clear();
  _write_link();
  _pulled_ok = false;
  request_pull(true);
}

void CloudSync::on_account_deleted() {
  _st = CloudLink{};
  _write_link();
  _pulled_ok = false;
  _push_timer = -1.0;
}

void CloudSync::on_auth_completed(bool success) {
  if (!success) return;
  _postponed = false;
  // A new sign-in lifts both the player's "later" and the stop set by a 404, 501 or 503.
  _disabled = false;
  _pulled_ok = false;
  request_pull(true);
}

void CloudSync::on_leave() {
  if (_push_timer < 0.0) return;
  _push_timer = -1.0;
  _maybe_push();
}

void CloudSync::_maybe_push() {
  if (!_can_sync() || _modal_open) return;
  if (_busy) {
    // The upload is put off, not dropped, while another request runs.
    _push_timer = BUSY_RETRY_SEC;
    return;
  }
  // Without a successful download the server's revision may be out of date, so a download goes
  // first and _resolve decides whether to upload.
  if (!_pulled_ok) {
    request_pull(true);
    return;
  }
  const nlohmann::json progress = _local_progress();
  const std::string hash = hash_of(progress);
  if (hash == _st.hash) return;
  _push(progress, hash, false, _st.rev);
}

void CloudSync::_push(const nlohmann::json& progress, const std::string& hash, bool force, std::int64_t base_rev) {
  _busy = true;
  const nlohmann::json body{{"save", progress}, {"base_rev", base_rev}, {"force", force}};
  _http->send("POST", SAVE_V2_PATH, body, _hooks.token(), [this, hash, force](int status, const nlohmann::json& reply) {
    _busy = false;
    if (is_success(status) && reply.is_object()) {
      const nlohmann::json* uid = eng::json_find(reply, "uid");
      if (uid && uid->is_number()) _st.uid = eng::json_int64(*uid, _st.uid);
      _st.rev = eng::json_int64(reply, "rev", 0);
      // The fingerprint of what was sent, not of the present progress, which may have moved on
      // during the request.
      _st.hash = hash;
      _st.reset = false;
      _write_link();
      if (force && _hooks.toast) _hooks.toast("cloud_saved_toast");
      // Progress made while the request ran gets an upload of its own.
      if (hash_of(_local_progress()) != hash) _push_timer = PUSH_DELAY_SEC;
    } else if (status == 409 && reply.is_object()) {
      // The refusal carries the server's copy and is decided like a download.
      _resolve(reply);
    } else if (status == 404 || status == 501 || status == 503) {
      _disabled = true;
    } else if (status != 401) {
      // Other failures, such as a 500 or a success without an object, try again after 60 seconds;
      // a 401 arms nothing.
      _push_timer = RETRY_SEC;
    }
  });
}

void CloudSync::_pull(bool force) {
  if (!_can_sync()) return;
  const double now = _hooks.now_unix ? _hooks.now_unix() : 0.0;
  // The initial time of -1e18 lets the first download through. Forced ones start the cooldown too:
  // after one at 100, an unforced one is skipped at 130 and goes at 160.
  if (!force && now - _last_pull_unix < PULL_COOLDOWN_SEC) return;
  _last_pull_unix = now;
  _busy = true;
  _http->send("GET", SAVE_V2_PATH, nullptr, _hooks.token(), [this](int status, const nlohmann::json& reply) {
    _busy = false;
    if (is_success(status) && reply.is_object()) {
      _pulled_ok = true;
      _resolve(reply);
    } else if (status == 404 || status == 501 || status == 503) {
      _disabled = true;
    }
  });
}

void CloudSync::_resolve(const nlohmann::json& reply) {
  const nlohmann::json local = _local_progress();
  const CloudDecision d = resolve_cloud(_st, reply, local);
  switch (d.action) {
    case CloudAction::CLAIM_EMPTY:
      _st.uid = d.uid;
      _st.rev = 0;
      // Stored before the upload, so a later retry through _maybe_push builds on revision 0.
      _write_link();
      _push(local, hash_of(local), false, 0);
      break;
    case CloudAction::LINK:
      _st.uid = d.uid;
      _st.rev = d.rev;
      _st.hash = hash_of(local);
      _st.reset = false;
      _write_link();
      break;
    case CloudAction::UPLOAD:
      _push(local, hash_of(local), false, d.rev);
      break;
    case CloudAction::NOTHING:
      break;
    case CloudAction::APPLY:
      _apply(d.server_progress, d.uid, d.rev);
      break;
    case CloudAction::UPLOAD_FORCE:
      _st.uid = d.uid;
      _st.rev = d.rev;
      // Should the forced upload fail, the retry is unforced on this revision, and a newer server
      // copy can then answer with 409.
      _write_link();
      _push(local, hash_of(local), true, d.rev);
      break;
    case CloudAction::ASK:
      _ask(d, local);
      break;
  }
}

nlohmann::json CloudSync::_as_record(const nlohmann::json& server_progress) const {
  // Device keys are stripped once more: whatever the server holds, this device keeps its own.
  nlohmann::json merged = SaveManager::_merge_defaults(progress_of(server_progress));
  for (const std::string_view key : DEVICE_KEYS) {
    // A device key missing from the local record stays as _merge_defaults left it.
    const nlohmann::json* own = eng::json_find(_save->data, key);
    if (own) merged[std::string(key)] = *own;
  }
  return merged;
}

void CloudSync::_backup(const nlohmann::json& record) {
  if (_folder.empty()) return;
  const double now = _hooks.now_unix ? _hooks.now_unix() : 0.0;
  (void)write_save_backup(_folder, record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                          static_cast<std::int64_t>(std::floor(now)));
}

void CloudSync::_apply(const nlohmann::json& server_progress, std::int64_t uid, std::int64_t rev) {
  // Must come first, while the record still holds the local progress.
  _backup(_save->data);
  nlohmann::json merged = _as_record(server_progress);
  // save_game and record_replaced may both emit saved; the flag keeps that from arming an upload
  // of what was just downloaded.
  _applying = true;
  _save->data = std::move(merged);
  (void)_save->save_game();
  if (_hooks.record_replaced) _hooks.record_replaced();
  _applying = false;
  _st.uid = uid;
  _st.rev = rev;
  // Taken after record_replaced, so changes the game made while re-reading the record do not count
  // as new progress.
  _st.hash = hash_of(_local_progress());
  _st.reset = false;
  _write_link();
  if (_hooks.toast) _hooks.toast("cloud_loaded_toast");
  if (_hooks.applied) _hooks.applied();
}

void CloudSync::_ask(const CloudDecision& decision, const nlohmann::json& local) {
  if (_modal_open) return;
  if (_hooks.in_battle && _hooks.in_battle()) {
    // update holds this download until the battle ends, and the question then rests on a fresh
    // copy.
    request_pull(true);
    return;
  }
  _pending = Pending{decision.server_progress, decision.uid, decision.rev};
  CloudChoice choice;
  choice.local = summary_of(local);
  choice.cloud = summary_of(decision.server_progress);
  choice.local_score = score_of(local);
  choice.cloud_score = score_of(decision.server_progress);
  choice.updated_at = decision.updated_at;
  // From here until choose, neither uploads from _maybe_push nor downloads start.
  _modal_open = true;
  if (_hooks.open_choice) _hooks.open_choice(choice);
}

void CloudSync::choose(std::string_view which) {
  if (!_pending) return;
  // Moved out and cleared before the hooks run, so a second call from within them finds nothing
  // pending.
  const Pending kept = std::move(*_pending);
  _pending.reset();
  _modal_open = false;
  if (_hooks.close_choice) _hooks.close_choice();
  if (which == "cloud") {
    _apply(kept.progress, kept.uid, kept.rev);
  } else if (which == "local") {
    // The choice promises that the other copy is kept: the cloud's goes to a backup before it is overwritten.
    _backup(_as_record(kept.progress));
    _st.uid = kept.uid;
    _st.rev = kept.rev;
    _st.reset = false;
    _write_link();
    const nlohmann::json local = _local_progress();
    _push(local, hash_of(local), true, kept.rev);
  } else {
    // Stops syncing until the next successful sign-in; it is not stored, so a new run asks again.
    _postponed = true;
  }
}

}  // namespace vx
