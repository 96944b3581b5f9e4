// The screen's timed pieces: combo popups, flashes, the ability dim, the booster show, the intro,
// the online turn popups and clock, the fever bar's updates and the emotes.
#include "game/battle/screen/battle_screen.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas.h"
#include "engine/text/utf8.h"
#include "game/battle/screen/battle_hud_text.h"
#include "game/battle/screen/screen_tweens.h"
#include "game/board/view/particle_burst.h"
#include "game/core/text_format.h"
#include "game/progress/cosmetics_catalog.h"

#include <algorithm>
#include <cmath>

namespace vx {

using namespace screen_tweens;

namespace {

// Plays the battle screen's short-lived effects and keeps its turn clock and fever bar current.
// The effects mostly follow one pattern: build controls under a layer, animate them with a tween,
// and let the tween's last step free them. The intro and the computer's emote answer are
// coroutines instead, and after each wait they must confirm that the screen still lives before
// touching a member. An emote runs from the bar through _send_emote to a bubble, and in a duel
// against the computer on to a delayed answer. Small members such as the next-allowed times and
// the last ticked second stop repeats between calls.
eng::Color lightened(eng::Color c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }
eng::Color darkened(eng::Color c, float f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }

// One row per booster that has a show. A kind without a row, such as shuffle or extra, ends
// _on_booster_fx before anything is built. The title is a text key that goes through _t.
struct BoosterShow {
  std::string_view kind;
  std::string_view icon;
  std::string_view title_key;
  eng::Color color;
  std::string_view sound;
};
constexpr std::array<BoosterShow, 4> BOOSTER_FX{{
    {"hammer", "\xF0\x9F\x94\xA8", "booster_name_hammer", {1.0f, 0.62f, 0.2f, 1.0f}, "damage"},
    {"rocket", "\xF0\x9F\x9A\x80", "booster_name_rocket", {1.0f, 0.32f, 0.3f, 1.0f}, "rocket"},
    {"bomb", "\xF0\x9F\x92\xA3", "booster_name_bomb", {0.72f, 0.42f, 1.0f, 1.0f}, "bomb"},
    {"storm", "\xE2\x98\x84\xEF\xB8\x8F", "booster_name_storm", {1.0f, 0.55f, 0.12f, 1.0f}, "bomb"},
}};


constexpr float DEG = 3.14159265f / 180.0f;

// The speech bubble's tail: a triangle in the emote's colour standing on one edge of the bubble and
// pointing out of it, toward the side's figure. Corners are in the tail's own rectangle, clockwise.
class BubbleTail final : public eng::Control {
 public:
  BubbleTail(std::array<eng::Vec2, 3> corners, eng::Color color)
      : eng::Control("BubbleTail"), _corners(corners), _color(color) {
    // Lets presses pass through the tail to whatever lies under it.
    set_mouse_filter(eng::MouseFilter::IGNORE);
  }

 protected:
  void draw(eng::Canvas& canvas) override { canvas.draw_polygon(_corners, _color); }

 private:
  std::array<eng::Vec2, 3> _corners;
  eng::Color _color;
};

}  // namespace

// Turns the clock's seconds into whole milliseconds, so 12.3456 becomes 12346. Both emote
// cooldowns and the timer's pulse use this one time base.
std::int64_t BattleScreen::_now_ms() const { return static_cast<std::int64_t>(std::llround(_context.clock.now() * 1000.0)); }

void BattleScreen::_burst(eng::Node& parent, eng::Vec2 at, eng::Color color, int count, float speed) {
  // The particles need the looks generator, so without one the burst is left out and the rest of
  // the show goes on.
  if (!_context.looks) return;
  auto* b = parent.create_child<ParticleBurst>(*_context.looks, _context.board_services);
  b->burst(at, color, count, speed);
}

// --- popups and flashes ----------------------------------------------------------------------------

void BattleScreen::_on_combo_popup(const std::string& text, BattleColor color) { show_popup(text, to_color(color)); }

// The label pops in past full size while swinging from -8 to 4 degrees, settles, holds and fades.
// Steps marked parallel share the time of the step before them, so the whole popup lasts 0.18 +
// 0.1 + 0.28 + 0.38 = 0.94 seconds.
void BattleScreen::show_popup(const std::string& text, eng::Color color) {
  if (!_combo_layer) return;
  const eng::Vec2 size{440.0f, 64.0f};
  eng::Label* l = _make_label(*_combo_layer, text, 44.0f, color, "ComboPopup");
  l->set_position({(_vp.x - size.x) * 0.5f, _vp.y * 0.36f - size.y * 0.5f});
  l->set_size(size);
  l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  // Puts the pivot at the centre, so scaling and rotation happen in place and not about the top
  // left corner.
  l->set_pivot_offset(size * 0.5f);
  l->set_scale({0.0f, 0.0f});
  l->set_rotation(-8.0f * DEG);
  eng::Tween& tw = l->create_tween();
  tw.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  tw.tween_method(scale_of(l), 0.0f, 1.15f, 0.18);
  tw.parallel().tween_method(rotation_of(l), -8.0f * DEG, 4.0f * DEG, 0.18);
  tw.tween_method(scale_of(l), 1.15f, 1.0f, 0.1);
  tw.parallel().tween_method(rotation_of(l), 4.0f * DEG, 0.0f, 0.1);
  tw.interval(0.28);
  tw.tween_method(opacity_of(l), 1.0f, 0.0f, 0.38);
  tw.callback(free_of(l));
}

// Rises for 30% of the duration and falls for 70%. The ability effect's 0.46 seconds split into
// about 0.14 up and 0.32 down.
void BattleScreen::flash(BattleColor color, double peak_alpha, double duration) {
  if (!_overlay) return;
  eng::Color c = to_color(color);
  // The colour is made opaque so that the tweened opacity alone sets the flash's strength.
  c.a = 1.0f;
  eng::ColorRect* r = _make_dim(*_overlay, c, "Flash");
  r->set_opacity(0.0f);
  eng::Tween& tw = r->create_tween();
  tw.tween_method(opacity_of(r), 0.0f, static_cast<float>(peak_alpha), duration * 0.3);
  tw.tween_method(opacity_of(r), static_cast<float>(peak_alpha), 0.0f, duration * 0.7);
  tw.callback(free_of(r));
}

void BattleScreen::set_ability_dim(bool on) {
  if (!_ability_dim) return;
  // Starts from the current opacity, so switching during a fade turns round without a jump. This
  // node is kept and reused, unlike the flashes.
  _ability_dim->create_tween().tween_method(opacity_of(_ability_dim), _ability_dim->get_opacity(), on ? 0.52f : 0.0f,
                                            0.22);
}

void BattleScreen::play_ability_fx(BattleColor tint) { flash(tint, 0.55, 0.46); }

// --- the booster show --------------------------------------------------------------------------------

void BattleScreen::_on_booster_fx(const std::string& kind, bool by_me) {
  // Stays null for a kind without a row, which is tested together with the overlay before any
  // control is made.
  const BoosterShow* show = nullptr;
  for (const BoosterShow& s : BOOSTER_FX)
    if (s.kind == kind) show = &s;
  if (!show || !_overlay) return;
  auto* group = _overlay->create_child<eng::Control>("BoosterShow");
  group->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  group->set_mouse_filter(eng::MouseFilter::IGNORE);
  eng::ColorRect* veil = _make_dim(*group, {0.02f, 0.01f, 0.08f, 1.0f}, "Veil");
  veil->set_opacity(0.0f);
  auto* band = group->create_child<eng::ColorRect>(show->color, "Band");
  band->set_mouse_filter(eng::MouseFilter::IGNORE);
  // The band starts 0.3 of a screen width to the left and is 1.6 wide, so its tilted ends stay off
  // screen. Its pivot is half its own size, which falls on the middle of the screen: -0.3 + 0.8 =
  // 0.5.
  band->set_position({-0.3f * _vp.x, _vp.y * 0.36f - 110.0f});
  band->set_size({1.6f * _vp.x, 220.0f});
  band->set_pivot_offset({0.8f * _vp.x, 110.0f});
  band->set_rotation(-0.18f);
  band->set_opacity(0.0f);
  const eng::Rect2 icon_box{{0.0f, _vp.y * 0.3f}, {_vp.x, 280.0f}};
  eng::Label* icon = _fx_label(*group, show->icon, 210.0f, {1, 1, 1, 1}, icon_box, "BoosterIcon");
  icon->set_scale({0.1f, 0.1f});
  eng::Label* title = _fx_label(*group, _t(show->title_key), 64.0f, lightened(show->color, 0.25f),
                                {{0.0f, icon_box.position.y + 270.0f}, {_vp.x, 90.0f}}, "BoosterTitle");
  title->set_scale({0.4f, 0.4f});
  title->set_opacity(0.0f);
  if (!by_me) {
    eng::Label* by = _fx_label(*group, _t("booster_by_enemy"), 28.0f, {1.0f, 0.86f, 0.86f, 1.0f},
                               {{0.0f, icon_box.position.y - 40.0f}, {_vp.x, 40.0f}}, "BoosterByEnemy");
    (void)by;
  }
  // The flash is a separate child of the overlay with its own tween, so it is freed on its own and
  // not with the group.
  flash({show->color.r, show->color.g, show->color.b, 1.0}, 0.55, 0.32);
  _sfx("ability");
  _vibrate(by_me ? 50 : 35);
  const eng::Color color = show->color;
  const std::string sound(show->sound);
  // The middle of the icon's box: its top at 0.3 of the height plus half of 280. Keep both in
  // step, or the particles leave the icon's centre.
  const eng::Vec2 centre{_vp.x * 0.5f, _vp.y * 0.3f + 140.0f};
  // The callback runs later, so it holds a reference that turns empty if the group goes away, plus
  // its own copies of the colour and the sound name.
  eng::ObjectRef<eng::Control> gref(group);
  eng::Tween& tw = group->create_tween();
  tw.tween_method(opacity_of(veil), 0.0f, 0.58f, 0.12);
  tw.parallel().tween_method(opacity_of(band), 0.0f, 0.35f, 0.18);
  tw.parallel().tween_method(scale_of(icon), 0.1f, 1.35f, 0.24).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  tw.parallel().tween_method(rotation_of(icon), 0.0f, 0.22f, 0.24);
  // Comes after the parallel steps, the longest being 0.24 seconds, so burst, sound and strong
  // vibration land as the icon reaches 1.35. The particles are children of the group and go with
  // it.
  tw.callback([this, gref, centre, color, sound] {
    eng::Control* g = gref.get();
    if (!g) return;
    _burst(*g, centre, color, 34, 620.0f);
    _sfx(sound);
    _vibrate(90);
  });
  tw.tween_method(scale_of(icon), 1.35f, 1.0f, 0.12);
  tw.parallel().tween_method(rotation_of(icon), 0.22f, -0.08f, 0.12);
  tw.parallel().tween_method(opacity_of(title), 0.0f, 1.0f, 0.12);
  tw.parallel().tween_method(scale_of(title), 0.4f, 1.1f, 0.16).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  tw.interval(0.3);
  // Fading and freeing the group covers the veil, the band, the labels and the particles at once.
  tw.tween_method(opacity_of(group), 1.0f, 0.0f, 0.22);
  tw.callback(free_of(group));
}

// --- the intro -------------------------------------------------------------------------------------

eng::Task<> BattleScreen::play_intro(std::string hero_name, std::string foe_text, bool solo_stage) {
  // The screen can be destroyed while this coroutine waits, so life is checked through this
  // reference and not through the bare this pointer.
  eng::ObjectRef<BattleScreen> self(this);
  eng::Clock& clock = _context.clock;
  if (!_overlay) co_return;
  eng::ColorRect* veil = _make_dim(*_overlay, {0.0f, 0.0f, 0.0f, 0.55f}, "IntroVeil");
  eng::ObjectRef<eng::ColorRect> veil_ref(veil);
  const std::string banner_text =
      solo_stage ? eng::utf8::to_upper(foe_text)
                 : format_text(_t("vs"), {eng::utf8::to_upper(hero_name), eng::utf8::to_upper(foe_text)});
  const eng::Vec2 banner_size{620.0f, 60.0f};
  eng::Label* banner = _fx_label(*_overlay, banner_text, 34.0f, {1.0f, 0.92f, 0.72f, 1.0f},
                                 {{(_vp.x - banner_size.x) * 0.5f, _vp.y * 0.43f - banner_size.y * 0.5f}, banner_size},
                                 "IntroBanner");
  banner->set_scale({0.0f, 0.0f});
  banner->create_tween().tween_method(scale_of(banner), 0.0f, 1.0f, 0.25).set_trans(eng::Trans::BACK).set_ease(
      eng::Ease::OUT);
  eng::ObjectRef<eng::Label> banner_ref(banner);
  co_await eng::wait(clock, INTRO_BANNER_TIME);
  // The order matters: _left_scene is a member and may be read only once self is known to be
  // alive.
  if (!self || _left_scene) co_return;
  if (eng::Label* b = banner_ref.get()) b->queue_free();
  std::vector<std::string> steps;
  // A solo stage shows just the fight word. Otherwise there are four steps, and the intro lasts
  // INTRO_BANNER_TIME plus four times INTRO_STEP_TIME.
  if (!solo_stage) steps = {"3", "2", "1"};
  steps.push_back(_t("fight"));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // True for the last step only, index 3 of 4, which gets the special sound in place of the
    // click.
    const bool fight = i + 1 == steps.size();
    const eng::Vec2 size{360.0f, 100.0f};
    eng::Label* step = _fx_label(*_overlay, steps[i], 76.0f, {1.0f, 0.82f, 0.22f, 1.0f},
                                 {{(_vp.x - size.x) * 0.5f, _vp.y * 0.4f - size.y * 0.5f}, size}, "IntroCount");
    step->set_scale({1.85f, 1.85f});
    step->create_tween().tween_method(scale_of(step), 1.85f, 1.0f, 0.22).set_trans(eng::Trans::BACK).set_ease(
        eng::Ease::OUT);
    _sfx(fight ? "special" : "click");
    eng::ObjectRef<eng::Label> step_ref(step);
    co_await eng::wait(clock, INTRO_STEP_TIME);
    if (!self || _left_scene) co_return;
    if (eng::Label* s = step_ref.get()) s->queue_free();
  }
  // The veil stays up across the banner and all steps, so it is released last.
  if (eng::ColorRect* v = veil_ref.get()) v->queue_free();
}

// --- online turns and fever -------------------------------------------------------------------------

void BattleScreen::_on_turn_changed(bool is_player_turn) {
  if (is_player_turn)
    show_popup(_t("turn_popup_yours"), {0.35f, 0.95f, 0.55f, 1.0f});
  else
    show_popup(_t("turn_popup_enemy"), {0.55f, 0.85f, 1.0f, 1.0f});
}

void BattleScreen::_on_fever_changed(bool active, double ratio) {
  if (!_fever_bar) return;
  // The ratio is turned into a percentage and held in range: 0.37 sets 37, and 1.2 sets 100.
  _fever_bar->set_value(std::clamp(ratio * 100.0, 0.0, 100.0));
  _fever_bar->set_modulate(active ? eng::Color{1.3f, 1.15f, 0.9f, 1.0f} : eng::Color{1, 1, 1, 1});
}

void BattleScreen::_update_turn_timer() {
  // The fill stands for the whole clock: the track and the label are used without a test of their
  // own, so the three must be built together.
  if (!_timer_fill) return;
  const int phase = _battle->online_timer_phase();
  const bool shown = phase == 1 || phase == 2;
  if (_finisher_running || !shown) {
    _timer_track->hide();
    _timer_fill->hide();
    _timer_label->hide();
    // Forgets the last tick, so the next countdown clicks from its first second again.
    _last_tick_sec = -1;
    return;
  }
  _timer_track->show();
  _timer_fill->show();
  _timer_label->show();
  const double t = _battle->online_turn_time_left;
  const double ratio = std::clamp(t / Battle::ONLINE_TURN_TIME, 0.0, 1.0);
  _timer_fill->set_value(ratio);
  eng::Color fill{0.35f, 0.9f, 0.45f, 1.0f};
  // Phase 1 runs from green to yellow at 0.4 and red at 0.2, both bounds included: 0.35 is yellow,
  // 0.2 is already red. Phase 2 has only blue and, from 0.2 down, violet.
  if (phase == 1) {
    if (ratio <= 0.2)
      fill = {1.0f, 0.32f, 0.28f, 1.0f};
    else if (ratio <= 0.4)
      fill = {1.0f, 0.8f, 0.25f, 1.0f};
  } else {
    fill = ratio <= 0.2 ? eng::Color{0.75f, 0.55f, 1.0f, 1.0f} : eng::Color{0.45f, 0.7f, 1.0f, 1.0f};
  }
  _timer_fill->set_fill_color(fill);
  _timer_label->set_text(hud::turn_timer_text(_context.text, t, phase));
  if (phase == 1 && ratio <= 0.2) {
    // Green swings between 0.6 and 1.0. The absolute sine repeats every 120 times pi milliseconds,
    // about 377, so the label pulses between two and three times a second.
    const double m = static_cast<double>(_now_ms());
    _timer_label->set_modulate({1.0f, static_cast<float>(0.6 + 0.4 * std::fabs(std::sin(m / 120.0))), 0.6f, 1.0f});
  } else {
    // Clears the tint the pulse left behind; without this the label would keep its last colour.
    _timer_label->set_modulate({1, 1, 1, 1});
  }
  const std::int64_t s = hud::whole_seconds_up(t);
  if (phase == 1 && s >= 1 && s <= 5) {
    // The update can see the same second many times. Comparing with the stored one gives a single
    // click and vibration for each of the seconds 5 to 1, stronger for the last two.
    if (s != _last_tick_sec) {
      _last_tick_sec = static_cast<int>(s);
      _sfx("click");
      _vibrate(s <= 2 ? 45 : 25);
    }
  } else {
    _last_tick_sec = -1;
  }
}

// --- emotes ----------------------------------------------------------------------------------------

void BattleScreen::_build_emote_button(float row_top) {
  // The icon's font is 62% of the row height, cut to a whole number and held between 46 and 64: a
  // height of 90 gives 55, a height of 60 gives 46 and not 37.
  _emote_button = _kit.button(*this, "EmoteButton", "\xF0\x9F\x98\x80", {{MARGIN, row_top}, {EMOTE_BTN_W, _booster_h}},
                              {0.28f, 0.36f, 0.58f, 1.0f},
                              static_cast<float>(std::clamp(static_cast<int>(0.62f * _booster_h), 46, 64)));
  _emote_button->pressed.connect(*this, [this] { _toggle_emote_bar(); });
}

void BattleScreen::_toggle_emote_bar() {
  _sfx("click");
  // A set pointer means the bar is open, so a second press closes it. The pointer is cleared with
  // the free, here and in _send_emote, because it carries no life check.
  if (_emote_bar) {
    _emote_bar->queue_free();
    _emote_bar = nullptr;
    return;
  }
  const std::vector<CosmeticRow> owned = _context.progress.owned_emotes();
  if (owned.empty()) return;
  const float n = static_cast<float>(owned.size());
  // Cells are 78 wide until they no longer fit. On a screen 720 wide, 5 emotes keep 78 and the
  // panel is 406 wide, while 12 shrink to (720 - 44) / 12, about 56.
  const float c = std::min(78.0f, (_vp.x - 44.0f) / n);
  const eng::Vec2 size{n * c + 16.0f, 86.0f};
  const eng::Vec2 pos{MARGIN, _emote_button->get_position().y - 8.0f - size.y};
  _emote_bar = _kit.panel(*this, pos, size, {}, "EmoteBar");
  for (std::size_t i = 0; i < owned.size(); ++i) {
    const CosmeticRow& row = owned[i];
    eng::Button* b = _kit.button(*_emote_bar, "Emote_" + std::string(row.id), row.icon,
                                 {{8.0f + static_cast<float>(i) * c, 8.0f}, {c - 8.0f, 70.0f}},
                                 darkened(to_color(row.color), 0.15f), 38.0f);
    // The handler outlives the local list of owned rows, so it captures its own copy of the id.
    const std::string id(row.id);
    b->pressed.connect(*this, [this, id] { _send_emote(id); });
  }
  // The pivot sits at the lower left, so the bar seems to grow out of the emote button below it.
  _emote_bar->set_pivot_offset({30.0f, size.y});
  _emote_bar->set_scale({0.6f, 0.6f});
  _emote_bar->create_tween().tween_method(scale_of(_emote_bar), 0.6f, 1.0f, 0.14).set_trans(eng::Trans::BACK).set_ease(
      eng::Ease::OUT);
}

// The id is taken by value, so it does not depend on the handler of a button whose bar is being
// freed here. The bar closes even when the cooldown then rejects the emote.
void BattleScreen::_send_emote(std::string emote_id) {
  if (_emote_bar) {
    _emote_bar->queue_free();
    _emote_bar = nullptr;
  }
  if (!_battle) return;
  const std::int64_t now = _now_ms();
  // An emote sent at 10000 blocks others until 11500: 11499 is dropped and 11500 passes.
  if (now < _emote_next_ms) return;
  _emote_next_ms = now + 1500;
  _sfx("special");
  _battle->trigger_hero_emote_pose(false);
  _spawn_emote_bubble("me", emote_id);
  if (_battle->is_online_pvp) return;  // the online hub carries it to the opponent
  // Only a duel against the computer gets an answer; campaign battles end here.
  if (!_battle->is_campaign) start_task(_computer_emote_answer());
}

eng::Task<> BattleScreen::_computer_emote_answer() {
  eng::ObjectRef<BattleScreen> self(this);
  co_await eng::wait(_context.clock, 0.9);
  // Things may have changed during the wait. self comes first because the other two tests read
  // members.
  if (!self || _gone() || _battle->state == Battle::State::GAME_OVER) co_return;
  static constexpr std::array<std::string_view, 4> ANSWERS{"emote_gg", "emote_fire", "emote_wow", "emote_laugh"};
  // Without a generator the answer is always the first entry.
  const std::size_t pick = _context.looks ? _context.looks->next() % ANSWERS.size() : 0;
  _battle->trigger_hero_emote_pose(true);
  _spawn_emote_bubble("foe", std::string(ANSWERS[pick]));
}

void BattleScreen::_on_remote_emote(const std::string& emote_id) {
  const std::int64_t now = _now_ms();
  // Remote emotes have their own, shorter gate of 700 ms, so they neither use up nor wait for the
  // player's cooldown. Those arriving sooner are dropped, not queued.
  if (now < _foe_emote_next_ms) return;
  _foe_emote_next_ms = now + 700;
  _sfx("special");
  _vibrate(30);
  _spawn_emote_bubble("foe", emote_id);
}

void BattleScreen::_spawn_emote_bubble(const std::string& side, const std::string& emote_id) {
  if (!_overlay) return;
  // Each side shows one bubble at a time. The stored reference is empty if the old bubble's own
  // tween has already freed it.
  if (auto it = _emote_bubbles.find(side); it != _emote_bubbles.end())
    if (eng::Control* old = it->second.get()) old->queue_free();
  const CosmeticRow& row = CosmeticsCatalog::get_emote(emote_id);
  // A row with another id than the one asked for means the id is unknown, and "emote_gg" is shown
  // instead, which matters for ids sent by a remote player.
  const bool known = row.id == emote_id;
  const CosmeticRow& shown = known ? row : CosmeticsCatalog::get_emote("emote_gg");
  const std::string icon = shown.icon.empty() ? std::string("\xF0\x9F\x99\x82") : std::string(shown.icon);
  const eng::Color color = to_color(shown.color);
  std::string words = _t(shown.bubble_key.empty() ? std::string_view("emote_txt_gg") : shown.bubble_key);
  // The icon has its own label, so an icon opening the text is cut off to avoid showing it twice.
  // The sizes are in bytes, which suits the prefix test. The spaces left at both ends go next.
  if (words.rfind(icon, 0) == 0) words = words.substr(icon.size());
  while (!words.empty() && words.front() == ' ') words.erase(words.begin());
  while (!words.empty() && words.back() == ' ') words.pop_back();

  const eng::Vec2 size{std::min(380.0f, _vp.x - 32.0f), 120.0f};
  const bool foe = side == "foe";
  eng::Vec2 pos;
  if (foe) {
    // The foe's bubble hangs from the turn clock where there is one, otherwise from a fixed share
    // of the height.
    const float top = _timer_track ? _timer_track->get_position().y + 34.0f : _vp.y * 0.235f;
    pos = {_vp.x - 16.0f - size.x, top};
  } else {
    pos = {16.0f, _emote_button->get_position().y - 14.0f - size.y};
  }
  eng::StyleBox box;
  box.bg_color = {0.08f, 0.09f, 0.2f, 0.97f};
  box.corner_radius = 32.0f;
  box.border_width = 5.0f;
  box.border_color = color;
  box.shadow_color = {0.0f, 0.0f, 0.0f, 0.55f};
  box.shadow_size = 14.0f;
  eng::Panel* bubble = _overlay->create_child<eng::Panel>(box, foe ? "FoeBubble" : "MyBubble");
  bubble->set_art_cache(eng::ArtCache::ON);
  bubble->set_mouse_filter(eng::MouseFilter::IGNORE);
  bubble->set_position(pos);
  bubble->set_size(size);
  // The tail: out of the foe's bubble near its right end, pointing up; out of the player's near its
  // left end, pointing down. Its rectangle holds the triangle: 60 wide, 30 high.
  const eng::Vec2 tail_size{60.0f, 30.0f};
  // The two tails mirror each other. The foe's starts 112 from the right and is 60 wide, which
  // leaves 52, the same distance the player's keeps from the left.
  const eng::Vec2 tail_pos = foe ? eng::Vec2{size.x - 112.0f, -30.0f} : eng::Vec2{52.0f, size.y};
  const std::array<eng::Vec2, 3> tail = foe ? std::array<eng::Vec2, 3>{{{0.0f, 30.0f}, {60.0f, 0.0f}, {48.0f, 30.0f}}}
                                            : std::array<eng::Vec2, 3>{{{12.0f, 0.0f}, {60.0f, 0.0f}, {0.0f, 30.0f}}};
  auto* tail_node = bubble->create_child<BubbleTail>(tail, color);
  tail_node->set_position(tail_pos);
  tail_node->set_size(tail_size);
  eng::Label* icon_label = _fx_label(*bubble, icon, 68.0f, {1, 1, 1, 1}, {{8.0f, 6.0f}, {110.0f, 108.0f}}, "BubbleIcon");
  // Counts characters and not bytes, so texts in non-Latin scripts are not shrunk too early.
  const float text_size = eng::utf8::count(words) <= 9 ? 34.0f : 28.0f;
  eng::Label* text = _kit.label(*bubble, words, text_size, {1, 1, 1, 1}, 8.0f, "BubbleText");
  eng::TextStyle ts = text->get_style();
  ts.outline_color = {0.0f, 0.0f, 0.0f, 0.9f};
  text->set_style(ts);
  text->set_position({116.0f, 0.0f});
  text->set_size({size.x - 116.0f - 12.0f, size.y});
  text->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  // The pivot lies on the edge that carries the tail, so the bubble grows out of the speaker's
  // side.
  bubble->set_pivot_offset(foe ? eng::Vec2{size.x - 60.0f, 0.0f} : eng::Vec2{60.0f, size.y});
  bubble->set_scale({0.15f, 0.15f});
  _emote_bubbles[side] = eng::ObjectRef<eng::Control>(bubble);
  // The bubble frees itself after 0.2 + 0.1 + 2.1 + 0.35 = 2.75 seconds unless a newer one
  // replaces it first.
  eng::Tween& tw = bubble->create_tween();
  tw.tween_method(scale_of(bubble), 0.15f, 1.12f, 0.2).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  tw.tween_method(scale_of(bubble), 1.12f, 1.0f, 0.1);
  tw.interval(2.1);
  tw.tween_method(opacity_of(bubble), 1.0f, 0.0f, 0.35);
  tw.callback(free_of(bubble));
  // A second tween on the icon runs alongside the bubble's. Its wobble begins near the peak of the
  // pop and ends at rotation 0 and scale 1.
  eng::Tween& wob = icon_label->create_tween();
  wob.interval(0.18);
  wob.tween_method(rotation_of(icon_label), 0.0f, 0.28f, 0.12);
  wob.tween_method(rotation_of(icon_label), 0.28f, -0.28f, 0.16);
  wob.tween_method(rotation_of(icon_label), -0.28f, 0.14f, 0.12);
  wob.tween_method(rotation_of(icon_label), 0.14f, 0.0f, 0.1);
  wob.parallel().tween_method(scale_of(icon_label), 1.0f, 1.18f, 0.1);
  wob.tween_method(scale_of(icon_label), 1.18f, 1.0f, 0.12);
}

}  // namespace vx
