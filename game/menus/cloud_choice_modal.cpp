// The cloud choice modal and the cloud toast.
#include "game/menus/cloud_choice_modal.h"

#include "game/core/text_format.h"
#include "game/menus/kit/kit_style.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/kit/screen_kit.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace vx {

namespace {

// Lets the player choose between the local and the cloud progress, and shows short messages that
// fade out. open_choice builds a modal with one panel per side, filled by summary_text and
// saved_at, and its buttons pass "local", "cloud" or "later" to the caller's function. The modal
// stays up until close_choice or the next open_choice. The toast is separate: show_toast sets a
// countdown that process runs down. The date helpers turn a UTC timestamp into local day and time
// by plain arithmetic.
constexpr eng::Color CARD_FILL{0.1f, 0.12f, 0.24f, 0.99f};
constexpr eng::Color GOLD{1.0f, 0.82f, 0.3f, 1.0f};
constexpr eng::Color SIDE_FILL{0.14f, 0.17f, 0.32f, 0.98f};
constexpr eng::Color SIDE_BORDER{0.65f, 0.8f, 1.0f, 0.3f};
constexpr eng::Color MORE_BORDER{0.35f, 0.92f, 0.52f, 1.0f};
constexpr eng::Color BLUE{0.24f, 0.48f, 0.9f, 1.0f};
constexpr eng::Color GREEN{0.22f, 0.7f, 0.4f, 1.0f};
constexpr eng::Color FLAT{0.26f, 0.28f, 0.38f, 1.0f};
constexpr eng::Color TOAST_GREEN{0.6f, 1.0f, 0.65f, 1.0f};
constexpr float TOAST_TOP = 96.0f;
constexpr float TOAST_BOTTOM = 170.0f;

const ScreenKit& cloud_kit() {
  static const ScreenKit kit{kit_styles::LOBBY};
  return kit;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of its year and shifts no later
  // month. 1970-01-01 becomes year 1969, day 306, which adds up to 719468 days, and the final
  // subtraction brings it to 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
  long long year;
  unsigned month, day;
};

Civil civil_from_days(long long z) {
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down and keep
  // doe within 0 to 146096.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next calendar year; hence the added m <= 2 below.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d};
}

// Does not check the length: the caller must make sure that from + n lies within s. On failure out
// holds the digits read so far.
bool digits(std::string_view s, std::size_t from, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = from; i < from + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

// Seconds east of UTC in the system's time zone, with any daylight saving in force at that moment;
// 0 if the conversion fails.
long local_utc_offset(double unix_seconds) {
  const auto t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

CloudSyncView::CloudSyncView(I18n& i18n, AudioManager& audio)
    : eng::Control("CloudSyncView"), _i18n(&i18n), _audio(&audio) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::IGNORE);
}

std::optional<std::string> CloudSyncView::saved_at(std::string_view updated_at, long offset_seconds) {
  if (updated_at.size() < 19) return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!digits(updated_at, 0, 4, y) || updated_at[4] != '-' || !digits(updated_at, 5, 2, mo) || updated_at[7] != '-' ||
      !digits(updated_at, 8, 2, d) || updated_at[10] != 'T' || !digits(updated_at, 11, 2, h) || updated_at[13] != ':' ||
      !digits(updated_at, 14, 2, mi) || updated_at[16] != ':' || !digits(updated_at, 17, 2, s))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  long long t = days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400LL + h * 3600LL +
                mi * 60LL + s + offset_seconds;
  // Rounds down so that secs stays within 0 to 86399 before 1970 too: t = -3600 gives day -1 and
  // 82800 seconds, which is 23:00.
  long long days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  const long long secs = t - days * 86400;
  const Civil c = civil_from_days(days);
  char out[32];
  std::snprintf(out, sizeof out, "%02u.%02u %02d:%02d", c.day, c.month, static_cast<int>(secs / 3600),
                static_cast<int>(secs % 3600 / 60));
  return std::string(out);
}

std::string CloudSyncView::summary_text(const I18n& i18n, const ProgressSummary& s) {
  const auto line = [&i18n](std::string_view key, long long value) { return format_text(i18n.t(key), {value}); };
  return line("cloud_sum_level", s.level) + "\n" + line("cloud_sum_stage", s.stage) + "\n" +
         line("cloud_sum_trophies", s.trophies) + "   " + line("cloud_sum_heroes", s.heroes) + "\n" +
         line("cloud_sum_gems", s.gems) + "   " + line("cloud_sum_gold", s.gold);
}

bool CloudSyncView::has_choice() const { return _modal != nullptr; }

// Clearing _modal makes has_choice false at once and a repeated call harmless.
void CloudSyncView::close_choice() {
  if (_modal) _modal->queue_free();
  _modal = nullptr;
}

// Replaces a choice that is already open. The buttons only report the answer and leave the modal
// standing, so the owner has to call close_choice.
void CloudSyncView::open_choice(eng::Vec2 vp, const CloudChoice& choice, std::function<void(std::string_view)> answer) {
  close_choice();
  const ScreenKit& kit = cloud_kit();
  auto* modal = create_child<eng::Control>("CloudChoice");
  modal->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  modal->set_mouse_filter(eng::MouseFilter::STOP);
  _modal = modal;
  // A tap on the dim does nothing: only an answer closes the choice.
  (void)modal->create_child<ModalDim>(0.78f, "Dim");
  const float w = std::clamp(vp.x - 36.0f, 300.0f, 680.0f);
  const float side_h = 196.0f;
  // 226 for the heading and text, two panels with a gap of 14 after each, and 76 for the later
  // button: 722 in all. On a shorter viewport the card starts at 0, so its top stays visible.
  const float h = 226.0f + 2 * (side_h + 14.0f) + 76.0f;
  eng::Panel* card = kit.row_panel(*modal, {(vp.x - w) / 2, std::max(0.0f, (vp.y - h) / 2)}, {w, h}, CARD_FILL, GOLD,
                                   "CloudCard");
  eng::Label* title = kit.label(*card, _i18n->t("cloud_title"), 28.0f, GOLD, {}, "CloudTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{16, 18}, {w - 32, 46}});
  eng::Label* body = kit.label(*card, _i18n->t("cloud_body"), 19.0f, {1, 1, 1, 0.92f}, {}, "CloudBody");
  body->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  body->set_wrap(eng::TextWrap::WORDS);
  body->set_rect({{22, 70}, {w - 44, 140}});

  // The three button handlers share this one function object. An empty one is allowed, which is
  // why each handler tests it before the call.
  auto on_answer = std::make_shared<std::function<void(std::string_view)>>(std::move(answer));
  const auto side = [&](float y, std::string name, std::string head, const ProgressSummary& summary, bool more,
                        std::string button_name, std::string_view button_key, eng::Color button_color,
                        std::string_view which) {
    eng::Panel* p = kit.row_panel(*card, {18, y}, {w - 36, side_h}, SIDE_FILL, more ? MORE_BORDER : SIDE_BORDER, name);
    eng::Label* head_label = kit.label(*p, head, 21.0f, eng::Color::WHITE, {}, "Head");
    head_label->set_rect({{16, 10}, {w - 68, 30}});
    float top = 42.0f;
    if (more) {
      eng::Label* more_label = kit.label(*p, _i18n->t("cloud_more"), 18.0f, MORE_BORDER, {}, "More");
      more_label->set_rect({{16, 40}, {w - 68, 24}});
      top = 64.0f;
    }
    eng::Label* lines = kit.label(*p, summary_text(*_i18n, summary), 17.0f, {0.88f, 0.94f, 1.0f, 1.0f}, {}, "Summary");
    // Leaves 4 pixels above the button whether or not the "more" line is present: 42 + 90 = 132
    // and 64 + 68 = 132, with the button at 136.
    lines->set_rect({{16, top}, {w - 68, side_h - top - 64}});
    eng::Button* b =
        kit.button(*p, std::move(button_name), _i18n->t(button_key), {{16, side_h - 60}, {w - 68, 50}}, button_color, 19.0f);
    b->pressed.connect(*this, [this, on_answer, which] {
      _audio->play_sfx("click");
      if (*on_answer) (*on_answer)(which);
    });
  };
  // Both comparisons are strict, so equal scores mark neither side.
  const bool local_more = choice.local_score > choice.cloud_score;
  const bool cloud_more = choice.cloud_score > choice.local_score;
  side(226.0f, "CloudLocalCard", _i18n->t("cloud_local_head"), choice.local, local_more, "CloudKeepLocalBtn",
       "cloud_keep_local", BLUE, "local");
  std::string cloud_head = _i18n->t("cloud_cloud_head");
  // A timestamp that cannot be read just leaves the heading without its time.
  if (const auto at = saved_at(choice.updated_at, local_utc_offset(static_cast<double>(std::time(nullptr)))))
    cloud_head += " (" + format_text(_i18n->t("cloud_saved_at"), {*at}) + ")";
  side(226.0f + side_h + 14.0f, "CloudCloudCard", cloud_head, choice.cloud, cloud_more, "CloudTakeCloudBtn",
       "cloud_take_cloud", GREEN, "cloud");
  eng::Button* later =
      kit.button(*card, "CloudLaterBtn", _i18n->t("cloud_later"), {{w / 2 - 140, h - 68}, {280, 52}}, FLAT, 18.0f);
  later->pressed.connect(*this, [this, on_answer] {
    _audio->play_sfx("click");
    if (*on_answer) (*on_answer)("later");
  });
}

// The label is made on first use and then reused, so a second message replaces the first and
// restarts the countdown. The width is taken anew on each call to follow the view's size.
void CloudSyncView::show_toast(std::string_view key) {
  if (!_toast) {
    _toast = cloud_kit().label(*this, "", 30.0f, TOAST_GREEN, 3.0f, "CloudToast");
    _toast->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    _toast->set_wrap(eng::TextWrap::WORDS);
  }
  _toast->set_rect({{20.0f, TOAST_TOP}, {get_size().x - 40.0f, TOAST_BOTTOM - TOAST_TOP}});
  _toast->set_text(_i18n->t(key));
  _toast->set_opacity(1.0f);
  _toast->set_visible(true);
  _toast_left = TOAST_SECONDS;
}

void CloudSyncView::process(double dt) {
  if (!_toast || _toast_left <= 0.0) return;
  _toast_left -= dt;
  // The seconds left serve as the opacity, so the toast stays solid until the last second and then
  // fades: 0.4 s left gives 0.4.
  _toast->set_opacity(static_cast<float>(std::clamp(_toast_left, 0.0, 1.0)));
  if (_toast_left <= 0.0) _toast->set_visible(false);
}

}  // namespace vx
