/*
 * Runs the players' add-on check as its own process, with its folders and path arguments resolved
 * for the scenario. The output is kept in `r.report` with carriage returns dropped, and the run's
 * folder and Wine's machine-specific text are replaced by placeholders, so the same run reads
 * alike on any machine. ExpectReport then compares that report with a golden file beside the
 * scenario, or rewrites that file when ORVISTEN_UPDATE_REPORTS is set outside CI. It reads
 * whatever report the last RunCheck left.
 */
#include "scenario_check.h"

#include <windows.h>

#include <algorithm>

#include "files.h"
#include "scenario_library.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace host {
namespace {

// Under Wine, the check names Wine's version and the prefix's Linux path, which differ from one
// machine to the next: <wine> and <prefix> in the report kept.
void HideWine(std::string& report, const std::string& root) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    typedef const char* (*Version)();
    typedef char* (*UnixName)(const wchar_t*);
    const Version version = reinterpret_cast<Version>(reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "wine_get_version")));
    const UnixName unixName =
        reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(GetProcAddress(kernel, "wine_get_unix_file_name")));
    // These exports are looked up by name and exist only under Wine; without them the report is
    // left as it is.
    if (version == nullptr || unixName == nullptr) return;
    // Replaces every occurrence of `from`. An empty `from` is skipped because `find("")` always
    // matches, and the loop would never end.
    auto replace = [&](const std::string& from, const std::string& to) {
        for (std::size_t at; !from.empty() && (at = report.find(from)) != std::string::npos;) report.replace(at, from.size(), to);
    };
    replace("Ran under Wine " + std::string(version()) + ",", "Ran under Wine <wine>,");
    // The run's folder by its Linux name too, as the check names a Proton prefix below it.
    if (char* run = unixName(sim::Utf16(root).c_str())) {
        std::string name = run;
        HeapFree(GetProcessHeap(), 0, run);
        while (!name.empty() && name.back() == '/') name.pop_back();
        replace(name, "<run>");
    }
    char* drive = unixName(L"C:\\");
    if (drive == nullptr) return;
    std::string prefix = drive;
    HeapFree(GetProcessHeap(), 0, drive);
    const std::string tail = "/dosdevices/c:/";
    if (prefix.size() > tail.size() && prefix.compare(prefix.size() - tail.size(), tail.size(), tail) == 0) {
        replace(prefix.substr(0, prefix.size() - tail.size()), "<prefix>");
    }
}

}  // namespace

// Copies the tool under a fixed .exe name into `folder`, creating that folder first. Every
// argument except a bare option is resolved as a path. The process is run, its cleaned report is
// stored, and the step fails when the exit code differs from `call.exitCode`.
void RunCheck(Runner& r, const CheckCall& call) {
    if (r.options.checkPath.empty()) Unusable(r, "the host was given no --check tool");
    CopyPluginOnce(r);
    // Put where a player puts it: beside the plugin, unless the scenario says otherwise.
    const std::string folder = call.from.empty() ? r.places.gameDir : ResolvePath(r, call.from);
    CheckRun run;
    run.tool = JoinPath(folder, "PellucanOrvisten-check.exe");
    if (!MakeDirectories(folder) || !CopyFileW(sim::Utf16(r.options.checkPath).c_str(), sim::Utf16(run.tool).c_str(), FALSE)) {
        Unusable(r, "cannot copy the check to " + folder + ": " + WindowsErrorText(GetLastError()));
    }
    for (const CheckArgument& argument : call.arguments) {
        run.arguments.push_back(argument);
        // Bare arguments are passed exactly as written; paths and typed folders are resolved for
        // the scenario first.
        if (argument.form != CheckArgument::Bare) run.arguments.back().text = ResolvePath(r, argument.text);
    }
    run.folder = call.in.empty() ? folder : ResolvePath(r, call.in);
    run.documents = sim::TheWorld().documentsPath;
    run.missingFolder = JoinPath(r.places.root, "no Documents folder");
    std::string output, message;
    unsigned long exitCode = 0;
    if (!RunCheckTool(run, output, exitCode, message)) Fail(r, "the check to run", message);
    std::string& report = r.report;
    report.clear();
    // Carriage returns are dropped here, and the golden file loses them too in ExpectReport, so
    // Windows line ends never count as a difference.
    for (char c : output) {
        if (c != '\r') report += c;
    }
    // The run's folder differs from run to run.
    const std::string& root = r.places.root;
    // The run's Windows folder is replaced first; HideWine then handles the same folder by its
    // Linux name.
    for (std::size_t at; (at = report.find(root)) != std::string::npos;) report.replace(at, root.size(), "<run>");
    HideWine(report, root);
    if (exitCode != call.exitCode) {
        Fail(r, "the check to exit with " + std::to_string(call.exitCode), std::to_string(exitCode) + ": " + report);
    }
}

void ExpectReport(const Runner& r, const std::string& path) {
    const std::string& report = r.report;
    std::string expected;
    const std::string golden = ScenarioRelative(r, path);
    // ORVISTEN_UPDATE_REPORTS=1 writes the report found instead, to be read over and committed;
    // never in CI, where it would turn every report check into a pass.
    if (GetEnvironmentVariableW(L"ORVISTEN_UPDATE_REPORTS", nullptr, 0) > 0) {
        if (GetEnvironmentVariableW(L"CI", nullptr, 0) > 0) {
            Unusable(r, "ORVISTEN_UPDATE_REPORTS is set, and so is CI: reports are compared in CI, never rewritten");
        }
        if (!WriteBytes(golden, report)) Unusable(r, "cannot write " + path);
        return;
    }
    if (!ReadBytes(golden, expected)) Unusable(r, "cannot read " + path);
    expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
    if (report == expected) return;
    std::size_t at = 0;
    while (at < report.size() && at < expected.size() && report[at] == expected[at]) ++at;
    const std::size_t lineStart = report.rfind('\n', at) == std::string::npos ? 0 : report.rfind('\n', at) + 1;
    auto lineAt = [&](const std::string& text) {
        std::size_t end = text.find('\n', lineStart);
        return lineStart >= text.size() ? std::string("the end") : Quote(text.substr(lineStart, end - lineStart));
    };
    Fail(r,
         "the report of " + path + ", line " + std::to_string(std::count(report.begin(), report.begin() + lineStart, '\n') + 1) +
             " " + lineAt(expected),
         lineAt(report));
}

}  // namespace host
