// The little the catalogues ask of the text service: a text by key, whether a key exists, the language.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Catalogue lookups take a `const TextLookup*`; a null pointer stands for a game without a text service,
// which gets the built-in fallback names and the Russian boss titles.
class TextLookup {
 public:
  virtual ~TextLookup() = default;

  virtual std::string t(std::string_view key) const = 0;
  virtual bool has_key(std::string_view key) const = 0;
  virtual std::string current_lang() const = 0;
};

// Lets any text service with those three calls (the game's I18n among them) stand behind a lookup.
// It holds a reference: keep the service alive while the adapter is in use.
template <class Text>
class TextLookupOf final : public TextLookup {
 public:
  explicit TextLookupOf(const Text& text) : _text(text) {}

  std::string t(std::string_view key) const override { return _text.t(key); }
  bool has_key(std::string_view key) const override { return _text.has_key(key); }
  std::string current_lang() const override { return _text.current_lang(); }

 private:
  const Text& _text;
};

}  // namespace vx
