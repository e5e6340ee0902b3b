// The rows of the full edition's command table. A new command is one row here plus its handler.
#include "full/U_MainCommandTable.h"

#include "full/U_Main.h"

namespace numlet {

namespace {

using enum TMenuPlace;
using enum TIconTile;

// A separator above the item in its menu; the command enabled at start.
constexpr bool Sep = true, NoSep = false;
// On and Off fill each row's EnabledAtStart. Five rows start Off: Save, Undo, Redo, Cut and
// Delete. Undo and Redo are then switched by the editor's undoAvailable and redoAvailable signals,
// and Cut and Delete by UpdateEditCommands whenever a selection or the focus changes. OfferReload
// reads Save's enabled state to decide whether the document has changes of its own, so Save must
// start Off.
constexpr bool On = true, Off = false;

}  // namespace

// A friend of TfrmMain: the rows name its private handlers.
std::span<const TCommandRow> MainCommandTable() {
    // clang-format off
    static constexpr TCommandRow kCommands[] = {
        // name, menu, separator, caption, shortcut, tool-button hint, icon {theme name, glyph, tile},
        // tool-button group, enabled at start, handler
        {"mmiNew",                    File,  NoSep, "新建(&N)",             nullptr,  "新建",             {"document-new", "新", FileTile},          1,  On,  &TfrmMain::mmiNewClick},
        {"mmiOpen",                   File,  NoSep, "打开(&O)",             nullptr,  "打开",             {"document-open", "开", FileTile},         1,  On,  &TfrmMain::mmiOpenClick},
        {"mmiSave",                   File,  NoSep, "保存(&S)",             "Ctrl+S", "保存",             {"document-save", "存", FileTile},         1,  Off, &TfrmMain::mmiSaveClick},
        {"mmiSaveas",                 File,  NoSep, "另存为(&E)",           nullptr,  "另存为",           {"document-save-as", "另", FileTile},      2,  On,  &TfrmMain::mmiSaveasClick},
        {"mmiCalculate",              File,  Sep,   "计算",                 "F5",     "计算",             {"accessories-calculator", "=", CalcTile}, 4,  On,  &TfrmMain::mmiCalculateClick},
        {"mmiCalculateB",             File,  NoSep, "计算",                 "F9",     nullptr,            {},                                        0,  On,  &TfrmMain::mmiCalculateBClick},
        {"mmiPrint",                  File,  Sep,   "打印(&P)",             "Ctrl+P", "打印",             {"document-print", "印", FileTile},        3,  On,  &TfrmMain::mmiPrintClick},
        {"mmiExportPdf",              File,  NoSep, "导出PDF…",             "Ctrl+Shift+E", nullptr,      {},                                        0,  On,  &TfrmMain::mmiExportPdfClick},
        {"mmiExit",                   File,  Sep,   "退出(&Q)",             nullptr,  "退出",             {"application-exit", "退", ExitTile},      11, On,  &TfrmMain::mmiExitClick},
        {"mmiUndo",                   Edit,  NoSep, "撤销(&U)",             "Ctrl+Z", nullptr,            {},                                        0,  Off, &TfrmMain::mmiUndoClick},
        {"mmiRedo",                   Edit,  NoSep, "重做(&Y)",             "Ctrl+Y", nullptr,            {},                                        0,  Off, &TfrmMain::mmiRedoClick},
        {"mmiCut",                    Edit,  Sep,   "剪切(&X)",             "Ctrl+X", nullptr,            {},                                        0,  Off, &TfrmMain::mmiCutClick},
        {"mmiDelete",                 Edit,  NoSep, "删除",                 "Del",    nullptr,            {},                                        0,  Off, &TfrmMain::mmiDeleteClick},
        {"mmiCopy",                   Edit,  NoSep, "复制(&C)",             "Ctrl+C", "复制",             {"edit-copy", "复", EditTile},             5,  On,  &TfrmMain::mmiCopyClick},
        {"mmiPaste",                  Edit,  NoSep, "粘贴(&V)",             "Ctrl+V", "粘贴",             {"edit-paste", "粘", EditTile},            5,  On,  &TfrmMain::mmiPasteClick},
        {"mmiFont",                   Edit,  Sep,   "字体(&T)",             nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiFontClick},
        {"mmiBgColor",                Edit,  NoSep, "背景色(&B)",           nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiBgColorClick},
        {"mmiFind",                   Edit,  Sep,   "查找(&F)",             "Ctrl+F", "查找",             {"edit-find", "查", EditTile},             6,  On,  &TfrmMain::mmiFindClick},
        {"mmiReplace",                Edit,  NoSep, "替换(&R)",             "Ctrl+H", "替换",             {"edit-find-replace", "替", EditTile},     6,  On,  &TfrmMain::mmiReplaceClick},
        {"mmiFindNext",               Edit,  NoSep, "查找下一个(&N)",       "F3",     nullptr,            {},                                        0,  On,  &TfrmMain::mmiFindNextClick},
        {"mmiFindPrevious",           Edit,  NoSep, "查找上一个(&P)",       "Shift+F3", nullptr,          {},                                        0,  On,  &TfrmMain::mmiFindPreviousClick},
        {"mmiSelectAll",              Edit,  Sep,   "全选(&A)",             nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiSelectAllClick},
        {"mmiClear",                  Edit,  Sep,   "清空(&D)",             nullptr,  "清空",             {"edit-clear", "清", EditTile},            7,  On,  &TfrmMain::mmiClearClick},
        {"mmiShowTotals",             Edit,  Sep,   "显示累计",             nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiShowTotalsClick},
        {"mmiSyntaxColours",          Edit,  NoSep, "语法着色",             nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiSyntaxColoursClick},
        {"mmiToolDigitallyConvert",   Tools, NoSep, "进制转换(&D)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiToolDigitallyConvertClick},
        {"mmiToolMeasurementConvert", Tools, NoSep, "度量转换(&M)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiToolMeasurementConvertClick},
        {"mmiToolLoanCalc",           Tools, NoSep, "房贷计算器(&F)",       nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiToolLoanCalcClick},
        {"mmiToolLongIntCalc",        Tools, NoSep, "超长整数四则运算(&L)", nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiToolLongIntCalcClick},
        {"mmiToolPermutation",        Tools, NoSep, "排列公式(&P)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiToolPermutationClick},
        {"mmiToolCombination",        Tools, NoSep, "组合公式(&C)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiToolCombinationClick},
        {"mmiHelpDocument",           Help,  NoSep, "帮助文档(&D)",         nullptr,  "帮助文档",         {"help-contents", "?", HelpTile},          8,  On,  &TfrmMain::mmiHelpDocumentClick},
        {"mmiDemo1",                  Demo,  Sep,   "简单计算(&A)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiDemo1Click},
        {"mmiDemo2",                  Demo,  NoSep, "复杂运算(&B)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiDemo2Click},
        {"mmiDemo3",                  Demo,  NoSep, "计算机配件(&C)",       nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiDemo3Click},
        {"mmiWebsite",                Help,  Sep,   "访问 Numlet 网站(&W)", nullptr,  "访问 Numlet 网站", {"internet-web-browser", "网", HelpTile},  9,  On,  &TfrmMain::mmiWebsiteClick},
        {"mmiStartup",                Help,  Sep,   "启动界面(&S)",         nullptr,  nullptr,            {},                                        0,  On,  &TfrmMain::mmiStartupClick},
        {"mmiAbout",                  Help,  Sep,   "关于(&M)",             nullptr,  "关于",             {"help-about", "i", HelpTile},             10, On,  &TfrmMain::mmiAboutClick},
    };
    // clang-format on
    return kCommands;
}

}  // namespace numlet
