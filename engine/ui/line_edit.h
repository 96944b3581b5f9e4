// LineEdit: one line of text that the player types into, with a caret.
//
// A press on it takes the keyboard focus (the viewport then asks the platform for text input: the
// on-screen keyboard on a phone, the IME on the desktop); a press anywhere else, or Enter, gives it
// back. Typed text arrives as UTF-8 text events, Cyrillic and emoji alike, and is inserted at the
// caret; control characters are dropped and the length is kept to a limit counted in code points.
// Backspace removes the code point before the caret; Left and Right move the caret by code points.
#pragma once

#include "engine/draw/style_box.h"
#include "engine/text/text_style.h"
#include "engine/ui/control.h"

#include <cstddef>
#include <string>

namespace eng {

class LineEdit : public Control {
public:
  static constexpr double CARET_BLINK_SECONDS = 0.5;

  Signal<const std::string&> text_changed;    // after every change by typing or erasing
  Signal<const std::string&> text_submitted;  // Enter

  explicit LineEdit(std::string name = {});

  // Sets the text (cut to the limit) and puts the caret at its end; announces nothing.
  void set_text(std::string text);
  void set_placeholder(std::string text) { _placeholder = std::move(text); }
  // 0 means no limit.
  void set_max_length(std::size_t code_points);
  void set_style(const StyleBox& normal, const StyleBox& focused) {
    _box = normal;
    _focused_box = focused;
  }
  void set_text_style(const TextStyle& style) { _text_style = style; }
  void set_placeholder_color(Color c) { _placeholder_color = c; }
  void set_editable(bool editable);

  const std::string& get_text() const { return _text; }
  const std::string& get_placeholder() const { return _placeholder; }
  std::size_t get_max_length() const { return _max_length; }
  // The caret as a byte offset into the text, always at the start of a code point.
  std::size_t get_caret() const { return _caret; }
  bool is_editing() const;
  bool is_editable() const { return _editable; }
  bool is_caret_visible() const { return _caret_on; }
  std::string_view get_type_name() const override { return "LineEdit"; }
  std::string get_shown_text() const override { return _text; }  // what was typed, not the placeholder
  bool is_disabled() const override { return !_editable; }

  // Typing as the player would, for scripts and tests: inserts at the caret.
  void insert_text(std::string_view text);
  void erase_before_caret();

  bool gui_input(const InputEvent& event, Vec2 local_position) override;
  [[nodiscard]] bool accepts_text_input() const override { return _editable; }

protected:
  void enter_tree() override;
  void exit_tree() override;
  void process(double dt) override;
  void draw(Canvas& canvas) override;

private:
  void _watch(const InputEvent& event);
  void _restart_blink();

  std::string _text;
  std::string _placeholder;
  std::size_t _max_length = 0;
  std::size_t _caret = 0;
  StyleBox _box;
  StyleBox _focused_box;
  TextStyle _text_style;
  Color _placeholder_color{1.0f, 1.0f, 1.0f, 0.45f};
  Connection _watching;
  double _blink = 0.0;
  bool _caret_on = true;
  bool _editable = true;
  float _padding = 12.0f;
};

}  // namespace eng
