// Reading and writing the sections "Numlet" and "NumletS" of the settings files.
#include "SettingsFile.h"

#include <climits>
#include <functional>

#include "FileBytes.h"
#include "IniFile.h"

const std::vector<std::string_view> kNumletSettingsKeys = {
    "MainFormWindowState", "MainFormLeft", "MainFormTop", "MainFormWidth", "MainFormHeight",
    "BgColor", "FontColor", "FontSize", "FontName", "FontStyle", "FormSkin", "Decimals", "AutoCopy"};

const std::vector<std::string_view> kNumletSSettingsKeys = {
    "MainFormWindowState", "MainFormLeft", "MainFormTop", "MainFormWidth", "MainFormHeight",
    "BgColor", "FontColor", "FontSize", "FontName", "FontStyle", "Decimals",
    "ClearInputAndResult", "AutoAdd", "AutoCopy", "FiltrateComma", "KeepSpace"};

namespace {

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
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (!any || i < text.size() || value < INT_MIN || value > INT_MAX)
        throw EConvertError("“" + text + "”不是有效的整数");
    return static_cast<int>(value);
}

int ClampDecimals(int value) { return value < 0 ? 0 : (value > 8 ? 8 : value); }

// Reads the keys in order through one guard: every key that converts is applied and recorded, and the
// first one that fails ends the reading with its error.
template <class TSettings>
class TKeyReader {
public:
    TKeyReader(const std::string& path, const TIniLines& ini, std::string_view section, TSettingsRead<TSettings>& result)
        : FPath(path), FIni(ini), FSection(section), FResult(result) {}

    // Gives false once a key has failed; later keys are then not read.
    bool Key(std::string_view key, std::string_view defaultText, const std::function<void(const std::string&)>& apply) {
        if (!FResult.Ok()) return false;
        std::string text = FIni.Read(FSection, key).value_or(std::string(defaultText));
        try {
            apply(text);
        } catch (const Exception& e) {
            FResult.Error = "文件“" + FPath + "”中“" + std::string(key) + "”的值：" + e.Message() + "。";
            return false;
        }
        FResult.AppliedKeys.emplace_back(key);
        return true;
    }

private:
    const std::string& FPath;
    const TIniLines& FIni;
    std::string_view FSection;
    TSettingsRead<TSettings>& FResult;
};

// Opens the file for reading; gives false when there is nothing to read (missing or failed).
template <class TSettings>
bool LoadIni(const std::string& path, TSettingsRead<TSettings>& result, TIniLines& ini) {
    std::string bytes, error;
    switch (ReadFileBytes(path, bytes, error)) {
        case TReadOutcome::Missing:
            return false;
        case TReadOutcome::Failed:
            result.FileExists = true;
            result.Error = error;
            return false;
        case TReadOutcome::Read:
            break;
    }
    result.FileExists = true;
    ini = TIniLines::FromBytes(bytes);
    return true;
}

// The keys both sections share, from the window state to the font style.
template <class TSettings>
bool ReadPlacementAndLook(TKeyReader<TSettings>& r, TSettings& s) {
    r.Key("MainFormWindowState", "wsNormal", [&](const std::string& t) { s.Maximized = t == "wsMaximized"; });
    if (!s.Maximized) {
        r.Key("MainFormLeft", "10", [&](const std::string& t) { s.Left = IntegerFromText(t); });
        r.Key("MainFormTop", "10", [&](const std::string& t) { s.Top = IntegerFromText(t); });
        r.Key("MainFormWidth", "640", [&](const std::string& t) { s.Width = IntegerFromText(t); });
        r.Key("MainFormHeight", "480", [&](const std::string& t) { s.Height = IntegerFromText(t); });
    }
    r.Key("BgColor", "E7EFFF", [&](const std::string& t) { s.BgColor = HexTextToColor(t); });
    r.Key("FontColor", "0000A0", [&](const std::string& t) { s.FontColor = HexTextToColor(t); });
    r.Key("FontSize", "14", [&](const std::string& t) { s.FontSize = IntegerFromText(t); });
    r.Key("FontName", "MS Sans Serif", [&](const std::string& t) { s.FontName = t; });
    return r.Key("FontStyle", "1", [&](const std::string& t) { s.FontStyle = DigitsToFontStyle(t); });
}

// Writes the keys both sections share; false when a value is not UTF-8 text.
template <class TSettings>
bool WritePlacementAndLook(TIniLines& ini, std::string_view section, const TSettings& s) {
    bool ok = ini.Write(section, "MainFormWindowState", s.Maximized ? "wsMaximized" : "wsNormal");
    if (!s.Maximized) {
        ok = ini.Write(section, "MainFormLeft", std::to_string(s.Left)) && ok;
        ok = ini.Write(section, "MainFormTop", std::to_string(s.Top)) && ok;
        ok = ini.Write(section, "MainFormWidth", std::to_string(s.Width)) && ok;
        ok = ini.Write(section, "MainFormHeight", std::to_string(s.Height)) && ok;
    }
    ok = ini.Write(section, "BgColor", ColorToHexText(s.BgColor)) && ok;
    ok = ini.Write(section, "FontColor", ColorToHexText(s.FontColor)) && ok;
    ok = ini.Write(section, "FontSize", std::to_string(s.FontSize)) && ok;
    ok = ini.Write(section, "FontName", s.FontName) && ok;
    return ini.Write(section, "FontStyle", FontStyleToDigits(s.FontStyle)) && ok;
}

const char* OneOrZero(bool ticked) { return ticked ? "1" : "0"; }

// Merges into the lines of the base file (the file itself when none is given) and replaces the file as a whole.
std::string WriteSettings(const std::string& path, const std::string& basePath,
                          const std::function<bool(TIniLines&)>& write) {
    std::string bytes, error;
    if (ReadFileBytes(basePath.empty() ? path : basePath, bytes, error) == TReadOutcome::Failed) return error;
    TIniLines ini = TIniLines::FromBytes(bytes);
    if (!write(ini)) return "设置值不是有效的UTF-8文本，未写入文件“" + path + "”。";
    return WriteFileAtomically(path, ini.ToBytes());
}

}  // namespace

TSettingsRead<TNumletSettings> ReadNumletSettings(const std::string& path) {
    TSettingsRead<TNumletSettings> result;
    TIniLines ini;
    if (!LoadIni(path, result, ini)) return result;
    TKeyReader r(path, ini, "Numlet", result);
    TNumletSettings& s = result.Values;
    ReadPlacementAndLook(r, s);
    r.Key("FormSkin", "", [&](const std::string& t) { s.FormSkin = t; });
    r.Key("Decimals", "2", [&](const std::string& t) { s.Decimals = ClampDecimals(IntegerFromText(t)); });
    r.Key("AutoCopy", "1", [&](const std::string& t) { s.AutoCopy = t == "1"; });
    return result;
}

TSettingsRead<TNumletSSettings> ReadNumletSSettings(const std::string& path) {
    TSettingsRead<TNumletSSettings> result;
    TIniLines ini;
    if (!LoadIni(path, result, ini)) return result;
    TKeyReader r(path, ini, "NumletS", result);
    TNumletSSettings& s = result.Values;
    ReadPlacementAndLook(r, s);
    r.Key("Decimals", "2", [&](const std::string& t) { s.Decimals = ClampDecimals(IntegerFromText(t)); });
    r.Key("ClearInputAndResult", "1", [&](const std::string& t) { s.ClearInputAndResult = t == "1"; });
    r.Key("AutoAdd", "1", [&](const std::string& t) { s.AutoAdd = t == "1"; });
    r.Key("AutoCopy", "1", [&](const std::string& t) { s.AutoCopy = t == "1"; });
    r.Key("FiltrateComma", "1", [&](const std::string& t) { s.FiltrateComma = t == "1"; });
    r.Key("KeepSpace", "1", [&](const std::string& t) { s.KeepSpace = t == "1"; });
    return result;
}

std::string WriteNumletSettings(const std::string& path, const TNumletSettings& s, const std::string& basePath) {
    return WriteSettings(path, basePath, [&s](TIniLines& ini) {
        constexpr std::string_view section = "Numlet";
        bool ok = WritePlacementAndLook(ini, section, s);
        ok = ini.Write(section, "FormSkin", s.FormSkin) && ok;
        ok = ini.Write(section, "Decimals", std::to_string(s.Decimals)) && ok;
        return ini.Write(section, "AutoCopy", OneOrZero(s.AutoCopy)) && ok;
    });
}

std::string WriteNumletSSettings(const std::string& path, const TNumletSSettings& s, const std::string& basePath) {
    return WriteSettings(path, basePath, [&s](TIniLines& ini) {
        constexpr std::string_view section = "NumletS";
        bool ok = WritePlacementAndLook(ini, section, s);
        ok = ini.Write(section, "Decimals", std::to_string(s.Decimals)) && ok;
        ok = ini.Write(section, "ClearInputAndResult", OneOrZero(s.ClearInputAndResult)) && ok;
        ok = ini.Write(section, "AutoAdd", OneOrZero(s.AutoAdd)) && ok;
        ok = ini.Write(section, "AutoCopy", OneOrZero(s.AutoCopy)) && ok;
        ok = ini.Write(section, "FiltrateComma", OneOrZero(s.FiltrateComma)) && ok;
        return ini.Write(section, "KeepSpace", OneOrZero(s.KeepSpace)) && ok;
    });
}

std::string SettingsReadFailedMessage(std::string_view error) {
    return "程序初始化配置信息失败.\r详细信息为:" + std::string(error);
}

std::string SettingsWriteFailedMessage(std::string_view error) {
    return "程序配置信息保存失败.\r详细信息为:" + std::string(error);
}
