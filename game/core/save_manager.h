// The save store: the one record of everything the player owns and has done, with the device's
// settings and social data, kept in "vornix_save.json" in the data folder.
//
// The record is rewritten whole after every change, always through a temporary file that is renamed
// over the old one, and `saved` follows only a write that really succeeded. A file that cannot be
// read or parsed is first renamed aside ("vornix_save.corrupt_<unix time>.json"), so a damaged save
// is never overwritten. The sign-in token never reaches the file: it lives in the secret store.
#pragma once

#include "engine/core/signal.h"
#include "engine/sys/secret_store.h"
#include "game/core/online_services.h"
#include "game/core/settings_access.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Where the record lives: the save file, or memory alone (tools and simulations, which must never
// touch a player's file). A memory store loads the defaults and keeps every write in memory.
enum class SaveStorage { FILE, MEMORY };

class SaveManager final : public SettingsAccess {
 public:
  static constexpr int SAVE_VERSION = 4;
  static constexpr std::string_view SAVE_FILE_NAME = "vornix_save.json";
  // The save key that stands for the sign-in token; its entry in the record is always "".
  static constexpr std::string_view TOKEN_KEY = "online_auth_token";
  static constexpr std::string_view FRIEND_CODE_PREFIX = "VX-";
  // Capital letters without I and O, digits 2 to 9: nothing that reads like another character.
  static constexpr std::string_view FRIEND_CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  static constexpr int FRIEND_CODE_LENGTH = 4;

  // After every successful write of the save file.
  eng::Signal<> saved;

  // online may be null, and set later: the online service starts after the save store. An empty
  // data_folder (none could be made) keeps the record in memory, as SaveStorage::MEMORY does.
  SaveManager(std::filesystem::path data_folder, eng::SecretStore& secrets, OnlinePvPApi* online = nullptr);
  // A store in memory only: no folder, no file.
  SaveManager(SaveStorage storage, eng::SecretStore& secrets);
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  void set_online(OnlinePvPApi* online) { _online = online; }

  // Loads the file and lays it over the defaults; runs once at start, before any other service reads.
  void load_game();

  // A copy of the value under key, or the fallback when the key is absent. The token key answers
  // the stored sign-in token.
  [[nodiscard]] nlohmann::json get_value(std::string_view key, const nlohmann::json& fallback = nullptr) const;
  // Puts value under key and writes the file at once. The answer is that of save_game; a failed write
  // keeps the change in memory, and the next write carries it.
  bool set_value(std::string_view key, nlohmann::json value);
  // Writes the whole record and emits `saved`; false (with one log line, and no signal) when the
  // write failed, in which case the old file is untouched.
  bool save_game();

  // True when the settings record's "graphics" is exactly "low".
  [[nodiscard]] bool low_graphics() const;
  // Replaces the record by the defaults keeping only the language, makes a new friend code, erases
  // the sign-in token, writes the file, then tells the cloud sync (when there is one).
  void reset_progress();

  // SettingsAccess: the settings record as held (possibly not an object), and storing a new one.
  [[nodiscard]] nlohmann::json read_settings() const override;
  void store_settings(nlohmann::json settings) override;

  [[nodiscard]] std::filesystem::path save_path() const { return _folder / std::string(SAVE_FILE_NAME); }

  // A fresh default record (46 keys, "friend_code" empty).
  [[nodiscard]] static nlohmann::json _default_data();
  [[nodiscard]] static nlohmann::json _default_settings();
  // The loaded record laid over a fresh default record; a non-object gives the defaults.
  [[nodiscard]] static nlohmann::json _merge_defaults(const nlohmann::json& loaded);
  // "VX-" and four characters of the alphabet, from the system's random bytes.
  [[nodiscard]] static std::string _generate_friend_code();

  // The live record. Writers may change it and then call save_game; cloud sync replaces it whole.
  // Hold no reference into it across a call that may replace it (reset_progress, a cloud pull).
  nlohmann::json data;

 private:
  // Makes data an object again if someone replaced it with anything else.
  void _ensure_record();
  // Moves a token that reached the record into the secret store; the entry becomes "".
  void _scrub_token();
  void _store_token(const std::string& token);
  // Renames the unusable save file aside; true when nothing is left to keep.
  [[nodiscard]] bool _set_aside();

  std::filesystem::path _folder;
  SaveStorage _storage = SaveStorage::FILE;
  eng::SecretStore* _secrets = nullptr;
  OnlinePvPApi* _online = nullptr;
  // The token as known in this run: "" known absent, nothing when the store has to be asked.
  std::optional<std::string> _session_token;
  // An unusable save file is still in place and must be renamed aside before the next write.
  bool _aside_pending = false;
  // The last write failed (and said so); the next failures are not logged again.
  bool _write_failing = false;
};

}  // namespace vx
