// Test double for TShell: records what was opened instead of opening it.
#pragma once

#include <QStringList>

#include "common/gui/Shell.h"

class TRecordingShell : public TShell {
public:
    QList<QUrl> urls;
    QStringList files;
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    bool openFile(const QString& path) override {
        files << path;
        return true;
    }
};
