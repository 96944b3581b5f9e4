// The bonus gold's press and the video's outcome.
#include "game/battle/end/bonus_gold.h"

#include "engine/core/log.h"
#include "game/core/balance.h"
#include "game/menus/kit/ad_failure_toast.h"

#include <utility>

namespace vx {

namespace {
// Turns presses of the bonus button into at most one gold grant, either directly when there are no
// rewarded videos or when the video's outcome reaches _on_ad_done(). Both ways end in _grant(),
// which sets _claimed. Every later change of look goes through _show(), so the stored button and
// the one sent to listeners agree.
constexpr const char* TAG = "[BattleScreen.Ads]";
}

BonusGold::BonusGold(Services services) : eng::Node("BonusGold"), _s(std::move(services)) {
  _button = bonus_button(_s.videos.has_rewarded_ads(), _s.progress.battle_free_gold_cooldown_left(), _s.i18n);
}

void BonusGold::press() {
  if (_claimed) return;
  _s.audio.play_sfx("click");
  if (!_s.videos.has_rewarded_ads()) {
    const std::int64_t left = _s.progress.battle_free_gold_cooldown_left();
    if (left > 0) {
      _show(bonus_button(false, left, _s.i18n));
      return;
    }
    _s.progress.mark_battle_free_gold_claimed();
    _grant();
    return;
  }
  BonusButton waiting = _button;
  waiting.enabled = false;
  _show(std::move(waiting));
  // Connected before the video is asked for, so that even an immediate outcome is heard. The flag
  // keeps a repeated press from adding a second listener.
  if (!_listening) {
    _listening = true;
    _s.videos.ads_rewarded_finished.connect_once(*this, [this](bool rewarded) { _on_ad_done(rewarded); });
  }
  (void)_s.videos.show_rewarded_ad(PLACEMENT);
}

void BonusGold::_on_ad_done(bool rewarded) {
  // The one-shot connection is used up, so a retry must be able to connect again.
  _listening = false;
  const std::string reason = _s.videos.get_last_ad_error_reason();
  eng::log_info(TAG, "_on_ad_done: rewarded=", rewarded ? "true" : "false", ", reason=", reason);
  if (rewarded && !_claimed) {
    _grant();
    return;
  }
  if (_claimed) return;
  _show(bonus_button(true, 0, _s.i18n));
  if (_s.toast)
    _s.toast(ad_failure_toast(reason, _s.i18n, _s.ad_test_build, _s.diagnostics ? _s.diagnostics() : std::string()));
}

void BonusGold::_grant() {
  _claimed = true;
  _s.progress.add_gold(Balance::REWARDED_AD_BONUS_GOLD);
  _s.audio.play_sfx("reward");
  _show(claimed_bonus_button(_s.i18n));
}

void BonusGold::_show(BonusButton button) {
  _button = std::move(button);
  button_changed.emit(_button);
}

}  // namespace vx
