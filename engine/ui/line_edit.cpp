// Typing, the caret and drawing of the line edit.
#include "engine/ui/line_edit.h"

#include "engine/draw/canvas.h"
#include "engine/text/font_chain.h"
#include "engine/text/utf8.h"
#include "engine/ui/viewport.h"

#include <algorithm>

namespace eng {

namespace {

// The longest prefix of `text` that holds at most `limit` code points (all of it for no limit).
std::size_t prefix_bytes(std::string_view text, std::size_t limit) {
  if (limit == 0) return text.size();
  std::size_t at = 0, points = 0;
  while (at < text.size() && points < limit) {
    // Advances by whole code points, so the cut never splits a multi-byte one: a two-byte letter
    // followed by "a", with a limit of 1, gives 2 bytes.
    at += static_cast<std::size_t>(utf8::decode(text, at).length);
    ++points;
  }
  return at;
}

// Start of the code point that ends at byte `at`.
std::size_t previous_start(std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  // Steps back over UTF-8 continuation bytes, which have the form 10xxxxxx, to the lead byte. With
  // "a" followed by a three-byte character and `at` = 4, it passes bytes 3 and 2 and stops at 1.
  std::size_t i = at - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) --i;
  return i;
}

// Typed text without control characters (newlines, tabs and the like have no place in one line).
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded d = utf8::decode(text, at);
    if (d.code_point >= 0x20 && d.code_point != 0x7F) out.append(text.substr(at, static_cast<std::size_t>(d.length)));
    at += static_cast<std::size_t>(d.length);
  }
  return out;
}

}  // namespace

LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
  _box.bg_color = {0.06f, 0.08f, 0.16f, 0.95f};
  _box.corner_radius = 10.0f;
  _box.border_width = 2.0f;
  _box.border_color = {0.55f, 0.7f, 0.95f, 0.3f};
  // Copied once the normal box is complete, so the two differ in border colour alone.
  _focused_box = _box;
  _focused_box.border_color = {1.0f, 0.84f, 0.3f, 0.9f};
  _text_style.size = 22.0f;
}

// Control characters are removed before the cut, so they use up none of the limit.
void LineEdit::set_text(std::string text) {
  text = printable(text);
  text.resize(prefix_bytes(text, _max_length));
  _text = std::move(text);
  _caret = _text.size();
}

void LineEdit::set_max_length(std::size_t code_points) {
  _max_length = code_points;
  _text.resize(prefix_bytes(_text, _max_length));
  // The cut may leave the caret past the end. The new end is a code point boundary, so the caret
  // stays a valid offset; text_changed is not emitted.
  _caret = std::min(_caret, _text.size());
}

void LineEdit::set_editable(bool editable) {
  // Cleared before the focus is released, so accepts_text_input() already answers false by then.
  _editable = editable;
  if (!editable)
    if (Viewport* vp = get_viewport()) vp->release_focus(this);
}

// The viewport holds the focus and no copy is kept here, so the answer follows when the focus
// moves to another control.
bool LineEdit::is_editing() const {
  const Viewport* vp = get_viewport();
  return vp && vp->get_focused() == this;
}

void LineEdit::insert_text(std::string_view typed) {
  if (!_editable) return;
  std::string add = printable(typed);
  if (_max_length > 0) {
    const std::size_t room = _max_length > utf8::count(_text) ? _max_length - utf8::count(_text) : 0;
    add.resize(prefix_bytes(add, room));
  }
  // Input that held nothing but control characters ends here, without a signal or a restarted
  // blink.
  if (add.empty()) return;
  _text.insert(_caret, add);
  // The caret counts bytes, so it moves by the byte length of the insertion and ends up right
  // after it.
  _caret += add.size();
  _restart_blink();
  text_changed.emit(_text);
}

void LineEdit::erase_before_caret() {
  if (!_editable || _caret == 0) return;
  const std::size_t from = previous_start(_text, _caret);
  _text.erase(from, _caret - from);
  _caret = from;
  _restart_blink();
  // Emitted last, so that a handler sees the text and the caret already in step.
  text_changed.emit(_text);
}

bool LineEdit::gui_input(const InputEvent& event, Vec2 local) {
  (void)local;
  if (const PointerEvent* p = as_pointer(event)) {
    if (p->phase == PointerPhase::PRESS && _editable) {
      if (Viewport* vp = get_viewport()) vp->grab_focus(this);
      // The caret goes to the end wherever the press landed; the local position is not used.
      _caret = _text.size();
      _restart_blink();
    }
    // Presses, moves and releases are accepted even when the edit is not editable; hovering is
    // not.
    return p->phase != PointerPhase::HOVER;
  }
  if (const auto* text = std::get_if<TextEvent>(&event)) {
    insert_text(text->text);
    return true;
  }
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    if (!key->pressed) return false;
    switch (key->key) {
      case Key::BACKSPACE: erase_before_caret(); return true;
      case Key::LEFT:
        _caret = previous_start(_text, _caret);
        _restart_blink();
        return true;
      case Key::RIGHT:
        // The bound check comes first because there is nothing to decode at the end of the text.
        // The step is the whole code point's length, which keeps the caret on a boundary.
        if (_caret < _text.size()) _caret += static_cast<std::size_t>(utf8::decode(_text, _caret).length);
        _restart_blink();
        return true;
      case Key::ENTER: {
        // The focus is given back before the signal, so a handler of text_submitted finds the edit
        // no longer editing and may grab the focus again without this line undoing it.
        if (Viewport* vp = get_viewport()) vp->release_focus(this);
        // A copy, so a handler that clears or replaces the text through set_text() does not change
        // the string it was handed.
        const std::string submitted = _text;
        text_submitted.emit(submitted);
        return true;
      }
      default: return false;  // Escape and the rest go on to the back key
    }
  }
  return false;
}

void LineEdit::enter_tree() {
  if (Viewport* vp = get_viewport())
    _watching = vp->pre_gui_input.connect(*this, [this](const InputEvent& e) { _watch(e); });
}

void LineEdit::exit_tree() {
  _watching.disconnect();
  if (Viewport* vp = get_viewport()) vp->release_focus(this);
}

// Gives the focus up on a press outside the box, which this control's own gui_input() is not there
// to handle. A press inside is left to gui_input(). If the edit or an ancestor has been hidden
// while focused, a press at any point releases the focus.
void LineEdit::_watch(const InputEvent& event) {
  const PointerEvent* p = as_pointer(event);
  if (!p || p->phase != PointerPhase::PRESS || !is_editing()) return;
  if (!is_visible_in_tree() || !has_point(to_local(p->position)))
    if (Viewport* vp = get_viewport()) vp->release_focus(this);
}

void LineEdit::_restart_blink() {
  _blink = 0.0;
  _caret_on = true;
}

void LineEdit::process(double dt) {
  if (!is_editing()) return;
  _blink += dt;
  // A loop, so a long frame keeps the rhythm: a dt of 1.2 from zero toggles twice and carries 0.2
  // over.
  while (_blink >= CARET_BLINK_SECONDS) {
    _blink -= CARET_BLINK_SECONDS;
    _caret_on = !_caret_on;
  }
}

void LineEdit::draw(Canvas& canvas) {
  const Rect2 box{{0, 0}, get_size()};
  const bool editing = is_editing();
  canvas.draw_style_box(box, editing ? _focused_box : _box);
  // The width stops at 0 when the box is narrower than its two paddings.
  const Rect2 inner{{_padding, 0}, {std::max(0.0f, box.size.x - 2 * _padding), box.size.y}};
  canvas.push_clip_rect(inner);
  FontChain* fonts = canvas.fonts();
  // Text wider than the box scrolls so that the caret stays in sight.
  float shift = 0.0f;
  float caret_x = 0.0f;
  if (fonts && !_text.empty()) {
    caret_x = fonts->measure_width(std::string_view(_text).substr(0, _caret), _text_style);
    // The 2 is the caret's width. With 100 pixels inside and the caret at 130, the shift is 32 and
    // the caret covers 98 to 100, just inside the clip.
    shift = std::max(0.0f, caret_x - inner.size.x + 2.0f);
  }
  if (_text.empty()) {
    if (!_placeholder.empty()) {
      TextStyle style = _text_style;
      style.color = _placeholder_color;
      canvas.draw_text_box(_placeholder, inner, style, HAlign::LEFT, VAlign::CENTER, TextWrap::NONE);
    }
  } else {
    // The box starts further left by the shift and is wider by the same amount, so its right edge
    // stays put; the clip rect hides what sticks out on the left.
    canvas.draw_text_box(_text, {{inner.position.x - shift, 0}, {inner.size.x + shift, box.size.y}}, _text_style,
                         HAlign::LEFT, VAlign::CENTER, TextWrap::NONE);
  }
  if (editing && _caret_on) {
    const float h = _text_style.size * 1.1f;
    canvas.draw_rect({{inner.position.x + caret_x - shift, (box.size.y - h) * 0.5f}, {2.0f, h}}, _text_style.color);
  }
  // Balances the push above; a return added between the two would leave the clip in force.
  canvas.pop_clip_rect();
}

}  // namespace eng
