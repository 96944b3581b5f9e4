// A text service for the catalogue tests: a few keys, a language that the test sets.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/progress/text_lookup.h"

namespace vx {

class FakeText final : public TextLookup {
 public:
  explicit FakeText(std::string lang, std::map<std::string, std::string, std::less<>> texts = {})
      : _lang(std::move(lang)), _texts(std::move(texts)) {}

  void set_lang(std::string lang) { _lang = std::move(lang); }

  std::string t(std::string_view key) const override {
    const auto it = _texts.find(key);
    return it == _texts.end() ? std::string(key) : it->second;
  }
  bool has_key(std::string_view key) const override { return _texts.find(key) != _texts.end(); }
  std::string current_lang() const override { return _lang; }

 private:
  std::string _lang;
  std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace vx
