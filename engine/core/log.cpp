// Writes log lines to stderr, or into the innermost LogCapture of a test.
#include "engine/core/log.h"

#include <charconv>
#include <cstdio>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;

const char* level_prefix(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "";
    case LogLevel::WARNING: return "WARNING ";
    case LogLevel::ERROR: return "ERROR ";
  }
  return "";
}
}  // namespace

namespace detail {
void log_write(LogLevel level, std::string_view tag, std::string_view message) {
  std::string text;
  text.reserve(tag.size() + 1 + message.size());
  text.append(tag);
  if (!tag.empty() && !message.empty()) text.push_back(' ');
  text.append(message);
  if (g_capture) {
    g_capture->_lines.push_back({level, std::move(text)});
    return;
  }
  text.insert(0, level_prefix(level));
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void log_append(std::string& out, std::string_view s) { out.append(s); }
void log_append(std::string& out, const char* s) { out.append(s ? s : "(null)"); }
void log_append(std::string& out, const std::string& s) { out.append(s); }
void log_append(std::string& out, char c) { out.push_back(c); }
void log_append(std::string& out, bool b) { out.append(b ? "true" : "false"); }
void log_append(std::string& out, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
void log_append(std::string& out, unsigned long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
void log_append(std::string& out, double v) {
  // Floating to_chars is missing from the browser's libc++; a fixed format of our own is safe here.
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%g", v);
  if (n > 0) out.append(buf, static_cast<std::size_t>(n < 32 ? n : 31));
}
}  // namespace detail

LogCapture::LogCapture() : _outer(g_capture) { g_capture = this; }

LogCapture::~LogCapture() {
  // Captures end in reverse order of creation; anything else is a test bug we tolerate.
  if (g_capture == this) g_capture = _outer;
}

std::size_t LogCapture::count(std::string_view needle) const {
  std::size_t n = 0;
  for (const LogLine& l : _lines)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

std::size_t LogCapture::error_count() const {
  std::size_t n = 0;
  for (const LogLine& l : _lines)
    if (l.level == LogLevel::ERROR) ++n;
  return n;
}

}  // namespace eng
