#pragma once
// What a run prints: one line per expect, flushed at once so a script that
// hangs or crashes later still shows how far it got, then the totals.

#include "scenario/script.h"

#include <ostream>
#include <string>
#include <string_view>

namespace scenario {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitScriptError = 2;

class Report {
public:
    Report(std::ostream& out, std::ostream& err, std::string file);

    void pass(int line);
    void fail(int line, std::string_view expr, CompareOp op, std::string_view expected, std::string_view actual);
    // "FILE:LINE: message" (line 0: "FILE: message").
    void scriptError(const ScriptError& error);
    void summary();

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    int exitCode() const;

private:
    std::string where(int line) const;

    std::ostream& out_;
    std::ostream& err_;
    std::string file_;
    int passed_ = 0;
    int failed_ = 0;
    bool scriptWrong_ = false;
};

}  // namespace scenario
