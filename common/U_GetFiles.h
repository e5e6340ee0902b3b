// U_GetFiles: the recursive search for the files of one extension below a folder (GetFiles, SearchFiles,
// NormaliseFolder).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// `folder` with "/" appended unless it already ends in one; a blank text is left unchanged.
std::string NormaliseFolder(std::string_view folder);

// SearchFiles: the files of `folder` (and, with `recurse`, of all its subfolders at any depth, hidden ones
// included) whose extension equals `extension` without regard to ASCII case, as found on disk. The
// extension is the name from its last "." on. Folders that cannot be read are passed over; symbolic links
// to folders are not followed, so a link cycle cannot trap the walk.
void SearchFiles(const std::string& folder, std::string_view extension, bool recurse, std::vector<std::string>& found);

// GetFiles: clears `list` and fills it with the full paths, lower-cased, of the files SearchFiles finds for
// the trimmed `extension`. A folder that does not exist or cannot be read gives an empty list.
// Lower-cased paths do not name the files on a case-sensitive file system: callers that open the files
// use FindFiles.
void GetFiles(std::string_view folder, std::string_view extension, bool recurse, std::vector<std::string>& list);

// The files GetFiles lists, with each path as found on disk beside its lower-case form.
struct TFoundFile {
    std::string Path;       // as on disk
    std::string LowerPath;  // as GetFiles gives it
};
std::vector<TFoundFile> FindFiles(std::string_view folder, std::string_view extension, bool recurse);
