// xlsim's journal: one JSON object per line, appended to xlsim-journal.jsonl in the journal folder.
// Each line is written and closed at once, so a test reads complete lines while xlsim runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace xlsim {

inline constexpr const char* kJournalFile = "xlsim-journal.jsonl";

// A JSON string literal of UTF-8 text.
std::string jsonString(std::string_view text);

// Builds one line: {"key":value,...}; values are added already in JSON form.
class JsonLine {
public:
    JsonLine& raw(std::string_view key, std::string_view json);
    JsonLine& text(std::string_view key, std::string_view value) { return raw(key, jsonString(value)); }
    JsonLine& number(std::string_view key, long long value) { return raw(key, std::to_string(value)); }
    JsonLine& flag(std::string_view key, bool value) { return raw(key, value ? "true" : "false"); }
    std::string str() const { return "{" + body_ + "}"; }

private:
    std::string body_;
};

void appendLine(const std::filesystem::path& folder, const std::string& line);

}  // namespace xlsim
