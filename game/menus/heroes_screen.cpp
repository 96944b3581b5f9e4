// The heroes screen: the roster's cards, select, unlock and upgrade, the hero stories and the tour.
#include "game/menus/heroes_screen.h"

#include "engine/text/utf8.h"
#include "game/core/text_format.h"
#include "game/menus/catalog_paint.h"
#include "game/menus/hero_portrait.h"
#include "game/progress/hero_database.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {
constexpr eng::Color BACKGROUND{0.09f, 0.11f, 0.2f, 1.0f};
constexpr eng::Color GOLD_COLOR{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color GEM_COLOR{0.55f, 0.88f, 1.0f, 1.0f};
constexpr eng::Color PLATE{0.14f, 0.16f, 0.26f, 1.0f};
constexpr eng::Color NOT_OWNED_BORDER{0.32f, 0.34f, 0.44f, 1.0f};
constexpr eng::Color LEVEL_COLOR{1.0f, 0.88f, 0.45f, 1.0f};
constexpr eng::Color NOT_OWNED_TINT{0.45f, 0.45f, 0.52f, 1.0f};
constexpr eng::Color PASSIVE_COLOR{1.0f, 0.86f, 0.34f, 1.0f};
constexpr eng::Color SELECTED_COLOR{0.25f, 0.7f, 0.42f, 1.0f};
constexpr eng::Color MAX_COLOR{0.32f, 0.35f, 0.45f, 1.0f};
constexpr eng::Color UPGRADE_COLOR{0.88f, 0.62f, 0.16f, 1.0f};
constexpr eng::Color UNLOCK_GOLD{0.9f, 0.64f, 0.16f, 1.0f};
constexpr eng::Color UNLOCK_GEMS{0.32f, 0.62f, 0.98f, 1.0f};
constexpr eng::Color HINT_COLOR{0.75f, 0.88f, 1.0f, 0.88f};
constexpr eng::Color STORY_BUTTON{0.3f, 0.4f, 0.6f, 1.0f};
constexpr eng::Color SELECTED_TOAST{0.3f, 0.9f, 0.5f, 1.0f};
constexpr eng::Color UNLOCKED_TOAST{1.0f, 0.84f, 0.24f, 1.0f};
constexpr eng::Color UPGRADED_TOAST{1.0f, 0.84f, 0.28f, 1.0f};
constexpr eng::Color REFUSED{1.0f, 0.4f, 0.4f, 1.0f};

// Turns a rarity into the tail of its text key: "Legendary" ends up as "rarity_legendary". The
// cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The layer spans its whole parent and ignores the mouse itself, so while it is empty the cards
// beneath it stay tappable. A higher z draws on top: the story's 95 lies over the tour's 90.
eng::Control* full_layer(eng::Node& parent, std::string name, int z) {
  auto* layer = parent.create_child<eng::Control>(std::move(name));
  layer->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  layer->set_mouse_filter(eng::MouseFilter::IGNORE);
  layer->set_z_index(z);
  return layer;
}
}  // namespace

HeroesScreen::HeroesScreen(ScreenContext& context) : KitScreen("HeroesScreen", context, kit_styles::HEROES) {
  set_process(true);
}

eng::Color HeroesScreen::rarity_color(std::string_view rarity) {
  if (rarity == "Common") return {0.65f, 0.68f, 0.75f, 1.0f};
  if (rarity == "Rare") return {0.35f, 0.65f, 1.0f, 1.0f};
  if (rarity == "Epic") return {0.75f, 0.45f, 1.0f, 1.0f};
  if (rarity == "Legendary") return {1.0f, 0.75f, 0.2f, 1.0f};
  return eng::Color::WHITE;
}

// Any currency other than "gold" counts as gems, the same split that picks the unlock button's
// colour.
std::string HeroesScreen::price_text(const HeroData& hero) {
  return format_text(hero.unlock_currency == "gold" ? "💰 %d" : "💎 %d", {hero.unlock_price});
}

// The order matters: _rebuild() fills _list and registers taps with _guard, so both must exist
// before it runs. The overlay layers can come last because the tour starts from process() and
// stories from taps.
void HeroesScreen::build() {
  add_background(BACKGROUND);
  // Gold over gems, two lines at the bar's right end.
  TopBar& bar = add_top_bar(t("heroes_title"), TopBarLook{.counters = CounterLayout::STACKED});
  _gold = bar.add_counter("", GOLD_COLOR);
  _gems = bar.add_counter("", GEM_COLOR);
  _gold->set_name("GoldLabel");
  _gems->set_name("GemsLabel");
  _refresh_counters();
  // The back button also hands the tour on to the menu's sixth step.
  bar.back_button().pressed.connect(*this, [this] {
    GameManager& p = context().progress;
    if (p.onboarding_step() == 4 || p.onboarding_step() == 5) p.set_onboarding_step(6);
  });
  context().progress.currencies_changed.connect(*this, [this] { _refresh_counters(); });

  _list = create_child<eng::ScrollList>("HeroList");
  _list->set_rect({{18, 106}, {vp().x - 36, vp().y - 118}});
  _list->get_content().set_separation(14.0f);
  _list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  _guard = ScrollDragGuard::attach(_list);
  _rebuild();
  _onboarding_layer = full_layer(*this, "OnboardingLayer", ONBOARDING_LAYER);
  _story_layer = full_layer(*this, "StoryLayer", STORY_LAYER);
}

void HeroesScreen::_refresh_counters() {
  if (_gold) _gold->set_text(format_text("💰 %d", {context().progress.gold()}));
  if (_gems) _gems->set_text(format_text("💎 %d", {context().progress.gems()}));
}

void HeroesScreen::process(double dt) {
  (void)dt;
  // Starts the tour once, on the second frame and not in build(): the guide is given the on-screen
  // rectangle of a card or button, read at the moment the guide is made.
  if (++_frames == 2) _show_onboarding();
}

// Replaces every card after a change of hero, level or ownership. The calls come from taps on the
// cards themselves: the pressed button, and the captured id that its handler passed on by
// reference, are still in use when this returns. So the old rows are hidden at once but freed
// through queue_free(), not deleted on the spot.
void HeroesScreen::_rebuild() {
  eng::VBoxContainer& rows = _list->get_content();
  for (int i = rows.get_child_count() - 1; i >= 0; --i) {
    eng::Node* row = rows.get_child(i);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(row)) item->set_visible(false);
    row->queue_free();
  }
  const TextLookupOf<I18n> names(context().i18n);
  for (const HeroData& hero : HeroDatabase::all(&names)) _add_card(hero);
  auto* room = rows.create_child<eng::Control>("ListEnd");
  room->set_mouse_filter(eng::MouseFilter::IGNORE);
  room->set_custom_minimum_size({1, 10});
}

// Builds one card from the progress as it is now; nothing in it updates later, so a change needs
// _rebuild(). The text column starts at x = 152, right of the portrait. On a view 720 wide the
// card is 684 wide and w is 516, so the column ends at 668, 16 short of the card's edge.
void HeroesScreen::_add_card(const HeroData& hero) {
  const GameManager& p = context().progress;
  const bool owned = p.is_hero_unlocked(hero.id);
  const bool current = p.current_hero_id() == hero.id;
  const int level = p.hero_level(hero.id);
  const eng::Color color = paint_color(p.hero_effective_color(hero));
  const eng::Color rarity = rarity_color(hero.rarity);
  const float cw = vp().x - 36;
  eng::Panel* card = kit().row_panel(_list->get_content(), {0, 0}, {cw, CARD_HEIGHT}, PLATE,
                                     owned ? rarity : NOT_OWNED_BORDER, "HeroCard_" + hero.id);
  card->set_custom_minimum_size({cw, CARD_HEIGHT});
  card->set_mouse_filter(eng::MouseFilter::PASS);
  card->set_clip_contents(true);
  eng::StyleBox plate = card->get_style();
  plate.border_width = 3.0f;
  card->set_style(plate);

  if (owned) {
    eng::Label* badge = kit().label(*card, format_text(t("hero_lvl"), {level}), 17.0f, LEVEL_COLOR, {}, "HeroLevel");
    badge->set_rect({{14, 10}, {120, 26}});
  }
  auto* portrait = card->create_child<HeroPortrait>(context().looks);
  portrait->setup(color, false, hero.id);
  portrait->set_position({74, 158});
  portrait->set_scale({0.8f, 0.8f});
  if (!owned) portrait->set_modulate(NOT_OWNED_TINT);

  const float x = 152, w = cw - 152 - 16;
  eng::Label* name = kit().label(*card, eng::utf8::to_upper(hero.display_name), 26.0f, eng::Color::WHITE, {}, "HeroName");
  name->set_rect({{x, 10}, {w, 34}});
  eng::Label* rarity_label = kit().label(*card, t("rarity_" + lower(hero.rarity)), 17.0f, rarity, {}, "HeroRarity");
  rarity_label->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
  rarity_label->set_rect({{x, 10}, {w, 34}});
  // An owned card gives up 62 units of the stats and ability lines to the story button, 48 wide
  // with a gap of 14: with w = 516 they are 454 wide.
  const float line_w = owned ? w - 62 : w;
  eng::Label* stats = kit().label(
      *card, format_text(t("hp_dmg"), {hero.effective_max_hp(level), hero.effective_base_damage(level)}), 19.0f,
      eng::Color::WHITE, {}, "HeroStats");
  stats->set_rect({{x, 46}, {line_w, 28}});
  stats->set_clip_contents(true);
  eng::Label* ability = kit().label(*card, hero.ability_icon + " " + t(hero.ability_i18n_key), 20.0f,
                                    paint_color(hero.ability_color), {}, "HeroAbility");
  ability->set_rect({{x, 76}, {line_w, 28}});
  ability->set_clip_contents(true);
  // The tap handlers run long after this call, when the hero reference may be gone, so they
  // capture this copy.
  const std::string id = hero.id;
  if (owned) {
    eng::Button* story = kit().button(*card, "StoryBtn_" + id, "📖", {{x + w - 48, 52}, {48, 44}}, STORY_BUTTON, 22.0f);
    story->set_mouse_filter(eng::MouseFilter::PASS);
    _guard.connect_tap(*story, [this, id] {
      click();
      open_hero_story(id, true);
    });
  }
  eng::Label* desc = kit().label(*card, t("hero_desc_" + id), 20.0f, eng::Color::WHITE, {}, "HeroDescLabel");
  desc->set_wrap(eng::TextWrap::WORDS);
  desc->set_rect({{x, 108}, {w, 94}});
  desc->set_clip_contents(true);
  eng::Label* passive = kit().label(*card, format_text(t("pvp_tag"), {t(hero.pvp_passive_key)}), 18.0f, PASSIVE_COLOR,
                                    {}, "HeroPveLabel");
  passive->set_wrap(eng::TextWrap::WORDS);
  passive->set_rect({{x, 204}, {w, 36}});

  if (owned) {
    // Two equal buttons with 12 between them: with w = 516 each is 252 wide and the second runs
    // from 416 to 668.
    const float bw = (w - 12) / 2;
    eng::Button* select = current ? kit().button(*card, "SelectBtn_" + id, t("selected"), {{x, 244}, {bw, 56}}, SELECTED_COLOR)
                                   : kit().button(*card, "SelectBtn_" + id, t("select"), {{x, 244}, {bw, 56}}, color);
    select->set_mouse_filter(eng::MouseFilter::PASS);
    if (current) {
      select->set_disabled(true);
    } else {
      _guard.connect_tap(*select, [this, id] { select_hero(id); });
    }
    const bool top = level >= GameManager::MAX_HERO_LEVEL;
    eng::Button* upgrade =
        top ? kit().button(*card, "UpgradeBtn_" + id, t("max_level"), {{x + bw + 12, 244}, {bw, 56}}, MAX_COLOR)
            : kit().button(*card, "UpgradeBtn_" + id, format_text(t("upgrade"), {GameManager::hero_upgrade_cost(level)}),
                           {{x + bw + 12, 244}, {bw, 56}}, UPGRADE_COLOR);
    upgrade->set_mouse_filter(eng::MouseFilter::PASS);
    if (top) {
      upgrade->set_disabled(true);
    } else {
      _guard.connect_tap(*upgrade, [this, id] { upgrade_hero(id); });
    }
  } else {
    // At most 280 wide, so that the hint fits beside it: with w = 516 the hint gets 226. On a
    // narrow card std::max keeps the hint's width from going negative.
    const float bw = std::min(280.0f, w);
    eng::Button* unlock = kit().button(*card, "UnlockBtn_" + id, format_text(t("unlock_for"), {price_text(hero)}),
                                       {{x, 244}, {bw, 56}}, hero.unlock_currency == "gold" ? UNLOCK_GOLD : UNLOCK_GEMS);
    unlock->set_mouse_filter(eng::MouseFilter::PASS);
    _guard.connect_tap(*unlock, [this, id] { unlock_hero(id); });
    // A stage of 0 or less names no stage, and the golden chest hint shows instead.
    const std::string hint = hero.unlock_hint_stage > 0 ? format_text(t("stage_unlock_hint"), {hero.unlock_hint_stage})
                                                        : t("golden_chest_only_hint");
    eng::Label* hint_label = kit().label(*card, hint, 17.0f, HINT_COLOR, {}, "UnlockHint");
    hint_label->set_wrap(eng::TextWrap::WORDS);
    hint_label->set_rect({{x + bw + 10, 244}, {std::max(0.0f, w - bw - 10), 56}});
  }
}

// The new hero is stored before _rebuild(), which reads it to mark the selected card. The story
// comes last and opens only if open_hero_story() finds it unseen and no tour running.
void HeroesScreen::select_hero(const std::string& id) {
  click();
  context().progress.set_current_hero_id(id);
  _rebuild();
  show_toast(t("hero_selected_toast"), SELECTED_TOAST);
  open_hero_story(id, false);
}

// A purchase also selects the hero. On a refusal the cards stay as they are: the reason doubles as
// the text key for the toast, and an empty reason falls back to "insufficient_gold".
void HeroesScreen::unlock_hero(const std::string& id) {
  GameManager& p = context().progress;
  const OperationResult result = p.buy_hero_direct(id);
  if (!result.success) {
    click();
    show_toast(t(result.reason.empty() ? "insufficient_gold" : result.reason), REFUSED);
    return;
  }
  context().audio.play_sfx("reward");
  p.set_current_hero_id(id);
  _rebuild();
  const TextLookupOf<I18n> names(context().i18n);
  show_toast(format_text(t("hero_unlocked_toast"), {eng::utf8::to_upper(HeroDatabase::get_by_id(id, &names).display_name)}),
             UNLOCKED_TOAST);
  open_hero_story(id, false);
}

// On success the cards are rebuilt, since the level, stats and next price are fixed when a card is
// made. Unlike select and unlock, it opens no story.
void HeroesScreen::upgrade_hero(const std::string& id) {
  if (!context().progress.upgrade_hero_with_gold(id)) {
    click();
    show_toast(t("insufficient_gold"), REFUSED);
    return;
  }
  context().audio.play_sfx("reward");
  _rebuild();
  show_toast(t("hero_upgraded_toast"), UPGRADED_TOAST);
}

void HeroesScreen::open_hero_story(const std::string& id, bool forced) {
  GameManager& p = context().progress;
  // An unforced call that the tour holds back leaves the story unmarked, so a later one can still
  // open it.
  if (!forced && (p.has_seen_hero_story(id) || p.onboarding_step() > 0)) return;
  const TextLookupOf<I18n> names(context().i18n);
  const HeroData hero = HeroDatabase::get_by_id(id, &names);
  // Marked on opening, not at the end, so a story closed halfway counts as seen.
  p.mark_hero_story_seen(id);
  if (StoryDialogueModal* old = _story.get()) {
    old->set_visible(false);
    old->queue_free();
  }
  _story = {};
  StoryDialogueModal* story =
      _story_layer->add_child(std::make_unique<StoryDialogueModal>(context().i18n, context().audio, context().looks));
  if (!story) return;
  _story = eng::ObjectRef<StoryDialogueModal>(story);
  const eng::ObjectId story_id = story->get_instance_id();
  // A replaced story may still send its finished signal while it waits to be freed. Comparing ids
  // keeps that from clearing the reference to the story that took its place.
  story->finished.connect(*this, [this, story_id] {
    if (_story.get() && _story->get_instance_id() == story_id) _story = {};
  });
  story->setup(vp(), t("hero_kingdom_" + id), eng::utf8::to_upper(hero.display_name), id,
               paint_color(p.hero_effective_color(hero)),
               {t("hero_story_" + id + "_1"), t("hero_story_" + id + "_2")});
}

bool HeroesScreen::on_back_pressed() {
  // The story is asked first because its layer lies above the guide's. The reference is dropped
  // before dismiss(), so a second press is not spent on a story already closing.
  if (StoryDialogueModal* story = _story.get()) {
    _story = {};
    story->dismiss();
    return true;
  }
  if (_guide.get()) {
    click();
    context().progress.skip_onboarding();
    _free_guide();
    return true;
  }
  return false;
}

// Runs within the guide's own signals too, so the guide is hidden now and freed later. With no
// guide it does nothing.
void HeroesScreen::_free_guide() {
  if (OnboardingOverlay* guide = _guide.get()) {
    guide->set_visible(false);
    guide->queue_free();
  }
  _guide = {};
}

void HeroesScreen::_show_onboarding() {
  _free_guide();
  const int step = context().progress.onboarding_step();
  if (step != 4 && step != 5) return;
  auto* guide = _onboarding_layer->create_child<OnboardingOverlay>(context().i18n, context().audio, context().looks);
  _guide = eng::ObjectRef<OnboardingOverlay>(guide);
  guide->skip_pressed.connect(*this, [this] {
    context().progress.skip_onboarding();
    _free_guide();
  });
  guide->next_pressed.connect(*this, [this] {
    if (context().progress.onboarding_step() == 4) {
      context().progress.set_onboarding_step(5);
      // Run directly, this would put the step 5 guide into _guide, and the _free_guide() below
      // would remove it at once.
      call_deferred([this] { _show_onboarding(); });
    }
    _free_guide();
  });
  if (step == 4) {
    eng::Node* first = _list->get_content().get_child(0);
    const eng::Rect2 target = first ? static_cast<eng::Control*>(first)->get_global_rect() : eng::Rect2{};
    guide->setup(vp(), t("onb_s4"), t("onb_next"), target, false, "ray");
  } else {
    // Step 5 passes no button text: the tour goes on when the back button it points at is pressed,
    // whose handler in build() sets step 6.
    guide->setup(vp(), t("onb_s5"), "", top_bar()->back_button().get_global_rect(), true, "ray");
  }
}

}  // namespace vx
