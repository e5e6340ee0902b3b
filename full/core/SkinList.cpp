// BuildSkinMenu's rules for the skins menu: order, the short-name rule and captions with accelerators.
#include "full/core/SkinList.h"

#include "common/Gb18030.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Only '/' counts as a separator.
std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names are measured as the program's code page stores them: a Chinese character takes two bytes.
std::size_t CodePageLength(const std::string& name) {
    // If the name cannot be converted, its UTF-8 byte length is used instead.
    const auto bytes = Utf8ToGb18030(name);
    return bytes ? bytes->size() : name.size();
}

// This makes the accelerator character 65 + index: 'A' for index 0, 'B' for 1. From index 63 on it
// takes two bytes.
std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::vector<TSkinEntry> SkinMenuEntries(std::vector<TFoundFile> files) {
    // The sort is stable, so paths that are equal in lower case keep the order in which they were
    // found.
    std::stable_sort(files.begin(), files.end(),
                     [](const TFoundFile& a, const TFoundFile& b) { return a.LowerPath < b.LowerPath; });
    std::vector<TSkinEntry> entries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = FileNameOf(files[i].LowerPath);
        // A skipped file still advances i, so its letter is used up. Given "a.skn" (5 bytes) and
        // "blue.skn", the second becomes "blue(&B)".
        if (CodePageLength(name) < 6) continue;
        // The match ignores ASCII case and removes every ".skn", wherever it stands in the name.
        std::string caption = ReplaceAllIgnoreAsciiCase(name, ".skn", "");
        caption += "(&" + Utf8Of(static_cast<char32_t>(65 + i)) + ")";
        entries.push_back({files[i].Path, std::move(caption)});
    }
    return entries;
}

std::string FindSkinFolder(const std::string& programFolder) {
    namespace fs = std::filesystem;
    const fs::path folder(programFolder);
    std::error_code error;
    // A folder spelt exactly "Skin" wins without listing the folder.
    if (fs::is_directory(folder / "Skin", error)) return (folder / "Skin").string();
    std::vector<std::string> names;
    // An error opening or stepping through the listing ends it. An entry whose kind cannot be read
    // is treated as not a folder.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        if (AsciiLower(name) == "skin" && it->is_directory(kindError)) names.push_back(name);
    }
    if (names.empty()) return (folder / "Skin").string();
    // Sorting by bytes makes the choice independent of the order in which the file system lists
    // entries.
    std::sort(names.begin(), names.end());
    return (folder / names.front()).string();
}
