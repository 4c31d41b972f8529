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
LogSink SetLogSink(LogSink sink);
const char* LogLevelName(LogLevel level);

}  // namespace engine
