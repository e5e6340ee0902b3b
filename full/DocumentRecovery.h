// Keeps the unsaved text of the document in a recovery file under the user's data folder, so that a crash or a
// kill loses at most the last few seconds of typing; at the next start offers what an ended instance left.
#pragma once

#include <QObject>
#include <QString>

#include "full/core/RecoveryFile.h"

#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class QTimer;
class QWidget;
class TBackgroundWork;
class TDialogs;

// Where the recovery files lie and how soon after an edit the text is kept.
struct TRecoveryPlace {
    static constexpr int kDelayMs = 10'000;
    QString Folder;  // empty: nothing is kept
    int DelayMs = kDelayMs;
};

// The recovery folder under the user's data folder (QStandardPaths::AppDataLocation); empty when there is none.
QString DefaultRecoveryFolder();

class TDocumentRecovery : public QObject {
    Q_OBJECT
public:
    // `snapshot` gives the document as it is now; it is asked on the window's thread when the delay has passed.
    TDocumentRecovery(QWidget* window, TDialogs& dialogs, const TRecoveryPlace& place,
                      std::function<TRecoveredDocument()> snapshot);
    ~TDocumentRecovery() override;

    // The text changed: it is kept within the delay (counted from the first change not yet kept, so steady
    // typing is kept too).
    void Changed();
    // The text is saved, or the user chose to drop it: the recovery file goes, and nothing pending is written.
    void Discard();

    // Recovery files of instances that no longer run, one at a time: `restore` is asked for each; the first it
    // accepts becomes this instance's own recovery file and is returned; a refused one is removed. A file another
    // starting instance is offering at the same time is left to it.
    std::optional<TRecoveredDocument> TakeOrphan(const std::function<bool(const TRecoveredDocument&)>& restore);

    // This instance's recovery file (which exists only while there is unsaved text).
    QString FilePath() const { return FFilePath; }

signals:
    // After the text was written to the recovery file.
    void Kept();
    // The recovery file could not be written; the text is still only in the window.
    void Failed(const QString& text);

private:
    struct TShared;
    void Keep();

    TRecoveryPlace FPlace;
    std::function<TRecoveredDocument()> FSnapshot;
    QString FFilePath;
    std::unique_ptr<QLockFile> FLock;  // held while this instance runs: its recovery file is not an orphan
    std::shared_ptr<TShared> FShared;
    QTimer* FTimer = nullptr;
    TBackgroundWork* FWork = nullptr;
};
