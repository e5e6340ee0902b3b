// U_GetFiles: GetFiles, SearchFiles and NormaliseFolder over std::filesystem.
#include "common/U_GetFiles.h"

#include "common/TextHelpers.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The name from its last "." on; "" when the name has no ".".
std::string_view ExtensionOf(std::string_view name) {
    // rfind takes the last dot: "a.tar.gz" gives ".gz" and "name." gives ".", so an empty wanted
    // extension matches only names with no dot.
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool IsBlank(std::string_view text) { return TrimControlsAndSpaces(text).empty(); }

}  // namespace

std::string NormaliseFolder(std::string_view folder) {
    std::string result(folder);
    if (!IsBlank(folder) && result.back() != '/') result += '/';
    return result;
}

// The error_code overloads keep the walk from throwing; an unreadable folder adds nothing, and
// `found` is only ever appended to.
void SearchFiles(const std::string& folder, std::string_view extension, bool recurse, std::vector<std::string>& found) {
    const std::string wanted = AsciiLower(extension);
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) return;
    std::vector<std::string> subfolders;
    // An error while advancing ends this folder's listing, but the files found and the subfolders
    // already seen are kept.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        // The link test comes first, so a linked folder is never entered; a link to a matching
        // regular file still counts, because is_regular_file follows links. A failed kind test
        // reads as false.
        if (entry.is_symlink(kindError) ? false : entry.is_directory(kindError)) {
            if (recurse) subfolders.push_back(NormaliseFolder(folder) + name);
        } else if (entry.is_regular_file(kindError) && AsciiLower(ExtensionOf(name)) == wanted) {
            found.push_back(NormaliseFolder(folder) + name);
        }
    }
    // Subfolders are walked only after the whole folder is listed, so a folder's own files come
    // before those of its subfolders.
    for (const std::string& subfolder : subfolders) SearchFiles(subfolder, extension, recurse, found);
}

std::vector<TFoundFile> FindFiles(std::string_view folder, std::string_view extension, bool recurse) {
    std::vector<std::string> paths;
    // The extension is trimmed here, not inside SearchFiles.
    SearchFiles(NormaliseFolder(folder), TrimControlsAndSpaces(extension), recurse, paths);
    std::vector<TFoundFile> files;
    files.reserve(paths.size());
    for (std::string& path : paths) {
        std::string lower = AsciiLower(path);
        files.push_back({std::move(path), std::move(lower)});
    }
    return files;
}

void GetFiles(std::string_view folder, std::string_view extension, bool recurse, std::vector<std::string>& list) {
    list.clear();
    // `list` is cleared even when the search finds nothing, and only the lower-case paths are
    // kept.
    for (TFoundFile& file : FindFiles(folder, extension, recurse)) list.push_back(std::move(file.LowerPath));
}
