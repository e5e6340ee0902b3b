// CheckStyleSheet: what a skin file must look like before it is applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/TextHelpers.h"
#include "full/core/StyleSheetCheck.h"

namespace {

// Each row names a sheet that must pass; an empty text and a text holding only a comment count as
// well formed, as do a missing last semicolon, empty rules and stray semicolons.
TEST(CheckStyleSheet, AcceptsWellFormedSheets) {
    // The struct has no name, so the row type lives only in this test; each row carries a readable
    // name that goes into the failure message.
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"empty", ""},
        {"only a comment", "/* nothing yet */\n"},
        {"one rule", "QWidget { color: black; }"},
        {"last semicolon left out", "QWidget{color:black}"},
        {"empty rule", "QMenu::separator {}"},
        {"selector list, states, ids, sub-controls", "QMenuBar::item:selected, QPushButton#btnOk:!hover { x: 1; }"},
        {"attribute selector", "QLineEdit[readOnly=\"true\"] { background: #EEE; }"},
        {"gradient with nested brackets",
         "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
         "stop:0 #FFF, stop:1 rgba(0, 0, 0, 40%)); }"},
        {"quoted value with a semicolon", "QLabel { font-family: \"a;b\"; }"},
        {"comment inside a rule", "QLabel { /* why */ color: red; /* and */ }"},
        {"stray semicolons inside a rule", "QLabel { ; color: red;; }"},
        {"Chinese in a comment and a value", "/* 蓝色 */ QLabel { font-family: 宋体; }"},
        {"byte-order mark", "\xEF\xBB\xBFQLabel { color: red; }"},
        {"CR LF lines and tabs", "QLabel {\r\n\tcolor: red;\r\n}\r\n"},
    };
    for (const auto& row : rows) {
        const auto error = CheckStyleSheet(row.text);
        // On failure the row's name and the checker's own message are printed; the empty string
        // only fills the ternary when there is no error.
        EXPECT_FALSE(error.has_value()) << row.name << ": " << (error ? error->Text() : "");
    }
}

// Each row pairs a broken sheet with the exact message expected, including the line number where
// the checker stops; a brace inside a rule is read as a property name, which is why a nested rule
// reports a missing colon.
TEST(CheckStyleSheet, RejectsBrokenSheetsWithLineAndReason) {
    const struct {
        const char* name;
        // std::string rather than const char* so that a row can hold a NUL byte: the NUL row
        // builds its string with an explicit length of 23, which keeps the trailing zero a C
        // string would end at.
        std::string text;
        const char* message;
    } rows[] = {
        {"missing closing brace", "QLabel { color: red;\n", "第 1 行: 缺少与 \"{\" 配对的 \"}\""},
        {"extra closing brace", "QLabel { color: red; }\n}", "第 2 行: 多余的 \"}\""},
        {"nested rule", "QLabel {\n QPushButton { color: red; } }", "第 2 行: 属性 QPushButton 后缺少 \":\""},
        {"brace where a property belongs", "QLabel { { } }", "第 1 行: 规则中不能再有 \"{\""},
        {"text without braces", "hello world", "第 1 行: 选择器后缺少 \"{\""},
        {"property without colon", "QLabel { color red; }", "第 1 行: 属性 color 后缺少 \":\""},
        {"property without value", "QLabel {\n color: ; }", "第 2 行: 属性 color 没有值"},
        {"bad property name", "QLabel { co/lor: red; }", "第 1 行: 属性名中有无效字符 \"/\""},
        {"empty selector", "{ color: red; }", "第 1 行: 选择器为空"},
        {"empty selector in a list", "QLabel, { color: red; }", "第 1 行: 选择器为空"},
        {"bad selector character", "QLabel; QMenu { color: red; }", "第 1 行: 选择器后缺少 \"{\""},
        {"selector with a bracket", "QLabel() { color: red; }", "第 1 行: 选择器中有无效字符 \"(\""},
        {"unbalanced round brackets", "QLabel { background: rgb(1, 2, 3; }", "第 1 行: 括号不配对"},
        {"closing bracket without opening", "QLabel { color: red); }", "第 1 行: 括号不配对"},
        {"open quote", "QLabel { font-family: \"Sans; }", "第 1 行: 引号没有结束"},
        {"open comment", "QLabel { color: red; }\n/* left open", "第 2 行: 注释没有结束 (缺少 \"*/\")"},
        {"NUL byte", std::string("QLabel { color: red; }\0", 23), "第 1 行: 含有控制字符"},
        {"escape byte", "QLabel {\n color: \x1B[31m; }", "第 2 行: 含有控制字符"},
        {"code page 936 bytes, not UTF-8", "/* \xC0\xB6 */ QLabel { color: red; }", "第 1 行: 不是有效的 UTF-8 文本"},
        {"overlong UTF-8", "QLabel { color: \xC0\xAF; }", "第 1 行: 不是有效的 UTF-8 文本"},
        {"UTF-8 cut short at the end", "QLabel { color: red; }\xE8\x93", "第 1 行: 不是有效的 UTF-8 文本"},
        {"a binary file", "\x89PNG\r\n\x1A\n", "第 1 行: 不是有效的 UTF-8 文本"},
    };
    for (const auto& row : rows) {
        const auto error = CheckStyleSheet(row.text);
        // ASSERT rather than EXPECT because the next line dereferences the error; a row that
        // wrongly passes ends the test here.
        ASSERT_TRUE(error.has_value()) << row.name;
        EXPECT_EQ(error->Text(), row.message) << row.name;
    }
}

// The files a sheet names: every url(...) outside comments and quoted texts, in any case, quoted or not,
// with where it stands so that it can be replaced.
TEST(FindStyleSheetUrls, FindsEveryNamedFile) {
    // The url in the comment, the one inside a quoted property value and the one named myurl must
    // all be skipped; uppercase URL, spaces around a quoted value and double quotes must still be
    // found.
    const std::string sheet =
        "/* url(comment.png) */ QLabel { qproperty-text: \"url(text.png)\"; image: url(a.png); }\n"
        "QPushButton { border-image: URL( 'b c.png' ) 4; background: url(\"/etc/x\"); icon: myurl(no.png); }";
    std::vector<TStyleSheetUrl> urls;
    // FindStyleSheetUrls reports its own refusal through the returned optional and fills urls only
    // as a side result.
    ASSERT_FALSE(FindStyleSheetUrls(sheet, urls).has_value());
    std::vector<std::pair<std::string, int>> found;
    for (const auto& url : urls) {
        found.emplace_back(url.Value, url.Line);
        // Offset and Length must cover the whole call from its "url(" to its ")", so that
        // replacing that span swaps the whole reference; the text is lowered because URL( counts
        // too.
        EXPECT_EQ(AsciiLower(sheet.substr(url.Offset, 4)), "url(");
        EXPECT_EQ(sheet[url.Offset + url.Length - 1], ')');
    }
    // The order is the order in the sheet, and quotes and the spaces inside the brackets are gone
    // from each Value.
    EXPECT_EQ(found, (std::vector<std::pair<std::string, int>>{{"a.png", 1}, {"b c.png", 2}, {"/etc/x", 2}}));
}

// Each row is a url the finder refuses rather than guesses at: a missing bracket, an open quote,
// text after the quoted value, or a backslash.
TEST(FindStyleSheetUrls, RefusesWhatCannotBeReadSafely) {
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"QLabel { image: url(a.png; }", "第 1 行: url 缺少 \")\""},
        {"QLabel {\n image: url(\"a.png); }", "第 2 行: url 的引号没有结束"},
        {"QLabel { image: url(\"a.png\" x); }", "第 1 行: url 缺少 \")\""},
        {"QLabel { image: url(\\2f etc\\2f shadow); }", "第 1 行: url 中不能有换行或 \"\\\""},
    };
    for (const auto& row : rows) {
        // A fresh vector per row, so urls found in an earlier row cannot mix into this one.
        std::vector<TStyleSheetUrl> urls;
        const auto error = FindStyleSheetUrls(row.text, urls);
        ASSERT_TRUE(error.has_value()) << row.text;
        EXPECT_EQ(error->Text(), row.message) << row.text;
    }
}

// The skins shipped beside the program pass the check.
TEST(CheckStyleSheet, ShippedSkinsAreWellFormed) {
    int count = 0;
    // NUMLET_SOURCE_DIR is joined to the literal at compile time, so it must expand to a string
    // literal naming the source tree.
    for (const auto& entry : std::filesystem::directory_iterator(NUMLET_SOURCE_DIR "/assets/skins")) {
        // Only .skn files are style sheets; the other files in the folder are not checked.
        if (entry.path().extension() != ".skn") continue;  // the pictures they name lie beside them
        // Binary mode keeps CR LF pairs and a byte-order mark as they are on disk, so the checker
        // sees the same bytes the program will load.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto error = CheckStyleSheet(text);
        EXPECT_FALSE(error.has_value()) << entry.path() << ": " << (error ? error->Text() : "");
        ++count;
    }
    // Requiring at least four files keeps the test from passing with nothing checked if the folder
    // is empty or the path is wrong.
    EXPECT_GE(count, 4);
}

}  // namespace
