// TfrmMain: Numlet.ini: window placement, editor look, skin, decimals and auto-copy, read once and written at closing.
#include "full/U_Main.h"

#include "common/SettingsFile.h"
#include "common/gui/Dialogs.h"
#include "common/gui/SettingsApply.h"
#include "full/DocumentEdit.h"
#include "full/SkinMenu.h"

#include <QCheckBox>
#include <QFile>
#include <QSpinBox>

namespace numlet {

void TfrmMain::LoadSettings() {
    const auto read = ReadNumletSettings(QFile::encodeName(FSettingsPath.ReadPath).toStdString());
    if (!read.FileExists) {
        FSkinMenu->ClickFirstItem();  // the design values stay
        return;
    }
    const TNumletSettings& s = read.Values;

    ApplyStoredPlacement(*this, read);

    QPalette palette = retText->palette();
    if (read.Applied(TSettingKey::BgColor)) palette.setColor(QPalette::Base, ToQColor(s.BgColor));
    if (read.Applied(TSettingKey::FontColor)) palette.setColor(QPalette::Text, ToQColor(s.FontColor));
    retText->setPalette(palette);

    retText->setFont(ApplyStoredFont(retText->font(), read));

    if (read.Applied(TSettingKey::FormSkin)) FSkinMenu->ClickItemsWithKey(QString::fromStdString(s.FormSkin));
    if (read.Applied(TSettingKey::Decimals)) setXsws->setValue(s.Decimals);
    if (read.Applied(TSettingKey::AutoCopy)) chkAutoCopy->setChecked(s.AutoCopy);
    if (read.Applied(TSettingKey::ShowTotals)) ShowTotals(s.ShowTotals);
    if (read.Applied(TSettingKey::SyntaxColours)) ShowSyntaxColours(s.SyntaxColours);

    if (!read.Ok())
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QString::fromStdString(SettingsReadFailedMessage(read.Error)), QMessageBox::Ok,
                            QMessageBox::Ok);
}

void TfrmMain::SaveSettings() {
    TNumletSettings s;
    CollectCommonSettings(s, *this, retText->palette().color(QPalette::Base), retText->palette().color(QPalette::Text),
                          retText->font());
    const QRect normal = s.Maximized ? normalGeometry() : geometry();
    s.Width = WidthToStore(normal.width());
    s.Height = HeightToStore(normal.height());
    s.FormSkin = CurrentSkin().toStdString();
    s.Decimals = setXsws->value();
    s.AutoCopy = chkAutoCopy->isChecked();
    s.ShowTotals = Command("mmiShowTotals")->isChecked();
    s.SyntaxColours = Command("mmiSyntaxColours")->isChecked();

    const std::string error = FSettingsPath.WritePath.isEmpty()
                                  ? NoSettingsFolderReason().toStdString()
                                  : WriteNumletSettings(QFile::encodeName(FSettingsPath.WritePath).toStdString(), s,
                                                        QFile::encodeName(FSettingsPath.ReadPath).toStdString());
    if (!error.empty())
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QString::fromStdString(SettingsWriteFailedMessage(error)), QMessageBox::Ok,
                            QMessageBox::Ok);
}

}  // namespace numlet
