// TfrmMain of NumletS: NumletS.ini, read at creation and written at every close.
#include "simple/U_MainS.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "common/SettingsFile.h"
#include "common/gui/Dialogs.h"
#include "common/gui/SettingsApply.h"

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

bool TfrmMain::SaveSettings() {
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
    const bool kept = KeepHistory();
    const std::string error =
        FSettingsPath.WritePath.isEmpty()
            ? NoSettingsFolderReason().toStdString()
            : WriteNumletSSettings(LocalPath(FSettingsPath.WritePath), v, LocalPath(FSettingsPath.ReadPath));
    if (!error.empty()) Warn(QString::fromStdString(SettingsWriteFailedMessage(error)));
    return kept;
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
