// TSkinMenu: the skins menu "界面(&S)": one item per skin file (BuildSkinMenu), choosing a skin
// (SkinMenuItemClick), the skin component behind it and the choice made at start-up from the stored key.
#pragma once

#include <QByteArray>
#include <QObject>

#include <vector>

#include "full/SkinData.h"

class QAction;
class QMenu;
class QWidget;
class TDialogs;

class TSkinMenu : public QObject {
    Q_OBJECT
public:
    TSkinMenu(QMenu& menu, TDialogs& dialogs, QWidget& window);

    // BuildSkinMenu: one item per skin file below programFolder/Skin (its name in any case), in the order and with the
    // captions of SkinMenuEntries. Called once.
    void BuildSkinMenu(const QString& programFolder);

    // SkinMenuItemClick: applies the item's skin, ticks it and takes its key. A file that has gone does
    // nothing; one that is not a style sheet is reported, and the look, ticks and key stay as they were.
    void SkinMenuItemClick(QAction* item);

    // At start-up: every item whose caption, trimmed, begins with `key`, in menu order (the last one stays
    // in force); or the first item when there is no settings file yet.
    void ClickItemsWithKey(const QString& key);
    void ClickFirstItem();

    // The key of the skin in force ("深色"): the stored key at start-up, then that of each skin chosen.
    const QString& CurrentSkin() const { return FCurrentSkin; }
    // The document colours of the skin in force; none before a skin is applied.
    const TSkinDocumentColours& DocumentColours() const { return FSkinData.DocumentColours(); }

signals:
    // A skin was applied: its document colours are there to be taken.
    void skinApplied();

private:
    QMenu& FMenu;
    TDialogs& FDialogs;
    QWidget& FWindow;
    QString FCurrentSkin;
    // The paths behind the items, as the file system spells them; an item's data is its index here.
    std::vector<QByteArray> FSkinPaths;
    QByteArray FSkinFolder;
    TSkinData FSkinData;
};
