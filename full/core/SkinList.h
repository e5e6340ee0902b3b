// The entries of the skins menu made from the skin files found beside the program (BuildSkinMenu's rules).
#pragma once

#include <string>
#include <vector>

#include "common/U_GetFiles.h"

struct TSkinEntry {
    std::string Path;     // the file as found on disk
    std::string Caption;  // "blue(&B)"
};

// The files sorted by their lower-case paths; a file whose name is shorter than six bytes in code page 936
// ("a.skn") is left out but uses up its index. An entry's caption is its lower-case name with every ".skn"
// removed, then "(&", the character 65 + index and ")".
std::vector<TSkinEntry> SkinMenuEntries(std::vector<TFoundFile> files);

// The skin folder below `programFolder`: "Skin", or, on a file system that tells case apart, the first folder
// (in byte order) whose name is "skin" in any case ("skin", "SKIN"). Gives `programFolder` + "/Skin" when there
// is none, which lists no files.
std::string FindSkinFolder(const std::string& programFolder);
