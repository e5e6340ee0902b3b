// Who made the program and where to find them: shown in the About window and the system-menu items.
#pragma once

#include <QString>

inline constexpr const char* ProgramVersionText = "v6.9";
inline constexpr const char* ProgramBuildText = "20220917";

// The maker's web address: the environment variable NUMLET_WEBSITE when set and not empty,
// else https://numlet.example/.
QString WebSiteAddress();
QString AuthorName();
QString EmailAddress();
