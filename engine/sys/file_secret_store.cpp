// Secrets in an owner-only JSON file.
#include "engine/sys/file_secret_store.h"

#include "engine/core/log.h"
#include "engine/io/data_dir.h"
#include "engine/io/file_util.h"
#include "engine/io/json.h"


namespace eng {

FileSecretStore::FileSecretStore(std::filesystem::path folder) : _folder(std::move(folder)) {
  (void)make_private_folder(_folder);
  (void)remove_leftover_temporaries(_folder, FILE_NAME);
}

std::optional<FileSecretStore::Values> FileSecretStore::_read() const {
  // A link or a pipe planted in place of the file must neither be read (or later trusted) nor hang us.
  const OwnFile file = read_own_file(file_path(), true);
  if (file.status == OwnFileStatus::MISSING) return Values{};
  if (file.status != OwnFileStatus::READ) {
    log_warning("[SecretStore.File]", "the secret file cannot be opened");
    return std::nullopt;
  }
  if (!file.owned) {
    log_warning("[SecretStore.File]", "the secret file is not an own regular file; ignored");
    return std::nullopt;
  }
  const auto parsed = parse_json(file.text);
  if (!parsed || !parsed->is_object()) {
    log_warning("[SecretStore.File]", "the secret file is damaged; starting empty");
    return Values{};
  }
  Values values;
  for (const auto& [k, v] : parsed->items())
    if (v.is_string()) values.emplace(k, v.get<std::string>());
  return values;
}

bool FileSecretStore::_write(const Values& values) const {
  if (!make_private_folder(_folder)) return false;
  Json out = Json::object();
  for (const auto& [k, v] : values) out[k] = v;
  return write_file_atomic(file_path(), dump_json(out), FileAccess::OWNER_ONLY);
}

std::optional<std::string> FileSecretStore::get(std::string_view key) {
  const auto values = _read();
  if (!values) return std::nullopt;
  const auto it = values->find(key);
  if (it == values->end()) return std::nullopt;
  return it->second;
}

bool FileSecretStore::set(std::string_view key, std::string_view value) {
  auto values = _read();
  // A file that cannot be trusted is not overwritten blindly: the caller learns of the failure.
  if (!values) return false;
  values->insert_or_assign(std::string(key), std::string(value));
  return _write(*values);
}

bool FileSecretStore::erase(std::string_view key) {
  auto values = _read();
  if (!values) return false;
  const auto it = values->find(key);
  if (it == values->end()) return true;
  values->erase(it);
  return _write(*values);
}

}  // namespace eng
