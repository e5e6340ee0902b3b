// TfrmMain: Numlet.ini: window placement, editor look, decimals and auto-copy, read once and written at closing.
#include "U_Main.h"

#include "Dialogs.h"
#include "DocumentEdit.h"
#include "SettingsFile.h"

#include <QCheckBox>
#include <QFile>
#include <QSpinBox>

namespace {

QColor toQColor(TRgbColor color)
{
    return QColor(color.Red, color.Green, color.Blue);
}

TRgbColor toRgb(const QColor& color)
{
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// The font size in points; the design font is given in pixels (19 pixels are 14 points at 96 dots per inch).
int pointSizeOf(const QFont& font)
{
    return font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
}

}  // namespace

void TfrmMain::LoadSettings()
{
    const auto read = ReadNumletSettings(QFile::encodeName(settingsPath_).toStdString());
    if (!read.FileExists)
        return;  // the design values stay; there are no skins to choose a first one from
    const TNumletSettings& s = read.Values;

    if (read.Applied("MainFormWindowState"))
        setWindowState(s.Maximized ? windowState() | Qt::WindowMaximized : windowState() & ~Qt::WindowMaximized);
    if (read.Applied("MainFormLeft"))
        move(s.Left, y());
    if (read.Applied("MainFormTop"))
        move(x(), s.Top);
    if (read.Applied("MainFormWidth"))
        resize(s.Width, height());
    if (read.Applied("MainFormHeight"))
        resize(width(), s.Height);

    QPalette palette = retText->palette();
    if (read.Applied("BgColor"))
        palette.setColor(QPalette::Base, toQColor(s.BgColor));
    if (read.Applied("FontColor"))
        palette.setColor(QPalette::Text, toQColor(s.FontColor));
    retText->setPalette(palette);

    QFont font = retText->font();
    if (read.Applied("FontSize"))
        font.setPointSize(s.FontSize > 0 ? s.FontSize : 1);
    if (read.Applied("FontName"))
        font.setFamily(QString::fromStdString(s.FontName));
    if (read.Applied("FontStyle")) {
        font.setBold(s.FontStyle.Bold);
        font.setItalic(s.FontStyle.Italic);
        font.setUnderline(s.FontStyle.Underline);
        font.setStrikeOut(s.FontStyle.StrikeOut);
    }
    retText->setFont(font);

    if (read.Applied("FormSkin"))
        CurrentSkin = QString::fromStdString(s.FormSkin);
    if (read.Applied("Decimals"))
        setXsws->setValue(s.Decimals);
    if (read.Applied("AutoCopy"))
        chkAutoCopy->setChecked(s.AutoCopy);

    if (!read.Ok())
        dialogs_.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QString::fromStdString(SettingsReadFailedMessage(read.Error)), QMessageBox::Ok,
                            QMessageBox::Ok);
}

void TfrmMain::SaveSettings()
{
    TNumletSettings s;
    s.Maximized = isMaximized();
    const QRect normal = s.Maximized ? normalGeometry() : geometry();
    s.Left = pos().x();
    s.Top = pos().y();
    s.Width = WidthToStore(normal.width());
    s.Height = HeightToStore(normal.height());
    s.BgColor = toRgb(retText->palette().color(QPalette::Base));
    s.FontColor = toRgb(retText->palette().color(QPalette::Text));
    const QFont font = retText->font();
    s.FontSize = pointSizeOf(font);
    s.FontName = font.family().toStdString();
    s.FontStyle = {font.bold(), font.italic(), font.underline(), font.strikeOut()};
    s.FormSkin = CurrentSkin.toStdString();
    s.Decimals = setXsws->value();
    s.AutoCopy = chkAutoCopy->isChecked();

    const std::string error = WriteNumletSettings(QFile::encodeName(settingsPath_).toStdString(), s);
    if (!error.empty())
        dialogs_.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QString::fromStdString(SettingsWriteFailedMessage(error)), QMessageBox::Ok,
                            QMessageBox::Ok);
}
