// The document's colours: the skin's for a user who chose none, the user's own kept, and every text the document
// is drawn in readable on what it is drawn over, in every skin and on light, dark and high-contrast desktops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Contrast.h"
#include "full/core/DocumentColours.h"
#include "full/core/SkinDocumentColours.h"
#include "full/core/StyleSheetCheck.h"

namespace {

constexpr TRgbColor kWhite{255, 255, 255}, kNavy{0, 0, 0x80};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TSkin {
    std::string name;
    std::string sheet;
};

// The skins the program ships, and "none" (the standard look).
std::vector<TSkin> ShippedSkins() {
    std::vector<TSkin> skins{{"none", ""}};
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(NUMLET_SOURCE_DIR) / "assets/skins"))
        if (entry.path().extension() == ".skn")
            skins.push_back({entry.path().filename().string(), ReadFile(entry.path())});
    return skins;
}

// A desktop palette: the editor's background, and its selection colours.
struct TDesktop {
    const char* name;
    TRgbColor base, highlight, highlightedText;
};
constexpr TDesktop kDesktops[] = {
    {"light", kWhite, {0x30, 0x8C, 0xC6}, kWhite},
    {"dark", {0x2A, 0x2A, 0x2A}, {0x2A, 0x82, 0xDA}, kWhite},
    {"high contrast", {0, 0, 0}, {0x00, 0xFF, 0xFF}, {0, 0, 0}},
};

// What the settings hold: colours and which of them the user chose.
struct TUserColours {
    const char* name;
    bool fromDesign;  // the stored colours are the design's (no file, or written by a run that chose none)
    TRgbColor background, text;
    TOwnColours own;
};
const TUserColours kUsers[] = {
    {"no choice", true, {}, {}, {true, false, false}},
    {"file without the key, design colours", true, {}, {}, {}},
    {"file without the key, missing colour keys", false, {0xE7, 0xEF, 0xFF}, {0, 0, 0xA0}, {}},
    {"a dark 背景色, navy kept", false, {0x10, 0x10, 0x40}, kNavy, {true, true, false}},
    {"a dark 背景色 and navy, both their own", false, {0x1E, 0x22, 0x28}, kNavy, {true, true, true}},
    {"a dark 背景色 from a file without the key", false, {0x20, 0x20, 0x20}, kNavy, {}},
    {"light text of their own on the design background", true, {}, {0xFF, 0xFF, 0xE0}, {true, false, true}},
    {"mid grey background, grey text", false, {0x76, 0x76, 0x76}, {0x80, 0x80, 0x80}, {true, true, true}},
};

// The window's inference for a file without the key: a stored colour other than the design's (or the missing
// key's default) was chosen.
TOwnColours OwnOf(const TUserColours& user, TRgbColor designBackground, TRgbColor designText) {
    if (user.own.Known) return user.own;
    return {true, user.background != designBackground && user.background != TRgbColor{0xE7, 0xEF, 0xFF},
            user.text != designText && user.text != TRgbColor{0, 0, 0xA0}};
}

// Far enough apart to tell apart at a glance (the old names, #15406B beside numbers in #000080, were 70 apart).
double Distance(TRgbColor a, TRgbColor b) {
    const double r = a.Red - b.Red, g = a.Green - b.Green, bl = a.Blue - b.Blue;
    return std::sqrt(r * r + g * g + bl * bl);
}

TEST(DocumentColours, EveryDrawnPairIsReadableInEverySkinAndOnEveryDesktop) {
    for (const TSkin& skin : ShippedSkins()) {
        const TSkinDocumentColours skinColours = SkinDocumentColours(skin.sheet);
        if (skin.name != "none") {
            EXPECT_TRUE(skinColours.Text && skinColours.Background) << skin.name;
        }
        for (const TDesktop& desktop : kDesktops) {
            // The window's design text: navy, made readable on the desktop's background.
            const TRgbColor designText = ReadableOn(kNavy, desktop.base);
            for (const TUserColours& user : kUsers) {
                SCOPED_TRACE(skin.name + " / " + desktop.name + " / " + user.name);
                const TRgbColor background = user.fromDesign ? desktop.base : user.background;
                const TRgbColor text = user.fromDesign && !user.own.Text ? designText : user.text;
                const TShownColours shown = ShownDocumentColours(
                    background, text, OwnOf({user.name, false, background, text, user.own}, desktop.base, designText),
                    skinColours, desktop.highlight, desktop.highlightedText);
                const TDocumentColours c = TDocumentColours::For(shown.Text, shown.Background, shown.Selection);
                EXPECT_EQ(c.Background, shown.Background);
                const struct {
                    const char* what;
                    TRgbColor colour;
                } texts[] = {{"text", c.Text},
                             {"operator", c.Operator},
                             {"name", c.Name},
                             {"constant", c.Constant},
                             {"comment", c.Comment}};
                for (const auto& t : texts) {
                    EXPECT_GE(ContrastRatio(t.colour, c.Background), kMinTextContrast) << t.what;
                    EXPECT_GE(ContrastRatio(t.colour, c.MatchBackground), kMinTextContrast)
                        << t.what << " on found text";
                }
                EXPECT_GE(ContrastRatio(c.Total, c.Background), kMinTextContrast) << "totals";
                EXPECT_GE(ContrastRatio(shown.SelectedText, shown.Selection), kMinTextContrast) << "selection";
                // A background near the middle grey leaves no room but for black or white text: nothing can be
                // told apart by colour there, so the rest needs a background with room for it.
                if (std::max(ContrastRatio(c.Background, kWhite), ContrastRatio(c.Background, {0, 0, 0})) < 7) continue;
                // The found-text highlight shows: it is not the background itself.
                EXPECT_GE(Distance(c.MatchBackground, c.Background), 20) << "found-text highlight";
                // Names, comments and totals are told apart from the numbers and from each other.
                EXPECT_GE(Distance(c.Name, c.Text), 80)
                    << "names " << ColorToHexText(c.Name) << " beside numbers " << ColorToHexText(c.Text);
                EXPECT_GE(Distance(c.Total, c.Comment), 80)
                    << "totals " << ColorToHexText(c.Total) << " beside comments " << ColorToHexText(c.Comment);
                // Comments are muted where the text has contrast to spare (text at the minimum leaves none).
                if (ContrastRatio(c.Text, c.Background) >= 7) {
                    EXPECT_GE(Distance(c.Comment, c.Text), 40)
                        << "comments " << ColorToHexText(c.Comment) << " are muted beside " << ColorToHexText(c.Text);
                }
            }
        }
    }
}

TEST(DocumentColours, TheSkinFillsInWhatTheUserDidNotChoose) {
    TSkinDocumentColours dark;
    dark.Text = TRgbColor{0xE6, 0xE9, 0xEF};
    dark.Background = TRgbColor{0x1E, 0x22, 0x28};
    const TRgbColor userBackground{0xFF, 0xF0, 0xF0}, userText{0x80, 0, 0};
    const struct {
        const char* name;
        TOwnColours own;
        TRgbColor background, text;
    } rows[] = {
        {"none chosen: the skin's", {true, false, false}, *dark.Background, *dark.Text},
        {"both chosen: the user's", {true, true, true}, userBackground, userText},
        // The skin's light text on the user's light background would not read: it is darkened, its hue kept.
        {"background chosen", {true, true, false}, userBackground, ReadableOn(*dark.Text, userBackground)},
        {"text chosen: lightened on the skin's background",
         {true, false, true},
         *dark.Background,
         ReadableOn(userText, *dark.Background)},
    };
    for (const auto& row : rows) {
        const TShownColours shown = ShownDocumentColours(userBackground, userText, row.own, dark, kWhite, kNavy);
        EXPECT_EQ(shown.Background, row.background) << row.name;
        EXPECT_EQ(shown.Text, row.text) << row.name;
    }
    // Without skin colours the stored ones are drawn: the look before skins brought any.
    const TShownColours plain = ShownDocumentColours(kWhite, kNavy, {}, {}, {0x30, 0x8C, 0xC6}, kWhite);
    EXPECT_EQ(plain.Background, kWhite);
    EXPECT_EQ(plain.Text, kNavy);
    EXPECT_EQ(plain.Selection, (TRgbColor{0x30, 0x8C, 0xC6}));
}

// Every rule of a shipped skin that gives both a text colour and a plain background, or a selection's two
// colours, keeps them readable (the rules a window draws text with directly). Disabled controls are exempt, as
// the guidelines have it: their text is meant to recede.
TEST(DocumentColours, EveryShippedSkinsOwnPairsAreReadable) {
    const auto hex = [](const std::string& value) -> std::optional<TRgbColor> {
        const TSkinDocumentColours c = SkinDocumentColours("DocumentColours { color: " + value + "; }");
        return c.Text;
    };
    for (const TSkin& skin : ShippedSkins()) {
        if (skin.name == "none") continue;
        const std::vector<TStyleSheetRule> rules = StyleSheetRules(skin.sheet);
        ASSERT_FALSE(rules.empty()) << skin.name;
        for (const TStyleSheetRule& rule : rules) {
            if (rule.Selector.find(":disabled") != std::string::npos) continue;
            std::optional<TRgbColor> text, background, selection, selected;
            for (const auto& [property, value] : rule.Declarations) {
                if (property == "color") text = hex(value);
                if (property == "background" || property == "background-color") background = hex(value);
                if (property == "selection-background-color") selection = hex(value);
                if (property == "selection-color") selected = hex(value);
            }
            if (text && background) {
                EXPECT_GE(ContrastRatio(*text, *background), kMinTextContrast) << skin.name << ": " << rule.Selector;
            }
            if (selection && selected) {
                EXPECT_GE(ContrastRatio(*selected, *selection), kMinTextContrast)
                    << skin.name << ": " << rule.Selector << " (selection)";
            }
        }
    }
}

TEST(SkinDocumentColours, ReadsTheRuleNoWidgetHas) {
    const TSkinDocumentColours c = SkinDocumentColours(
        "QWidget { color: #111111; }\n"
        "DocumentColours { color: #E6E9EF; /* light */ background: #1e2228;\n"
        "  selection-background-color: #36C; selection-color: #FFFFFF; }\n");
    EXPECT_EQ(c.Text, (TRgbColor{0xE6, 0xE9, 0xEF}));
    EXPECT_EQ(c.Background, (TRgbColor{0x1E, 0x22, 0x28}));
    EXPECT_EQ(c.Selection, (TRgbColor{0x33, 0x66, 0xCC}));
    EXPECT_EQ(c.SelectedText, kWhite);

    const struct {
        const char* name;
        const char* sheet;
    } empty[] = {
        {"no such rule", "QPlainTextEdit { color: #FFFFFF; background: #000000; }"},
        {"a selector list is not the rule", "DocumentColours, QLabel { color: #FFFFFF; }"},
        {"names and functions are not read", "DocumentColours { color: white; background: rgb(0, 0, 0); }"},
        {"a broken sheet gives nothing", "DocumentColours { color: #FFFFFF; "},
        {"inside a comment", "/* DocumentColours { color: #FFFFFF; } */"},
        {"a bad hex value", "DocumentColours { color: #FFFFFG; background: #12345; }"},
    };
    for (const auto& row : empty) EXPECT_TRUE(SkinDocumentColours(row.sheet).Empty()) << row.name;

    // The last rule wins, as in the windowing library's own sheets.
    const auto last = SkinDocumentColours("DocumentColours { color: #000000; } DocumentColours { background: #FFF; }");
    EXPECT_FALSE(last.Text);
    EXPECT_EQ(last.Background, kWhite);
}

TEST(StyleSheetRules, SelectorsAndDeclarationsWithoutComments) {
    const auto rules = StyleSheetRules(
        "QMenu::indicator:checked, QLabel { Background: #FFF; image: url(\"a b.svg\"); }\n"
        "/* c */ QWidget#x /* d */ { color: red /* e */ ; }");
    ASSERT_EQ(rules.size(), 2U);
    EXPECT_EQ(rules[0].Selector, "QMenu::indicator:checked, QLabel");
    ASSERT_EQ(rules[0].Declarations.size(), 2U);
    EXPECT_EQ(rules[0].Declarations[0], (std::pair<std::string, std::string>{"background", "#FFF"}));
    EXPECT_EQ(rules[0].Declarations[1].second, "url(\"a b.svg\")");
    EXPECT_EQ(rules[1].Selector, "QWidget#x");
    EXPECT_EQ(rules[1].Declarations[0].second, "red");
    EXPECT_TRUE(StyleSheetRules("QWidget { color: red; ").empty());
}

}  // namespace
