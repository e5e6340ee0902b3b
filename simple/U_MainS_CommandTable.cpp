// The rows of NumletS's command table. A new command is one row here plus its handler.
#include "simple/U_MainS_CommandTable.h"

#include "simple/U_MainS.h"

namespace numlets {

namespace {

using enum TSimpleMenu;

// A separator above the item in its menu.
constexpr bool Sep = true, NoSep = false;

}  // namespace

std::span<const TSimpleCommandRow> SimpleCommandTable() {
    // clang-format off
    static constexpr TSimpleCommandRow kCommands[] = {
        // name,           menu, separator, caption,          shortcut, icon,                                  handler
        {"mmiSaveAs",       File, NoSep, "另存为(&S)",   "Ctrl+S", QStyle::SP_DialogSaveButton,        &TfrmMain::btnSaveasClick},
        {"mmiFont",         File, Sep,   "字体(&T)",     nullptr,  QStyle::SP_FileDialogDetailedView,  &TfrmMain::btnFontClick},
        {"mmiCalculate",    File, Sep,   "计算",         "F5",     QStyle::SP_MediaPlay,               &TfrmMain::btnCalcClick},
        {"mmiCalculateB",   File, NoSep, "计算",         "F9",     QStyle::SP_MediaPlay,               &TfrmMain::btnCalcClick},
        {"mmiExit",         File, Sep,   "退出(&Q)",     nullptr,  QStyle::SP_DialogCloseButton,       &TfrmMain::mmiExitClick},
        {"mmiHelpDocument", Help, NoSep, "帮助文档(&D)", nullptr,  QStyle::SP_DialogHelpButton,        &TfrmMain::mmiHelpDocumentClick},
        {"mmiWebsite",      Help, Sep,   "访问网站(&W)", nullptr,  QStyle::SP_DriveNetIcon,            &TfrmMain::mmiWebsiteClick},
        {"mmiAbout",        Help, Sep,   "关于(&M)",     nullptr,  QStyle::SP_MessageBoxInformation,   &TfrmMain::mmiAboutClick},
    };
    // clang-format on
    return kCommands;
}

}  // namespace numlets
