/*
 * Log, LogWarning and LogError all pass through LogAt, which escapes control characters so that a
 * message stays on one line, then calls the current sink under a mutex. SetLogSink takes the same
 * mutex, so a sink is never swapped in mid-call. The mutex is not recursive: a sink must not log
 * or replace the sink itself.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
  // A string_view need not end in a null byte, so the length is passed as the precision, which
  // printf takes as int.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
               message.data());
}

// The advertising and push stand-ins may log from their own threads.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& Sink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as below 0x20;
    // unsigned, they pass through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

void LogAt(LogLevel level, std::string_view message) {
  // Most lines need no escape; only those that do pay for a copy.
  const bool plain = std::none_of(message.begin(), message.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7f;
  });
  const std::string escaped = plain ? std::string() : EscapeForLog(message);
  std::lock_guard lock(SinkMutex());
  // An empty sink drops the line.
  if (Sink()) Sink()(level, plain ? message : std::string_view(escaped));
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }

// Hands back the old sink so that a caller can restore it later.
LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace engine
