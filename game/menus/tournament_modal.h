// TournamentModal: the card of the knockout tournament (three duels in a row against the computer
// player, hit points carried between rounds, a daily free entry or 100 gold). It keeps no state: its
// static open_in builds the card on the caller's modal layer from the tournament's state of the moment.
#pragma once

#include "engine/ui/panel.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_context.h"

#include <string>

namespace vx {

class TournamentModal {
public:
  static constexpr float CARD_HEIGHT = 610.0f;

  TournamentModal() = delete;

  // The card on args.layer ("TournamentCard"); its play button is "TournamentPlayButton" and its close
  // button "TournamentCloseButton".
  static eng::Panel* open_in(const OpenIn& args, ScreenContext& context);

  // The round whose ladder row is highlighted: the running round, else 0 (none).
  [[nodiscard]] static int highlighted_round(const GameManager& progress);
  // The play button's text: continue at the running round, the free entry, or the paid one.
  [[nodiscard]] static std::string play_text(const GameManager& progress, const I18n& i18n);
};

}  // namespace vx
