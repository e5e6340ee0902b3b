// Moving settings-file values between the plain types of the core and Qt's colours, fonts and windows.
// Both editions' LoadSettings apply a key only when the read reached it, in reading order.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "common/SettingsConversions.h"
#include "common/SettingsFile.h"
#include "common/WindowGeometry.h"
#include "common/gui/WindowPlacement.h"

inline QColor ToQColor(TRgbColor c) { return QColor(c.Red, c.Green, c.Blue); }

inline TRgbColor ToRgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

inline TFontStyles FontStylesOf(const QFont& font) {
    return {font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

// The font size in points; a font given in pixels counts at 96 dots per inch (19 pixels are 14 points).
inline int PointSizeOf(const QFont& font) {
    return font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
}

// "MainFormWindowState" and, for a normal window, the four placement keys: the stored size offsets undone,
// then kept within the screen, frame included (WindowPlacement.h).
template <class TSettings>
void ApplyStoredPlacement(QWidget& window, const TSettingsRead<TSettings>& read) {
    const TSettings& v = read.Values;
    if (read.Applied(TSettingKey::MainFormWindowState))
        window.setWindowState(v.Maximized ? window.windowState() | Qt::WindowMaximized
                                          : window.windowState() & ~Qt::WindowMaximized);
    TWindowRect wanted = WantedWindowRect(window);
    if (read.Applied(TSettingKey::MainFormLeft)) wanted.Left = v.Left;
    if (read.Applied(TSettingKey::MainFormTop)) wanted.Top = v.Top;
    if (read.Applied(TSettingKey::MainFormWidth)) wanted.Width = WidthFromStored(v.Width);
    if (read.Applied(TSettingKey::MainFormHeight)) wanted.Height = HeightFromStored(v.Height);
    for (TSettingKey key :
         {TSettingKey::MainFormLeft, TSettingKey::MainFormTop, TSettingKey::MainFormWidth, TSettingKey::MainFormHeight})
        if (read.Applied(key)) {
            ApplyWindowRect(window, wanted);
            break;
        }
}

// "FontSize", "FontName" and "FontStyle" on top of `font`; the size is held within 1 to 500 points, so the
// text can neither vanish nor outgrow every window.
template <class TSettings>
QFont ApplyStoredFont(QFont font, const TSettingsRead<TSettings>& read) {
    const TSettings& v = read.Values;
    if (read.Applied(TSettingKey::FontSize)) font.setPointSize(ClampFontSize(v.FontSize));
    if (read.Applied(TSettingKey::FontName)) font.setFamily(QString::fromStdString(v.FontName));
    if (read.Applied(TSettingKey::FontStyle)) {
        font.setBold(v.FontStyle.Bold);
        font.setItalic(v.FontStyle.Italic);
        font.setUnderline(v.FontStyle.Underline);
        font.setStrikeOut(v.FontStyle.StrikeOut);
    }
    return font;
}

// The placement, colour and font keys that both sections share, collected from a window.
template <class TSettings>
void CollectCommonSettings(TSettings& v, const QWidget& window, const QColor& background, const QColor& text,
                           const QFont& font) {
    v.Maximized = window.isMaximized();
    v.Left = window.x();
    v.Top = window.y();
    v.BgColor = ToRgb(background);
    v.FontColor = ToRgb(text);
    v.FontSize = PointSizeOf(font);
    v.FontName = font.family().toStdString();
    v.FontStyle = FontStylesOf(font);
}
