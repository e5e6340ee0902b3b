// TfrmMain of NumletS: NumletS.ini, read at creation, written soon after a setting changes and at every close.
#include "simple/U_MainS.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "common/SettingsFile.h"
#include "common/gui/Dialogs.h"
#include "common/gui/SettingsApply.h"
#include "common/gui/SettingsAutoSave.h"

namespace numlets {

namespace {

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void TfrmMain::LoadSettings() {
    const auto read = ReadNumletSSettings(LocalPath(FSettingsPath.ReadPath));
    if (!read.FileExists) return;
    const TNumletSSettings& v = read.Values;
    // Keys are applied in reading order; after a bad key the rest keep their design values.
    ApplyStoredPlacement(*this, read);

    QColor background = FHistoryBgColor;
    QColor text = FHistoryFontColor;
    if (read.Applied(TSettingKey::BgColor)) background = ToQColor(v.BgColor);
    if (read.Applied(TSettingKey::FontColor)) text = ToQColor(v.FontColor);
    SetHistoryColors(background, text);

    memHistory->setFont(ApplyStoredFont(memHistory->font(), read));

    if (read.Applied(TSettingKey::Decimals)) setXsws->setValue(v.Decimals);
    if (read.Applied(TSettingKey::ClearInputAndResult)) chkClearInputAndResult->setChecked(v.ClearInputAndResult);
    if (read.Applied(TSettingKey::AutoAdd)) chkAutoAdd->setChecked(v.AutoAdd);
    if (read.Applied(TSettingKey::AutoCopy)) chkAutoCopy->setChecked(v.AutoCopy);
    if (read.Applied(TSettingKey::FiltrateComma)) chkFiltrateComma->setChecked(v.FiltrateComma);
    if (read.Applied(TSettingKey::KeepSpace)) chkKeepSpace->setChecked(v.KeepSpace);
    if (read.Applied(TSettingKey::KeepHistory)) chkKeepHistory->setChecked(v.KeepHistory);
    if (chkKeepHistory->isChecked()) RestoreKeptHistory();

    if (!read.Ok()) Warn(QString::fromStdString(SettingsReadFailedMessage(read.Error)));
}

TNumletSSettings TfrmMain::CollectSettings() const {
    TNumletSSettings v;
    CollectCommonSettings(v, *this, FHistoryBgColor, FHistoryFontColor, memHistory->font());
    v.Width = WidthToStore(width());
    v.Height = HeightToStore(height());
    v.Decimals = setXsws->value();
    v.ClearInputAndResult = chkClearInputAndResult->isChecked();
    v.AutoAdd = chkAutoAdd->isChecked();
    v.AutoCopy = chkAutoCopy->isChecked();
    v.FiltrateComma = chkFiltrateComma->isChecked();
    v.KeepSpace = chkKeepSpace->isChecked();
    v.KeepHistory = chkKeepHistory->isChecked();
    return v;
}

bool TfrmMain::SaveSettings() {
    const bool kept = KeepHistory();
    WriteSettings(CollectSettings(), true);
    return kept;
}

bool TfrmMain::WriteSettings(const TNumletSSettings& v, bool report) {
    const std::string error =
        FSettingsPath.WritePath.isEmpty()
            ? NoSettingsFolderReason().toStdString()
            : WriteNumletSSettings(LocalPath(FSettingsPath.WritePath), v, LocalPath(FSettingsPath.ReadPath));
    if (error.empty()) {
        FWrittenSettings = v;
        return true;
    }
    if (report) Warn(QString::fromStdString(SettingsWriteFailedMessage(error)));
    return false;
}

void TfrmMain::SetUpSettingsAutoSave() {
    FWrittenSettings = CollectSettings();
    FSettingsAutoSave = new TSettingsAutoSave(*this, [this] { SaveChangedSettings(); });
    FSettingsAutoSave->WatchLook(*memHistory);
    const auto changed = [this] { FSettingsAutoSave->Changed(); };
    connect(setXsws, &QSpinBox::valueChanged, FSettingsAutoSave, changed);
    for (QCheckBox* option :
         {chkClearInputAndResult, chkAutoAdd, chkAutoCopy, chkFiltrateComma, chkKeepSpace, chkKeepHistory})
        connect(option, &QCheckBox::toggled, FSettingsAutoSave, changed);
}

// A failure here is not shown: the write at closing tries again and reports it. The kept history is written
// only at closing.
void TfrmMain::SaveChangedSettings() {
    const TNumletSSettings v = CollectSettings();
    if (FWrittenSettings != v) WriteSettings(v, false);
}

// FormClose: writes the settings; the program then ends, unless the history it was to keep could not be
// written (a full disk): then the window stays open with its lines, as Numlet does after a failed save.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (SaveSettings())
        event->accept();
    else
        event->ignore();
}

}  // namespace numlets
