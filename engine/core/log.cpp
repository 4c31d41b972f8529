#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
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

void LogAt(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  if (Sink()) Sink()(level, message);
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace engine
