// A secret store that lives only as long as the program: for tests, and the last resort for a run.
#pragma once

#include "engine/sys/secret_store.h"

#include <map>

namespace eng {

class MemorySecretStore final : public SecretStore {
public:
  [[nodiscard]] std::optional<std::string> get(std::string_view key) override {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
  }
  [[nodiscard]] bool set(std::string_view key, std::string_view value) override {
    if (refuse_writes) return false;
    _values.insert_or_assign(std::string(key), std::string(value));
    return true;
  }
  [[nodiscard]] bool erase(std::string_view key) override {
    if (refuse_writes) return false;
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    return true;
  }

  // Tests set this to see how callers live with a store that refuses to change.
  bool refuse_writes = false;

private:
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace eng
