// NumletS's command table: one row per menu command, from which BuildMenu makes the menus and actions.
#pragma once

#include <QStyle>

#include <span>

namespace numlets {

class TfrmMain;

enum class TSimpleMenu { File, Help };

struct TSimpleCommandRow {
    const char* Name;  // "mmiSaveAs"; also the action's object name
    TSimpleMenu Menu;
    bool SeparatorBefore;
    const char* Caption;   // "另存为(&S)"
    const char* Shortcut;  // portable key text, "Ctrl+S"; nullptr for none
    QStyle::StandardPixmap Icon;
    void (TfrmMain::*Handler)();
};

// In menu order.
std::span<const TSimpleCommandRow> SimpleCommandTable();

}  // namespace numlets
