// TSkinData: the skin component: the style sheet of a skin file (.skn, UTF-8), applied to every window of
// the program. It offers what the program needs of it: SkinFile and Active.
#pragma once

#include <QString>

#include "base/Exception.h"

// A skin file that cannot be read or is not a style sheet; the message says which and where.
NUMLET_DECLARE_EXCEPTION(ESkinFileError, Exception, "")

class TSkinData {
public:
    const QString& SkinFile() const { return FSkinFile; }
    // Reads and checks the file and, when active, gives every window its look. A file that cannot be read
    // or is not a style sheet raises ESkinFileError and changes nothing: the look stays as it was.
    void SetSkinFile(const QString& path);

    bool Active() const { return FActive; }
    // True: the windows take the skin file's look; false: the standard look.
    void SetActive(bool active);

private:
    void Apply() const;

    QString FSkinFile;
    QString FStyleSheet;
    bool FActive = false;
};
