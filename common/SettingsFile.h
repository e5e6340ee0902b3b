// The settings files of both editions: section "Numlet" (13 keys) and "NumletS" (16 keys), their values and
// key tables, reading that reports bad values, and writing that never leaves a half-written file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/SettingsConversions.h"

// Which of the document's colours the user chose: those the window keeps whatever the skin. Unknown for a file
// written before the key existed; the window then takes a stored colour other than the design's for a choice.
struct TOwnColours {
    bool Known = false;
    bool Background = false;
    bool Text = false;
    friend bool operator==(const TOwnColours&, const TOwnColours&) = default;
};

// Design values are those of the windows; a window applies only the keys that a read reports as applied.
struct TNumletSettings {
    bool Maximized = false;
    int Left = 0;  // the window is centred at design
    int Top = 0;
    int Width = 770;
    int Height = 588;
    TRgbColor BgColor{0xFF, 0xFF, 0xFF};  // the system's window colour
    TRgbColor FontColor{0x00, 0x00, 0x80};
    int FontSize = 14;
    std::string FontName = "MS Sans Serif";
    TFontStyles FontStyle{.Bold = true};
    std::string FormSkin;
    int Decimals = 3;
    bool AutoCopy = true;
    bool ShowTotals = true;     // the running totals beside the lines
    bool SyntaxColours = true;  // the document's syntax colours
    TOwnColours OwnColours;     // "1" the background, "2" the font colour is the user's own
    friend bool operator==(const TNumletSettings&, const TNumletSettings&) = default;
};

struct TNumletSSettings {
    bool Maximized = false;
    int Left = 650;
    int Top = 151;
    int Width = 420;
    int Height = 640;
    TRgbColor BgColor{0xFF, 0xFF, 0xFF};
    TRgbColor FontColor{0x80, 0x00, 0x00};
    int FontSize = 8;
    std::string FontName = "MS Sans Serif";
    TFontStyles FontStyle{};
    int Decimals = 2;
    bool ClearInputAndResult = false;
    bool AutoAdd = true;
    bool AutoCopy = true;
    bool FiltrateComma = false;
    bool KeepSpace = false;
    // Our own key after the sixteen: the history is kept across runs (a file without it reads as off).
    bool KeepHistory = false;
    friend bool operator==(const TNumletSSettings&, const TNumletSSettings&) = default;
};

// Every key of the two settings files. Its text is spelt in one place, SettingKeyName.
enum class TSettingKey {
    MainFormWindowState,
    MainFormLeft,
    MainFormTop,
    MainFormWidth,
    MainFormHeight,
    BgColor,
    FontColor,
    FontSize,
    FontName,
    FontStyle,
    FormSkin,
    Decimals,
    ClearInputAndResult,
    AutoAdd,
    AutoCopy,
    FiltrateComma,
    KeepSpace,
    KeepHistory,
    // Numlet's own additions, written after the keys above; a file without them reads as on (OwnColours: as
    // unknown).
    ShowTotals,
    SyntaxColours,
    OwnColours
};

// The key's text in the file, "MainFormWindowState".
std::string_view SettingKeyName(TSettingKey key);

// One key of an edition's file: the text that stands for it when it is missing, how that text is read into
// the settings (raising EConvertError for a bad value) and how the value is written back as text.
template <class TSettings>
struct TSettingRow {
    TSettingKey Key;
    std::string_view Default;
    void (*Read)(TSettings& settings, const std::string& text);
    std::string (*Write)(const TSettings& settings);
};

// One table per edition, in the order in which the keys are read and written. Reading, writing and the
// record of applied keys all run over these tables.
std::span<const TSettingRow<TNumletSettings>> NumletSettingsTable();
std::span<const TSettingRow<TNumletSSettings>> NumletSSettingsTable();

template <class TSettings>
struct TSettingsRead {
    TSettings Values;                      // design values, overwritten by every applied key
    bool FileExists = false;               // false: nothing was read and the design values stay
    std::vector<TSettingKey> AppliedKeys;  // in reading order; a key missing from the file applies its default
    std::string Error;  // the failing keys' error texts, one per line ("\r"); empty when every key was read

    bool Ok() const { return Error.empty(); }
    bool Applied(TSettingKey key) const {
        for (const TSettingKey k : AppliedKeys)
            if (k == key) return true;
        return false;
    }
};

// Reads the file (code page 936, read as GB18030). In Numlet.ini the first bad value ends the reading and the
// keys after it keep their design values; in NumletS.ini a bad value affects only its own key. "MainFormWindowState"
// maximises only when it is exactly "wsMaximized", and then the four placement keys are not read. Integers must be
// whole decimal numbers; "Decimals" is held within 0 to 8; a "1"/"0" option is set only by exactly "1"; colours never
// fail.
TSettingsRead<TNumletSettings> ReadNumletSettings(const std::string& path);
TSettingsRead<TNumletSSettings> ReadNumletSSettings(const std::string& path);

// Writes the section's keys into the file, keeping every other line of the base file (the file itself
// when no base is given; the file the settings were read from when that is another one); the four placement
// keys only when not maximised, so an earlier run's placement stays. Written by WriteFileAtomically. Gives
// the error text, or "" on success (the old file is then untouched).
std::string WriteNumletSettings(const std::string& path, const TNumletSettings& settings,
                                const std::string& basePath = {});
std::string WriteNumletSSettings(const std::string& path, const TNumletSSettings& settings,
                                 const std::string& basePath = {});

// The stored width and height are the window's plus 2 and minus 5; reading undoes this (WindowGeometry.h).
inline int WidthToStore(int windowWidth) { return windowWidth + 2; }
inline int HeightToStore(int windowHeight) { return windowHeight - 5; }

// The messages a window shows for a failed read or write, given the error text.
std::string SettingsReadFailedMessage(std::string_view error);
std::string SettingsWriteFailedMessage(std::string_view error);
