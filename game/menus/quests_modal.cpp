// The quests list, its rows and claims.
#include "game/menus/quests_modal.h"

#include "engine/ui/progress_bar.h"
#include "engine/ui/viewport.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_dim.h"

#include <algorithm>

namespace vx {

namespace {
constexpr float CARD_MARGIN = 32.0f;
constexpr float CARD_WIDEST = 620.0f;
constexpr eng::Color TITLE_COLOR{1.0f, 0.84f, 0.28f, 1.0f};
constexpr eng::Color REWARD_COLOR{1.0f, 0.85f, 0.35f, 1.0f};
constexpr eng::Color COLLECT_COLOR{0.24f, 0.74f, 0.42f, 1.0f};
constexpr eng::Color PERCENT_COLOR{0.26f, 0.3f, 0.44f, 1.0f};
constexpr eng::Color CLOSE_COLOR{0.28f, 0.36f, 0.56f, 1.0f};
constexpr eng::Color BAR_BACK{0.05f, 0.06f, 0.12f, 0.8f};
constexpr eng::Color BAR_READY{0.26f, 0.8f, 0.45f, 1.0f};
constexpr eng::Color BAR_GOING{0.32f, 0.64f, 0.96f, 1.0f};
}  // namespace

// The context is held by reference, so it must outlive the modal.
QuestsModal::QuestsModal(ScreenContext& context) : SelfClosingModal("QuestsModal"), _context(context) {}

// A target of 0 or less is divided as 1, so there is no division by zero. The clamp comes before
// the cast and the cast drops the fraction: 1 of 3 gives 33.33 and shows 33, while 999 of 1000
// gives 99.9, which is clamped to 99. A negative count shows 0.
int QuestsModal::percent(std::int64_t current, std::int64_t target) {
  const double share = static_cast<double>(current) / static_cast<double>(std::max<std::int64_t>(1, target));
  return static_cast<int>(std::clamp(share * 100.0, 0.0, 99.0));
}

// Gold is written even when it is 0; gems and the booster add their parts only when present. 50
// gold with 5 gems and no booster gives "💰 50   💎 5".
std::string QuestsModal::reward_line(const QuestStatus& quest) {
  std::string line = format_text("💰 %d", {quest.gold});
  if (quest.gems > 0) line += format_text("   💎 %d", {quest.gems});
  if (!quest.booster.empty()) line += format_text("   + %s", {GameManager::booster_icon(quest.booster)});
  return line;
}

void QuestsModal::ready() {
  const eng::Vec2 vp = get_viewport() ? get_viewport()->get_size() : eng::Vec2{720, 1280};
  auto* dim = create_child<ModalDim>(0.74f);
  dim->pressed_down.connect(*this, [this] {
    _context.audio.play_sfx("click");
    close();
  });
  const float cw = card_width(vp, CARD_MARGIN, CARD_WIDEST);
  _card = centred_card(_kit, *this, vp, {cw, CARD_HEIGHT}, "QuestsCard");
  eng::Label* title = _kit.label(*_card, _context.i18n.t("quests_title"), 28.0f, TITLE_COLOR, {}, "Title");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20, 18}, {cw - 40, 42}});

  _list = _card->create_child<eng::ScrollList>("QuestList");
  // The list runs from y 72 to 642 (740 - 170 = 570 high), which leaves 16 px above the close
  // button at 658.
  _list->set_rect({{18, 72}, {cw - 36, CARD_HEIGHT - 170}});
  _list->get_content().set_separation(12.0f);
  _list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  _guard = ScrollDragGuard::attach(_list);
  _row_width = cw - 48;
  // _add_row reads _list, _guard and _row_width, so all three must be set before this first fill.
  refresh_list();

  eng::Button* close_button = _kit.button(*_card, "CloseButton", _context.i18n.t("close"),
                                          {{(cw - 260) / 2, CARD_HEIGHT - 82}, {260, 62}}, CLOSE_COLOR, 20.0f);
  close_button->pressed.connect(*this, [this] {
    _context.audio.play_sfx("click");
    close();
  });
  pop_in(*_card, 0.75f, 0.22);
}

// Does nothing until ready has made the list. Old rows are hidden at once and freed later, because
// a claim calls this from the handler of a button inside one of those rows, and that button must
// survive until its handler returns. Hiding keeps the old rows from showing beside the new ones in
// the meantime.
void QuestsModal::refresh_list() {
  if (!_list) return;
  eng::VBoxContainer& rows = _list->get_content();
  for (int i = rows.get_child_count() - 1; i >= 0; --i) {
    eng::Node* row = rows.get_child(i);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(row)) item->set_visible(false);
    row->queue_free();
  }
  for (const QuestStatus& quest : _context.progress.quest_status_list()) _add_row(quest);
}

void QuestsModal::_add_row(const QuestStatus& quest) {
  const float rw = _row_width;
  eng::Panel* row = _kit.row_panel(_list->get_content(), {0, 0}, {rw, ROW_HEIGHT},
                                   quest.ready ? RowLook::HIGHLIGHTED : RowLook::PLAIN, "Quest_" + quest.id);
  row->set_custom_minimum_size({rw, ROW_HEIGHT});
  row->set_mouse_filter(eng::MouseFilter::PASS);

  const std::string icon = quest.icon.empty() ? "📜" : quest.icon;
  eng::Label* name = _kit.label(*row, format_text("%s  %s", {icon, _context.i18n.t(quest.name_key)}), 20.0f,
                                eng::Color::WHITE, {}, "QuestName");
  name->set_rect({{14, 10}, {rw - 180, 30}});
  eng::Label* reward = _kit.label(*row, reward_line(quest), 18.0f, REWARD_COLOR, {}, "QuestReward");
  reward->set_rect({{14, 42}, {rw - 180, 28}});

  auto* bar = row->create_child<eng::ProgressBar>("QuestBar");
  bar->set_rect({{14, 76}, {rw - 180, 24}});
  // The range is at least 1 wide even for a target of 0. The value is capped at the target while
  // the count label is not: 7 of 5 fills the bar and reads "7 / 5".
  bar->set_range(0, static_cast<double>(std::max<std::int64_t>(1, quest.target)));
  bar->set_value(static_cast<double>(std::min(quest.current, quest.target)));
  eng::StyleBox back;
  back.bg_color = BAR_BACK;
  back.corner_radius = 8;
  eng::StyleBox fill;
  fill.bg_color = quest.ready ? BAR_READY : BAR_GOING;
  fill.corner_radius = 8;
  bar->set_background_style(back);
  bar->set_fill_style(fill);
  eng::Label* count = _kit.label(*bar, format_text("%d / %d", {quest.current, quest.target}), 16.0f,
                                 eng::Color::WHITE, {}, "QuestCount");
  count->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  count->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);

  // The button is centred in the row's height (27 + 60 + 27 = 114) and ends 14 px from its right
  // edge. The labels and the bar end at rw - 166, 8 px before it.
  const eng::Rect2 button_rect{{rw - 158, 27}, {144, 60}};
  if (quest.ready) {
    eng::Button* collect = _kit.button(*row, "Collect_" + quest.id, _context.i18n.t("collect"), button_rect,
                                       COLLECT_COLOR, 19.0f);
    // The handler outlives this call, so it captures its own copy of the id and not the quest
    // reference.
    const std::string id = quest.id;
    _guard.connect_tap(*collect, [this, id] {
      // A refused claim leaves the sound and the list alone. After a granted one every row is
      // rebuilt, since the quest may now show another tier, count or button.
      if (!_context.progress.claim_quest(id)) return;
      _context.audio.play_sfx("reward");
      refresh_list();
    });
  } else {
    eng::Button* pct = _kit.button(*row, "Percent_" + quest.id, format_text("%d%%", {percent(quest.current, quest.target)}),
                                   button_rect, PERCENT_COLOR, 19.0f);
    // Here the button serves as a plate for the percentage: it is disabled and has no handler.
    pct->set_disabled(true);
  }
}

}  // namespace vx
