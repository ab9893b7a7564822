/*
 * Runs a scenario from a file or from memory. The file entry point reads the whole text and passes
 * it to the in-memory one, which parses the complete script before the first statement can touch
 * the world. From there on a Report collects the results and supplies the exit code, while a file
 * that cannot be read returns kExitScriptError directly.
 */
#include "scenario/run_script.h"

#include "scenario/parser.h"
#include "scenario/report.h"
#include "scenario/runner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scenario {

int runScriptText(engine::World& world, const Hooks& hooks, std::string_view source, const std::string& file,
                  std::ostream& out, std::ostream& err) {
    Report report(out, err, file);
    Script script;
    ScriptError error;
    if (!parseScript(source, script, error)) {
        report.scriptError(error);
        return report.exitCode();
    }
    Runner runner(world, hooks, report);
    for (const Statement& statement : script.statements) {
        std::string message;
        // A failed expect does not end up here, because the runner records it in the report and
        // returns true. False stops the run at this statement, without a summary.
        if (!runner.run(statement, message)) {
            report.scriptError({statement.line, message});
            return report.exitCode();
        }
    }
    report.summary();
    return report.exitCode();
}

int runScriptFile(engine::World& world, const Hooks& hooks, const std::string& path, std::ostream& out,
                  std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err << path << ": cannot open the script: it is a folder" << std::endl;
        return kExitScriptError;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": cannot open the script: " << std::strerror(errno) << std::endl;
        return kExitScriptError;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        err << path << ": cannot read the script" << std::endl;
        return kExitScriptError;
    }
    return runScriptText(world, hooks, text.str(), path, out, err);
}

}  // namespace scenario
