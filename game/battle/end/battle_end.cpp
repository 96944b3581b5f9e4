// The tutorial, the result card and its buttons, the chapter stories, the quit and the back key.
#include "game/battle/end/battle_end.h"

#include "game/battle/end/challenge_share.h"
#include "game/core/text_format.h"

#include <memory>
#include <utility>

namespace vx {

namespace {
// Drives what surrounds the end of a battle: the tutorial, the result card, the stories between
// chapters, the rematch and the ways out. Each of these is a child node, remembered through an
// ObjectRef that doubles as the "is it open" test. The card's buttons come back through signals,
// and its content decides which scene, story or fight follows. Calling enable_rematch before
// show_result lets the card hand its button to the rematch node.
constexpr std::string_view EPILOGUE_STORY = "ch5_epilogue";
constexpr eng::Color FAILURE_COLOR{1.0f, 0.4f, 0.4f, 1.0f};
}  // namespace

BattleEnd::BattleEnd(Battle& battle, ScreenContext& context, eng::Pcg32& looks, ScreenHooks hooks, eng::Vec2 vp)
    : eng::Control("BattleEnd"), _battle(battle), _context(context), _looks(looks), _hooks(std::move(hooks)),
      _vp(vp) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // The layer covers the whole screen, so it must not take the mouse input meant for the controls
  // beneath it.
  set_mouse_filter(eng::MouseFilter::IGNORE);
}

BattleKind BattleEnd::kind() const {
  return battle_kind(_battle.is_campaign, _battle.is_tournament, _battle.is_online_pvp);
}

void BattleEnd::_toast(const std::string& text, eng::Color color) const {
  // Without a toast hook the message is dropped silently.
  if (_hooks.toast) _hooks.toast(text, color);
}

// --- the rematch -----------------------------------------------------------------------------------

OnlineRematch* BattleEnd::enable_rematch(RematchLink& link) {
  // While a rematch node lives, a second call returns it and ignores the new link.
  if (OnlineRematch* open = _rematch.get()) return open;
  const nlohmann::json& match = _context.progress.online_pvp_match();
  nlohmann::json opponent = nlohmann::json::object();
  // The opponent is copied only when it is present and an object; otherwise the rematch gets an
  // empty object. The contains test must come first, because a const json must not be indexed with
  // a missing key.
  if (match.is_object() && match.contains("opponent") && match["opponent"].is_object()) opponent = match["opponent"];
  OnlineRematch::Services services{link, _context.i18n, _context.audio,
                                   [this](const std::string& text, eng::Color color) { _toast(text, color); }};
  OnlineRematch* rematch = add_child(std::make_unique<OnlineRematch>(std::move(services), std::move(opponent), _vp));
  _rematch = eng::ObjectRef<OnlineRematch>(rematch);
  return rematch;
}

// --- the tutorial ------------------------------------------------------------------------------------

void BattleEnd::start_tutorial_if_needed() {
  // Does nothing while a tutorial is already up, so the battle's signals are not connected to a
  // second one.
  if (_tutorial || !BattleTutorial::should_start(_context.progress, _battle.is_online_pvp)) return;
  Battle* battle = &_battle;
  BattleTutorial::Hooks hooks{[battle] { battle->highlight_tutorial_move(); },
                              [battle] { battle->grant_tutorial_energy(); }, _hooks.ability_button, _hooks.popup};
  auto made = std::make_unique<BattleTutorial>(
      BattleTutorial::Services{_context.progress, _context.i18n, _context.audio, _looks}, std::move(hooks), _vp);
  BattleTutorial* tutorial = add_child(std::move(made));
  if (!tutorial) return;
  _tutorial = eng::ObjectRef<BattleTutorial>(tutorial);
  // The tutorial itself is the receiver, which ties the captured raw pointer to the node's own
  // lifetime. Both signals are connected before start.
  _battle.player_matched.connect(*tutorial, [tutorial](int cascade) { tutorial->on_player_matched(cascade); });
  _battle.ability_used.connect(*tutorial, [tutorial] { tutorial->on_ability_used(); });
  tutorial->start();
}

// --- the result card -----------------------------------------------------------------------------------

void BattleEnd::show_result(bool won, const BattleResult& result) {
  // A repeated call while the card exists keeps the first result.
  if (_card) return;
  // A tutorial still running is ended before the card goes up.
  if (BattleTutorial* tutorial = _tutorial.get()) tutorial->finish();
  ResultCardInputs in;
  in.won = won;
  in.result = result;
  in.is_online_pvp = _battle.is_online_pvp;
  in.is_web_portal = _context.config.is_yandex_games();
  in.has_rewarded_ads = _context.platform.has_rewarded_ads();
  in.free_bonus_cooldown_left = _context.progress.battle_free_gold_cooldown_left();
  in.vp = _vp;
  ResultCardContent content = result_card_content(in, _context.i18n);
  // Must be read here, since content is moved into the card further down. With any other outcome
  // _next_story is left as it was.
  if (content.next == ResultNext::NEXT_STAGE)
    _next_story = std::string(GameManager::chapter_story_for_transition(content.next_stage));

  Platform* platform = &_context.platform;
  BonusGold::Services bonus{_context.progress,
                            _context.platform,
                            _context.i18n,
                            _context.audio,
                            [this](const std::string& text) { _toast(text, FAILURE_COLOR); },
                            _context.config.is_ad_test_build(),
                            [platform] { return platform->get_ad_diagnostics(BonusGold::PLACEMENT); }};
  ResultCard* card = add_child(std::make_unique<ResultCard>(std::move(content), std::move(bonus)));
  if (!card) return;
  _card = eng::ObjectRef<ResultCard>(card);
  card->next_pressed.connect(*this, [this] { _on_next_pressed(); });
  card->home_pressed.connect(*this, [this] { _on_home_pressed(); });
  card->share_pressed.connect(*this, [this] {
    _click();
    _share_challenge();
  });
  OnlineRematch* rematch = _rematch.get();
  // Three things must hold: a rematch was enabled, the card's next step is a rematch, and the card
  // did build a next button.
  if (rematch && card->content().next == ResultNext::REMATCH && card->next_button()) {
    // The offer card opens over the result card.
    move_child(*rematch, get_child_count() - 1);
    rematch->card_shown(*card->next_button());
  }
}

void BattleEnd::_on_next_pressed() {
  ResultCard* card = _card.get();
  if (!card) return;
  _click();
  // A reference into the card, valid only while the card lives.
  const ResultCardContent& c = card->content();
  GameManager& progress = _context.progress;
  switch (c.next) {
    case ResultNext::EPILOGUE:
      // Marked without asking whether it was seen before, so the epilogue plays each time this
      // button is pressed.
      progress.mark_chapter_story_seen(EPILOGUE_STORY);
      show_transition_story(std::string(EPILOGUE_STORY), [this] { _goto("campaign"); });
      return;
    case ResultNext::NEXT_STAGE: {
      // Copied out of the card, because the story's continuation runs later and must not depend on
      // the card still being there.
      const std::int64_t next = c.next_stage;
      if (!_next_story.empty() && !progress.has_seen_chapter_story(_next_story)) {
        // Marked as seen before it is shown, so a player who leaves halfway does not get it again.
        progress.mark_chapter_story_seen(_next_story);
        GameManager* manager = &progress;
        show_transition_story(_next_story, [manager, next] { manager->start_campaign_battle(next); });
      } else {
        progress.start_campaign_battle(next);
      }
      return;
    }
    case ResultNext::NEXT_FIGHT: progress.continue_tournament_battle(); return;
    case ResultNext::TO_ARENA: _goto("arena"); return;
    case ResultNext::REMATCH:
      // The request is made before the signal, so listeners of rematch_pressed run after it.
      if (OnlineRematch* rematch = _rematch.get()) rematch->request_rematch();
      rematch_pressed.emit();
      return;
    case ResultNext::REPLAY: _goto(GameManager::BATTLE_SCENE); return;
  }
}

void BattleEnd::_on_home_pressed() {
  ResultCard* card = _card.get();
  if (!card) return;
  _click();
  _goto(card->content().home_scene);
}

void BattleEnd::_share_challenge() {
  const ChallengeInputs in{_battle.is_online_pvp, _battle.enemy_name, _context.config.is_rustore(),
                           _context.online.get_my_friend_code(), static_cast<std::uint32_t>(_looks.next())};
  Platform& platform = _context.platform;
  if (platform.is_web()) {
    // SHARED ends silently and COPIED tells the player with a toast; FALL_BACK leaves the switch
    // and reaches the share page below, like a build that is not web.
    switch (page_share_outcome(platform.share_text(challenge_text(in, _context.i18n)))) {
      case PageShareOutcome::SHARED: return;
      case PageShareOutcome::COPIED: _toast(_context.i18n.t("share_copied_toast"), SHARE_COPIED_COLOR); return;
      case PageShareOutcome::FALL_BACK: break;
    }
  }
  // No Android runtime is reachable from this build, so every other build goes to the VK share page.
  platform.open_url(vk_share_url(in, _context.i18n));
}

// --- chapter stories -----------------------------------------------------------------------------------

std::vector<std::string> BattleEnd::story_slides(const std::string& story_id, const I18n& i18n) {
  return chapter_story_slides(story_id, i18n);
}

eng::Color BattleEnd::story_accent(std::string_view id) { return chapter_story_accent(id); }

void BattleEnd::show_transition_story(const std::string& story_id, std::function<void()> on_done) {
  // Only one story is kept at a time. The old one is hidden at once because queue_free removes it
  // later, and the reference is cleared here so that the early return below leaves none behind.
  if (StoryDialogueModal* open = _story.get()) {
    open->set_visible(false);
    open->queue_free();
    _story = {};
  }
  std::vector<std::string> slides = story_slides(story_id, _context.i18n);
  // A story without text still runs its continuation, otherwise the button that asked for it would
  // lead nowhere.
  if (slides.empty()) {
    if (on_done) on_done();
    return;
  }
  StoryDialogueModal* story =
      add_child(std::make_unique<StoryDialogueModal>(_context.i18n, _context.audio, _looks));
  if (!story) return;
  _story = eng::ObjectRef<StoryDialogueModal>(story);
  // Identifies this story in the handler below, so that a replaced story which finishes late does
  // not clear the reference to its successor.
  const eng::ObjectId id = story->get_instance_id();
  story->finished.connect(*this, [this, id, on_done = std::move(on_done)] {
    if (_story.get() && _story->get_instance_id() == id) _story = {};
    // Runs last, after _story is cleared, so a continuation may open another story or change the
    // scene.
    if (on_done) on_done();
  });
  story->setup(_vp, _context.i18n.t("onb_speaker"), _context.i18n.t("ch_title_" + story_id), "ray",
               story_accent(story_id), std::move(slides));
}

// --- quitting and the back key -------------------------------------------------------------------------

void BattleEnd::on_menu_pressed() {
  _click();
  // With the confirmation already open, a press only plays the click.
  if (_quit) return;
  QuitConfirmation* quit = add_child(std::make_unique<QuitConfirmation>(_context.i18n, _vp));
  if (!quit) return;
  _quit = eng::ObjectRef<QuitConfirmation>(quit);
  quit->no_pressed.connect(*this, [this] {
    _click();
    _close_quit();
  });
  quit->yes_pressed.connect(*this, [this] { _confirm_quit(); });
}

void BattleEnd::_close_quit() {
  if (QuitConfirmation* quit = _quit.get()) {
    // Hidden immediately, since the node itself goes later. Clearing _quit below lets the menu
    // button open a new confirmation straight away.
    quit->set_visible(false);
    quit->queue_free();
  }
  _quit = {};
}

void BattleEnd::_confirm_quit() {
  _click();
  // The battle's state is read when the player confirms, not when the dialog opened. A duel that
  // ends while the question is on screen is therefore left without a forfeit.
  const QuitPlan plan = quit_plan(kind(), _battle.is_over());
  switch (plan.effect) {
    case QuitEffect::FORFEIT_DUEL: _context.online.forfeit_match(); break;
    case QuitEffect::ABANDON_TOURNAMENT: _context.progress.abandon_tournament(); break;
    case QuitEffect::NONE: break;
  }
  // The scene changes only after the forfeit or abandonment has been issued.
  _goto(plan.scene);
}

bool BattleEnd::on_back_pressed() {
  // A snapshot of what is open, taken before anything is closed, so one key press performs one
  // step. A missing emote hook counts as a closed bar.
  const BackState state{static_cast<bool>(_story), static_cast<bool>(_quit),
                        _hooks.emote_bar_open && _hooks.emote_bar_open(), static_cast<int>(_battle.state)};
  switch (back_step(state)) {
    case BackStep::DISMISS_STORY:
      if (StoryDialogueModal* story = _story.get()) story->dismiss();
      _story = {};
      break;
    case BackStep::CLOSE_QUIT:
      _click();
      _close_quit();
      break;
    case BackStep::CLOSE_EMOTES:
      if (_hooks.close_emote_bar) _hooks.close_emote_bar();
      break;
    case BackStep::LEAVE:
      _click();
      _goto(leave_scene(kind()));
      break;
    case BackStep::NOTHING: break;
    case BackStep::OPEN_QUIT: on_menu_pressed(); break;
  }
  return true;
}

}  // namespace vx
