// The key tables of the sections "Numlet" and "NumletS", and the reading and writing that run over them.
#include "common/SettingsFile.h"

#include <climits>

#include "common/FileBytes.h"
#include "common/IniFile.h"

namespace {

// Accepts an optional sign and then decimal digits only, so "", "+", " 12" and "12a" all raise
// EConvertError. "-2147483648" reaches 2147483648 (INT_MAX + 1), is negated and passes as INT_MIN;
// "2147483648" passes the loop but fails the range test.
int IntegerFromText(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            any = false;
            break;
        }
        any = true;
        value = value * 10 + (c - '0');
        // Stopping once the value passes INT_MAX + 1 keeps a long run of digits from overflowing
        // long long. The value is then out of range anyway, so the test below rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (!any || i < text.size() || value < INT_MIN || value > INT_MAX)
        throw EConvertError("“" + text + "”不是有效的整数");
    return static_cast<int>(value);
}

// Example: -3 gives 0 and 12 gives 8.
int ClampDecimals(int value) { return value < 0 ? 0 : (value > 8 ? 8 : value); }

bool IsPlacementKey(TSettingKey key) {
    return key == TSettingKey::MainFormLeft || key == TSettingKey::MainFormTop || key == TSettingKey::MainFormWidth ||
           key == TSettingKey::MainFormHeight;
}

// Opens the file for reading; gives false when there is nothing to read (missing or failed).
template <class TSettings>
bool LoadIni(const std::string& path, TSettingsRead<TSettings>& result, TIniLines& ini) {
    // Missing leaves FileExists false. Failed marks the file as existing and keeps its error text.
    // In both cases the caller returns the design values untouched.
    std::string bytes, error;
    switch (ReadFileBytes(path, bytes, error)) {
        case TReadOutcome::Missing: return false;
        case TReadOutcome::Failed:
            result.FileExists = true;
            result.Error = error;
            return false;
        case TReadOutcome::Read: break;
    }
    result.FileExists = true;
    ini = TIniLines::FromBytes(bytes);
    return true;
}

// Reads the keys in table order: every key that converts is applied and recorded. A key that fails is reported
// and left at its design value while reading goes on: a bad value costs only its own setting, never a later
// one that would then be written back as its default at closing (a chosen skin, a kept history). A maximised
// window skips the four placement keys.
template <class TSettings>
TSettingsRead<TSettings> ReadSettings(const std::string& path, std::string_view section,
                                      std::span<const TSettingRow<TSettings>> table) {
    TSettingsRead<TSettings> result;
    TIniLines ini;
    if (!LoadIni(path, result, ini)) return result;
    for (const TSettingRow<TSettings>& row : table) {
        // Relies on the window-state row coming first in each table: Maximized is set before the
        // four placement rows are reached, so a maximised file skips them.
        if (IsPlacementKey(row.Key) && result.Values.Maximized) continue;
        // A key absent from the file reads its row's default text through the same conversion and
        // is recorded as applied. Example: a missing MainFormWidth gives 640, not the struct's
        // 770.
        const std::string text = ini.Read(section, SettingKeyName(row.Key)).value_or(std::string(row.Default));
        try {
            row.Read(result.Values, text);
        } catch (const Exception& e) {
            // Errors are joined with "\r", so each failing key's message stands on its own line.
            if (!result.Error.empty()) result.Error += "\r";
            result.Error +=
                "文件“" + path + "”中“" + std::string(SettingKeyName(row.Key)) + "”的值：" + e.Message() + "。";
            continue;
        }
        result.AppliedKeys.push_back(row.Key);
    }
    return result;
}

// Merges the keys in table order into the existing file's lines and replaces the file as a whole; a maximised
// window leaves the four placement keys of an earlier run as they are.
template <class TSettings>
std::string WriteSettings(const std::string& path, const std::string& basePath, std::string_view section,
                          std::span<const TSettingRow<TSettings>> table, const TSettings& settings) {
    std::string bytes, error;
    // Only a failed read stops the write. When no readable base is found, the keys are written
    // into an empty set of lines.
    if (ReadFileBytes(basePath.empty() ? path : basePath, bytes, error) == TReadOutcome::Failed) return error;
    TIniLines ini = TIniLines::FromBytes(bytes);
    bool ok = true;
    for (const TSettingRow<TSettings>& row : table) {
        if (IsPlacementKey(row.Key) && settings.Maximized) continue;
        // The write comes before "&& ok" so every row is still merged after an earlier row has
        // failed. A single failure keeps the whole file from being written.
        ok = ini.Write(section, SettingKeyName(row.Key), row.Write(settings)) && ok;
    }
    if (!ok) return "设置值不是有效的UTF-8文本，未写入文件“" + path + "”。";
    // The result is the error text from WriteFileAtomically, or "" when it succeeds.
    return WriteFileAtomically(path, ini.ToBytes());
}

// Row makers by the form of the value; Field is the member of the settings that the key holds.
template <class>
struct TMemberOf;
// Matches a pointer to a data member and takes its class. This lets IntegerRow<&N::Left> name the
// settings type without a second template argument.
template <class TSettings, class TValue>
struct TMemberOf<TValue TSettings::*> {
    using Settings = TSettings;
};
// Example: TSettingsOf<&TNumletSettings::Width> is TNumletSettings.
template <auto Field>
using TSettingsOf = typename TMemberOf<decltype(Field)>::Settings;

// "wsMaximized" maximises; any other text gives a normal window.
template <class TSettings>
constexpr TSettingRow<TSettings> WindowStateRow() {
    // The lambdas capture nothing, so they convert to the plain function pointers that TSettingRow
    // holds and the tables can be constexpr.
    return {TSettingKey::MainFormWindowState, "wsNormal",
            [](TSettings& s, const std::string& t) { s.Maximized = t == "wsMaximized"; },
            [](const TSettings& s) { return std::string(s.Maximized ? "wsMaximized" : "wsNormal"); }};
}

template <auto Field>
constexpr TSettingRow<TSettingsOf<Field>> IntegerRow(TSettingKey key, std::string_view defaultText) {
    using S = TSettingsOf<Field>;
    // Because Field is a template argument and not a captured value, the lambda stays
    // capture-free.
    return {key, defaultText, [](S& s, const std::string& t) { s.*Field = IntegerFromText(t); },
            [](const S& s) { return std::to_string(s.*Field); }};
}

// Held within 0 to 8.
template <auto Field>
constexpr TSettingRow<TSettingsOf<Field>> DecimalsRow(std::string_view defaultText) {
    using S = TSettingsOf<Field>;
    // Clamping happens only on reading. An out-of-range value in the file is held within 0 to 8,
    // while an unreadable one still raises.
    return {TSettingKey::Decimals, defaultText,
            [](S& s, const std::string& t) { s.*Field = ClampDecimals(IntegerFromText(t)); },
            [](const S& s) { return std::to_string(s.*Field); }};
}

template <auto Field>
constexpr TSettingRow<TSettingsOf<Field>> ColorRow(TSettingKey key, std::string_view defaultText) {
    using S = TSettingsOf<Field>;
    // HexTextToColor falls back to white instead of raising, so this row is never reported as
    // failed.
    return {key, defaultText, [](S& s, const std::string& t) { s.*Field = HexTextToColor(t); },
            [](const S& s) { return ColorToHexText(s.*Field); }};
}

template <auto Field>
constexpr TSettingRow<TSettingsOf<Field>> TextRow(TSettingKey key, std::string_view defaultText) {
    using S = TSettingsOf<Field>;
    // The text is stored and written back exactly as it is, including an empty text.
    return {key, defaultText, [](S& s, const std::string& t) { s.*Field = t; }, [](const S& s) { return s.*Field; }};
}

template <auto Field>
constexpr TSettingRow<TSettingsOf<Field>> FontStyleRow(std::string_view defaultText) {
    using S = TSettingsOf<Field>;
    // With no style this writes "", which reads back as no style. A non-digit character in the
    // file raises EConvertError.
    return {TSettingKey::FontStyle, defaultText, [](S& s, const std::string& t) { s.*Field = DigitsToFontStyle(t); },
            [](const S& s) { return FontStyleToDigits(s.*Field); }};
}

// Ticked exactly when the text is "1"; written as "1" or "0".
template <auto Field>
constexpr TSettingRow<TSettingsOf<Field>> OptionRow(TSettingKey key, std::string_view defaultText) {
    using S = TSettingsOf<Field>;
    // Any text other than "1" clears the option, including "0", "" and "yes".
    return {key, defaultText, [](S& s, const std::string& t) { s.*Field = t == "1"; },
            [](const S& s) { return std::string(s.*Field ? "1" : "0"); }};
}

// "1" the background, "2" the font colour; the text "-" (a file without the key) or anything else that is not
// those digits leaves the choice unknown.
constexpr TSettingRow<TNumletSettings> OwnColoursRow() {
    return {TSettingKey::OwnColours, "-",
            [](TNumletSettings& s, const std::string& t) {
                // Reset to unknown first, so every early return leaves Known false.
                s.OwnColours = {};
                // Example: "-" or "13" stays unknown. "" passes this test and becomes known with
                // neither colour chosen.
                if (t.find_first_not_of("12") != std::string::npos) return;
                // Example: "21" gives Known with both Background and Text.
                s.OwnColours = {true, t.find('1') != std::string::npos, t.find('2') != std::string::npos};
            },
            [](const TNumletSettings& s) {
                // An unknown choice and a known choice of neither both write "". A later read then
                // takes that as known with neither chosen.
                return std::string(s.OwnColours.Background ? "1" : "") + (s.OwnColours.Text ? "2" : "");
            }};
}

using K = TSettingKey;
using N = TNumletSettings;
using NS = TNumletSSettings;

// Row order is both reading and writing order. The window-state row must stay ahead of the
// placement rows.
constexpr TSettingRow<N> kNumletTable[] = {
    WindowStateRow<N>(),
    IntegerRow<&N::Left>(K::MainFormLeft, "10"),
    IntegerRow<&N::Top>(K::MainFormTop, "10"),
    IntegerRow<&N::Width>(K::MainFormWidth, "640"),
    IntegerRow<&N::Height>(K::MainFormHeight, "480"),
    ColorRow<&N::BgColor>(K::BgColor, "E7EFFF"),
    ColorRow<&N::FontColor>(K::FontColor, "0000A0"),
    IntegerRow<&N::FontSize>(K::FontSize, "14"),
    TextRow<&N::FontName>(K::FontName, "MS Sans Serif"),
    FontStyleRow<&N::FontStyle>("1"),
    TextRow<&N::FormSkin>(K::FormSkin, ""),
    DecimalsRow<&N::Decimals>("2"),
    OptionRow<&N::AutoCopy>(K::AutoCopy, "1"),
    OptionRow<&N::ShowTotals>(K::ShowTotals, "1"),
    OptionRow<&N::SyntaxColours>(K::SyntaxColours, "1"),
    OwnColoursRow(),
};

// KeepHistory defaults to "0", so a file without the key keeps no history. The other options here
// default to "1".
constexpr TSettingRow<NS> kNumletSTable[] = {
    WindowStateRow<NS>(),
    IntegerRow<&NS::Left>(K::MainFormLeft, "10"),
    IntegerRow<&NS::Top>(K::MainFormTop, "10"),
    IntegerRow<&NS::Width>(K::MainFormWidth, "640"),
    IntegerRow<&NS::Height>(K::MainFormHeight, "480"),
    ColorRow<&NS::BgColor>(K::BgColor, "E7EFFF"),
    ColorRow<&NS::FontColor>(K::FontColor, "0000A0"),
    IntegerRow<&NS::FontSize>(K::FontSize, "14"),
    TextRow<&NS::FontName>(K::FontName, "MS Sans Serif"),
    FontStyleRow<&NS::FontStyle>("1"),
    DecimalsRow<&NS::Decimals>("2"),
    OptionRow<&NS::ClearInputAndResult>(K::ClearInputAndResult, "1"),
    OptionRow<&NS::AutoAdd>(K::AutoAdd, "1"),
    OptionRow<&NS::AutoCopy>(K::AutoCopy, "1"),
    OptionRow<&NS::FiltrateComma>(K::FiltrateComma, "1"),
    OptionRow<&NS::KeepSpace>(K::KeepSpace, "1"),
    OptionRow<&NS::KeepHistory>(K::KeepHistory, "0"),
};

}  // namespace

// Each key's text is spelt only here, for both reading and writing.
std::string_view SettingKeyName(TSettingKey key) {
    switch (key) {
        case K::MainFormWindowState: return "MainFormWindowState";
        case K::MainFormLeft: return "MainFormLeft";
        case K::MainFormTop: return "MainFormTop";
        case K::MainFormWidth: return "MainFormWidth";
        case K::MainFormHeight: return "MainFormHeight";
        case K::BgColor: return "BgColor";
        case K::FontColor: return "FontColor";
        case K::FontSize: return "FontSize";
        case K::FontName: return "FontName";
        case K::FontStyle: return "FontStyle";
        case K::FormSkin: return "FormSkin";
        case K::Decimals: return "Decimals";
        case K::ClearInputAndResult: return "ClearInputAndResult";
        case K::AutoAdd: return "AutoAdd";
        case K::AutoCopy: return "AutoCopy";
        case K::FiltrateComma: return "FiltrateComma";
        case K::KeepSpace: return "KeepSpace";
        case K::KeepHistory: return "KeepHistory";
        case K::ShowTotals: return "ShowTotals";
        case K::SyntaxColours: return "SyntaxColours";
        case K::OwnColours: return "OwnColours";
    }
    // Reached only for a value outside the enumerators, which gives an empty name.
    return {};
}

// The arrays have static storage, so the returned spans stay valid for the whole run.
std::span<const TSettingRow<TNumletSettings>> NumletSettingsTable() { return kNumletTable; }
std::span<const TSettingRow<TNumletSSettings>> NumletSSettingsTable() { return kNumletSTable; }

// The section name picks the block of keys inside the file. Both editions share the same reading
// code.
TSettingsRead<TNumletSettings> ReadNumletSettings(const std::string& path) {
    return ReadSettings(path, "Numlet", NumletSettingsTable());
}

TSettingsRead<TNumletSSettings> ReadNumletSSettings(const std::string& path) {
    return ReadSettings(path, "NumletS", NumletSSettingsTable());
}

// An empty basePath merges into the file at path itself.
std::string WriteNumletSettings(const std::string& path, const TNumletSettings& settings, const std::string& basePath) {
    return WriteSettings(path, basePath, "Numlet", NumletSettingsTable(), settings);
}

std::string WriteNumletSSettings(const std::string& path, const TNumletSSettings& settings,
                                 const std::string& basePath) {
    return WriteSettings(path, basePath, "NumletS", NumletSSettingsTable(), settings);
}

// The "\r" puts the error text on a line of its own below the message.
std::string SettingsReadFailedMessage(std::string_view error) {
    return "程序初始化配置信息失败.\r详细信息为:" + std::string(error);
}

// Built the same way as the read message, with the error text after the "\r".
std::string SettingsWriteFailedMessage(std::string_view error) {
    return "程序配置信息保存失败.\r详细信息为:" + std::string(error);
}
