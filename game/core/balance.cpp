// The tuning table's one lookup that needs the text tables.
#include "game/core/balance.h"

#include "game/core/i18n.h"

namespace vx {

std::string Balance::get_combo_label(const I18n& i18n, int step, int match_count) {
  return i18n.t(combo_label_key(step, match_count));
}

}  // namespace vx
