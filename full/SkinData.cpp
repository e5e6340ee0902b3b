// TSkinData: reading, checking and applying a skin's style sheet.
#include "full/SkinData.h"

#include "common/FileBytes.h"
#include "common/TextHelpers.h"
#include "full/core/StyleSheetCheck.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every link and "." or ".." resolved; empty when it does not exist.
std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The name's ending (".svg"), by which the library picks the reader of a picture; letters and digits only, so the
// copy's name needs no quoting in the sheet.
QString PictureEnding(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || path.size() - dot > 6) return {};
    for (std::size_t i = dot + 1; i < path.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(path[i]))) return {};
    return QString::fromStdString(AsciiLower(path.substr(dot)));
}

[[noreturn]] void Refuse(const QString& shownPath, const TStyleSheetUrl& url, const std::string& reason) {
    throw ESkinFileError(shownPath.toStdString() + " 不是有效的样式表: 第 " + std::to_string(url.Line) + " 行: url(" +
                         url.Value + ") " + reason);
}

// The sheet with every url(...) replaced by a private copy of the image it names, made in `images`. A resource
// compiled into the program (":/...") stays as it is.
std::string WithPrivateImages(const std::string& sheet, const std::vector<TStyleSheetUrl>& urls,
                              const std::string& sheetFolder, const std::string& skinFolder, const QString& shownPath,
                              QTemporaryDir& images) {
    const std::string root = RealPath(skinFolder);
    std::map<std::string, std::string> copies;  // a real path read once, by its copy
    std::string result;
    std::size_t done = 0;
    for (const TStyleSheetUrl& url : urls) {
        result.append(sheet, done, url.Offset - done);
        done = url.Offset + url.Length;
        if (url.Value.rfind(":/", 0) == 0) {
            result.append(sheet, url.Offset, url.Length);
            continue;
        }
        const std::string named =
            !url.Value.empty() && url.Value.front() == '/' ? url.Value : sheetFolder + "/" + url.Value;
        const std::string real = RealPath(named);
        if (url.Value.empty() || real.empty()) Refuse(shownPath, url, "不存在");
        if (root.empty() || real.rfind(root + "/", 0) != 0) Refuse(shownPath, url, "不在界面文件夹中");
        auto copy = copies.find(real);
        if (copy == copies.end()) {
            std::string bytes, error;
            if (ReadFileBytes(real, bytes, error, kMaxSkinImageBytes) != TReadOutcome::Read)
                Refuse(shownPath, url, error);
            if (QImage::fromData(QByteArray::fromStdString(bytes)).isNull()) Refuse(shownPath, url, "不是图片");
            const QString copyPath = images.filePath(QString::number(copies.size()) + PictureEnding(real));
            QFile file(copyPath);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
                Refuse(shownPath, url, "无法复制: " + file.errorString().toStdString());
            copy = copies.emplace(real, QFile::encodeName(copyPath).toStdString()).first;
        }
        result += "url(\"" + copy->second + "\")";
    }
    result.append(sheet, done, std::string::npos);
    return result;
}

}  // namespace

TSkinData::TSkinData() = default;
TSkinData::~TSkinData() = default;

void TSkinData::SetSkinFile(const QString& path) { SetSkinFile(QFile::encodeName(path)); }

void TSkinData::SetSkinFile(const QByteArray& localPath, const QByteArray& skinFolder) {
    const std::string path = localPath.toStdString();
    const QString shownPath = QFile::decodeName(localPath);
    std::string bytes, error;
    // Only a regular file of a sane size is read: a FIFO would block the window for good, and a huge sheet
    // would freeze it while the library parses it.
    if (ReadFileBytes(path, bytes, error, kMaxSkinFileBytes) != TReadOutcome::Read) throw ESkinFileError(error);
    if (const auto fault = CheckStyleSheet(bytes))
        throw ESkinFileError(shownPath.toStdString() + " 不是有效的样式表: " + fault->Text());
    std::vector<TStyleSheetUrl> urls;
    if (const auto fault = FindStyleSheetUrls(bytes, urls))
        throw ESkinFileError(shownPath.toStdString() + " 不是有效的样式表: " + fault->Text());
    std::unique_ptr<QTemporaryDir> images;
    if (!urls.empty()) {
        images = std::make_unique<QTemporaryDir>();
        if (!images->isValid()) throw ESkinFileError("无法创建临时文件夹: " + images->errorString().toStdString());
        const std::string folder = skinFolder.isEmpty() ? FolderOf(path) : skinFolder.toStdString();
        bytes = WithPrivateImages(bytes, urls, FolderOf(path), folder, shownPath, *images);
    }
    FSkinFile = shownPath;
    FDocumentColours = SkinDocumentColours(bytes);
    FStyleSheet = QString::fromUtf8(bytes);
    FImages = std::move(images);  // the copies of the sheet applied before are no longer named
    if (FActive) Apply();
}

void TSkinData::SetActive(bool active) {
    FActive = active;
    Apply();
}

void TSkinData::Apply() const { qApp->setStyleSheet(FActive ? FStyleSheet : QString()); }
