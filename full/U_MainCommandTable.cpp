// The rows of the full edition's command table. A new command is one row here plus its handler.
#include "U_MainCommandTable.h"

#include "U_Main.h"

namespace {

using enum TMenuPlace;
using enum TIconTile;

constexpr TCommandRow kCommands[] = {
    // name, menu, separator before, caption, shortcut, tool-button hint,
    // icon {theme name, glyph, tile}, tool-button group, enabled at start, handler
    {"mmiNew", File, false, "新建(&N)", nullptr, "新建",
     {"document-new", "新", FileTile}, 1, true, &TfrmMain::mmiNewClick},
    {"mmiOpen", File, false, "打开(&O)", nullptr, "打开",
     {"document-open", "开", FileTile}, 1, true, &TfrmMain::mmiOpenClick},
    {"mmiSave", File, false, "保存(&S)", "Ctrl+S", "保存",
     {"document-save", "存", FileTile}, 1, false, &TfrmMain::mmiSaveClick},
    {"mmiSaveas", File, false, "另存为(&E)", nullptr, "另存为",
     {"document-save-as", "另", FileTile}, 2, true, &TfrmMain::mmiSaveasClick},
    {"mmiCalculate", File, true, "计算", "F5", "计算",
     {"accessories-calculator", "=", CalcTile}, 4, true, &TfrmMain::mmiCalculateClick},
    {"mmiCalculateB", File, false, "计算", "F9", nullptr,
     {}, 0, true, &TfrmMain::mmiCalculateBClick},
    {"mmiPrint", File, true, "打印(&P)", "Ctrl+P", "打印",
     {"document-print", "印", FileTile}, 3, true, &TfrmMain::mmiPrintClick},
    {"mmiExit", File, true, "退出(&Q)", nullptr, "退出",
     {"application-exit", "退", ExitTile}, 11, true, &TfrmMain::mmiExitClick},
    {"mmiCopy", Edit, false, "复制(&C)", nullptr, "复制",
     {"edit-copy", "复", EditTile}, 5, true, &TfrmMain::mmiCopyClick},
    {"mmiPaste", Edit, false, "粘贴(&V)", nullptr, "粘贴",
     {"edit-paste", "粘", EditTile}, 5, true, &TfrmMain::mmiPasteClick},
    {"mmiFont", Edit, true, "字体(&T)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiFontClick},
    {"mmiBgColor", Edit, false, "背景色(&B)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiBgColorClick},
    {"mmiFind", Edit, true, "查找(&F)", nullptr, "查找",
     {"edit-find", "查", EditTile}, 6, true, &TfrmMain::mmiFindClick},
    {"mmiReplace", Edit, false, "替换(&R)", nullptr, "替换",
     {"edit-find-replace", "替", EditTile}, 6, true, &TfrmMain::mmiReplaceClick},
    {"mmiSelectAll", Edit, true, "全选(&A)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiSelectAllClick},
    {"mmiClear", Edit, true, "清空(&D)", nullptr, "清空",
     {"edit-clear", "清", EditTile}, 7, true, &TfrmMain::mmiClearClick},
    {"mmiToolDigitallyConvert", Tools, false, "进制转换(&D)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiToolDigitallyConvertClick},
    {"mmiToolMeasurementConvert", Tools, false, "度量转换(&M)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiToolMeasurementConvertClick},
    {"mmiToolLoanCalc", Tools, false, "房贷计算器(&F)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiToolLoanCalcClick},
    {"mmiToolLongIntCalc", Tools, false, "超长整数四则运算(&L)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiToolLongIntCalcClick},
    {"mmiToolPermutation", Tools, false, "排列公式(&P)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiToolPermutationClick},
    {"mmiToolCombination", Tools, false, "组合公式(&C)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiToolCombinationClick},
    {"mmiHelpDocument", Help, false, "帮助文档(&D)", nullptr, "帮助文档",
     {"help-contents", "?", HelpTile}, 8, true, &TfrmMain::mmiHelpDocumentClick},
    {"mmiDemo1", Demo, true, "简单计算(&A)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiDemo1Click},
    {"mmiDemo2", Demo, false, "复杂运算(&B)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiDemo2Click},
    {"mmiDemo3", Demo, false, "计算机配件(&C)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiDemo3Click},
    {"mmiWebsite", Help, true, "访问 Numlet 网站(&W)", nullptr, "访问 Numlet 网站",
     {"internet-web-browser", "网", HelpTile}, 9, true, &TfrmMain::mmiWebsiteClick},
    {"mmiStartup", Help, true, "启动界面(&S)", nullptr, nullptr,
     {}, 0, true, &TfrmMain::mmiStartupClick},
    {"mmiAbout", Help, true, "关于(&M)", nullptr, "关于",
     {"help-about", "i", HelpTile}, 10, true, &TfrmMain::mmiAboutClick},
};

}  // namespace

std::span<const TCommandRow> MainCommandTable()
{
    return kCommands;
}
