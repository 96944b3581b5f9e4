// Cloud saves of a signed-in player: the progress is uploaded some seconds after local saves and
// downloaded at start, at sign-in, after a local reset and when the game comes back; between two
// copies that both changed, the player chooses. Local progress is backed up before the server's copy
// replaces it, and the cloud's copy is backed up before the local one overwrites it.
//
// Plain logic on the main loop: its view (the choice modal and the toast) listens through Hooks.
#pragma once

#include "engine/core/signal.h"
#include "game/core/online_services.h"
#include "game/core/save_manager.h"
#include "game/online/cloud_link.h"
#include "game/online/cloud_progress.h"
#include "game/online/online_http.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vx {

// What the choice modal shows.
struct CloudChoice {
  ProgressSummary local;
  ProgressSummary cloud;
  long long local_score = 0;
  long long cloud_score = 0;
  std::string updated_at;  // the server copy's time as sent; empty when unknown
};

class CloudSync final : public CloudSyncApi {
 public:
  static constexpr std::string_view SAVE_V2_PATH = "/api/save/v2";
  static constexpr double PUSH_DELAY_SEC = 15.0;
  static constexpr double RETRY_SEC = 60.0;
  static constexpr double PULL_COOLDOWN_SEC = 60.0;
  static constexpr double BUSY_RETRY_SEC = 3.0;
  static constexpr double START_PULL_DELAY_SEC = 3.0;

  struct Hooks {
    std::function<std::string()> token;        // the sign-in token; empty when signed out
    std::function<bool()> server_enabled;      // the hub may talk to the server
    std::function<bool()> in_battle;           // the battle scene is shown
    std::function<double()> now_unix;          // seconds
    std::function<void(const CloudChoice&)> open_choice;
    std::function<void()> close_choice;
    std::function<void(const std::string& key)> toast;  // "cloud_loaded_toast", "cloud_saved_toast"
    // The server's copy became the save record: the game re-reads it (its writes now arm no upload).
    std::function<void()> record_replaced;
    std::function<void()> applied;             // ... and it is linked: the shown scene is refreshed
  };

  CloudSync(OnlineHttp& http, SaveManager& save, std::filesystem::path data_folder, Hooks hooks);

  // Reads the link file and asks for a forced download START_PULL_DELAY_SEC later.
  void start();
  void update(double dt);

  void request_pull(bool force = false);
  void on_local_reset() override;
  // Forgets the link (the account is gone).
  void on_account_deleted();
  void on_auth_completed(bool success);
  void on_resume() { request_pull(false); }
  // Focus out, pause, close: an armed upload goes out at once.
  void on_leave();

  [[nodiscard]] bool has_modal() const { return _modal_open; }
  // "cloud", "local" or anything else (later).
  void choose(std::string_view which);

  [[nodiscard]] const CloudLink& link() const { return _st; }
  [[nodiscard]] double push_timer() const { return _push_timer; }
  [[nodiscard]] bool busy() const { return _busy; }
  [[nodiscard]] bool disabled() const { return _disabled; }
  [[nodiscard]] bool postponed() const { return _postponed; }

 private:
  [[nodiscard]] bool _can_sync() const;
  void _write_link();
  void _maybe_push();
  void _push(const nlohmann::json& progress, const std::string& hash, bool force, std::int64_t base_rev);
  void _pull(bool force);
  void _resolve(const nlohmann::json& reply);
  void _apply(const nlohmann::json& server_progress, std::int64_t uid, std::int64_t rev);
  void _ask(const CloudDecision& decision, const nlohmann::json& local);
  // The whole record as a backup file; the write failing stops nothing.
  void _backup(const nlohmann::json& record);
  [[nodiscard]] nlohmann::json _local_progress() const { return progress_of(_save->data); }
  // The server's progress as a whole record with this device's keys.
  [[nodiscard]] nlohmann::json _as_record(const nlohmann::json& server_progress) const;

  OnlineHttp* _http;
  SaveManager* _save;
  std::filesystem::path _folder;
  Hooks _hooks;
  eng::ScopedConnection _saved_connection;

  CloudLink _st;
  double _push_timer = -1.0;
  double _start_timer = -1.0;
  bool _busy = false;
  bool _want_pull = false;
  bool _force_next_pull = false;
  bool _pulled_ok = false;
  double _last_pull_unix = -1.0e18;
  bool _disabled = false;
  bool _postponed = false;
  bool _applying = false;
  bool _modal_open = false;
  struct Pending {
    nlohmann::json progress;
    std::int64_t uid = 0;
    std::int64_t rev = 0;
  };
  std::optional<Pending> _pending;
};

}  // namespace vx
