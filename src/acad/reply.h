// Reading AutoCAD's answers.  An answer is looked for only in what AutoCAD printed after the
// question was sent: the caller reads the history before asking (KvControl::ReadHistory) and, after
// asking, takes only what was added to it.  Older text never answers a new question.
//
//   std::string before = worker.ReadHistory();
//   worker.SendCommand("?\n");
//   std::vector<std::string> answer = acad::historyLinesAfter(before, worker.ReadHistory());
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace acad {

// The text AutoCAD added to its history between the copies `before` and `now` (texts as the text
// window copies them: whole lines, no line end after the last).  The history grows at its end and
// drops its oldest lines beyond its limit, so `now` goes on from an end part of `before`; the
// longest such part that begins at a line start is taken as old.
std::string historyAfter(std::string_view before, std::string_view now);
// The same, as lines.
std::vector<std::string> historyLinesAfter(std::string_view before, std::string_view now);

}  // namespace acad
