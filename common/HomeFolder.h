// The user's home folder when the environment does not name one (a service, `env -i`, some sudo setups).
#pragma once

#include <optional>
#include <string>

// HOME if it is set and not empty, else the home folder the password database gives for this user, else nothing.
std::optional<std::string> UserHomeFolder();

// Sets HOME from the password database when it is unset or empty, so that every folder derived from it (settings,
// data, recent files) lies in the user's home and not at the root of the file system. False when there is no home.
bool AdoptUserHomeFolder();
