// The campaign map: its geometry, nodes, banners, painting, stage popup, star chest and stories.
#include "game/menus/campaign_screen.h"

#include "engine/text/utf8.h"
#include "game/core/text_format.h"
#include "game/menus/catalog_paint.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/story_dialogue_modal.h"
#include "game/progress/campaign_catalog.h"
#include "game/progress/hero_database.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx {

namespace {
// Lays the stages out as a winding road that climbs from the bottom of a tall scrolling map.
// build() takes the highest stage once and derives the node count and map height from it; the
// static geometry functions then place the buttons, the banners, the painted road and the first
// scroll, so all of them must use the same numbers. A painted layer lies under the stage buttons
// and reads the screen's time and scroll whenever it draws. process() advances that time and, on
// its first call, scrolls to the current stage and may open an unseen story.
constexpr eng::Color BACKGROUND{0.06f, 0.08f, 0.16f, 1.0f};
constexpr eng::Color PUZZLE_FILL{0.26f, 0.56f, 0.95f, 1.0f};
constexpr eng::Color TIMED_FILL{0.98f, 0.56f, 0.16f, 1.0f};
constexpr eng::Color BOSS_FILL{0.9f, 0.26f, 0.32f, 1.0f};
constexpr eng::Color LOCKED_FILL{0.3f, 0.32f, 0.4f, 1.0f};
constexpr eng::Color CURRENT_BORDER{1.0f, 0.88f, 0.3f, 1.0f};
constexpr eng::Color STAR_COLOR{1.0f, 0.86f, 0.25f, 1.0f};
constexpr eng::Color HERO_LABEL{1.0f, 0.75f, 0.35f, 1.0f};
constexpr eng::Color LOCKED_TOAST{1.0f, 0.45f, 0.45f, 1.0f};
constexpr eng::Color PULSE{1.0f, 0.85f, 0.25f, 0.3f};
constexpr eng::Color CHEST_READY{0.95f, 0.66f, 0.14f, 1.0f};
constexpr eng::Color CHEST_FILL{0.26f, 0.3f, 0.48f, 1.0f};
constexpr eng::Color CHEST_SHORT{1.0f, 0.8f, 0.35f, 1.0f};
constexpr eng::Color CHEST_PRIZE{1.0f, 0.86f, 0.3f, 1.0f};
constexpr eng::Color PLAY_COLOR{0.24f, 0.74f, 0.42f, 1.0f};
constexpr eng::Color CLOSE_COLOR{0.28f, 0.36f, 0.56f, 1.0f};
constexpr eng::Vec2 CHEST_SIZE{246.0f, 54.0f};
constexpr eng::Color BOOSTER_LINE{0.75f, 0.92f, 1.0f, 1.0f};
// Indexed by the kind worked out in open_stage_popup(): 0 for an ordinary stage, 1 for a timed
// one, 2 for a boss.
constexpr std::array<eng::Color, 3> HEADING_COLORS = {
    {{0.7f, 0.88f, 1.0f, 1.0f}, {1.0f, 0.7f, 0.25f, 1.0f}, {1.0f, 0.45f, 0.45f, 1.0f}}};
// Indexed by the chapter's index, so the order must follow the chapter table and a new chapter
// needs an entry here.
constexpr std::array<std::string_view, 5> BANNER_STORIES = {"ch1_intro", "ch1_to_ch2", "ch2_to_ch3", "ch3_to_ch4",
                                                            "ch4_to_ch5"};

eng::StyleBox disc_box(eng::Color fill, float radius, float border, eng::Color border_color) {
  eng::StyleBox box;
  box.bg_color = fill;
  box.corner_radius = radius;
  box.border_width = border;
  box.border_color = border_color;
  return box;
}

std::string hero_caps(std::string_view hero_id, const I18n& i18n) {
  // The lookup is passed by address, so it has to be a named local that lives through the call.
  const TextLookupOf<I18n> names(i18n);
  return eng::utf8::to_upper(HeroDatabase::get_by_id(hero_id, &names).display_name);
}

std::string repeat(std::string_view piece, int times) {
  std::string out;
  // A count of zero or less gives an empty string.
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The bands, the road and the pulse, painted every frame over the map's visible part.
class MapPainting final : public eng::Control {
public:
  // Keeps a reference to the screen and reads its nodes, time and scroll at drawing time, so the
  // screen must outlive this control.
  explicit MapPainting(const CampaignScreen& screen) : eng::Control("CampaignMap"), _screen(screen) {
    set_mouse_filter(eng::MouseFilter::PASS);
  }

protected:
  void draw(eng::Canvas& canvas) override {
    const float w = get_size().x, h = get_size().y;
    const int n = _screen.nodes();
    const float t = static_cast<float>(_screen.time());
    // The range that gets painted is the visible part widened by one node spacing at both ends, so
    // that shapes reaching in from just outside are not cut off. Y grows downwards while stage
    // numbers climb upwards.
    const float top = _screen.map_scroll().get_v_scroll() - CampaignScreen::NODE_SPACING;
    const float bottom = top + _screen.vp().y + 2.0f * CampaignScreen::NODE_SPACING;
    // Uses this control's own size, whereas the buttons are placed with vp().x and _map_height.
    // Road and buttons line up only while the control keeps the size set in _build_map().
    auto centre = [&](int i) { return CampaignScreen::node_centre(i, w, h); };
    for (const ChapterRow& chapter : CampaignCatalog::CHAPTERS) {
      // Stages count from 1 and nodes from 0. A chapter that starts at stage 11 begins at node 10.
      const int a = chapter.start - 1;
      if (a >= n) continue;
      const int b = std::min(chapter.end - 1, n - 1);
      // The first chapter's band runs down to the map's bottom edge, and a band that holds the
      // last node runs up to the top edge, so the padding there is coloured too.
      const float band_bottom = chapter.index == 0 ? h : centre(a).y + 64.0f;
      const float band_top = b == n - 1 ? 0.0f : centre(b).y - 64.0f;
      if (band_bottom < top || band_top > bottom) continue;
      canvas.draw_rect({{0, band_top}, {w, band_bottom - band_top}}, paint_color(chapter.bg_col));
      // Kept at 1 or more because it divides in the fmod below.
      const float band_h = std::max(1.0f, band_bottom - band_top);
      for (int k = 0; k < 14; ++k) {
        // The position depends only on the dot's number and the chapter's first node, so the dots
        // stand still and just their brightness changes. In the first chapter, dot 2 lies at x 194
        // on a map 720 wide.
        const float x = std::fmod(97.0f * static_cast<float>(k) + 13.0f * static_cast<float>(a), w);
        const float y = band_top + std::fmod(151.0f * static_cast<float>(k) + 7.0f * static_cast<float>(a), band_h);
        // Swings between 0.02 and 0.38, so it stays a valid alpha; adding k puts the dots out of
        // step with one another.
        const float alpha = 0.2f + 0.18f * std::sin(2.0f * t + static_cast<float>(k));
        canvas.draw_circle({x, y}, 2.5f + static_cast<float>(k % 3), eng::Color::WHITE.with_alpha(alpha));
      }
    }
    const std::int64_t m = _screen.max_stage();
    for (int i = 0; i + 1 < n; ++i) {
      const eng::Vec2 p = centre(i), q = centre(i + 1);
      // p is the lower end and has the larger y. The piece is skipped when its lower end is above
      // the range or its upper end is below it.
      if (p.y < top || q.y > bottom) continue;
      const eng::Color road = paint_color(CampaignCatalog::chapter_for_stage(i + 1).road_col);
      // The piece leaving stage i + 1 is lit once that stage is cleared. With a highest stage of
      // 3, the pieces from stages 1 and 2 are lit and the road is bright exactly up to stage 3.
      const bool lit = i + 1 < m;
      // The wider dark line goes first and shows as an edge of 5 on both sides of the road.
      canvas.draw_line(p, q, eng::Color::BLACK.with_alpha(0.45f), 30.0f);
      canvas.draw_line(p, q, lit ? road : road.darkened(0.55f), 20.0f);
      for (const float f : {0.125f, 0.375f, 0.625f, 0.875f}) {
        canvas.draw_circle(p + (q - p) * f, 3.0f, eng::Color::WHITE.with_alpha(lit ? 0.35f : 0.12f));
      }
    }
    // The same clamp as in first_scroll(), so the pulse sits on the node that the map first
    // scrolls to.
    const int current = static_cast<int>(std::clamp<std::int64_t>(m - 1, 0, n - 1));
    canvas.draw_circle(centre(current), CampaignScreen::NODE_SIZE * 0.62f + 8.0f * std::sin(4.0f * t), PULSE);
  }

private:
  const CampaignScreen& _screen;
};
}  // namespace

CampaignScreen::CampaignScreen(ScreenContext& context) : KitScreen("CampaignScreen", context, kit_styles::CAMPAIGN) {
  // Needed for process() to run, which drives the animation, the first scroll and the unseen
  // story.
  set_process(true);
}

int CampaignScreen::node_count(std::int64_t max_stage) {
  // A player past the last defined stage still gets a node for the highest stage reached.
  return static_cast<int>(std::max<std::int64_t>(CampaignCatalog::TOTAL_DEFINED_STAGES, max_stage));
}

float CampaignScreen::map_height(int nodes) {
  // n nodes have n - 1 gaps between them. With this height the last node's centre lies exactly
  // MAP_PAD_TOP below the upper edge.
  return MAP_PAD_TOP + MAP_PAD_BOTTOM + static_cast<float>(nodes - 1) * NODE_SPACING;
}

eng::Vec2 CampaignScreen::node_centre(int index, float width, float height) {
  // The sine swings the road by up to 0.3 of the width around the middle. At a width of 720, node
  // 0 is at x 360, node 1 at about 518, and the centres stay between 144 and 576.
  const double i = index;
  return {static_cast<float>(width / 2.0 + std::sin(0.82 * i) * 0.3 * width),
          static_cast<float>(height - MAP_PAD_BOTTOM - NODE_SPACING * i)};
}

float CampaignScreen::first_scroll(std::int64_t max_stage, int nodes, eng::Vec2 vp) {
  const int index = static_cast<int>(std::clamp<std::int64_t>(max_stage - 1, 0, nodes - 1));
  const float y = node_centre(index, vp.x, map_height(nodes)).y;
  // Puts the current node 55% of the way down the screen: at a height of 1280, a node at y 5000
  // gives a scroll of 4296. Nodes near the top would give a negative value, which becomes 0.
  return std::trunc(std::max(0.0f, y - 0.55f * vp.y));
}

NodeState CampaignScreen::node_state(std::int64_t stage, std::int64_t max_stage) {
  if (stage < max_stage) return NodeState::CLEARED;
  return stage == max_stage ? NodeState::CURRENT : NodeState::LOCKED;
}

NodeLook CampaignScreen::node_look(const StageRecord& stage, NodeState state) {
  NodeLook look;
  // Set before the state is looked at, so a locked boss keeps its larger size although it shows
  // the lock instead of the crown.
  look.size = stage.is_boss() ? NODE_SIZE * BOSS_SCALE : NODE_SIZE;
  const std::string number = std::to_string(stage.stage);
  if (state == NodeState::LOCKED) {
    look.fill = LOCKED_FILL;
    look.text = "🔒\n" + number;
    look.font = stage.kind == StageKind::PUZZLE ? 22.0f : 18.0f;
  } else if (stage.is_boss()) {
    look.fill = BOSS_FILL;
    look.text = "👑\n" + number;
    look.font = 18.0f;
  } else if (stage.is_timed()) {
    look.fill = TIMED_FILL;
    look.text = "⏱\n" + number;
    look.font = 18.0f;
  } else {
    look.fill = PUZZLE_FILL;
    look.text = number;
    look.font = 22.0f;
  }
  // Comes after the fill is chosen, because the ordinary border is a lighter shade of that fill.
  if (state == NodeState::CURRENT) {
    look.border = 5.0f;
    look.border_color = CURRENT_BORDER;
  } else {
    look.border = 3.0f;
    look.border_color = look.fill.lightened(0.35f);
  }
  return look;
}

eng::Color CampaignScreen::story_accent(std::string_view story_id) { return chapter_story_accent(story_id); }

std::string CampaignScreen::popup_heading(const StageRecord& stage, const I18n& i18n) {
  const char* key = stage.is_boss() ? "stage_boss" : stage.is_timed() ? "stage_timed" : "stage_num";
  return format_text(i18n.t(key), {stage.stage});
}

std::vector<std::string> CampaignScreen::popup_lines(const StageRecord& stage, int stars, const I18n& i18n) {
  std::vector<std::string> lines;
  if (stage.is_timed()) {
    lines.push_back(format_text(i18n.t("camp_info_time"), {static_cast<std::int64_t>(stage.time_limit)}));
  } else {
    lines.push_back(format_text(i18n.t("camp_info_moves"), {stage.moves_limit}));
  }
  if (stage.is_boss()) {
    lines.push_back(format_text("👑 %s — ❤\uFE0F %d HP", {stage.enemy_name, stage.boss_hp}));
    lines.push_back(format_text(i18n.t("boss_tier_line"), {stage.boss_power, stage.boss_tier}));
    lines.push_back(i18n.t("boss_desc_active"));
  }
  if (!stage.gem_goals.empty()) {
    std::string line = i18n.t("camp_info_collect");
    for (std::size_t g = 0; g < stage.gem_goals.size(); ++g) {
      const GemGoal& goal = stage.gem_goals[g];
      line += g == 0 ? " " : "   ";
      // The double remainder keeps the icon index within 0 to 5 for negative colours too: -1 gives
      // 5, and 7 gives 1.
      line += format_text("%s ×%d", {CampaignCatalog::GEM_ICONS[static_cast<std::size_t>(((goal.color % 6) + 6) % 6)],
                                     goal.count});
    }
    lines.push_back(line);
  }
  if (stage.treasure_count > 0) lines.push_back(format_text(i18n.t("goal_treasure"), {stage.treasure_count}));
  const std::array<std::pair<const char*, std::int64_t>, 4> obstacles = {{{"obs_ice", stage.ice_count},
                                                                          {"obs_crate", stage.crate_count},
                                                                          {"obs_stone", stage.stone_count},
                                                                          {"obs_slime", stage.slime_count}}};
  std::string parts;
  for (const auto& [key, count] : obstacles) {
    // Obstacles that the stage lacks are left out; if none remain, parts stays empty and the whole
    // line is dropped below.
    if (count <= 0) continue;
    if (!parts.empty()) parts += "  ";
    parts += format_text(i18n.t(key), {count});
  }
  if (!parts.empty()) {
    // The same counts get a different heading when clearing them is part of the goal.
    lines.push_back(i18n.t(stage.clear_obstacles ? "camp_info_clear_all" : "camp_info_obstacles") + " " + parts);
  }
  if (!stage.portal_pairs.empty()) lines.push_back(i18n.t("biome_portals"));
  // The gold is shown even when it is zero, while gems and a hero are added only if the stage
  // gives them.
  std::string reward = format_text(i18n.t("camp_info_reward"), {stage.gold});
  if (stage.gems > 0) reward += format_text("  💎 %d", {stage.gems});
  if (!stage.unlock_hero.empty()) reward += format_text("  🦸 %s", {hero_caps(stage.unlock_hero, i18n)});
  lines.push_back(reward);
  if (stars > 0) lines.push_back(i18n.t("camp_info_best") + " " + repeat("⭐", stars));
  return lines;
}

void CampaignScreen::build() {
  // These three values are taken once and fix the whole map, including which presses count as
  // locked. They must be set before _build_map() uses them.
  _max_stage = context().progress.campaign_max_stage();
  _nodes = node_count(_max_stage);
  _map_height = map_height(_nodes);
  add_background(BACKGROUND);
  _scroll = create_child<eng::ScrollList>("MapScroll");
  // The map fills the whole screen. The bar, the legend and the modal layer are added after it, so
  // they come later in child order.
  _scroll->set_rect({{0, 0}, vp()});
  _build_map();

  TopBar& bar = add_top_bar(t("campaign_title"));
  const float chest_x = bar.bar().get_size().x - TopBar::MARGIN - CHEST_SIZE.x;
  _chest = kit().button(bar.bar(), "StarChestButton", "", {{chest_x, (TopBar::HEIGHT - CHEST_SIZE.y) / 2}, CHEST_SIZE},
                        CHEST_FILL, 17.0f);
  // Tells the bar where the chest button begins, so that the title is fitted into the space to its
  // left.
  bar.fit_title(chest_x);
  _chest->pressed.connect(*this, [this] { press_star_chest(); });
  _refresh_chest();
  eng::Panel* strip = kit().panel(*this, {0, TopBar::HEIGHT}, {vp().x, 40}, eng::Color{0.05f, 0.07f, 0.14f, 0.82f},
                                  "LegendStrip");
  // The strip lies over the map, so it ignores the mouse and lets presses and drags through.
  strip->set_mouse_filter(eng::MouseFilter::IGNORE);
  eng::Label* legend = kit().label(*strip, t("camp_legend"), 16.0f, eng::Color::WHITE, {}, "Legend");
  legend->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  legend->set_rect({{0, 0}, {vp().x, 40}});
  add_modal_layer();
}

void CampaignScreen::_build_map() {
  auto* map = _scroll->get_content().add_child(std::make_unique<MapPainting>(*this));
  // This minimum size gives the scroll list its range and the painting its width and height.
  map->set_custom_minimum_size({vp().x, _map_height});
  for (int i = 0; i < _nodes; ++i) _build_node(*map, i);
  _build_banners(*map);
}

void CampaignScreen::_build_node(eng::Control& map, int index) {
  const std::int64_t n = index + 1;
  // No name lookup is passed, because the node needs just the stage's kind and hero id. The popup
  // passes one, since its lines name the enemy.
  const StageRecord stage = CampaignCatalog::get_stage(n);
  const NodeState state = node_state(n, _max_stage);
  const NodeLook look = node_look(stage, state);
  const eng::Vec2 c = node_centre(index, vp().x, _map_height);
  const float radius = std::trunc(look.size / 2.0f);

  auto* holder = map.create_child<eng::Control>("Node_" + std::to_string(n));
  holder->set_mouse_filter(eng::MouseFilter::PASS);
  // The extra 30 below the disc holds the label, which is 28 high.
  holder->set_rect({{c.x - look.size / 2, c.y - look.size / 2}, {look.size, look.size + 30}});
  eng::Button* button = kit().button(*holder, "StageNode_" + std::to_string(n), look.text, {{0, 0}, {look.size, look.size}},
                                     look.fill, look.font);
  // Replaces the kit's own look for the three states with discs. The radius is half the size, so
  // the button appears round.
  button->set_style(eng::ButtonState::NORMAL, disc_box(look.fill, radius, look.border, look.border_color));
  button->set_style(eng::ButtonState::HOVER, disc_box(look.fill.lightened(0.14f), radius, look.border, look.border_color));
  button->set_style(eng::ButtonState::PRESSED, disc_box(look.fill.darkened(0.18f), radius, look.border, look.border_color));
  // A locked node stays pressable so that it can answer with a toast. The stage number is captured
  // by value, as the loop has moved on by then.
  button->pressed.connect(*this, [this, n] {
    click();
    if (n > _max_stage) {
      show_toast("🔒 " + t("locked"), LOCKED_TOAST);
      return;
    }
    open_stage_popup(n);
  });

  eng::Label* label = nullptr;
  if (state == NodeState::CLEARED) {
    // The clamp keeps both repeat counts between 0 and 3, so the row is three symbols long: 2
    // stars give two full and one hollow.
    const int stars = std::clamp(context().progress.stage_stars(n), 0, 3);
    label = kit().label(*holder, repeat("⭐", stars) + repeat("☆", 3 - stars), 17.0f, STAR_COLOR, {}, "Stars");
  } else if (!stage.unlock_hero.empty()) {
    // The hero is announced only until the stage is cleared; after that the stars take its place.
    label = kit().label(*holder, "🦸 " + hero_caps(stage.unlock_hero, context().i18n), 15.0f, HERO_LABEL, {}, "HeroPrize");
  }
  if (label) {
    label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    // Reaches 60 past the disc on both sides, so the text stays centred under it and has room to
    // be wider.
    label->set_rect({{-60, look.size}, {look.size + 120, 28}});
  }
}

void CampaignScreen::_build_banners(eng::Control& map) {
  for (const ChapterRow& chapter : CampaignCatalog::CHAPTERS) {
    // The map has no node to hang this banner on.
    if (chapter.start > _nodes) continue;
    const int c = chapter.index + 1;
    const eng::Vec2 first = node_centre(chapter.start - 1, vp().x, _map_height);
    const eng::Color road = paint_color(chapter.road_col);
    const std::string name = t(chapter.name_key);
    // A chapter whose first stage has been reached gets a button that replays its story; a later
    // one gets a plate that ignores the mouse.
    if (_max_stage >= chapter.start) {
      eng::Button* banner = kit().button(map, format_text("ChapterBannerBtn_%d", {c}), "📖 " + name,
                                         {{(vp().x - 470) / 2, first.y + 62}, {470, 46}}, road.darkened(0.42f), 17.0f);
      // Copied into a string that the callback owns, because open_chapter_story() takes a
      // std::string.
      const std::string story(BANNER_STORIES[static_cast<std::size_t>(chapter.index)]);
      banner->pressed.connect(*this, [this, story] { open_chapter_story(story); });
    } else {
      eng::Panel* plate = kit().panel(map, {(vp().x - 460) / 2, first.y + 62}, {460, 44}, road.darkened(0.55f),
                                      format_text("ChapterPlate_%d", {c}));
      plate->set_mouse_filter(eng::MouseFilter::IGNORE);
      eng::Label* label = kit().label(*plate, "🔒 " + name, 17.0f, eng::Color::WHITE.with_alpha(0.72f));
      label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
      label->set_rect({{0, 0}, {460, 44}});
    }
  }
}

void CampaignScreen::process(double dt) {
  _time += dt;
  ++_frames;
  // Waits for the first frame, when build() has finished and the map, its scroll list and the
  // modal layer exist.
  if (_frames == 1) {
    _scroll->set_v_scroll(first_scroll(_max_stage, _nodes, vp()));
    const std::string story = context().progress.latest_unseen_chapter_story();
    if (!story.empty()) {
      // Marked before opening, so a story without slides, which returns early, is not offered
      // again on the next visit.
      context().progress.mark_chapter_story_seen(story);
      open_chapter_story(story);
    }
  }
}

void CampaignScreen::open_stage_popup(std::int64_t n) {
  ModalLayer& layer = *modal_layer();
  // An open modal blocks the popup, so a second press cannot stack another one. A story does the
  // opposite and clears the layer.
  if (layer.has_modal()) return;
  const TextLookupOf<I18n> names(context().i18n);
  const StageRecord stage = CampaignCatalog::get_stage(n, &names);
  auto* popup = layer.open(std::make_unique<eng::Control>("StagePopup"));
  if (!popup) return;
  popup->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  auto* dim = popup->create_child<ModalDim>(0.7f);
  dim->pressed_down.connect(*this, [this] { close_modal(); });
  const eng::Vec2 size{540, 600};
  eng::Panel* card = kit().panel(*popup, {(vp().x - size.x) / 2, vp().y * 0.19f}, size, {}, "StageCard");
  card->set_clip_contents(true);
  // Boss is tested before timed, as in popup_heading(), so the colour and the wording agree for a
  // stage that is both.
  const int kind = stage.is_boss() ? 2 : stage.is_timed() ? 1 : 0;
  eng::Label* heading = kit().label(*card, popup_heading(stage, context().i18n), 30.0f,
                                    HEADING_COLORS[static_cast<std::size_t>(kind)], {}, "StageHeading");
  heading->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  heading->set_rect({{20, 18}, {500, 46}});
  std::string body;
  for (const std::string& line : popup_lines(stage, context().progress.stage_stars(n), context().i18n)) {
    if (!body.empty()) body += "\n";
    body += line;
  }
  eng::Label* lines = kit().label(*card, body, 20.0f, eng::Color::WHITE, {}, "StageInfo");
  lines->set_wrap(eng::TextWrap::WORDS);
  // On the card of 540 by 600 the text ends at 421, the boosters fill 430 to 470, and the buttons
  // 500 to 572.
  lines->set_rect({{24, 76}, {492, 345}});
  const GameManager& p = context().progress;
  eng::Label* boosters =
      kit().label(*card,
                  format_text("Бустеры: 🔨 ×%d   🔀 ×%d   ➕ ×%d",
                              {p.booster_count("hammer"), p.booster_count("shuffle"), p.booster_count("extra")}),
                  18.0f, BOOSTER_LINE, {}, "BoosterLine");
  boosters->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  boosters->set_rect({{20, 430}, {500, 40}});
  eng::Button* play = kit().button(*card, "StagePlayButton", t("stage_start"), {{30, 500}, {290, 72}}, PLAY_COLOR, 26.0f);
  play->pressed.connect(*this, [this, n] {
    click();
    context().progress.start_campaign_battle(n);
  });
  eng::Button* close = kit().button(*card, "StageCloseButton", t("close"), {{350, 500}, {160, 72}}, CLOSE_COLOR);
  close->pressed.connect(*this, [this] { close_modal(); });
  pop_in(*card, 0.6f, 0.2);
}

void CampaignScreen::open_chapter_story(const std::string& story_id) {
  ModalLayer& layer = *modal_layer();
  // Runs before the slides are looked up, so an unknown story still closes whatever was open.
  layer.clear();
  std::vector<std::string> slides = chapter_story_slides(story_id, context().i18n);
  if (slides.empty()) return;
  StoryDialogueModal* story =
      layer.open(std::make_unique<StoryDialogueModal>(context().i18n, context().audio, context().looks));
  if (!story) return;
  // Connected before setup() starts the story, so that its end cannot be missed.
  story->finished.connect(*this, [this] { close_modal(); });
  story->setup(vp(), t("onb_speaker"), t("ch_title_" + story_id), "ray", story_accent(story_id), std::move(slides));
}

void CampaignScreen::press_star_chest() {
  GameManager& p = context().progress;
  // Read before the claim so that a refusal can show what is missing: with 30 needed and 24 held,
  // the toast says 6.
  const StarChestProgress before = p.star_chest_progress();
  if (!p.claim_star_chest()) {
    click();
    show_toast(format_text("Нужно ещё ⭐ %d", {before.needed - before.current}), CHEST_SHORT);
    return;
  }
  context().audio.play_sfx("reward");
  // The amounts are fixed text and are not read from the claim, so a change to the prize has to be
  // repeated here.
  show_toast("+160 💰  +8 💎  +🔨🔀  +🎁", CHEST_PRIZE);
  // Follows the claim so that the button shows the new count and drops its ready colour if another
  // chest is not yet due.
  _refresh_chest();
}

void CampaignScreen::_refresh_chest() {
  const StarChestProgress chest = context().progress.star_chest_progress();
  if (chest.ready) {
    _chest->set_text(t("star_chest_ready"));
    kit().style_button(*_chest, CHEST_READY, 17.0f);
  } else {
    _chest->set_text(format_text(t("star_chest"), {chest.current, chest.needed}));
    kit().style_button(*_chest, CHEST_FILL, 17.0f);
  }
}

}  // namespace vx
