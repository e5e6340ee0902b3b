// TSkinData: the skin component: the style sheet of a skin file (.skn, UTF-8), applied to every window of
// the program. It offers what the program needs of it: SkinFile and Active.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

#include "base/Exception.h"
#include "full/core/SkinDocumentColours.h"

class QTemporaryDir;

// A skin file that cannot be read or is not a style sheet; the message says which and where.
NUMLET_DECLARE_EXCEPTION(ESkinFileError, Exception, "")

// No real skin comes near this; a larger file is refused before it is read.
inline constexpr std::size_t kMaxSkinFileBytes = 256 * 1024;
// An image that a skin names with url(...).
inline constexpr std::size_t kMaxSkinImageBytes = 4 * 1024 * 1024;

class TSkinData {
public:
    TSkinData();
    ~TSkinData();

    const QString& SkinFile() const { return FSkinFile; }
    // Reads and checks the file and, when active, gives every window its look. A file that cannot be read
    // or is not a style sheet raises ESkinFileError and changes nothing: the look stays as it was.
    // `localPath` is the file's name as the file system has it (bytes, which need not be UTF-8). Only
    // regular files are read. Images the sheet names with url(...) must be regular image files inside
    // `skinFolder` (the folder of the file when none is given); each is read once, here, and the sheet is
    // given a private copy of it, so that drawing never opens the skin's files again.
    void SetSkinFile(const QByteArray& localPath, const QByteArray& skinFolder = {});
    void SetSkinFile(const QString& path);

    // The document colours the skin file brings (none for a sheet without them).
    const TSkinDocumentColours& DocumentColours() const { return FDocumentColours; }

    bool Active() const { return FActive; }
    // True: the windows take the skin file's look; false: the standard look.
    void SetActive(bool active);

private:
    void Apply() const;

    QString FSkinFile;
    QString FStyleSheet;
    TSkinDocumentColours FDocumentColours;
    std::unique_ptr<QTemporaryDir> FImages;  // the copies of the images the applied sheet names
    bool FActive = false;
};
