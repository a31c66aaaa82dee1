#pragma once
// `spirehold simulate`: careers of autoplayed plays in parallel processes, and the balance report.
#include <string>
#include <vector>

// The exit status of the subcommand; `args` follow the word "simulate".
int RunSimulate(const std::vector<std::string>& args);
