// TDocumentRecovery: a QLockFile per running instance beside its recovery file; writes on a worker, atomically.
#include "full/DocumentRecovery.h"

#include "common/AtomicFile.h"
#include "common/gui/BackgroundWork.h"
#include "full/DocumentKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

const QString kRecoverySuffix = QStringLiteral(".qlr");
const QString kLockSuffix = QStringLiteral(".lock");

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Only the owner of the process matters: a lock whose process is gone is stale, however young it is.
std::unique_ptr<QLockFile> LockAt(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

QString DefaultRecoveryFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery"));
}

// What the worker shares with the window: the generation of the recovery file. Discard starts a new one, so a
// write still on its way afterwards does not bring back a file the user dropped.
struct TDocumentRecovery::TShared {
    std::mutex Mutex;
    unsigned Generation = 0;
};

TDocumentRecovery::TDocumentRecovery(QWidget* window, TDialogs& dialogs, const TRecoveryPlace& place,
                                     std::function<TRecoveredDocument()> snapshot)
    : QObject(window), FPlace(place), FSnapshot(std::move(snapshot)), FShared(std::make_shared<TShared>()) {
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(FPlace.DelayMs);
    connect(FTimer, &QTimer::timeout, this, &TDocumentRecovery::Keep);
    FWork = new TBackgroundWork(window, dialogs);
    FWork->setParent(this);
    FWork->SetQuiet(true);
    FWork->SetErrorShown([this](const QString& text) { emit Failed(text); });
    if (FPlace.Folder.isEmpty() || !QDir().mkpath(FPlace.Folder)) return;
    const QString name = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QDir folder(FPlace.Folder);
    auto lock = LockAt(folder.filePath(name + kLockSuffix));
    if (!lock->tryLock(0)) return;  // nothing is kept rather than a file another instance could take
    FLock = std::move(lock);
    FFilePath = folder.filePath(name + kRecoverySuffix);
}

// A window that goes away without Discard (a crash does not come here at all) leaves its file for the next start.
TDocumentRecovery::~TDocumentRecovery() = default;

void TDocumentRecovery::Changed() {
    if (FFilePath.isEmpty() || FTimer->isActive()) return;
    FTimer->start();
}

void TDocumentRecovery::Keep() {
    const std::shared_ptr<TShared> shared = FShared;
    unsigned generation = 0;
    {
        const std::lock_guard<std::mutex> hold(shared->Mutex);
        generation = shared->Generation;
    }
    const std::string path = LocalPath(FFilePath);
    FWork->Run<bool>(
        [shared, generation, path, document = FSnapshot()](const TCancelFlag&) {
            const std::string bytes = EncodeRecovery(document, kDocumentKey);
            const std::lock_guard<std::mutex> hold(shared->Mutex);
            if (shared->Generation != generation) return false;
            const std::string error = WriteFileAtomically(path, bytes);
            if (!error.empty()) throw EDocumentFileError(error);
            return true;
        },
        [this](bool kept) {
            if (kept) emit Kept();
        });
}

void TDocumentRecovery::Discard() {
    FTimer->stop();
    if (FFilePath.isEmpty()) return;
    const std::lock_guard<std::mutex> hold(FShared->Mutex);
    ++FShared->Generation;
    QFile::remove(FFilePath);
}

std::optional<TRecoveredDocument> TDocumentRecovery::TakeOrphan(
    const std::function<bool(const TRecoveredDocument&)>& restore) {
    if (FFilePath.isEmpty()) return std::nullopt;
    const QDir folder(FPlace.Folder);
    const QStringList names = folder.entryList({QStringLiteral("*") + kRecoverySuffix}, QDir::Files, QDir::Time);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (path == FFilePath) continue;
        const QString base = name.chopped(kRecoverySuffix.size());
        // Held by a running instance, or claimed by another one starting now.
        const auto owner = LockAt(folder.filePath(base + kLockSuffix));
        if (!owner->tryLock(0)) continue;
        std::ifstream in(LocalPath(path), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        TRecoveredDocument document;
        try {
            document = DecodeRecovery(bytes, kDocumentKey);
        } catch (const EDocumentFormatError&) {
            continue;  // not ours to judge: left where it is
        }
        if (!restore(document)) {
            QFile::remove(path);
            continue;
        }
        // Renamed, not copied: the text is never without a file that keeps it. Should the rename fail, the old
        // file stays and is offered again rather than lost.
        const std::lock_guard<std::mutex> hold(FShared->Mutex);
        std::rename(LocalPath(path).c_str(), LocalPath(FFilePath).c_str());
        return document;
    }
    return std::nullopt;
}
