#include "acad/reply.h"

#include "base/lines.h"

namespace acad {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Lengths L for which now[0, L) equals the last L characters of `before`, longest first: the
// prefix function of `now` run over `before` (linear, also for a history of repeated lines).
std::vector<std::size_t> overlaps(std::string_view before, std::string_view now) {
    std::vector<std::size_t> border(now.size() + 1, 0);
    for (std::size_t i = 1; i < now.size(); ++i) {
        std::size_t k = border[i];
        while (k > 0 && now[i] != now[k]) k = border[k];
        border[i + 1] = now[i] == now[k] ? k + 1 : 0;
    }
    std::size_t matched = 0;
    for (char c : before) {
        while (matched > 0 && (matched == now.size() || c != now[matched])) matched = border[matched];
        if (matched < now.size() && c == now[matched]) ++matched;
    }
    std::vector<std::size_t> lengths;
    for (std::size_t l = matched; l > 0; l = border[l]) lengths.push_back(l);
    return lengths;
}

}  // namespace

std::string historyAfter(std::string_view before, std::string_view now) {
    std::size_t old = 0;
    for (std::size_t l : overlaps(before, now)) {
        std::size_t start = before.size() - l;
        bool wholeLines = (start == 0 || before[start - 1] == '\n') && (l == now.size() || isLineEnd(now[l]));
        if (wholeLines) {
            old = l;
            break;
        }
    }
    std::string_view added = now.substr(old);
    if (old > 0) {
        // The line end between the old text and the new.
        if (added.starts_with("\r\n")) added.remove_prefix(2);
        else if (!added.empty() && isLineEnd(added.front())) added.remove_prefix(1);
    }
    return std::string(added);
}

std::vector<std::string> historyLinesAfter(std::string_view before, std::string_view now) {
    return base::splitLines(historyAfter(before, now));
}

}  // namespace acad
