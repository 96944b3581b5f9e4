// One-line logging with the bracketed tag of the class that speaks: eng::log_error("[SceneTree]", "...").
// Parts are joined without a format string, so text from outside can never act as one. Tests capture
// lines with LogCapture and assert on them instead of letting them reach stderr.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

enum class LogLevel { INFO, WARNING, ERROR };

struct LogLine {
  LogLevel level = LogLevel::INFO;
  std::string text;  // "[Tag] message", without the level and without a newline
};

namespace detail {
void log_write(LogLevel level, std::string_view tag, std::string_view message);
void log_append(std::string& out, std::string_view s);
void log_append(std::string& out, const char* s);
void log_append(std::string& out, const std::string& s);
void log_append(std::string& out, char c);
void log_append(std::string& out, bool b);
void log_append(std::string& out, long long v);
void log_append(std::string& out, unsigned long long v);
void log_append(std::string& out, double v);

template <class T>
void log_part(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char>) {
    log_append(out, v);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    log_append(out, static_cast<long long>(v));
  } else if constexpr (std::is_integral_v<T>) {
    log_append(out, static_cast<unsigned long long>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    log_append(out, static_cast<double>(v));
  } else if constexpr (std::is_enum_v<T>) {
    log_append(out, static_cast<long long>(v));
  } else {
    log_append(out, std::string_view(v));
  }
}

template <class... Parts>
void log_joined(LogLevel level, std::string_view tag, const Parts&... parts) {
  std::string message;
  (log_part(message, parts), ...);
  log_write(level, tag, message);
}
}  // namespace detail

// Each call writes one line "[Tag] part part..." (parts joined as they are: strings, numbers, bools).
template <class... Parts>
void log_info(std::string_view tag, const Parts&... parts) {
  detail::log_joined(LogLevel::INFO, tag, parts...);
}
template <class... Parts>
void log_warning(std::string_view tag, const Parts&... parts) {
  detail::log_joined(LogLevel::WARNING, tag, parts...);
}
template <class... Parts>
void log_error(std::string_view tag, const Parts&... parts) {
  detail::log_joined(LogLevel::ERROR, tag, parts...);
}

// A guard that speaks only the first time: `static eng::LogOnce once; once.error("[Tween]", "...");`
class LogOnce {
public:
  template <class... Parts>
  void error(std::string_view tag, const Parts&... parts) {
    if (_said) return;
    _said = true;
    log_error(tag, parts...);
  }
  template <class... Parts>
  void warning(std::string_view tag, const Parts&... parts) {
    if (_said) return;
    _said = true;
    log_warning(tag, parts...);
  }

private:
  bool _said = false;
};

// While alive, every log line goes to this capture (the innermost one when nested) instead of stderr.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void clear() { _lines.clear(); }

  const std::vector<LogLine>& lines() const { return _lines; }
  // Number of captured lines that contain `needle` (at any level).
  std::size_t count(std::string_view needle) const;
  bool contains(std::string_view needle) const { return count(needle) > 0; }
  std::size_t error_count() const;

private:
  friend void detail::log_write(LogLevel, std::string_view, std::string_view);
  std::vector<LogLine> _lines;
  LogCapture* _outer = nullptr;
};

}  // namespace eng
