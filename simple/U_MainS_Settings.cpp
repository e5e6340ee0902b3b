// TfrmMain of NumletS: NumletS.ini, read at creation and written at every close.
#include "U_MainS.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "Dialogs.h"
#include "SettingsFile.h"

namespace {

QColor ToQColor(TRgbColor c) { return QColor(c.Red, c.Green, c.Blue); }

TRgbColor ToRgb(const QColor& c)
{
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

void TfrmMain::LoadSettings()
{
    const auto read = ReadNumletSSettings(LocalPath(FSettingsPath));
    if (!read.FileExists)
        return;
    const TNumletSSettings& v = read.Values;
    // Keys are applied in reading order; after a bad key the rest keep their design values.
    if (read.Applied("MainFormWindowState"))
        setWindowState(v.Maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    if (read.Applied("MainFormLeft"))
        move(v.Left, y());
    if (read.Applied("MainFormTop"))
        move(x(), v.Top);
    if (read.Applied("MainFormWidth"))
        resize(v.Width, height());
    if (read.Applied("MainFormHeight"))
        resize(width(), v.Height);

    QColor background = FHistoryBgColor;
    QColor text = FHistoryFontColor;
    if (read.Applied("BgColor"))
        background = ToQColor(v.BgColor);
    if (read.Applied("FontColor"))
        text = ToQColor(v.FontColor);
    SetHistoryColors(background, text);

    QFont font = memHistory->font();
    if (read.Applied("FontSize") && v.FontSize > 0)
        font.setPointSize(v.FontSize);
    if (read.Applied("FontName"))
        font.setFamily(QString::fromStdString(v.FontName));
    if (read.Applied("FontStyle")) {
        font.setBold(v.FontStyle.Bold);
        font.setItalic(v.FontStyle.Italic);
        font.setUnderline(v.FontStyle.Underline);
        font.setStrikeOut(v.FontStyle.StrikeOut);
    }
    memHistory->setFont(font);

    if (read.Applied("Decimals"))
        setXsws->setValue(v.Decimals);
    if (read.Applied("ClearInputAndResult"))
        chkClearInputAndResult->setChecked(v.ClearInputAndResult);
    if (read.Applied("AutoAdd"))
        chkAutoAdd->setChecked(v.AutoAdd);
    if (read.Applied("AutoCopy"))
        chkAutoCopy->setChecked(v.AutoCopy);
    if (read.Applied("FiltrateComma"))
        chkFiltrateComma->setChecked(v.FiltrateComma);
    if (read.Applied("KeepSpace"))
        chkKeepSpace->setChecked(v.KeepSpace);

    if (!read.Ok())
        Warn(QString::fromStdString(SettingsReadFailedMessage(read.Error)));
}

void TfrmMain::SaveSettings()
{
    TNumletSSettings v;
    v.Maximized = isMaximized();
    v.Left = x();
    v.Top = y();
    v.Width = WidthToStore(width());
    v.Height = HeightToStore(height());
    v.BgColor = ToRgb(FHistoryBgColor);
    v.FontColor = ToRgb(FHistoryFontColor);
    const QFont font = memHistory->font();
    v.FontSize = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    v.FontName = font.family().toStdString();
    v.FontStyle = {.Bold = font.bold(), .Italic = font.italic(), .Underline = font.underline(),
                   .StrikeOut = font.strikeOut()};
    v.Decimals = setXsws->value();
    v.ClearInputAndResult = chkClearInputAndResult->isChecked();
    v.AutoAdd = chkAutoAdd->isChecked();
    v.AutoCopy = chkAutoCopy->isChecked();
    v.FiltrateComma = chkFiltrateComma->isChecked();
    v.KeepSpace = chkKeepSpace->isChecked();
    const std::string error = WriteNumletSSettings(LocalPath(FSettingsPath), v);
    if (!error.empty())
        Warn(QString::fromStdString(SettingsWriteFailedMessage(error)));
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
}
