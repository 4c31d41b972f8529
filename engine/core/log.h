#pragma once
// The platform log. Every diagnostic of the engine and the game goes through here, so a test can
// capture the lines and the runner can send them to standard error.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(std::string_view message);  // Info
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

// Replaces the sink and returns the previous one. The default writes "[level] message" to stderr.
// A message is one line: control characters and NUL bytes in it (from a scene name, a click path, a
// file's text) reach the sink escaped ("\n", "\x00"), so no crafted name can forge a line of its own.
LogSink SetLogSink(LogSink sink);
// `text` with its control characters escaped, as the log writes it.
std::string EscapeForLog(std::string_view text);
const char* LogLevelName(LogLevel level);

}  // namespace engine
