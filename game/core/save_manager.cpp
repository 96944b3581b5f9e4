// The save store: loading and merging, writing, the friend code, the reset and the sign-in token.
#include "game/core/save_manager.h"

#include "engine/core/log.h"
#include "engine/io/file_util.h"
#include "engine/io/json.h"
#include "engine/sys/random_bytes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vx {

namespace {

// Holds the player's record as one JSON object in memory and rewrites it whole to disk. load_game
// lays the file over fresh defaults; set_value, store_settings and reset_progress change the
// record and then go through save_game. Before writing, save_game makes the record an object
// again, moves a stray token into the secret store and renames an unusable file aside, and that
// order has to hold. _aside_pending carries the state of an unusable file from the load to the
// next write, and _session_token answers for the secret store once a token has been stored or
// erased in this run.
constexpr std::string_view TAG = "[SaveManager]";

using nlohmann::json;

// Whether text holds nothing but white space: such a file carries nothing worth keeping aside.
bool _is_blank(std::string_view text) {
  // Empty text never enters the loop and so counts as blank.
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

std::string _trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return std::string(s);
}

// Object fields merged key by key over their defaults.
constexpr std::array<std::string_view, 3> MERGED_OBJECTS = {"settings", "boosters", "quests_progress"};

}  // namespace

// Members are initialised in declaration order, _folder before _storage, so the emptiness test
// must read _folder: data_folder has already been moved from.
SaveManager::SaveManager(std::filesystem::path data_folder, eng::SecretStore& secrets, OnlinePvPApi* online)
    : data(_default_data()),
      _folder(std::move(data_folder)),
      _storage(_folder.empty() ? SaveStorage::MEMORY : SaveStorage::FILE),
      _secrets(&secrets),
      _online(online) {}

SaveManager::SaveManager(SaveStorage storage, eng::SecretStore& secrets)
    : data(_default_data()), _storage(storage), _secrets(&secrets) {}

json SaveManager::_default_settings() {
  return {{"music", true}, {"sound", true}, {"vibration", true}, {"language", "ru"}, {"graphics", "high"}};
}

// A key added here also reaches existing saves, because _merge_defaults starts from this record. A
// new field inside a nested object reaches them only if that object is listed in MERGED_OBJECTS.
// "friend_code" stays empty here, and callers that adopt the defaults in a load or reset fill it.
json SaveManager::_default_data() {
  return {
      {"version", SAVE_VERSION},
      {"player_level", 1},
      {"player_xp", 0},
      {"gold", 250},
      {"gems", 25},
      {"trophies", 0},
      {"arena_win_streak", 0},
      {"league_last_claim_week", -1},
      {"tournament_active", false},
      {"tournament_round", 0},
      {"tournament_hp_ratio", 1.0},
      {"tournament_last_free_day", -1},
      {"selected_hero", "ray"},
      {"selected_arena", "crystal_valley"},
      {"arena_difficulty", 0},
      {"campaign_max_stage", 1},
      {"stage_stars", json::object()},
      {"star_chest_claimed_tier", 0},
      {"boosters", {{"hammer", 2}, {"shuffle", 2}, {"extra", 1}, {"rocket", 1}, {"bomb", 1}, {"storm", 1}}},
      {"quests_progress",
       {{"gems_matched", 0}, {"specials_used", 0}, {"campaign_wins", 0}, {"abilities_used", 0}, {"arena_wins", 0}}},
      {"quests_claimed", json::object()},
      {"wheel_last_free_day", -1},
      {"unlocked_heroes", json::array({"ray"})},
      {"hero_levels", {{"ray", 1}}},
      {"hero_xp", {{"ray", 0}}},
      {"unlocked_cosmetics", json::array({"skin_ray_default", "emote_gg", "emote_fire", "avatar_flame", "fx_classic"})},
      {"equipped_skins", {{"ray", "skin_ray_default"}}},
      {"equipped_avatar", "avatar_flame"},
      {"equipped_effect", "fx_classic"},
      {"chests", json::array()},
      {"tutorial_done", false},
      {"tutorial_v2_done", false},
      {"onboarding_bonus_claimed", false},
      {"seen_hero_stories", json::array()},
      {"seen_chapter_stories", json::array()},
      {"daily_day", 0},
      {"daily_last_claim_day", -1},
      {"shop_free_gems_last_ts", 0},
      {"battle_free_gold_last_ts", 0},
      {std::string(TOKEN_KEY), ""},
      {"friend_code", ""},
      {"vk_profile", json::object()},
      {"local_friends", json::array()},
      {"friend_requests", json::array()},
      {"battle_invites", json::array()},
      {"settings", _default_settings()},
  };
}

json SaveManager::_merge_defaults(const json& loaded) {
  json merged = _default_data();
  if (!loaded.is_object()) return merged;
  for (const auto& [key, value] : loaded.items()) {
    // Listed objects merge field by field: a loaded "boosters" of {"hammer": 5} gives hammer 5 and
    // leaves shuffle at its default 2. A listed key whose loaded value is no object takes the last
    // branch and replaces the default, so readers of "settings" must still check its type.
    const bool is_merged_object =
        value.is_object() && std::find(MERGED_OBJECTS.begin(), MERGED_OBJECTS.end(), key) != MERGED_OBJECTS.end();
    if (is_merged_object) {
      json& target = merged[key];
      for (const auto& [field, field_value] : value.items()) target[field] = field_value;
    } else if (key == "unlocked_cosmetics" && value.is_array()) {
      // The defaults come first and can never be lost; repeats are dropped.
      json& list = merged[key];
      // Each item is checked against the growing list, so repeats within the loaded array go too.
      // Loading ["emote_gg", "skin_x", "skin_x"] over the five defaults gives six entries.
      for (const auto& item : value)
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    } else {
      // Everything else is replaced whole by the loaded value, and keys unknown to the defaults
      // are carried along.
      merged[key] = value;
    }
  }
  return merged;
}

std::string SaveManager::_generate_friend_code() {
  std::array<std::uint8_t, FRIEND_CODE_LENGTH> bytes{};
  if (!eng::random_bytes(bytes.data(), bytes.size())) eng::log_error(TAG, "no random source for the friend code");
  std::string code(FRIEND_CODE_PREFIX);
  // 256 is a multiple of the alphabet's 32, so the low five bits pick every character equally often.
  static_assert(256 % FRIEND_CODE_ALPHABET.size() == 0);
  // Byte 200 gives 200 % 32 = 8, which picks 'J', as the alphabet has no 'I'.
  for (const std::uint8_t b : bytes) code += FRIEND_CODE_ALPHABET[b % FRIEND_CODE_ALPHABET.size()];
  return code;
}

void SaveManager::load_game() {
  // The branches only note that a write is due, so one save_game at the end covers a new friend
  // code and a moved token together.
  bool write_now = false;
  // Temporaries that an interrupted write left behind; the data folder is this copy's alone.
  if (_storage == SaveStorage::FILE) (void)eng::remove_leftover_temporaries(_folder, SAVE_FILE_NAME);
  const eng::OwnFile file = _storage == SaveStorage::MEMORY ? eng::OwnFile{} : eng::read_own_file(save_path());
  const std::optional<std::string> text =
      file.status == eng::OwnFileStatus::READ ? std::optional<std::string>(file.text) : std::nullopt;
  if (file.status == eng::OwnFileStatus::MISSING) {
    data = _default_data();
    data["friend_code"] = _generate_friend_code();
    write_now = true;
  } else if (!text) {
    // Unreadable, or no regular file (a folder, a link, a pipe): the player starts afresh, and what
    // stands there is kept aside rather than overwritten.
    eng::log_warning(TAG, "the save file cannot be read; starting from the defaults");
    data = _default_data();
    data["friend_code"] = _generate_friend_code();
    // Raised before the call, since _set_aside does nothing while the flag is down. If the rename
    // fails the flag stays up and the next save_game tries again.
    _aside_pending = true;
    (void)_set_aside();
  } else if (const auto parsed = eng::parse_json(*text); !parsed || !parsed->is_object()) {
    // A blank file is simply overwritten by the save at the end of the load.
    if (!_is_blank(*text)) {
      eng::log_warning(TAG, "the save file is damaged; it is kept aside and the defaults are used");
      // The rename itself is left to that save_game, which refuses to write until it has
      // succeeded.
      _aside_pending = true;
    }
    data = _default_data();
    data["friend_code"] = _generate_friend_code();
    write_now = true;
  } else {
    data = _merge_defaults(*parsed);
    // A code that is missing, not a text or only white space is replaced by a new one, which is
    // written at once so that it stays the same on the next start.
    if (_trim(eng::json_string(data, "friend_code", "")).empty()) {
      data["friend_code"] = _generate_friend_code();
      write_now = true;
    }
  }

  // A token that an older build left in the file moves into the secret store.
  const eng::Json* entry = eng::json_find(data, TOKEN_KEY);
  // The type is tested before get_ref, which throws when the entry is not a string. Anything but
  // an empty text forces a write, so the file on disk loses the entry as well.
  if (!entry || !entry->is_string() || !entry->get_ref<const std::string&>().empty()) {
    _scrub_token();
    write_now = true;
  }
  if (write_now) (void)save_game();
}

json SaveManager::get_value(std::string_view key, const json& fallback) const {
  if (key == TOKEN_KEY) {
    // The value known in this run wins over the secret store. After a sign-out it holds "", so the
    // store is not asked again and the caller gets the fallback.
    std::optional<std::string> token = _session_token;
    if (!token) token = _secrets->get(TOKEN_KEY);
    if (!token || token->empty()) return fallback;
    return *token;
  }
  const eng::Json* value = eng::json_find(data, key);
  return value ? *value : fallback;
}

bool SaveManager::set_value(std::string_view key, json value) {
  _ensure_record();
  if (key == TOKEN_KEY) {
    // Any value that is not a text, null included, becomes an empty token and so erases the stored
    // one.
    _store_token(value.is_string() ? value.get<std::string>() : std::string());
    data[std::string(TOKEN_KEY)] = "";
  } else {
    data[std::string(key)] = std::move(value);
  }
  return save_game();
}

bool SaveManager::save_game() {
  _ensure_record();
  _scrub_token();
  // A memory store counts each save as a success, so listeners of `saved` work the same without a
  // file.
  if (_storage == SaveStorage::MEMORY) {
    saved.emit();
    return true;
  }
  // The write would replace the only copy of the unusable file, so it waits until the rename
  // succeeds. The change stays in data meanwhile.
  if (_aside_pending && !_set_aside()) {
    eng::log_error(TAG, "the damaged save file could not be kept aside; not writing over it");
    return false;
  }
  if (!eng::write_file_atomic(save_path(), eng::dump_json(data))) {
    // Once until a write succeeds again: a folder the game may only read fails every change alike.
    if (!_write_failing) eng::log_error(TAG, "the save file could not be written; the previous file is kept");
    // Three failures in a row log one line; a success lowers the flag, so a later failure is
    // logged again.
    _write_failing = true;
    return false;
  }
  _write_failing = false;
  saved.emit();
  return true;
}

bool SaveManager::low_graphics() const {
  const eng::Json* settings = eng::json_find(data, "settings");
  return settings && eng::json_string(*settings, "graphics", "high") == "low";
}

void SaveManager::reset_progress() {
  const eng::Json* settings = eng::json_find(data, "settings");
  // Copied out before data is replaced, because settings points into the old record.
  const std::string language = settings ? eng::json_string(*settings, "language", "ru") : std::string("ru");
  data = _default_data();
  data["settings"]["language"] = language;
  data["friend_code"] = _generate_friend_code();
  _store_token("");
  (void)save_game();
  // Runs whether or not the write succeeded, and after the record and the token have been reset,
  // so the cloud sync finds the new state in place.
  if (_online)
    if (CloudSyncApi* cloud = _online->cloud()) cloud->on_local_reset();
}

json SaveManager::read_settings() const {
  const eng::Json* settings = eng::json_find(data, "settings");
  return settings ? *settings : json();
}

void SaveManager::store_settings(json settings) { (void)set_value("settings", std::move(settings)); }

// data is public and may be assigned anything, while the keyed access in set_value and
// _scrub_token needs an object.
void SaveManager::_ensure_record() {
  if (data.is_object()) return;
  eng::log_error(TAG, "the save record was replaced by a non-record; the defaults take its place");
  data = _default_data();
  data["friend_code"] = _generate_friend_code();
}

void SaveManager::_scrub_token() {
  if (!data.is_object()) return;
  // operator[] adds a null entry when the key is absent; the last line then turns it into "".
  json& entry = data[std::string(TOKEN_KEY)];
  if (entry.is_string() && entry.get_ref<const std::string&>().empty()) return;
  // Only a text is moved to the secret store; an entry of another type is just blanked and leaves
  // the stored token alone.
  if (entry.is_string()) _store_token(entry.get<std::string>());
  entry = "";
}

void SaveManager::_store_token(const std::string& token) {
  const bool ok = token.empty() ? _secrets->erase(TOKEN_KEY) : _secrets->set(TOKEN_KEY, token);
  // Kept in memory either way, so the run goes on signed in; only the store's failure is logged, never the token.
  if (!ok) eng::log_warning(TAG, "the secret store refused the sign-in token; it is kept for this run only");
  // An empty token is remembered too: "" means known to be absent, while an unset optional sends
  // get_value to the store.
  _session_token = token;
}

bool SaveManager::_set_aside() {
  if (!_aside_pending) return true;
  const std::filesystem::path path = save_path();
  // With no file at the path there is nothing to preserve, so writing may go on.
  if (!eng::path_exists(path)) {
    _aside_pending = false;
    return true;
  }
  const std::string stem = "vornix_save.corrupt_" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::filesystem::path aside = _folder / (stem + ".json");
  // Two files set aside in the same second need different names, since a POSIX rename replaces an
  // existing target. For the time 1000 the names run corrupt_1000, corrupt_1000_2, corrupt_1000_3.
  for (int n = 2; eng::path_exists(aside); ++n) aside = _folder / (stem + "_" + std::to_string(n) + ".json");
  // On failure the flag stays raised, which keeps save_game from writing.
  if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
  _aside_pending = false;
  return true;
}

}  // namespace vx
