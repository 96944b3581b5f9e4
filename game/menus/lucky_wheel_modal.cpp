// The lucky wheel: its disc, its spin and its prizes.
#include "game/menus/lucky_wheel_modal.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas.h"
#include "engine/ui/viewport.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_dim.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace wheel_math {

namespace {
// fmod keeps the sign of the angle, so a negative one gets a turn added: -90° becomes 270°, 450°
// becomes 90°.
double wrapped(double angle) {
  double a = std::fmod(angle, TAU);
  if (a < 0.0) a += TAU;
  return a;
}
}  // namespace

// Adds five turns, the clockwise way d to the winner's middle, and the jitter. From rotation 0
// with winner 2, t is 360° - 90° = 270°, so the stop is 1800° + 270° = 2070°, give or take 7.2°.
// The sum starts from the unwrapped rotation, so the wheel goes on from the angle it shows.
double end_rotation(double rotation, int winner, double jitter) {
  const double c = wrapped(rotation);
  const double t = wrapped(TAU - winner * SECTOR_ANGLE);
  double d = t - c;
  if (d <= 0.0) d += TAU;
  // 0.16 of a sector is 7.2°, inside the 22.5° from a sector's middle to its edge, so the jitter
  // can't change the winner.
  return rotation + FULL_TURNS * TAU + d + std::clamp(jitter, -JITTER, JITTER) * SECTOR_ANGLE;
}

// Finds which angle of the disc is now at the top and rounds it to the nearest sector middle. At
// 10°, up is 350°, which rounds to 8; the remainder brings that back to sector 0.
int sector_at_pointer(double rotation) {
  const double up = wrapped(TAU - wrapped(rotation));
  return static_cast<int>(std::lround(up / SECTOR_ANGLE)) % SECTOR_COUNT;
}

// floor rather than a plain cast, so that -10° is step -1 and not 0. The step changes at multiples
// of 45°, when a sector's middle is under the pointer.
long long tick_step(double rotation) { return static_cast<long long>(std::floor(rotation / SECTOR_ANGLE)); }

}  // namespace wheel_math

namespace {

constexpr float CARD_MARGIN = 32.0f;
constexpr float CARD_WIDEST = 580.0f;
constexpr float CARD_HEIGHT = 710.0f;
constexpr float WHEEL_SIDE = 340.0f;
constexpr float WHEEL_TOP = 84.0f;
constexpr float DISC_RADIUS = 160.0f;
constexpr float LABEL_DISTANCE = 108.0f;
constexpr eng::Vec2 LABEL_SIZE{104.0f, 30.0f};
constexpr eng::Color TITLE_COLOR{1.0f, 0.84f, 0.28f, 1.0f};
constexpr eng::Color WON_COLOR{0.55f, 1.0f, 0.68f, 1.0f};
constexpr eng::Color REFUSED_COLOR{1.0f, 0.42f, 0.42f, 1.0f};
constexpr eng::Color FREE_COLOR{0.22f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color PAID_COLOR{0.94f, 0.5f, 0.14f, 1.0f};
constexpr eng::Color CLOSE_COLOR{0.28f, 0.36f, 0.56f, 1.0f};
constexpr eng::Color POINTER_COLOR{1.0f, 0.88f, 0.22f, 1.0f};
constexpr double POP_FROM = 0.75;
constexpr double POP_SECONDS = 0.22;

float radians(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

// The disc's picture, painted once and turned as a whole.
class WheelDisc final : public eng::Control {
public:
  WheelDisc() : eng::Control("WheelDisc") { set_mouse_filter(eng::MouseFilter::IGNORE); }

protected:
  void draw(eng::Canvas& canvas) override {
    // The key spells out the side as text, so a change of WHEEL_SIDE does not change the key by
    // itself.
    canvas.draw_cached("wheel:disc:340", {WHEEL_SIDE, WHEEL_SIDE}, _paint, {{0, 0}, {WHEEL_SIDE, WHEEL_SIDE}});
  }

private:
  static void _draw_disc(eng::Canvas& c) {
    const eng::Vec2 centre{WHEEL_SIDE / 2, WHEEL_SIDE / 2};
    // The sectors reach 160, which leaves a 4 px dark ring inside a 6 px gold rim.
    c.draw_circle(centre, 170.0f, {0.98f, 0.8f, 0.24f, 1.0f});
    c.draw_circle(centre, 164.0f, {0.14f, 0.14f, 0.24f, 1.0f});
    // The centre and 13 arc points, for 12 steps of 3.75°; another step count needs another array
    // size.
    std::array<eng::Vec2, 14> fan;
    for (int i = 0; i < wheel_math::SECTOR_COUNT; ++i) {
      // Sector i starts half a sector before its middle: sector 0 runs from -112.5° to -67.5°,
      // around -90°, which is up because y grows downwards.
      const double a0 = i * 45.0 - 90.0 - 22.5;
      fan[0] = centre;
      for (int k = 0; k <= 12; ++k) {
        const float a = radians(a0 + 45.0 * k / 12.0);
        fan[static_cast<std::size_t>(k + 1)] = {centre.x + DISC_RADIUS * std::cos(a),
                                                centre.y + DISC_RADIUS * std::sin(a)};
      }
      c.draw_polygon(fan, LuckyWheelModal::SECTORS[static_cast<std::size_t>(i)].color);
    }
    // A loop of its own, because a sector painted after a line would cover half the line's width.
    for (int i = 0; i < wheel_math::SECTOR_COUNT; ++i) {
      const float a = radians(i * 45.0 - 90.0 - 22.5);
      c.draw_line(centre, {centre.x + DISC_RADIUS * std::cos(a), centre.y + DISC_RADIUS * std::sin(a)},
                  {1.0f, 1.0f, 1.0f, 0.75f}, 3.0f);
    }
    c.draw_circle(centre, 26.0f, {0.98f, 0.82f, 0.28f, 1.0f});
    c.draw_circle(centre, 18.0f, {0.14f, 0.16f, 0.28f, 1.0f});
  }
  std::function<void(eng::Canvas&)> _paint = &WheelDisc::_draw_disc;
};

// The pointer over the top of the disc.
class WheelPointer final : public eng::Control {
public:
  WheelPointer() : eng::Control("WheelPointer") { set_mouse_filter(eng::MouseFilter::IGNORE); }

protected:
  void draw(eng::Canvas& canvas) override {
    // ready() places this control at (148, -16), so the tip lands at x 170, the disc's middle, and
    // y 20, 10 px inside the sectors' edge.
    const eng::Vec2 corners[3] = {{4, 2}, {40, 2}, {22, 36}};
    canvas.draw_polygon(corners, POINTER_COLOR);
  }
};

}  // namespace

LuckyWheelModal::LuckyWheelModal(ScreenContext& context) : SelfClosingModal("LuckyWheelModal"), _context(context) {}

// Clamps the index just as sector_text() does, so the prize and its text stay in step: 9 means
// sector 7 in both.
WheelPrize LuckyWheelModal::prize_of(int index) {
  const WheelSector& s = SECTORS[static_cast<std::size_t>(std::clamp(index, 0, 7))];
  return {std::string(s.kind), s.amount, std::string(s.item)};
}

std::string LuckyWheelModal::sector_text(int index) const {
  const WheelSector& s = SECTORS[static_cast<std::size_t>(std::clamp(index, 0, 7))];
  // The chest's label in SECTORS is empty, so its text is built here; the key is fixed to the rare
  // rarity, that of the table's one chest.
  if (s.kind == "chest") return "🎁 " + _context.i18n.t("rarity_rare");
  return std::string(s.label);
}

void LuckyWheelModal::ready() {
  const eng::Vec2 vp = get_viewport() ? get_viewport()->get_size() : eng::Vec2{720, 1280};
  auto* dim = create_child<ModalDim>(0.74f);
  dim->pressed_down.connect(*this, [this] { try_close(); });

  const float cw = card_width(vp, CARD_MARGIN, CARD_WIDEST);
  eng::Panel* card = centred_card(_kit, *this, vp, {cw, CARD_HEIGHT}, "WheelCard");
  eng::Label* title = _kit.label(*card, _context.i18n.t("wheel_title"), 28.0f, TITLE_COLOR, {}, "Title");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20, 18}, {cw - 40, 46}});

  auto* wheel = card->create_child<eng::Control>("Wheel");
  wheel->set_mouse_filter(eng::MouseFilter::IGNORE);
  wheel->set_rect({{(cw - WHEEL_SIDE) / 2, WHEEL_TOP}, {WHEEL_SIDE, WHEEL_SIDE}});
  _disc = wheel->add_child(std::make_unique<WheelDisc>());
  _disc->set_rect({{0, 0}, {WHEEL_SIDE, WHEEL_SIDE}});
  // The disc has to turn about its middle, or its sectors would leave the place under the pointer.
  _disc->set_pivot_offset({WHEEL_SIDE / 2, WHEEL_SIDE / 2});
  for (int i = 0; i < wheel_math::SECTOR_COUNT; ++i) {
    const float a = radians(i * 45.0 - 90.0);
    const eng::Vec2 centre{WHEEL_SIDE / 2 + LABEL_DISTANCE * std::cos(a), WHEEL_SIDE / 2 + LABEL_DISTANCE * std::sin(a)};
    // A child of the disc, so it turns along with the picture.
    eng::Label* l = _kit.label(*_disc, sector_text(i), 17.0f, eng::Color::WHITE);
    l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    l->set_rect({centre - LABEL_SIZE * 0.5f, LABEL_SIZE});
    l->set_pivot_offset(LABEL_SIZE * 0.5f);
    // Turned by its sector's angle, the text reads upright when that sector reaches the top.
    l->set_rotation(radians(i * 45.0));
  }
  // A sibling of the disc, not its child, so it stays still while the disc turns.
  auto* pointer = wheel->add_child(std::make_unique<WheelPointer>());
  pointer->set_rect({{148, -16}, {44, 40}});

  _result = _kit.label(*card, "", 24.0f, WON_COLOR, {}, "WheelResult");
  _result->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _result->set_rect({{10, 444}, {cw - 20, 48}});

  _spin = _kit.button(*card, "SpinButton", "", {{(cw - 380) / 2, 508}, {380, 72}}, FREE_COLOR, 24.0f);
  // "🎡 БЕСПЛАТНОЕ ВРАЩЕНИЕ!" is wider than the button at 24 px: it is drawn smaller rather than cut.
  _spin->set_text_overflow(eng::TextOverflow::SHRINK);
  _spin->pressed.connect(*this, [this] { spin(); });
  _close = _kit.button(*card, "CloseButton", _context.i18n.t("close"), {{(cw - 260) / 2, 606}, {260, 60}},
                       CLOSE_COLOR, 20.0f);
  _close->pressed.connect(*this, [this] { try_close(); });
  // Uses both buttons, so it comes after they are made; it also gives the spin button its first
  // text.
  _refresh_buttons();
  pop_in(*card, static_cast<float>(POP_FROM), POP_SECONDS);
}

// Reads _spinning, so callers set that flag first and then call this.
void LuckyWheelModal::_refresh_buttons() {
  const bool free = _context.progress.can_free_spin();
  _spin->set_text("🎡 " + _context.i18n.t(free ? "wheel_spin_free" : "wheel_spin_paid"));
  _kit.style_button(*_spin, free ? FREE_COLOR : PAID_COLOR, 24.0f);
  _spin->set_disabled(_spinning);
  _close->set_disabled(_spinning);
}

void LuckyWheelModal::spin() {
  if (_spinning) return;
  GameManager& progress = _context.progress;
  // Gold matters only when no free spin is left; exactly 120 is enough.
  if (!progress.can_free_spin() && progress.gold() < SPIN_GOLD_COST) {
    _context.audio.play_sfx("click");
    _result->set_font_color(REFUSED_COLOR);
    _result->set_text(_context.i18n.t("insufficient_gold"));
    return;
  }
  const int winner = static_cast<int>(_context.random.next() % wheel_math::SECTOR_COUNT);
  // The winner is chosen before paying because the payment takes the prize with it. When it is
  // refused, the wheel's state is still untouched.
  if (!progress.pay_wheel_spin(prize_of(winner), SPIN_GOLD_COST)) return;
  _winner = winner;
  _spinning = true;
  _result->set_text("");
  _refresh_buttons();

  // Scales a 32-bit number to 0..1, then to -1..1, then to the jitter's range: 2147483648 gives
  // 0.5, then 0, the sector's middle.
  const double jitter = (static_cast<double>(_context.random.next()) * (1.0 / 4294967296.0) * 2.0 - 1.0) *
                        wheel_math::JITTER;
  const double from = _rotation;
  const double to = wheel_math::end_rotation(from, winner, jitter);
  // Starts the count at the present step, so the first click waits until the wheel has moved on to
  // another one.
  _last_tick = wheel_math::tick_step(_rotation);
  eng::Tween& tween = create_tween();
  tween.set_trans(eng::Trans::CUBIC).set_ease(eng::Ease::OUT);
  tween.tween_method([this](float t) { _set_rotation(static_cast<double>(t)); }, static_cast<float>(from),
                     static_cast<float>(to), SPIN_SECONDS)
      .bind_to(*this);
  tween.callback([this] { _spin_end(); });
}

// Keeps the angle that process() and the next spin read in line with the one the disc shows.
void LuckyWheelModal::_set_rotation(double rotation) {
  _rotation = rotation;
  if (_disc) _disc->set_rotation(static_cast<float>(rotation));
}

void LuckyWheelModal::process(double dt) {
  (void)dt;
  if (!_spinning) return;
  const long long step = wheel_math::tick_step(_rotation);
  // Makes one click a frame at most: a jump from step 10 to 13 sounds once.
  if (step != _last_tick) {
    _last_tick = step;
    _context.audio.play_sfx("click");
  }
}

void LuckyWheelModal::_spin_end() {
  // exit_tree() clears the flag when it has granted the prize, so a later call stops here.
  if (!_spinning) return;
  (void)_context.progress.grant_pending_wheel_prize();
  _context.audio.play_sfx("reward");
  _result->set_font_color(WON_COLOR);
  _result->set_text(format_text(_context.i18n.t("wheel_won"), {sector_text(_winner)}));
  // Cleared before the refresh, which would otherwise leave both buttons disabled.
  _spinning = false;
  _refresh_buttons();
}

// Pays straight into the progress, without the pending prize that spin() stores. A kind other than
// the three tested counts as a chest.
void LuckyWheelModal::grant_sector_reward(int index) {
  const WheelPrize prize = prize_of(index);
  GameManager& p = _context.progress;
  if (prize.kind == "gold") p.add_gold(prize.amount);
  else if (prize.kind == "gems") p.add_gems(prize.amount);
  else if (prize.kind == "booster") p.add_booster(prize.item, prize.amount);
  else p.add_chest(prize.item);
}

void LuckyWheelModal::try_close() {
  if (_spinning) return;
  _context.audio.play_sfx("click");
  close();
}

void LuckyWheelModal::exit_tree() {
  // Leaving mid-spin (a scene change, the game closing): the paid prize is granted now, once.
  if (_spinning) {
    // Cleared before granting, so that _spin_end() can't grant a second time.
    _spinning = false;
    (void)_context.progress.grant_pending_wheel_prize();
  }
}

}  // namespace vx
