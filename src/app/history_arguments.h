#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

// The arguments of `musurvey history` and `musurvey compare`, and their --help.
namespace musurvey {

extern const std::string_view historyHelp;
extern const std::string_view compareHelp;

// What the parser fills before the options are checked.
struct HistoryArguments {
  HistoryOptions options;
  std::string since;
  std::string asOf;
  std::string rise;
};

CLI::App& addHistoryCommand(CLI::App& program, HistoryArguments& arguments);
CLI::App& addCompareCommand(CLI::App& program, CompareOptions& options,
                            std::vector<std::string>& files);

// The combinations the parser cannot refuse by itself, as a sentence; empty when there is none.
// Fills `options` from the arguments.
std::string historyProblem(const CLI::App& history, const HistoryArguments& arguments,
                           HistoryOptions& options);
std::string compareProblem(const CLI::App& compare, const std::vector<std::string>& files,
                           CompareOptions& options);

// What -o names by its extension: the plain text (.txt), or a drawn form (history_drawing.h).
bool isTextOutput(std::string_view fileName);

}  // namespace musurvey
