// Seam for handing files and addresses to the desktop (help page, web site), so tests can see them.
#pragma once

#include <QString>
#include <QUrl>

class TShell {
public:
    virtual ~TShell() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openFile(const QString& path) = 0;
};

// The help page beside the program (help.html, or Help.html: file names are case-sensitive here) handed to the
// shell; without one nothing happens. Both editions' "帮助文档".
void OpenHelpPage(TShell& shell, const QString& programFolder);

// The real one, on QDesktopServices: the user's browser and the default application of a file.
class TDesktopShell : public TShell {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
};
