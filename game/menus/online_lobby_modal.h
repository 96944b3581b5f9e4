// OnlinePvPModal: the online lobby card. It searches for a random opponent (and cancels the search),
// makes a room for a friend and shows its code, joins a friend's room by code, and leads to the friends
// screen. It keeps no state: what it shows is the hub's state and room code, every press is a call into
// the hub, and the battle starts from the hub's match frame, not from here. With the server switched
// off for the build, the card shows a "coming soon" placeholder instead.
#pragma once

#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/core/scene_navigator.h"
#include "game/menus/kit/modal_card.h"
#include "game/online/online_pvp.h"

namespace vx {

struct LobbyServices {
  OnlinePvP& hub;
  I18n& i18n;
  AudioManager& audio;
  SceneNavigator& scenes;
};

class OnlinePvPModal {
 public:
  static constexpr float CARD_HEIGHT = 656.0f;
  static constexpr std::size_t CODE_MAX_LENGTH = 8;

  // Builds the card on the host's modal layer (dim 0.76 whose press closes) and answers it.
  static eng::Panel* open_in(const OpenIn& args, const LobbyServices& services);
};

}  // namespace vx
