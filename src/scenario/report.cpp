/*
 * Prints the outcome of each check and the totals to one stream and script errors to another, and
 * keeps the counts from which the exit code is taken.
 */
#include "scenario/report.h"

namespace scenario {

// Both streams are kept by reference and must outlive the report.
Report::Report(std::ostream& out, std::ostream& err, std::string file) : out_(out), err_(err), file_(std::move(file)) {}

std::string Report::where(int line) const {
    return line > 0 ? file_ + ":" + std::to_string(line) : file_;
}

void Report::pass(int line) {
    ++passed_;
    out_ << "ok " << where(line) << std::endl;
}

void Report::fail(int line, std::string_view expr, CompareOp op, std::string_view expected, std::string_view actual) {
    ++failed_;
    out_ << "FAIL " << where(line) << ": expected " << expr << ' ' << compareOpText(op) << ' ' << expected << ", got "
         << actual << std::endl;
}

void Report::scriptError(const ScriptError& error) {
    scriptWrong_ = true;
    out_.flush();
    err_ << where(error.line) << ": " << error.message << std::endl;
}

void Report::summary() {
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
}

int Report::exitCode() const {
    // A script error outranks failed checks: with three failures and one error the code is 2.
    if (scriptWrong_) return kExitScriptError;
    return failed_ > 0 ? kExitFailed : kExitPassed;
}

}  // namespace scenario
