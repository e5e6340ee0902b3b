// TfrmMain: Numlet.ini: placement, editor look, skin, decimals and options; read once, written when changed and at
// closing.
#include "full/U_Main.h"

#include "common/SettingsFile.h"
#include "common/gui/Dialogs.h"
#include "common/gui/SettingsApply.h"
#include "common/gui/SettingsAutoSave.h"
#include "full/DocumentEdit.h"
#include "full/DocumentLook.h"
#include "full/SkinMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QSpinBox>

namespace numlet {

// Reads the file at ReadPath, and with no file only clicks the first skin so one is chosen.
// Otherwise each key is applied only when read.Applied reports it was read, so a read that stops
// partway leaves the later keys at their design values. The warning comes last, after everything
// readable has been applied.
void TfrmMain::LoadSettings() {
    // QFile::encodeName gives the path in the local 8-bit file-name encoding that the reader's
    // std::string path expects.
    const auto read = ReadNumletSettings(QFile::encodeName(FSettingsPath.ReadPath).toStdString());
    if (!read.FileExists) {
        FSkinMenu->ClickFirstItem();  // the design values stay
        return;
    }
    const TNumletSettings& s = read.Values;

    ApplyStoredPlacement(*this, read);

    // Which colours are the user's is the last key; a read that stops before it leaves that unknown.
    FDocumentLook->SetStored(
        read.Applied(TSettingKey::BgColor) ? ToQColor(s.BgColor) : FDocumentLook->StoredBackground(),
        read.Applied(TSettingKey::FontColor) ? ToQColor(s.FontColor) : FDocumentLook->StoredText(),
        read.Applied(TSettingKey::OwnColours) ? s.OwnColours : TOwnColours{});

    // The font goes through ApplyStoredFont starting from the editor's current font, so font parts
    // that were not read keep their design values.
    retText->setFont(ApplyStoredFont(retText->font(), read));

    // The skin is chosen by clicking its menu items, so the menu's own handlers apply it just as a
    // user's click would.
    if (read.Applied(TSettingKey::FormSkin)) FSkinMenu->ClickItemsWithKey(QString::fromStdString(s.FormSkin));
    if (read.Applied(TSettingKey::Decimals)) setXsws->setValue(s.Decimals);
    if (read.Applied(TSettingKey::AutoCopy)) chkAutoCopy->setChecked(s.AutoCopy);
    if (read.Applied(TSettingKey::ShowTotals)) ShowTotals(s.ShowTotals);
    if (read.Applied(TSettingKey::SyntaxColours)) ShowSyntaxColours(s.SyntaxColours);

    // By this point the values that were read are already on screen, so the message only reports
    // where reading stopped.
    if (!read.Ok())
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QString::fromStdString(SettingsReadFailedMessage(read.Error)), QMessageBox::Ok,
                            QMessageBox::Ok);
}

// Builds the settings from the controls as they are now. Both SaveSettings and SaveChangedSettings
// use it, and SaveChangedSettings compares its result with FWrittenSettings.
TNumletSettings TfrmMain::CollectSettings() const {
    TNumletSettings s;
    // The colours as the user (or the design) left them: a skin's and the readable adjustment are not stored.
    CollectCommonSettings(s, *this, FDocumentLook->StoredBackground(), FDocumentLook->StoredText(), retText->font());
    s.OwnColours = FDocumentLook->Own();
    // While the window is maximized, normalGeometry() is the restored size. Storing it means a
    // maximized window reopens maximized but restores to its earlier size, not the full screen.
    const QRect normal = s.Maximized ? normalGeometry() : geometry();
    s.Width = WidthToStore(normal.width());
    s.Height = HeightToStore(normal.height());
    s.FormSkin = CurrentSkin().toStdString();
    s.Decimals = setXsws->value();
    s.AutoCopy = chkAutoCopy->isChecked();
    // The two menu options are looked up by object name through Command, not through member
    // fields.
    s.ShowTotals = Command("mmiShowTotals")->isChecked();
    s.SyntaxColours = Command("mmiSyntaxColours")->isChecked();
    return s;
}

// Uses report = true, so a failed write is shown to the user.
void TfrmMain::SaveSettings() { WriteSettings(CollectSettings(), true); }

// With no WritePath nothing is written, and NoSettingsFolderReason is passed on as the error.
// Returns true only when the write succeeded.
bool TfrmMain::WriteSettings(const TNumletSettings& s, bool report) {
    const std::string error = FSettingsPath.WritePath.isEmpty()
                                  ? NoSettingsFolderReason().toStdString()
                                  : WriteNumletSettings(QFile::encodeName(FSettingsPath.WritePath).toStdString(), s,
                                                        QFile::encodeName(FSettingsPath.ReadPath).toStdString());
    if (error.empty()) {
        // FWrittenSettings changes only after a successful write. After a failure the next
        // SaveChangedSettings still sees a difference and tries again.
        FWrittenSettings = s;
        return true;
    }
    if (report)
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QString::fromStdString(SettingsWriteFailedMessage(error)), QMessageBox::Ok,
                            QMessageBox::Ok);
    return false;
}

// The baseline is taken from the controls as they are at this call. A change only counts once it
// differs from this state.
void TfrmMain::SetUpSettingsAutoSave() {
    FWrittenSettings = CollectSettings();
    // Each connection below uses FSettingsAutoSave as its context object, so Qt drops the
    // connections when that object is destroyed.
    FSettingsAutoSave = new TSettingsAutoSave(*this, [this] { SaveChangedSettings(); });
    FSettingsAutoSave->WatchLook(*retText);
    const auto changed = [this] { FSettingsAutoSave->Changed(); };
    // These signals only mark the settings as changed. The write itself happens later, through the
    // callback given to TSettingsAutoSave.
    connect(setXsws, &QSpinBox::valueChanged, FSettingsAutoSave, changed);
    connect(chkAutoCopy, &QCheckBox::toggled, FSettingsAutoSave, changed);
    connect(mmiSkins, &QMenu::triggered, FSettingsAutoSave, changed);
    for (const char* name : {"mmiShowTotals", "mmiSyntaxColours"})
        connect(Command(name), &QAction::toggled, FSettingsAutoSave, changed);
}

// A failure here is not shown: the write at closing tries again and reports it.
void TfrmMain::SaveChangedSettings() {
    const TNumletSettings s = CollectSettings();
    // The whole settings are compared, so a change that is undone before the save leads to no
    // write.
    if (FWrittenSettings != s) WriteSettings(s, false);
}

}  // namespace numlet
