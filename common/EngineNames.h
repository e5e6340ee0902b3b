// The names the engine knows, read from its own tables: what the colours, the completer and the error location
// take for a name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every variable and function of the engine, in upper case, sorted, once each. PI and LE, which the document
// rules replace before the engine sees them, are not among them.
const std::vector<std::string>& EngineNames();

// Whether an upper-case name is one of EngineNames().
bool IsEngineName(std::string_view upper);
