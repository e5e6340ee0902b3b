// Where the running program lies: the settings and files that travel with it are found beside it.
#pragma once

#include <string>

// The folder of the running program, ending in "/".
std::string ProgramDirectory();
