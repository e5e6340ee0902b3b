// TSkinMenu: building the skins menu and applying the chosen skin.
#include "full/SkinMenu.h"

#include "common/TextHelpers.h"
#include "common/U_GetFiles.h"
#include "common/gui/Dialogs.h"
#include "full/core/SkinList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

TSkinMenu::TSkinMenu(QMenu& menu, TDialogs& dialogs, QWidget& window)
    : QObject(&window), FMenu(menu), FDialogs(dialogs), FWindow(window) {}

void TSkinMenu::BuildSkinMenu(const QString& programFolder) {
    const QString folder = QDir(programFolder).filePath(QStringLiteral("Skin"));
    for (const TSkinEntry& entry : SkinMenuEntries(FindFiles(QFile::encodeName(folder).toStdString(), ".skn", true))) {
        auto* item = FMenu.addAction(QString::fromStdString(entry.Caption));
        item->setCheckable(true);
        item->setData(static_cast<int>(FSkinFiles.size()));
        FSkinFiles << QFile::decodeName(QByteArray::fromStdString(entry.Path));
        // Qt toggles the tick before it reports the click; the tick is the handler's to set.
        connect(item, &QAction::triggered, this, [this, item] {
            item->setChecked(!item->isChecked());
            SkinMenuItemClick(item);
        });
    }
}

void TSkinMenu::SkinMenuItemClick(QAction* item) {
    const QString path = FSkinFiles.value(item->data().toInt());
    if (!QFileInfo(path).isFile()) return;
    try {
        FSkinData.SetSkinFile(path);
        if (!FSkinData.Active()) FSkinData.SetActive(true);
    } catch (const ESkinFileError& e) {
        FDialogs.messageBox(
            &FWindow, QMessageBox::Warning, QStringLiteral("Numlet"),
            QStringLiteral("界面文件无效,界面保持不变.\r详细信息为:") + QString::fromStdString(e.Message()),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Items whose captions begin like the file's name keep their ticks; the key is those two characters.
    const QString name = QString::fromStdString(AsciiLower(QFileInfo(path).fileName().toStdString()));
    for (QAction* other : FMenu.actions())
        if (other->text().left(2) != name.left(2)) other->setChecked(false);
    item->setChecked(true);
    FCurrentSkin = item->text().left(2).trimmed();
}

void TSkinMenu::ClickItemsWithKey(const QString& key) {
    FCurrentSkin = key;  // kept, and written back, even when no item has it
    for (QAction* item : FMenu.actions())
        if (item->text().trimmed().left(2) == key) item->trigger();
}

void TSkinMenu::ClickFirstItem() {
    if (!FMenu.actions().isEmpty()) FMenu.actions().first()->trigger();
}
