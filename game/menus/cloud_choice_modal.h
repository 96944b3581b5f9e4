// The cloud save's view over every scene, on its own drawing layer (above the scenes and the invite
// popup, below the update prompts): the choice between this device's progress and the cloud's when
// both changed, and the short toast after a copy was loaded or saved.
//
//   ┌──────── Which progress to keep? ────────┐
//   │ body                                     │
//   │ ┌ THIS DEVICE ─────────── ★ more ┐       │   the card with the higher score has a green
//   │ │ four summary lines   [KEEP THIS ONE]│   │   border and the "more progress" line
//   │ └────────────────────────────────┘       │
//   │ ┌ VK CLOUD (saved 01.02 03:04) ──┐       │
//   │ │ four summary lines [LOAD FROM CLOUD]│   │
//   │ └────────────────────────────────┘       │
//   │              Decide later                │
//   └──────────────────────────────────────────┘
#pragma once

#include "engine/core/math.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/online/cloud_progress.h"
#include "game/online/cloud_sync.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class CloudSyncView final : public eng::Control {
 public:
  static constexpr int LAYER = 125;
  static constexpr double TOAST_SECONDS = 3.5;

  CloudSyncView(I18n& i18n, AudioManager& audio);

  // Builds the choice modal ("CloudChoice"); its buttons answer "local", "cloud" or "later".
  void open_choice(eng::Vec2 vp, const CloudChoice& choice, std::function<void(std::string_view)> answer);
  void close_choice();
  [[nodiscard]] bool has_choice() const;
  // The toast of that string key, replacing the one shown.
  void show_toast(std::string_view key);

  // The four summary lines of a copy.
  [[nodiscard]] static std::string summary_text(const I18n& i18n, const ProgressSummary& s);
  // "dd.mm hh:mm" of the first 19 characters of an ISO time in UTC moved by the offset; nothing for
  // a text that is shorter or not such a time.
  [[nodiscard]] static std::optional<std::string> saved_at(std::string_view updated_at, long offset_seconds);

 protected:
  void process(double dt) override;

 private:
  eng::Control* _modal = nullptr;
  eng::Label* _toast = nullptr;
  double _toast_left = 0.0;
  I18n* _i18n;
  AudioManager* _audio;
};

// The device's time-zone offset from UTC in seconds, at that Unix time.
[[nodiscard]] long local_utc_offset(double unix_seconds);

}  // namespace vx
