// TSkinMenu: building the skins menu and applying the chosen skin.
#include "full/SkinMenu.h"

#include "common/TextHelpers.h"
#include "common/U_GetFiles.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "full/core/SkinList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <sys/stat.h>

namespace {

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TSkinMenu::TSkinMenu(QMenu& menu, TDialogs& dialogs, QWidget& window)
    : QObject(&window), FMenu(menu), FDialogs(dialogs), FWindow(window) {}

void TSkinMenu::BuildSkinMenu(const QString& programFolder) {
    FSkinFolder = QByteArray::fromStdString(FindSkinFolder(QFile::encodeName(programFolder).toStdString()));
    for (const TSkinEntry& entry : SkinMenuEntries(FindFiles(FSkinFolder.toStdString(), ".skn", true))) {
        // Names come from the file system as bytes: shown decoded as the system decodes them, opened by the
        // same bytes (a name that is not UTF-8 cannot be spelt again from its caption).
        auto* item = FMenu.addAction(QFile::decodeName(QByteArray::fromStdString(entry.Caption)));
        item->setCheckable(true);
        item->setData(static_cast<int>(FSkinPaths.size()));
        FSkinPaths.push_back(QByteArray::fromStdString(entry.Path));
        // Qt toggles the tick before it reports the click; the tick is the handler's to set.
        connect(item, &QAction::triggered, this, [this, item] {
            item->setChecked(!item->isChecked());
            RunReportingErrors(FDialogs, &FWindow, QStringLiteral("Numlet"), [&] { SkinMenuItemClick(item); });
        });
    }
}

void TSkinMenu::SkinMenuItemClick(QAction* item) {
    const qsizetype index = item->data().toInt();
    if (index < 0 || index >= qsizetype(FSkinPaths.size())) return;
    const QByteArray& path = FSkinPaths[std::size_t(index)];
    struct stat info;
    if (::stat(path.constData(), &info) != 0) return;  // the file has gone
    try {
        FSkinData.SetSkinFile(path, FSkinFolder);
        if (!FSkinData.Active()) FSkinData.SetActive(true);
    } catch (const ESkinFileError& e) {
        FDialogs.messageBox(
            &FWindow, QMessageBox::Warning, QStringLiteral("Numlet"),
            QStringLiteral("界面文件无效,界面保持不变.\r详细信息为:") + QString::fromStdString(e.Message()),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Items whose captions begin like the file's name keep their ticks; the key is those two characters.
    const QString name = QFile::decodeName(QByteArray::fromStdString(AsciiLower(FileNameOf(path.toStdString()))));
    for (QAction* other : FMenu.actions())
        if (other->text().left(2) != name.left(2)) other->setChecked(false);
    item->setChecked(true);
    FCurrentSkin = item->text().left(2).trimmed();
    emit skinApplied();
}

void TSkinMenu::ClickItemsWithKey(const QString& key) {
    FCurrentSkin = key;  // kept, and written back, even when no item has it
    for (QAction* item : FMenu.actions())
        if (item->text().trimmed().left(2) == key) item->trigger();
}

void TSkinMenu::ClickFirstItem() {
    if (!FMenu.actions().isEmpty()) FMenu.actions().first()->trigger();
}
